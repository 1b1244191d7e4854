/*
 * Answers the boxes, menus and dialogs a program opens from expectations laid down beforehand, and
 * plays the recorded user steps into the dialogs. Top-level expectations wait in a queue; those
 * due while a dialog runs are steps of that dialog's own script. TakeNext chooses between the two
 * by looking at the stack of running dialogs, and RunSteps advances the same step counter that
 * TakeNext reads, which is how a click and the box it opens stay in step. A mismatch is reported
 * through the fail hook and answered with a fallback, so the program under test goes on. Status
 * dialogs bypass TakeNext and look at the front of the queue themselves.
 */
#include "tests/support/ScriptedUiRunner.h"

#include <algorithm>
#include <sstream>

#include "platform/Dialog.h"
#include "platform/Gb2312.h"

namespace {

// Held by shared pointer because a step carries an expectation and an expectation carries a script
// of steps: the pointer breaks that circle of types, and copies of a script share their nested
// expectations.
std::shared_ptr<SScriptExpectation> MessageExpectation(std::string gb, int answer) {
  auto e = std::make_shared<SScriptExpectation>();
  e->kind = SScriptExpectation::Kind::kMessage;
  e->messageGb = std::move(gb);
  e->answer = answer;
  return e;
}

std::shared_ptr<SScriptExpectation> DialogExpectation(std::string name, ScriptedDialog script) {
  auto e = std::make_shared<SScriptExpectation>();
  e->kind = SScriptExpectation::Kind::kDialog;
  e->dialogName = std::move(name);
  e->script = std::move(script);
  return e;
}

// The switch has no default, so a compiler can point out a kind added without a name; a value
// outside the enumeration falls through to "?".
const char* StepName(ScriptedDialog::SStep::Kind k) {
  using K = ScriptedDialog::SStep::Kind;
  switch (k) {
    case K::kSetText: return "SetText";
    case K::kSetCheck: return "SetCheck";
    case K::kSelect: return "Select";
    case K::kClick: return "Click";
    case K::kDoubleClick: return "DoubleClick";
    case K::kClose: return "Close";
    case K::kExpect: return "Expect";
    case K::kInspect: return "Inspect";
    case K::kMouse: return "Mouse";
    case K::kKey: return "Key";
    case K::kChar: return "Char";
    case K::kFocus: return "Focus";
    case K::kSpin: return "Spin";
    case K::kHelp: return "Help";
    case K::kRightClick: return "RightClick";
    case K::kPick: return "Pick";
  }
  return "?";
}

// The button's word as scripts write it, else its number.
std::string AnswerName(int answer) {
  // Windows numbers the buttons from IDOK = 1 to IDNO = 7, so each word sits at its own number and
  // the entry at 0 only fills the gap: 6 gives "yes", while 8 is out of range and comes out as
  // "8".
  static const char* const kNames[] = {"", "ok", "cancel", "abort", "retry", "ignore", "yes", "no"};
  return answer >= IDOK && answer <= IDNO ? kNames[answer] : std::to_string(answer);
}

// A colour dialog is an ordinary dialog expectation under a fixed name, with an empty script. When
// chosen is false the colour is not read.
std::shared_ptr<SScriptExpectation> ColourExpectation(bool chosen, COLORREF colour) {
  auto e = DialogExpectation(SScriptExpectation::kColourDialogName, ScriptedDialog());
  e->colourChosen = chosen;
  e->colour = colour;
  return e;
}

}  // namespace

std::string SScriptExpectation::Describe() const {
  if (kind == Kind::kMessage) return "message \"" + Gb2312ToUtf8(messageGb) + "\"";
  if (kind == Kind::kMenu) return "popup menu answered " + std::to_string(menuAnswer);
  if (modeless) return "modeless dialog " + dialogName;
  return "dialog " + dialogName;
}

ScriptedDialog& ScriptedDialog::SetText(int id, const std::string& utf8) { return SetTextBytes(id, Utf8ToGb2312(utf8)); }

// The initialiser is positional: kind, control id, text, value, expectation, inspection, then the
// point that only Mouse gives. A reordering of SStep's fields has to be followed in each of these
// builders.
ScriptedDialog& ScriptedDialog::SetTextBytes(int id, const std::string& gb) {
  m_steps.push_back({SStep::Kind::kSetText, id, gb, 0, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::SetCheck(int id, int check) {
  m_steps.push_back({SStep::Kind::kSetCheck, id, {}, check, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Select(int id, int index) {
  m_steps.push_back({SStep::Kind::kSelect, id, {}, index, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Click(int id) {
  m_steps.push_back({SStep::Kind::kClick, id, {}, 0, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::DoubleClick(int id) {
  m_steps.push_back({SStep::Kind::kDoubleClick, id, {}, 0, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Close() {
  m_steps.push_back({SStep::Kind::kClose, 0, {}, 0, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::ExpectMessage(const std::string& utf8Text, int answer) {
  return ExpectMessageBytes(Utf8ToGb2312(utf8Text), answer);
}

// This step is normally used up by TakeNext when the box opens, not by RunSteps, so it must
// directly follow the step that opens the box.
ScriptedDialog& ScriptedDialog::ExpectMessageBytes(const std::string& gb, int answer) {
  m_steps.push_back({SStep::Kind::kExpect, 0, {}, 0, MessageExpectation(gb, answer), nullptr});
  return *this;
}

// The inner script is taken by value and must be complete when passed. The reference returned is
// the outer dialog's, so chained calls carry on with the outer one.
ScriptedDialog& ScriptedDialog::ExpectDialog(const std::string& name, ScriptedDialog script) {
  m_steps.push_back({SStep::Kind::kExpect, 0, {}, 0, DialogExpectation(name, std::move(script)), nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::ExpectFileDialog(const std::string& utf8Path) {
  auto e = DialogExpectation(SScriptExpectation::kFileDialogName, ScriptedDialog());
  e->filePathGb = Utf8ToGb2312(utf8Path);
  m_steps.push_back({SStep::Kind::kExpect, 0, {}, 0, std::move(e), nullptr});
  return *this;
}

// The message number travels in the step's int value, as key and character codes do; RunSteps
// casts it back to UINT.
ScriptedDialog& ScriptedDialog::Mouse(int id, UINT message, CPoint point) {
  m_steps.push_back({SStep::Kind::kMouse, id, {}, int(message), nullptr, nullptr, point});
  return *this;
}

ScriptedDialog& ScriptedDialog::Key(int id, UINT virtualKey) {
  m_steps.push_back({SStep::Kind::kKey, id, {}, int(virtualKey), nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Char(int id, UINT character) {
  m_steps.push_back({SStep::Kind::kChar, id, {}, int(character), nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Focus(int id) {
  m_steps.push_back({SStep::Kind::kFocus, id, {}, 0, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Pick(int id, int entry) {
  m_steps.push_back({SStep::Kind::kPick, id, {}, entry, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Spin(int id, int delta) {
  m_steps.push_back({SStep::Kind::kSpin, id, {}, delta, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Help(int id) {
  m_steps.push_back({SStep::Kind::kHelp, id, {}, 0, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::RightClick(int id) {
  m_steps.push_back({SStep::Kind::kRightClick, id, {}, 0, nullptr, nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::ExpectColourDialog(COLORREF chosen) {
  m_steps.push_back({SStep::Kind::kExpect, 0, {}, 0, ColourExpectation(true, chosen), nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::ExpectColourDialogCancel() {
  m_steps.push_back({SStep::Kind::kExpect, 0, {}, 0, ColourExpectation(false, 0), nullptr});
  return *this;
}

ScriptedDialog& ScriptedDialog::Inspect(std::function<void(CDialog&)> check) {
  m_steps.push_back({SStep::Kind::kInspect, 0, {}, 0, nullptr, std::move(check)});
  return *this;
}

std::string ScriptedUiRunner::SShownMessage::Utf8Text() const { return Gb2312ToUtf8(text); }
std::string ScriptedUiRunner::SShownMessage::Utf8Caption() const { return Gb2312ToUtf8(caption); }

// A fault of the script, reported whole when the statement that streams it ends.
class ScriptedUiRunner::CFailure {
 public:
  // Keeps a reference to the hook, so the object must not outlive the runner; used as a temporary,
  // it dies at the end of its statement. The hook must be set, since calling an empty
  // std::function throws and here the call is made from a destructor.
  explicit CFailure(const std::function<void(const std::string&)>& sink) : m_sink(sink) {}
  ~CFailure() { m_sink(m_text.str()); }
  CFailure(const CFailure&) = delete;
  CFailure& operator=(const CFailure&) = delete;
  template <typename T>
  CFailure& operator<<(const T& value) {
    m_text << value;
    return *this;
  }

 private:
  const std::function<void(const std::string&)>& m_sink;
  std::ostringstream m_text;
};

// Returning the unnamed object builds it directly in the caller, which is why this works with
// copying deleted and why the text is reported just once.
ScriptedUiRunner::CFailure ScriptedUiRunner::Fail() const { return CFailure(m_hooks.fail); }

// This hook is optional, unlike install and fail, which are called without a check.
void ScriptedUiRunner::Note(const std::string& utf8) const {
  if (m_hooks.note) m_hooks.note(utf8);
}

// Installation waits for the constructor's body, when the members are initialised, since the
// runner can be called from then on.
ScriptedUiRunner::ScriptedUiRunner(SScriptedUiHooks hooks) : m_hooks(std::move(hooks)) {
  m_pPrevious = m_hooks.install(this);
}

// Puts back the runner found at construction, so nested runners must end in the reverse order of
// their creation. Each expectation still queued is then a failure of its own.
ScriptedUiRunner::~ScriptedUiRunner() {
  m_hooks.install(m_pPrevious);
  for (const auto& e : m_queue) Fail() << "expected " << e->Describe() << " was never shown";
}

void ScriptedUiRunner::ExpectMessage(const std::string& utf8Text, int answer) {
  ExpectMessageBytes(Utf8ToGb2312(utf8Text), answer);
}

void ScriptedUiRunner::ExpectMessageBytes(const std::string& gb, int answer) {
  m_queue.push_back(MessageExpectation(gb, answer));
}

// The script lives in the heap object the queue points to, so later additions to the queue do not
// move it. Its steps must be added before the dialog opens, because RunModal plays them at once.
ScriptedDialog& ScriptedUiRunner::ExpectDialog(const std::string& name) {
  m_queue.push_back(DialogExpectation(name, ScriptedDialog()));
  return m_queue.back()->script;
}

// While a dialog runs, only the innermost script is asked and the queue is left alone. With the
// steps Click, ExpectMessage, Click, RunSteps moves next from 0 to 1 before clicking; the box
// opened by that click finds the expectation at 1 and moves next to 2, where RunSteps resumes. An
// unexpected window uses up nothing, but a window of the wrong kind or name uses up the
// expectation it was compared with.
std::shared_ptr<SScriptExpectation> ScriptedUiRunner::TakeNext(const std::string& what) {
  if (!m_running.empty()) {
    SRunning& top = *m_running.back();
    const auto& steps = top.script->Steps();
    if (top.next < steps.size() && steps[top.next].kind == ScriptedDialog::SStep::Kind::kExpect) {
      return steps[top.next++].expectation;
    }
    Fail() << "unexpected " << what << " while dialog " << top.name << " runs"
                  << (top.next < steps.size() ? std::string(" (its next step is ") + StepName(steps[top.next].kind) + ")"
                                              : std::string(" (its script has ended)"));
    return nullptr;
  }
  if (m_queue.empty()) {
    Fail() << "unexpected " << what;
    return nullptr;
  }
  auto e = m_queue.front();
  m_queue.pop_front();
  return e;
}

// The box is recorded before it is answered, so Messages() holds unexpected boxes too.
int ScriptedUiRunner::ShowMessage(const std::string& text, const std::string& caption, unsigned flags) {
  m_messages.push_back({text, caption, flags});
  const std::string what = "message \"" + Gb2312ToUtf8(text) + "\"";
  const int answer = AnswerMessage(what, text, flags);
  Note(what + " -> " + AnswerName(answer));
  return answer;
}

// Each fault returns DefaultCloseAnswer for the box's flags, so the caller gets a result and the
// test can run on to further failures.
int ScriptedUiRunner::AnswerMessage(const std::string& what, const std::string& text, unsigned flags) {
  const auto e = TakeNext(what);
  if (!e) return DefaultCloseAnswer(flags);
  if (e->kind != SScriptExpectation::Kind::kMessage || e->messageGb != text) {
    Fail() << "shown " << what << " where " << e->Describe() << " was expected";
    return DefaultCloseAnswer(flags);
  }
  if (!IsAnswerOf(flags, e->answer)) {
    // std::hex stays in force on the stream, so the answer is written before it: answer 6 with
    // flags 36 reads "answer 6" and "flags 0x24". The next failure has a stream of its own and
    // starts in decimal again.
    Fail() << "answer " << e->answer << " is not a button of " << what << " (flags 0x" << std::hex << flags
           << ")";
    return DefaultCloseAnswer(flags);
  }
  return e->answer;
}

// A dialog that does not match is recorded and returned as cancelled without being begun or having
// any step played into it.
int ScriptedUiRunner::RunModal(CDialog& dialog) {
  const std::string what = "dialog " + dialog.GetTemplateName();
  const auto e = TakeNext(what);
  if (!e || e->kind != SScriptExpectation::Kind::kDialog || e->dialogName != dialog.GetTemplateName()) {
    if (e) Fail() << "shown " << what << " where " << e->Describe() << " was expected";
    m_dialogs.push_back({dialog.GetTemplateName(), dialog.GetWindowText(), IDCANCEL});
    Note(what + " -> cancel");
    return IDCANCEL;
  }
  // A modeless expectation has the same kind and name as a modal one, so the comparison above lets
  // it through and the flag needs a check of its own.
  if (e->modeless) {
    Fail() << "ran " << what << " modally where " << e->Describe() << " was expected";
    return IDCANCEL;
  }
  // The stack of running dialogs holds a pointer to this local, which in turn points into the
  // script that e keeps alive. The push and pop around RunSteps must stay paired, or TakeNext
  // would read a dialog that is gone.
  SRunning running{&e->script, dialog.GetTemplateName(), 0};
  m_running.push_back(&running);
  dialog.BeginModal();
  RunSteps(dialog, running);
  m_running.pop_back();
  // Recorded only after the steps, so a dialog opened from within this one stands before it in
  // Dialogs().
  m_dialogs.push_back({dialog.GetTemplateName(), dialog.GetWindowText(), dialog.GetModalResult()});
  Note(what + " -> " + AnswerName(dialog.GetModalResult()));
  return dialog.GetModalResult();
}

// Plays the script until it is used up or the dialog has ended. Steps left over after the end are
// one failure, whether a step or the program closed the dialog.
void ScriptedUiRunner::RunSteps(CDialog& dialog, SRunning& running, bool modal) {
  using K = ScriptedDialog::SStep::Kind;
  const auto& steps = running.script->Steps();
  while (running.next < steps.size()) {
    if (dialog.IsEnded()) {
      Fail() << "dialog " << running.name << " ended with " << steps.size() - running.next
                    << " steps of its script left (next: " << StepName(steps[running.next].kind) << ")";
      return;
    }
    // The counter moves on before the step is carried out, because a window opened by the step
    // looks for its expectation at next. The reference points into the script's vector, so no
    // steps may be added to a script while it runs.
    const auto& step = steps[running.next++];
    // Stays true for the steps that give no result of their own: closing, inspecting, and an unmet
    // expectation, which reports its own failure.
    bool done = true;
    switch (step.kind) {
      case K::kSetText: done = dialog.UserSetText(step.id, step.text); break;
      case K::kSetCheck: done = dialog.UserSetCheck(step.id, step.value); break;
      case K::kSelect: done = dialog.UserSelect(step.id, step.value); break;
      case K::kClick: done = dialog.UserClick(step.id); break;
      case K::kDoubleClick: done = dialog.UserDoubleClick(step.id); break;
      case K::kClose: dialog.UserClose(); break;
      case K::kInspect: step.inspect(dialog); break;
      case K::kMouse: done = dialog.UserMouse(step.id, UINT(step.value), step.point); break;
      case K::kKey: done = dialog.UserKey(step.id, UINT(step.value)); break;
      case K::kChar: done = dialog.UserChar(step.id, UINT(step.value)); break;
      case K::kFocus: done = dialog.UserFocus(step.id); break;
      case K::kSpin: done = dialog.UserSpin(step.id, step.value); break;
      case K::kHelp:
      case K::kRightClick: done = AskHelp(dialog, step); break;
      case K::kPick: done = dialog.UserPick(step.id, step.value); break;
      case K::kExpect:
        // Reaching an expectation here means that the step before it opened nothing, since
        // TakeNext would otherwise have moved past it. The script then goes on with the next step.
        Fail() << "dialog " << running.name << " did not show the expected "
                      << step.expectation->Describe();
        break;
    }
    if (!done) {
      Fail() << StepName(step.kind) << " on control " << step.id << " of dialog " << running.name
                    << ": no such control, or it is disabled, hidden or of another kind";
    }
  }
  if (modal && !dialog.IsEnded()) {
    Fail() << "dialog " << running.name << " is still open after its script; cancelled";
    // Ending the dialog gives RunModal a result to return; modeless dialogs skip this and may stay
    // open.
    dialog.EndDialog(IDCANCEL);
  }
}

// Only the dialog's virtual members and its template are reached, as for a
// loaded library's dialogs.
bool ScriptedUiRunner::AskHelp(CDialog& dialog, const ScriptedDialog::SStep& step) {
  // Starts with the whole dialog's area, which stands when the id is -1; otherwise the control's
  // rectangle from the template replaces it.
  CRect rect(CPoint(0, 0), dialog.GetTemplate().size);
  if (step.id != -1) {
    const auto& controls = dialog.GetTemplate().controls;
    const auto control =
        std::find_if(controls.begin(), controls.end(), [&](const SDlgControl& c) { return c.id == step.id; });
    // False makes RunSteps report the step as failed on this control.
    if (control == controls.end()) return false;
    rect = control->rect;
  }
  const CSize base = dialog.GetBaseUnits();
  const CPoint centreDlu = rect.CenterPoint();
  // Template rectangles are in dialog units, 4 to the base width and 8 to the base height. With
  // base units of 6 by 12, a centre at (50, 20) becomes (75, 30). Multiplying before dividing
  // keeps the precision: 5 * 6 / 4 is 7, where 5 / 4 * 6 would be 6.
  const CPoint centre = dialog.ClientToScreen(CPoint(centreDlu.x * base.cx / 4, centreDlu.y * base.cy / 8));
  const auto kind =
      step.kind == ScriptedDialog::SStep::Kind::kHelp ? SHelpRequest::Kind::kHelp : SHelpRequest::Kind::kContextMenu;
  dialog.UserHelpRequest({kind, step.id, centre});
  return true;
}

// Needs no expectation: the popup is only recorded and noted, and cannot fail the test.
void ScriptedUiRunner::ShowWhatsThis(const std::string& text, CPoint screen) {
  m_whatsThis.push_back({text, screen});
  Note("what's this \"" + Gb2312ToUtf8(text) + "\"");
}

// Menus are expected only through the queue, as a dialog's script has no step for them. One shown
// while a scripted dialog is playing its steps therefore fails.
void ScriptedUiRunner::ExpectMenu(UINT answer) {
  auto e = std::make_shared<SScriptExpectation>();
  e->kind = SScriptExpectation::Kind::kMenu;
  e->menuAnswer = answer;
  m_queue.push_back(std::move(e));
}

namespace {
// Whether the menu holds the command as an item that can be chosen.
bool HasEnabledItem(const CMenuData& menu, UINT id) {
  for (const CMenuItem& item : menu) {
    // A greyed or disabled submenu is passed over whole, so a command inside it does not count
    // even when the command itself is enabled.
    if (item.flags & (MF_GRAYED | MF_DISABLED)) continue;
    // A submenu entry is searched but its own id is not compared, since choosing it opens a menu
    // and issues no command.
    if ((item.flags & MF_POPUP) ? HasEnabledItem(item.submenu, id) : (!item.IsSeparator() && item.id == id))
      return true;
  }
  return false;
}
}  // namespace

UINT ScriptedUiRunner::TrackPopupMenu(const CMenuData& menu, CPoint screen) {
  m_menus.push_back({menu, screen});
  const UINT chosen = ChooseMenuItem(menu);
  Note("popup menu -> " + std::to_string(chosen));
  return chosen;
}

// Returns 0 both for a scripted dismissal and for each fault, so the program sees a menu closed
// without a choice. Only a non-zero answer is looked up in the menu.
UINT ScriptedUiRunner::ChooseMenuItem(const CMenuData& menu) {
  const auto e = TakeNext("popup menu");
  if (!e) return 0;
  if (e->kind != SScriptExpectation::Kind::kMenu) {
    Fail() << "shown a popup menu where " << e->Describe() << " was expected";
    return 0;
  }
  if (e->menuAnswer != 0 && !HasEnabledItem(menu, e->menuAnswer)) {
    Fail() << "command " << e->menuAnswer << " is not an enabled item of the menu";
    return 0;
  }
  return e->menuAnswer;
}

// ---- modeless dialogs ----

namespace {
// Keeps the dialog in the runner's list of open ones while it is shown.
class CScriptedModelessWindow final : public IDialogWindow {
 public:
  // The list is shared, so a window that outlives the runner can still take its dialog off it.
  // OpenModeless reads the dialogs through this list, so the window must be gone before its dialog
  // is destroyed.
  CScriptedModelessWindow(std::shared_ptr<std::vector<CDialog*>> open, CDialog& dialog)
      : m_pOpen(std::move(open)), m_pDialog(&dialog) {
    m_pOpen->push_back(m_pDialog);
  }
  ~CScriptedModelessWindow() override { std::erase(*m_pOpen, m_pDialog); }
  CScriptedModelessWindow(const CScriptedModelessWindow&) = delete;
  CScriptedModelessWindow& operator=(const CScriptedModelessWindow&) = delete;

 private:
  std::shared_ptr<std::vector<CDialog*>> m_pOpen;
  CDialog* m_pDialog;
};
}  // namespace

ScriptedDialog& ScriptedUiRunner::ExpectModeless(const std::string& name) {
  auto e = DialogExpectation(name, ScriptedDialog());
  // The flag is what tells RunModal and ShowModeless apart when both meet an expectation of the
  // same name.
  e->modeless = true;
  m_queue.push_back(e);
  return e->script;
}

// Returns null when the dialog was not expected, and otherwise hands the caller the window whose
// lifetime keeps the dialog listed as open.
std::unique_ptr<IDialogWindow> ScriptedUiRunner::ShowModeless(CDialog& dialog) {
  const std::string what = "modeless dialog " + dialog.GetTemplateName();
  const auto e = TakeNext(what);
  if (!e) return nullptr;
  if (e->kind != SScriptExpectation::Kind::kDialog || !e->modeless || e->dialogName != dialog.GetTemplateName()) {
    Fail() << "shown " << what << " where " << e->Describe() << " was expected";
    return nullptr;
  }
  // Made before the steps run, so that an inspection among them already finds the dialog through
  // OpenModeless.
  auto window = std::make_unique<CScriptedModelessWindow>(m_pOpenModeless, dialog);
  SRunning running{&e->script, dialog.GetTemplateName(), 0};
  m_running.push_back(&running);
  RunSteps(dialog, running, false);
  // From here on, boxes the dialog opens are no longer matched against its script but against the
  // queue, or against whichever scripted dialog is then running.
  m_running.pop_back();
  Note(what + (dialog.IsEnded() ? " -> " + AnswerName(dialog.GetModalResult()) : " -> open"));
  return window;
}

// Passes over a dialog that has ended although its window still exists; OpenModelessCount goes on
// counting that one. Of several with the same name, the one shown first is returned.
CDialog* ScriptedUiRunner::OpenModeless(const std::string& name) const {
  const auto it = std::find_if(m_pOpenModeless->begin(), m_pOpenModeless->end(),
                               [&name](const CDialog* d) { return d->GetTemplateName() == name && !d->IsEnded(); });
  return it == m_pOpenModeless->end() ? nullptr : *it;
}

void ScriptedUiRunner::ExpectFileDialog(const std::string& utf8Path) {
  auto e = std::make_shared<SScriptExpectation>();
  e->kind = SScriptExpectation::Kind::kDialog;
  e->dialogName = SScriptExpectation::kFileDialogName;
  e->filePathGb = Utf8ToGb2312(utf8Path);
  m_queue.push_back(std::move(e));
}

// The request is copied before it is answered, so FileDialogs() keeps the file name the program
// proposed, not the one chosen.
int ScriptedUiRunner::RunFileDialog(SFileDialogRequest& request) {
  m_fileDialogs.push_back(request);
  const std::string what = request.open ? "open dialog" : "save dialog";
  const int answer = AnswerFileDialog(what, request);
  Note(what + " -> " + (answer == IDOK ? "\"" + Gb2312ToUtf8(request.fileName) + "\"" : "cancel"));
  return answer;
}

int ScriptedUiRunner::AnswerFileDialog(const std::string& what, SFileDialogRequest& request) {
  const auto e = TakeNext(what);
  if (!e) return IDCANCEL;
  if (e->kind != SScriptExpectation::Kind::kDialog || e->dialogName != SScriptExpectation::kFileDialogName) {
    Fail() << "shown a file dialog where " << e->Describe() << " was expected";
    return IDCANCEL;
  }
  // The request is written only when a path is chosen; a cancel or a fault leaves its file name as
  // the program set it.
  if (e->filePathGb.empty()) return IDCANCEL;
  request.fileName = e->filePathGb;
  return IDOK;
}

void ScriptedUiRunner::ExpectColourDialog(COLORREF chosen) { m_queue.push_back(ColourExpectation(true, chosen)); }

void ScriptedUiRunner::ExpectColourDialogCancel() { m_queue.push_back(ColourExpectation(false, 0)); }

// Records the request before the answer overwrites its colour. The note gives the colour as a
// decimal COLORREF, so RGB(0, 255, 0) reads 65280.
int ScriptedUiRunner::RunColourDialog(SColourDialogRequest& request) {
  m_colourDialogs.push_back(request);
  const int answer = AnswerColourDialog(request);
  Note("colour dialog -> " + (answer == IDOK ? std::to_string(request.colour) : std::string("cancel")));
  return answer;
}

int ScriptedUiRunner::AnswerColourDialog(SColourDialogRequest& request) {
  const auto e = TakeNext("colour dialog");
  if (!e) return IDCANCEL;
  if (e->kind != SScriptExpectation::Kind::kDialog || e->dialogName != SScriptExpectation::kColourDialogName) {
    Fail() << "shown a colour dialog where " << e->Describe() << " was expected";
    return IDCANCEL;
  }
  // A flag marks the cancel because no colour value could: 0 is black, a valid choice.
  if (!e->colourChosen) return IDCANCEL;
  request.colour = e->colour;
  return IDOK;
}

// ---- status dialogs shown while work goes on ----

void ScriptedUiRunner::ShowStatus(CDialog& dialog) {
  // Done for expected and unexpected status dialogs alike; the early returns below only mean that
  // no script will drive this one, and report no failure.
  dialog.BeginModal();
  if (!m_running.empty() || m_queue.empty()) return;
  const auto& next = m_queue.front();
  if (next->kind != SScriptExpectation::Kind::kDialog || next->dialogName != dialog.GetTemplateName()) return;
  // The entry must be copied before the pop, because next refers to the element at the front of
  // the queue, which the pop destroys.
  m_modeless.push_back({&dialog, next, 0});
  m_queue.pop_front();
}

// Plays at most one step per call, so a script of three clicks needs three pumps. The script is
// not put on the stack of running dialogs, so a window opened by one of its steps is not looked
// for in it. A dialog without an expectation, or with its script used up, is left alone.
void ScriptedUiRunner::PumpStatus(CDialog& dialog) {
  using K = ScriptedDialog::SStep::Kind;
  for (SModeless& shown : m_modeless) {
    if (shown.dialog != &dialog) continue;
    const auto& steps = shown.expectation->script.Steps();
    if (shown.next >= steps.size()) return;
    // Advanced before the step is carried out, so that a pump from within the step does not play
    // it again.
    const auto& step = steps[shown.next++];
    if (step.kind == K::kClick) {
      if (!dialog.UserClick(step.id)) Fail() << "click on control " << step.id << " of status dialog failed";
    } else if (step.kind == K::kClose) {
      dialog.UserClose();
    } else if (step.kind == K::kInspect) {
      step.inspect(dialog);
    } else {
      Fail() << StepName(step.kind) << " is not a step of a status dialog";
    }
    return;
  }
}

// Only a dialog that ShowStatus matched is recorded in Dialogs(); others go without a trace. Steps
// not yet played are a failure, as they mean the program pumped fewer times than the script
// expected.
void ScriptedUiRunner::HideStatus(CDialog& dialog) {
  for (auto it = m_modeless.begin(); it != m_modeless.end(); ++it) {
    if (it->dialog != &dialog) continue;
    if (it->next < it->expectation->script.Steps().size())
      Fail() << "status dialog " << dialog.GetTemplateName() << " went with steps of its script left";
    m_dialogs.push_back({dialog.GetTemplateName(), dialog.GetWindowText(), dialog.GetModalResult()});
    // The erase invalidates the iterator, so the loop must be left at once.
    m_modeless.erase(it);
    return;
  }
}
