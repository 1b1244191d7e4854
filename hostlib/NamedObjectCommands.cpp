// The object interface by name: an object of the active view's current sheet
// found by its field name (CWorkForm::FindNamedObject), its name, size,
// place, page and text, the seals' numbers and passwords, and the
// quick-input items of a text box or a named cell. Argument 0 is the
// interface; an empty one is reported and the command does nothing.

#include <string>
#include <vector>

#include "base/ItemList.h"
#include "graphics/RectSeal.h"
#include "graphics/Seal.h"
#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostResult.h"
#include "hostlib/ViewTarget.h"
#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/WorkForm.h"
#include "table/TableFrame.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

namespace {

enum Command {
  kRename = 71,
  kGetSize = 74,
  kSetSize = 75,
  kGetPos = 76,
  kSetPos = 77,
  kGetBelongPage = 135,
  kGetTextBoxText = 136,
  kSetTextBoxText = 137,
  kAddMenuItem = 236,
  kDelMenuItem = 237,
  kGetMenuItemCount = 238,
  kGetRectSealText = 244,
  kSetRectSealText = 245,
  kGetSealId = 246,
  kGetRectSealId = 247,
  kGetSealPassword = 248,
  kGetRectSealPassword = 249,
};

// Smaller sizes are ignored: an object that thin could not be taken again.
constexpr int kMinimumSize = 10;

template <class T>
T* FindAs(const SViewTarget& target, const std::string& name) {
  return dynamic_cast<T*>(target.Find(name));
}

void vexellib_fnIObjectChangeObjName(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const std::string newName = in.Text(2);
  CBasicObj* obj = newName.empty() ? nullptr : target.Find(in.Text(1));
  if (obj != nullptr) {
    obj->SetFieldName(newName);
    target.view->SetModified();
  }
  CHostResult(result).Logical(obj != nullptr);
}

// Writes the two values into the variables the host gave; 0 for a missing object.
void WritePair(int32_t count, SHostArg* args, int first, int second) {
  const CHostArgs in(count, args);
  if (auto* variable = in.Variable<int32_t>(2)) *variable = first;
  if (auto* variable = in.Variable<int32_t>(3)) *variable = second;
}

void vexellib_fnIObjectGetObjSize(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CBasicObj* obj = target.Find(CHostArgs(count, args).Text(1));
  const CRect r = obj != nullptr ? obj->GetRect() : CRect();
  WritePair(count, args, r.Width(), r.Height());
}

void vexellib_fnIObjectGetObjPos(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CBasicObj* obj = target.Find(CHostArgs(count, args).Text(1));
  const CRect r = obj != nullptr ? obj->GetRect() : CRect();
  WritePair(count, args, r.left, r.top);
}

// Sets the rectangle as one undo step, only when it differs.
void ApplyRect(const SViewTarget& target, CBasicObj& obj, const CRect& wanted) {
  const CRect old = obj.GetRect();
  if (wanted == old) return;
  CTableView& view = *target.view;
  view.UndoManager().RecordSameSize(UndoMode::NewEdit, {&obj});
  view.InvalidateObject(&obj, 0);
  obj.SetRect(wanted);
  obj.OnSizeChanged(&view, old);
  view.InvalidateObject(&obj, 0);
  view.SetModified();
}

// Changes the rectangle as it asks for the edges given; answers whether
// each was taken (at least one given).
using RectChange = bool (*)(CRect& rect, const CHostArgs& in);

// What could be taken is applied even when another value was refused. True
// when every edge the host gave was taken; false for a missing name, a table
// (whose size its lines make), or nothing taken.
void ChangeNamedRect(SHostArg* result, int32_t count, SHostArg* args, RectChange change) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  CBasicObj* obj = target.HasSheet() ? target.Find(in.Text(1)) : nullptr;
  bool done = false;
  if (obj != nullptr && dynamic_cast<CTableFrame*>(obj) == nullptr) {
    CRect rect = obj->GetRect();
    done = change(rect, in);
    ApplyRect(target, *obj, rect);
  }
  CHostResult(result).Logical(done);
}

bool ChangeSize(CRect& rect, const CHostArgs& in) {
  bool allTaken = in.IsGiven(2) || in.IsGiven(3);
  if (in.IsGiven(2)) {
    const int width = in.Int(2, 0);
    if (width >= kMinimumSize) rect.right = rect.left + width;
    else allTaken = false;
  }
  if (in.IsGiven(3)) {
    const int height = in.Int(3, 0);
    if (height >= kMinimumSize) rect.bottom = rect.top + height;
    else allTaken = false;
  }
  return allTaken;
}

bool ChangePlace(CRect& rect, const CHostArgs& in) {
  if (in.IsGiven(2)) rect.OffsetRect(in.Int(2, 0) - rect.left, 0);
  if (in.IsGiven(3)) rect.OffsetRect(0, in.Int(3, 0) - rect.top);
  return in.IsGiven(2) || in.IsGiven(3);
}

void vexellib_fnIObjectSetObjSize(SHostArg* result, int32_t count, SHostArg* args) {
  ChangeNamedRect(result, count, args, ChangeSize);
}

void vexellib_fnIObjectSetObjPos(SHostArg* result, int32_t count, SHostArg* args) {
  ChangeNamedRect(result, count, args, ChangePlace);
}

void vexellib_fnIObjectGetBelongPage(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const std::string name = CHostArgs(count, args).Text(1);
  int number = 0;
  // The first page that finds the name, as the sheet's lookup takes it.
  for (int i = 0; target.sheet != nullptr && !name.empty() && i < target.sheet->GetPageCount(); ++i) {
    if (target.sheet->GetPage(i)->FindField(name) != nullptr) {
      number = i + 1;
      break;
    }
  }
  CHostResult(result).Int(number);
}

template <class T>
void AnswerText(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const T* text = FindAs<T>(target, CHostArgs(count, args).Text(1));
  CHostResult(result).Text(text != nullptr ? text->GetText() : std::string());
}

// An empty text leaves the object's text as it is. False without the object
// of that class: the host learns that nothing took its text.
template <class T>
void ReplaceText(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  T* frame = FindAs<T>(target, in.Text(1));
  if (frame != nullptr) {
    const std::string before = frame->GetText();
    frame->CTextObj::SetText(target.view, in.Text(2));
    if (frame->GetText() != before) {
      target.view->InvalidateObject(frame, 0);
      target.view->SetModified();
    }
  }
  CHostResult(result).Logical(frame != nullptr);
}

template <class T>
void AnswerSealNumber(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const T* seal = FindAs<T>(target, CHostArgs(count, args).Text(1));
  CHostResult(result).Int(seal != nullptr ? seal->GetAntiForgeryNumber() : 0);
}

// The host's seal programs read these to check a seal; the file holds them
// as they are.
template <class T>
void AnswerSealPassword(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const T* seal = FindAs<T>(target, CHostArgs(count, args).Text(1));
  CHostResult(result).Text(seal != nullptr ? seal->GetPassword() : std::string());
}

// ---- quick-input items ----

// The cell of that alias on any page of the sheet.
CTextObj* NamedCell(const SViewTarget& target, const std::string& name) {
  return target.sheet != nullptr ? dynamic_cast<CTextObj*>(target.sheet->FindCellByName(name)) : nullptr;
}

CTextObj* MenuTarget(const SViewTarget& target, const std::string& name) {
  if (CTextObj* cell = NamedCell(target, name)) return cell;
  return FindAs<CTextFrame>(target, name);
}

// The items a host counts and keeps: system items ("sys...") are left out.
std::vector<std::string> MenuItems(const CTextObj& text) {
  std::vector<std::string> items;
  SplitStringList(text.GetDropString(), items);
  return items;
}

int MenuItemCount(const SViewTarget& target, const std::string& name) {
  const CTextObj* cell = NamedCell(target, name);
  if (cell != nullptr && !cell->GetDropString().empty()) return int(MenuItems(*cell).size());
  const CTextFrame* box = FindAs<CTextFrame>(target, name);
  return box != nullptr ? int(MenuItems(*box).size()) : 0;
}

void vexellib_fnIObjectAddDropString(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const std::string item = in.Text(2);
  CTextObj* text = item.empty() ? nullptr : MenuTarget(target, in.Text(1));
  if (text != nullptr) {
    const std::string list = text->GetDropString();
    text->SetDropString((list.empty() ? std::string("|") : list) + item + "|");
    target.view->SetModified();
  }
  CHostResult(result).Logical(text != nullptr);
}

void vexellib_fnIObjectDelDropString(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const std::string name = in.Text(1);
  const int index = in.Int(2, 0);
  CTextObj* text = index >= 1 && index <= MenuItemCount(target, name) ? MenuTarget(target, name) : nullptr;
  std::vector<std::string> items = text != nullptr ? MenuItems(*text) : std::vector<std::string>();
  const bool done = index <= int(items.size());
  if (text != nullptr && done) {
    items.erase(items.begin() + (index - 1));
    text->SetDropString(JoinStringList(items));
    target.view->SetModified();
  }
  CHostResult(result).Logical(text != nullptr && done);
}

void vexellib_fnIObjectGetDropStringCount(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit != nullptr) CHostResult(result).Int(MenuItemCount(target, CHostArgs(count, args).Text(1)));
}

}  // namespace

void RegisterNamedObjectCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnIObjectChangeObjName>(kRename);
  registry.Add<vexellib_fnIObjectGetObjSize>(kGetSize);
  registry.Add<vexellib_fnIObjectSetObjSize>(kSetSize);
  registry.Add<vexellib_fnIObjectGetObjPos>(kGetPos);
  registry.Add<vexellib_fnIObjectSetObjPos>(kSetPos);
  registry.Add<vexellib_fnIObjectGetBelongPage>(kGetBelongPage);
  registry.Add<AnswerText<CTextFrame>>(kGetTextBoxText);
  registry.Add<ReplaceText<CTextFrame>>(kSetTextBoxText);
  registry.Add<AnswerText<CRectSeal>>(kGetRectSealText);
  registry.Add<ReplaceText<CRectSeal>>(kSetRectSealText);
  registry.Add<AnswerSealNumber<CSeal>>(kGetSealId);
  registry.Add<AnswerSealNumber<CRectSeal>>(kGetRectSealId);
  registry.Add<AnswerSealPassword<CSeal>>(kGetSealPassword);
  registry.Add<AnswerSealPassword<CRectSeal>>(kGetRectSealPassword);
  registry.Add<vexellib_fnIObjectAddDropString>(kAddMenuItem);
  registry.Add<vexellib_fnIObjectDelDropString>(kDelMenuItem);
  registry.Add<vexellib_fnIObjectGetDropStringCount>(kGetMenuItemCount);
}
