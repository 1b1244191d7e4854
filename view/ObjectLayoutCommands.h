#pragma once
// Grouping, locking, floating above or below the text, following the text
// and text wrapping of the selected objects, and the object mode; each edit
// one undo step, refused under protection.

#include "view/ViewCommandGroup.h"

class CBasicObj;

class CObjectLayoutCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnGroup();
  void OnUngroup();
  void OnLockObjects();
  void OnLockAbsolute();
  // Every selected object's lock to the value, one record; nothing under protection.
  void LockSelection(int value);
  // 1: the selection tool; 0: the view's own text tool, the selection emptied.
  void SetObjectMode(int mode);
  // The one selected object into the text at the caret; true when it follows it.
  bool MakeObjectFollowText();
  void OnCancelFollowText();

 private:
  void OnAboveText() { SetAboveText(true); }
  void OnBelowText() { SetAboveText(false); }
  void SetAboveText(bool above);
  void OnFollowText() { MakeObjectFollowText(); }
  void OnWrapMode(UINT id);
  void OnToggleObjectMode();
  void OnUpdateAnySelected(CCmdUI* cmdUI);
  void OnUpdateUngroup(CCmdUI* cmdUI);
  void OnUpdateLock(CCmdUI* cmdUI);
  void OnUpdateLockAbsolute(CCmdUI* cmdUI);
  void OnUpdateAboveText(CCmdUI* cmdUI);
  void OnUpdateBelowText(CCmdUI* cmdUI);
  void OnUpdateFollowText(CCmdUI* cmdUI);
  void OnUpdateCancelFollowText(CCmdUI* cmdUI);
  void OnUpdateWrapMode(CCmdUI* cmdUI);
  void OnUpdateObjectMode(CCmdUI* cmdUI);
  // The one selected object, with no protection; null otherwise.
  CBasicObj* SingleUnprotected() const;

  DECLARE_MESSAGE_MAP()
};
