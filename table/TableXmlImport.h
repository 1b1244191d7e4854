#pragma once
// Tables and their rows from the XML report form. Widened cells lay their
// text out again without being activated, so the import leaves no cell in
// editing and the view's caret where it was.

class CTableFrame;
class CViewServices;
class CXmlDocument;

class CTableXmlImport {
 public:
  explicit CTableXmlImport(CTableFrame& table) : m_table(table) {}
  CTableXmlImport(const CTableXmlImport&) = delete;
  CTableXmlImport& operator=(const CTableXmlImport&) = delete;

  // The table element the cursor stands on (as the current child).
  void ImportXml(CViewServices* view, CXmlDocument& xml);
  // Widens the rows narrower than `width` whose last cell ends the row;
  // nothing when a row is wider. Answers whether any row changed.
  bool FitCellsToWidth(CViewServices* view, int width);

 private:
  void ImportBorderXml(CXmlDocument& xml);

  CTableFrame& m_table;
};
