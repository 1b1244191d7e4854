// The unit window: its messages, its properties and the event function.

#include "hostlib/UnitWnd.h"

#include <vector>

#include "hostlib/HostCalls.h"
#include "model/VexelData.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

namespace {

constexpr UINT kEditorHostId = 1;
constexpr int kNoEvent = -1;

// The host event of an internal code.
int HostEventOf(int code) {
  if (code >= int(UnitEvent::kLButtonDown) && code <= int(UnitEvent::kFontSize)) return code - 1;
  if (code >= int(UnitEvent::kBeforeOpen) && code <= int(UnitEvent::kKeyDown)) return code - 2;
  switch (UnitEvent(code)) {
    case UnitEvent::kCtrlKeyDown: return 13;
    case UnitEvent::kPopupMenu: return 14;
    case UnitEvent::kMenuItem: return 15;
    default: return kNoEvent;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CUnitWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CUnitWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CUnitWnd::CUnitWnd(int32_t windowId, int32_t unitId, bool designMode)
    : m_nWindowId(windowId), m_nUnitId(unitId), m_bDesignMode(designMode) {
  SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
}

CUnitWnd::~CUnitWnd() = default;

// ---- properties ----

void CUnitWnd::ApplyProperty(CUnitProperties::Property property) {
  const int32_t value = m_properties.Get(property);
  switch (property) {
    case CUnitProperties::kTextBoxAutoInc: m_bTextBoxAutoInc = value != 0; break;
    case CUnitProperties::kContextMenu: m_nContextMenu = int16_t(value); break;
    case CUnitProperties::kWorkSheetMenu: m_bWorkSheetMenu = value != 0; break;
    case CUnitProperties::kPrintSetupDlg: m_bPrintSetupDlg = value != 0; break;
    // The rulers are the frame's; until it holds them the stored value is all there is.
    case CUnitProperties::kHorRuler:
    case CUnitProperties::kVerRuler:
    case CUnitProperties::kCount: break;
  }
}

void CUnitWnd::ApplyAllProperties() {
  for (int i = 0; i < CUnitProperties::kCount; ++i) ApplyProperty(CUnitProperties::Property(i));
}

int32_t CUnitWnd::CurrentPropertyValue(CUnitProperties::Property property) const {
  switch (property) {
    case CUnitProperties::kTextBoxAutoInc: return m_bTextBoxAutoInc ? 1 : 0;
    case CUnitProperties::kContextMenu: return m_nContextMenu;
    case CUnitProperties::kWorkSheetMenu: return m_bWorkSheetMenu ? 1 : 0;
    case CUnitProperties::kPrintSetupDlg: return m_bPrintSetupDlg ? 1 : 0;
    default: return m_properties.Get(property);
  }
}

// ---- events ----

intptr_t CUnitWnd::RaiseEvent(UnitEvent code, std::initializer_list<SUnitEventArg> args) {
  return UnitEventProc(*this, int(code), args);
}

intptr_t CUnitWnd::UnitEventProc(CUnitWnd& unit, int code, std::initializer_list<SUnitEventArg> args) {
  const int event = HostEventOf(code);
  if (event == kNoEvent) return code - 1;
  SHostEventRecord record{};
  record.m_nWindowId = unit.m_nWindowId;
  record.m_nUnitId = unit.m_nUnitId;
  record.m_nEvent = event;
  // The handler may change whatever the texts came from: it gets copies.
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (const SUnitEventArg& arg : args) {
    if (record.m_nArgCount == kMaxEventArgs) break;
    SHostEventArg& slot = record.m_args[record.m_nArgCount++];
    switch (arg.kind) {
      case SUnitEventArg::Kind::kText:
        texts.push_back(arg.text != nullptr ? *arg.text : std::string());
        slot.m_value = reinterpret_cast<intptr_t>(texts.back().c_str());
        slot.m_dtDataType = kHostTypeText;
        slot.m_dwState = 1;
        break;
      case SUnitEventArg::Kind::kInt:
        slot.m_value = arg.value;
        slot.m_dtDataType = kHostTypeInt;
        break;
      case SUnitEventArg::Kind::kLogical:
        slot.m_value = arg.value;
        slot.m_dtDataType = kHostTypeLogical;
        break;
    }
  }
  return NotifyHost(kHostEvent, reinterpret_cast<intptr_t>(&record), 0);
}

void CUnitWnd::FireFontChanged(const std::string& face) { RaiseEvent(UnitEvent::kFontName, {SUnitEventArg::Text(face)}); }

void CUnitWnd::FireFontSizeChanged(int size) { RaiseEvent(UnitEvent::kFontSize, {SUnitEventArg::Int(size)}); }

void CUnitWnd::FireButtonClick(const std::string& alias) {
  RaiseEvent(UnitEvent::kButtonClick, {SUnitEventArg::Text(alias)});
}

void CUnitWnd::FireKeyDown(int key, int) {
  // The key code travels as its 16 bits, sign-extended.
  RaiseEvent(UnitEvent::kKeyDown, {SUnitEventArg::Int(int16_t(key)), SUnitEventArg::Logical(key == VK_CONTROL)});
}

int CUnitWnd::FireCtrlKeyDown(int key, int) {
  return int(RaiseEvent(UnitEvent::kCtrlKeyDown, {SUnitEventArg::Int(int16_t(key)), SUnitEventArg::Logical(true)}));
}

void CUnitWnd::FireMenuItemClick(const std::string& caption) {
  RaiseEvent(UnitEvent::kMenuItem, {SUnitEventArg::Text(caption)});
}

// ---- the window ----

int CUnitWnd::OnCreate() {
  if (CWnd::OnCreate() == -1) return -1;
  return CreateEditor() ? 0 : -1;
}

bool CUnitWnd::CreateEditor() {
  m_pDocument = std::make_unique<CVexelData>();
  m_pDocument->NewDocument();
  const CRect client = GetClientRect();
  m_pEditorHost = std::make_unique<CWnd>();
  if (!m_pEditorHost->Create(WS_CHILD | WS_VISIBLE, client, this, kEditorHostId)) return false;
  m_pEditorHost->SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  m_pHBar = std::make_unique<CScrollBar>();
  m_pVBar = std::make_unique<CScrollBar>();
  m_pView = std::make_unique<CTableView>(m_pDocument.get());
  const CRect none;
  if (!m_pHBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, m_pEditorHost.get(), AFX_IDW_HSCROLL_FIRST) ||
      !m_pVBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, m_pEditorHost.get(), AFX_IDW_VSCROLL_FIRST) ||
      !m_pView->Create(WS_CHILD | WS_VISIBLE, none, m_pEditorHost.get(), AFX_IDW_PANE_FIRST))
    return false;
  m_pView->SetEventSink(this);
  LayoutEditor(client.Width(), client.Height());
  m_pView->SetDocData(m_pDocument.get(), 0);
  m_pView->SendMessage(WM_INITIALUPDATE);
  return true;
}

void CUnitWnd::LayoutEditor(int cx, int cy) {
  if (m_pEditorHost == nullptr || !m_pEditorHost->IsWindow()) return;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const int viewCx = std::max(0, cx - bar);
  const int viewCy = std::max(0, cy - bar);
  m_pEditorHost->MoveWindow(CRect(0, 0, cx, cy));
  m_pHBar->MoveWindow(CRect(0, viewCy, viewCx, cy));
  m_pVBar->MoveWindow(CRect(viewCx, 0, cx, viewCy));
  m_pView->MoveWindow(CRect(0, 0, viewCx, viewCy));
}

void CUnitWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  LayoutEditor(cx, cy);
  Invalidate();
}

void CUnitWnd::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  if (m_pView != nullptr && m_pView->IsWindow()) m_pView->SetFocus();
}

bool CUnitWnd::OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe) {
  // The editor first, as the frame offers commands to its view first.
  if (m_pView != nullptr && m_pView->IsWindow() && m_pView->OnCmdMsg(id, code, cmdUi, probe)) return true;
  return CWnd::OnCmdMsg(id, code, cmdUi, probe);
}

void CUnitWnd::PostNcDestroy() {
  NotifyHost(kHostUnitDestroyed, m_nWindowId, m_nUnitId);
  delete this;
}

// ---- printing and zoom ----

namespace {
constexpr UINT kFilePrintSetupCommand = 57606;
constexpr UINT kFilePrintCommand = 57607;
constexpr UINT kFilePrintPreviewCommand = 57609;
constexpr int kZoomModePercent = 1;
}  // namespace

void CUnitWnd::Print(bool setupDialog) {
  m_bPrintSetupDlg = setupDialog;
  m_properties.Set(CUnitProperties::kPrintSetupDlg, setupDialog ? 1 : 0);
  if (m_pView != nullptr) m_pView->SendMessage(WM_COMMAND, kFilePrintCommand);
}

void CUnitWnd::PrintPreview() { SendMessage(WM_COMMAND, kFilePrintPreviewCommand); }

void CUnitWnd::PrintSetup() { SendMessage(WM_COMMAND, kFilePrintSetupCommand); }

int CUnitWnd::GetDispScale() const { return m_pView != nullptr ? m_pView->GetZoom() : 100; }

void CUnitWnd::SetDispScale(int percent) {
  if (m_pView == nullptr || percent < CTableView::kMinZoom || percent > CTableView::kMaxZoom) return;
  m_pView->SetZoom(kZoomModePercent, percent);
}
