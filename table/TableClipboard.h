#pragma once
// Cell blocks on the clipboard as plain text (a tab after each cell, a
// carriage return after each row), and clearing cells; each change of cells
// is one undo record that recomputes their dependents.

class CTableFrame;
class CViewServices;

class CTableClipboard {
 public:
  explicit CTableClipboard(CTableFrame& table) : m_table(table) {}
  CTableClipboard(const CTableClipboard&) = delete;
  CTableClipboard& operator=(const CTableClipboard&) = delete;

  void Copy(CViewServices* view);
  void Cut(CViewServices* view);
  void Paste(CViewServices* view, int flag);
  // Clears every selected cell that may be edited, as one undo record.
  void ClearSelectedCells(CViewServices* view);
  // Clears every cell, row by row, that is neither locked nor, under
  // form-fill protection, a formula: what the user typed into a filled-in
  // form goes, what the form holds stays; one undo record.
  void ClearFilledCells(CViewServices* view);

 private:
  CTableFrame& m_table;
};
