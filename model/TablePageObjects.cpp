// A page's objects: adding and removing them, hit order, the field and
// formula slots forwarded to everything the page holds, and object naming.

#include <algorithm>

#include "model/DrawTool.h"
#include "model/ObjectFetchAhead.h"
#include "model/TableObject.h"
#include "model/TablePage.h"
#include "model/TextFrameObject.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "platform/Profile.h"
#include "platform/WindowServices.h"

namespace {
// The largest page number whose "Page" prefix a field name may carry.
constexpr int kMaxPrefixedPage = 1000;

// Tables and text frames are the two kinds that GetFirstFrame and GetFrameAfter step through.
bool IsFrame(CBasicObj* obj) { return AsTable(obj) != nullptr || AsTextFrame(obj) != nullptr; }

void MarkModified(CViewServices* view) {
  if (view != nullptr) view->SetModified();
}

// One flag for each of the page's objects: whether the list names it. A list
// in drawing order (select all, a rubber band) is matched in one walk beside
// the page's; any other is sorted and searched. Neither reads the objects.
std::vector<char> FlagListed(const std::vector<std::unique_ptr<CBasicObj>>& page,
                             const std::vector<CBasicObj*>& listed) {
  std::vector<char> flags(page.size(), 0);
  size_t next = 0;
  for (size_t i = 0; i < page.size() && next < listed.size(); ++i) {
    // For a page A B C D and a list B D, A and C are passed over and next ends at 2, the list's
    // length.
    if (page[i].get() != listed[next]) continue;
    flags[i] = 1;
    ++next;
  }
  // The walk finishes only if the whole list was met in page order. A reversed pair, a repeated
  // pointer or one the page does not hold leaves next short; an empty list returns here with no
  // flag set.
  if (next == listed.size()) return flags;
  // Sorted, not hashed: thousands of objects are looked up in one block of memory.
  std::vector<const CBasicObj*> sorted(listed.begin(), listed.end());
  std::sort(sorted.begin(), sorted.end());
  // Each flag is written afresh, so marks left by the unfinished walk do not matter.
  for (size_t i = 0; i < page.size(); ++i)
    flags[i] = std::binary_search(sorted.begin(), sorted.end(), page[i].get()) ? 1 : 0;
  return flags;
}

// "Page" followed by a number from 0 to 1000 at `at`; the length of the
// longest such prefix, 0 when there is none. The longest number wins, so
// "Page10X" loses "Page10", never "Page1".
size_t PagePrefixAt(const std::string& name, size_t at) {
  static constexpr char kPage[] = "Page";
  if (name.compare(at, 4, kPage) != 0) return 0;
  size_t end = at + 4;
  int number = 0;
  size_t longest = 0;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9') {
    number = number * 10 + (name[end] - '0');
    ++end;
    // Stops before more digits could overflow the number. "Page1001" is accepted up to "Page100",
    // so the length returned is 7.
    if (number > kMaxPrefixedPage) break;
    longest = end - at;
  }
  return longest;
}
}  // namespace

// Takes ownership and appends, which puts the object on top. Returns 0 only for a null object.
// Without a view the object is still added, but nothing is repainted, rewrapped or marked
// modified.
int CTablePage::AddObject(CViewServices* view, std::unique_ptr<CBasicObj> obj, bool keepNumber) {
  if (!obj) return 0;
  if (ITableObject* table = AsTable(obj.get()); table != nullptr && !keepNumber) {
    // The new table takes the highest number in use plus one, asked of the whole work form when
    // the page has one. It must be read before the append, or the new table would be counted too.
    // Callers that bring a table with a number worth keeping pass keepNumber.
    table->SetTableNo((m_pWorkForm != nullptr ? m_pWorkForm->GetMaxTableNo() : GetMaxTableNo()) + 1);
  }
  // The move below empties obj, so the plain pointer is taken first.
  CBasicObj* added = obj.get();
  AppendObject(std::move(obj));
  if (view != nullptr) {
    view->InvalidateObject(added, 1);
    if (added->GetWrapType() != kWrapNone) view->RewrapPageText(this);
  }
  MarkModified(view);
  return 1;
}

// Hands the object back to the caller, or destroys it and returns null. Null therefore also means
// that the page did not hold it, and the two cases cannot be told apart from the result.
std::unique_ptr<CBasicObj> CTablePage::RemoveObject(CViewServices* view, CBasicObj* obj, bool destroy) {
  std::unique_ptr<CBasicObj> removed;
  auto it = std::find_if(m_objects.begin(), m_objects.end(), [obj](const auto& o) { return o.get() == obj; });
  if (it != m_objects.end()) {
    // Invalidated while the page still holds it; the text is rewrapped only after the erase, so
    // that it flows without the object.
    if (view != nullptr) view->InvalidateObject(obj, 1);
    removed = std::move(*it);
    m_objects.erase(it);
    if (view != nullptr && removed->GetWrapType() != kWrapNone) view->RewrapPageText(this);
    // Comes last because the wrap type is read from the object just above.
    if (destroy) removed.reset();
  }
  MarkModified(view);
  return removed;
}

// Takes many objects out in one pass instead of one erase each. The removed objects come back in
// page order, not in the order of the list, and places holds the index each had before the
// removal. RestoreObjects needs both just as they are returned.
std::vector<std::unique_ptr<CBasicObj>> CTablePage::RemoveObjects(CViewServices* view,
                                                               const std::vector<CBasicObj*>& objects,
                                                               std::vector<int>& places) {
  places.clear();
  // Room for all at once: grown step by step, thousands of pointers are copied again and again.
  std::vector<std::unique_ptr<CBasicObj>> removed;
  removed.reserve(objects.size());
  places.reserve(objects.size());
  const std::vector<char> doomed = FlagListed(m_objects, objects);
  std::vector<std::unique_ptr<CBasicObj>> kept;
  kept.reserve(m_objects.size());
  bool wrapped = false;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    // Only the objects that leave are read.
    if (const size_t ahead = i + kFetchObjectAhead; ahead < m_objects.size() && doomed[ahead] != 0)
      FetchObjectPassFields(m_objects[ahead].get());
    std::unique_ptr<CBasicObj>& obj = m_objects[i];
    if (doomed[i] == 0) {
      // Moving leaves an empty slot in m_objects, so the list is unusable until the kept one
      // replaces it; the rewrap has to wait for that.
      kept.push_back(std::move(obj));
      continue;
    }
    if (view != nullptr) view->InvalidateObject(obj.get(), 1);
    wrapped = wrapped || obj->GetWrapType() != kWrapNone;
    // The index in the full list, not among those kept: taking B and D out of A B C D records 1
    // and 3.
    places.push_back(int(i));
    removed.push_back(std::move(obj));
  }
  m_objects = std::move(kept);
  if (view != nullptr && wrapped) view->RewrapPageText(this);
  MarkModified(view);
  return removed;
}

// The reverse of RemoveObjects: places must rise and match objects one to one. Objects beyond the
// end of places go on top, and null entries are skipped.
void CTablePage::RestoreObjects(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>> objects,
                                const std::vector<int>& places) {
  std::vector<std::unique_ptr<CBasicObj>> merged;
  merged.reserve(m_objects.size() + objects.size());
  size_t next = 0;
  bool wrapped = false;
  auto restoreNext = [&] {
    FetchObjectAhead(objects, next);
    std::unique_ptr<CBasicObj>& obj = objects[next++];
    if (!obj) return;
    // Each returning object is tied to this page again and has its parent cleared before it is
    // invalidated.
    AdoptObject(*obj);
    obj->SetParent(nullptr);
    wrapped = wrapped || obj->GetWrapType() != kWrapNone;
    merged.push_back(std::move(obj));
    if (view != nullptr) view->InvalidateObject(merged.back().get(), 1);
  };
  // An object goes in once the merged list has reached its old index. With A C on the page and B D
  // at 1 and 3, A goes first, B enters at size 1, C follows, and D is added after the loop.
  // Comparing with the merged size, not the old index, makes earlier insertions count.
  for (std::unique_ptr<CBasicObj>& stays : m_objects) {
    while (next < objects.size() && next < places.size() && places[next] <= int(merged.size())) restoreNext();
    merged.push_back(std::move(stays));
  }
  while (next < objects.size()) restoreNext();
  m_objects = std::move(merged);
  if (view != nullptr && wrapped) view->RewrapPageText(this);
  MarkModified(view);
}

std::unique_ptr<CBasicObj> CTablePage::RemoveChild(CViewServices* view, CBasicObj* child, int destroy) {
  // RemoveObject marks the document modified even when it finds nothing, so a child that is not on
  // this page is turned away first.
  if (!HoldsObject(child)) return nullptr;
  return RemoveObject(view, child, destroy != 0);
}

// Searches from the top down, the reverse of the drawing order: objects above the text, then those
// beneath it, then header and footer. The first hit wins, and null means that none of these was
// struck.
CBasicObj* CTablePage::ObjectAt(CViewServices* view, CPoint point) const {
  const CRect hit(point, CSize(1, 1));
  for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
    if ((*it)->IsAboveText() && (*it)->IntersectsRect(view, hit)) return it->get();
  }
  // The high bit says that the key is down now. Objects beneath the text can be hit only with Alt
  // held, unless "AltSel" is 0; the default of 1 leaves such clicks to the text.
  const bool altHeld = view != nullptr && (view->GetKeyState(VK_MENU) & 0x8000) != 0;
  if (GetSettingInt("AltSel", 1) == 0 || altHeld) {
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
      if (!(*it)->IsAboveText() && (*it)->IntersectsRect(view, hit)) return it->get();
    }
  }
  if (m_pWorkForm != nullptr) {
    // Header before footer, since Draw paints the header last and so on top.
    for (CBasicObj* band : {m_pWorkForm->GetHeader(), m_pWorkForm->GetFooter()}) {
      if (band != nullptr && band->IntersectsRect(view, hit)) return band;
    }
  }
  return nullptr;
}

// Top means last in the list. Whether the object is drawn over the text is decided separately by
// IsAboveText.
bool CTablePage::IsTopObject(const CBasicObj* obj) const { return !m_objects.empty() && m_objects.back().get() == obj; }

bool CTablePage::IsBottomObject(const CBasicObj* obj) const {
  return !m_objects.empty() && m_objects.front().get() == obj;
}

CBasicObj* CTablePage::GetFirstFrame() const { return GetFrameAfter(nullptr); }

// Null starts at the first object; an object that is not on the page gives null, not the first
// frame. Passing each result back in walks through all frames in drawing order.
CBasicObj* CTablePage::GetFrameAfter(const CBasicObj* obj) const {
  auto it = m_objects.begin();
  if (obj != nullptr) {
    it = std::find_if(m_objects.begin(), m_objects.end(), [obj](const auto& o) { return o.get() == obj; });
    if (it == m_objects.end()) return nullptr;
    ++it;
  }
  for (; it != m_objects.end(); ++it) {
    if (IsFrame(it->get())) return it->get();
  }
  return nullptr;
}

// Appends without clearing, so names can be gathered over several pages; a table without a name
// adds an empty string.
void CTablePage::GetTableFieldNames(std::vector<std::string>& names) const {
  for (const auto& obj : m_objects) {
    if (AsTable(obj.get()) != nullptr) names.push_back(obj->GetFieldName());
  }
}

void CTablePage::NameObjects(int& counter) {
  for (const auto& obj : m_objects) {
    // Named objects use up a number too: from 0, with only the second of three named, the others
    // become Obj1 and Obj3. The caller's counter carries on from page to page.
    ++counter;
    if (obj->GetFieldName().empty()) obj->SetFieldName("Obj" + std::to_string(counter));
  }
}

void CTablePage::PrefixFieldNames(int pageNumber) {
  for (const auto& obj : m_objects) {
    std::string name = obj->GetFieldName();
    std::string kept;
    // Old page prefixes are dropped wherever they stand in the name, not just at its start, so
    // repeated calls do not pile them up: "Page3Obj7" on page 4 becomes "Page4Obj7".
    for (size_t at = 0; at < name.size();) {
      const size_t prefix = PagePrefixAt(name, at);
      if (prefix != 0) {
        at += prefix;
      } else {
        kept += name[at++];
      }
    }
    obj->SetFieldName("Page" + std::to_string(pageNumber) + kept);
  }
}

bool CTablePage::SetFieldValue(CViewServices* view, std::string fieldName, std::string value) {
  if (fieldName.empty()) return true;
  bool applied = true;
  // The call stands left of the && so that each object still gets the value after an earlier one
  // has failed; swapped, the first failure would stop the rest.
  for (const auto& obj : m_objects) applied = obj->SetFieldValue(view, fieldName, value) && applied;
  for (const auto& column : m_columns) applied = column->SetFieldValue(view, fieldName, value) && applied;
  return applied;
}

void CTablePage::EvaluateFormulas(CViewServices* view) {
  // Loose objects come before the text columns, and the forwarders for export, refresh, records,
  // saving and loading keep the same order.
  for (const auto& obj : m_objects) obj->EvaluateFormulas(view);
  for (const auto& column : m_columns) column->EvaluateFormulas(view);
}

void CTablePage::ExportFieldsXml(CXmlDocument& xml) {
  for (const auto& obj : m_objects) obj->ExportFieldsXml(xml);
  for (const auto& column : m_columns) column->ExportFieldsXml(xml);
}

void CTablePage::RefreshFields(CViewServices* view) {
  for (const auto& obj : m_objects) obj->RefreshFields(view);
  for (const auto& column : m_columns) column->RefreshFields(view);
}

void CTablePage::WriteToRecord(CFieldRecord& record) {
  for (const auto& obj : m_objects) obj->WriteToRecord(record);
  for (const auto& column : m_columns) column->WriteToRecord(record);
}

void CTablePage::SaveFieldValues(CViewServices* view) {
  for (const auto& obj : m_objects) obj->SaveFieldValues(view);
  for (const auto& column : m_columns) column->SaveFieldValues(view);
}

void CTablePage::LoadFieldValues(CViewServices* view) {
  for (const auto& obj : m_objects) obj->LoadFieldValues(view);
  for (const auto& column : m_columns) column->LoadFieldValues(view);
}

void CTablePage::Recalc(CViewServices* view, CBasicObj* changedCell) {
  for (const auto& obj : m_objects) {
    // Each object refreshes its data right after its own recalculation, before the next one is
    // recalculated.
    obj->Recalc(view, changedCell);
    obj->RefreshData(view, 0);
  }
}

// An empty value counts as not found, so the search goes on past a field that exists but is blank.
// With equal names the first filled one wins, objects before columns.
std::string CTablePage::GetFieldValue(const std::string& fieldName) const {
  for (const auto& obj : m_objects) {
    if (std::string value = obj->GetFieldValue(fieldName); !value.empty()) return value;
  }
  for (const auto& column : m_columns) {
    if (std::string value = column->GetFieldValue(fieldName); !value.empty()) return value;
  }
  return {};
}

CBasicObj* CTablePage::FindField(const std::string& fieldName) {
  if (fieldName.empty()) return nullptr;
  for (auto* list : {&m_objects, &m_columns}) {
    for (const auto& obj : *list) {
      // An object's own name is tried before the fields inside it, so a container wins over an
      // inner field of the same name.
      if (obj->FieldNameEquals(fieldName)) return obj.get();
      if (CBasicObj* inner = obj->FindField(fieldName)) return inner;
    }
  }
  return nullptr;
}

// Unlike FindField this returns table cells only, and among the loose objects it looks inside
// tables alone.
CBasicObj* CTablePage::FindNamedObject(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& obj : m_objects) {
    if (AsTable(obj.get()) == nullptr) continue;
    // A match that is not a cell does not end the search; the next object is tried.
    if (CBasicObj* cell = obj->FindField(name); cell != nullptr && cell->IsTableCell()) return cell;
  }
  for (const auto& column : m_columns) {
    if (CBasicObj* cell = column->FindField(name); cell != nullptr && cell->IsTableCell()) return cell;
  }
  return nullptr;
}

// The view passes layout pixels; tools work in 0.1 mm from the page's corner.
// Where the page stands is the view's to say: the rectangle a page stores
// is what the file held, not where this view placed it.
CPoint CTablePage::ToPagePoint(CViewServices* view, CPoint layoutPx) const {
  // With the page's origin at (100, 200), a press at (150, 260) becomes (50, 60) before the change
  // to document units.
  const CPoint origin = view->GetPageOrigin(this);
  return view->PointToDoc(CPoint(layoutPx.x - origin.x, layoutPx.y - origin.y));
}

void CTablePage::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  // In object mode a press switches to the select tool first. The current tool is fetched only
  // afterwards, so this same press already goes to the select tool.
  if (view->IsObjectMode()) {
    CDrawTool::s_nSelectMode = CDrawTool::kSelectNone;
    view->SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  }
  if (CDrawTool* tool = view->GetCurrentTool()) tool->OnLButtonDown(view, flags, ToPagePoint(view, point));
}

void CTablePage::OnRButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (CDrawTool* tool = view->GetCurrentTool()) tool->OnRButtonDown(view, flags, ToPagePoint(view, point));
}

void CTablePage::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (CDrawTool* tool = view->GetCurrentTool()) tool->OnLButtonUp(view, flags, ToPagePoint(view, point));
}

void CTablePage::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (CDrawTool* tool = view->GetCurrentTool()) tool->OnMouseMove(view, flags, ToPagePoint(view, point));
}

void CTablePage::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (CDrawTool* tool = view->GetCurrentTool()) tool->OnLButtonDblClk(view, flags, ToPagePoint(view, point));
}
