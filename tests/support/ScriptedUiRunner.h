#pragma once
// The runner of tests: answers each expected message box and dialog in order,
// drives dialogs by control id, records what was shown, and fails the test on
// anything it was not told to expect and on answers left unused.
//
//   ScriptedUiRunner ui;  // installed until it goes out of scope
//   ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG")
//       .SetText(1018, "wrong").Click(IDOK)
//       .ExpectMessage(41668)            // shown while the dialog runs
//       .SetText(1018, "right").Click(IDOK);
//   ui.ExpectMessage("打不开文件!", IDOK);  // a box shown outside any dialog
//
// Texts in scripts are UTF-8 and are compared as the code page 936 bytes they
// convert to. While a scripted dialog runs, the boxes and dialogs it opens must
// be the next steps of its own script.
//
// The same runner answers for a component library loaded as a host loads it
// (tests/support/LibraryUiRunner.h): it then drives the library's dialogs
// only through their virtual members, and reports through its hooks.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ColourDialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"

class CDialog;
struct SScriptExpectation;

class ScriptedDialog {
 public:
  // Types into an edit (as the user would: the edit's limit applies).
  ScriptedDialog& SetText(int id, const std::string& utf8);
  ScriptedDialog& SetTextBytes(int id, const std::string& gb);
  ScriptedDialog& SetCheck(int id, int check);
  ScriptedDialog& Select(int id, int index);
  ScriptedDialog& Click(int id);
  ScriptedDialog& DoubleClick(int id);
  // Esc or the window's close button.
  ScriptedDialog& Close();
  ScriptedDialog& ExpectMessage(const std::string& utf8Text, int answer = IDOK);
  ScriptedDialog& ExpectMessage(int stringId, int answer = IDOK);
  ScriptedDialog& ExpectMessageBytes(const std::string& gb, int answer = IDOK);
  ScriptedDialog& ExpectDialog(const std::string& name, ScriptedDialog script);
  // Looks at the running dialog between steps.
  ScriptedDialog& Inspect(std::function<void(CDialog&)> check);
  // Custom controls: a mouse message (WM_LBUTTONDOWN ...) at a point of the
  // control, a key, a typed character; the focus moved to a control.
  ScriptedDialog& Mouse(int id, UINT message, CPoint point);
  ScriptedDialog& Key(int id, UINT virtualKey);
  ScriptedDialog& Char(int id, UINT character);
  ScriptedDialog& Focus(int id);
  // A spin's arrows: +1 a step up, -1 a step down.
  ScriptedDialog& Spin(int id, int delta);
  // Asking what a control is for (-1: the dialog), at its centre: the help
  // key, or a right click.
  ScriptedDialog& Help(int id);
  ScriptedDialog& RightClick(int id);
  // A picker's popup opened and ended on an entry (a box, or the picker's
  // entries before the boxes).
  ScriptedDialog& Pick(int id, int entry);

  struct SStep {
    enum class Kind {
      kSetText, kSetCheck, kSelect, kClick, kDoubleClick, kClose, kExpect, kInspect,
      kMouse, kKey, kChar, kFocus, kSpin, kHelp, kRightClick, kPick,
    };
    Kind kind;
    int id = 0;
    std::string text;
    int value = 0;
    std::shared_ptr<SScriptExpectation> expectation;
    std::function<void(CDialog&)> inspect;
    CPoint point{};
  };
  const std::vector<SStep>& Steps() const { return m_steps; }

 private:
  std::vector<SStep> m_steps;

 public:
  // An open or save-as dialog shown while this dialog runs, answered with
  // the path (UTF-8); an empty path cancels it.
  ScriptedDialog& ExpectFileDialog(const std::string& utf8Path);
  // The colour dialog shown while this dialog runs, answered with a colour
  // or cancelled.
  ScriptedDialog& ExpectColourDialog(COLORREF chosen);
  ScriptedDialog& ExpectColourDialogCancel();
};

struct SScriptExpectation {
  enum class Kind { kMessage, kDialog, kMenu } kind;
  std::string messageGb;  // message: the text expected
  int answer = IDOK;      // message: the button pressed
  std::string dialogName; // dialog: its resource name
  ScriptedDialog script;  // dialog: what the user does in it
  UINT menuAnswer = 0;    // menu: the command chosen, 0 to dismiss
  bool modeless = false;  // dialog: shown without waiting, driven by the test
  std::string Describe() const;

 public:
  // File dialogs are dialogs of this name; the path chosen (code page 936),
  // empty to cancel.
  static constexpr const char* kFileDialogName = "file dialog";
  std::string filePathGb;
  // Colour dialogs are dialogs of this name, answered with the colour or
  // cancelled.
  static constexpr const char* kColourDialogName = "colour dialog";
  bool colourChosen = false;
  COLORREF colour = 0;
};

// How the runner is installed, and where its faults and, when wanted, a line
// for each interaction (UTF-8) go.
struct SScriptedUiHooks {
  // Installs the runner given and returns the one installed before.
  std::function<UiRunner*(UiRunner*)> install;
  std::function<void(const std::string&)> fail;
  std::function<void(const std::string&)> note;
};

class ScriptedUiRunner final : public UiRunner {
 public:
  struct SShownMessage {
    std::string text;     // code page 936, as shown
    std::string caption;  // code page 936
    unsigned flags;
    std::string Utf8Text() const;
    std::string Utf8Caption() const;
  };
  struct SRunDialog {
    std::string name;
    std::string caption;  // code page 936, as the dialog ended
    int result;
  };

  // Installed in this process's platform, faults failing the running test.
  ScriptedUiRunner();
  explicit ScriptedUiRunner(SScriptedUiHooks hooks);
  ~ScriptedUiRunner() override;
  ScriptedUiRunner(const ScriptedUiRunner&) = delete;
  ScriptedUiRunner& operator=(const ScriptedUiRunner&) = delete;

  void ExpectMessage(const std::string& utf8Text, int answer = IDOK);
  void ExpectMessage(int stringId, int answer = IDOK);
  void ExpectMessageBytes(const std::string& gb, int answer = IDOK);
  // The returned script stays valid while the runner lives; add its steps.
  ScriptedDialog& ExpectDialog(const std::string& name);
  // A popup menu; the answer must be an enabled item of it (0 dismisses).
  void ExpectMenu(UINT answer);
  struct SShownMenu {
    CMenuData menu;
    CPoint screen;
  };
  const std::vector<SShownMenu>& Menus() const { return m_menus; }
  // Help popups shown, which ask nothing of the user.
  struct SShownWhatsThis {
    std::string text;  // code page 936
    CPoint screen;
  };
  const std::vector<SShownWhatsThis>& WhatsThis() const { return m_whatsThis; }
  void ShowWhatsThis(const std::string& text, CPoint screen) override;

  const std::vector<SShownMessage>& Messages() const { return m_messages; }
  const std::vector<SRunDialog>& Dialogs() const { return m_dialogs; }
  // Expectations not yet used.
  size_t Pending() const { return m_queue.size(); }

  int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override;
  int RunModal(CDialog& dialog) override;
  UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) override;

 public:
  // An open or save-as dialog, answered with the path (UTF-8); an empty
  // path cancels it.
  void ExpectFileDialog(const std::string& utf8Path);
  const std::vector<SFileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
  int RunFileDialog(SFileDialogRequest& request) override;

 private:
  std::vector<SFileDialogRequest> m_fileDialogs;

 public:
  void ExpectColourDialog(COLORREF chosen);
  void ExpectColourDialogCancel();
  // The requests shown, as they came (their start colours).
  const std::vector<SColourDialogRequest>& ColourDialogs() const { return m_colourDialogs; }
  int RunColourDialog(SColourDialogRequest& request) override;

 private:
  std::vector<SColourDialogRequest> m_colourDialogs;

 private:
  struct SRunning {
    const ScriptedDialog* script;
    std::string name;
    size_t next = 0;
  };
  // The expectation the next interaction must meet, or null (after a failure).
  std::shared_ptr<SScriptExpectation> TakeNext(const std::string& what);
  // A modal dialog must end with its steps; a modeless one may stay open.
  void RunSteps(CDialog& dialog, SRunning& running, bool modal = true);
  // The answers the script gives, before they are noted.
  int AnswerMessage(const std::string& what, const std::string& text, unsigned flags);
  UINT ChooseMenuItem(const CMenuData& menu);
  int AnswerFileDialog(const std::string& what, SFileDialogRequest& request);
  int AnswerColourDialog(SColourDialogRequest& request);
  // A help step: false when the control is not there to ask about.
  bool AskHelp(CDialog& dialog, const ScriptedDialog::SStep& step);

  std::deque<std::shared_ptr<SScriptExpectation>> m_queue;
  std::vector<SRunning*> m_running;
  std::vector<SShownMessage> m_messages;
  std::vector<SRunDialog> m_dialogs;
  std::vector<SShownMenu> m_menus;
  std::vector<SShownWhatsThis> m_whatsThis;
  SScriptedUiHooks m_hooks;
  UiRunner* m_pPrevious = nullptr;

  class CFailure;
  CFailure Fail() const;
  void Note(const std::string& utf8) const;

 public:
  // A modeless dialog, shown without waiting; it stays open for the test to
  // drive by control id (OpenModeless) while the program goes on. The steps
  // of its script, if any, are what the user does in it as it shows; it may
  // stay open after them.
  ScriptedDialog& ExpectModeless(const std::string& name);
  std::unique_ptr<IDialogWindow> ShowModeless(CDialog& dialog) override;
  // The open modeless dialog of that resource name, null when none.
  CDialog* OpenModeless(const std::string& name) const;
  size_t OpenModelessCount() const { return m_pOpenModeless->size(); }

 private:
  // Shared with the windows handed out, which may outlive the runner.
  std::shared_ptr<std::vector<CDialog*>> m_pOpenModeless = std::make_shared<std::vector<CDialog*>>();
  // A status dialog shown while work goes on: one expected by name (and not
  // nested in a running dialog) takes one step of its script, a click, a
  // close or an inspection, at each pump; others are only started, since
  // they ask nothing.
  void ShowStatus(CDialog& dialog) override;
  void PumpStatus(CDialog& dialog) override;
  void HideStatus(CDialog& dialog) override;

 private:
  struct SModeless {
    CDialog* dialog;
    std::shared_ptr<SScriptExpectation> expectation;
    size_t next = 0;
  };
  std::vector<SModeless> m_modeless;
};
