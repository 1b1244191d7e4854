// The view's core commands: sheet switching, the overwrite switch, reflow,
// arrangement, and the drawing-tool commands routed by id. The table
// commands have their entries in the message map, which also refuses them in
// a protected document.

#include "dialogs/DrawToolCommands.h"
#include "model/BasicObj.h"
#include "model/WorkForm.h"
#include "platform/StringTable.h"
#include "platform/WinMessages.h"
#include "text/TextSwitches.h"
#include "view/TableView.h"
#include "view/ViewEventSink.h"

namespace {
constexpr UINT kMessageActiveWorkForm = 0x8248;
constexpr int IDS_OVERWRITE = 59140;  // 改写
constexpr int IDS_INSERT = 41687;     // 插入
}  // namespace

bool CTableView::OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe) {
  if (CScrollView::OnCmdMsg(id, code, cmdUi, probe)) return true;
  if (ToolKindOfCommand(id) >= 0) {
    if (code == CN_UPDATE_COMMAND_UI && cmdUi != nullptr) cmdUi->Enable(IsDrawToolCommandEnabled(id));
    else if (code == CN_COMMAND && !probe) RunDrawToolCommand(this, id);
    return true;
  }
  return false;
}

void CTableView::OnSwitchWorkForm(UINT id) {
  if (GetParent() != nullptr) GetParent()->SendMessage(kMessageActiveWorkForm, id - ID_SWITCH_WORKFORM_FIRST, 0);
}

void CTableView::OnUpdateSwitchWorkForm(CCmdUI* cmdUi) { (void)cmdUi; }

void CTableView::OnToggleOverwrite() { SetOverwriteMode(!IsOverwriteMode()); }

void CTableView::OnUpdateOverwrite(CCmdUI* cmdUi) {
  cmdUi->SetText(LoadStringRes(IsOverwriteMode() ? IDS_OVERWRITE : IDS_INSERT));
}

void CTableView::OnReflowPages() {
  if (m_pWorkForm == nullptr) return;
  m_pWorkForm->ReflowPages(this);
  if (IsWindow()) InvalidateRect(nullptr, true);
}

void CTableView::OnSameHorSpacing() { SpaceSelectionEqually(false); }
void CTableView::OnSameVerSpacing() { SpaceSelectionEqually(true); }
void CTableView::OnSameWidth() { SizeSelectionEqually(true, false); }
void CTableView::OnSameHeight() { SizeSelectionEqually(false, true); }
void CTableView::OnSameSize() { SizeSelectionEqually(true, true); }
void CTableView::OnUpdateNeedsThree(CCmdUI* cmdUi) { cmdUi->Enable(m_selection.size() >= 3); }
void CTableView::OnUpdateNeedsTwo(CCmdUI* cmdUi) { cmdUi->Enable(m_selection.size() >= 2); }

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
