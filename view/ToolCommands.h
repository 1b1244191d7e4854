#pragma once
// The drawing-tool commands, routed by id rather than by map entries: each
// command of a tool kind chooses that tool, enabled as the tool allows.

#include "view/ViewCommandGroup.h"

class CToolCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  bool OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe = false) override;
};
