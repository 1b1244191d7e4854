// The unit's part in the record exchange: the exchange does the work on the
// active view; the unit lends it its own open for the record's template.

#include "exchange/RecordExchange.h"
#include "hostlib/UnitWnd.h"
#include "model/WorkForm.h"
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

void CUnitWnd::SetNamedValue(const std::string& name, const std::string& value) {
  CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr || name.empty()) return;
  sheet->SetNamedValue(name, value);
  if (CTableView* view = GetActiveView()) view->InvalidateClientRect(nullptr, true);
}

std::string CUnitWnd::GetNamedValue(const std::string& name) const {
  const CWorkForm* sheet = GetActiveWorkForm();
  return sheet != nullptr ? sheet->GetNamedValue(name) : std::string();
}
