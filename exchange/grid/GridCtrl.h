#pragma once
// The grid control: a spreadsheet-like window of cells in rows and columns,
// the first of which may be fixed (headers that do not scroll). It draws
// through its retained image, scrolls by pixels, keeps a focus cell and a set
// of selected cells, edits a cell in place, copies and pastes tab-separated
// text, takes text dropped from other programs, sorts rows and reads and
// writes a comma-separated text file. Its owner (the window set as owner,
// else its parent, else the dialog it sits in) hears of focus changes and
// edits through WM_NOTIFY with NM_GRIDVIEW, and of every click on a cell
// through WM_COMMAND.
//
// Rows and columns count from 0; fixed rows and columns are rows and columns
// like any other. Calls outside the grid do nothing and answer false, -1, 0
// or an empty text; nothing throws.
//
// In a dialog the grid is the custom control of class kGridWindowClass, bound
// to its CVexelGridCtrl member by DDX_VexelGridCtrl (GridDialogSite.h).

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/grid/GridTypes.h"
#include "platform/Gdi.h"
#include "platform/MessageMap.h"
#include "platform/WheelSteps.h"
#include "platform/Wnd.h"

class CDC;
class CDataObject;
class CDialog;
class CGridDialogSite;
class CGridTitleTip;
class CGridDropTarget;
class CGridInPlaceEdit;
class CImageList;

// The window class dialog templates name the grid by.
inline constexpr char kGridWindowClass[] = "MFCGridCtrl";
// The in-place edit's control id.
inline constexpr UINT kGridInPlaceEditId = 8;
// The auto-scroll timer while selecting with the mouse.
inline constexpr UINT kGridAutoScrollTimer = 513;
inline constexpr UINT kGridAutoScrollMs = 25;
// Edit commands the grid answers while it has the focus.
inline constexpr UINT kGridCmdCopy = 57634;
inline constexpr UINT kGridCmdCut = 57635;
inline constexpr UINT kGridCmdPaste = 57637;
inline constexpr UINT kGridCmdSelectAll = 57642;

class CVexelGridCtrl : public CWnd {
 public:
  // What the mouse is doing, from a press to its release.
  enum class EMouseMode {
    kNothing = 0,
    kSelectAll = 1,
    kSelectColumns = 2,
    kSelectRows = 3,
    kSelectCells = 4,
    kOverRowDivide = 6,
    kSizingRow = 7,
    kOverColDivide = 8,
    kSizingColumn = 9,
    kPrepareEdit = 10,
    kPrepareDrag = 11,
    kDragging = 12,
  };
  // Compares two cells' user values for SortItems: negative, 0 or positive.
  using CompareFn = std::function<int(LPARAM one, LPARAM other, LPARAM userData)>;

  explicit CVexelGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
  ~CVexelGridCtrl() override;
  CVexelGridCtrl(const CVexelGridCtrl&) = delete;
  CVexelGridCtrl& operator=(const CVexelGridCtrl&) = delete;

  // Creates the window (a child of `parent`) with the drop target and the
  // title tip, and gives every row and column the default size.
  bool Create(const CRect& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER);
  // Where notifications go; null: the parent (or the dialog the grid sits in).
  void SetOwner(CWnd* owner) { m_pOwner = owner; }

  // ---- counts ----
  int GetRowCount() const { return int(m_rows.size()); }
  int GetColumnCount() const { return m_nCols; }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  // False (the grid unchanged) for a negative count or one whose cells cannot be had.
  bool SetRowCount(int rows);
  bool SetColumnCount(int cols);
  bool SetFixedRowCount(int fixedRows);
  bool SetFixedColumnCount(int fixedCols);
  // The new index, -1 when refused; -1 appends.
  int InsertColumn(const std::string& heading, UINT format = 0, int column = -1);
  int InsertRow(const std::string& heading, int row = -1);
  bool DeleteColumn(int column);
  bool DeleteRow(int row);
  bool DeleteNonFixedRows();
  bool DeleteAllItems();

  // ---- cells ----
  bool SetItem(const GV_ITEM& item);
  bool GetItem(GV_ITEM* item) const;
  bool SetItemText(int row, int col, const std::string& text);
  virtual std::string GetItemText(int row, int col) const;
  bool SetItemState(int row, int col, UINT state);
  UINT GetItemState(int row, int col) const;
  bool SetItemFormat(int row, int col, UINT format);
  UINT GetItemFormat(int row, int col) const;
  bool SetItemImage(int row, int col, int image);
  int GetItemImage(int row, int col) const;
  bool SetItemData(int row, int col, LPARAM data);
  LPARAM GetItemData(int row, int col) const;
  bool SetItemBkColour(int row, int col, COLORREF colour = kGridDefaultColour);
  COLORREF GetItemBkColour(int row, int col) const;
  bool SetItemFgColour(int row, int col, COLORREF colour = kGridDefaultColour);
  COLORREF GetItemFgColour(int row, int col) const;
  bool SetItemFont(int row, int col, const LOGFONT& font);
  // Null outside the grid.
  const LOGFONT* GetItemFont(int row, int col) const;
  bool IsValid(int row, int col) const { return row >= 0 && row < GetRowCount() && col >= 0 && col < m_nCols; }
  bool IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  bool IsValid(const CCellRange& range) const;
  bool IsCellEditable(int row, int col) const;
  bool IsCellEditable(const CCellID& cell) const { return IsCellEditable(cell.row, cell.col); }
  bool IsCellFixed(int row, int col) const { return row < m_nFixedRows || col < m_nFixedCols; }

  // ---- sizes (pixels) ----
  int GetRowHeight(int row) const;
  int GetColumnWidth(int col) const;
  bool SetRowHeight(int row, int height);
  bool SetColumnWidth(int col, int width);
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  int GetVirtualHeight() const;
  int GetVirtualWidth() const;
  int GetDefaultRowHeight() const { return m_nDefRowHeight; }
  int GetDefaultColumnWidth() const { return m_nDefColWidth; }
  int GetMargin() const { return m_nMargin; }
  bool AutoSizeColumn(int col);
  bool AutoSizeRow(int row);
  void AutoSizeColumns();
  void AutoSizeRows();
  void AutoSize();
  void ExpandColumnsToFit();
  void ExpandRowsToFit();
  void ExpandToFit();
  // The client area the cells fill: the window's client less its scroll bars.
  CRect GetGridClientRect() const;

  // ---- looks ----
  void SetTextColour(COLORREF c) { m_crTextColour = c; }
  COLORREF GetTextColour() const { return m_crTextColour; }
  void SetTextBkColour(COLORREF c) { m_crTextBkColour = c; }
  COLORREF GetTextBkColour() const { return m_crTextBkColour; }
  void SetBkColour(COLORREF c) { m_crBkColour = c; }
  COLORREF GetBkColour() const { return m_crBkColour; }
  void SetFixedTextColour(COLORREF c) { m_crFixedTextColour = c; }
  COLORREF GetFixedTextColour() const { return m_crFixedTextColour; }
  void SetFixedBkColour(COLORREF c) { m_crFixedBkColour = c; }
  COLORREF GetFixedBkColour() const { return m_crFixedBkColour; }
  void SetGridColour(COLORREF c) { m_crGridColour = c; }
  COLORREF GetGridColour() const { return m_crGridColour; }
  void SetGridLines(EGridLines lines) { m_gridLines = lines; }
  EGridLines GetGridLines() const { return m_gridLines; }
  const LOGFONT& GetFont() const { return m_logFont; }
  // As WM_SETFONT: the grid's and every cell's font, the margin and default sizes.
  void SetFont(const LOGFONT& font, bool redraw = true);

  // ---- switches ----
  void SetEditable(bool on) { m_bEditable = on; }
  bool IsEditable() const { return m_bEditable; }
  void SetModified(bool on = true) { m_bModified = on; }
  bool GetModified() const { return m_bModified; }
  void EnableDragAndDrop(bool on) { m_bEnableDragAndDrop = on; }
  bool IsDragAndDropEnabled() const { return m_bEnableDragAndDrop; }
  void SetListMode(bool on) { m_bListMode = on; }
  bool GetListMode() const { return m_bListMode; }
  void EnableSelection(bool on);
  bool IsSelectable() const { return m_bEnableSelection; }
  void SetHeaderSort(bool on) { m_bSortOnClick = on; }
  bool GetHeaderSort() const { return m_bSortOnClick; }
  void SetHandleTabKey(bool on) { m_bHandleTabKey = on; }
  bool GetHandleTabKey() const { return m_bHandleTabKey; }
  void SetDoubleBuffering(bool on) { m_bDoubleBuffer = on; }
  bool GetDoubleBuffering() const { return m_bDoubleBuffer; }
  void EnableTitleTips(bool on) { m_bTitleTips = on; }
  bool GetTitleTips() const { return m_bTitleTips; }
  void SetRowResize(bool on) { m_bAllowRowResize = on; }
  bool GetRowResize() const { return m_bAllowRowResize; }
  void SetColumnResize(bool on) { m_bAllowColumnResize = on; }
  bool GetColumnResize() const { return m_bAllowColumnResize; }
  // Drawing and scroll-bar updates; turned on, repaints everything.
  void SetRedraw(bool allow, bool resetScrollBars = false);
  bool GetRedraw() const { return m_bAllowDraw; }

  // ---- geometry and scrolling ----
  bool RedrawCell(int row, int col, CDC* dc = nullptr);
  bool RedrawCell(const CCellID& cell, CDC* dc = nullptr) { return RedrawCell(cell.row, cell.col, dc); }
  bool RedrawRow(int row);
  bool RedrawColumn(int col);
  bool InvalidateCellRect(const CCellID& cell);
  bool InvalidateCellRange(const CCellRange& range);
  void EnsureVisible(int row, int col);
  void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
  bool IsCellVisible(int row, int col) const;
  bool IsCellVisible(const CCellID& cell) const { return IsCellVisible(cell.row, cell.col); }
  CCellID GetCellFromPt(CPoint point, bool allowFixed = true) const;
  bool GetCellRect(int row, int col, CRect* rect) const;
  bool GetCellRect(const CCellID& cell, CRect* rect) const { return GetCellRect(cell.row, cell.col, rect); }
  bool GetCellOrigin(int row, int col, CPoint* point) const;
  bool GetCellRangeRect(const CCellRange& range, CRect* rect) const;
  CCellID GetTopLeftNonFixedCell() const;
  CCellRange GetVisibleNonFixedCellRange(CRect* rect = nullptr) const;
  CCellRange GetUnobstructedNonFixedCellRange() const;
  CCellRange GetCellRange() const;
  CCellRange GetSelectedCellRange() const;
  int GetScrollPos32(int bar) const { return m_scroll[bar].nPos; }
  bool GetScrollInfo(int bar, SCROLLINFO* info) const;
  // Scroll bar steps as the bars send them (SB_* codes).
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  // Recomputes the scroll ranges and pages from the sizes.
  void ResetScrollBars();
  // The bar (SB_HORZ, SB_VERT) takes room beside the cells.
  bool IsScrollBarShown(int bar) const;
  // Scrolls to the position (pixels of the scrollable part), within the range.
  void ScrollTo(int bar, int pos);

  // ---- focus and selection ----
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  // Answers the previous focus cell.
  CCellID SetFocusCell(int row, int col);
  CCellID SetFocusCell(const CCellID& cell) { return SetFocusCell(cell.row, cell.col); }
  void SetSelectedRange(const CCellRange& range, bool forceRedraw = false);
  void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRedraw = false) {
    SetSelectedRange(CCellRange(minRow, minCol, maxRow, maxCol), forceRedraw);
  }
  void SelectAllCells();
  // Clears the selection and the focus cell.
  void ResetSelectedRange();
  // The first cell from `start` in the direction whose state holds the
  // filter's bits; (-1, -1) when none.
  CCellID GetNextItem(const CCellID& start, UINT flags) const;
  int GetSelectedCount() const { return int(m_selected.size()); }
  const std::set<CCellID>& GetSelectedCells() const { return m_selected; }
  EMouseMode GetMouseMode() const { return m_mouseMode; }

  // ---- editing and exchange ----
  virtual void OnEditCell(int row, int col, UINT firstKey);
  virtual void OnEndEditCell(int row, int col, const std::string& text);
  // The in-place edit while a cell is edited, else null.
  CGridInPlaceEdit* GetInPlaceEdit() const { return m_pInPlaceEdit; }
  // The edit's side: it is going.
  void InPlaceEditGone(CGridInPlaceEdit* edit) {
    if (m_pInPlaceEdit == edit) m_pInPlaceEdit = nullptr;
  }
  virtual void CutSelectedText();
  // The selected cells as text (TAB between cells, line feed between rows,
  // a zero byte at the end); empty when nothing is selected.
  virtual std::string CopyTextFromGrid() const;
  // Writes the data's text into the cells from `cell` on; false when the
  // cell cannot take it.
  virtual bool PasteTextToGrid(const CCellID& cell, const CDataObject& data);
  virtual void OnEditCut();
  virtual void OnEditCopy();
  virtual void OnEditPaste();
  virtual void OnEditSelectAll();
  bool SortTextItems(int col, bool ascending);
  bool SortItems(const CompareFn& compare, int col, bool ascending, LPARAM userData);
  int GetSortColumn() const { return m_nSortColumn; }
  bool GetSortAscending() const { return m_bAscending; }
  // The comma-separated text file; false (after its message) on failure.
  bool Save(const std::string& fileName);
  bool Load(const std::string& fileName);

  // ---- drops (from the drop target) ----
  DWORD OnDragEnter(const CDataObject& data, DWORD keyState, CPoint point);
  DWORD OnDragOver(const CDataObject& data, DWORD keyState, CPoint point);
  void OnDragLeave();
  bool OnDrop(const CDataObject& data, DWORD effect, CPoint point);
  CGridDropTarget* GetDropTarget() const { return m_pDropTarget.get(); }
  CGridTitleTip* GetTitleTip() const { return m_pTitleTip.get(); }

  // ---- drawing ----
  // The list cells take their images from, by index; not owned (null: cells
  // show no images).
  void SetImageList(CImageList* list) { m_pImageList = list; }
  CImageList* GetImageList() const { return m_pImageList; }
  // The whole grid into `dc`, in client coordinates.
  virtual void OnDraw(CDC& dc);
  virtual bool DrawFixedCell(CDC& dc, int row, int col, CRect rect, bool erase = false);
  virtual bool DrawCell(CDC& dc, int row, int col, CRect rect, bool erase = false);

  // ---- the dialog's side ----
  // Binds the grid to the dialog's control of that class (see GridDialogSite.h).
  bool SubclassSite(CGridDialogSite& site);
  CGridDialogSite* GetSite() const { return m_pSite; }
  void ForgetSite() { m_pSite = nullptr; }

 protected:
  virtual void OnFixedRowClick(const CCellID& cell);
  virtual void OnFixedColumnClick(const CCellID& cell);
  virtual CSize GetCellExtent(int row, int col) const;
  virtual void CreateInPlaceEditControl(const CRect& rect, DWORD style, UINT id, int row, int col,
                                        const std::string& text, UINT firstKey);
  virtual std::unique_ptr<CGridCell> CreateCell(int row, int col) const;
  virtual void EmptyCell(CGridCell& cell, int row, int col);

  int OnCreate();
  void OnDestroy();
  void OnPaint();
  bool OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  UINT OnGetDlgCode();
  bool OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  bool OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnTimer(UINT id);
  void OnCaptureChanged(CWnd* wnd);
  LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetFontMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnForwardCommand(WPARAM wParam, LPARAM lParam);
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  friend class CGridDialogSite;
  CGridCell* Cell(int row, int col);
  const CGridCell* Cell(int row, int col) const;
  // Top (left) edges of every row (column) in grid pixels, one more entry
  // than rows: kept from the sizes so that hit tests never walk all rows.
  const std::vector<int>& RowTops() const;
  const std::vector<int>& ColLefts() const;
  void SizesChanged() { m_bEdgesStale = true; }
  // The row (column) whose span holds the grid pixel, clamped.
  int RowAtPixel(int y) const;
  int ColAtPixel(int x) const;
  void SetDefaultSizesFromFont();
  // The size of the cell's image, (0, 0) when the list holds none for it.
  CSize ImageSizeOf(const CGridCell& cell) const;
  // The cell's image at the left of the rectangle (inside its border and
  // margins), then its text beside it.
  void DrawCellContent(CDC& dc, const CGridCell& cell, CRect rect, const LOGFONT& font, COLORREF colour) const;
  CSize GetTextExtent(const std::string& text, const LOGFONT& font) const;
  CSize HeadingExtent(const std::string& heading) const;
  void ClearSelection();
  void SelectCell(const CCellID& cell, bool selected);
  void SendNotify(int code, const CCellID& cell);
  LRESULT SendToOwner(UINT message, WPARAM wParam, LPARAM lParam);
  void PostCommandToOwner();
  void ScrollBy(int bar, int newPos);
  void ReadWheelLines();
  void ScrollBarsShown(bool* vertical, bool* horizontal) const;
  void PlaceScrollBars();
  // Interaction.
  void OnSelecting(const CCellID& cell);
  CCellID NextCellForKey(UINT key, bool shift);
  bool MouseOverColumnResizeArea(CPoint point) const;
  bool MouseOverRowResizeArea(CPoint point) const;
  void BeginSizing(bool column, CPoint point);
  void DrawSizingLine(CPoint point);
  void EndSizingLine();
  void OnEndInPlaceEdit(const GV_DISPINFO& info);
  void ClearDropHighlight();

  int m_nCols = 0;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  std::vector<std::vector<std::unique_ptr<CGridCell>>> m_rows;
  std::vector<int> m_rowHeights;
  std::vector<int> m_colWidths;
  mutable std::vector<int> m_rowTops;
  mutable std::vector<int> m_colLefts;
  mutable bool m_bEdgesStale = true;
  mutable int m_nUniformRowHeight = 0;
  mutable int m_nUniformColWidth = 0;
  int m_nDefRowHeight = 30;
  int m_nDefColWidth = 0;
  int m_nMargin = 0;

  COLORREF m_crTextColour;
  COLORREF m_crTextBkColour;
  COLORREF m_crBkColour;
  COLORREF m_crFixedTextColour;
  COLORREF m_crFixedBkColour;
  COLORREF m_crGridColour = 0;
  // The system colours the defaults came from: window text, window, button
  // face, button shadow.
  COLORREF m_crSysWindowText;
  COLORREF m_crSysWindow;
  COLORREF m_crSysBtnFace;
  COLORREF m_crSysBtnShadow;
  EGridLines m_gridLines = EGridLines::kBoth;

  bool m_bEditable = true;
  bool m_bModified = false;
  bool m_bEnableDragAndDrop = false;
  bool m_bListMode = false;
  bool m_bAllowDraw = true;
  bool m_bEnableSelection = true;
  bool m_bSortOnClick = true;
  bool m_bHandleTabKey = true;
  bool m_bDoubleBuffer = true;
  bool m_bTitleTips = true;
  bool m_bAllowRowResize = true;
  bool m_bAllowColumnResize = true;

  CCellID m_idCurrentCell;
  CCellID m_selectionStartCell;
  CCellID m_leftClickDownCell;
  CCellID m_lastDragOverCell;
  std::set<CCellID> m_selected;
  std::set<CCellID> m_prevSelected;
  EMouseMode m_mouseMode = EMouseMode::kNothing;
  CPoint m_leftClickDownPoint;
  CPoint m_lastMousePoint;
  bool m_bTimerRunning = false;
  bool m_bSizingLineShown = false;
  // The row or column being sized.
  int m_nSizingIndex = -1;
  // The cell the title tip was offered for.
  CRect m_rectTitleTipCell;
  int m_nWheelLines = 3;
  CWheelSteps m_wheel;
  int m_nResizeCaptureRange = 3;
  int m_nSortColumn = -1;
  bool m_bAscending = true;
  bool m_bEditEndedByTyping = false;

  LOGFONT m_logFont;
  SCROLLINFO m_scroll[2];
  std::unique_ptr<CScrollBar> m_pBars[2];
  std::unique_ptr<CGridTitleTip> m_pTitleTip;
  std::unique_ptr<CGridDropTarget> m_pDropTarget;
  CGridInPlaceEdit* m_pInPlaceEdit = nullptr;
  CWnd* m_pOwner = nullptr;
  CImageList* m_pImageList = nullptr;
  CGridDialogSite* m_pSite = nullptr;
};
