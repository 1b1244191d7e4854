// The table as a set of named fields: the host writes values into every cell
// of a field name and reads them back, finds the cell of a name, and the
// named-field walks of the form reach each cell. The table's own name is its
// field name.

#include "model/EvaluationSession.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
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
constexpr int IDS_FORMULA_WORD = 41573;  // 公式
constexpr int kReferenceLevelCell = 0;

bool IsPictureValue(const std::string& value) { return value.compare(0, kImagePrefixLength, kImagePrefix) == 0; }

bool BearsName(const CTableCell& cell, const std::string& name) {
  const std::string own = cell.GetFieldName();
  return !own.empty() && EqualsNoCase(own, name);
}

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

void CTableFrame::SetFieldValue(std::string fieldName, std::string value) { SetFieldValue(nullptr, fieldName, value); }

void CTableFrame::SetFieldValue(CViewServices* view, const std::string& fieldName, const std::string& value) {
  const std::vector<CTableCell*> cells = GetAllCells();
  if (fieldName == kNoCellVar) {
    for (CTableCell* cell : cells) cell->SetFieldName({});
    return;
  }
  const bool picture = IsPictureValue(value);
  // Every cell of the name shows the one picture, fetched once.
  std::unique_ptr<CBasicObj> loaded;
  bool pictureLoaded = false;
  for (CTableCell* cell : cells) {
    if (!BearsName(*cell, fieldName)) continue;
    // A picture of an earlier value goes, whatever the new value is.
    cell->SetFillImage(view, nullptr);
    if (!picture) {
      WriteFieldText(view, *cell, value);
      continue;
    }
    cell->ClearText(view);
    if (!pictureLoaded) {
      loaded = LoadFieldPicture(view, value.substr(kImagePrefixLength));
      pictureLoaded = true;
    }
    if (loaded) cell->SetFillImage(view, loaded->Clone());
  }
}

CTableCell* CTableFrame::FindCellByFieldName(const std::string& name) const {
  for (const auto& row : m_rows) {
    for (CTableCell* cell : row->Cells())
      if (EqualsNoCase(cell->GetFieldName(), name)) return cell;
  }
  return nullptr;
}

CBasicObj* CTableFrame::FindField(const std::string& fieldName) {
  // An empty name names no field of the form.
  if (fieldName.empty()) return nullptr;
  if (EqualsNoCase(GetName(), fieldName)) return this;
  return FindCellByFieldName(fieldName);
}

std::string CTableFrame::GetFieldValue(const std::string& fieldName) const {
  for (const auto& row : m_rows) {
    for (const CTableCell* cell : row->Cells()) {
      std::string value = cell->GetFieldValue(fieldName);
      if (!value.empty()) return value;
    }
  }
  return {};
}

void CTableFrame::EvaluateFormulas(CViewServices* view) {
  for (CTableCell* cell : GetAllCells()) {
    if (cell->GetFormula().empty()) continue;
    EvaluationSessionOf(cell->GetDocumentFor(view)).ResetCount();
    cell->EvaluateFormula(view, 1);
  }
}

void CTableFrame::ExportFieldsXml(CXmlDocument& xml) {
  for (CTableCell* cell : GetAllCells()) cell->ExportFieldsXml(xml);
}

void CTableFrame::WriteToRecord(CViewServices* view) {
  for (CTableCell* cell : GetAllCells()) cell->WriteToRecord(view);
}

void CTableFrame::SaveFieldValues(CViewServices* view) {
  for (CTableCell* cell : GetAllCells()) cell->SaveFieldValues(view);
}

void CTableFrame::LoadFieldValues(CViewServices* view) {
  for (CTableCell* cell : GetAllCells()) cell->LoadFieldValues(view);
}

void CTableFrame::RefreshFields(CViewServices* view) {
  if (view == nullptr) return;
  for (CTableCell* cell : GetAllCells()) {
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

// ---- quick input and auto instructions of the edited cell ----

void CTableFrame::OnMacroMenu(CViewServices* view, int item) {
  CTableCell* cell = GetEditedTableCurrentCell();
  if (cell == nullptr) return;
  cell->OnMacroMenu(view, item);
  cell->NotifyValueChanged(view);
}

void CTableFrame::ShowMacroMenu(CViewServices* view) {
  if (CTableCell* cell = GetEditedTableCurrentCell()) cell->ShowMacroMenu(view);
}

void CTableFrame::SetAutoCommand(CViewServices* view, std::string command) {
  if (CTableCell* cell = GetEditedTableCurrentCell()) cell->SetAutoCommand(view, std::move(command));
}

std::string CTableFrame::GetMacro() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetMacro() : std::string(); }

std::string CTableFrame::GetStatusText() const {
  const CTableCell* cell = GetEditedTableCurrentCell();
  if (cell == nullptr || m_selection.size() != 1) return CBasicObj::GetStatusText() + "  ";
  const std::string name = cell->GetReferenceName(nullptr, kReferenceLevelCell, 1);
  if (!cell->GetFormula().empty()) return name + LoadStringRes(IDS_FORMULA_WORD) + ": " + cell->GetFormula();
  return name + " = " + cell->GetTextString();
}
