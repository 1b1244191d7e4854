#pragma once
// A table's property sheets: the table's own, and the one of its selected
// cells, each change filed as one undo record.

class CTableFrame;
class CViewServices;

class CTablePropertySheets {
 public:
  explicit CTablePropertySheets(CTableFrame& table) : m_table(table) {}

  // The table's own sheet while it is not being edited (or its frame took
  // the right press), else the sheet of the selected cells.
  void ShowProperties(CViewServices* view);
  // Refused with a message in a protected document.
  void ShowTableProperties(CViewServices* view);
  // Nothing in a protected document. OK applies the page showing to every
  // selected cell as one undo record.
  void ShowCellProperties(CViewServices* view);

 private:
  CTableFrame& m_table;
};
