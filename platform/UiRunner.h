#pragma once
// The interaction seam: every message box and modal dialog runs through the
// current runner. The program shows Qt widgets; tests install a scripted
// runner that answers by dialog name or message text.

#include <memory>
#include <string>

#include "platform/Dialog.h"
#include "platform/DialogWindow.h"
#include "platform/MessageBox.h"
#include "platform/WindowServices.h"

struct SDialogTemplate;
struct SFileDialogRequest;
struct SColourDialogRequest;

class UiRunner {
 public:
  virtual ~UiRunner() = default;
  // Shows a message box; returns IDOK, IDCANCEL, IDYES, IDNO ...
  virtual int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // Runs the dialog modally: starts it (CDialog::BeginModal), lets the user act
  // on it until it ends, and returns its result.
  virtual int RunModal(CDialog& dialog) = 0;
  // Shows a popup menu at a screen point and answers the chosen command id,
  // 0 when it was dismissed. A runner that shows no menus dismisses them.
  virtual UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) {
    (void)menu;
    (void)screen;
    return 0;
  }

 public:
  // Shows a started modeless dialog and returns at once with its window,
  // which the dialog owns. Null when nothing is shown: the dialog then stays
  // open headless, driven by control id.
  virtual std::unique_ptr<IDialogWindow> ShowModeless(CDialog& dialog) {
    (void)dialog;
    return nullptr;
  }

 public:
  // Shows an open or save-as dialog; IDOK with the chosen path in the
  // request's file name, else IDCANCEL. A runner that shows no file dialogs
  // cancels them.
  virtual int RunFileDialog(SFileDialogRequest& request) {
    (void)request;
    return IDCANCEL;
  }

 public:
  // A dialog shown while work goes on, such as a print job's status: it
  // starts, the user may act on it whenever the work pumps, and it goes when
  // hidden. A runner that shows nothing only starts it.
  // Defined here, like every member: a runner built outside the library (a
  // host's test plug-in) finds the interface whole in this header.
  virtual void ShowStatus(CDialog& dialog) { dialog.BeginModal(); }
  virtual void PumpStatus(CDialog& dialog) { (void)dialog; }
  virtual void HideStatus(CDialog& dialog) { (void)dialog; }

 public:

  // Pixels of four horizontal and eight vertical dialog units for a dialog
  // of that template, as its font gives them where it shows. A runner that
  // shows nothing takes the system font's.
  virtual CSize DialogBaseUnits(const SDialogTemplate& dialogTemplate) {
    (void)dialogTemplate;
    return CSize(6, 12);
  }

 public:
  // The system's colour dialog: IDOK with the chosen colour in the request,
  // else IDCANCEL (the request's colour stays). A runner that shows no
  // colour dialogs cancels them.
  virtual int RunColourDialog(SColourDialogRequest& request) {
    (void)request;
    return IDCANCEL;
  }

 public:
  // A control's help text in a small popup at a screen point, gone at the
  // next click or key (code page 936). A runner that shows nothing drops it.
  virtual void ShowWhatsThis(const std::string& text, CPoint screen) {
    (void)text;
    (void)screen;
  }
};

// The current runner: the platform's, as the composition installs it
// (ComposePlatform), or one installed since. Asking before the composition is
// a fault of the program's start-up and ends the process.
UiRunner& GetUiRunner();
// Installs `runner` and returns the previous one; the caller keeps ownership.
UiRunner* SetUiRunner(UiRunner* runner);
// The platform's runner for the display it started on: the Qt runner on a real
// display, and on a headless one (tests, offscreen) a runner that shows
// nothing, reports each interaction on stderr and answers Cancel (OK for a
// plain box).
UiRunner& PlatformUiRunner();
