#pragma once
// The one way up from the document model: what the document needs from the
// engines above it (text, tables, graphics) and from the user interface. The
// model declares these services, the upper layers implement them, and one
// composition step installs them: each layer fills the slots of what it
// implements, and the library's start-up (or a test's main) installs the set.
// An empty slot means that layer is not linked: the model then goes without.

#include <string>

class CUndoActionBuilder;
class CViewServices;
class IColumnTextFactory;
class IDocumentUi;
class IPageNumberFrameFactory;

// Parses and runs an auto instruction ("CHECKBOX()", "MENU(...)", other
// commands with their arguments in parentheses); the graphic objects run them.
class IAutoCommandRunner {
 public:
  // The instruction as stored; with checkOnly 0 it runs, not only validates.
  virtual int RunAutoCommand(CViewServices* view, const std::string& instruction, int checkOnly) = 0;

 protected:
  ~IAutoCommandRunner() = default;
};

// What the document needs from the engines above the model.
struct SDocumentEngines {
  IColumnTextFactory* columnText = nullptr;            // the text engine
  IPageNumberFrameFactory* pageNumberFrame = nullptr;  // the text engine
  CUndoActionBuilder* textUndo = nullptr;              // the text engine
  CUndoActionBuilder* tableUndo = nullptr;             // the tables
  IAutoCommandRunner* autoCommands = nullptr;          // the graphic objects
};

struct SUpperServices {
  SDocumentEngines engines;
  IDocumentUi* ui = nullptr;
};

// Process-wide by nature: one library holds one set of engines and one user
// interface, whichever window unit a document lives in. The services are
// borrowed and must outlive their use.
void InstallUpperServices(const SUpperServices& services);
const SUpperServices& UpperServices();

// Runs the instruction through the installed runner; 0 without one.
int RunAutoCommand(CViewServices* view, const std::string& instruction, int checkOnly);
