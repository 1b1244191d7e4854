#pragma once
// Where a recorder files its record. The numbers are those the recorders have
// always taken: a record's opposite is filed with 1 - its direction.

enum class UndoMode {
  // An undo filing its opposite: onto the redo list.
  OntoRedo = 0,
  // A redo filing its opposite: onto the undo list, keeping the redo list.
  OntoUndo = 1,
  // A new edit: onto the undo list, then the redo list is cleared.
  NewEdit = 2,
};
