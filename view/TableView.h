#pragma once
// The editing view: one work sheet of the document on screen as a grid of
// pages at a zoom, scrolled on its parent's bars. Document objects reach it
// through the view services; input goes to the current tool and the host
// hears of it through the event sink. Its commands live in its command groups
// (view/TableViewGroups.h); what other layers and the host call of them is
// forwarded from here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/CellText.h"
#include "dialogs/CheckEmendDlg.h"
#include "dialogs/FormulaDlg.h"
#include "model/ViewServices.h"
#include "platform/ScrollView.h"
#include "platform/WheelSteps.h"
#include "view/PrintSettings.h"

class CBasicObj;
class CCmdUI;
class CDataObject;
class CDib;
class CTableChart;
class CTableFrame;
class CVexelData;
class IViewEventSink;
class CTextTool;
struct CPrintInfo;
class CPrinterDC;
class CPrintingDlg;
class CTableViewGroups;
class CTopCellTip;
class CPageNumTip;
class CFindDlg;
class CReplaceDlg;

class CTableView : public CScrollView, public CViewServices {
 public:
  explicit CTableView(CVexelData* document = nullptr);
  ~CTableView() override;

  // Writes the objects to the clipboard as "Vexel Object" and their picture.
  // An object with a use password goes only when the user types that
  // password, each asked once; one refused leaves the selection. The
  // clipboard is left alone when nothing goes.
  bool CopyToClipboard(const std::vector<CBasicObj*>& objects);
  // True for an object without a use password, else when the user types it
  // in the prompt of that caption.
  bool AskUsePassword(const CBasicObj& obj, int captionId);
  // Adds the objects' picture at 100 % to the clipboard; false when nothing renders.
  bool CopyBitmapToClipboard(const std::vector<CBasicObj*>& objects);
  // The objects drawn at the zoom percent, on the window colour, through an
  // offset that puts their union's top-left at the bitmap's; at the largest
  // zoom under the bitmap limit when the percent would pass it. Null for an
  // empty union.
  std::unique_ptr<CDib> RenderObjectsToBitmap(const std::vector<CBasicObj*>& objects, int percent);
  // At the largest zoom at which the objects fit the pixel box; null when
  // their picture at 100 % has no width or height.
  std::unique_ptr<CDib> RenderObjectsToSize(const std::vector<CBasicObj*>& objects, int widthPx, int heightPx);

  // Joins the two character messages of a typed two-byte character: 1 with
  // the complete code (first byte low), 0 while its lead byte waits.
  int CombineTypedChar(unsigned ch, uint16_t& code) { return CombineCharInput(ch, code, m_nPendingLead); }

  // ---- what the command groups do, where other layers and the host find it ----
  // Seals (CSealCommands).
  void OnInsertRoundSeal();
  void OnInsertSquareSeal();
  void OnEditSeal();
  void OnSetSealPassword();
  // The top-left of the first selected object, else the drawing tools' last
  // press while a tool is chosen, else (0, 0): where new objects go.
  CPoint SealInsertPoint() const;

  // The symbol dialog, its symbol going in as typed (CDocumentCommands).
  void InsertSymbol();

  // Charts from the selected table (CChartCommands).
  static constexpr UINT ID_INSERT_CHART = 2852;
  static constexpr UINT kMessageChartRequest = 204;
  static constexpr UINT ID_CHART_TYPE_FIRST = 33080;
  static constexpr UINT ID_CHART_TYPE_LAST = 33087;
  CTableChart* CreateAxisChartByColumns(CTableFrame& table, int type);
  CTableChart* CreateAxisChartByRows(CTableFrame& table, int type, const std::string& title, int answerYes,
                                     int showMessage);
  CTableChart* CreatePieChartByRow(CTableFrame& table, const std::string& title, int answerYes, int showMessage);
  CTableChart* CreatePieChartByColumn(CTableFrame& table);
  void OnChartType(UINT id);
  void OnUpdateChartType(CCmdUI& ui);
  void OnInsertChart();
  void OnUpdateInsertChart(CCmdUI* ui);
  LRESULT OnChartRequest(WPARAM wParam, LPARAM lParam);

  // Revisions (CRevisionCommands).
  void OnTrackRevisions();
  void OnCheckEmends();
  CCheckEmendDlg* GetCheckEmendDlg();

  // The selected table (CTableCommands) and its cells (CCellCommands).
  CTableFrame* GetSelectedTable() const;
  bool IsTableSelected() const { return GetSelectedTable() != nullptr; }
  bool CanInsRowBefore() const;
  bool CanInsRowAfter() const { return CanInsRowBefore(); }
  bool CanInsColBefore() const { return CanInsRowBefore(); }
  bool CanInsColAfter() const { return CanInsRowBefore(); }
  bool CanSplitCell() const { return CanInsRowBefore(); }
  bool CanDelCurRow() const;
  bool CanDelCurCol() const;
  bool CanUniteCell() const;
  bool CanHorDiv() const;
  bool CanVerDiv() const;
  bool CanHorMerge() const;
  bool CanVerMerge() const;
  CTableFrame* InsertTable(int rows, int cols, int rowHeight, int colWidth);
  void OnTableAutoFormat();
  void OnFormulaInput();
  void CloseFormulaDlg();
  CFormulaDlg* GetFormulaDlg() const;
  ICellReferenceInput* GetFormulaInput() const override;

  // Menus (CContextMenus).
  static constexpr UINT ID_USER_MENU_FIRST = 33900;
  static constexpr UINT ID_USER_MENU_LAST = 33999;
  void ShowBuiltinMenu(CPoint point);
  void ShowUserMenu(CPoint point);
  static std::unique_ptr<CMenuData> BuildUserMenu(const std::vector<std::string>& lines);
  static std::unique_ptr<CMenuData> ReadUserMenu(const std::vector<uint8_t>& fileBytes);
  const CMenuData* GetUserMenu() const;

  // The format combos of a tool bar and the font setters (CFormatCombos).
  static constexpr UINT ID_FONT_NAME_COMBO = 132;
  static constexpr UINT ID_FONT_SIZE_COMBO = 133;
  static constexpr UINT ID_ZOOM_COMBO = 135;
  void SetSelFontName(const std::string& face);
  void SetSelFontSize(int sizeCode);
  virtual void ReportSelFont();
  // Character and paragraph formats (CFormatCommands): the format guard and
  // the given value to the text selection or the selected objects.
  void SetSelBold(int flag);
  void SetSelItalic(int flag);
  void SetSelUnderline(int flag);
  void SetSelStrikeOut(int flag);
  void SetSelTextType(int script);
  void SetSelTextColor(COLORREF color);
  void SetSelTextShading(int flag);
  void SetParaAlign(int alignment);
  void SetParaIndent(int flag);
  std::string GetSelFontName() const;
  int GetParaAlign() const;
  bool CanSetParagraph() const;
  bool HasTextSelection() const;
  // The window unit holding the view: the parent of its frame.
  CWnd* GetUnitWnd() const;

  // The page setup (CPageSetupCommand).
  void OnPageSetup();

  // Arranging (CObjectLayoutCommands), for the host.
  void LockSelection(int value);
  // 1: the selection tool; 0: the view's own text tool, nothing selected.
  void SetObjectMode(int mode);
  bool MakeObjectFollowText();
  // A clipboard or dropped bitmap as a picture where new objects go (CPictureCommands).
  bool InsertOleFromData(const CDataObject& data);
  // Drops and drags of objects (CClipboardCommands).
  bool OnDrop(const CDataObject& data, CPoint pointPx);
  void StartObjectDrag();
  // Pages (CPageCommands): the clipboard offers a page the view may paste.
  bool CanPastePage() const;
  // The open find and replace dialogs (CFindCommands), null when none.
  CFindDlg* GetFindDlg() const;
  CReplaceDlg* GetReplaceDlg() const;

  // Objects inside containers go through the password check as well.
  bool CopyObjectsToClipboard(const std::vector<CBasicObj*>& objects) override { return CopyToClipboard(objects); }

 private:
  // Each view waits for its own trail byte: several window units share the process.
  uint16_t m_nPendingLead = 0;

  // ---- binding and the window ----
 public:
  using CViewServices::SetDocData;
  // Stores the document; with initial set and a document, the initial update runs.
  void SetDocData(CVexelData* document, int initial);
  void OnInitialUpdate() override;
  // The sheets of the document that name this view as theirs name none.
  void ReleaseSheets();
  void SetEventSink(IViewEventSink* sink) { m_pEventSink = sink; }
  IViewEventSink* GetEventSink() const { return m_pEventSink; }

  // Both bases answer these; the window does the work once it exists.
  bool HasWindow() const override { return IsWindow(); }
  CRect GetClientRect() const override { return CWnd::GetClientRect(); }
  std::unique_ptr<CDC> GetClientDC() override { return CWnd::GetClientDC(); }
  void SetCursor(const CCursorId& cursor) override { CWnd::SetCursor(cursor); }
  void SetCapture() override { CWnd::SetCapture(); }
  void ReleaseCapture() override { CWnd::ReleaseCapture(); }
  bool HasCapture() const override { return CWnd::HasCapture(); }
  short GetKeyState(int vk) const override { return CWnd::GetKeyState(vk); }
  void SetTimer(UINT id, UINT elapseMs) override { CWnd::SetTimer(id, elapseMs); }
  bool KillTimer(UINT id) override { return CWnd::KillTimer(id); }
  void ClipCursor(const CRect* rectScreen) override { CWnd::ClipCursor(rectScreen); }
  bool GetClipCursor(CRect* rectScreen) const override { return CWnd::GetClipCursor(rectScreen); }
  CPoint ClientToScreen(CPoint p) const override { return CWnd::ClientToScreen(p); }
  // The cell tip a hover asks for (fit 1 sizes it to the text).
  void SetTipText(const std::string& text, int fit) override;
  // The view's tips: the cell tip from its window's making, the page tip
  // from its initial update; null before.
  CTopCellTip* GetCellTip() const { return m_pCellTip.get(); }
  CPageNumTip* GetPageNumTip() const { return m_pPageNumTip.get(); }

  // ---- documents of other formats (TableViewImport.cpp) ----
  // Reads the RTF file into the current sheet's body text. False, without a
  // word, for a file that cannot be opened; false with a message for a fault
  // in the file, whose text up to the fault stays.
  bool ImportRtfFile(const std::string& path);
  // Plain text files: the file's text inserted at the caret (0, silently,
  // for a path that names nothing; 0 after "打不开文件!" for one that cannot
  // be read), text inserted at the caret (0 without a caret's text object),
  // and the body text written as a file (0 when it could not be written;
  // the old file then stays as it was). Each insertion is one undo step.
  int InsertTextFile(const std::string& path);
  int InsertTextAtCaret(const std::string& text);
  int SaveAsTextFile(const std::string& path);

  // ---- zoom, page grid and scrolling ----
  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 400;
  // Page gap, also around the grid.
  static constexpr int kPageGapPx = 3;
  void SetZoom(int mode, int percent) override;
  void ZoomIn();
  void ZoomOut();
  void LayoutPages(bool scroll);
  void PlaceVisiblePages();
  void UpdateScrollSizes();
  void EnsureVisible(CBasicObj* obj) override;
  // The text tool's caret, or the one selected object's, shown again.
  void RestoreCarets();
  CTablePage* PageFromPoint(CPoint pointPx) const override;
  void NotifyUpdateRuler() override;
  void ScrollVertically(UINT code) override { OnVScroll(code, 0, nullptr); }

  CSize GetLayoutSize() const { return m_layoutSize; }
  CSize GetPageSizePx() const { return m_pageSize; }
  CPoint GetLayoutOffset() const { return m_layoutOffset; }
  int GetScrollDivisor() const { return m_nDivisor; }
  int GetPagesPerRow() const { return m_nPerRow; }
  const std::vector<CTablePage*>& VisiblePages() const { return m_visiblePages; }
  bool IsPageVisible(const CTablePage* page) const;
  // Pages of the current sheet, 0 without one.
  int PageCount() const;

  // ---- painting ----
  void OnPrepareDC(CDC* dc) override;
  void OnDraw(CDC* dc) override;
  void DrawContent(CDC& dc);

 protected:
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  int OnCreate();
  void OnDestroy();
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  bool OnMouseWheel(UINT flags, short delta, CPoint p);
  bool OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  LRESULT OnImeComposition(WPARAM wParam, LPARAM lParam);
  // A character from the host: its lead and trail byte.
  LRESULT OnMessageInsertChar(WPARAM lead, LPARAM trail);
  DECLARE_MESSAGE_MAP()

 public:
  static constexpr UINT kMessageInsertChar = 0x7EA;
  // Inserts cells at the caret, or into the one selected object.
  void InsertText(const std::string& cells);

  // Keys that are text-tool commands become those commands; the rest go to
  // the current tool or the single active object.
  void HandleKey(UINT key, UINT repeat, UINT flags);
  // Rulers and command states follow an edit.
  void TellFrameOfEdits();

  // ---- the core commands (TableView.cpp) ----
  static constexpr UINT ID_SWITCH_WORKFORM_FIRST = 33306;
  static constexpr UINT ID_SWITCH_WORKFORM_LAST = 33336;
  void OnSwitchWorkForm(UINT id);
  void OnUpdateSwitchWorkForm(CCmdUI* cmdUi);
  void OnToggleOverwrite();
  void OnUpdateOverwrite(CCmdUI* cmdUi);
  void OnReflowPages();
  // The editor of the quick-input menus every document shares.
  void OnEditQuickInputMenu();

  void PostCommand(CommandTarget target, UINT commandId) override;
  CViewServices* SendFrameCommand(UINT commandId) override;
  void ActivateSheet(const std::string& name) override;
  void FireButtonClick(const std::string& fieldName) override;
  void PostMouseMove(CPoint pointPx) override;

  // ---- auto-scroll, page keys and object moves (TableViewInput.cpp) ----
  // PageUp or PageDown: one page, and with the text tool the caret follows
  // to where it was on the screen.
  void PageScroll(UINT key);
  // The distance, in 0.1 mm, that an arrow key moves the selected objects.
  int GetMoveStep() const { return m_nMoveStep; }

 protected:
  void OnRButtonDown(UINT flags, CPoint point);
  void OnTimer(UINT id);

 private:
  // An arrow key with objects selected moves them all by the step, one undo.
  void MoveSelectionByKey(UINT key);
  // Until the profile gives another ("MoveStep").
  static constexpr int kDefaultMoveStep = 2;
  int m_nMoveStep = kDefaultMoveStep;
  // The scroll codes the auto-scroll timer chose last; -1 for none.
  int m_nAutoScrollH = -1;
  int m_nAutoScrollV = -1;

  // The page's size in pixels at that zoom.
  CSize PageSizeAt(int zoom) const;
  // The grid cell's top in layout pixels of the row holding the page index.
  int RowTop(int index) const { return index / m_nPerRow * (m_pageSize.cy + kPageGapPx); }

  CPoint ClientToLayout(CPoint pointPx) const;
  CTextTool* OwnTextTool() const;
  // Protection refuses typed text: read-only, or form fill with an inactive selection.
  bool RefusesTyping() const;
  void TypeCells(const std::string& cells, UINT repeat, UINT flags);
  // The page under the point becomes current; leaving a page empties the selection.
  void MakePageCurrentAt(CPoint pointPx);

  IViewEventSink* m_pEventSink = nullptr;
  CSize m_clientSize;

 public:
  // Tells the frame where the mouse is, so that the rulers' marks follow it.
  void SendCursorPos(CPoint pointPx);
  void SetFrameOpenPath(const std::string& path) override;

 private:
  std::vector<CTablePage*> m_visiblePages;
  int m_nDivisor = 1;
  CSize m_layoutSize;
  CSize m_pageSize{1, 1};
  CPoint m_layoutOffset;
  int m_nPerRow = 1;
  int m_nRows = 0;
  bool m_bScrollSizesSet = false;
  CWheelSteps m_wheel;

 public:
  // ---- printing (CPrintCommands), the steps a print job or preview runs ----
  bool OnPreparePrinting(CPrintInfo* info);
  void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  void OnPreparePrinterDC(CDC* dc, CPrintInfo* info);
  // The job's current page drawn at the print scale.
  void OnPrint(CDC* dc, CPrintInfo* info);
  void OnEndPrinting(CDC* dc, CPrintInfo* info);
  void OnEndPrintPreview();
  void OnFilePrint();
  bool LastPrintJobPrinted() const;
  void ForgetLastPrintJob();
  bool PrintPages(CPrinterDC& dc, CPrintInfo& info, CPrintingDlg* status);
  void ResetPrintSettings();
  void BeginPreviewMode();
  SPrintSettings& PrintSettings();
  void SetShowPrintSettings(bool on);
  bool IsShowPrintSettings() const;

  // ---- routing: a command, update, control notification or message that the
  // view's own map does not take goes to its command groups in their order
  // (view/TableViewGroups.h); a command none takes goes on to the frame ----
  bool OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe = false) override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CTableViewGroups& Groups() const { return *m_pGroups; }
  // The page shown beside the scroll box at a thumb position.
  int PageAtThumb(int pos, int minPos, int end) const;
  std::unique_ptr<CTopCellTip> m_pCellTip;
  std::unique_ptr<CPageNumTip> m_pPageNumTip;
  // Last, so that the groups go first: they work on this view.
  std::unique_ptr<CTableViewGroups> m_pGroups;
};
