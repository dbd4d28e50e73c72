// The editor's tree table: rows of uniform height drawn from the model, a
// value edited in place by F2, a double click or Enter, the state picked
// from its four words and a note typed on several lines. The arrow keys
// reach every cell: Right opens a closed block, then goes from cell to cell;
// Left goes back to the first cell, then closes or climbs as in any tree.
#pragma once

#include <QStyledItemDelegate>
#include <QTreeView>

namespace ventrolis {

class TBlockView : public QTreeView {
  Q_OBJECT
 public:
  explicit TBlockView(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

class TBlockDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};

}  // namespace ventrolis
