/*
 * Creates the frame's child windows, lays them out and keeps the rulers in step with the active
 * view. Creating the window leads through OnCreate to OnCreateClient, which makes the rulers and
 * scroll bars before the first view, because MakeActive points the bars at that view. A change of
 * size or of ruler visibility runs RecalcLayout, which ends in UpdateRulers since the rulers
 * measure from the view's new place. A view that is removed leaves m_views at once, but its object
 * waits in m_retiredViews until the next idle message.
 */
#include "view/OFrame.h"

#include <algorithm>

#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Profile.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

namespace {
// The toggle commands store each ruler's state under these names, as "1" or "0", in
// kSettingsFileName.
constexpr const char* kBarStateSection = "BarState";
constexpr const char* kHorRulerKey = "HorRuler";
constexpr const char* kVerRulerKey = "VerRuler";
}  // namespace

// The range entries rely on consecutive ids, such as 33228 to 33230 for the three paste positions.
// Inserting at the end, 33357, lies apart from 33163 and 33164, so it has a range of one id, which
// still passes the id to the shared handler.
BEGIN_MESSAGE_MAP(COFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &COFrame::OnIdleUpdateFrame)
  ON_MESSAGE(kMessageActiveWorkForm, &COFrame::OnMessageActiveWorkForm)
  ON_MESSAGE(kMessageInsertWorkForm, &COFrame::OnMessageInsertWorkForm)
  ON_MESSAGE(kMessageUpdateRuler, &COFrame::OnMessageUpdateRuler)
  ON_MESSAGE(kMessageMoveCursorPos, &COFrame::OnMessageMoveCursorPos)
  ON_COMMAND(ID_TOGGLE_HOR_RULER, &COFrame::OnToggleHorRuler)
  ON_COMMAND(ID_TOGGLE_VER_RULER, &COFrame::OnToggleVerRuler)
  ON_UPDATE_COMMAND_UI(ID_TOGGLE_HOR_RULER, &COFrame::OnUpdateToggleHorRuler)
  ON_UPDATE_COMMAND_UI(ID_TOGGLE_VER_RULER, &COFrame::OnUpdateToggleVerRuler)
  ON_COMMAND_RANGE(ID_RULER_SCALE, ID_RULER_TABLE_HEADER, &COFrame::OnRulerMode)
  ON_UPDATE_COMMAND_UI_RANGE(ID_RULER_SCALE, ID_RULER_TABLE_HEADER, &COFrame::OnUpdateRulerMode)
  ON_COMMAND_RANGE(ID_INSERT_WORKFORM_LAST, ID_INSERT_WORKFORM_LAST, &COFrame::OnInsertWorkForm)
  ON_COMMAND_RANGE(ID_INSERT_WORKFORM_BEFORE, ID_INSERT_WORKFORM_AFTER, &COFrame::OnInsertWorkForm)
  ON_COMMAND(ID_COPY_WORKFORM, &COFrame::OnCopyWorkForm)
  ON_COMMAND_RANGE(ID_PASTE_WORKFORM_LAST, ID_PASTE_WORKFORM_AFTER, &COFrame::OnPasteWorkForm)
  ON_COMMAND(ID_DELETE_WORKFORM, &COFrame::OnDeleteWorkForm)
  ON_COMMAND(ID_RENAME_WORKFORM, &COFrame::OnRenameWorkForm)
  ON_COMMAND(ID_PREV_WORKFORM, &COFrame::OnPrevWorkForm)
  ON_COMMAND(ID_NEXT_WORKFORM, &COFrame::OnNextWorkForm)
  ON_UPDATE_COMMAND_UI(ID_INSERT_WORKFORM_LAST, &COFrame::OnUpdateSheetEdit)
  ON_UPDATE_COMMAND_UI_RANGE(ID_INSERT_WORKFORM_BEFORE, ID_INSERT_WORKFORM_AFTER, &COFrame::OnUpdateSheetEdit)
  ON_UPDATE_COMMAND_UI(ID_COPY_WORKFORM, &COFrame::OnUpdateSheetEdit)
  ON_UPDATE_COMMAND_UI(ID_RENAME_WORKFORM, &COFrame::OnUpdateSheetEdit)
  ON_UPDATE_COMMAND_UI(ID_DELETE_WORKFORM, &COFrame::OnUpdateDeleteWorkForm)
  ON_UPDATE_COMMAND_UI_RANGE(ID_PASTE_WORKFORM_LAST, ID_PASTE_WORKFORM_AFTER, &COFrame::OnUpdatePasteWorkForm)
  ON_COMMAND(ID_FRAME_DISABLED, &COFrame::OnNothing)
  ON_UPDATE_COMMAND_UI(ID_FRAME_DISABLED, &COFrame::OnUpdateDisabled)
  ON_COMMAND(ID_FRAME_KEPT_ENABLED_FIRST, &COFrame::OnNothing)
  ON_COMMAND(ID_FRAME_KEPT_ENABLED_LAST, &COFrame::OnNothing)
  ON_COMMAND(ID_FILE_NEW, &COFrame::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &COFrame::OnFileOpen)
  ON_COMMAND(ID_FILE_SAVE, &COFrame::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, &COFrame::OnFileSaveAs)
  ON_COMMAND(ID_PROTECT_DOCUMENT, &COFrame::OnProtectDocument)
  ON_COMMAND(ID_SET_FILE_PASSWORD, &COFrame::OnSetFilePassword)
  ON_COMMAND(ID_FILE_INFO, &COFrame::OnFileInfo)
  ON_UPDATE_COMMAND_UI(ID_SET_FILE_PASSWORD, &COFrame::OnUpdateDocumentDialog)
  ON_UPDATE_COMMAND_UI(ID_FILE_INFO, &COFrame::OnUpdateDocumentDialog)
  ON_COMMAND(ID_EXPORT_PAGE_BITMAPS, &COFrame::OnExportPageBitmaps)
  ON_COMMAND(ID_FILE_PRINT_SETUP, &COFrame::OnFilePrintSetup)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, &COFrame::OnFilePrintPreview)
END_MESSAGE_MAP()

COFrame::COFrame() = default;

// The window goes while the members still exist, since its child windows belong to the views,
// rulers and bars that are destroyed after this body.
COFrame::~COFrame() {
  if (IsWindow()) DestroyWindow();
}

// The document must be in place before Create, because the first view is bound to it while the
// window is being created. If none was given or set before, GetDocData makes one at that moment.
bool COFrame::CreateInParent(CWnd* parent, const CRect& rect, UINT id, std::unique_ptr<CVexelData> document) {
  if (document) m_pDocData = std::move(document);
  return Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

// Works before and after creation: the pointers are kept for MakeView and also handed to the views
// that already exist.
void COFrame::SetViewHosts(IViewEventSink* sink, IUnitHost* unitHost) {
  m_pEventSink = sink;
  m_pUnitHost = unitHost;
  for (const auto& view : m_views) {
    view->SetEventSink(sink);
    view->AttachUnitHost(unitHost);
  }
}

CVexelData* COFrame::GetDocData() {
  if (!m_pDocData) {
    m_pDocData = std::make_unique<CVexelData>();
    m_pDocData->NewDocument();
    // The new document has one sheet, so counting starts again at 1 and the next sheet is named
    // with 2.
    m_nSheetCounter = 1;
  }
  return m_pDocData.get();
}

// Gives null for no window and for a window that is not a table view. GetActiveTableView comes
// here only when the active window is not the one MakeActive stored.
CTableView* COFrame::ActiveViewAsTable(CWnd* active) { return dynamic_cast<CTableView*>(active); }

CWorkForm* COFrame::GetActiveWorkForm() const {
  const CTableView* view = GetActiveTableView();
  return view != nullptr ? view->GetCurrentWorkForm() : nullptr;
}

// An index outside the array gives null, so callers need not check the range first.
CTableView* COFrame::GetView(int index) const {
  return index >= 0 && index < GetViewCount() ? m_views[size_t(index)].get() : nullptr;
}

// Looks only at views still in m_views, so a retired view is not found. The active view answers to
// 0xE900 and not to its sheet's own id.
CTableView* COFrame::FindViewById(int id) const {
  for (const auto& view : m_views) {
    if (int(view->GetDlgCtrlID()) == id) return view.get();
  }
  return nullptr;
}

// ---- creation and layout ----

int COFrame::OnCreate() {
  // An answer of -1 makes the window creation fail, which CreateInParent reports as false.
  if (CWnd::OnCreate() == -1) return -1;
  return OnCreateClient() ? 0 : -1;
}

bool COFrame::OnCreateClient() {
  // Create answers the ruler's thickness, and 0 means that it failed.
  const int horThickness = m_wndHorRuler.Create(this, WS_VISIBLE, kHorRulerId);
  const int verThickness = m_wndVerRuler.Create(this, WS_VISIBLE, kVerRulerId);
  if (horThickness == 0 || verThickness == 0) return false;
  // The horizontal ruler also covers the corner above the vertical one, so it has to know how wide
  // that one is.
  m_wndHorRuler.SetNeighbourThickness(verThickness);
  // Both flags must agree with the WS_VISIBLE above, because RecalcLayout reserves space by them;
  // m_bVerRulerShown starts out false.
  m_bHorRulerShown = true;
  m_bVerRulerShown = true;
  // The size of 1 by 1 is only a start: the bars are created hidden, and RecalcLayout places and
  // shows them once a view is active.
  if (!m_wndHScroll.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 1, 1), this, AFX_IDW_HSCROLL_FIRST) ||
      !m_wndVScroll.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 1, 1), this, AFX_IDW_VSCROLL_FIRST) ||
      !m_wndSizeBox.Create(WS_CHILD, CRect(0, 0, 1, 1), this, kSizeBoxId))
    return false;
  m_wndSizeBox.SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  // A failed MakeView passes through AdoptView as null, so one test covers both.
  CTableView* first = AdoptView(MakeView(int(AFX_IDW_PANE_FIRST), true));
  if (first == nullptr) return false;
  MakeActive(first);
  BindView(*first);
  if (!m_wndSheetTab.Create(this, GetDocData(), GetSysColor(COLOR_BTNFACE))) return false;
  RecalcLayout();
  return true;
}

// The view gets its hosts here but no document; BindView adds that later. Null when the window
// cannot be created.
std::unique_ptr<CTableView> COFrame::MakeView(int id, bool visible) {
  auto view = std::make_unique<CTableView>();
  const CRect client = GetClientRect();
  if (!view->Create(WS_CHILD | WS_BORDER | (visible ? WS_VISIBLE : 0), client, this, UINT(id))) return nullptr;
  view->SetEventSink(m_pEventSink);
  view->AttachUnitHost(m_pUnitHost);
  return view;
}

// The array holds pointers to the views, so the returned address stays good when the array grows.
CTableView* COFrame::AdoptView(std::unique_ptr<CTableView> view) {
  if (!view) return nullptr;
  m_views.push_back(std::move(view));
  return m_views.back().get();
}

// The frame's active view and the typed copy must change together, or GetActiveTableView falls
// back to the slower cast. Null clears both and detaches the scroll bars.
void COFrame::MakeActive(CTableView* view) {
  SetActiveView(view);
  m_pActiveTableView = view;
  // The bars are shared: their codes go to whichever view is active.
  m_wndHScroll.SetNotifyWindow(view);
  m_wndVScroll.SetNotifyWindow(view);
}

// WM_INITIALUPDATE is sent, not posted, so the view has handled it before the caller goes on.
void COFrame::BindView(CTableView& view) {
  view.SetDocData(GetDocData(), 0);
  view.SendMessage(WM_INITIALUPDATE);
}

void COFrame::DestroyViewAt(int index) {
  if (index < 0 || index >= GetViewCount()) return;
  // The view leaves the array first, so that no lookup finds it while its window is being
  // destroyed.
  std::unique_ptr<CTableView> view = std::move(m_views[size_t(index)]);
  m_views.erase(m_views.begin() + index);
  // Clears the active pointers and the scroll bars' target before the window they name is gone.
  if (GetActiveView() == view.get()) MakeActive(nullptr);
  view->DestroyWindow();
  m_retiredViews.push_back(std::move(view));
}

void COFrame::DestroyViewsButActive() {
  // Runs backwards because each removal moves the later views down. With three views and the
  // middle one active, it removes 2 and then 0; without an active view it removes them all.
  for (int i = GetViewCount() - 1; i >= 0; --i) {
    if (m_views[size_t(i)].get() != GetActiveView()) DestroyViewAt(i);
  }
}

void COFrame::RecalcLayout() {
  if (!IsWindow()) return;
  CRect client = GetClientRect();
  SSizeParentParams layout{client, true};
  // The rulers take their strips in creation order: the horizontal one the
  // whole top, the vertical one the left of what remains.
  m_wndHorRuler.SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
  m_wndVerRuler.SendMessage(WM_SIZEPARENT, 0, LPARAM(&layout));
  // Starts again from the full client area; what the rulers left in `layout` is not read. For
  // example, with a client of 800 by 600, bars of 16 and rulers of 20, the view gets 20, 20, 784,
  // 584. The tab bar then runs from 20 to 370 and the horizontal scroll bar from 370 to 784, both
  // below the view.
  CRect rc = client;
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL) - 1;
  const int barHeight = GetSystemMetrics(SM_CYHSCROLL) - 1;
  const bool hasView = GetActiveView() != nullptr;
  if (hasView) {
    rc.right -= barWidth;
    rc.bottom -= barHeight;
  }
  if (m_bHorRulerShown) rc.top += m_wndHorRuler.GetWindowRectInParent().Height();
  if (m_bVerRulerShown) rc.left += m_wndVerRuler.GetWindowRectInParent().Width();
  // In a very small frame the view shrinks to nothing instead of getting a negative size: at a
  // width of 30, right would be 14 and is raised to 20.
  rc.right = std::max(rc.right, rc.left);
  rc.bottom = std::max(rc.bottom, rc.top);
  // The tab bar takes its full width first. If the frame is narrower than that, the horizontal
  // scroll bar is left with no width.
  const int tabRight = std::min(rc.left + m_nTabBarWidth, rc.right);
  if (m_wndSheetTab.IsWindow()) m_wndSheetTab.MoveWindow(CRect(rc.left, rc.bottom, tabRight, rc.bottom + barHeight));
  m_wndHScroll.MoveWindow(CRect(tabRight, rc.bottom, rc.right, rc.bottom + barHeight));
  m_wndVScroll.MoveWindow(CRect(rc.right, rc.top, rc.right + barWidth, rc.bottom));
  m_wndSizeBox.MoveWindow(CRect(rc.right, rc.bottom, rc.right + barWidth, rc.bottom + barHeight));
  const int show = hasView ? SW_SHOW : SW_HIDE;
  m_wndHScroll.ShowWindow(show);
  m_wndVScroll.ShowWindow(show);
  m_wndSizeBox.ShowWindow(show);
  // Only the active view is moved. The others keep their old place until a layout runs while they
  // are active.
  if (CWnd* view = GetActiveView()) view->MoveWindow(rc);
  // Must come after the move, since the rulers read the view's rectangle.
  UpdateRulers();
}

void COFrame::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
  // The tab bar is the last child to be created, so it is tested before use here and in
  // RecalcLayout.
  if (m_wndSheetTab.IsWindow()) m_wndSheetTab.Invalidate(true);
  m_wndHorRuler.Invalidate(true);
  m_wndVerRuler.Invalidate(true);
}

// ---- messages ----

LRESULT COFrame::OnIdleUpdateFrame(WPARAM wParam, LPARAM lParam) {
  OnIdleUpdateCmdUI(wParam, lParam);
  // Stands before the visibility test, so that a hidden frame frees its retired views too.
  m_retiredViews.clear();
  if (!IsWindowVisible()) return 0;
  // The rulers read the selection; the unit hears that the view changed.
  if (m_wndHorRuler.IsWindowVisible()) m_wndHorRuler.OnUpdateCmdUI(this, wParam != 0);
  if (m_wndVerRuler.IsWindowVisible()) m_wndVerRuler.OnUpdateCmdUI(this, wParam != 0);
  if (GetParent() != nullptr) GetParent()->SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
  return 0;
}

LRESULT COFrame::OnMessageActiveWorkForm(WPARAM wParam, LPARAM lParam) {
  // A name takes precedence over the index, so a caller that means the index must pass 0 in
  // lParam.
  if (lParam != 0) return ActivateWorkFormByName(reinterpret_cast<const char*>(lParam));
  return ActivateWorkForm(int(wParam));
}

LRESULT COFrame::OnMessageInsertWorkForm(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) return 0;
  // Ownership passes here, before anything can refuse the sheet, so the sender must not delete it
  // whatever the answer.
  std::unique_ptr<CWorkForm> workForm(reinterpret_cast<CWorkForm*>(lParam));
  // Positions above 2 count as the last one, so that 7 also inserts at the end.
  return InsertWorkForm(SheetPosition(std::min<WPARAM>(wParam, 2)), std::move(workForm)).empty() ? 0 : 1;
}

LRESULT COFrame::OnMessageUpdateRuler(WPARAM, LPARAM) {
  // Reads the member and not GetDocData, so that this message does not create a document. The
  // document's switch holds back only this path; RecalcLayout updates the rulers regardless.
  if (m_pDocData && m_pDocData->IsRulerUpdateOn() == 1) UpdateRulers();
  return 0;
}

// lParam points to the sender's own point, so it is passed on with SendMessage, which returns
// before that point can go away.
LRESULT COFrame::OnMessageMoveCursorPos(WPARAM wParam, LPARAM lParam) {
  m_wndHorRuler.SendMessage(kMessageMoveCursorPos, wParam, lParam);
  m_wndVerRuler.SendMessage(kMessageMoveCursorPos, wParam, lParam);
  return 0;
}

// ---- rulers ----

void COFrame::UpdateRulers() {
  UpdateHorRuler();
  UpdateVerRuler();
}

void COFrame::UpdateHorRuler() {
  CTableView* view = GetActiveTableView();
  if (view == nullptr || view->GetCurrentWorkForm() == nullptr || !m_wndHorRuler.IsWindow()) return;
  const CRect client = view->GetWindowRectInParent();
  const CRect ruler = m_wndHorRuler.GetWindowRectInParent();
  // The page's origin in the view's client pixels, so it moves as the view scrolls.
  const CPoint origin = view->LayoutToClientPoint(view->GetPageOrigin(view->GetCurrentPage()));
  // The view's edges are given relative to the ruler. In the layout example the ruler starts at 0
  // and the view spans 20 to 784, so these are passed as they are.
  m_wndHorRuler.SetViewMeasures(view->GetCurrentWorkForm()->GetPageSize().cx, view->GetZoom(), origin.x,
                                client.left - ruler.left, client.right - ruler.left);
}

void COFrame::UpdateVerRuler() {
  CTableView* view = GetActiveTableView();
  if (view == nullptr || view->GetCurrentWorkForm() == nullptr || !m_wndVerRuler.IsWindow()) return;
  const CRect client = view->GetWindowRectInParent();
  const CRect ruler = m_wndVerRuler.GetWindowRectInParent();
  const CPoint origin = view->LayoutToClientPoint(view->GetPageOrigin(view->GetCurrentPage()));
  // The vertical ruler starts below the horizontal one, so in the same example a view from 20 to
  // 584 is passed as 0 and 564.
  m_wndVerRuler.SetViewMeasures(view->GetCurrentWorkForm()->GetPageSize().cy, view->GetZoom(), origin.y,
                                client.top - ruler.top, client.bottom - ruler.top);
}

// The flag is set before the layout, which reads it to reserve the strip. Nothing is stored here;
// only the toggle command writes the setting.
void COFrame::ShowHorRuler(bool show) {
  m_bHorRulerShown = show;
  m_wndHorRuler.ShowWindow(show ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

void COFrame::ShowVerRuler(bool show) {
  m_bVerRulerShown = show;
  m_wndVerRuler.ShowWindow(show ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

void COFrame::OnToggleHorRuler() {
  ShowHorRuler(!m_bHorRulerShown);
  WritePrivateProfileString(kBarStateSection, kHorRulerKey, m_bHorRulerShown ? "1" : "0", kSettingsFileName);
}

void COFrame::OnToggleVerRuler() {
  ShowVerRuler(!m_bVerRulerShown);
  WritePrivateProfileString(kBarStateSection, kVerRulerKey, m_bVerRulerShown ? "1" : "0", kSettingsFileName);
}

void COFrame::OnUpdateToggleHorRuler(CCmdUI* cmdUi) { cmdUi->SetCheck(m_bHorRulerShown ? 1 : 0); }
void COFrame::OnUpdateToggleVerRuler(CCmdUI* cmdUi) { cmdUi->SetCheck(m_bVerRulerShown ? 1 : 0); }

// The distance from ID_RULER_SCALE is the mode: 33282 gives 0, 33283 gives 1 and 33284 gives 2.
// The vertical ruler goes no further than kLabels, so the table header mode reaches only the
// horizontal one.
void COFrame::OnRulerMode(UINT id) {
  const int horMode = int(id - ID_RULER_SCALE);
  m_wndHorRuler.SetBandMode(horMode);
  m_wndVerRuler.SetBandMode(std::min(horMode, int(CRulerBar::kLabels)));
  m_wndHorRuler.Invalidate(true);
  m_wndVerRuler.Invalidate(true);
}

// The check mark follows the horizontal ruler, because the vertical one may hold a lower mode than
// the one chosen.
void COFrame::OnUpdateRulerMode(CCmdUI* cmdUi) {
  cmdUi->Enable(m_wndHorRuler.HasTableBand());
  cmdUi->SetCheck(m_wndHorRuler.GetBandMode() == int(cmdUi->m_nID - ID_RULER_SCALE) ? 1 : 0);
}

void COFrame::OnUpdateDisabled(CCmdUI* cmdUi) { cmdUi->Enable(false); }
