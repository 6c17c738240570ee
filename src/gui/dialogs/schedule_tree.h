// The schedule's table: a row per input with the rows of its entries
// beneath it, every cell edited where it stands. The tree shows what its
// owner puts into it and changes no text itself: an edit is handed to the
// owner with the text typed once the editor has closed, so that the owner
// may check it, re-sort the rows, move the cursor or show a message while
// no editor is open.
#pragma once

#include <functional>
#include <optional>

#include <QAbstractItemDelegate>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeWidget>

namespace vandrel {

class ScheduleTree : public QTreeWidget {
 public:
  // The columns, in order.
  enum Column { kInput = 0, kMute, kMode, kFirst, kSecond, kColumns };

  // The mode column is edited in a combo box offering modeItems, in which
  // any other text can be typed too; the value columns in a line edit.
  ScheduleTree(const QStringList& modeItems, QWidget* parent);

  // An edit finished: the cell, the text in the editor, and how the editor
  // was left (QAbstractItemDelegate::EditNextItem for Tab, EditPreviousItem
  // for Shift+Tab, SubmitModelCache when ended by FinishEdit, NoHint
  // otherwise).
  // Not called when the edit was cancelled (Escape).
  using EditedHandler =
      std::function<void(const QModelIndex& cell, const QString& text, QAbstractItemDelegate::EndEditHint how)>;
  void OnEdited(EditedHandler handler) { edited_ = std::move(handler); }
  // Delete and Insert pressed while no cell is being edited.
  void OnDelete(std::function<void()> handler) { delete_ = std::move(handler); }
  void OnInsert(std::function<void()> handler) { insert_ = std::move(handler); }

  // Whether the cell can take the cursor: Input, Mute and Mode in an
  // input's row, the two values in an entry's row (the other cells are
  // blank or captions).
  static bool Reachable(const QModelIndex& cell);
  // Whether the cell is edited in place: the mode, and an entry's values.
  static bool Editable(const QModelIndex& cell);
  // The next (or previous) editable cell in reading order from cell, none
  // at either end of the table.
  QModelIndex NextEditable(const QModelIndex& cell, bool forward) const;
  // Makes cell current and opens its editor (when it is editable and no
  // editor is open).
  void EditCell(const QModelIndex& cell);
  // Ends the edit in progress, if any, with its text handed in: a button
  // pressed while a value is being typed takes that value.
  void FinishEdit();

 protected:
  // Enter opens the current cell's editor, or ticks the current check box;
  // Delete and Insert go to their handlers.
  void keyPressEvent(QKeyEvent* event) override;
  // Left and Right move from cell to reachable cell within a row (no
  // expanding or collapsing: every input stays open); a move to another row
  // lands on the nearest reachable cell of that row.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // Closes the editor without moving on, then hands its text to the owner.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class ScheduleCellDelegate;
  void HandIn(const QModelIndex& cell, const QString& text);
  // Ends an edit: the editor's text handed in, the editor closed, the owner
  // told `how`.
  void Finish(QWidget* editor, QAbstractItemDelegate::EndEditHint how);

  std::optional<std::pair<QPersistentModelIndex, QString>> handedIn_;
  bool finishing_ = false;  // within FinishEdit
  EditedHandler edited_;
  std::function<void()> delete_;
  std::function<void()> insert_;
};

}  // namespace vandrel
