#pragma once
// The host run time for a program: it keeps the program's window
// definitions and handlers, makes forms from them, and calls the handlers by
// (form, control, event) on the one user-interface thread, one at a time.
// The first window runs the program until no window is left; a handler may
// open a form modally, which runs its own message loop and returns when the
// form closes. Handlers never run inside each other except through such a
// loop (an event raised while one runs waits until it returns), and a
// handler is never entered again while it runs (such an event is dropped).

#include <functional>
#include <memory>
#include <string>

#include "korvel/KvInteraction.h"
#include "korvel/KvWindowDef.h"

class CHostServices;
class CKvForm;
class CSupportLibrary;

using KvHandler = std::function<void(CKvForm& form, const SKvEvent& event)>;

class CKvRuntime {
 public:
  CKvRuntime();
  ~CKvRuntime();
  CKvRuntime(const CKvRuntime&) = delete;
  CKvRuntime& operator=(const CKvRuntime&) = delete;

  void Define(SKvWindowDef window);
  // An empty control names the form's own events.
  void On(const std::string& window, const std::string& control, EKvEvent event, KvHandler handler);
  // Null restores the desktop's dialogs; the interaction outlives its use.
  void SetInteraction(IKvInteraction* interaction);
  // The library whose unit the editor controls place; without one they
  // stay empty frames.
  void SetEditorLibrary(CSupportLibrary* library, CHostServices* services);
  CSupportLibrary* EditorLibrary() const;
  CHostServices* EditorServices() const;

  // Shows the first window and returns when the last window has closed.
  void Run(const std::string& window);
  // From a handler: the window shown modally; returns once it has closed.
  void OpenModal(const std::string& window);
  // The open form of that window opened last; null when none.
  CKvForm* FindForm(const std::string& window) const;
  int OpenFormCount() const;

  EKvAnswer MessageBox(const std::string& text, const std::string& caption, EKvIcon icon = EKvIcon::kInformation,
                       EKvButtons buttons = EKvButtons::kOk);
  std::string OpenFileDialog(const std::string& filter, const std::string& title, const std::string& folder);
  // False, and nothing opened, for anything but an http or https address.
  bool OpenWebAddress(const std::string& address);

  // From the forms: an event to the program's handler.
  void Raise(CKvForm& form, const SKvEvent& event);
  void FormClosed(CKvForm& form);

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};
