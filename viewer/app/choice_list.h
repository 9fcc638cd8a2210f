#pragma once
// A drop-down list whose items keep their whole text: the closed list shows the chosen
// item elided to the list's width, every item and the list itself carry the whole text as
// tooltip, and the open list is as wide as its widest item.
#include <QComboBox>

namespace varnel::viewer {

class ChoiceList : public QComboBox {
 public:
  explicit ChoiceList(QWidget* parent = nullptr);
  // Replaces the items.
  void SetItems(const QStringList& items);
  // The text the closed list shows.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showPopup() override;
};

}  // namespace varnel::viewer
