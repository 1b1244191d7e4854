/*
 * Builds the chosen pages, fills each from the object, runs them in one common sheet and writes
 * results back on request. The constructor does all the reading; DoModal only reports whether OK
 * closed the sheet and leaves the object alone. The caller then uses ApplyLastPage or
 * ApplyEndMarks to change it, so the object must outlive this sheet.
 */
#include "dialogs/ObjectPropertySheet.h"

#include "dialogs/CellPropertyPages.h"
#include "dialogs/CirclePosPage.h"
#include "dialogs/LinePosPage.h"
#include "dialogs/ObjOutLookPage.h"
#include "dialogs/ObjPositionPage.h"
#include "dialogs/OtherAttriPage.h"
#include "dialogs/TablePropertyPages.h"
#include "dialogs/TextObjOutLookPage.h"
#include "platform/Dialog.h"

namespace {
std::unique_ptr<CObjAttribPage> MakePage(ObjectPropertyPage id) {
  switch (id) {
    case ObjectPropertyPage::kOther: return std::make_unique<COtherAttriPage>();
    case ObjectPropertyPage::kOtherNamed: return std::make_unique<COtherAttriPage>(COtherAttriPage::kShow);
    case ObjectPropertyPage::kPosition: return std::make_unique<CObjPositionPage>();
    case ObjectPropertyPage::kOutlook: return std::make_unique<CTextObjOutLookPage>();
    case ObjectPropertyPage::kLinePosition: return std::make_unique<CLinePosPage>();
    case ObjectPropertyPage::kObjOutlook: return std::make_unique<CObjOutLookPage>();
    case ObjectPropertyPage::kCirclePosition: return std::make_unique<CCirclePosPage>();
    case ObjectPropertyPage::kTablePosition: return std::make_unique<CTblPositionPage>();
    case ObjectPropertyPage::kTableOutlook: return std::make_unique<CTblOutLookPage>();
    case ObjectPropertyPage::kOtherTable: return std::make_unique<COtherTblAttribPage>();
    // Ids not listed above go to the cell pages' own factory; the constructor skips an id for
    // which no page comes back.
    default: return MakeCellPage(id);
  }
  return nullptr;
}
}  // namespace

CObjectPropertySheet::CObjectPropertySheet(const SObjectSheet& composition, CBasicObj& obj)
    : m_sheet(composition.captionId), m_obj(obj) {
  m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  for (ObjectPropertyPage id : composition.pages) {
    std::unique_ptr<CObjAttribPage> page = MakePage(id);
    if (!page) continue;
    // Reading comes before ApplyLook, which drops a picture that the object's kind does not offer.
    page->ReadFrom(m_obj);
    if (auto* look = dynamic_cast<CObjOutLookPage*>(page.get())) look->ApplyLook(composition.look);
    if (auto* look = dynamic_cast<CTextObjOutLookPage*>(page.get())) look->ApplyLook(composition.look);
    // The common sheet gets a plain pointer while m_pages keeps ownership. Moving the unique_ptr
    // leaves the page at the same address, so the pointer stays good and LastPage can compare
    // against it.
    m_sheet.AddPage(page.get());
    m_pages.push_back({id, std::move(page)});
  }
}

bool CObjectPropertySheet::DoModal() { return m_sheet.DoModal() == IDOK; }

const CObjectPropertySheet::SPage* CObjectPropertySheet::LastPage() const {
  for (const SPage& page : m_pages)
    if (page.page.get() == m_sheet.m_pLastPage) return &page;
  return nullptr;
}

std::optional<ObjectPropertyPage> CObjectPropertySheet::GetLastPage() const {
  if (const SPage* last = LastPage()) return last->id;
  return std::nullopt;
}

// Edits made on the other pages are not written. Without a last page nothing happens.
void CObjectPropertySheet::ApplyLastPage(CViewServices* view) {
  if (const SPage* last = LastPage()) last->page->WriteTo(m_obj, view);
}

// Goes through all pages, not just the last one, and writes nothing but the marks.
void CObjectPropertySheet::ApplyEndMarks(CViewServices*) {
  for (const SPage& page : m_pages)
    if (const auto* look = dynamic_cast<const CObjOutLookPage*>(page.page.get())) look->WriteEndMarks(m_obj);
}
