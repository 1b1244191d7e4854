// The clipboard commands of a header or footer band: an active child does
// its own; selected children go through "Vexel Object"; a band without
// children cuts, copies and pastes its text. Pasted objects become children.

#include <vector>

#include "model/ObjectClipboard.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/ArchiveException.h"
#include "text/PageHeadFoot.h"

namespace {

std::vector<const CBasicObj*> AsConst(const std::vector<CBasicObj*>& objects) {
  return std::vector<const CBasicObj*>(objects.begin(), objects.end());
}

}  // namespace

void CPageHeadFoot::Copy(CViewServices* view) {
  CBasicObj* child = GetSelChild();
  if (child != nullptr && child->IsActive()) {
    child->Copy(view);
  } else if (child != nullptr) {
    PutObjectsOnClipboard(AsConst(ChildSelection()));
  } else if (!HasChildren()) {
    CTextFrame::Copy(view);
  }
}

void CPageHeadFoot::Cut(CViewServices* view) {
  CBasicObj* child = GetSelChild();
  if (child != nullptr && child->IsActive()) {
    child->Cut(view);
  } else if (child != nullptr) {
    if (PutObjectsOnClipboard(AsConst(ChildSelection()))) DeleteSelection(view);
  } else if (!HasChildren()) {
    CTextFrame::Cut(view);
  }
}

void CPageHeadFoot::Paste(CViewServices* view, int flag) {
  CBasicObj* child = GetSelChild();
  if (child == nullptr) {
    std::vector<std::unique_ptr<CBasicObj>> pasted;
    try {
      GetObjectsFromClipboard(view, &pasted);
    } catch (const CArchiveException&) {
      // A block that cannot be read pastes nothing and changes nothing.
      return;
    }
    if (!pasted.empty()) {
      std::vector<CBasicObj*> added;
      for (auto& obj : pasted) {
        added.push_back(obj.get());
        AddChild(std::move(obj));
      }
      if (view != nullptr) {
        view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, added);
        view->InvalidateObject(this, 0);
        view->SetModified();
      }
    }
  } else if (child->IsActive()) {
    child->Paste(view, flag);
  }
  if (!HasChildren()) CTextFrame::Paste(view, flag);
}
