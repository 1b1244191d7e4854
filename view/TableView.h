#pragma once
// The editing view: one work sheet of the document on screen as a grid of
// pages at a zoom, scrolled on its parent's bars. Document objects reach it
// through the view services; input goes to the current tool and the host
// hears of it through the event sink.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/CellText.h"
#include "dialogs/CheckEmendDlg.h"
#include "model/ViewServices.h"
#include "platform/ScrollView.h"
#include "platform/WheelSteps.h"
#include "table/FormulaDlg.h"
#include "view/PrintSettings.h"

class CBasicObj;
class CCmdUI;
class CTableChart;
class CTableFrame;
class CVexelData;
class IViewEventSink;
class CTextTool;
class CTableCell;
class CLengthDlg;
struct CPrintInfo;
class CPrinterDC;
class CPrintingDlg;

class CTableView : public CScrollView, public CViewServices {
 public:
  explicit CTableView(CVexelData* document = nullptr);
  ~CTableView() override;

  // Writes the objects to the clipboard as "Vexel Object". An object with a
  // use password goes only when the user types that password.
  bool CopyToClipboard(const std::vector<CBasicObj*>& objects);

  // Joins the two character messages of a typed two-byte character: 1 with
  // the complete code (first byte low), 0 while its lead byte waits.
  int CombineTypedChar(unsigned ch, uint16_t& code) { return CombineCharInput(ch, code, m_nPendingLead); }

  // ---- seal commands (SealCommands.cpp) ----
  // A new round seal at the insertion point, one undo record, then its dialog.
  void OnInsertRoundSeal();
  // A new square seal at the insertion point, formatted as a red stamp; one undo record.
  void OnInsertSquareSeal();
  // The first selected round seal in its dialog, after its edit password; one undo record.
  void OnEditSeal();
  // The first selected object's seal password in the set-password dialog.
  void OnSetSealPassword();
  // The top-left of the first selected object, else the drawing tools' last
  // press while a tool is chosen, else (0, 0).
  CPoint SealInsertPoint() const;

 public:
  // ---- chart commands (ChartCommands.cpp) ----
  // The chart builders: each makes a chart at the table's top-left from its
  // selected cells, adds it to the current page, selects it and records one
  // undo step; null when it stops early, having recorded nothing.
  CTableChart* CreateAxisChartByColumns(CTableFrame& table, int type);
  CTableChart* CreateAxisChartByRows(CTableFrame& table, int type, const std::string& title, int answerYes,
                                     int showMessage);
  CTableChart* CreatePieChartByRow(CTableFrame& table, const std::string& title, int answerYes, int showMessage);
  CTableChart* CreatePieChartByColumn(CTableFrame& table);
  // Commands 33080-33087: the selected axis chart takes the type id - 33080.
  void OnChartType(UINT id);
  void OnUpdateChartType(CCmdUI& ui);

 public:
  // ---- making charts from the selected table (ChartCommands.cpp) ----
  static constexpr UINT ID_INSERT_CHART = 2852;
  static constexpr UINT kMessageChartRequest = 204;
  static constexpr UINT ID_CHART_TYPE_FIRST = 33080;
  static constexpr UINT ID_CHART_TYPE_LAST = 33087;
  // Command 2852: the create-chart dialog, then the chart it describes.
  void OnInsertChart();
  void OnUpdateInsertChart(CCmdUI* ui);
  // Message 204, lParam the chart type: 7 asks the dialog first, the other
  // types build by rows.
  LRESULT OnChartRequest(WPARAM wParam, LPARAM lParam);
  void OnUpdateChartTypeItem(CCmdUI* ui) { OnUpdateChartType(*ui); }
  // Types 0-6 an axis chart, 7 and 8 a pie; by rows the title-row question
  // is asked only when the selection has no title row.
  void BuildChartFromSelection(CTableFrame& table, int byRows, int type);

 public:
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

  // ---- zoom, page grid and scrolling ----
 public:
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

  // ---- painting ----
  void OnPrepareDC(CDC* dc) override;
  void OnDraw(CDC* dc) override;
  void DrawContent(CDC& dc);

 protected:
  void OnSize(UINT type, int cx, int cy);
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

 public:
  // Keys that are text-tool commands become those commands; the rest go to
  // the current tool or the single active object.
  void HandleKey(UINT key, UINT repeat, UINT flags);
  // The text tool's selection and caret commands; nothing outside text mode.
  void OnTextCommand(UINT id);
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateEditUndo(CCmdUI* cmdUI);
  void OnUpdateEditRedo(CCmdUI* cmdUI);

  // ---- core commands ----
  static constexpr UINT ID_SWITCH_WORKFORM_FIRST = 33306;
  static constexpr UINT ID_SWITCH_WORKFORM_LAST = 33336;
  // Drawing-tool commands by id after the message map.
  bool OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe = false) override;
  void OnSwitchWorkForm(UINT id);
  void OnUpdateSwitchWorkForm(CCmdUI* cmdUi);
  void OnToggleOverwrite();
  void OnUpdateOverwrite(CCmdUI* cmdUi);
  void OnReflowPages();
  void OnSameHorSpacing();
  void OnSameVerSpacing();
  void OnSameWidth();
  void OnSameHeight();
  void OnSameSize();
  void OnUpdateNeedsThree(CCmdUI* cmdUi);
  void OnUpdateNeedsTwo(CCmdUI* cmdUi);
  void SpaceSelectionEqually(bool vertical);
  void SizeSelectionEqually(bool width, bool height);

  void PostCommand(CommandTarget target, UINT commandId) override;
  void ActivateSheet(const std::string& name) override;
  void FireButtonClick(const std::string& fieldName) override;
  void PostMouseMove(CPoint pointPx) override;

 public:
  // ---- context menus (TableViewMenus.cpp) ----
  static constexpr UINT ID_USER_MENU_FIRST = 33900;
  static constexpr UINT ID_USER_MENU_LAST = 33999;
  // The right-button menu, extended for what is selected, at a client point.
  void ShowBuiltinMenu(CPoint point);
  // The menu of the unit's user menu file at a client point; a file that
  // cannot be read is reported and shows nothing.
  void ShowUserMenu(CPoint point);
  // The menu of a user menu file's lines; null without "BEGIN_MENU".
  static std::unique_ptr<CMenuData> BuildUserMenu(const std::vector<std::string>& lines);
  // The same from a menu file's bytes, read line by line.
  static std::unique_ptr<CMenuData> ReadUserMenu(const std::vector<uint8_t>& fileBytes);
  // The last user menu built, null before one.
  const CMenuData* GetUserMenu() const { return m_pUserMenu.get(); }
  // A user-menu item chosen: the host hears its caption.
  void OnUserMenuCommand(UINT id);

  // ---- the format combos of a tool bar (TableViewCombos.cpp) ----
  static constexpr UINT ID_FONT_NAME_COMBO = 132;
  static constexpr UINT ID_FONT_SIZE_COMBO = 133;
  static constexpr UINT ID_ZOOM_COMBO = 135;
  // Each reads the combo that sent the notification.
  void OnFontNameChange(CWnd* control);
  void OnFontSizeChange(CWnd* control);
  void OnZoomChange(CWnd* control);
  // Face and size code to the text selection (text tool current) or to the
  // selected objects, then the keyboard focus back to the view.
  void SetSelFontName(const std::string& face);
  void SetSelFontSize(int sizeCode);
  // Tells the host the face and size code at the caret or of the first
  // selected object ("宋体" and -9 when neither).
  virtual void ReportSelFont();

  // ---- auto-scroll, page keys and object moves (TableViewAutoScroll.cpp) ----
  // PageUp or PageDown: one page, and with the text tool the caret follows
  // to where it was on the screen.
  void PageScroll(UINT key);
  // The distance, in 0.1 mm, that an arrow key moves the selected objects.
  int GetMoveStep() const { return m_nMoveStep; }

 protected:
  void OnRButtonDown(UINT flags, CPoint point);
  void OnTimer(UINT id);

 private:
  // Read only, or form fill without an active first selected object.
  bool RefusesFormat() const;
  // An arrow key with objects selected moves them all by the step, one undo.
  void MoveSelectionByKey(UINT key);
  std::unique_ptr<CMenuData> m_pUserMenu;
  // Until the profile gives another ("MoveStep").
  static constexpr int kDefaultMoveStep = 2;
  int m_nMoveStep = kDefaultMoveStep;
  // The scroll codes the auto-scroll timer chose last; -1 for none.
  int m_nAutoScrollH = -1;
  int m_nAutoScrollV = -1;

 private:
  // Pages of the current sheet, 0 without one.
  int PageCount() const;
  // The page's size in pixels at that zoom.
  CSize PageSizeAt(int zoom) const;
  // The grid cell's top in layout pixels of the row holding the page index.
  int RowTop(int index) const { return index / m_nPerRow * (m_pageSize.cy + kPageGapPx); }

  CPoint ClientToLayout(CPoint pointPx) const;
  CTextTool* OwnTextTool() const;
  // Protection refuses typed text: read-only, or form fill with an inactive selection.
  bool RefusesTyping() const;
  void TypeCells(const std::string& cells, UINT repeat, UINT flags);
  // Rulers and command states follow an edit.
  void TellFrameOfEdits();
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
  // ---- table fill, note, size, lock and formula commands
  // (TableViewFormulaCommands.cpp) ----
  // The one selected object when it is a table, else null.
  CTableFrame* GetSingleSelectedTable() const;
  // Two tables selected, neither inside text.
  bool CanVerMerge() const;
  void OnFillAuto();
  void OnFillRepeat();
  void OnFillArithmetic();
  void OnFillGeometric();
  void OnFillShowLists();
  void OnUpdateFill(CCmdUI* cmdUi);
  void OnVerMerge();
  void OnUpdateVerMerge(CCmdUI* cmdUi);
  void OnLockCells();
  void OnUpdateLockCells(CCmdUI* cmdUi);
  void OnUpdateNeverEnabled(CCmdUI* cmdUi);
  void OnInsertCellNote();
  void OnEditCellNote();
  void OnDeleteCellNote();
  void OnUpdateInsertCellNote(CCmdUI* cmdUi);
  void OnUpdateCellNote(CCmdUI* cmdUi);
  void OnRowHeight();
  void OnColWidth();
  void OnUpdateTableActive(CCmdUI* cmdUi);
  void OnEraseLines();
  void OnUpdateEraseLines(CCmdUI* cmdUi);
  void OnClearFilledCells();
  void OnSetFieldName();
  // The formula dialog for the selected table's current cell, replacing an
  // open one.
  void OnFormulaInput();
  void OnUpdateFormulaInput(CCmdUI* cmdUi);
  // Lets the open formula dialog go; it asks for this when it finishes.
  void CloseFormulaDlg();
  CFormulaDlg* GetFormulaDlg() const { return m_formulaDlg.Get(); }
  ICellReferenceInput* GetFormulaInput() const override { return m_formulaDlg.Get(); }

 private:
  // The selected table with one selected cell and a current cell, outside a
  // read-only document; null otherwise.
  CTableFrame* NoteTable() const;
  // The note dialog filled with the text; the cell takes what OK gives, as
  // one undo step. The document is marked modified after OK, and also after
  // Cancel when asked.
  void EditCellNote(CTableFrame& table, const std::string& initial, bool markCancelled);
  void SetCellNote(CTableCell& cell, const std::string& note);
  // The size dialog for the selection's rows (or columns), then the size
  // for each of them with its undo record.
  void SetLineSizes(CLengthDlg& dialog, bool rows);
  CFormulaDlgSlot m_formulaDlg;


 public:
  // ---- printing (TableViewPrint.cpp, TableViewPrintJob.cpp) ----
  // The job's steps in their order: prepare (settings, range, print
  // dialog), begin (printer resolution), per page the DC's origin and the
  // page, end (screen resolution).
  bool OnPreparePrinting(CPrintInfo* info);
  void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  void OnPreparePrinterDC(CDC* dc, CPrintInfo* info);
  void OnPrint(CDC* dc, CPrintInfo* info);
  void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // Clears the preview, takes the screen's resolution again and restores
  // the selection and the print settings.
  void OnEndPrintPreview();
  // Command 57607: the print loop with the print dialog; 57608 prints
  // straight to the chosen printer.
  void OnFilePrint();
  void OnFilePrintDirect();
  // The pages from the job's range onto the DC, between StartDoc and EndDoc,
  // with copies; false when a page failed or the user stopped the job.
  bool PrintPages(CPrinterDC& dc, CPrintInfo& info, CPrintingDlg* status);
  // The render list back into the selection, and the settings' defaults.
  void ResetPrintSettings();
  void BeginPreviewMode();
  SPrintSettings& PrintSettings() { return m_print; }
  // The window unit's "打印参数设置对话框" property: the settings dialog
  // runs before each job.
  void SetShowPrintSettings(bool on) { m_bShowPrintSettings = on; }
  bool IsShowPrintSettings() const { return m_bShowPrintSettings; }

  // ---- page setup (TableViewPageSetup.cpp) ----
  // Command 2873: the sheet's page setup in its dialog, one undo record.
  void OnPageSetup();

 private:
  void RunPrintJob(bool direct);
  bool RunPrintSettingsDialogs();
  void BeginBigPage(CDC& dc, CPrintInfo& info);
  SPrintSettings m_print;
  bool m_bShowPrintSettings = false;
  SPageDrawOptions m_screenDrawOptions;

 public:
  // ---- revision commands (TableViewRevisionCommands.cpp) ----
  // Revision marking of the document on or off; the item is checked while on.
  void OnTrackRevisions();
  void OnUpdateTrackRevisions(CCmdUI* cmdUi);
  // Opens the review dialog unless the view has one open.
  void OnCheckEmends();
  // The open review dialog, null when none.
  CCheckEmendDlg* GetCheckEmendDlg() { return m_checkEmendDlg.Get(); }

 private:
  // Last, so that it goes first: the dialog works on this view.
  CCheckEmendDlgSlot m_checkEmendDlg;

 public:
  // ---- table commands (TableViewTableCommands.cpp); each does nothing in a
  // protected document ----
  static constexpr int kInsertRowHeight = 80;
  static constexpr int kInsertColWidth = 200;
  static constexpr int kMinInsertColWidth = 30;
  static constexpr int kMaxInsertCols = 100;
  static constexpr int kMaxInsertRows = 9999;
  // The first selected object when it is a table, else null.
  CTableFrame* GetSelectedTable() const;
  bool IsTableSelected() const { return GetSelectedTable() != nullptr; }
  // A table with a current cell and exactly one selected cell.
  bool CanInsRowBefore() const;
  bool CanInsRowAfter() const { return CanInsRowBefore(); }
  bool CanInsColBefore() const { return CanInsRowBefore(); }
  bool CanInsColAfter() const { return CanInsRowBefore(); }
  bool CanSplitCell() const { return CanInsRowBefore(); }
  bool CanDelCurRow() const;
  bool CanDelCurCol() const;
  // A table with a current cell and more than one selected cell.
  bool CanUniteCell() const;
  bool CanHorDiv() const;
  bool CanVerDiv() const;
  // Exactly two objects selected, both tables.
  bool CanHorMerge() const;
  // A new table of equal cells at the selection's corner (else at the last
  // press of a chosen drawing tool), selected with A1 ready for typing; one
  // undo step. Null for fewer than 1 or more than 100 columns or 9999 rows.
  CTableFrame* InsertTable(int rows, int cols, int rowHeight, int colWidth);

  void OnNumberStyle(UINT id);
  void OnUpdateNumberStyle(CCmdUI* cmdUi);
  void OnTableGridCommand(UINT id);
  void OnUpdateTableGridCommand(CCmdUI* cmdUi);
  void OnSplitCell();
  void OnToggleLineDrawing();
  void OnUpdateToggleLineDrawing(CCmdUI* cmdUi);
  void OnDivideTable(UINT id);
  void OnUpdateDivideTable(CCmdUI* cmdUi);
  void OnMergeTables();
  void OnUpdateMergeTables(CCmdUI* cmdUi);
  void OnUpdateTableSelected(CCmdUI* cmdUi);
  void OnFormulaFill();
  void OnInsertTableDialog();
  void OnUpdateBorderLines(CCmdUI* cmdUi);
  void OnSortDialog();
  void OnUpdateSortDialog(CCmdUI* cmdUi);
  void OnTableAutoFormat();
  LRESULT OnInsertTableRequest(WPARAM rows, LPARAM cols);
  LRESULT OnInsertTableDialogRequest(WPARAM, LPARAM);
  LRESULT OnComputeRequest(WPARAM, LPARAM selector);
  LRESULT OnBorderLinesRequest(WPARAM, LPARAM choice);

 private:
  bool RefusesTableCommand() const;
  void SetBorderLines(CTableFrame& table, int choice);
  void ToggleDiagonals(CTableFrame& table, int choice);
  void QuickSort(CTableFrame& table, bool ascending);

 public:
  // ---- the computation menu (TableViewTableCommands.cpp) ----
  // Commands 33101-33110, enabled as message 2992: a function over the
  // selected cells of the selected table; nothing without one.
  void OnComputeCommand(UINT id);

 private:
  // The function across the selected row (or down the column) into the cell
  // after it, as the user's one step.
  void Compute(CTableFrame& table, const std::string& function, bool inRow);
  // The two selected tables as one, the upper (left) one taking the other's
  // cells below it (on its right); the caller checked that two tables are
  // selected.
  void JoinSelectedTables(bool below);
};
