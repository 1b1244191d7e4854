#pragma once
// The page's selection tool: selects by click and by rubber band, moves the
// selection (also onto another page), copies it with Ctrl and resizes one
// object by a handle. Its drag state is class-wide like the tool base's:
// only one drag exists at a time, whichever view it runs in. Feedback is
// drawn by XOR; it is taken off while the view auto-scrolls and drawn again,
// without an erase, on the first move back inside.

#include "model/DrawTool.h"

class CBasicObj;

class CSelectTool : public CDrawTool {
  DECLARE_SERIAL(CSelectTool)
 public:
  CSelectTool() = default;
  // The registered instance is made with its kind.
  explicit CSelectTool(int kind) : CDrawTool(kind) {}

  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnRButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;

  // The point in the object's own space: less the corners of its ancestors
  // when it sits in text, else the page point itself.
  static CPoint ObjectPoint(const CBasicObj* obj, CPoint point);

  // A creation tool's drag by one handle of the object it just made: the
  // selection tool draws its feedback and ends it as a resize.
  static void StartHandleDrag(int handle, CPoint point);

  static int s_nDragHandle;
  static CPoint s_ptPrev;
  static int s_bFeedbackShown;
  static int s_bFeedbackHidden;
  // Set when the last right press hit the single selected object's border:
  // context menus then act on the object as a whole.
  static int s_bFrameRightClick;
  // Set by a Ctrl press that cloned the selection: the release records the
  // copies' insertion where they land, so that one undo removes them.
  static int s_bCopying;
  // Set while a creation tool drags its new object by a handle: the object's
  // insertion is its one record, so the release records no resize.
  static int s_bCreating;

 private:
  static CBasicObj* SingleSelected(CViewServices* view);
  // The move or size feedback of every selected unlocked object at a point.
  static void DrawFeedback(CViewServices* view, CPoint point);
  // The focus rectangle from the press to the point, in client pixels.
  static void InvertRubberBand(CViewServices* view, CPoint point);
  // Erases the feedback at the previous point and draws it at the new one;
  // while the view auto-scrolls it is only taken off.
  template <class Invert>
  void TrackFeedback(CPoint previous, CPoint point, Invert&& invert) const;
  void EndRubberBand(CViewServices* view);
  void EndMove(CViewServices* view, CPoint point);
  void EndResize(CViewServices* view, CPoint point);
  // Mode 0 after a press that an object took itself: with object mode on a
  // rubber band starts instead.
  static void StartBandInObjectMode(CViewServices* view, UINT flags, CPoint point);
};
