// A work sheet's walks over its pages: tables by number and name, frames,
// field names and the formula and field slots.

#include "model/TableObject.h"
#include "model/WorkForm.h"

CBasicObj* CWorkForm::FindTableFrom(int number) const {
  const int highest = GetMaxTableNo();
  for (int n = std::max(number, 0); n <= highest; ++n) {
    if (CBasicObj* table = FindTableByNo(n)) return table;
  }
  return nullptr;
}

CBasicObj* CWorkForm::FindTable(const std::string& name) const {
  CBasicObj* obj = FindNamedObject(name);
  return AsTable(obj) != nullptr ? obj : nullptr;
}

void CWorkForm::Recalc(CViewServices* view, CBasicObj* changedCell) {
  CViewServices* own = m_pView != nullptr ? m_pView : view;
  for (const auto& page : m_pages) page->Recalc(own, changedCell);
}

CBasicObj* CWorkForm::GetFirstFrame() const {
  for (const auto& page : m_pages) {
    if (CBasicObj* frame = page->GetFirstFrame()) return frame;
  }
  return nullptr;
}

CBasicObj* CWorkForm::GetNextFrame(CViewServices*, const CBasicObj* obj) const {
  const CTablePage* home = FindPageOf(obj);
  if (home == nullptr) return nullptr;
  if (CBasicObj* next = home->GetFrameAfter(obj)) return next;
  for (int i = GetPageIndex(home) + 1; i < GetPageCount(); ++i) {
    if (CBasicObj* frame = m_pages[size_t(i)]->GetFirstFrame()) return frame;
  }
  return nullptr;
}

void CWorkForm::GetTableFieldNames(std::vector<std::string>& names) const {
  for (const auto& page : m_pages) page->GetTableFieldNames(names);
}

void CWorkForm::ExportFieldsXml(CXmlDocument& xml) {
  for (const auto& page : m_pages) page->ExportFieldsXml(xml);
}

CBasicObj* CWorkForm::FindNamedObject(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& page : m_pages) {
    if (CBasicObj* found = page->FindField(name)) return found;
  }
  return nullptr;
}
