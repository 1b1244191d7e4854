#pragma once
// Page setup: the sheet's paper, margins, background, bands and columns in
// their dialog, taken back with one undo record and a new layout.

#include "view/ViewCommandGroup.h"

class CPageSetupCommand : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // Command 2873: the sheet's page setup in its dialog, one undo record.
  void OnPageSetup();

  DECLARE_MESSAGE_MAP()
};
