#pragma once
// The interaction seam: every message box and modal dialog runs through the
// current runner. The program shows Qt widgets; tests install a scripted
// runner that answers by dialog name or message text.

#include <string>

#include "platform/WindowServices.h"

class CDialog;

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
  // A dialog shown while work goes on, such as a print job's status: it
  // starts, the user may act on it whenever the work pumps, and it goes when
  // hidden. A runner that shows nothing only starts it.
  virtual void ShowModeless(CDialog& dialog);
  virtual void PumpModeless(CDialog& dialog) { (void)dialog; }
  virtual void HideModeless(CDialog& dialog) { (void)dialog; }
};

// The current runner. Until one is set, the Qt runner on a real display, and
// on a headless display (tests, offscreen) a runner that shows nothing, reports
// each interaction on stderr and answers Cancel (OK for a plain box).
UiRunner& GetUiRunner();
// Installs `runner` (null: back to the default) and returns the previous one
// (null when it was the default). The caller keeps ownership.
UiRunner* SetUiRunner(UiRunner* runner);
