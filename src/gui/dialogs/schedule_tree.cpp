#include "gui/dialogs/schedule_tree.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

namespace vandrel {

// Edits a cell in a line edit, or the mode in a combo box, and hands the
// text to the tree instead of writing it into the cell.
class ScheduleCellDelegate : public QStyledItemDelegate {
 public:
  ScheduleCellDelegate(const QStringList& modeItems, ScheduleTree* tree)
      : QStyledItemDelegate(tree), modeItems_(modeItems), tree_(tree) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    if (!ScheduleTree::Editable(index)) return nullptr;
    if (index.column() == ScheduleTree::kMode) {
      auto* box = new QComboBox(parent);
      box->setObjectName(QStringLiteral("Mode"));
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->addItems(modeItems_);
      // A mode chosen from the list is the edit's end, as Enter is. (Enter
      // itself has the editor closed before this runs.)
      ScheduleTree* tree = tree_;
      connect(box, &QComboBox::activated, tree, [tree, box = QPointer<QComboBox>(box)] {
        QTimer::singleShot(0, tree, [tree, box] {
          if (box && box->isVisible()) tree->Finish(box, QAbstractItemDelegate::NoHint);
        });
      });
      return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Value"));
    return edit;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      box->setCurrentText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      edit->setText(text);
      edit->selectAll();
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor))
      tree_->HandIn(index, box->currentText());
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
      tree_->HandIn(index, edit->text());
  }

 private:
  QStringList modeItems_;
  ScheduleTree* tree_;
};

ScheduleTree::ScheduleTree(const QStringList& modeItems, QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(kColumns);
  setItemDelegate(new ScheduleCellDelegate(modeItems, this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(false);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Typing over a value replaces it, as in a spreadsheet; F2 and a double
  // click edit it. Tab leaves the table unless a cell is being edited.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(false);
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
}

bool ScheduleTree::Reachable(const QModelIndex& cell) {
  if (!cell.isValid()) return false;
  const int c = cell.column();
  if (!cell.parent().isValid()) return c == kInput || c == kMute || c == kMode;
  return c == kFirst || c == kSecond;
}

bool ScheduleTree::Editable(const QModelIndex& cell) {
  if (!cell.isValid()) return false;
  const int c = cell.column();
  if (!cell.parent().isValid()) return c == kMode;
  return c == kFirst || c == kSecond;
}

QModelIndex ScheduleTree::NextEditable(const QModelIndex& cell, bool forward) const {
  QTreeWidgetItem* item = itemFromIndex(cell);
  int column = cell.column();
  while (item) {
    column += forward ? 1 : -1;
    if (column < 0 || column >= kColumns) {
      item = forward ? itemBelow(item) : itemAbove(item);
      column = forward ? 0 : kColumns - 1;
      if (!item) break;
    }
    const QModelIndex next = indexFromItem(item, column);
    if (Editable(next)) return next;
  }
  return {};
}

void ScheduleTree::EditCell(const QModelIndex& cell) {
  if (!cell.isValid()) return;
  setCurrentIndex(cell);
  if (state() != QAbstractItemView::EditingState && Editable(cell)) edit(cell);
}

void ScheduleTree::FinishEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return;
  // Qt ends edits with SubmitModelCache too (Enter, a move to another row):
  // only this end is reported as one.
  finishing_ = true;
  Finish(editor, QAbstractItemDelegate::SubmitModelCache);
  finishing_ = false;
}

void ScheduleTree::keyPressEvent(QKeyEvent* event) {
  if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
    const QModelIndex cell = currentIndex();
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (Editable(cell)) {
          edit(cell);
        } else if (cell.column() == kMute && !cell.parent().isValid()) {
          QTreeWidgetItem* item = itemFromIndex(cell);
          item->setCheckState(cell.column(), item->checkState(cell.column()) == Qt::Checked
                                                 ? Qt::Unchecked
                                                 : Qt::Checked);
        }
        event->accept();
        return;
      case Qt::Key_Delete:
        if (delete_) delete_();
        event->accept();
        return;
      case Qt::Key_Insert:
        if (insert_) insert_();
        event->accept();
        return;
      default:
        break;
    }
  }
  QTreeWidget::keyPressEvent(event);
}

QModelIndex ScheduleTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex cell = currentIndex();
  if ((action == MoveLeft || action == MoveRight) && cell.isValid()) {
    QTreeWidgetItem* item = itemFromIndex(cell);
    const int step = action == MoveRight ? 1 : -1;
    for (int column = cell.column() + step; column >= 0 && column < kColumns; column += step) {
      const QModelIndex next = indexFromItem(item, column);
      if (Reachable(next)) return next;
    }
    return cell;
  }
  const QModelIndex next = QTreeWidget::moveCursor(action, modifiers);
  if (!next.isValid() || Reachable(next)) return next;
  // The nearest reachable cell of the row the move arrived at.
  QTreeWidgetItem* item = itemFromIndex(next);
  for (int distance = 1; distance < kColumns; ++distance)
    for (int column : {next.column() - distance, next.column() + distance})
      if (column >= 0 && column < kColumns && Reachable(indexFromItem(item, column)))
        return indexFromItem(item, column);
  return next;
}

void ScheduleTree::Finish(QWidget* editor, QAbstractItemDelegate::EndEditHint how) {
  commitData(editor);
  closeEditor(editor, how);
}

void ScheduleTree::HandIn(const QModelIndex& cell, const QString& text) {
  handedIn_.emplace(QPersistentModelIndex(cell), text);
}

void ScheduleTree::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The owner moves the cursor itself, from where the edited entry stands
  // after the edit (it may have moved to its sorted place).
  const bool moving = hint == QAbstractItemDelegate::EditNextItem ||
                      hint == QAbstractItemDelegate::EditPreviousItem;
  QTreeWidget::closeEditor(editor, moving ? QAbstractItemDelegate::NoHint : hint);
  if (!handedIn_) return;
  const auto [cell, text] = std::move(*handedIn_);
  handedIn_.reset();
  // What the owner is told: a move, an end by FinishEdit, or a plain end
  // (Enter, a click elsewhere, the focus leaving).
  const auto how = moving || finishing_ ? hint : QAbstractItemDelegate::NoHint;
  if (cell.isValid() && edited_) edited_(cell, text, how);
}

}  // namespace vandrel
