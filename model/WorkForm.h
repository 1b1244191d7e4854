#pragma once
// One work sheet: its pages and the page setup they share, the header and
// footer bands, columns, background, watermark and page numbering.

#include <memory>
#include <string>
#include <vector>

#include "model/BasicObj.h"
#include "model/ChainFlow.h"
#include "model/TablePage.h"
#include "platform/Object.h"

class CVexelData;
class CTableView;
class CViewServices;
class CXmlDocument;

// Text columns per page.
constexpr int kMaxColumnCount = 5;

class CWorkForm : public CObject {
  DECLARE_SERIAL(CWorkForm)
 public:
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
  // The column whose chain id is one less.
  CBasicObj* GetPrevColumn(const CBasicObj* column) const;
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
  CBasicObj* FindTable(const std::string& name) const;
  // Every page recomputes for the changed cell, with the sheet's own view
  // when it has one.
  void Recalc(CViewServices* view, CBasicObj* changedCell);
  // Tables and text frames: the first of the sheet, and the one after an
  // object (later on its page, then on the later pages).
  CBasicObj* GetFirstFrame() const;
  CBasicObj* GetNextFrame(CViewServices* view, const CBasicObj* obj) const;
  void GetTableFieldNames(std::vector<std::string>& names) const;
  void ExportFieldsXml(CXmlDocument& xml);
  // The first object a page finds by that field name; null for an empty name.
  CBasicObj* FindNamedObject(const std::string& name) const;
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
  // The sheet database's file and current record, where named fields write
  // their values; the sheet database sets them.
  const std::string& GetDatabasePath() const { return m_strDatabasePath; }
  void SetDatabasePath(std::string path) { m_strDatabasePath = std::move(path); }
  int GetCurrentRecord() const { return m_nCurrentRecord; }
  void SetCurrentRecord(int record) { m_nCurrentRecord = record; }

  int GetId() const { return m_nId; }
  void SetId(int id) { m_nId = id; }
  const std::string& GetName() const { return m_strName; }
  void SetName(const std::string& name) { if (!name.empty()) m_strName = name; }
  CVexelData* GetDocument() const { return m_pDocument; }
  void SetDocument(CVexelData* document) { m_pDocument = document; }

  CSize GetPageSize() const { return {m_nPageWidth, m_nPageHeight}; }
  // The printable rectangle: the paper less its margins.
  CRect GetPrintRect() const;
  // Refused (nothing changes) when less than 10 would remain between the
  // margins across or down.
  void SetMargins(int left, int top, int right, int bottom);
  // Takes the picture (or none), sized to the paper.
  void SetBackground(std::unique_ptr<CBasicObj> picture);
  // Takes the band (or none) as the header: it becomes a header band with
  // its only border line under it.
  void SetHeader(std::unique_ptr<CBasicObj> band);
  // Takes the band (or none) as the footer, as it is.
  void SetFooter(std::unique_ptr<CBasicObj> band);
  // Whether a page can have these settings: 1 to 5 columns, a paper of
  // positive size, and margins of 0 or more that leave at least 10 across
  // and down.
  bool HasPossiblePageSetup() const;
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
  CViewServices* m_pView = nullptr;

  // Page setup, in declaration order; lengths in 0.1 mm.
  int m_nZoomMode = 1;
  int m_nZoom = 100;
  int m_nPageWidth = 2100;
  int m_nPageHeight = 2970;
  int m_nOrientation = 1;
  int m_nLeftMargin = 200;
  int m_nTopMargin = 200;
  int m_nRightMargin = 200;
  int m_nBottomMargin = 200;
  int m_nHeaderDistance = 150;
  int m_nFooterDistance = 170;
  int m_nReserve = 0;
  int m_bShowMargins = 1;
  std::string m_strWatermark;
  std::string m_strWatermarkFont;
  int16_t m_nWatermarkSize = 5000;
  COLORREF m_crWatermark = 0xE1E1E1;
  int m_nWatermarkDirection = 0;
  int m_nColumnCount = 1;
  int m_nColumnSpacing = 65;
  int m_nColumnLineType = 0;
  int m_nColumnLineWidth = 1;
  COLORREF m_crColumnLine = 0xC0C0C0;
  int m_nColumnOrientation = 1;
  std::unique_ptr<CBasicObj> m_pBackground;
  COLORREF m_crBackground = 0xFFFFFF;
  std::unique_ptr<CBasicObj> m_pHeader;
  std::unique_ptr<CBasicObj> m_pFooter;
  int m_nPageNumberStyle = 0;
  int m_nPageNumberPosition = 5;
  int m_nFirstPageNumber = 1;
  int m_bFirstPageUnnumbered = 0;
  int m_bShowTotal = 0;
  int m_bNumberBelowFooter = 0;
  int m_nObjectNameCounter = 0;
  std::vector<std::string> m_fieldNames;

 private:
  // RemoveEmptyPages without the numbering; answers how many pages went.
  int RemoveTrailingEmptyPages(CViewServices* view, const CBasicObj* keep);

  CVexelData* m_pDocument = nullptr;
  std::vector<std::unique_ptr<CTablePage>> m_pages;
  int m_nId = 0;
  std::string m_strName;
  std::string m_strSheetPassword;
  std::string m_strDatabasePath;
  int m_nCurrentRecord = 0;
  CChainFlow m_chainFlow;
 public:
  // The alias names the host gave the sheet; not stored.
  const std::vector<std::string>& GetFieldNames() const { return m_fieldNames; }
};
