#pragma once
// One result grid of the main window: whole-row selection, 24-pixel rows, the cell
// drawing of the result tabs, the cell text as hint, and the last column fitted to its text.
#include <QTableView>

#include <functional>

#include "grid_table_model.h"

namespace varnel::mainwin {

class ResultGridView : public QTableView {
  Q_OBJECT
 public:
  ResultGridView(std::size_t tab, QWidget* parent = nullptr);

  std::size_t Tab() const { return tab_; }
  GridTableModel* GridModel() const { return model_; }

  // The engine changed the rows: reload, lay the columns out again, fit the last one.
  void Reload();
  void ApplyColumnLayout();
  void FitLastColumn();

  // Registration mode: no selection colour; rows for which blocking() is true are tinted.
  void SetRegistrationTint(bool on, std::function<bool(int gridRow)> blocking);
  bool RegistrationMode() const { return registration_; }
  bool IsBlockingRow(int gridRow) const { return blocking_ && blocking_(gridRow); }

  // Text of the current row (grid row numbering, header 0) in a column.
  QString CurrentRowText(int column) const;
  // The finding id of the current row; empty when it has none.
  QString CurrentRowId() const;

 protected:
  // The columns follow the grid's width, which is known only once the grid is laid out.
  void resizeEvent(QResizeEvent* event) override;
  // The row the keyboard is on is drawn framed while the grid has the focus.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void LayOutColumns();

  std::size_t tab_;
  GridTableModel* model_;
  bool registration_ = false;
  std::function<bool(int)> blocking_;
};

}  // namespace varnel::mainwin
