#include "table/TableNamedCells.h"

#include "model/EvaluationSession.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

// The field name that takes every cell's field name away.
constexpr char kNoCellVar[] = "NoCellVar";
// Compared with its exact case.
constexpr char kImagePrefix[] = "Image:";
constexpr size_t kImagePrefixLength = sizeof(kImagePrefix) - 1;

bool IsPictureValue(const std::string& value) { return value.compare(0, kImagePrefixLength, kImagePrefix) == 0; }

bool BearsName(const CTableCell& cell, const std::string& name) { return !name.empty() && cell.FieldNameEquals(name); }

// A text value as the host writes it: one undo record, a number format
// keeping the value as its raw text, and the dependents recomputed.
void WriteFieldText(CViewServices* view, CTableCell& cell, const std::string& value) {
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordTextObj(UndoMode::NewEdit, &cell);
  EvaluationSessionOf(cell.GetDocumentFor(view)).ResetCount();
  if (value.empty()) {
    cell.ClearText(view);
  } else {
    cell.SetText(view, value);
  }
  if (CCell_Attrib* format = cell.GetNumberFormat()) {
    format->SetRawText(value);
    format->Format(view, &cell);
  }
  cell.NotifyValueChanged(view);
}

}  // namespace

bool CTableNamedCells::SetFieldValue(CViewServices* view, const std::string& fieldName, const std::string& value) {
  const std::vector<CTableCell*> cells = m_table.GetAllCells();
  if (fieldName == kNoCellVar) {
    for (CTableCell* cell : cells) cell->SetFieldName({});
    return true;
  }
  const bool picture = IsPictureValue(value);
  // Every cell of the name shows the one picture, fetched once.
  std::unique_ptr<CBasicObj> loaded;
  bool pictureLoaded = false;
  for (CTableCell* cell : cells) {
    if (!BearsName(*cell, fieldName)) continue;
    if (picture && !pictureLoaded) {
      loaded = LoadFieldPicture(view, value.substr(kImagePrefixLength));
      pictureLoaded = true;
    }
    if (picture && !loaded) return false;
    // A picture of an earlier value goes, whatever the new value is.
    cell->SetFillImage(view, nullptr);
    if (!picture) {
      WriteFieldText(view, *cell, value);
      continue;
    }
    cell->ClearText(view);
    cell->SetFillImage(view, loaded->Clone());
  }
  return true;
}

CTableCell* CTableNamedCells::FindCellByFieldName(const std::string& name) const {
  for (const auto& row : m_table.Grid().Rows()) {
    for (CTableCell* cell : row->Cells())
      if (cell->FieldNameEquals(name)) return cell;
  }
  return nullptr;
}

CBasicObj* CTableNamedCells::FindField(const std::string& fieldName) {
  // An empty name names no field of the form.
  if (fieldName.empty()) return nullptr;
  if (m_table.FieldNameEquals(fieldName)) return &m_table;
  return FindCellByFieldName(fieldName);
}

std::string CTableNamedCells::GetFieldValue(const std::string& fieldName) const {
  for (int row = 0; row < m_table.GetRowCount(); ++row) {
    for (const CTableCell* cell : m_table.GetRow(row)->Cells()) {
      std::string value = cell->GetFieldValue(fieldName);
      if (!value.empty()) return value;
    }
  }
  return {};
}

void CTableNamedCells::EvaluateFormulas(CViewServices* view) {
  for (CTableCell* cell : m_table.GetAllCells()) {
    if (cell->GetFormula().empty()) continue;
    EvaluationSessionOf(cell->GetDocumentFor(view)).ResetCount();
    cell->EvaluateFormula(view, 1);
  }
}

void CTableNamedCells::ExportFieldsXml(CXmlDocument& xml) {
  for (CTableCell* cell : m_table.GetAllCells()) cell->ExportFieldsXml(xml);
}

void CTableNamedCells::WriteToRecord(CFieldRecord& record) {
  for (CTableCell* cell : m_table.GetAllCells()) cell->WriteToRecord(record);
}

void CTableNamedCells::SaveFieldValues(CViewServices* view) {
  for (CTableCell* cell : m_table.GetAllCells()) cell->SaveFieldValues(view);
}

void CTableNamedCells::LoadFieldValues(CViewServices* view) {
  for (CTableCell* cell : m_table.GetAllCells()) cell->LoadFieldValues(view);
}

void CTableNamedCells::RefreshFields(CViewServices* view) {
  if (view == nullptr) return;
  for (CTableCell* cell : m_table.GetAllCells()) {
    const std::string name = cell->GetFieldName();
    if (name.empty()) continue;
    const std::string current = cell->GetTextString();
    const std::string answer = view->QueryFieldValue(name, current);
    // The host gives the text back for a field it has no value of.
    if (answer == current) continue;
    if (IsPictureValue(answer)) {
      cell->SetFillImage(view, nullptr);
      cell->ClearText(view);
      cell->SetFillImage(view, LoadFieldPicture(view, answer.substr(kImagePrefixLength)));
    } else {
      cell->SetFillImage(view, nullptr);
      WriteFieldText(view, *cell, answer);
    }
  }
}
