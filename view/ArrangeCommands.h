/*
 * Routes five commands into two private workers, whose bool arguments pick the axis or the sizes
 * to change. The workers repeat the selection minimum of the update handlers, because the public
 * methods can also be called directly.
 */
#pragma once
// Equal spacing and equal sizes of the selected objects, each one undo record.

#include "view/ViewCommandGroup.h"

class CArrangeCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnSameHorSpacing() { SpaceSelectionEqually(false); }
  void OnSameVerSpacing() { SpaceSelectionEqually(true); }
  void OnSameWidth() { SizeSelectionEqually(true, false); }
  void OnSameHeight() { SizeSelectionEqually(false, true); }
  void OnSameSize() { SizeSelectionEqually(true, true); }

 private:
  void OnUpdateNeedsThree(CCmdUI* cmdUi);
  void OnUpdateNeedsTwo(CCmdUI* cmdUi);
  void SpaceSelectionEqually(bool vertical);
  void SizeSelectionEqually(bool width, bool height);

  DECLARE_MESSAGE_MAP()
};
