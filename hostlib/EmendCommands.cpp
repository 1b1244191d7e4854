// The revision interface and the unit's reviewer commands: tracking on and
// off, each reviewer's colours, and the text tool's walk through the
// revisions with accept and reject. Everything goes through the active view;
// without one the commands do nothing and the getters answer their defaults.

#include <string>

#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostResult.h"
#include "hostlib/UnitWnd.h"
#include "model/DocInfo.h"
#include "model/VexelData.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

// Each value is an index into the command-function table and must agree with the descriptor. 260
// to 272 are the numbers the revision interface lists as its members in DataTypes.cpp; 224 to 227
// take the unit itself as argument 0.
enum Command {
  kAddUser = 224,
  kDeleteUser = 225,
  kGetCurUser = 226,
  kSetCurUser = 227,
  kGetState = 260,
  kSetState = 261,
  kGetInsColor = 262,
  kSetInsColor = 263,
  kGetDelColor = 264,
  kSetDelColor = 265,
  kFindNext = 266,
  kFindPrev = 267,
  kAccept = 268,
  kAcceptAll = 269,
  kRefuse = 270,
  kRefuseAll = 271,
  kDialog = 272,
};

// The view the commands work through, or null; `unit` is the interface's or
// the unit's own argument.
CTableView* ViewOf(CUnitWnd* unit) { return unit != nullptr ? unit->GetActiveView() : nullptr; }

CTableView* InterfaceView(int32_t count, const SHostArg* args) { return ViewOf(FindInterfaceUnit(count, args)); }

// Argument 0 is read only after the count and the pointer have been checked, so a call without
// arguments ends as a null view.
CTableView* UnitView(int32_t count, const SHostArg* args) {
  return ViewOf(count >= 1 && args != nullptr ? FindUnitWnd(args[0]) : nullptr);
}

// Passes a null view on as a null document, so callers need a single check for both.
CVexelData* DocOf(CTableView* view) { return view != nullptr ? view->GetDocData() : nullptr; }

// Writes an answer in every case: false when there is no view, the same as for tracking switched
// off.
void vexellib_fnIEmendGetState(SHostArg* result, int32_t count, SHostArg* args) {
  CVexelData* doc = DocOf(InterfaceView(count, args));
  CHostResult(result).Logical(doc != nullptr && doc->GetDocInfo()->m_bTrackRevisions != 0);
}

void vexellib_fnIEmendSetState(SHostArg*, int32_t count, SHostArg* args) {
  if (CVexelData* doc = DocOf(InterfaceView(count, args))) {
    // False is the fallback handed to the argument reader, so tracking goes on only for a flag
    // that reads as true.
    doc->SetTrackRevisions(CHostArgs(count, args).Logical(1, false) ? 1 : 0);
  }
}

// As a COLORREF this is black, so a host cannot tell a missing view from a reviewer whose colour
// is black.
constexpr COLORREF kNoView = 0;

// The document's getter is a template argument, which gives the insert and the delete colour each
// a plain function of the type the command table holds. Argument 1 names the reviewer.
template <COLORREF (CVexelData::*Get)(const std::string&)>
void GetColor(SHostArg* result, int32_t count, SHostArg* args) {
  CVexelData* doc = DocOf(InterfaceView(count, args));
  CHostResult(result).Int(int32_t(doc != nullptr ? (doc->*Get)(CHostArgs(count, args).Text(1)) : kNoView));
}

// Stored as given: a host's colour is not range-checked.
template <int (CVexelData::*Set)(const std::string&, COLORREF)>
void SetColor(SHostArg*, int32_t count, SHostArg* args) {
  CTableView* view = InterfaceView(count, args);
  const CHostArgs in(count, args);
  // Without a given colour nothing is stored; otherwise the fallback 0 would turn the reviewer's
  // colour black.
  if (view == nullptr || !in.IsGiven(2)) return;
  (view->GetDocData()->*Set)(in.Text(1), COLORREF(in.Int(2, 0)));
  // The colour may show anywhere in the text, so the whole client area is repainted once the new
  // value is stored.
  view->InvalidateClientRect(nullptr, true);
}

// One body for finding, accepting and rejecting: the text tool's method is the template argument,
// and the view is handed to it as its services.
template <void (CTextTool::*Step)(CViewServices*)>
void TextToolStep(SHostArg*, int32_t count, SHostArg* args) {
  CTableView* view = InterfaceView(count, args);
  // The cast gives null for a missing tool as well as for one of another class, and the command
  // then does nothing.
  auto* tool = view != nullptr ? dynamic_cast<CTextTool*>(view->GetTextTool()) : nullptr;
  if (tool != nullptr) (tool->*Step)(view);
}

// SendMessage returns only after the view has handled the command, so the host's call waits until
// then.
void vexellib_fnIEmendDialog(SHostArg*, int32_t count, SHostArg* args) {
  if (CTableView* view = InterfaceView(count, args)) view->SendMessage(WM_COMMAND, ID_CHECK_EMENDS);
}

// The answer says only that there was a view to work on; what EnsureEmendStyle did with the name
// is not reported.
void vexellib_fnVexelAddUser(SHostArg* result, int32_t count, SHostArg* args) {
  CTableView* view = UnitView(count, args);
  if (view != nullptr) view->GetDocData()->EnsureEmendStyle(CHostArgs(count, args).Text(1));
  CHostResult(result).Logical(view != nullptr);
}

void vexellib_fnVexelDeleteUser(SHostArg*, int32_t count, SHostArg* args) {
  if (CTableView* view = UnitView(count, args)) view->GetDocData()->RemoveEmendStyle(CHostArgs(count, args).Text(1));
}

// Without a view nothing is written, and the host finds the result that the registry's entry
// cleared to 0 before this ran.
void vexellib_fnVexelGetCurUser(SHostArg* result, int32_t count, SHostArg* args) {
  if (CTableView* view = UnitView(count, args)) CHostResult(result).Text(view->GetDocData()->GetUserName());
}

void vexellib_fnVexelSetCurUser(SHostArg*, int32_t count, SHostArg* args) {
  if (CTableView* view = UnitView(count, args)) view->GetDocData()->SetUserName(CHostArgs(count, args).Text(1));
}

}  // namespace

// All functions here share one type, so a getter entered under a setter's number still compiles;
// check each pair by hand. A number may be entered only once, which Enter asserts.
void RegisterEmendCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnVexelAddUser>(kAddUser);
  registry.Add<vexellib_fnVexelDeleteUser>(kDeleteUser);
  registry.Add<vexellib_fnVexelGetCurUser>(kGetCurUser);
  registry.Add<vexellib_fnVexelSetCurUser>(kSetCurUser);
  registry.Add<vexellib_fnIEmendGetState>(kGetState);
  registry.Add<vexellib_fnIEmendSetState>(kSetState);
  registry.Add<GetColor<&CVexelData::GetEmendInsertColor>>(kGetInsColor);
  registry.Add<SetColor<&CVexelData::SetEmendInsertColor>>(kSetInsColor);
  registry.Add<GetColor<&CVexelData::GetEmendDeleteColor>>(kGetDelColor);
  registry.Add<SetColor<&CVexelData::SetEmendDeleteColor>>(kSetDelColor);
  registry.Add<TextToolStep<&CTextTool::FindNextEmend>>(kFindNext);
  registry.Add<TextToolStep<&CTextTool::FindPrevEmend>>(kFindPrev);
  registry.Add<TextToolStep<&CTextTool::AcceptEmend>>(kAccept);
  registry.Add<TextToolStep<&CTextTool::AcceptAllEmends>>(kAcceptAll);
  registry.Add<TextToolStep<&CTextTool::RejectEmend>>(kRefuse);
  registry.Add<TextToolStep<&CTextTool::RejectAllEmends>>(kRefuseAll);
  registry.Add<vexellib_fnIEmendDialog>(kDialog);
}
