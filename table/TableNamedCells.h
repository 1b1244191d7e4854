#pragma once
// The table as a set of named fields: the host writes values into every
// cell of a field name and reads them back, finds the cell of a name, and
// the named-field walks of the form reach each cell. The table's own name
// is its field name.

#include <memory>
#include <string>

class CBasicObj;
class CFieldRecord;
class CTableCell;
class CTableFrame;
class CViewServices;
class CXmlDocument;

class CTableNamedCells {
 public:
  explicit CTableNamedCells(CTableFrame& table) : m_table(table) {}
  CTableNamedCells(const CTableNamedCells&) = delete;
  CTableNamedCells& operator=(const CTableNamedCells&) = delete;

  // Writes the value into every cell of the name: text (one undo record per
  // cell), a formatted number, or with "Image:" a picture file or address.
  // A picture is loaded before any cell changes: one that does not load
  // leaves every cell as it was, and the answer is false.
  bool SetFieldValue(CViewServices* view, const std::string& fieldName, const std::string& value);
  // The first cell, rows in order, whose field name is the name in any case;
  // an empty name finds the first cell without one.
  CTableCell* FindCellByFieldName(const std::string& name) const;
  // The table itself by its name, else the first cell of the name; null for
  // an empty name.
  CBasicObj* FindField(const std::string& fieldName);
  // The first cell's value of the name, rows in order, that is not empty.
  std::string GetFieldValue(const std::string& fieldName) const;
  // The form's walks over its named fields, each cell in turn.
  void EvaluateFormulas(CViewServices* view);
  void ExportFieldsXml(CXmlDocument& xml);
  void WriteToRecord(CFieldRecord& record);
  void SaveFieldValues(CViewServices* view);
  void LoadFieldValues(CViewServices* view);
  // Asks the host for each named cell's value; a cell it leaves unanswered
  // keeps its text.
  void RefreshFields(CViewServices* view);

 private:
  // The picture of a picture value, downloaded first for an address; null
  // (after saying why, for a failed download) when there is none.
  std::unique_ptr<CBasicObj> LoadFieldPicture(CViewServices* view, const std::string& source) const;

  CTableFrame& m_table;
};
