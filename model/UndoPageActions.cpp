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
    CTablePage* page = form->GetPage(m_nIndex);
    if (page == nullptr) return true;
    std::unique_ptr<CTablePage> removed;
    CTablePage* neighbour = form->RemovePage(page, &removed);
    // The sheet keeps its only page; nothing changed, so nothing to redo.
    if (neighbour == nullptr || !removed) return true;
    manager.RecordPageInsertDelete(OppositeMode(), std::move(removed), m_nIndex);
    current = neighbour;
  } else {
    if (!m_pPage) return true;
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
  if (m_pView != nullptr && GetWorkForm() != nullptr)
    m_nPageIndex = std::max(0, GetWorkForm()->GetPageIndex(m_pView->GetCurrentPage()));
  return true;
}

bool CUndoHeaderFooterAction::Init(std::unique_ptr<CBasicObj> band, int header) {
  if (!band) return false;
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
  if (form == nullptr || m_pBand == nullptr || !RestoreContext()) return false;
  std::unique_ptr<CBasicObj>& slot = m_bHeader ? form->m_pHeader : form->m_pFooter;
  if (m_bInWorkForm) {
    // A band replaced since then is not the one this record knows.
    if (slot.get() != m_pBand) return true;
    std::unique_ptr<CBasicObj> taken = std::move(slot);
    manager.RecordHeaderFooter(OppositeMode(), std::move(taken), m_bHeader);
  } else {
    // Another band took the place meanwhile: it stays, and this one goes
    // with the record rather than destroying what the user made since.
    if (slot) return true;
    CBasicObj* band = m_pOwnedBand.get();
    manager.RecordHeaderFooter(OppositeMode(), band, m_bHeader);
    slot = std::move(m_pOwnedBand);
    m_pView->Select(band, false);
  }
  m_pView->SetModified();
  m_pView->InvalidateClientRect(nullptr, true);
  m_pBand = nullptr;
  return true;
}

// ---- page setup ----

bool CUndoPageSetupAction::Init() {
  const CWorkForm* form = GetWorkForm();
  if (form == nullptr) return false;
  m_nPageWidth = form->m_nPageWidth;
  m_nPageHeight = form->m_nPageHeight;
  m_nOrientation = form->m_nOrientation;
  m_nLeftMargin = form->m_nLeftMargin;
  m_nTopMargin = form->m_nTopMargin;
  m_nRightMargin = form->m_nRightMargin;
  m_nBottomMargin = form->m_nBottomMargin;
  m_nHeaderDistance = form->m_nHeaderDistance;
  m_nFooterDistance = form->m_nFooterDistance;
  m_nColumnCount = form->m_nColumnCount;
  m_nColumnSpacing = form->m_nColumnSpacing;
  m_nColumnLineType = form->m_nColumnLineType;
  m_nColumnLineWidth = form->m_nColumnLineWidth;
  m_crColumnLine = form->m_crColumnLine;
  m_nColumnOrientation = form->m_nColumnOrientation;
  if (form->m_pBackground) m_pBackground = form->m_pBackground->Clone();
  m_crBackground = form->m_crBackground;
  return true;
}

bool CUndoPageSetupAction::Execute(CUndoManager& manager) {
  CWorkForm* form = GetWorkForm();
  if (form == nullptr || !RestoreContext()) return false;
  manager.RecordPageSetup(OppositeMode());
  form->m_nPageWidth = m_nPageWidth;
  form->m_nPageHeight = m_nPageHeight;
  form->m_nOrientation = m_nOrientation;
  form->SetMargins(m_nLeftMargin, m_nTopMargin, m_nRightMargin, m_nBottomMargin);
  form->m_nHeaderDistance = m_nHeaderDistance;
  form->m_nFooterDistance = m_nFooterDistance;
  form->m_nColumnCount = m_nColumnCount;
  form->m_nColumnSpacing = m_nColumnSpacing;
  form->m_nColumnLineType = m_nColumnLineType;
  form->m_nColumnLineWidth = m_nColumnLineWidth;
  form->m_crColumnLine = m_crColumnLine;
  form->m_nColumnOrientation = m_nColumnOrientation;
  form->SetBackground(m_pBackground ? m_pBackground->Clone() : nullptr);
  form->m_crBackground = m_crBackground;
  form->Repaginate(m_pView);
  if (m_pView->GetCurrentPage() == nullptr || form->GetPageIndex(m_pView->GetCurrentPage()) < 0)
    m_pView->SetCurrentPage(form->GetPage(0), 1);
  m_pView->SetModified();
  m_pView->SetZoom(m_pView->GetZoomMode(), m_pView->GetZoom());
  return true;
}
