#pragma once
// The selection of a text object, highlighted by inverting pixels (drawing
// twice erases it), its extension by keys and mouse, dragging selected text
// to move or copy it, and the drop-down button of a text box.

#include "platform/Types.h"
#include "text/TextHandle.h"
#include "text/TextPos.h"

class CDC;
class CTextObj;
class CViewServices;

class CTextSelection : private CTextHandle {
 public:
  explicit CTextSelection(CTextObj& text) : CTextHandle(text) {}
  static const CTextSelection Of(const CTextObj& text) { return CTextHandle::Of<CTextSelection>(text); }

  // Both (0,0,0) without rows or without a selection.
  void GetSelection(TextPos& start, TextPos& end, bool ordered) const;
  // Both ends included; the point is object-local.
  bool IsPointInSelection(CViewServices* view, UINT flags, int x, int y);
  void BeginShiftSelect();
  // Inverts the highlight away first when asked; answers -1.
  int ClearSelectionMarks(CViewServices* view, bool repaint);
  void InvertRange(CViewServices* view, const TextPos& start, const TextPos& end, CDC* dc);
  // With a dc (a repaint) the whole selection, else only its change since
  // the last painted caret.
  void DrawSelection(CViewServices* view, CDC* dc);
  // The whole text inverted.
  void InvalidateText(CViewServices* view, CDC* dc);
  void SelectAll(CViewServices* view);
  void ExtendSelLeft(CViewServices* view);
  void ExtendSelRight(CViewServices* view);
  void ExtendSelUp(CViewServices* view);
  void ExtendSelDown(CViewServices* view);
  void ExtendSelToLineStart(CViewServices* view);
  void ExtendSelToLineEnd(CViewServices* view);
  void ExtendSelToBegin(CViewServices* view);
  void ExtendSelToEnd(CViewServices* view);
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point);
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point);
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point);
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point);
  // The drop-down button in object coordinates; empty without an item list.
  CRect GetDropDownRect() const;
  // Pops up the drop-down items; the chosen one reaches OnMacroMenu.
  void ShowDropDownMenu(CViewServices* view);

 private:
  // The drop of a dragged selection at an object-local point.
  void DropSelection(CViewServices* view, UINT flags, CPoint local);
};
