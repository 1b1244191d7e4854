#pragma once
// One work sheet: its pages and the page setup they share, the header and
// footer bands, columns, background, watermark and page numbering.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/BasicObj.h"
#include "model/ChainFlow.h"
#include "model/FieldName.h"
#include "model/PageSettings.h"
#include "model/TablePage.h"
#include "platform/Object.h"

class CVexelData;
class CTableView;
class CViewServices;
class CXmlDocument;

class CWorkForm : public CObject {
  DECLARE_SERIAL(CWorkForm)
 public:
  static constexpr int kSchema = 2005;

  CWorkForm();
  CWorkForm(CVexelData* document, int id, std::string name);
  ~CWorkForm() override;
  CWorkForm(const CWorkForm&) = delete;
  CWorkForm& operator=(const CWorkForm&) = delete;

  void Serialize(CArchive& ar) override;
  virtual void CopyFrom(const CWorkForm& source);
  virtual std::unique_ptr<CWorkForm> Clone() const;

  // Adds the first page. Returns 1.
  int Initialize();

  CTablePage* GetPage(int index) const;
  int GetPageCount() const { return int(m_pages.size()); }
  int GetPageIndex(const CTablePage* page) const;
  void AddPage(std::unique_ptr<CTablePage> page);
  // Appends each page (null ones are ignored) and makes the sheet its owner.
  void AddPages(std::vector<std::unique_ptr<CTablePage>> pages);
  void InsertPage(std::unique_ptr<CTablePage> page, int index);
  // Null when the page is absent or the only one; otherwise the page before it
  // (the first page when it was the first). `removed` receives the page when
  // the caller keeps it.
  CTablePage* RemovePage(CTablePage* page, std::unique_ptr<CTablePage>* removed = nullptr);
  CTablePage* FindPageOf(const CBasicObj* obj) const;
  bool ContainsObject(const CBasicObj* obj) const { return FindPageOf(obj) != nullptr; }

  // Gives every page its owner and index again and every column text object
  // the next chain id, counting from 0 across the pages; returns the page count.
  int RenumberColumns();
  // The highest chain id of all column text objects, -1 when there are none.
  int GetMaxColumnId() const;
  // Null for a negative id or none.
  CBasicObj* GetColumnById(int id) const;
  // Appending to a long text adds a page and its columns after all others,
  // which moves no earlier column: whoever does takes the stamp before and
  // hands it back after, and the column index grows instead of being built
  // again. Nothing else of the chain may change between the two.
  uint64_t ChainIndexStamp() const;
  void KeepChainIndexAfterAppending(const CTablePage& lastPage, uint64_t stamp) const;
  // The column whose chain id is one less.
  CBasicObj* GetPrevColumn(const CBasicObj* column) const;
  // The body text's last link (the highest chain id), null when there is no
  // column; text appended to the body goes there.
  CBasicObj* GetLastColumn() const;
  // Appends a page with its columns laid out, for text flowing past the last
  // column, and numbers the pages again.
  CTablePage* AppendPage(CViewServices* view);
  // After the page setup changed: moves the columns between pages, lays the
  // pages out again, reflows the changed columns, drops empty trailing pages
  // and numbers the pages again.
  void Repaginate(CViewServices* view);
  // Removes trailing pages that hold no text and no object, never the first
  // page and never the page that holds `keep`; numbers the pages again when
  // one went.
  void RemoveEmptyPages(CViewServices* view, const CBasicObj* keep = nullptr);
  // Every page reflows its changed columns, when the sheet has a view.
  void ReflowPages(CViewServices* view);

  int GetMaxTableNo() const;
  CBasicObj* FindTableByNo(int number) const;
  void RecalcTables(CVexelData* document);
  // The runs of the body text that carry revision marks, as a 16-bit count.
  uint16_t CountRevisions() const;
  // The first table whose number is the given one or the next higher one.
  CBasicObj* FindTableFrom(int number) const;
  // The named object when it is a table.
  CBasicObj* FindTable(std::string_view name) const;
  // Every page recomputes for the changed cell, with the sheet's own view
  // when it has one.
  void Recalc(CViewServices* view, CBasicObj* changedCell);
  // Tables and text frames: the first of the sheet, and the one after an
  // object (later on its page, then on the later pages).
  CBasicObj* GetFirstFrame() const;
  CBasicObj* GetNextFrame(CViewServices* view, const CBasicObj* obj) const;
  void GetTableFieldNames(std::vector<std::string>& names) const;
  void ExportFieldsXml(CXmlDocument& xml);
  // The sheet's named-value channel: every object and cell of that field
  // name takes the value (an empty name reaches none), through the sheet's
  // own view when it has one; false when a value could not be applied.
  // Reading answers the first non-empty value a page gives.
  bool SetNamedValue(const std::string& name, const std::string& value);
  std::string GetNamedValue(const std::string& name) const;
  // Every page's formulas compute again, after named values changed.
  void RecalculateFormulas(CViewServices* view);
  // The first object a page finds by that field name; null for an empty name.
  // Asked again for an object that stands on a page and alone bears its
  // name, it answers without walking the pages' objects and cells.
  CBasicObj* FindNamedObject(std::string_view name) const {
    if (Remembers(name)) return m_lastNameHit.object;
    return IsEmptyName(name) ? nullptr : FindNamedObjectOnPages(name);
  }
  // The same for a zero-terminated name, a host's: it is measured only when
  // the remembered hit does not answer for it. Null for a null name.
  CBasicObj* FindNamedObject(const char* name) const {
    if (Remembers(name)) return m_lastNameHit.object;
    return IsEmptyName(name) ? nullptr : FindNamedObjectOnPages(name);
  }
  // The object FindNamedObject finds when it is a T or derives from one. The
  // remembered hit knows its object's class without asking the object.
  // Inline: a host reading a table cell by cell asks it for each cell.
  template <class T, class Name>
  [[gnu::always_inline]] T* FindNamedObjectOf(Name name) const {
    if (Remembers(name)) {
      const CRuntimeClass* cls = m_lastNameHit.objectClass;
      return cls == T::GetThisClass() || cls->IsDerivedFrom(T::GetThisClass()) ? static_cast<T*>(m_lastNameHit.object)
                                                                               : nullptr;
    }
    return IsEmptyName(name) ? nullptr : DynamicDowncast<T>(FindNamedObjectOnPages(name));
  }
  // Asks every object for its named fields' values again. The view's undo
  // history goes only when the refresh changed the sheet: records must not
  // outlive the texts they would restore.
  void RefreshFields(CViewServices* view);
  // Gives every page its page number in the sheet's style and position, the
  // first one none when it is unnumbered; leaves the document's modified
  // flag as it was. Nothing happens without a view.
  void UpdatePageNumbers(CViewServices* view);
  // The number of the page at the index (an unnumbered first page keeps the
  // start number), and the number the page-number texts give as the total.
  int GetPageNumberAt(int index) const;
  int GetTotalPageNumber() const;
  // Empties the sheet down to one page with empty columns and no bands.
  void Clear(CViewServices* view);

  // ---- the sheet database: records bound by field name to the objects ----
  // The requested index that means the last record.
  static constexpr int kLastRecord = 99999;
  enum class RecordSave { kSaved, kNoDatabase, kNoRecord };
  // "<folder>/<title>.files/<sheet>.mdb" beside the document; empty when the
  // document has no path with a title and an extension. Characters a file
  // name cannot hold become "_", so no sheet name reaches outside the folder.
  std::string GetDatabasePath() const;
  static std::string DatabasePathFor(const std::string& documentPath, const std::string& sheetName);
  bool HasDatabase() const;
  // Shows the record at the index, kept within the records (kLastRecord the
  // last one; -1 for none, which empties every bound object). A missing file
  // does nothing and a database error ends it silently.
  void ShowRecord(int index);
  // Every field of the current record (empty ones when it is missing) to the
  // objects and cells of its name.
  void FillFromRecord();
  // 0 when the file is missing or cannot be read.
  int GetRecordCount() const;
  // The bound objects' texts into the current record, in one statement; an
  // empty text stores null, and a field the table lacks is left out. Throws
  // CDatabaseException when the database refuses it.
  RecordSave SaveRecord();
  // An empty record appended and shown; throws CDatabaseException.
  void AddRecord();
  // The current record gone and the record at its index shown; nothing
  // without records. Throws CDatabaseException.
  void DeleteRecord();
  // The record the editor or another program rewrote may no longer be the
  // one shown: the next save or delete finds it by its index again.
  void ForgetRecordId() { m_nCurrentRowId.reset(); }
  int GetCurrentRecord() const { return m_nCurrentRecord; }
  void SetCurrentRecord(int record) {
    m_nCurrentRecord = record;
    m_nCurrentRowId.reset();
  }
  // The first table cell with that field name, page by page.
  CBasicObj* FindCellByName(const std::string& name) const;
  // The bound objects' texts remembered in the profile, and read back.
  void SaveFieldValues(CViewServices* view);
  void LoadFieldValues(CViewServices* view);

  int GetId() const { return m_nId; }
  void SetId(int id) { m_nId = id; }
  const std::string& GetName() const { return m_strName; }
  void SetName(const std::string& name) { if (!name.empty()) m_strName = name; }
  CVexelData* GetDocument() const { return m_pDocument; }
  void SetDocument(CVexelData* document) { m_pDocument = document; }

  // The page settings come and go whole; a setter refuses (answers false
  // and changes nothing) what the file reader would refuse, so that no
  // command can store a sheet that the next open rejects.
  const SPageSetup& GetPageSetup() const { return m_pageSetup; }
  bool SetPageSetup(const SPageSetup& setup);
  CSize GetPageSize() const { return {m_pageSetup.width, m_pageSetup.height}; }
  // Keeps the margins; refused when they would no longer fit.
  bool SetPageSize(int width, int height);
  // The printable rectangle: the paper less its margins.
  CRect GetPrintRect() const { return m_pageSetup.PrintRect(); }
  // Refused for a negative margin and when less than 10 would remain
  // between the margins across or down.
  bool SetMargins(int left, int top, int right, int bottom);
  const SColumnSetup& GetColumnSetup() const { return m_columns; }
  // Refused for fewer than 1 or more than kMaxColumnCount columns.
  bool SetColumnSetup(const SColumnSetup& columns);
  const SWatermark& GetWatermark() const { return m_watermark; }
  void SetWatermark(SWatermark watermark) { m_watermark = std::move(watermark); }
  const SPageNumbering& GetPageNumbering() const { return m_numbering; }
  void SetPageNumbering(const SPageNumbering& numbering) { m_numbering = numbering; }
  // The number stored after the footer distance, kept as read.
  int GetReserve() const { return m_nReserve; }
  void SetReserve(int value) { m_nReserve = value; }
  // Whether the screen shows the margins' corner marks; not stored.
  bool GetShowMargins() const { return m_bShowMargins != 0; }
  void SetShowMargins(bool show) { m_bShowMargins = show ? 1 : 0; }
  COLORREF GetBackgroundColor() const { return m_crBackground; }
  void SetBackgroundColor(COLORREF color) { m_crBackground = color; }
  CBasicObj* GetBackground() const { return m_pBackground.get(); }
  // Takes the picture (or none), sized to the paper.
  void SetBackground(std::unique_ptr<CBasicObj> picture);
  std::unique_ptr<CBasicObj> TakeBackground() { return std::move(m_pBackground); }
  // Whether a page can have these settings: what SPageSetup and
  // SColumnSetup call possible.
  bool HasPossiblePageSetup() const { return m_pageSetup.IsPossible() && m_columns.IsPossible(); }

  enum class Band { kHeader, kFooter };
  CBasicObj* GetHeader() const { return m_pHeader.get(); }
  CBasicObj* GetFooter() const { return m_pFooter.get(); }
  // Takes the band (or none) as the header: it becomes a header band with
  // its only border line under it.
  void SetHeader(std::unique_ptr<CBasicObj> band);
  // Takes the band (or none) as the footer, as it is.
  void SetFooter(std::unique_ptr<CBasicObj> band);
  // The band out of the sheet, and back in as it was taken (undo).
  std::unique_ptr<CBasicObj> TakeBand(Band band);
  void RestoreBand(Band band, std::unique_ptr<CBasicObj> taken);
  CBasicObj* GetBand(Band band) const { return band == Band::kHeader ? GetHeader() : GetFooter(); }

  // The printer's paper code for a page size in 0.1 mm; 256 (user-defined)
  // for a size the paper table does not hold.
  static int GetPaperCode(int width, int height);
  int GetZoomMode() const { return m_nZoomMode; }
  void SetZoomMode(int mode) { m_nZoomMode = mode; }
  int GetZoom() const { return m_nZoom; }
  void SetZoom(int zoom) { m_nZoom = zoom; }

  // The "PageSetup" and "Watermark" elements of the XML document form, each
  // the reader's current child as the import's walk over the sheet finds it.
  // Out-of-range values are clamped.
  void ImportPageSetupXml(CXmlDocument& xml);
  void ImportWatermarkXml(CXmlDocument& xml);
  const std::string& GetSheetPassword() const { return m_strSheetPassword; }
  void SetSheetPassword(const std::string& password) { m_strSheetPassword = password; }

  // The reflow walking this sheet's body-text chain.
  CChainFlow& GetChainFlow() { return m_chainFlow; }

  // The sheet's editing view, set by the view itself; not owned.
  CViewServices* GetView() const { return m_pView; }
  void SetView(CViewServices* view) { m_pView = view; }
  // The last number given to an object's default name "Obj" and a number.
  int GetObjectNameCounter() const { return m_nObjectNameCounter; }
  void SetObjectNameCounter(int counter) { m_nObjectNameCounter = counter; }
  // The alias names the host gave the sheet, which the alias dialog offers;
  // not stored.
  const std::vector<std::string>& GetFieldNames() const { return m_fieldNames; }
  void AddFieldName(std::string name) { m_fieldNames.push_back(std::move(name)); }
  void ClearFieldNames() { m_fieldNames.clear(); }

 private:
  // RemoveEmptyPages without the numbering; answers how many pages went.
  int RemoveTrailingEmptyPages(CViewServices* view, const CBasicObj* keep);

  // The body-text columns by chain id, the first in page order for an id two
  // columns share, kept while the chain's shape stands: appending to a long
  // text asks for the column after the last one for every row it places.
  struct SChainIndex {
    uint64_t epoch = 0;
    std::vector<CBasicObj*> byId;
  };
  const SChainIndex& ChainIndex() const;
  // Adds the page's columns to the index as the page after all others.
  void IndexColumnsOf(const CTablePage& page) const;

  // The last object found by name that stood directly on a page, where it
  // stood, and the field names' epoch then, when no other live name in the
  // process could equal its name. Until any name anywhere is made, changed,
  // moved or dropped, nothing else can answer to that name: the object is
  // still the first found for it while it is on one of the pages, wherever
  // it has moved to.
  struct SNameHit {
    uint64_t epoch = 0;
    std::string name;
    CBasicObj* object = nullptr;
    const CRuntimeClass* objectClass = nullptr;
    size_t page = 0;
    size_t place = 0;
    bool column = false;
  };
  // Whether the hit answers for the name where it was last seen: what a
  // host that reads a table cell by cell asks for each cell.
  bool StillStandsAt(const SNameHit& hit, std::string_view name) const {
    if (hit.name.size() != name.size() || !StillStandsAt(hit)) return false;
    // Names are a few bytes: a loop beats the library's call.
    for (size_t i = 0; i < name.size(); ++i) {
      if (hit.name[i] != name[i]) return false;
    }
    return true;
  }
  // Whether the hit answers for its own name where it was last seen. A hit
  // never made, or dropped, holds epoch 0, where the names never are.
  bool StillStandsAt(const SNameHit& hit) const {
    if (hit.epoch != FieldNamesEpoch() || hit.page >= m_pages.size()) return false;
    const CTablePage& page = *m_pages[hit.page];
    const auto& list = hit.column ? page.Columns() : page.Objects();
    return hit.place < list.size() && list[hit.place].get() == hit.object;
  }
  static bool IsEmptyName(std::string_view name) { return name.empty(); }
  static bool IsEmptyName(const char* name) { return name == nullptr || *name == '\0'; }
  // Whether the remembered hit answers for the name. Its name is never
  // empty: an empty name is never remembered and asks nothing more.
  bool Remembers(std::string_view name) const { return StillStandsAt(m_lastNameHit, name); }
  [[gnu::always_inline]] bool Remembers(const char* name) const {
    return name != nullptr && StillStandsAt(m_lastNameHit) && IsName(m_lastNameHit.name, name);
  }
  // Whether the zero-terminated name is the remembered one, compared up to
  // the remembered one's own zero. That holds no zero byte before it, so the
  // name's own zero differs at the latest, and a byte is read only once all
  // before it matched: the name is read no further than its end. Four bytes
  // a step, the last step ending at the zero: a byte counted costs as much
  // as a byte compared.
  [[gnu::always_inline]] static bool IsName(const std::string& remembered, const char* name) {
    const char* own = remembered.c_str();
    const size_t end = remembered.size() + 1;
    if (end < 4) return name[0] == own[0] && (end < 2 || name[1] == own[1]) && (end < 3 || name[2] == own[2]);
    for (size_t i = 0; i + 4 < end; i += 4) {
      if (!SameFour(name + i, own + i)) return false;
    }
    // It may compare again bytes that matched.
    return SameFour(name + end - 4, own + end - 4);
  }
  static bool SameFour(const char* name, const char* own) {
    return name[0] == own[0] && name[1] == own[1] && name[2] == own[2] && name[3] == own[3];
  }
  CBasicObj* FindNamedObjectOnPages(std::string_view name) const;
  // Finds the object on the pages, its remembered place first, and keeps
  // where it now stands; false when it is on none.
  bool PlaceOnPages(SNameHit& hit) const;

  CVexelData* m_pDocument = nullptr;
  std::vector<std::unique_ptr<CTablePage>> m_pages;
  int m_nId = 0;
  std::string m_strName;
  std::string m_strSheetPassword;
  int m_nCurrentRecord = 0;
  std::optional<int64_t> m_nCurrentRowId;
  CChainFlow m_chainFlow;
  CViewServices* m_pView = nullptr;
  int m_nZoomMode = 1;
  int m_nZoom = 100;
  SPageSetup m_pageSetup;
  // Stored after the footer distance; nothing reads it.
  int m_nReserve = 0;
  int m_bShowMargins = 1;
  SWatermark m_watermark;
  SColumnSetup m_columns;
  std::unique_ptr<CBasicObj> m_pBackground;
  COLORREF m_crBackground = 0xFFFFFF;
  std::unique_ptr<CBasicObj> m_pHeader;
  std::unique_ptr<CBasicObj> m_pFooter;
  SPageNumbering m_numbering;
  int m_nObjectNameCounter = 0;
  mutable SChainIndex m_chainIndex;
  mutable SNameHit m_lastNameHit;
  std::vector<std::string> m_fieldNames;
};
