#pragma once
// The runner of auto commands: the commands of buttons and of text runs that
// carry an instruction, and the syntax check of the auto-command dialog. Each
// command hands its work to the view, the frame or the host (posted commands,
// sheet activation, scrolling) or opens a web or mail address with the
// desktop after asking. A document is data: no command starts a program, and
// OPENFILE opens only documents of this program.

#include <string>

#include "model/UpperServices.h"

class CViewServices;

class CAutoCommandRunner final : public IAutoCommandRunner {
 public:
  // 1 for an empty text, a command that ran, or a valid one only checked;
  // 0 after an error message.
  int RunAutoCommand(CViewServices* view, const std::string& instruction, int checkOnly) override;
};

// Fills the graphic objects' slot; the composition step installs the set.
void InstallAutoCommands(SUpperServices& services);
