#pragma once
// What document objects ask of the editing view they act in: the document and
// the current sheet and page, the object selection and the current tool, the
// unit conversions at the view's zoom and resolution, the drawing flags, and
// the window (invalidation, client DC, cursor, capture, timers). The editing
// view derives from this class; tests use it with a headless window.
//
// Document units are 0.1 mm. Pixels = length x zoom percent x dpi / 25400.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/PageDrawOptions.h"
#include "model/UndoManager.h"
#include "base/PixelScale.h"
#include "platform/Types.h"
#include "platform/WindowServices.h"

class CBasicObj;
class CDC;
class CDrawTool;
class IUnitHost;
class CTablePage;
class CVexelData;
class CWorkForm;
class ICellReferenceInput;

class CViewServices : public CPixelScale {
 public:
  // The view owns its undo history, with the depth from the profile.
  CViewServices();
  ~CViewServices() override;
  CViewServices(const CViewServices&) = delete;
  CViewServices& operator=(const CViewServices&) = delete;

  // ---- document, sheet and page ----
  virtual CVexelData* GetDocData() const { return m_pDocument; }
  void SetDocData(CVexelData* document) { m_pDocument = document; }
  // The document's protection mode; 0 without a document.
  int GetProtectMode() const;
  // Marks the document modified, when there is one.
  void SetModified() const;

  CWorkForm* GetCurrentWorkForm() const { return m_pWorkForm; }
  void SetCurrentWorkForm(CWorkForm* workForm) { m_pWorkForm = workForm; }
  CTablePage* GetCurrentPage() const { return m_pPage; }
  // Makes the page current unless it is null or already current; with notify
  // 1 the rulers are told.
  virtual void SetCurrentPage(CTablePage* page, int notify);
  virtual void NotifyUpdateRuler() {}
  // Re-lays out the body text of the page around its wrapping objects.
  virtual void RewrapPageText(CTablePage* page) { (void)page; }
  // Appends a page of the sheet's page size with its columns laid out,
  // renumbers the pages and lays the view out again; the new page or null.
  virtual CTablePage* AppendPage();
  // Stores the zoom and lays the pages out again.
  virtual void SetZoom(int mode, int percent) { SetZoomState(mode, percent); }
  // Scrolls the object into view (null: the first selected object, else the
  // caret's text object, else the current page).
  virtual void EnsureVisible(CBasicObj* obj) { (void)obj; }
  // Posts the view a mouse move at the point (client pixels), so that the
  // cursor follows a changed document.
  virtual void PostMouseMove(CPoint pointPx) { (void)pointPx; }

  // ---- selection and tools ----
  // Ordered; undo records append to it.
  std::vector<CBasicObj*>& Selection() { return m_selection; }
  const std::vector<CBasicObj*>& Selection() const { return m_selection; }
  bool IsObjectSelected(const CBasicObj* obj) const;
  CBasicObj* GetFirstSelected() const { return m_selection.empty() ? nullptr : m_selection.front(); }
  // Null without add clears the selection; without add the selection is
  // cleared first; the object joins unless already selected, and the
  // selection tool becomes current.
  virtual void Select(CBasicObj* obj, bool add);
  CDrawTool* GetCurrentTool() const { return m_pCurrentTool; }
  virtual void SetCurrentTool(CDrawTool* tool);

  // The recorder of this view's undo history; null while the view keeps none.
  virtual CUndoRecorder* GetUndoManager() { return &m_undoManager; }
  // The view's own history, whatever GetUndoManager answers.
  CUndoManager& UndoManager() { return m_undoManager; }

  // ---- zoom and conversions ----
  int GetZoomMode() const { return m_nZoomMode; }
  int GetZoom() const { return m_nZoom; }
  void SetZoomState(int mode, int percent) { m_nZoomMode = mode; m_nZoom = percent; }
  int GetResolution() const { return m_nResolution; }
  int GetResolutionX() const { return m_nResolutionX; }
  void SetResolution(int dpi, int dpiX) { m_nResolution = dpi; m_nResolutionX = dpiX; }

  int ScaleToPixels(int length) const override;
  int ScaleToDoc(int lengthPx) const;
  CPoint PointToPixels(CPoint point) const override;
  CRect RectToPixels(const CRect& rect) const;
  CPoint PointToDoc(CPoint pointPx) const;
  // Adds the left-top corner of the page (null: the current page) in the
  // page layout.
  CPoint PageToLayoutPoint(CPoint pointPx, const CTablePage* page = nullptr) const;
  CRect PageToLayoutRect(const CRect& rectPx, const CTablePage* page = nullptr) const;
  // Adds the client position of the layout's top-left corner.
  CPoint LayoutToClientPoint(CPoint pointPx) const;
  CRect LayoutToClientRect(const CRect& rectPx) const;

  // The page layout: where each placed page's top-left lies, in layout
  // pixels, and where the layout's top-left lies in the client area (it
  // follows scrolling). A page not placed lies at (0, 0).
  virtual CPoint GetPageOrigin(const CTablePage* page) const;
  void SetPageOrigin(const CTablePage* page, CPoint originPx);
  CPoint GetLayoutOrigin() const { return m_ptLayoutOrigin; }
  void SetLayoutOrigin(CPoint originPx) { m_ptLayoutOrigin = originPx; }

  // ---- flags ----
  // Set at the end of the initial update: objects draw trackers and widen
  // their invalidation only then.
  bool IsInitialised() const { return m_bInitialised; }
  void SetInitialised(bool on) { m_bInitialised = on; }
  // Set before part of the window is invalidated; painting is then double-buffered.
  bool HasInvalidAreas() const { return m_bHasInvalidAreas; }
  void SetHasInvalidAreas(bool on) { m_bHasInvalidAreas = on; }
  bool IsPrinting() const { return m_bPrinting; }
  void SetPrinting(bool on) { m_bPrinting = on; }
  bool IsPrintPreview() const { return m_bPrintPreview; }
  void SetPrintPreview(bool on) { m_bPrintPreview = on; }
  bool IsBlackPrint() const { return m_bBlackPrint; }
  void SetBlackPrint(bool on) { m_bBlackPrint = on; }
  bool IsShowTrackers() const { return m_bShowTrackers; }
  void SetShowTrackers(bool on) { m_bShowTrackers = on; }
  bool IsObjectMode() const { return m_bObjectMode; }
  void SetObjectMode(bool on) { m_bObjectMode = on; }
  // The host's show-alias switch: empty named text objects and cells show
  // their field name in grey, on screen only. One for the process: a host
  // shows the aliases of every unit it holds at once.
  static bool IsShowFieldNames() { return s_bShowFieldNames; }
  static void SetShowFieldNames(bool on) { s_bShowFieldNames = on; }
  // The window unit's "TextBoxAutoInc" property: text boxes fit their height
  // to the rows also on Delete and Backspace, and so may shrink.
  bool IsTextBoxAutoInc() const { return m_bTextBoxAutoInc; }
  void SetTextBoxAutoInc(bool on) { m_bTextBoxAutoInc = on; }
  SPageDrawOptions& PageDrawOptions() { return m_drawOptions; }
  const SPageDrawOptions& PageDrawOptions() const { return m_drawOptions; }
  // The objects drawn besides the selection when only the selection prints.
  std::vector<CBasicObj*>& RenderSet() { return m_renderSet; }

  // ---- invalidation ----
  // Once the window exists, the object invalidates itself.
  void InvalidateObject(CBasicObj* obj, int margin);
  // While off, object and document-rectangle invalidations do nothing (the
  // host turns it off around many edits); turning it on repaints the view.
  bool IsInvalidationEnabled() const { return m_bInvalidationEnabled; }
  void SetInvalidationEnabled(bool on);
  // A rectangle in page coordinates of the current page, widened by 5 pixels
  // once the view is initialised.
  void InvalidateDocRect(const CRect& rect);
  // While a hold lasts, what is invalidated gathers into one rectangle that
  // is invalidated when the last hold ends: many objects changing at once
  // would otherwise grow the window's update region one rectangle at a time.
  // The rectangle is in client pixels: a hold ends before the view scrolls
  // or lays its pages out again.
  class CRepaintHold {
   public:
    explicit CRepaintHold(CViewServices& view) : m_view(view) { ++m_view.m_nRepaintHolds; }
    ~CRepaintHold();
    CRepaintHold(const CRepaintHold&) = delete;
    CRepaintHold& operator=(const CRepaintHold&) = delete;

   private:
    CViewServices& m_view;
  };

  // ---- the window ----
  // The window the view draws in; borrowed, null until it exists.
  void AttachWindow(CWindowServices* window) { m_pWindow = window; }
  CWindowServices* GetWindow() const { return m_pWindow; }
  virtual bool HasWindow() const { return m_pWindow != nullptr; }
  virtual CRect GetClientRect() const;
  // Null: the whole client area.
  virtual void InvalidateClientRect(const CRect* rectPx, bool erase);
  // Null without a window.
  virtual std::unique_ptr<CDC> GetClientDC();
  virtual void SetCursor(const CCursorId& cursor);
  virtual void SetCapture();
  virtual void ReleaseCapture();
  virtual bool HasCapture() const;
  virtual short GetKeyState(int vk) const;
  virtual void SetTimer(UINT id, UINT elapseMs);
  virtual bool KillTimer(UINT id);
  // The window unit's answer for a named field's value, given its current
  // text; a unit without values of its own gives the text back.
  virtual std::string QueryFieldValue(const std::string& fieldName, const std::string& current) {
    (void)fieldName;
    return current;
  }
  // The view's tip window shows the text beside the mouse once it rests
  // there: fit 1 sizes the tip to the text, 0 gives it a fixed size with
  // the text wrapped.
  virtual void SetTipText(const std::string& text, int fit) { (void)text; (void)fit; }
  // The mouse position in client pixels.
  virtual CPoint GetCursorClientPos() const;

  // ---- the table tool ----
  // The rows and columns of the table the table-placing tool makes.
  int GetTableToolRows() const { return m_nTableToolRows; }
  int GetTableToolColumns() const { return m_nTableToolColumns; }
  void SetTableToolSize(int rows, int columns) {
    m_nTableToolRows = rows;
    m_nTableToolColumns = columns;
  }
  // ---- the text tool ----
  // The view's own text tool, which edits the sheet's body text; the view
  // keeps it for its whole life. Null until one is given.
  CDrawTool* GetTextTool() const { return m_pTextTool.get(); }
  void SetTextTool(std::unique_ptr<CDrawTool> tool);

  // ---- the window unit ----
  // The unit that holds the view; borrowed, null until a unit holds it.
  void AttachUnitHost(IUnitHost* host) { m_pUnitHost = host; }
  IUnitHost* GetUnitHost() const { return m_pUnitHost; }

  // ---- what buttons and auto commands hand on ----
  // The view, its frame and the host do the work when the request arrives.
  enum class CommandTarget { kView, kFrame, kTopLevel };
  // Posts WM_COMMAND with the command id (lParam 0) to the view, to the frame
  // window that holds it, or to the top-level window above it.
  virtual void PostCommand(CommandTarget target, UINT commandId) { (void)target; (void)commandId; }
  // Sends the frame window that holds the view WM_COMMAND with the command id
  // and returns once the frame has handled it, for work that goes on with
  // what the command made (a new sheet): answers the view the frame shows
  // afterwards, this view when there is no frame.
  virtual CViewServices* SendFrameCommand(UINT commandId) {
    (void)commandId;
    return this;
  }
  // Sends the frame the request to activate the work sheet of that name.
  virtual void ActivateSheet(const std::string& name) { (void)name; }
  // The document the frame's open command (57601) opens next without asking.
  virtual void SetFrameOpenPath(const std::string& path) { (void)path; }
  // The scroll-bar codes of SB_PAGEUP and SB_PAGEDOWN.
  static constexpr UINT kScrollPageUp = 2;
  static constexpr UINT kScrollPageDown = 3;
  // Scrolls as a vertical scroll-bar code asks.
  virtual void ScrollVertically(UINT code) { (void)code; }
  // Raises the host's button-click event with the button's field name.
  virtual void FireButtonClick(const std::string& fieldName) { (void)fieldName; }

  // ---- the mouse tools' calls: confinement, selection, pages ----
  // Confines the mouse to a rectangle in screen pixels; null frees it.
  virtual void ClipCursor(const CRect* rectScreen);
  // False while the mouse is free.
  virtual bool GetClipCursor(CRect* rectScreen) const;
  CPoint ClientToScreen(CPoint pointPx) const;
  CRect ClientToScreenRect(const CRect& rectPx) const;
  // The first selected object whose rectangle holds the page point.
  virtual CBasicObj* HitTestSelection(CPoint point) const;
  // Clones the selected objects onto their pages; the clones replace the
  // originals in the selection, so that a drag moves the copies. An object
  // that refuses its copy leaves the selection and stays where it is. True
  // when anything was copied; otherwise the selection is as before.
  virtual bool CloneSelection();
  // Selects every object of the current page that the rectangle (page
  // units) meets.
  virtual void SelectWithinRect(const CRect& rect, bool add);
  virtual void Deselect(CBasicObj* obj);
  // The page of the current sheet under a client point, null when none.
  virtual CTablePage* PageFromPoint(CPoint pointPx) const;
  // A client point in 0.1 mm relative to the page.
  CPoint ClientToPagePoint(CPoint pointPx, const CTablePage* page) const;
  bool IsTextMode() const { return m_pCurrentTool != nullptr && m_pCurrentTool == GetTextTool(); }

 public:
  // ---- the formula dialog ----
  // The open formula dialog, which takes clicked cells; null when none is open.
  virtual ICellReferenceInput* GetFormulaInput() const { return nullptr; }

 public:
  // Places the objects on the clipboard as "Vexel Object" (ViewClipboard.cpp);
  // the editing view first asks the use password of each object that has
  // one and leaves out those it is not given. False when the clipboard
  // cannot be opened.
  virtual bool CopyObjectsToClipboard(const std::vector<CBasicObj*>& objects);

 protected:
  CVexelData* m_pDocument = nullptr;
  CWorkForm* m_pWorkForm = nullptr;
  CTablePage* m_pPage = nullptr;
  std::vector<CBasicObj*> m_selection;
  CDrawTool* m_pCurrentTool = nullptr;
  int m_nZoomMode = 0;
  int m_nZoom = 100;
  int m_nResolution = 96;
  int m_nResolutionX = 96;
  std::vector<std::pair<const CTablePage*, CPoint>> m_pageOrigins;
  CPoint m_ptLayoutOrigin;
  bool m_bInitialised = false;
  bool m_bHasInvalidAreas = false;
  bool m_bPrinting = false;
  bool m_bPrintPreview = false;
  bool m_bBlackPrint = false;
  bool m_bShowTrackers = true;
  bool m_bObjectMode = false;
  bool m_bInvalidationEnabled = true;
  int m_nRepaintHolds = 0;
  // What held invalidations cover; whole: the client area.
  struct SHeldRepaint {
    CRect rect;
    bool any = false;
    bool whole = false;
    bool erase = false;
  } m_heldRepaint;
  static inline bool s_bShowFieldNames = false;
  bool m_bTextBoxAutoInc = false;
  SPageDrawOptions m_drawOptions;
  std::vector<CBasicObj*> m_renderSet;
  CWindowServices* m_pWindow = nullptr;
  IUnitHost* m_pUnitHost = nullptr;
  CUndoManager m_undoManager;
  // The table tool's table.
  int m_nTableToolRows = 3;
  int m_nTableToolColumns = 5;
  std::unique_ptr<CDrawTool> m_pTextTool;
};
