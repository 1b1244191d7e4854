/*
 * Owns a page's objects and body text columns, stores and copies them, and lays the columns out.
 * AppendObject and AddColumn tie what they take to the page, while loading only fills the lists,
 * so SetOwner has to follow to set page and index. LayoutColumns sizes the columns and marks those
 * whose size changed; ReflowColumns then re-wraps the marked ones. Rows that no longer fit arrive
 * in FlowIntoColumn, which may append a page to hold them. Code that changes the column list also
 * calls NoteChainStructureChanged.
 */
#include "model/TablePage.h"

#include <algorithm>
#include <optional>

#include "model/BodyTextTool.h"
#include "model/ChainStructure.h"
#include "model/ColumnText.h"
#include "model/TableObject.h"
#include "model/TextFrameObject.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"

// 2002 is the schema that storing writes. A change to the stored layout needs a new number here
// and its own branch in Serialize.
IMPLEMENT_SERIAL(CTablePage, CBasicObj, 2002)

namespace {
void WriteObjectList(CArchive& ar, const std::vector<const CBasicObj*>& objects) {
  ar.WriteCount(objects.size());
  for (const CBasicObj* obj : objects) ar.WriteObject(obj);
}

// Object lists never hold null entries: a null element is skipped.
void ReadObjectList(CArchive& ar, std::vector<std::unique_ptr<CBasicObj>>& into, int aboveText) {
  const size_t count = ar.ReadCount(2);
  for (size_t i = 0; i < count; ++i) {
    std::unique_ptr<CBasicObj> obj = ar.ReadOwned<CBasicObj>();
    if (!obj) continue;
    // Any other value, such as the -1 passed for the single list of older schemas, leaves the
    // layer the object has after reading.
    if (aboveText == 1) obj->SetAboveText();
    if (aboveText == 0) obj->SetBelowText();
    into.push_back(std::move(obj));
  }
}
}  // namespace

CTablePage::CTablePage(CVexelData*, const CRect& rect) : CBasicObj(rect) {}

CTablePage::~CTablePage() {
  // Left to the compiler, members would go in reverse order of declaration, columns before
  // objects. Here the objects go while the columns still exist.
  m_objects.clear();
  m_columns.clear();
  NoteChainStructureChanged();
  m_pPageNumberFrame.reset();
}

void CTablePage::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    WriteObjectArray(ar, m_columns);
    std::vector<const CBasicObj*> above, below;
    // Order is kept within a layer but not between the layers: below A, above B, below C are
    // written as B, then A, C, and load in the order B, A, C.
    for (const auto& obj : m_objects) (obj->IsAboveText() ? above : below).push_back(obj.get());
    WriteObjectList(ar, above);
    WriteObjectList(ar, below);
    return;
  }
  const int schema = ar.GetObjectSchema();
  if (schema < 2000 || schema > 2002) throw CArchiveException(CArchiveException::badSchema, "a page of an unknown schema");
  CBasicObj::Serialize(ar);
  // Read into locals first, so that an exception halfway leaves the page's own lists as they were.
  std::vector<std::unique_ptr<CBasicObj>> objects;
  std::vector<std::unique_ptr<CBasicObj>> columns;
  if (schema == 2002) {
    // Must follow the order in which the storing branch writes: columns, above-text, below-text.
    ReadObjectArray(ar, columns);
    ReadObjectList(ar, objects, 1);
    ReadObjectList(ar, objects, 0);
  } else {
    ReadObjectList(ar, objects, -1);
    if (schema == 2001) ReadObjectArray(ar, columns);
  }
  m_objects = std::move(objects);
  m_columns.clear();
  NoteChainStructureChanged();
  for (auto& column : columns) {
    if (column) m_columns.push_back(std::move(column));
  }
}

std::unique_ptr<CBasicObj> CTablePage::Clone() const {
  // The copy belongs to no work form until SetOwner is called on it.
  auto copy = std::make_unique<CTablePage>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CTablePage::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* page = DynamicDowncast<CTablePage>(&source);
  // From a source that is not a page only the CBasicObj part is copied, and the lists here stay.
  if (page == nullptr) return;
  m_objects.clear();
  m_columns.clear();
  NoteChainStructureChanged();
  for (const auto& column : page->m_columns) AddColumn(column->Clone());
  for (const auto& obj : page->m_objects) AppendObject(obj->Clone());
}

void CTablePage::AdoptObject(CBasicObj& obj) {
  obj.SetPage(this);
  // Without a work form the index is left alone; SetOwner sets it later.
  if (m_pWorkForm != nullptr) obj.SetPageIndex(m_pWorkForm->GetPageIndex(this));
}

// The objects hold copies of the index, so this must run again when the page's place in the work
// form changes.
void CTablePage::SetOwner(CWorkForm* workForm) {
  m_pWorkForm = workForm;
  const int index = workForm != nullptr ? workForm->GetPageIndex(this) : 0;
  m_nPageIndex = index;
  for (auto& obj : m_objects) {
    obj->SetPage(this);
    obj->SetPageIndex(index);
  }
  for (auto& column : m_columns) {
    column->SetPage(this);
    column->SetPageIndex(index);
  }
}

bool CTablePage::HoldsObject(const CBasicObj* obj) const {
  for (const auto& o : m_objects) {
    if (o.get() == obj) return true;
  }
  return false;
}

// With objects A, B, C, D and the order D, B the result is D, B, A, C.
void CTablePage::SetDrawingOrder(const std::vector<CBasicObj*>& order) {
  std::vector<std::unique_ptr<CBasicObj>> sorted;
  sorted.reserve(m_objects.size());
  for (CBasicObj* obj : order) {
    const auto it = std::find_if(m_objects.begin(), m_objects.end(), [obj](const auto& o) { return o.get() == obj; });
    // A moved object leaves a null slot behind. A name given twice no longer matches, and a null
    // name that matches such a slot is stopped by the second test.
    if (it != m_objects.end() && *it) sorted.push_back(std::move(*it));
  }
  for (auto& rest : m_objects)
    if (rest) sorted.push_back(std::move(rest));
  m_objects = std::move(sorted);
}

void CTablePage::AppendObject(std::unique_ptr<CBasicObj> obj) {
  if (!obj) return;
  AdoptObject(*obj);
  // An object directly on the page has no parent, so a link to a former one must not remain.
  obj->SetParent(nullptr);
  m_objects.push_back(std::move(obj));
}

void CTablePage::AddColumn(std::unique_ptr<CBasicObj> column) {
  if (!column) return;
  AdoptObject(*column);
  m_columns.push_back(std::move(column));
  NoteChainStructureChanged();
}

int CTablePage::GetMaxTableNo() const {
  // Also the answer for a page without tables, so one more than the result is a free number on
  // this page.
  int highest = 0;
  for (const auto& obj : m_objects) {
    if (ITableObject* table = AsTable(obj.get())) highest = std::max(highest, table->GetTableNo());
  }
  return highest;
}

// If two tables share a number, the lower one in the stacking order is found.
CBasicObj* CTablePage::FindTableByNo(int number) const {
  for (const auto& obj : m_objects) {
    ITableObject* table = AsTable(obj.get());
    if (table != nullptr && table->GetTableNo() == number) return obj.get();
  }
  return nullptr;
}

CBasicObj* CTablePage::GetColumn(int index) const {
  return index >= 0 && index < GetColumnCount() ? m_columns[size_t(index)].get() : nullptr;
}

// A point in the margins or in the gap between two columns gives null.
CBasicObj* CTablePage::ColumnAt(CViewServices*, CPoint point) const {
  for (const auto& column : m_columns) {
    if (column->GetRect().PtInRect(point)) return column.get();
  }
  return nullptr;
}

std::vector<std::unique_ptr<CBasicObj>> CTablePage::ClearColumns(bool destroy) {
  std::vector<std::unique_ptr<CBasicObj>> taken;
  while (!m_columns.empty()) {
    if (!destroy) taken.push_back(std::move(m_columns.back()));
    // Deletes the column when `destroy` is set; otherwise it was moved out above and only the
    // empty slot goes.
    m_columns.pop_back();
    NoteChainStructureChanged();
  }
  // Collected from the end, so turned round to give the page's order.
  std::reverse(taken.begin(), taken.end());
  return taken;
}

int CTablePage::LayoutColumns(CVexelData* document) {
  const CWorkForm* form = m_pWorkForm;
  if (form == nullptr) return 1;
  const SPageSetup& page = form->GetPageSetup();
  const int k = form->GetColumnSetup().count;
  if (k <= 0) return 1;
  const int s = form->GetColumnSetup().spacing;
  // Two columns on default paper: (2100 - 65 - 200 - 200) / 2 = 817, at 200 to 1017 and 1082 to
  // 1899. The division's remainder stays unused at the right.
  const int w = (page.width - (k - 1) * s - page.margins.right - page.margins.left) / k;
  // The columns fill the band below the header and above the footer: a
  // header distance beyond the top margin moves their top, not their bottom.
  const int y = std::max(page.margins.top, page.headerDistance);
  // By default 2970 - 200 - 200 = 2570.
  const int h = page.height - std::max(page.margins.bottom, page.footerDistance) - y;

  int ruled = 0;
  COLORREF ruledColor = 0;
  // Every column takes its ruled lines from the column with chain id 0, so the whole text looks
  // alike.
  if (const IColumnText* first = AsColumnText(form->GetColumnById(0))) first->GetRuledLines(ruled, ruledColor);

  const int index = form->GetPageIndex(this);
  for (int i = 0; i < k; ++i) {
    const int x = page.margins.left + i * (w + s);
    const CRect rect(x, y, x + w, y + h);
    CBasicObj* column = GetColumn(i);
    if (column != nullptr) {
      const CRect old = column->GetRect();
      column->SetRectDirect(rect.left, rect.top, rect.right, rect.bottom);
      if (IColumnText* text = AsColumnText(column)) {
        // A column that only moved keeps its line breaks; a new width or height calls for a
        // reflow.
        if (old.Width() != rect.Width() || old.Height() != rect.Height()) text->SetColumnChanged(true);
      }
    } else {
      IColumnTextFactory* factory = UpperServices().engines.columnText;
      if (factory == nullptr) continue;
      std::unique_ptr<CBasicObj> made = factory->MakeColumnText(document, rect);
      IColumnText* text = AsColumnText(made.get());
      if (text == nullptr) continue;
      const int id = form->GetMaxColumnId() + 1;
      // Read before the list changes, because KeepChainIndexAfterAppending needs the stamp from
      // before this append.
      const uint64_t stamp = form->ChainIndexStamp();
      text->SetChainId(id);
      // Only the chain's first column keeps rows the factory may have made; later ones start empty
      // and fill with pushed rows.
      if (id != 0) text->DeleteAllRows();
      column = made.get();
      m_columns.push_back(std::move(made));
      NoteChainStructureChanged();
      form->KeepChainIndexAfterAppending(*this, stamp);
    }
    column->SetPage(this);
    column->SetPageIndex(index);
    if (IColumnText* text = AsColumnText(column)) {
      text->PrepareAsColumn(nullptr);
      text->SetRuledLines(ruled, ruledColor);
    }
  }
  return 1;
}

// Takes ownership of the rows: if no column can take them, they are destroyed on return.
void CTablePage::FlowIntoColumn(CViewServices* view, int chainId,
                                std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst) {
  CWorkForm* form = m_pWorkForm;
  if (form == nullptr) return;
  // Ids run without gaps, so only a missing id can be the one past the last.
  if (form->GetColumnById(chainId) == nullptr && chainId == form->GetMaxColumnId() + 1) {
    if (view != nullptr && view->GetCurrentWorkForm() == form) {
      CTablePage* current = view->GetCurrentPage();
      view->AppendPage();
      // Goes back to the page that was current, so that overflowing text does not move the user to
      // the new page.
      if (current != nullptr) view->SetCurrentPage(current, 0);
    } else {
      form->AppendPage(view);
    }
  }
  // Looked up afresh, since the appended page may just have brought this column.
  if (IColumnText* next = AsColumnText(form->GetColumnById(chainId))) next->AddPushedRows(std::move(rowsLastFirst));
}

void CTablePage::ReflowColumns(CViewServices* view) {
  for (size_t i = 0; i < m_columns.size(); ++i) {
    IColumnText* text = AsColumnText(m_columns[i].get());
    if (text == nullptr || !text->IsColumnChanged()) continue;
    // Cleared before the reflow, so that a mark set during it is not wiped out.
    text->SetColumnChanged(false);
    // The reflow moves rows between columns: the text tool's positions go by index.
    const bool chainOfView = view != nullptr && view->GetCurrentWorkForm() == GetWorkForm();
    std::optional<CKeptToolPositions> kept;
    // Lives to the end of this turn of the loop and so spans the reflow below.
    if (chainOfView) kept.emplace(view);
    text->ReflowColumn(view, 0, false);
  }
}

// Unlike ReflowColumns this ignores the changed marks: objects can alter the wrapping while the
// columns keep their size.
void CTablePage::RewrapText(CViewServices* view) {
  for (size_t i = 0; i < m_columns.size(); ++i) {
    CBasicObj* column = m_columns[i].get();
    IColumnText* text = AsColumnText(column);
    // Columns without rows have nothing to wrap but are still repainted below.
    if (text != nullptr && text->HoldsRows()) text->ReflowColumn(view, 0, false);
    if (view != nullptr) view->InvalidateObject(column, 0);
  }
  for (size_t i = 0; i < m_objects.size(); ++i) {
    CBasicObj* obj = m_objects[i].get();
    if (ITextFrameObject* frame = AsTextFrame(obj)) {
      frame->ReflowFrameText(view);
      if (view != nullptr) view->InvalidateObject(obj, 0);
    }
  }
}
