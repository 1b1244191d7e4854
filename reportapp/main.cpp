// Radmere: the CT report workstation, a program of the host run time.

#include <iostream>

#include "korvel/KvForm.h"
#include "korvel/KvInteraction.h"
#include "korvel/KvProgram.h"
#include "korvel/KvRuntime.h"
#include "reportapp/AppData.h"
#include "reportapp/RadmereApp.h"
#include "reportapp/RadmereOptions.h"

namespace {

// The desktop's dialogs; with a screenshot asked for, the first window is
// saved once it shows and then closed, which ends the program.
class CStartInteraction final : public IKvInteraction {
 public:
  // An empty path means no screenshot: FormShown then leaves the windows alone.
  explicit CStartInteraction(std::string screenshot) : m_screenshot(std::move(screenshot)) {}
  EKvAnswer ShowMessage(const SKvMessageBox& box) override { return m_desktop.ShowMessage(box); }
  std::string ChooseFile(const SKvFileDialog& dialog) override { return m_desktop.ChooseFile(dialog); }
  bool OpenWebAddress(const std::string& address) override { return m_desktop.OpenWebAddress(address); }
  void FormShown(CKvForm& form) override {
    if (m_screenshot.empty()) return;
    // A failed write is reported, but the form is closed all the same and the exit code does not
    // show it.
    if (!form.SaveImage(m_screenshot)) std::cerr << "radmere: cannot write " << m_screenshot << "\n";
    // Cleared before Close, so that a form shown during or after the closing is neither saved nor
    // closed.
    m_screenshot.clear();
    form.Close();
  }

 private:
  CKvDesktopInteraction m_desktop;
  std::string m_screenshot;
};

}  // namespace

// Returns 2 for bad options, 1 when the editor library or the data folder cannot be made ready,
// and 0 once the application has run.
int main(int argc, char** argv) {
  CKvProgram program(argc, argv);
  SRadmereOptions options;
  std::string error;
  if (!ParseRadmereOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "radmere: " << error << "\n" << kRadmereUsage << "\n";
    return 2;
  }
  CKvRuntime runtime;
  CStartInteraction interaction(options.screenshot);
  // Set before anything that may show a box, such as the database error below.
  runtime.SetInteraction(&interaction);
  // An empty string means success; otherwise it is the reason, printed to the error stream.
  if (const std::string failure = program.LoadEditorLibrary(runtime); !failure.empty()) {
    std::cerr << "radmere: " << failure << "\n";
    return 1;
  }
  const SRadmereSettings settings = SRadmereSettings::FromEnvironment();
  // A folder given in the options wins over the default one.
  const SDataPaths paths = SDataPaths::In(options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder);
  std::string broken;
  // Comes before the application object is built, so that it never starts on a folder that could
  // not be prepared.
  if (!EnsureDataFolder(paths, settings.databasePassword, broken)) {
    runtime.MessageBox("无法打开数据库：" + broken, kAppTitle, EKvIcon::kError);
    return 1;
  }
  CRadmereApp app(runtime, paths, settings);
  if (options.logCalls) app.SetCallLog(&std::cout);
  app.Run();
  return 0;
}
