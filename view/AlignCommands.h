#pragma once
// Alignment and stacking order of the selected objects on the current page,
// each one undo step; all refused under any protection.

#include "view/ViewCommandGroup.h"

class CBasicObj;

class CAlignCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  enum class Edge { kLeft, kHorzCenter, kRight, kTop, kVertCenter, kBottom };
  enum class Layer { kToTop, kToBottom, kForward, kBackward };

  void Align(Edge edge);
  void Restack(Layer layer);

 private:
  void OnAlignLeft() { Align(Edge::kLeft); }
  void OnAlignHorzCenter() { Align(Edge::kHorzCenter); }
  void OnAlignRight() { Align(Edge::kRight); }
  void OnAlignTop() { Align(Edge::kTop); }
  void OnAlignVertCenter() { Align(Edge::kVertCenter); }
  void OnAlignBottom() { Align(Edge::kBottom); }
  void OnBringToTop() { Restack(Layer::kToTop); }
  void OnSendToBottom() { Restack(Layer::kToBottom); }
  void OnBringForward() { Restack(Layer::kForward); }
  void OnSendBackward() { Restack(Layer::kBackward); }
  void OnUpdateNeedsTwo(CCmdUI* cmdUI);
  void OnUpdateNeedsOne(CCmdUI* cmdUI);
  void OnUpdateUpward(CCmdUI* cmdUI);
  void OnUpdateToBottom(CCmdUI* cmdUI);
  void OnUpdateBackward(CCmdUI* cmdUI);
  // The one selected object when the current page holds it, else null.
  CBasicObj* SingleOnPage() const;

  DECLARE_MESSAGE_MAP()
};
