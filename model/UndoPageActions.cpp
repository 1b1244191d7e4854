/*
 * Swaps pages, header and footer bands and page settings between the work sheet and the undo
 * history. Init stores what is needed to take one edit back; Execute applies it and files a record
 * of the opposite mode, which makes undo and redo the same path. A page or band outside the sheet
 * is owned by its record and passes to the sheet when put back, so such a record does its work
 * once. Page setup is kept as a snapshot of copies instead.
 */
#include "model/UndoPageActions.h"

#include <algorithm>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

// ---- pages ----

bool CUndoPageInsertDeleteAction::Init(CTablePage* page, int index) {
  if (page == nullptr) return false;
  m_bInDocument = 1;
  m_nIndex = index;
  return true;
}

// Owning the page marks it as out of the sheet, so Execute inserts it; after the raw-pointer
// overload Execute removes the page at the index.
bool CUndoPageInsertDeleteAction::Init(std::unique_ptr<CTablePage> page, int index) {
  if (!page) return false;
  m_bInDocument = 0;
  m_nIndex = index;
  m_pPage = std::move(page);
  return true;
}

bool CUndoPageInsertDeleteAction::RefersToAny(const UndoObjectSet& objects) const {
  return CUndoAction::RefersToAny(objects) || (m_pPage != nullptr && objects.count(m_pPage.get()) != 0);
}

bool CUndoPageInsertDeleteAction::Execute(CUndoManager& manager) {
  CWorkForm* form = GetWorkForm();
  if (m_pView == nullptr || form == nullptr) return false;
  m_pView->Select(nullptr, false);
  const int pagesBefore = form->GetPageCount();
  CTablePage* current = nullptr;
  if (m_bInDocument) {
    // The page is looked up by index when the record runs, since Init kept no pointer to it. If
    // none is there, no opposite is filed.
    CTablePage* page = form->GetPage(m_nIndex);
    if (page == nullptr) return true;
    std::unique_ptr<CTablePage> removed;
    CTablePage* neighbour = form->RemovePage(page, &removed);
    // The sheet keeps its only page; nothing changed, so nothing to redo.
    if (neighbour == nullptr || !removed) return true;
    // The opposite record takes over the removed page with the index it had: taking back an
    // insertion at index 2 files a record that puts the page back at 2.
    manager.RecordPageInsertDelete(OppositeMode(), std::move(removed), m_nIndex);
    current = neighbour;
  } else {
    if (!m_pPage) return true;
    // The raw pointer is taken first because m_pPage is empty after the move. The opposite record
    // gets the index where the page landed, which need not be the one asked for.
    CTablePage* page = m_pPage.get();
    form->InsertPage(std::move(m_pPage), m_nIndex);
    manager.RecordPageInsertDelete(OppositeMode(), page, form->GetPageIndex(page));
    current = page;
  }
  form->RenumberColumns();
  form->UpdatePageNumbers(m_pView);
  m_pView->SetCurrentPage(current, 1);
  m_pView->SetModified();
  if (form->GetPageCount() != pagesBefore) m_pView->SetZoom(m_pView->GetZoomMode(), m_pView->GetZoom());
  return true;
}

// ---- header and footer ----

bool CUndoHeaderFooterAction::Init(CBasicObj* band, int header) {
  if (band == nullptr) return false;
  m_pBand = band;
  m_bHeader = header;
  m_bInWorkForm = 1;
  m_pContainer = nullptr;
  // A current page that the sheet does not find gives a negative index, which is raised to 0.
  if (m_pView != nullptr && GetWorkForm() != nullptr)
    m_nPageIndex = std::max(0, GetWorkForm()->GetPageIndex(m_pView->GetCurrentPage()));
  return true;
}

bool CUndoHeaderFooterAction::Init(std::unique_ptr<CBasicObj> band, int header) {
  if (!band) return false;
  // The raw-pointer overload fills the shared fields and sets m_bInWorkForm to 1, so the flag is
  // cleared only after it. m_pBand stays valid, since moving the unique_ptr does not move the
  // band.
  Init(band.get(), header);
  m_pOwnedBand = std::move(band);
  m_bInWorkForm = 0;
  return true;
}

bool CUndoHeaderFooterAction::RefersToAny(const UndoObjectSet& objects) const {
  return CUndoAction::RefersToAny(objects) || (m_pBand != nullptr && objects.count(m_pBand) != 0);
}

bool CUndoHeaderFooterAction::RestoreContext() {
  if (m_pView == nullptr) return false;
  m_pView->Select(nullptr, false);
  return true;
}

bool CUndoHeaderFooterAction::Execute(CUndoManager& manager) {
  CWorkForm* form = GetWorkForm();
  // RestoreContext is tested last because it clears the selection, which should happen only once
  // the sheet and the band are known. It also rules out a null view for the calls below.
  if (form == nullptr || m_pBand == nullptr || !RestoreContext()) return false;
  const CWorkForm::Band which = m_bHeader ? CWorkForm::Band::kHeader : CWorkForm::Band::kFooter;
  if (m_bInWorkForm) {
    // A band replaced since then is not the one this record knows.
    if (form->GetBand(which) != m_pBand) return true;
    manager.RecordHeaderFooter(OppositeMode(), form->TakeBand(which), m_bHeader);
  } else {
    // Another band took the place meanwhile: it stays, and this one goes
    // with the record rather than destroying what the user made since.
    if (form->GetBand(which) != nullptr) return true;
    // Once m_pOwnedBand is moved into the sheet it is empty, so this pointer serves both the
    // opposite record and the selection.
    CBasicObj* band = m_pOwnedBand.get();
    manager.RecordHeaderFooter(OppositeMode(), band, m_bHeader);
    form->RestoreBand(which, std::move(m_pOwnedBand));
    m_pView->Select(band, false);
  }
  m_pView->SetModified();
  m_pView->InvalidateClientRect(nullptr, true);
  // With the pointer cleared, running this record again fails, and RefersToAny no longer matches
  // the band through it.
  m_pBand = nullptr;
  return true;
}

// ---- page setup ----

bool CUndoPageSetupAction::Init() {
  const CWorkForm* form = GetWorkForm();
  if (form == nullptr) return false;
  m_pageSetup = form->GetPageSetup();
  m_columns = form->GetColumnSetup();
  if (const CBasicObj* background = form->GetBackground()) m_pBackground = background->Clone();
  m_crBackground = form->GetBackgroundColor();
  return true;
}

bool CUndoPageSetupAction::Execute(CUndoManager& manager) {
  CWorkForm* form = GetWorkForm();
  if (form == nullptr || !RestoreContext()) return false;
  // Filed before anything changes, because the opposite must hold the settings still in force.
  manager.RecordPageSetup(OppositeMode());
  // Taken from the sheet, so the sheet takes them back.
  form->SetPageSetup(m_pageSetup);
  form->SetColumnSetup(m_columns);
  // The sheet gets a clone, so the record keeps its own background; a record without one passes
  // null.
  form->SetBackground(m_pBackground ? m_pBackground->Clone() : nullptr);
  form->SetBackgroundColor(m_crBackground);
  form->Repaginate(m_pView);
  // The current page may no longer belong to the sheet after repagination; the first page is then
  // shown.
  if (m_pView->GetCurrentPage() == nullptr || form->GetPageIndex(m_pView->GetCurrentPage()) < 0)
    m_pView->SetCurrentPage(form->GetPage(0), 1);
  m_pView->SetModified();
  m_pView->SetZoom(m_pView->GetZoomMode(), m_pView->GetZoom());
  return true;
}
