#pragma once
// The ready-made looks of a table: each a fixed recipe of cell lines, cell
// fills and border settings applied over the whole table after a reset.

class CTableFrame;
class CViewServices;

class CTableAutoFormat {
 public:
  static constexpr int kCount = 36;

  explicit CTableAutoFormat(CTableFrame& table) : m_table(table) {}
  CTableAutoFormat(const CTableAutoFormat&) = delete;
  CTableAutoFormat& operator=(const CTableAutoFormat&) = delete;

  // Stores the style and applies its recipe with one undo record; a style
  // outside the recipes changes nothing more.
  void Apply(CViewServices* view, int style);

 private:
  CTableFrame& m_table;
};
