#pragma once
// A result grid of the engine (row 0 the header) as a Qt table model.
#include <QAbstractTableModel>

#include "engine/grid_model.h"

namespace varnel::mainwin {

class GridTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridTableModel(QObject* parent = nullptr);

  // The grid stays owned by the engine; null shows nothing.
  void SetGrid(engine::GridModel* grid);
  engine::GridModel* Grid() const { return grid_; }
  void SetEditable(bool editable) { editable_ = editable; }
  // The engine changed the grid.
  void Reload();

  // Row 0 of the engine's grid is the header; data rows are counted from 1 there.
  QString CellText(int gridRow, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  engine::GridModel* grid_ = nullptr;
  bool editable_ = true;
};

}  // namespace varnel::mainwin
