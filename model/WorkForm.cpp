/*
 * Keeps a sheet's pages in order and threads the body text through their columns by chain id.
 * Changes to the page list call NoteChainStructureChanged, and the id index is built again on the
 * next lookup when its epoch no longer matches; only appending a page extends it in place.
 * Serialize writes and reads one fixed sequence of fields whose tail depends on the schema.
 * Repaginate brings the parts together: it deals the columns out to the pages, lays them out,
 * reflows, renumbers and then drops empty pages at the end.
 */
#include "model/WorkForm.h"

#include <optional>

#include "model/BodyTextTool.h"
#include "model/ChainStructure.h"
#include "model/ColumnText.h"
#include "model/FilePassword.h"
#include "model/HeadFootBand.h"
#include "model/ViewServices.h"
#include "model/TableObject.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CWorkForm, CObject, CWorkForm::kSchema)

namespace {
// Schemas of the sheet record: each adds a group after the band distances.
constexpr int kSchemaColumns = 2001;
constexpr int kSchemaSheetPassword = 2002;
constexpr int kSchemaWatermark = 2003;
constexpr int kSchemaObjectNames = 2004;
constexpr int kSchemaNumberFlags = 2005;
// Raising kSchema without a matching constant here stops the build, as a reminder that the writer
// and the reader need the new group.
static_assert(kSchemaNumberFlags == CWorkForm::kSchema, "the writer writes the newest layout");
}  // namespace

CWorkForm::CWorkForm() : m_strName("sheet") {}

CWorkForm::CWorkForm(CVexelData* document, int id, std::string name)
    : m_pDocument(document), m_nId(id), m_strName(std::move(name)) {}

CWorkForm::~CWorkForm() {
  while (!m_pages.empty()) m_pages.pop_back();  // last first
  NoteChainStructureChanged();
  m_pBackground.reset();
  m_pHeader.reset();
  m_pFooter.reset();
}

void CWorkForm::Serialize(CArchive& ar) {
  SPageSetup& page = m_pageSetup;
  SPageMargins& margins = m_pageSetup.margins;
  if (ar.IsStoring()) {
    WriteObjectArray(ar, m_pages);
    // The casts fix the stored width of each field whatever type the member has; changing one
    // would shift everything read after it.
    ar << int32_t(m_nId) << m_strName;
    ar.WriteObject(m_pBackground.get());
    ar << int32_t(page.width) << int32_t(page.height) << int32_t(page.orientation);
    ar << int32_t(margins.left) << int32_t(margins.top) << int32_t(margins.right) << int32_t(margins.bottom);
    ar << uint32_t(m_crBackground) << int32_t(m_nZoomMode) << int32_t(m_nZoom);
    ar.WriteObject(m_pHeader.get());
    ar.WriteObject(m_pFooter.get());
    ar << int32_t(m_numbering.style) << int32_t(m_numbering.position) << int32_t(m_numbering.firstNumber)
       << int32_t(m_numbering.firstPageUnnumbered);
    ar << int32_t(page.headerDistance) << int32_t(page.footerDistance) << int32_t(m_nReserve);
    ar << int32_t(m_columns.count) << int32_t(m_columns.spacing) << int32_t(m_columns.lineType)
       << int32_t(m_columns.lineWidth) << uint32_t(m_columns.lineColor) << int32_t(m_columns.orientation);
    // A copy is scrambled, so the member keeps the readable password after a save.
    std::string scrambled = m_strSheetPassword;
    if (!EncodeFilePassword(scrambled)) scrambled.clear();
    ar << scrambled;
    ar << m_watermark.text << m_watermark.font << int16_t(m_watermark.size);
    ar << uint32_t(m_watermark.color) << int32_t(m_watermark.direction);
    ar << int32_t(m_nObjectNameCounter);
    ar << int32_t(m_numbering.showTotal) << int32_t(m_numbering.belowFooter);
    return;
  }

  ReadObjectArray(ar, m_pages);
  // The pages were read straight into the array, past AddPage, so the change must be noted here.
  NoteChainStructureChanged();
  ar >> m_nId >> m_strName;
  m_pBackground = ar.ReadOwnedNamed<CBasicObj>("CImage");
  ar >> page.width >> page.height >> page.orientation;
  ar >> margins.left >> margins.top >> margins.right >> margins.bottom;
  ar >> m_crBackground >> m_nZoomMode >> m_nZoom;
  m_pHeader = ar.ReadOwnedNamed<CBasicObj>("CPageHeadFoot");
  m_pFooter = ar.ReadOwnedNamed<CBasicObj>("CPageHeadFoot");
  ar >> m_numbering.style >> m_numbering.position >> m_numbering.firstNumber >> m_numbering.firstPageUnnumbered;
  ar >> page.headerDistance >> page.footerDistance >> m_nReserve;
  // The groups build on each other. A record of schema 2003 yields columns, password and
  // watermark, while the object name counter and the two numbering flags keep the values the sheet
  // had before the read.
  const int schema = ar.GetObjectSchema();
  if (schema >= kSchemaColumns) {
    ar >> m_columns.count >> m_columns.spacing >> m_columns.lineType >> m_columns.lineWidth >> m_columns.lineColor >>
        m_columns.orientation;
    // A stored count of 0 stands for a single column; it is corrected before HasPossiblePageSetup
    // judges the columns.
    if (m_columns.count == 0) m_columns.count = 1;
  }
  if (schema >= kSchemaSheetPassword) {
    ar >> m_strSheetPassword;
    DecodeFilePassword(m_strSheetPassword);
  }
  if (schema >= kSchemaWatermark) {
    ar >> m_watermark.text >> m_watermark.font >> m_watermark.size >> m_watermark.color >> m_watermark.direction;
  }
  if (schema >= kSchemaObjectNames) ar >> m_nObjectNameCounter;
  if (schema >= kSchemaNumberFlags) ar >> m_numbering.showTotal >> m_numbering.belowFooter;

  // A page array with a null slot is not a sheet we can show.
  for (const auto& slot : m_pages) {
    // This must come before RenumberColumns and the naming loop, which both dereference every
    // slot.
    if (!slot) throw CArchiveException(CArchiveException::badIndex, "a work sheet with an empty page slot");
  }
  // Settings no page can have: the record was read with another layout than
  // it was written with.
  if (!HasPossiblePageSetup()) throw CArchiveException(CArchiveException::generic, "a work sheet with impossible page settings");
  // Besides the chain ids this gives the pages their owner, which AddPage would otherwise have
  // done.
  RenumberColumns();
  // A sheet that never named its objects names them now, so that they can be
  // found by name.
  if (m_nObjectNameCounter == 0) {
    for (const auto& slot : m_pages) slot->NameObjects(m_nObjectNameCounter);
  }
}

std::unique_ptr<CWorkForm> CWorkForm::Clone() const {
  // The copy starts without a document; whoever takes it into one has to call SetDocument.
  auto copy = std::make_unique<CWorkForm>(nullptr, m_nId, m_strName);
  copy->CopyFrom(*this);
  return copy;
}

// Pages are appended to those already present, so the target should be an empty sheet, as in
// Clone. The document, the view and the current record are not taken over.
void CWorkForm::CopyFrom(const CWorkForm& source) {
  for (const auto& page : source.m_pages) AddPage(DynamicDowncast<CTablePage>(page->Clone()));
  m_nId = source.m_nId;
  m_strName = source.m_strName;
  m_pageSetup = source.m_pageSetup;
  m_crBackground = source.m_crBackground;
  m_nZoomMode = source.m_nZoomMode;
  m_nZoom = source.m_nZoom;
  m_numbering = source.m_numbering;
  m_nReserve = source.m_nReserve;
  m_columns = source.m_columns;
  m_strSheetPassword = source.m_strSheetPassword;
  m_watermark = source.m_watermark;
  m_nObjectNameCounter = source.m_nObjectNameCounter;
  m_pBackground = source.m_pBackground ? source.m_pBackground->Clone() : nullptr;
  m_pHeader = source.m_pHeader ? source.m_pHeader->Clone() : nullptr;
  m_pFooter = source.m_pFooter ? source.m_pFooter->Clone() : nullptr;
}

int CWorkForm::Initialize() {
  auto page = std::make_unique<CTablePage>(m_pDocument, CRect());
  CTablePage* added = page.get();
  AddPage(std::move(page));
  // Layout follows AddPage, so the page already has its owner.
  added->LayoutColumns(m_pDocument);
  return 1;
}

CTablePage* CWorkForm::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)].get() : nullptr;
}

int CWorkForm::GetPageIndex(const CTablePage* page) const {
  // A page remembers where it stood; trust that when it still holds, as it
  // does for every page but those after an insert or remove.
  if (page != nullptr) {
    // A negative remembered index turns into a huge size_t and fails the range test. A stale one
    // fails the pointer comparison, so it costs a scan but never gives a wrong answer.
    const size_t last = size_t(page->GetPageIndex());
    if (last < m_pages.size() && m_pages[last].get() == page) return int(last);
  }
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].get() == page) return int(i);
  }
  return -1;
}

void CWorkForm::AddPage(std::unique_ptr<CTablePage> page) {
  if (!page) return;
  CTablePage* added = page.get();
  // The stamp has to be taken before the page list changes; afterwards a current index could not
  // be told from an outdated one.
  const uint64_t stamp = ChainIndexStamp();
  m_pages.push_back(std::move(page));
  NoteChainStructureChanged();
  added->SetOwner(this);
  KeepChainIndexAfterAppending(*added, stamp);
}

void CWorkForm::AddPages(std::vector<std::unique_ptr<CTablePage>> pages) {
  for (auto& page : pages) AddPage(std::move(page));
}

void CWorkForm::InsertPage(std::unique_ptr<CTablePage> page, int index) {
  if (!page) return;
  CTablePage* added = page.get();
  // With three pages, index 9 appends at 3 and index -1 inserts at 0.
  index = std::clamp(index, 0, GetPageCount());
  m_pages.insert(m_pages.begin() + index, std::move(page));
  // The index is not extended as in AddPage: an inserted page may stand before others, and for a
  // shared id the earliest page wins.
  NoteChainStructureChanged();
  added->SetOwner(this);
}

CTablePage* CWorkForm::RemovePage(CTablePage* page, std::unique_ptr<CTablePage>* removed) {
  const int index = GetPageIndex(page);
  if (index < 0 || m_pages.size() == 1) return nullptr;
  // Ownership moves to a local first. Without a receiver in removed, the page is destroyed when
  // this method returns.
  std::unique_ptr<CTablePage> taken = std::move(m_pages[size_t(index)]);
  m_pages.erase(m_pages.begin() + index);
  NoteChainStructureChanged();
  if (removed != nullptr) *removed = std::move(taken);
  // Removing page 2 answers page 1; removing page 0 answers the page that has just moved into slot
  // 0.
  return m_pages[size_t(std::max(index - 1, 0))].get();
}

CTablePage* CWorkForm::FindPageOf(const CBasicObj* obj) const {
  for (const auto& page : m_pages) {
    if (page->HoldsObject(obj)) return page.get();
  }
  return nullptr;
}

int CWorkForm::RenumberColumns() {
  int id = 0;
  for (const auto& page : m_pages) {
    for (int i = 0; i < page->GetColumnCount(); ++i) {
      // Only text columns use up an id, so the ids have no gaps: two pages of two text columns get
      // 0, 1 and 2, 3.
      if (IColumnText* text = AsColumnText(page->GetColumn(i))) text->SetChainId(id++);
    }
    page->SetOwner(this);
  }
  return GetPageCount();
}

const CWorkForm::SChainIndex& CWorkForm::ChainIndex() const {
  // The epoch is the only test of freshness. The index holds raw column pointers, so a change to
  // pages, columns or ids that leaves the epoch alone would leave outdated entries in use.
  if (m_chainIndex.epoch == ChainStructureEpoch()) return m_chainIndex;
  m_chainIndex.byId.clear();
  for (const auto& page : m_pages) IndexColumnsOf(*page);
  m_chainIndex.epoch = ChainStructureEpoch();
  return m_chainIndex;
}

uint64_t CWorkForm::ChainIndexStamp() const {
  // A stamp of 0 says that the index was already out of date and cannot be extended.
  return m_chainIndex.epoch == ChainStructureEpoch() ? m_chainIndex.epoch : 0;
}

void CWorkForm::KeepChainIndexAfterAppending(const CTablePage& page, uint64_t stamp) const {
  // The index grows only if it was current at the stamp, has not been rebuilt since, and the page
  // really is the last. Otherwise its old epoch stays and the next lookup rebuilds it.
  if (stamp == 0 || stamp != m_chainIndex.epoch || m_pages.empty() || m_pages.back().get() != &page) return;
  IndexColumnsOf(page);
  m_chainIndex.epoch = ChainStructureEpoch();
}

void CWorkForm::IndexColumnsOf(const CTablePage& page) const {
  std::vector<CBasicObj*>& byId = m_chainIndex.byId;
  for (int i = 0; i < page.GetColumnCount(); ++i) {
    CBasicObj* column = page.GetColumn(i);
    const IColumnText* text = AsColumnText(column);
    if (text == nullptr || text->GetChainId() < 0) continue;
    const size_t id = size_t(text->GetChainId());
    // Ids may arrive with gaps: id 3 in a list of two makes it four long and leaves slot 2 null.
    if (id >= byId.size()) byId.resize(id + 1, nullptr);
    // The first column keeps a shared id, which is why pages must be indexed in order.
    if (byId[id] == nullptr) byId[id] = column;
  }
}

int CWorkForm::GetMaxColumnId() const { return int(ChainIndex().byId.size()) - 1; }

// Without columns the highest id is -1, for which GetColumnById answers null.
CBasicObj* CWorkForm::GetLastColumn() const { return GetColumnById(GetMaxColumnId()); }

CBasicObj* CWorkForm::GetColumnById(int id) const {
  if (id < 0) return nullptr;
  // Chain ids run page by page, so the page of an id is usually its quotient
  // by the column count, and an id two columns share is found there first.
  const int k = std::max(1, m_columns.count);
  // With two columns a page, id 5 is looked for on page 2. The guess only chooses where to look
  // first; the id itself is compared, so an uneven page merely leads to the index below.
  const int guess = id / k;
  if (guess < GetPageCount()) {
    const CTablePage& page = *m_pages[size_t(guess)];
    for (int i = 0; i < page.GetColumnCount(); ++i) {
      CBasicObj* column = page.GetColumn(i);
      const IColumnText* text = AsColumnText(column);
      if (text != nullptr && text->GetChainId() == id) return column;
    }
  }
  // Only a missed guess gets here, so most lookups on evenly filled pages cause no rebuild of the
  // index.
  const std::vector<CBasicObj*>& byId = ChainIndex().byId;
  return size_t(id) < byId.size() ? byId[size_t(id)] : nullptr;
}

CBasicObj* CWorkForm::GetPrevColumn(const CBasicObj* column) const {
  const IColumnText* text = AsColumnText(column);
  if (text == nullptr) return nullptr;
  // The first column has id 0 and so asks for -1, which gives null.
  return GetColumnById(text->GetChainId() - 1);
}

CTablePage* CWorkForm::AppendPage(CViewServices* view) {
  CVexelData* document = view != nullptr && view->GetDocData() != nullptr ? view->GetDocData() : m_pDocument;
  auto page = std::make_unique<CTablePage>(document, CRect());
  CTablePage* added = page.get();
  AddPage(std::move(page));
  added->LayoutColumns(document);
  UpdatePageNumbers(view);
  return added;
}

void CWorkForm::Repaginate(CViewServices* view) {
  CVexelData* document = view != nullptr && view->GetDocData() != nullptr ? view->GetDocData() : m_pDocument;
  // The text tool's positions come back from their indexes once the columns are laid out again.
  std::optional<CKeptToolPositions> kept;
  if (view != nullptr && view->GetCurrentWorkForm() == this) kept.emplace(view);
  const int k = std::max(1, m_columns.count);
  // The first page speaks for all of them: if it has the wanted number of columns, none are moved.
  if (!m_pages.empty() && m_pages.front()->GetColumnCount() != k) {
    // All columns are taken out in page order and dealt out again in that order, which keeps the
    // text in sequence.
    std::vector<std::unique_ptr<CBasicObj>> columns;
    for (const auto& page : m_pages) {
      for (auto& column : page->ClearColumns(false)) columns.push_back(std::move(column));
    }
    // Rounded up: five columns at two a page give p = 3. The loop below adds pages until there are
    // more than p, here four, which receive 2, 2, 1 and 0 columns; an empty page at the end is
    // dropped further down.
    const int p = (int(columns.size()) + k - 1) / k;
    while (p >= GetPageCount()) AddPage(std::make_unique<CTablePage>(document, CRect()));
    size_t next = 0;
    for (const auto& page : m_pages) {
      while (page->GetColumnCount() < k && next < columns.size()) page->AddColumn(std::move(columns[next++]));
    }
  }
  for (const auto& page : m_pages) page->LayoutColumns(document);
  // Each round looks the column up afresh, so columns added by a reflow are visited too. The first
  // id without a text column ends the walk.
  for (int id = 0;; ++id) {
    CBasicObj* column = GetColumnById(id);
    IColumnText* text = AsColumnText(column);
    if (text == nullptr) break;
    if (!text->IsColumnChanged()) continue;
    // Cleared before the reflow, so that a mark set during it is not wiped.
    text->SetColumnChanged(false);
    text->ReflowColumn(view, 0, false);
  }
  RenumberColumns();
  // RemoveEmptyPages would number the pages as well, and that happens just below in any case.
  RemoveTrailingEmptyPages(view, nullptr);
  // The setup that made the new pagination also moves the page numbers.
  UpdatePageNumbers(view);
  // Ended here and not at the closing brace, so that the tool's positions are back before the zoom
  // is set.
  kept.reset();
  if (view != nullptr) view->SetZoom(view->GetZoomMode(), view->GetZoom());
}

void CWorkForm::RemoveEmptyPages(CViewServices* view, const CBasicObj* keep) {
  if (RemoveTrailingEmptyPages(view, keep) > 0) UpdatePageNumbers(view);
}

int CWorkForm::RemoveTrailingEmptyPages(CViewServices* view, const CBasicObj* keep) {
  int removed = 0;
  // Works from the back and stops at the first page that must stay, so an empty page between
  // filled ones survives.
  while (m_pages.size() > 1) {
    CTablePage* last = m_pages.back().get();
    for (int i = 0; i < last->GetColumnCount(); ++i) {
      const IColumnText* text = AsColumnText(last->GetColumn(i));
      if (text != nullptr && text->HoldsRows()) return removed;
    }
    // This has to happen while the page still exists; a page that the checks below keep is
    // invalidated as well.
    if (view != nullptr) view->InvalidateObject(last, 0);
    if (!last->Objects().empty()) return removed;
    if (keep != nullptr) {
      for (int i = 0; i < last->GetColumnCount(); ++i) {
        if (last->GetColumn(i) == keep) return removed;
      }
    }
    // More than one page is left and this one is in the list, so the result is a real page for the
    // view to move to.
    CTablePage* before = RemovePage(last);
    ++removed;
    if (view != nullptr && view->GetCurrentPage() == last) view->SetCurrentPage(before, 1);
  }
  return removed;
}

void CWorkForm::ReflowPages(CViewServices* view) {
  if (m_pView == nullptr) return;
  // Counted by index because a reflow may append a page, which would invalidate the iterators of a
  // range loop.
  for (size_t i = 0; i < m_pages.size(); ++i) m_pages[i]->ReflowColumns(view);
}

int CWorkForm::GetMaxTableNo() const {
  int highest = 0;
  for (const auto& page : m_pages) highest = std::max(highest, page->GetMaxTableNo());
  return highest;
}

CBasicObj* CWorkForm::FindTableByNo(int number) const {
  for (const auto& page : m_pages) {
    if (CBasicObj* table = page->FindTableByNo(number)) return table;
  }
  return nullptr;
}

void CWorkForm::RecalcTables(CVexelData* document) {
  const int highest = GetMaxTableNo();
  // Goes by table number and not by page: table 1 on the second page is updated before table 3 on
  // the first.
  for (int number = 1; number <= highest; ++number) {
    if (ITableObject* table = AsTable(FindTableByNo(number))) table->UpdateAllReferences(document);
  }
}

void CWorkForm::SetHeader(std::unique_ptr<CBasicObj> band) {
  // The band is stored before its type is checked, so an object that is no head or foot band still
  // becomes the header, without the kind and border set below.
  m_pHeader = std::move(band);
  IHeadFootBand* header = AsHeadFootBand(m_pHeader.get());
  if (header == nullptr) return;
  header->SetHeadFootKind(IHeadFootBand::kHeader);
  header->SetBorderSides(0, 0, 0, 1);
}

void CWorkForm::SetFooter(std::unique_ptr<CBasicObj> band) { m_pFooter = std::move(band); }

std::unique_ptr<CBasicObj> CWorkForm::TakeBand(Band band) {
  // The move leaves the member null, so the sheet has no such band until one is set or restored.
  return std::move(band == Band::kHeader ? m_pHeader : m_pFooter);
}

// Goes around SetHeader on purpose of the undo: the band returns with the kind and borders it had
// when taken.
void CWorkForm::RestoreBand(Band band, std::unique_ptr<CBasicObj> taken) {
  (band == Band::kHeader ? m_pHeader : m_pFooter) = std::move(taken);
}
