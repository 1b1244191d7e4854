// The page settings of the active sheet as the host's page commands change
// them: each goes to the sheet whole, which refuses what it could not open
// again, and a sheet that took it is laid out again.

#include <utility>

#include "hostlib/UnitWnd.h"
#include "model/WorkForm.h"
#include "view/TableView.h"

CWorkForm* CUnitWnd::GetActiveWorkForm() const {
  const CTableView* view = GetActiveView();
  return view != nullptr ? view->GetCurrentWorkForm() : nullptr;
}

void CUnitWnd::RelayoutActiveSheet() {
  CTableView* view = GetActiveView();
  CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return;
  sheet->Repaginate(view);
  view->SetZoom(view->GetZoomMode(), view->GetZoom());
  view->InvalidateClientRect(nullptr, true);
}

bool CUnitWnd::ApplyPageSetup(const SPageSetup& setup) {
  CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr || !sheet->SetPageSetup(setup)) return false;
  RelayoutActiveSheet();
  return true;
}

bool CUnitWnd::SetPageSize(int width, int height) {
  const CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return false;
  SPageSetup setup = sheet->GetPageSetup();
  setup.width = width;
  setup.height = height;
  return ApplyPageSetup(setup);
}

bool CUnitWnd::SetPageMargins(const SPageMargins& margins) {
  const CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return false;
  SPageSetup setup = sheet->GetPageSetup();
  setup.margins = margins;
  return ApplyPageSetup(setup);
}

bool CUnitWnd::SetPageOrientation(PrintOrientation orientation) {
  const CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return false;
  SPageSetup setup = sheet->GetPageSetup();
  if (setup.orientation == int(orientation)) return true;
  setup.orientation = int(orientation);
  std::swap(setup.width, setup.height);
  return ApplyPageSetup(setup);
}
