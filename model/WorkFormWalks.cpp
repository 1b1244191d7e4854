// A work sheet's walks over its pages: tables by number and name, frames,
// field names and the formula and field slots.

#include "model/ChainStructure.h"
#include "model/ColumnText.h"
#include "model/FieldName.h"
#include "model/TableObject.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"

CBasicObj* CWorkForm::FindTableFrom(int number) const {
  const int highest = GetMaxTableNo();
  // Table numbers may have gaps. With tables 2 and 5, a search from 3 returns table 5 and one from
  // 6 returns null; negative numbers start at 0.
  for (int n = std::max(number, 0); n <= highest; ++n) {
    if (CBasicObj* table = FindTableByNo(n)) return table;
  }
  return nullptr;
}

uint16_t CWorkForm::CountRevisions() const {
  int count = 0;
  // Ids without a column, or whose column holds no text, add nothing.
  for (int id = 0; id <= GetMaxColumnId(); ++id) {
    if (const IColumnText* column = AsColumnText(GetColumnById(id))) count += column->CountRevisedRuns();
  }
  return uint16_t(count);
}

CBasicObj* CWorkForm::FindTable(std::string_view name) const {
  CBasicObj* obj = FindNamedObject(name);
  // The kind is checked after the lookup, so a name found on another kind of object gives null.
  return AsTable(obj) != nullptr ? obj : nullptr;
}

void CWorkForm::Recalc(CViewServices* view, CBasicObj* changedCell) {
  // The sheet's own view takes precedence; the caller's serves only while the sheet has none.
  CViewServices* own = m_pView != nullptr ? m_pView : view;
  for (const auto& page : m_pages) page->Recalc(own, changedCell);
}

CBasicObj* CWorkForm::GetFirstFrame() const {
  for (const auto& page : m_pages) {
    if (CBasicObj* frame = page->GetFirstFrame()) return frame;
  }
  return nullptr;
}

// Continues the walk that GetFirstFrame starts: first the rest of the object's own page, then the
// following pages, skipping those without frames. An object on no page ends the walk.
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

bool CWorkForm::SetNamedValue(const std::string& name, const std::string& value) {
  if (name.empty()) return true;
  bool applied = true;
  // The page call stands before the && so that every page gets the value even after one has
  // failed; swapped, the first failure would stop the rest.
  for (const auto& page : m_pages) applied = page->SetFieldValue(m_pView, name, value) && applied;
  return applied;
}

std::string CWorkForm::GetNamedValue(const std::string& name) const {
  for (const auto& page : m_pages) {
    // An empty value counts as not found, so a later page holding text under the same name still
    // answers.
    if (std::string value = page->GetFieldValue(name); !value.empty()) return value;
  }
  return {};
}

void CWorkForm::RecalculateFormulas(CViewServices* view) {
  for (const auto& page : m_pages) page->EvaluateFormulas(view);
}

CBasicObj* CWorkForm::FindNamedObjectOnPages(std::string_view name) const {
  // The remembered pointer may be stale. PlaceOnPages only compares it with the objects on the
  // pages and never follows it, so it is returned only when still found there.
  SNameHit& hit = m_lastNameHit;
  // Moved within the pages since: found at its new place, and remembered there.
  if (hit.object != nullptr && hit.epoch == FieldNamesEpoch() && hit.name == name && PlaceOnPages(hit))
    return hit.object;
  // Cleared before the walk, so a name that ends up not being remembered leaves no older hit
  // behind.
  hit = {};
  const std::string key(name);
  CBasicObj* found = nullptr;
  for (const auto& page : m_pages) {
    if ((found = page->FindField(key)) != nullptr) break;
  }
  // A table without a name of its own answers to a default one, which no
  // field name holds and whose number may change: such names are walked for
  // every time. So is a name holding a zero byte: a host's zero-terminated
  // name is compared with the remembered one up to their first difference.
  if (found == nullptr || name.empty() || MayBeDefaultTableName(name) || CountFieldNamesLike(name) != 1 ||
      name.find('\0') != std::string_view::npos)
    return found;
  // Only a name with a single holder gets this far. With two, a mere move could change which one
  // comes first on the pages.
  SNameHit candidate{FieldNamesEpoch(), key, found, found->GetRuntimeClass()};
  // An object that is not directly in a page's lists, such as one nested in another, is returned
  // but not remembered.
  if (PlaceOnPages(candidate)) hit = std::move(candidate);
  return found;
}

bool CWorkForm::PlaceOnPages(SNameHit& hit) const {
  const auto listOf = [](const CTablePage& page, bool column) -> const auto& {
    return column ? page.Columns() : page.Objects();
  };
  // The old place is tried first, which costs one comparison while nothing has moved; both indexes
  // are checked because the lists may have shrunk.
  if (hit.page < m_pages.size()) {
    const auto& list = listOf(*m_pages[hit.page], hit.column);
    if (hit.place < list.size() && list[hit.place].get() == hit.object) return true;
  }
  for (size_t p = 0; p < m_pages.size(); ++p) {
    for (const bool column : {false, true}) {
      const auto& list = listOf(*m_pages[p], column);
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() != hit.object) continue;
        hit.page = p;
        hit.place = i;
        hit.column = column;
        return true;
      }
    }
  }
  return false;
}

namespace {
// The sheet's record: what a refresh may change.
std::vector<uint8_t> SheetBytes(CWorkForm& sheet) {
  CArchive ar(CArchive::store);
  ar.WriteObject(&sheet);
  return ar.TakeBytes();
}
}  // namespace

void CWorkForm::RefreshFields(CViewServices* view) {
  // Taken before any page refreshes, to be compared with the bytes afterwards: a refresh that
  // changes nothing keeps the undo history.
  const std::vector<uint8_t> before = SheetBytes(*this);
  for (const auto& page : m_pages) page->RefreshFields(view);
  if (view != nullptr && SheetBytes(*this) != before) {
    view->UndoManager().ClearUndo();
    view->UndoManager().ClearRedo();
  }
}

void CWorkForm::Clear(CViewServices* view) {
  // History and selection go first, before the objects they may refer to are destroyed.
  if (view != nullptr) {
    view->UndoManager().ClearUndo();
    view->UndoManager().ClearRedo();
    view->Select(nullptr, false);
  }
  while (m_pages.size() > 1) m_pages.pop_back();  // last first
  NoteChainStructureChanged();
  m_pHeader.reset();
  m_pFooter.reset();
  CTablePage* first = m_pages.empty() ? nullptr : m_pages.front().get();
  if (first == nullptr) return;
  // The view is put on the one remaining page before that page is emptied.
  if (view != nullptr) view->SetCurrentPage(first, 1);
  while (!first->Objects().empty()) first->RemoveObject(view, first->Objects().back().get(), true);
  // The columns themselves stay and lose only their rows, so the sheet keeps one page with its
  // column layout.
  for (const auto& column : first->Columns()) {
    if (IColumnText* text = AsColumnText(column.get())) text->DeleteAllRows();
  }
  if (view != nullptr) {
    view->SetZoom(view->GetZoomMode(), view->GetZoom());
    view->InvalidateClientRect(nullptr, true);
  }
}
