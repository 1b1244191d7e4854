// The object interface on the active view's selection: what is selected, the
// "can" tests of the arranging commands, the arranging commands themselves
// as the view's own menu commands, locks, the selection by name, the alias
// display, and the insertion of any object kind through the view's command
// for it. Argument 0 is the interface; an empty one is reported and the
// command does nothing.

#include <array>
#include <string>

#include "chart/TableChart.h"
#include "graphics/GroupObj.h"
#include "graphics/Image.h"
#include "graphics/Seal.h"
#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostResult.h"
#include "hostlib/ViewTarget.h"
#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "table/TableFrame.h"
#include "text/TextFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

// Numbers the host uses to call these commands. The arranging actions, such as 96 to 111, are not
// listed here: they stand in kViewActions beside the view command they send.
enum Command {
  kInsertObject = 24,
  kGetCurType = 72,
  kGetCurName = 73,
  kShowAlias = 78,
  kIsShowAlias = 79,
  kCanBelowText = 80,
  kCanLayoutTop = 81,
  kCanLayoutBottom = 82,
  kCanLayoutLeft = 83,
  kCanLayoutRight = 84,
  kCanHorCenter = 85,
  kCanVerCenter = 86,
  kCanMoveToTopLayer = 87,
  kCanMoveToBottomLayer = 88,
  kCanMoveToPrevLayer = 89,
  kCanMoveToNextLayer = 90,
  kCanSameWidth = 91,
  kCanSameHeight = 92,
  kCanSameSize = 93,
  kCanHorSameItv = 94,
  kCanVerSameItv = 95,
  kCanGroup = 113,
  kCanCancelGroup = 114,
  kCanLockSelObj = 115,
  kLockObj = 118,
  kLockCurObj = 119,
  kSelectObj = 122,
  kClearSel = 125,
  kIsLocked = 279,
};

// The kinds GetCurType tells apart, tested in this order: a square seal is
// a text frame first.
enum HostObjectKind { kOtherKind = 0, kTextFrameKind = 1, kTableKind = 2, kImageKind = 3, kSealKind = 4 };

// The view command of each kind of the host's ObjectType, by its value.
constexpr std::array<UINT, 27> kInsertCommands = {
    33068,                  // button
    33075,                  // circle
    ID_INSERT_ROUND_SEAL,   //
    33185,                  // cone
    33161,                  // curve
    33134,                  // connected lines
    33176,                  // cross
    33182,                  // cube
    33181,                  // cylinder
    2867,                   // ellipse
    33180,                  // four-pointed star
    ID_INSERT_PICTURE,      //
    2863,                   // line
    33178,                  // five-pointed star
    33137,                  // polygon
    33162,                  // regular polygon
    33183,                  // pyramid
    2864,                   // rectangle
    ID_INSERT_SQUARE_SEAL,  //
    ID_INSERT_ROTATE_CHAR,  //
    2866,                   // round rectangle
    ID_TABLE_INSERT,        //
    33114,                  // text circle
    2884,                   // text box
    ID_WATERMARK,           //
    CTableView::ID_INSERT_CHART,
    ID_INSERT_OLE_OBJECT,
};

// The view commands the actions hand on, by command index.
struct SViewAction {
  // The number the host calls, as in Command; it is used once, when the action is registered.
  int command;
  UINT viewCommand;
};
// An entry's position picks its handler and its command number registers it. Command 103 stands at
// position 7, so RunViewAction<7> is registered under 103 and sends ID_BRING_TO_TOP. Order is
// therefore free, and none of these numbers may also appear in Command.
constexpr SViewAction kViewActions[] = {
    {96, ID_BELOW_TEXT},        {97, ID_ALIGN_TOP},          {98, ID_ALIGN_BOTTOM},
    {99, ID_ALIGN_LEFT},        {100, ID_ALIGN_RIGHT},       {101, ID_ALIGN_HORZ_CENTER},
    {102, ID_ALIGN_VERT_CENTER}, {103, ID_BRING_TO_TOP},     {104, ID_SEND_TO_BOTTOM},
    {105, ID_BRING_FORWARD},    {106, ID_SEND_BACKWARD},     {107, ID_SAME_WIDTH},
    {108, ID_SAME_HEIGHT},      {109, ID_SAME_SIZE},         {110, ID_SAME_HOR_SPACING},
    {111, ID_SAME_VER_SPACING}, {116, ID_GROUP},             {117, ID_UNGROUP},
    {123, ID_OPEN_PROPERTY_DIALOG}, {126, ID_LOCK_ABSOLUTE},
};

// A unit without an active view counts as having nothing selected, so the tests built on this
// answer false instead of reaching through a null view.
size_t SelectedCount(const SViewTarget& target) {
  return target.view != nullptr ? target.view->Selection().size() : 0;
}

// With several objects selected this is still the first of them; commands that need a lone object
// go through SingleSelected.
CBasicObj* FirstSelected(const SViewTarget& target) {
  return target.view != nullptr ? target.view->GetFirstSelected() : nullptr;
}

// The one selected object; null unless exactly one is selected.
CBasicObj* SingleSelected(const SViewTarget& target) {
  // The count is asked before the object: with two selected the answer is null, not the first of
  // the two.
  return SelectedCount(target) == 1 ? FirstSelected(target) : nullptr;
}

// Uses target.view without testing it. That holds because the tests are called from
// AnswerSingleTest, where a selected object proves that there is a view.
bool IsOnTop(const SViewTarget& target, const CBasicObj* obj) {
  const CTablePage* page = target.view->GetCurrentPage();
  return page != nullptr && page->IsTopObject(obj);
}

// Needs a view, on the same terms as IsOnTop.
bool IsAtBottom(const SViewTarget& target, const CBasicObj* obj) {
  const CTablePage* page = target.view->GetCurrentPage();
  return page != nullptr && page->IsBottomObject(obj);
}

// N is the smallest selection for which the arranging command makes sense. With two objects
// selected, N = 2 answers true and N = 3 answers false; without a view the count is 0 and the
// answer is false. An empty interface leaves the result unwritten.
template <size_t N>
void AnswerCountAtLeast(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit != nullptr) CHostResult(result).Logical(SelectedCount(target) >= N);
}

// Answers false unless exactly one object is selected, and calls the test on that one object, so a
// test may rely on both the view and the object. The test is a plain function pointer, so a lambda
// passed here must capture nothing.
void AnswerSingleTest(SHostArg* result, int32_t count, SHostArg* args,
                      bool (*test)(const SViewTarget&, const CBasicObj&)) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CBasicObj* single = SingleSelected(target);
  CHostResult(result).Logical(single != nullptr && test(target, *single));
}

// A null object is allowed: dynamic_cast of null gives null at each step, so an empty selection
// ends as kOtherKind, the same answer as for a kind not listed.
int KindOf(const CBasicObj* obj) {
  if (dynamic_cast<const CTextFrame*>(obj) != nullptr) return kTextFrameKind;
  if (dynamic_cast<const CTableFrame*>(obj) != nullptr) return kTableKind;
  if (dynamic_cast<const CImage*>(obj) != nullptr) return kImageKind;
  if (dynamic_cast<const CSeal*>(obj) != nullptr) return kSealKind;
  return kOtherKind;
}

void vexellib_fnIObjectGetCurObjType(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit != nullptr) CHostResult(result).Int(KindOf(FirstSelected(target)));
}

// With several objects selected the first one's field name is answered; with none, an empty text.
void vexellib_fnIObjectGetObjName(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CBasicObj* first = FirstSelected(target);
  CHostResult(result).Text(first != nullptr ? first->GetFieldName() : std::string());
}

void vexellib_fnIObjectShowAlias(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  // The switch is static, shared by the units, and is set even when this unit has no active view.
  // A missing argument turns the alias display off.
  CViewServices::SetShowFieldNames(CHostArgs(count, args).Logical(1, false));
  // Every unit's buttons read the switch; the others show it when they next paint.
  RepaintView(target.view);
}

void vexellib_fnIObjectIsShowAlias(SHostArg* result, int32_t count, SHostArg* args) {
  if (ViewTargetOf(count, args).unit != nullptr) CHostResult(result).Logical(CViewServices::IsShowFieldNames());
}

void vexellib_fnIObjectCanBelowText(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  // The selection plays no part here: protection alone decides, and a unit without a view answers
  // true.
  CHostResult(result).Logical(target.view == nullptr || target.view->GetProtectMode() == kProtectNone);
}

void vexellib_fnIObjectCanMoveToTopLayer(SHostArg* result, int32_t count, SHostArg* args) {
  AnswerSingleTest(result, count, args,
                   [](const SViewTarget& target, const CBasicObj& obj) { return !IsOnTop(target, &obj); });
}

void vexellib_fnIObjectCanMoveToBottomLayer(SHostArg* result, int32_t count, SHostArg* args) {
  AnswerSingleTest(result, count, args,
                   [](const SViewTarget& target, const CBasicObj& obj) { return !IsAtBottom(target, &obj); });
}

// "Next" is the layer below, so the bottom object has none. A chart is refused wherever it lies,
// which is why this test cannot be shared with the move to the bottom layer.
void vexellib_fnIObjectCanMoveToNextLayer(SHostArg* result, int32_t count, SHostArg* args) {
  AnswerSingleTest(result, count, args, [](const SViewTarget& target, const CBasicObj& obj) {
    return dynamic_cast<const CTableChart*>(&obj) == nullptr && !IsAtBottom(target, &obj);
  });
}

void vexellib_fnIObjectCanCancelGroup(SHostArg* result, int32_t count, SHostArg* args) {
  AnswerSingleTest(result, count, args, [](const SViewTarget&, const CBasicObj& obj) {
    // A class derived from the group passes as well, since the cast asks for the base.
    return dynamic_cast<const CGroupObj*>(&obj) != nullptr;
  });
}

void vexellib_fnIObjectIsLocked(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CBasicObj* first = FirstSelected(target);
  // The lock is a number, not a flag: 1 alone reads as locked here, and another value answers
  // false. With several objects selected the first decides.
  CHostResult(result).Logical(first != nullptr && first->GetLock() == 1);
}

// The position is a template argument because a handler receives the host's arguments but not the
// number it was called by; a function of its own for each entry is how it knows which command to
// send.
template <size_t Index>
void RunViewAction(SHostArg*, int32_t count, SHostArg* args) {
  SendViewCommand(ViewTargetOf(count, args), kViewActions[Index].viewCommand);
}

// The fold adds one handler for each index in the sequence, so the sequence must be as long as
// kViewActions.
template <size_t... Index>
void RegisterViewActions(CCommandRegistry& registry, std::index_sequence<Index...>) {
  (registry.Add<&RunViewAction<Index>>(kViewActions[Index].command), ...);
}

// A host cannot lift an absolute lock by name: only the user's own command
// on the object does.
void vexellib_fnIObjectLockObj(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  const CHostArgs in(count, args);
  CBasicObj* obj = target.Find(in.Text(1));
  // Past this line an object was found, which is taken as proof of a view: target.view is used
  // below without a test.
  if (obj == nullptr || obj->GetLock() == CBasicObj::kStickyLock) return;
  // The lock is read back after setting rather than compared with the argument, so a call that
  // leaves the lock as it was does not mark the document modified. A missing third argument asks
  // for 0.
  const int before = obj->GetLock();
  obj->SetLock(in.Short(2, 0));
  if (obj->GetLock() != before) target.view->SetModified();
}

void vexellib_fnIObjectLockCurObj(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  // Works on the view's selection, where LockObj goes by name, and can ask for 1 or 0 alone.
  if (target.view != nullptr) target.view->LockSelection(CHostArgs(count, args).Logical(1, false) ? 1 : 0);
}

// A name that finds nothing leaves the selection as it is.
void vexellib_fnIObjectSelectObj(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  CBasicObj* obj = target.Find(CHostArgs(count, args).Text(1));
  // A cell belongs to its table's own selection, never to the view's.
  if (obj != nullptr && !obj->IsTableCell()) target.view->Select(obj, true);
}

void vexellib_fnIObjectDelSelObj(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  // Selecting null clears the selection; the objects themselves stay on the page, whatever the
  // handler's name suggests.
  if (target.view != nullptr) target.view->Select(nullptr, false);
}

void vexellib_fnIObjectInsertObject(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  // A missing kind becomes -1 and fails the range test, so nothing is sent. Kind 21 sends
  // ID_TABLE_INSERT, the last valid kind is 26, and 27 is ignored.
  const int kind = CHostArgs(count, args).Int(1, -1);
  if (kind >= 0 && kind < int(kInsertCommands.size())) SendViewCommand(target, kInsertCommands[size_t(kind)]);
}

}  // namespace

void RegisterObjectSelectionCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnIObjectGetCurObjType>(kGetCurType);
  registry.Add<vexellib_fnIObjectGetObjName>(kGetCurName);
  registry.Add<vexellib_fnIObjectShowAlias>(kShowAlias);
  registry.Add<vexellib_fnIObjectIsShowAlias>(kIsShowAlias);
  registry.Add<vexellib_fnIObjectCanBelowText>(kCanBelowText);
  // These relate objects to one another, so they need at least two.
  for (int command : {kCanLayoutTop, kCanLayoutBottom, kCanLayoutLeft, kCanLayoutRight, kCanSameWidth,
                      kCanSameHeight, kCanSameSize, kCanGroup})
    registry.Add<AnswerCountAtLeast<2>>(command);
  // Centring and locking make sense for a single object.
  for (int command : {kCanHorCenter, kCanVerCenter, kCanLockSelObj}) registry.Add<AnswerCountAtLeast<1>>(command);
  // Equal spacing compares gaps, and two objects have just one gap between them, so three are
  // needed.
  for (int command : {kCanHorSameItv, kCanVerSameItv}) registry.Add<AnswerCountAtLeast<3>>(command);
  registry.Add<vexellib_fnIObjectCanMoveToTopLayer>(kCanMoveToTopLayer);
  // Shares the top layer's test: an object can go up one layer exactly when it is not already on
  // top.
  registry.Add<vexellib_fnIObjectCanMoveToTopLayer>(kCanMoveToPrevLayer);
  registry.Add<vexellib_fnIObjectCanMoveToBottomLayer>(kCanMoveToBottomLayer);
  registry.Add<vexellib_fnIObjectCanMoveToNextLayer>(kCanMoveToNextLayer);
  registry.Add<vexellib_fnIObjectCanCancelGroup>(kCanCancelGroup);
  registry.Add<vexellib_fnIObjectIsLocked>(kIsLocked);
  // The sequence is sized from the table itself, so a new entry in kViewActions is registered
  // without a change here.
  RegisterViewActions(registry, std::make_index_sequence<std::size(kViewActions)>());
  registry.Add<vexellib_fnIObjectLockObj>(kLockObj);
  registry.Add<vexellib_fnIObjectLockCurObj>(kLockCurObj);
  registry.Add<vexellib_fnIObjectSelectObj>(kSelectObj);
  registry.Add<vexellib_fnIObjectDelSelObj>(kClearSel);
  registry.Add<vexellib_fnIObjectInsertObject>(kInsertObject);
}
