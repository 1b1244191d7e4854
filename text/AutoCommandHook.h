#pragma once
// Auto instructions ("CHECKBOX()", "MENU(...)", other commands with their
// arguments in parentheses) are parsed and run by the graphic objects, which
// sit above the text engine. They install their runner here; until then an
// instruction runs nothing and answers 0.

#include <functional>
#include <string>

class CViewServices;

// view, instruction as stored, check flag (0: run it, not only validate) → result.
using AutoCommandRunner = std::function<int(CViewServices* view, const std::string& instruction, int checkOnly)>;

// Installs the runner (an empty one removes it) and answers the previous one.
AutoCommandRunner SetAutoCommandRunner(AutoCommandRunner runner);
int RunAutoCommand(CViewServices* view, const std::string& instruction, int checkOnly);
