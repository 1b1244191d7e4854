// The unit's part in the record exchange: the exchange does the work on the
// active view; the unit lends it its own open for the record's template.

#include "base/XmlDocument.h"
#include "exchange/RecordExchange.h"
#include "exchange/ReportImport.h"
#include "exchange/TableText.h"
#include "exchange/XmlFileText.h"
#include "hostlib/UnitWnd.h"
#include "model/WorkForm.h"
#include "view/OFrame.h"
#include "view/TableView.h"

bool CUnitWnd::ApplyRecordXml(const std::string& text) {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  // Opening a template keeps the active view and replaces its document.
  return ::ApplyRecordXml(*view, text, [this](const std::string& path) { return OpenFile(path, "", false, false); });
}

std::string CUnitWnd::ExportFieldValuesXml() {
  CTableView* view = GetActiveView();
  return view != nullptr ? ::ExportFieldValuesXml(*view) : std::string();
}

bool CUnitWnd::SetNamedValue(const std::string& name, const std::string& value) {
  CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr || name.empty()) return false;
  const bool applied = sheet->SetNamedValue(name, value);
  if (CTableView* view = GetActiveView()) view->InvalidateClientRect(nullptr, true);
  return applied;
}

std::string CUnitWnd::GetNamedValue(const std::string& name) const {
  const CWorkForm* sheet = GetActiveWorkForm();
  return sheet != nullptr ? sheet->GetNamedValue(name) : std::string();
}

int CUnitWnd::ImportReportFile(const std::string& path) {
  std::string text;
  return ReadXmlFileText(path, text) && ImportReportXml(text) ? 1 : 0;
}

bool CUnitWnd::ImportReportXml(const std::string& text) {
  // The document goes only for a text that will replace it.
  if (!m_pFrame || !CXmlDocument().ParseText(text)) return false;
  return m_pFrame->ReplaceContent([&text](CTableView& view) { return ::ImportReportXml(view, text); });
}

int CUnitWnd::ImportTableXml(const std::string& text) {
  if (CTableView* view = GetActiveView()) ::ImportTableXml(*view, text);
  return 0;
}
