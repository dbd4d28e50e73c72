/*
 * Moves the focused cell and opens editors from the keyboard, and gives some columns an editor of
 * their own. The view handles keys and cursor moves; the delegate it installs makes the widget,
 * fills it from the model's EditRole and hands the result to the model's setData. createEditor
 * chooses by column, but the later steps recognise the widget by its class, so a new kind of
 * editor must be handled in them too.
 */
#include "planeditor/BlockView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "address/plandoc/Document.h"
#include "planeditor/BlockModel.h"

namespace ventrolis {

TBlockView::TBlockView(QWidget* parent) : QTreeView(parent) {
  setObjectName(QStringLiteral("BlockView"));
  // Qt takes one row's height for the whole tree, which spares measuring the others; a row of
  // another height would be drawn wrongly.
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // The cell F2 edits is the one framed.
  setAllColumnsShowFocus(false);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  setItemDelegate(new TBlockDelegate(this));
  // A double click already starts an edit, so it must not also open or close the row.
  setExpandsOnDoubleClick(false);
}

// Enter edits the focused cell, as F2 does; while editing, it is the editor's.
void TBlockView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && state() != EditingState && currentIndex().isValid() && event->modifiers() == Qt::NoModifier) {
    // edit() gives false when no editor opens, as on a cell the model does not flag editable; the
    // key then gets the tree's usual handling.
    if (edit(currentIndex(), EditKeyPressed, event)) return;
  }
  QTreeView::keyPressEvent(event);
}

QModelIndex TBlockView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || (action != MoveRight && action != MoveLeft))
    return QTreeView::moveCursor(action, modifiers);
  const int columns = model()->columnCount(current.parent());
  if (action == MoveLeft) {
    if (current.column() > 0) return current.siblingAtColumn(current.column() - 1);
    // From the first column the base class takes over, which closes an open row or climbs to its
    // parent.
    return QTreeView::moveCursor(action, modifiers);
  }
  // Children hang from column 0, so both the open state and expand() are asked of that cell.
  const QModelIndex first = current.siblingAtColumn(0);
  if (current.column() == 0 && model()->hasChildren(first) && !isExpanded(first)) {
    expand(first);
    return current;
  }
  // With nine columns, Right goes from 7 to 8, then stays on 8.
  return current.column() + 1 < columns ? current.siblingAtColumn(current.column() + 1) : current;
}

QWidget* TBlockDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  if (index.column() == TBlockModel::StateColumn) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("StateEditor"));
    // Entries follow State's numeric order, 0 to 3; another state would need this bound raised.
    for (int i = 0; i < 4; ++i)
      box->addItem(QString::fromStdString(std::string(plandoc::StateLabel(static_cast<plandoc::State>(i)))));
    return box;
  }
  if (index.column() == TBlockModel::NoteColumn) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("NoteEditor"));
    // Tab leaves the note instead of being typed into it.
    box->setTabChangesFocus(true);
    return box;
  }
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  editor->setObjectName(QStringLiteral("CellEditor"));
  return editor;
}

void TBlockDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString value = index.data(Qt::EditRole).toString();
  // A box that is not editable selects the entry equal to the text and keeps its current one if
  // none matches, so EditRole must spell a state as StateLabel does.
  if (auto* box = qobject_cast<QComboBox*>(editor)) return box->setCurrentText(value);
  if (auto* note = qobject_cast<QPlainTextEdit*>(editor)) return note->setPlainText(value);
  QStyledItemDelegate::setEditorData(editor, index);
}

void TBlockDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    model->setData(index, box->currentText());
    return;
  }
  if (auto* note = qobject_cast<QPlainTextEdit*>(editor)) {
    model->setData(index, note->toPlainText());
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

// A note's editor opens below its cell, five lines high.
void TBlockDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  if (!qobject_cast<QPlainTextEdit*>(editor)) return QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  QRect area = option.rect;
  // With lines of 16 pixels the height is 16 * 5 + 8 = 88; with characters of 7, a narrower cell
  // still gets an editor 280 wide.
  area.setHeight(option.fontMetrics.height() * 5 + 8);
  area.setWidth(std::max(area.width(), option.fontMetrics.averageCharWidth() * 40));
  editor->setGeometry(area);
}

}  // namespace ventrolis
