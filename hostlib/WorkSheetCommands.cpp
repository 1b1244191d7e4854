// The work sheet interface: the document's sheets, the frame's tabs, as a
// host program manages them. Sheets are numbered from 1 here and names are
// compared without letter case, as the frame finds them. Argument 0 is the
// interface; an empty one is reported and the command does nothing.

#include <string>

#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostResult.h"
#include "hostlib/UnitWnd.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "text/TextTool.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

// The numbers the commands are registered under at the end of the file; 54 to 69 run without a gap
// and the character count stands apart at 215.
enum Command {
  kInsert = 54,
  kNew = 55,
  kDelete = 56,
  kRename = 57,
  kGetCur = 58,
  kSetCur = 59,
  kRenameCur = 60,
  kGetCurText = 61,
  kEmptyCur = 62,
  kDeleteCur = 63,
  kCopy = 64,
  kPaste = 65,
  kSetPassword = 66,
  kGetCount = 67,
  kGetIndex = 68,
  kGetName = 69,
  kGetCharCount = 215,
};

constexpr UINT kViewSheetPasswordCommand = 33189;

// The host's Position: 0 at the end, 1 before the current sheet, 2 after it.
enum HostPosition { kHostLast = 0, kHostBefore = 1, kHostAfter = 2 };

// The three are usable together or not at all: once TargetOf has returned, a set unit means the
// frame and the document are set too, so the commands test the unit alone.
struct SSheetTarget {
  CUnitWnd* unit = nullptr;
  COFrame* frame = nullptr;
  CVexelData* doc = nullptr;
};

SSheetTarget TargetOf(int32_t count, const SHostArg* args) {
  SSheetTarget target;
  target.unit = FindInterfaceUnit(count, args);
  if (target.unit == nullptr) return target;
  target.frame = target.unit->GetFrame();
  target.doc = target.unit->GetDocData();
  // A unit without a frame or a document counts as no unit; clearing it here is what lets callers
  // use the frame and document without testing them.
  if (target.frame == nullptr || target.doc == nullptr) target.unit = nullptr;
  return target;
}

// The frame's command for a host position, 0 for none.
UINT PositionCommand(int position, UINT last, UINT before, UINT after) {
  switch (position) {
    case kHostLast: return last;
    case kHostBefore: return before;
    case kHostAfter: return after;
    // The 0 is dropped by SendFrameCommand, so a host passing position 3 gets no new sheet instead
    // of one in a default place.
    default: return 0;
  }
}

// The way for commands that answer nothing: the frame handles them like its own menu items, and no
// outcome comes back to the host.
void SendFrameCommand(int32_t count, const SHostArg* args, UINT command) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit != nullptr && command != 0) target.frame->SendMessage(WM_COMMAND, command);
}

// Renames sheet `index` unless another sheet already answers to the name:
// names key the lookups, so two alike could never both be reached. An empty
// name keeps the old one.
bool RenameSheet(const SSheetTarget& target, int index, const std::string& name) {
  // An empty name skips the search and so cannot count as a duplicate. Finding the sheet itself is
  // allowed, since the search ignores letter case: renaming "data" to "Data" finds the same index
  // and goes ahead.
  const int same = name.empty() ? -1 : target.doc->FindWorkFormUpper(name);
  if (same >= 0 && same != index) return false;
  target.doc->RenameWorkForm(index, name);
  // The tabs show the names, so the bar has to be drawn again after the document changes.
  target.frame->SheetTabBar().Invalidate(true);
  return true;
}

// Gives the zero-based position of the active sheet, found through its id, or -1 when no sheet is
// active.
int CurrentIndex(const SSheetTarget& target) {
  const CWorkForm* sheet = target.unit->GetActiveWorkForm();
  return sheet != nullptr ? target.doc->GetWorkFormIndexById(sheet->GetId()) : -1;
}

// Makes the host's place current, inserts before it, then finds the new sheet by the name the
// frame gave it and renames it. If the wanted name belongs to another sheet, the new one stays
// under the frame's name and the answer is false.
void vexellib_fnIWorkSheetInsertWorkForm(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const int index = in.Short(1, 0);
  const std::string name = in.Text(2);
  bool done = false;
  // Sheet numbers start at 1, so 0, a negative number or a missing argument inserts nothing and
  // answers false.
  if (index >= 1) {
    // Past the last sheet the new one still goes before the last.
    const int last = target.doc->GetWorkFormCount() - 1;
    // With three sheets last is 2: number 2 activates index 1, and number 9 activates index 2.
    // This must come before the insertion, which works relative to the current sheet.
    target.frame->ActivateWorkForm(index - 1 < last ? index - 1 : last);
    const std::string made = target.frame->InsertWorkForm(SheetPosition::kBefore, nullptr);
    // The position is looked up by name because the insertion returns a name and no index; an
    // empty one means there is no sheet to look for.
    const int at = made.empty() ? -1 : target.doc->FindWorkFormUpper(made);
    done = at >= 0 && (name.empty() || RenameSheet(target, at, name));
  }
  CHostResult(result).Logical(done);
}

// A missing position counts as kHostLast, so the sheet goes to the end.
void vexellib_fnIWorkSheetNewWorkForm(SHostArg*, int32_t count, SHostArg* args) {
  SendFrameCommand(count, args,
                   PositionCommand(CHostArgs(count, args).Short(1, kHostLast), ID_INSERT_WORKFORM_LAST,
                                   ID_INSERT_WORKFORM_BEFORE, ID_INSERT_WORKFORM_AFTER));
}

void vexellib_fnIWorkSheetDeleteWorkForm(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  const std::string name = CHostArgs(count, args).Text(1);
  const int index = name.empty() ? -1 : target.doc->FindWorkFormUpper(name);
  // The order matters: the deletion works on whatever sheet is current, so it runs after the named
  // one has been activated, and a failed activation stops the chain before a different sheet is
  // lost. The count test keeps the last remaining sheet.
  const bool done = target.doc->GetWorkFormCount() > 1 && index >= 0 && target.frame->ActivateWorkForm(index) != 0 &&
                    target.frame->DeleteCurrentWorkForm() != 0;
  CHostResult(result).Logical(done);
}

void vexellib_fnIWorkSheetRenameWorkForm(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const int index = target.doc->FindWorkFormUpper(in.Text(1));
  // Both an unknown old name and a new name held by another sheet answer false and leave the names
  // as they were.
  CHostResult(result).Logical(index >= 0 && RenameSheet(target, index, in.Text(2)));
}

void vexellib_fnIWorkSheetGetCurWorkForm(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  const int index = CurrentIndex(target);
  // Without a current sheet the host still gets an answer, an empty text.
  CHostResult(result).Text(index >= 0 ? target.doc->GetWorkFormName(index) : std::string());
}

void vexellib_fnIWorkSheetSetCurWorkForm(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  const int index = target.doc->FindWorkFormUpper(CHostArgs(count, args).Text(1));
  // The index is tested first, so an unknown name answers false and the current sheet stays as it
  // is.
  CHostResult(result).Logical(index >= 0 && target.frame->ActivateWorkForm(index) != 0);
}

void vexellib_fnIWorkSheetRenameCurWorkForm(SHostArg*, int32_t count, SHostArg* args) {
  SendFrameCommand(count, args, ID_RENAME_WORKFORM);
}

// The view hands out its tool under a more general type, so the cast checks that it really is a
// text tool; the result is null for another kind of tool or without a view.
CTextTool* TextToolOf(CTableView* view) {
  return view != nullptr ? dynamic_cast<CTextTool*>(view->GetTextTool()) : nullptr;
}

void vexellib_fnIWorkSheetGetCurWorkFormText(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  CTableView* view = target.unit->GetActiveView();
  const CTextTool* tool = TextToolOf(view);
  std::string text = tool != nullptr ? tool->GetDocText(view) : std::string();
  // Lines go to the host separated by carriage returns. One character replaces another, so the
  // length stays the same: "a\nb" becomes "a\rb".
  for (char& c : text) {
    if (c == '\n') c = '\r';
  }
  CHostResult(result).Text(text);
}

void vexellib_fnIWorkSheetGetCharCount(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  CTableView* view = target.unit->GetActiveView();
  // The count is a static function of the class, so the tool is looked up just to learn whether
  // there is one; without it the answer is 0.
  CHostResult(result).Int(TextToolOf(view) != nullptr ? CTextTool::GetDocCharCount(view) : 0);
}

void vexellib_fnIWorkSheetEmptyCurWorkForm(SHostArg*, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  // Clears the sheet directly, not through a frame command, and hands it the active view.
  if (CWorkForm* sheet = target.unit->GetActiveWorkForm()) sheet->Clear(target.unit->GetActiveView());
}

void vexellib_fnIWorkSheetDeleteCurWorkForm(SHostArg*, int32_t count, SHostArg* args) {
  // Unlike the deletion by name, this goes through the frame's command and tells the host nothing
  // about the outcome.
  SendFrameCommand(count, args, ID_DELETE_WORKFORM);
}

void vexellib_fnIWorkSheetCopyCurWorkForm(SHostArg*, int32_t count, SHostArg* args) {
  SendFrameCommand(count, args, ID_COPY_WORKFORM);
}

void vexellib_fnIWorkSheetPasteWorkForm(SHostArg*, int32_t count, SHostArg* args) {
  // Takes the same position codes as the new sheet command: 0 or a missing argument pastes at the
  // end, and an unknown code pastes nothing.
  SendFrameCommand(count, args,
                   PositionCommand(CHostArgs(count, args).Short(1, kHostLast), ID_PASTE_WORKFORM_LAST,
                                   ID_PASTE_WORKFORM_BEFORE, ID_PASTE_WORKFORM_AFTER));
}

void vexellib_fnIWorkSheetSetWorkFormPassword(SHostArg*, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  // This command goes to the active view, while the other menu commands of this interface go to
  // the frame.
  if (CTableView* view = target.unit->GetActiveView()) view->SendMessage(WM_COMMAND, kViewSheetPasswordCommand);
}

void vexellib_fnIWorkSheetGetWorkFormCount(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit != nullptr) CHostResult(result).Short(int16_t(target.doc->GetWorkFormCount()));
}

void vexellib_fnIWorkSheetGetWorkFormIndex(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  // Adding 1 turns the document's zero-based index into the host's number, and a search that ends
  // in -1 comes out as 0, which is no sheet's number.
  CHostResult(result).Int(target.doc->FindWorkFormUpper(CHostArgs(count, args).Text(1)) + 1);
}

void vexellib_fnIWorkSheetGetWorkFormName(SHostArg* result, int32_t count, SHostArg* args) {
  const SSheetTarget target = TargetOf(count, args);
  if (target.unit == nullptr) return;
  const int number = CHostArgs(count, args).Int(1, 0);
  // The range is checked before 1 is taken off: with three sheets, 3 reads index 2, while 0 and 4
  // answer an empty text.
  const bool exists = number >= 1 && number <= target.doc->GetWorkFormCount();
  CHostResult(result).Text(exists ? target.doc->GetWorkFormName(number - 1) : std::string());
}

}  // namespace

// The handlers are local to this file, so registering them here is what makes them reachable; a
// new command needs both a number in the enum and a line here.
void RegisterWorkSheetCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnIWorkSheetInsertWorkForm>(kInsert);
  registry.Add<vexellib_fnIWorkSheetNewWorkForm>(kNew);
  registry.Add<vexellib_fnIWorkSheetDeleteWorkForm>(kDelete);
  registry.Add<vexellib_fnIWorkSheetRenameWorkForm>(kRename);
  registry.Add<vexellib_fnIWorkSheetGetCurWorkForm>(kGetCur);
  registry.Add<vexellib_fnIWorkSheetSetCurWorkForm>(kSetCur);
  registry.Add<vexellib_fnIWorkSheetRenameCurWorkForm>(kRenameCur);
  registry.Add<vexellib_fnIWorkSheetGetCurWorkFormText>(kGetCurText);
  registry.Add<vexellib_fnIWorkSheetEmptyCurWorkForm>(kEmptyCur);
  registry.Add<vexellib_fnIWorkSheetDeleteCurWorkForm>(kDeleteCur);
  registry.Add<vexellib_fnIWorkSheetCopyCurWorkForm>(kCopy);
  registry.Add<vexellib_fnIWorkSheetPasteWorkForm>(kPaste);
  registry.Add<vexellib_fnIWorkSheetSetWorkFormPassword>(kSetPassword);
  registry.Add<vexellib_fnIWorkSheetGetWorkFormCount>(kGetCount);
  registry.Add<vexellib_fnIWorkSheetGetWorkFormIndex>(kGetIndex);
  registry.Add<vexellib_fnIWorkSheetGetWorkFormName>(kGetName);
  registry.Add<vexellib_fnIWorkSheetGetCharCount>(kGetCharCount);
}
