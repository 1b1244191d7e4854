#include "model/WorkForm.h"

#include <optional>

#include "model/BodyTextTool.h"
#include "model/ChainStructure.h"
#include "model/ColumnText.h"
#include "model/FilePassword.h"
#include "model/HeadFootBand.h"
#include "model/ViewServices.h"
#include "model/ModelTexts.h"
#include "model/TableObject.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CWorkForm, CObject, 2005)

CWorkForm::CWorkForm() : m_strWatermarkFont(kSongTypeface), m_strName("sheet") {}

CWorkForm::CWorkForm(CVexelData* document, int id, std::string name)
    : m_strWatermarkFont(kSongTypeface), m_pDocument(document), m_nId(id), m_strName(std::move(name)) {}

CWorkForm::~CWorkForm() {
  while (!m_pages.empty()) m_pages.pop_back();  // last first
  NoteChainStructureChanged();
  m_pBackground.reset();
  m_pHeader.reset();
  m_pFooter.reset();
}

void CWorkForm::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteObjectArray(ar, m_pages);
    ar << int32_t(m_nId) << m_strName;
    ar.WriteObject(m_pBackground.get());
    ar << int32_t(m_nPageWidth) << int32_t(m_nPageHeight) << int32_t(m_nOrientation);
    ar << int32_t(m_nLeftMargin) << int32_t(m_nTopMargin) << int32_t(m_nRightMargin) << int32_t(m_nBottomMargin);
    ar << uint32_t(m_crBackground) << int32_t(m_nZoomMode) << int32_t(m_nZoom);
    ar.WriteObject(m_pHeader.get());
    ar.WriteObject(m_pFooter.get());
    ar << int32_t(m_nPageNumberStyle) << int32_t(m_nPageNumberPosition) << int32_t(m_nFirstPageNumber)
       << int32_t(m_bFirstPageUnnumbered);
    ar << int32_t(m_nHeaderDistance) << int32_t(m_nFooterDistance) << int32_t(m_nReserve);
    ar << int32_t(m_nColumnCount) << int32_t(m_nColumnSpacing) << int32_t(m_nColumnLineType)
       << int32_t(m_nColumnLineWidth) << uint32_t(m_crColumnLine) << int32_t(m_nColumnOrientation);
    std::string scrambled = m_strSheetPassword;
    if (!EncodeFilePassword(scrambled)) scrambled.clear();
    ar << scrambled;
    ar << m_strWatermark << m_strWatermarkFont << int16_t(m_nWatermarkSize);
    ar << uint32_t(m_crWatermark) << int32_t(m_nWatermarkDirection);
    ar << int32_t(m_nObjectNameCounter);
    ar << int32_t(m_bShowTotal) << int32_t(m_bNumberBelowFooter);
    return;
  }

  ReadObjectArray(ar, m_pages);
  ar >> m_nId >> m_strName;
  m_pBackground = ar.ReadOwnedNamed<CBasicObj>("CImage");
  ar >> m_nPageWidth >> m_nPageHeight >> m_nOrientation;
  ar >> m_nLeftMargin >> m_nTopMargin >> m_nRightMargin >> m_nBottomMargin;
  ar >> m_crBackground >> m_nZoomMode >> m_nZoom;
  m_pHeader = ar.ReadOwnedNamed<CBasicObj>("CPageHeadFoot");
  m_pFooter = ar.ReadOwnedNamed<CBasicObj>("CPageHeadFoot");
  ar >> m_nPageNumberStyle >> m_nPageNumberPosition >> m_nFirstPageNumber >> m_bFirstPageUnnumbered;
  ar >> m_nHeaderDistance >> m_nFooterDistance >> m_nReserve;
  const int schema = ar.GetObjectSchema();
  if (schema >= 2001) {
    ar >> m_nColumnCount >> m_nColumnSpacing >> m_nColumnLineType >> m_nColumnLineWidth >> m_crColumnLine >>
        m_nColumnOrientation;
    if (m_nColumnCount == 0) m_nColumnCount = 1;
  }
  if (schema >= 2002) {
    ar >> m_strSheetPassword;
    DecodeFilePassword(m_strSheetPassword);
  }
  if (schema >= 2003) {
    ar >> m_strWatermark >> m_strWatermarkFont >> m_nWatermarkSize >> m_crWatermark >> m_nWatermarkDirection;
  }
  if (schema >= 2004) ar >> m_nObjectNameCounter;
  if (schema >= 2005) ar >> m_bShowTotal >> m_bNumberBelowFooter;

  // A page array with a null slot is not a sheet we can show.
  for (const auto& page : m_pages) {
    if (!page) throw CArchiveException(CArchiveException::badIndex, "a work sheet with an empty page slot");
  }
  // Settings no page can have: the record was read with another layout than
  // it was written with.
  if (!HasPossiblePageSetup()) throw CArchiveException(CArchiveException::generic, "a work sheet with impossible page settings");
  RenumberColumns();
  // A sheet that never named its objects names them now, so that they can be
  // found by name.
  if (m_nObjectNameCounter == 0) {
    for (const auto& page : m_pages) page->NameObjects(m_nObjectNameCounter);
  }
}

std::unique_ptr<CWorkForm> CWorkForm::Clone() const {
  auto copy = std::make_unique<CWorkForm>(nullptr, m_nId, m_strName);
  copy->CopyFrom(*this);
  return copy;
}

void CWorkForm::CopyFrom(const CWorkForm& source) {
  for (const auto& page : source.m_pages) AddPage(DynamicDowncast<CTablePage>(page->Clone()));
  m_nId = source.m_nId;
  m_strName = source.m_strName;
  m_nPageWidth = source.m_nPageWidth;
  m_nPageHeight = source.m_nPageHeight;
  m_nOrientation = source.m_nOrientation;
  m_nLeftMargin = source.m_nLeftMargin;
  m_nTopMargin = source.m_nTopMargin;
  m_nRightMargin = source.m_nRightMargin;
  m_nBottomMargin = source.m_nBottomMargin;
  m_crBackground = source.m_crBackground;
  m_nZoomMode = source.m_nZoomMode;
  m_nZoom = source.m_nZoom;
  m_nPageNumberStyle = source.m_nPageNumberStyle;
  m_nPageNumberPosition = source.m_nPageNumberPosition;
  m_nFirstPageNumber = source.m_nFirstPageNumber;
  m_bFirstPageUnnumbered = source.m_bFirstPageUnnumbered;
  m_nHeaderDistance = source.m_nHeaderDistance;
  m_nFooterDistance = source.m_nFooterDistance;
  m_nReserve = source.m_nReserve;
  m_nColumnCount = source.m_nColumnCount;
  m_nColumnSpacing = source.m_nColumnSpacing;
  m_nColumnLineType = source.m_nColumnLineType;
  m_nColumnLineWidth = source.m_nColumnLineWidth;
  m_crColumnLine = source.m_crColumnLine;
  m_nColumnOrientation = source.m_nColumnOrientation;
  m_strSheetPassword = source.m_strSheetPassword;
  m_strWatermark = source.m_strWatermark;
  m_strWatermarkFont = source.m_strWatermarkFont;
  m_nWatermarkSize = source.m_nWatermarkSize;
  m_crWatermark = source.m_crWatermark;
  m_nWatermarkDirection = source.m_nWatermarkDirection;
  m_nObjectNameCounter = source.m_nObjectNameCounter;
  m_bShowTotal = source.m_bShowTotal;
  m_bNumberBelowFooter = source.m_bNumberBelowFooter;
  m_pBackground = source.m_pBackground ? source.m_pBackground->Clone() : nullptr;
  m_pHeader = source.m_pHeader ? source.m_pHeader->Clone() : nullptr;
  m_pFooter = source.m_pFooter ? source.m_pFooter->Clone() : nullptr;
}

int CWorkForm::Initialize() {
  auto page = std::make_unique<CTablePage>(m_pDocument, CRect());
  CTablePage* added = page.get();
  AddPage(std::move(page));
  added->LayoutColumns(m_pDocument);
  return 1;
}

CTablePage* CWorkForm::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)].get() : nullptr;
}

int CWorkForm::GetPageIndex(const CTablePage* page) const {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].get() == page) return int(i);
  }
  return -1;
}

void CWorkForm::AddPage(std::unique_ptr<CTablePage> page) {
  if (!page) return;
  CTablePage* added = page.get();
  m_pages.push_back(std::move(page));
  NoteChainStructureChanged();
  added->SetOwner(this);
}

void CWorkForm::AddPages(std::vector<std::unique_ptr<CTablePage>> pages) {
  for (auto& page : pages) AddPage(std::move(page));
}

void CWorkForm::InsertPage(std::unique_ptr<CTablePage> page, int index) {
  if (!page) return;
  CTablePage* added = page.get();
  index = std::clamp(index, 0, GetPageCount());
  m_pages.insert(m_pages.begin() + index, std::move(page));
  NoteChainStructureChanged();
  added->SetOwner(this);
}

CTablePage* CWorkForm::RemovePage(CTablePage* page, std::unique_ptr<CTablePage>* removed) {
  const int index = GetPageIndex(page);
  if (index < 0 || m_pages.size() == 1) return nullptr;
  std::unique_ptr<CTablePage> taken = std::move(m_pages[size_t(index)]);
  m_pages.erase(m_pages.begin() + index);
  NoteChainStructureChanged();
  if (removed != nullptr) *removed = std::move(taken);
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
      if (IColumnText* text = AsColumnText(page->GetColumn(i))) text->SetChainId(id++);
    }
    page->SetOwner(this);
  }
  return GetPageCount();
}

int CWorkForm::GetMaxColumnId() const {
  int highest = -1;
  for (const auto& page : m_pages) {
    for (int i = 0; i < page->GetColumnCount(); ++i) {
      if (const IColumnText* text = AsColumnText(page->GetColumn(i))) highest = std::max(highest, text->GetChainId());
    }
  }
  return highest;
}

CBasicObj* CWorkForm::GetColumnById(int id) const {
  if (id < 0) return nullptr;
  // Chain ids run page by page, so the page of an id is usually its quotient
  // by the column count; look there first.
  const int k = std::max(1, m_nColumnCount);
  const int guess = id / k;
  auto search = [id](const CTablePage& page) -> CBasicObj* {
    for (int i = 0; i < page.GetColumnCount(); ++i) {
      CBasicObj* column = page.GetColumn(i);
      const IColumnText* text = AsColumnText(column);
      if (text != nullptr && text->GetChainId() == id) return column;
    }
    return nullptr;
  };
  if (guess < GetPageCount()) {
    if (CBasicObj* found = search(*m_pages[size_t(guess)])) return found;
  }
  for (const auto& page : m_pages) {
    if (CBasicObj* found = search(*page)) return found;
  }
  return nullptr;
}

CBasicObj* CWorkForm::GetPrevColumn(const CBasicObj* column) const {
  const IColumnText* text = AsColumnText(column);
  if (text == nullptr) return nullptr;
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
  const int k = std::max(1, m_nColumnCount);
  if (!m_pages.empty() && m_pages.front()->GetColumnCount() != k) {
    std::vector<std::unique_ptr<CBasicObj>> columns;
    for (const auto& page : m_pages) {
      for (auto& column : page->ClearColumns(false)) columns.push_back(std::move(column));
    }
    const int p = (int(columns.size()) + k - 1) / k;
    while (p >= GetPageCount()) AddPage(std::make_unique<CTablePage>(document, CRect()));
    size_t next = 0;
    for (const auto& page : m_pages) {
      while (page->GetColumnCount() < k && next < columns.size()) page->AddColumn(std::move(columns[next++]));
    }
  }
  for (const auto& page : m_pages) page->LayoutColumns(document);
  for (int id = 0;; ++id) {
    CBasicObj* column = GetColumnById(id);
    IColumnText* text = AsColumnText(column);
    if (text == nullptr) break;
    if (!text->IsColumnChanged()) continue;
    text->SetColumnChanged(false);
    text->ReflowColumn(view, 0, false);
  }
  RenumberColumns();
  RemoveTrailingEmptyPages(view, nullptr);
  // The setup that made the new pagination also moves the page numbers.
  UpdatePageNumbers(view);
  kept.reset();
  if (view != nullptr) view->SetZoom(view->GetZoomMode(), view->GetZoom());
}

void CWorkForm::RemoveEmptyPages(CViewServices* view, const CBasicObj* keep) {
  if (RemoveTrailingEmptyPages(view, keep) > 0) UpdatePageNumbers(view);
}

int CWorkForm::RemoveTrailingEmptyPages(CViewServices* view, const CBasicObj* keep) {
  int removed = 0;
  while (m_pages.size() > 1) {
    CTablePage* last = m_pages.back().get();
    for (int i = 0; i < last->GetColumnCount(); ++i) {
      const IColumnText* text = AsColumnText(last->GetColumn(i));
      if (text != nullptr && text->HoldsRows()) return removed;
    }
    if (view != nullptr) view->InvalidateObject(last, 0);
    if (!last->Objects().empty()) return removed;
    if (keep != nullptr) {
      for (int i = 0; i < last->GetColumnCount(); ++i) {
        if (last->GetColumn(i) == keep) return removed;
      }
    }
    CTablePage* before = RemovePage(last);
    ++removed;
    if (view != nullptr && view->GetCurrentPage() == last) view->SetCurrentPage(before, 1);
  }
  return removed;
}

void CWorkForm::ReflowPages(CViewServices* view) {
  if (m_pView == nullptr) return;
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
  for (int number = 1; number <= highest; ++number) {
    if (ITableObject* table = AsTable(FindTableByNo(number))) table->UpdateAllReferences(document);
  }
}

void CWorkForm::SetHeader(std::unique_ptr<CBasicObj> band) {
  m_pHeader = std::move(band);
  IHeadFootBand* header = AsHeadFootBand(m_pHeader.get());
  if (header == nullptr) return;
  header->SetHeadFootKind(IHeadFootBand::kHeader);
  header->SetBorderSides(0, 0, 0, 1);
}

void CWorkForm::SetFooter(std::unique_ptr<CBasicObj> band) { m_pFooter = std::move(band); }
