// The unit window: its messages, its properties and the event function.

#include "hostlib/UnitWnd.h"

#include <vector>

#include "dialogs/PrintDialogs.h"
#include "hostlib/FieldRequestTexts.h"
#include "hostlib/HostCalls.h"
#include "hostlib/LiveUnits.h"
#include "model/VexelData.h"
#include "platform/ColourDialog.h"
#include "platform/MainWindow.h"
#include "platform/PrinterSelection.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "view/OFrame.h"
#include "view/PrintSettings.h"
#include "view/TableView.h"

namespace {

constexpr UINT kFrameId = 1;
// Cannot clash with a real event, since HostEventOf otherwise yields 0 to 15.
constexpr int kNoEvent = -1;

// The host event of an internal code.
int HostEventOf(int code) {
  // The host numbers its events from 0 without gaps, while the internal codes skip 6. Codes 1 to 5
  // therefore become 0 to 4, and codes 7 to 15 become 5 to 13: kBeforeOpen, 7, is host event 5.
  if (code >= int(UnitEvent::kLButtonDown) && code <= int(UnitEvent::kFontSize)) return code - 1;
  if (code >= int(UnitEvent::kBeforeOpen) && code <= int(UnitEvent::kKeyDown)) return code - 2;
  switch (UnitEvent(code)) {
    // The same host event as kKeyDown, whose code 15 gives 15 - 2 = 13. The host can tell the two
    // by the logical second argument, or not at all when kKeyDown reports the Ctrl key itself.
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
  ON_WM_DESTROY()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CUnitWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CUnitWnd::CUnitWnd(int32_t windowId, int32_t unitId, bool designMode)
    : m_nWindowId(windowId), m_nUnitId(unitId), m_bDesignMode(designMode) {
  // No frame exists yet; it is made in OnCreate, so methods that use m_pFrame test it first.
  SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  InitDefaultFormats();
}

// However it ends, the host's addresses of it stop reaching it.
CUnitWnd::~CUnitWnd() { RemoveLiveUnit(this); }

// ---- properties ----

void CUnitWnd::ApplyProperty(CUnitProperties::Property property) {
  // The sheet menu and the rulers live in the frame, so without one their values stay in the
  // record only. The other settings are copied into members and work before the window exists.
  const int32_t value = m_properties.Get(property);
  switch (property) {
    case CUnitProperties::kTextBoxAutoInc: m_bTextBoxAutoInc = value != 0; break;
    // Kept as a number, not reduced to a flag like its neighbours; only the low 16 bits survive.
    case CUnitProperties::kContextMenu: m_nContextMenu = int16_t(value); break;
    case CUnitProperties::kWorkSheetMenu:
      if (m_pFrame) m_pFrame->EnableSheetMenu(value != 0);
      break;
    case CUnitProperties::kPrintSetupDlg: m_bPrintSetupDlg = value != 0; break;
    case CUnitProperties::kHorRuler:
      if (m_pFrame) m_pFrame->ShowHorRuler(value != 0);
      break;
    case CUnitProperties::kVerRuler:
      if (m_pFrame) m_pFrame->ShowVerRuler(value != 0);
      break;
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
    case CUnitProperties::kWorkSheetMenu: return GetWorkSheetMenu() ? 1 : 0;
    case CUnitProperties::kPrintSetupDlg: return m_bPrintSetupDlg ? 1 : 0;
    // At design time the form shows what is stored, not what the frame shows now.
    case CUnitProperties::kHorRuler:
      // At run time the frame's state wins, so the answer can differ from the record if the ruler
      // was shown or hidden by other means than the property.
      if (m_bDesignMode || !m_pFrame) return m_properties.Get(property);
      return m_pFrame->IsHorRulerShown() ? 1 : 0;
    case CUnitProperties::kVerRuler:
      if (m_bDesignMode || !m_pFrame) return m_properties.Get(property);
      return m_pFrame->IsVerRulerShown() ? 1 : 0;
    default: return m_properties.Get(property);
  }
}

bool CUnitWnd::GetWorkSheetMenu() const {
  return m_pFrame ? m_pFrame->IsSheetMenuEnabled() : m_properties.Get(CUnitProperties::kWorkSheetMenu) != 0;
}

CVexelData* CUnitWnd::GetDocData() const { return m_pFrame ? m_pFrame->GetDocData() : nullptr; }

// ---- events ----

intptr_t CUnitWnd::RaiseEvent(UnitEvent code, std::initializer_list<SUnitEventArg> args) {
  return UnitEventProc(*this, int(code), args);
}

// Maps the code, fills a record on the stack and sends it to the host. A code without an event
// sends nothing and answers code - 1, so code 6 gives 5.
intptr_t CUnitWnd::UnitEventProc(CUnitWnd& unit, int code, std::initializer_list<SUnitEventArg> args) {
  const int event = HostEventOf(code);
  if (event == kNoEvent) return code - 1;
  // Zeroed, so argument slots that are not filled and the state word of non-text arguments are 0.
  SHostEventRecord record{};
  record.m_nWindowId = unit.m_nWindowId;
  record.m_nUnitId = unit.m_nUnitId;
  record.m_nEvent = event;
  // The handler may change whatever the texts came from: it gets copies.
  std::vector<std::string> texts;
  // Required, not just faster: each text slot holds a c_str() address into this vector. If it
  // grew, the strings would move, and short ones stored inside the string object would leave the
  // earlier addresses dangling.
  texts.reserve(args.size());
  for (const SUnitEventArg& arg : args) {
    // Arguments beyond the record's capacity are dropped without notice.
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
  // The record and the copied texts end with this function, so the host can use their addresses
  // only during the call.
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

// Unlike FireKeyDown this hands the host's answer back to the caller, and its logical argument is
// true whatever the key.
int CUnitWnd::FireCtrlKeyDown(int key, int) {
  return int(RaiseEvent(UnitEvent::kCtrlKeyDown, {SUnitEventArg::Int(int16_t(key)), SUnitEventArg::Logical(true)}));
}

void CUnitWnd::FireMenuItemClick(const std::string& caption) {
  RaiseEvent(UnitEvent::kMenuItem, {SUnitEventArg::Text(caption)});
}

void CUnitWnd::FireCellClick(const std::string& alias, const std::string& text) {
  RaiseEvent(UnitEvent::kCellClick, {SUnitEventArg::Text(alias), SUnitEventArg::Text(text)});
}

void CUnitWnd::FireCellBeginEdit(const std::string& alias, const std::string& text) {
  RaiseEvent(UnitEvent::kCellBeginEdit, {SUnitEventArg::Text(alias), SUnitEventArg::Text(text)});
}

void CUnitWnd::FireCellEndEdit(const std::string& alias, const std::string& text) {
  RaiseEvent(UnitEvent::kCellEndEdit, {SUnitEventArg::Text(alias), SUnitEventArg::Text(text)});
}

void CUnitWnd::FireFieldValueRequest(const std::string& requestName, const std::string& input,
                                     const std::string& /*extra*/) {
  const intptr_t answer =
      RaiseEvent(UnitEvent::kCellClick, {SUnitEventArg::Text(requestName), SUnitEventArg::Text(input)});
  // A host answers with the address of its text, good only until it runs
  // again: copied at once. 0 leaves whatever the handler set meanwhile.
  if (answer != 0) SetFieldValueReply(reinterpret_cast<const char*>(answer));
}

// The value 1 is taken as the request for the dialog, so a setting of exactly 1 from the host has
// to come from SetPictureSetting or from the dialog itself.
void CUnitWnd::SetPictureColor(int32_t value) {
  if (value != kAskPictureColor) {
    SetPictureSetting(uint32_t(value));
    return;
  }
  CColorDialog dialog(RGB(0, 0, 0), 0, this);
  if (dialog.DoModal() == IDOK) SetPictureSetting(dialog.GetColor());
}

std::string CUnitWnd::RequestFieldValue(const std::string& requestName, const std::string& input,
                                        const std::string& extra) {
  // Without this, a host that does not answer would leave the reply of an earlier request to be
  // returned as the value of this one.
  ClearFieldValueReply();
  FireFieldValueRequest(requestName, input, extra);
  return GetFieldValueReply();
}

std::string CUnitWnd::GetRecordCondition() const { return GetSharedRecordCondition(); }

// ---- the window ----

int CUnitWnd::OnCreate() {
  // A return of -1 makes the window's creation fail, which CreateUnit then reports to the host as
  // null.
  if (CWnd::OnCreate() == -1) return -1;
  return CreateEditor() ? 0 : -1;
}

bool CUnitWnd::CreateEditor() {
  m_pFrame = std::make_unique<COFrame>();
  if (!m_pFrame->CreateInParent(this, GetClientRect(), kFrameId)) return false;
  // This unit serves in both roles, as the sink for view events and as the host the tables ask for
  // field values.
  m_pFrame->SetViewHosts(this, this);
  // The first unit's frame is where top-level commands go, and what a
  // preview restores when it ends.
  if (GetMainWindow() == nullptr) SetMainWindow(m_pFrame.get());
  return true;
}

void CUnitWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A size message can arrive while there is no frame or its window is gone. The frame always gets
  // the whole client area.
  if (m_pFrame && m_pFrame->IsWindow()) m_pFrame->MoveWindow(CRect(0, 0, cx, cy));
  Invalidate();
}

void CUnitWnd::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  // Passes the focus on so that typing reaches the editor and not this outer window.
  if (CTableView* view = GetActiveView(); view != nullptr && view->IsWindow()) view->SetFocus();
}

void CUnitWnd::OnDestroy() {
  // Cleared only when it is this unit's frame; another unit's frame may hold the role and must
  // keep it. Otherwise the main window would point to a frame that is deleted with this unit.
  if (m_pFrame && GetMainWindow() == m_pFrame.get()) SetMainWindow(nullptr);
  CWnd::OnDestroy();
}

bool CUnitWnd::OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe) {
  // The frame first (its active view, itself); it asks its parent, this
  // unit, last, which then answers from its own map.
  if (m_bRoutingToFrame || !m_pFrame || !m_pFrame->IsWindow()) return CWnd::OnCmdMsg(id, code, cmdUi, probe);
  // The frame's question to its parent comes back into this method. Without the flag it would be
  // sent to the frame again, without end.
  m_bRoutingToFrame = true;
  const bool handled = m_pFrame->OnCmdMsg(id, code, cmdUi, probe);
  m_bRoutingToFrame = false;
  return handled;
}

void CUnitWnd::PostNcDestroy() {
  // Sent before the delete because the ids are members.
  NotifyHost(kHostUnitDestroyed, m_nWindowId, m_nUnitId);
  // Nothing of the unit may be touched after this line. The destructor also takes it off the list
  // of live units.
  delete this;
}

// ---- printing and zoom ----

namespace {
constexpr UINT kFilePrintCommand = 57607;
constexpr UINT kFilePrintPreviewCommand = 57609;
constexpr int kZoomModePercent = 1;
}  // namespace

bool CUnitWnd::Print(bool setupDialog) {
  // Both the working flag and the stored record are set, so the print code and the saved
  // properties agree. This happens even when there is no view and nothing is printed.
  m_bPrintSetupDlg = setupDialog;
  m_properties.Set(CUnitProperties::kPrintSetupDlg, setupDialog ? 1 : 0);
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  // The command may not reach a job at all: an earlier job's outcome must
  // not answer for it.
  view->ForgetLastPrintJob();
  // SendMessage returns only after the command has been handled, so the outcome can be read on the
  // next line.
  view->SendMessage(WM_COMMAND, kFilePrintCommand);
  return view->LastPrintJobPrinted();
}

void CUnitWnd::SetPrintOrient(bool landscape) {
  SetPendingPrintOrientation(int(landscape ? PrintOrientation::kLandscape : PrintOrientation::kPortrait));
}

void CUnitWnd::PrintPreview() {
  // Goes to the frame, not to the active view as the print command does.
  if (m_pFrame) m_pFrame->SendMessage(WM_COMMAND, kFilePrintPreviewCommand);
}

void CUnitWnd::PrintSetup() { PrinterSetup(); }

int CUnitWnd::GetDispScale() const {
  const CTableView* view = GetActiveView();
  // Without a view the answer is 100, the same as for an unzoomed view.
  return view != nullptr ? view->GetZoom() : 100;
}

void CUnitWnd::SetDispScale(int percent) {
  CTableView* view = GetActiveView();
  // A percentage outside the view's limits is ignored, not moved to the nearest limit; the zoom
  // stays as it was.
  if (view == nullptr || percent < CTableView::kMinZoom || percent > CTableView::kMaxZoom) return;
  view->SetZoom(kZoomModePercent, percent);
}
