// The editing view: binding to a document and a window, routing commands
// through its own map and then its command groups, the core commands (sheet
// switching, the overwrite switch, reflow), and what buttons, auto commands
// and the clipboard hand on.

#include "view/TableView.h"

#include "dialogs/FastInputMenuDataDlg.h"
#include "dialogs/InputPasswordDlg.h"
#include "model/BasicObj.h"
#include "model/ObjectClipboard.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/ComboBox.h"
#include "platform/DragDrop.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/WinMessages.h"
#include "text/TextSwitches.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/PageNumTip.h"
#include "view/PrintPreviewView.h"
#include "view/TableViewGroups.h"
#include "view/TopCellTip.h"
#include "view/ViewAccelerators.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEventSink.h"

namespace {
constexpr int IDS_SEAL_PASSWORD = 41688;  // 印章密码
constexpr int IDS_SEAL_PASSWORD_PROMPT = 42092;  // 请输入印章使用密码:
constexpr int kWholePageMode = 4;
constexpr UINT kMessageUpdateRuler = 0x824A;
constexpr UINT kCloseFileCommand = 0xE102;

constexpr UINT kMessageActiveWorkForm = 0x8248;
constexpr int IDS_OVERWRITE = 59140;  // 改写
constexpr int IDS_INSERT = 41687;     // 插入
}  // namespace

BEGIN_MESSAGE_MAP(CTableView, CScrollView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_MESSAGE(WM_IME_COMPOSITION, &CTableView::OnImeComposition)
  ON_MESSAGE(kMessageInsertChar, &CTableView::OnMessageInsertChar)
  ON_COMMAND_RANGE(ID_SWITCH_WORKFORM_FIRST, ID_SWITCH_WORKFORM_LAST, &CTableView::OnSwitchWorkForm)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SWITCH_WORKFORM_FIRST, ID_SWITCH_WORKFORM_LAST, &CTableView::OnUpdateSwitchWorkForm)
  ON_COMMAND(ID_TOGGLE_OVERWRITE, &CTableView::OnToggleOverwrite)
  ON_UPDATE_COMMAND_UI(ID_TOGGLE_OVERWRITE, &CTableView::OnUpdateOverwrite)
  ON_COMMAND(ID_REFLOW_PAGES, &CTableView::OnReflowPages)
  ON_COMMAND(ID_EDIT_QUICK_INPUT_MENU, &CTableView::OnEditQuickInputMenu)
  ON_WM_RBUTTONDOWN()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CTableView::CTableView(CVexelData* document) {
  m_pDocument = document;
  m_nZoomMode = kWholePageMode;
  SetTextTool(std::make_unique<CTextTool>());
  m_pCurrentTool = GetTextTool();
  m_nMoveStep = GetSettingInt("MoveStep", m_nMoveStep);
  m_pGroups = std::make_unique<CTableViewGroups>(*this);
}

CTableView::~CTableView() { DiscardPrintPreviewOf(*this); }

void CTableView::SetTipText(const std::string& text, int fit) {
  if (m_pCellTip) m_pCellTip->SetTipText(text, fit);
}

int CTableView::OnCreate() {
  if (CWnd::OnCreate() == -1) return -1;
  AttachWindow(this);
  SetAccelerators(ViewAccelerators());
  m_pCellTip = std::make_unique<CTopCellTip>();
  m_pCellTip->CreateFor(this);
  RegisterDropTarget(*this, &Groups().Get<CClipboardCommands>());
  return 0;
}

void CTableView::OnDestroy() {
  RegisterDropTarget(*this, nullptr);
  // The frame still holds the document while its views are destroyed.
  ReleaseSheets();
  // The tips go with the window they stand for, and no timer of theirs outlives it.
  m_pCellTip.reset();
  m_pPageNumTip.reset();
  AttachWindow(nullptr);
  CWnd::OnDestroy();
}

void CTableView::SetDocData(CVexelData* document, int initial) {
  m_pDocument = document;
  if (initial != 0 && document != nullptr) OnInitialUpdate();
}

void CTableView::ReleaseSheets() {
  if (m_pDocument == nullptr) return;
  for (int i = 0; i < m_pDocument->GetWorkFormCount(); ++i) {
    CWorkForm* sheet = m_pDocument->GetWorkForm(i);
    if (sheet != nullptr && sheet->GetView() == this) sheet->SetView(nullptr);
  }
}

void CTableView::OnInitialUpdate() {
  ReleaseSheets();
  m_pPageNumTip = std::make_unique<CPageNumTip>(*this);
  m_selection.clear();
  m_visiblePages.clear();
  m_pageOrigins.clear();
  m_pPage = nullptr;
  m_pWorkForm = nullptr;
  if (IsWindow()) {
    std::unique_ptr<CDC> dc = GetClientDC();
    if (dc) SetResolution(dc->GetDeviceCaps(LOGPIXELSY), dc->GetDeviceCaps(LOGPIXELSX));
  }
  CWorkForm* sheet = nullptr;
  if (m_pDocument != nullptr) {
    const int index = m_pDocument->GetWorkFormIndexById(int(GetDlgCtrlID()));
    sheet = m_pDocument->GetWorkForm(index >= 0 ? index : 0);
  }
  if (sheet == nullptr || sheet->GetPageCount() == 0) {
    // A document without pages cannot be shown: the application closes it.
    if (CWnd* top = GetTopLevelParent(); top != nullptr && top != this) top->PostMessage(WM_COMMAND, kCloseFileCommand);
    return;
  }
  m_pWorkForm = sheet;
  // The sheet reflows and recalculates through the view that shows it.
  sheet->SetView(this);
  // A sheet stored without its body columns (older pages carry none) gets
  // them now: without a column there is nowhere to type and no caret.
  if (sheet->GetColumnById(0) == nullptr)
    for (int i = 0; i < sheet->GetPageCount(); ++i) sheet->GetPage(i)->LayoutColumns(m_pDocument);
  m_pPage = sheet->GetPage(0);
  m_visiblePages.push_back(m_pPage);
  NotifyUpdateRuler();
  sheet->UpdatePageNumbers(this);
  SetZoom(sheet->GetZoomMode(), sheet->GetZoom());
  SetInitialised(true);
}

void CTableView::OnSize(UINT type, int cx, int cy) {
  CScrollView::OnSize(type, cx, cy);
  m_clientSize = CSize(cx, cy);
  if (m_pDocument != nullptr && m_pDocument->GetWorkFormCount() > 0 && m_pWorkForm != nullptr) {
    SetZoom(m_nZoomMode, m_nZoom);
    // The caret belongs to the window with the focus.
    if (CWnd::GetFocus() == this) RestoreCarets();
  }
  SetHasInvalidAreas(true);
}

void CTableView::OnSetFocus(CWnd* old) {
  CScrollView::OnSetFocus(old);
  RestoreCarets();
}

void CTableView::OnKillFocus(CWnd* next) {
  CScrollView::OnKillFocus(next);
  DestroyCaret();
}

void CTableView::RestoreCarets() {
  if (m_pWorkForm == nullptr) return;
  if (IsTextMode()) OwnTextTool()->UpdateCaret(this, CaretScroll::kKeep);
  if (m_selection.size() == 1) m_selection.front()->UpdateCaret(this);
}

void CTableView::NotifyUpdateRuler() {
  if (IsWindow() && GetParent() != nullptr) GetParent()->PostMessage(kMessageUpdateRuler, 0, 0);
}

bool CTableView::AskUsePassword(const CBasicObj& obj, int captionId) {
  const std::string password = obj.GetPassword();
  if (password.empty()) return true;
  CInputPasswordDlg dlg(nullptr, LoadStringRes(captionId));
  dlg.m_strExpected = password;
  dlg.m_strPrompt = LoadStringRes(IDS_SEAL_PASSWORD_PROMPT);
  return dlg.DoModal() == IDOK;
}

bool CTableView::CopyToClipboard(const std::vector<CBasicObj*>& objects) {
  // A copy: the list may be the selection that a refusal shortens.
  const std::vector<CBasicObj*> asked = objects;
  std::vector<CBasicObj*> kept;
  for (CBasicObj* obj : asked) {
    if (obj == nullptr) continue;
    if (AskUsePassword(*obj, IDS_SEAL_PASSWORD)) kept.push_back(obj);
    else if (IsObjectSelected(obj)) Deselect(obj);
  }
  if (kept.empty() || !PutObjectsOnClipboard(std::vector<const CBasicObj*>(kept.begin(), kept.end()))) return false;
  CopyBitmapToClipboard(kept);
  return true;
}

CPoint CTableView::SealInsertPoint() const {
  if (const CBasicObj* first = GetFirstSelected()) return {first->GetLeft(), first->GetTop()};
  if (CDrawTool::FindTool(CDrawTool::s_nKind) != nullptr) return CDrawTool::s_ptDown;
  return {0, 0};
}

// ---- routing ----

bool CTableView::OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe) {
  if (CScrollView::OnCmdMsg(id, code, cmdUi, probe)) return true;
  return m_pGroups != nullptr &&
         Groups().AnyTakes([&](CViewCommandGroup& group) { return group.OnCmdMsg(id, code, cmdUi, probe); });
}

bool CTableView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CScrollView::OnWndMsg(message, wParam, lParam, result)) return true;
  return m_pGroups != nullptr && Groups().AnyTakes([&](CViewCommandGroup& group) {
    return group.OnGroupMessage(message, wParam, lParam, *result);
  });
}

bool CTableView::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A control names itself in lParam; its notification may belong to a group.
  const UINT code = HIWORD(wParam), id = LOWORD(wParam);
  if (lParam != 0 && FindControlEntry(code, id) == nullptr && m_pGroups != nullptr &&
      Groups().AnyTakes([&](CViewCommandGroup& group) { return group.OnGroupControl(code, id, lParam); }))
    return true;
  if (CScrollView::OnCommand(wParam, lParam)) return true;
  // The view's keys and menus name frame commands too (the sheet keys, new,
  // save); the frame takes what the view leaves.
  return lParam == 0 && GetParent() != nullptr && GetParent()->OnCmdMsg(id, CN_COMMAND, nullptr);
}

void CTableView::OnSwitchWorkForm(UINT id) {
  if (GetParent() != nullptr) GetParent()->SendMessage(kMessageActiveWorkForm, id - ID_SWITCH_WORKFORM_FIRST, 0);
}

void CTableView::OnUpdateSwitchWorkForm(CCmdUI* cmdUi) { (void)cmdUi; }

void CTableView::OnToggleOverwrite() { SetOverwriteMode(!IsOverwriteMode()); }

void CTableView::OnEditQuickInputMenu() {
  CFastInputMenuDataDlg editor(this);
  editor.DoModal();
}

void CTableView::OnUpdateOverwrite(CCmdUI* cmdUi) {
  cmdUi->SetText(LoadStringRes(IsOverwriteMode() ? IDS_OVERWRITE : IDS_INSERT));
}

void CTableView::OnReflowPages() {
  if (m_pWorkForm == nullptr) return;
  m_pWorkForm->ReflowPages(this);
  if (IsWindow()) InvalidateRect(nullptr, true);
}

// ---- what buttons and auto commands hand on ----

void CTableView::PostCommand(CommandTarget target, UINT commandId) {
  CWnd* to = this;
  if (target == CommandTarget::kFrame) to = GetParent();
  else if (target == CommandTarget::kTopLevel) to = GetTopLevelParent();
  if (to != nullptr && IsWindow()) to->PostMessage(WM_COMMAND, commandId, 0);
}

void CTableView::ActivateSheet(const std::string& name) {
  // By name: lParam carries the text, valid while the frame handles it.
  if (GetParent() != nullptr) GetParent()->SendMessage(kMessageActiveWorkForm, 0, LPARAM(name.c_str()));
}

void CTableView::FireButtonClick(const std::string& fieldName) {
  if (m_pEventSink != nullptr) m_pEventSink->FireButtonClick(fieldName);
}

void CTableView::PostMouseMove(CPoint pointPx) {
  if (IsWindow()) PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pointPx.x, pointPx.y));
}
