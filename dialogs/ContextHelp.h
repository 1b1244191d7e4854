#pragma once
// Pop-up help on the controls of a dialog, a property page or a property
// sheet. A derived class gives the pairs of control id and help topic; the
// topic's text comes from the library's own table of help texts, and a help
// request or a right click on a control shows it as a What's-This popup.
// Where no text resolves, nothing is shown and the title bar keeps no help
// button: there is no help program to start.

#include <map>
#include <span>
#include <string>

#include "dialogs/CellProSheet.h"
#include "dialogs/ObjPropertyPage.h"
#include "platform/Dialog.h"

struct SHelpIdPair {
  int controlId;
  int helpId;
};

// The help texts by topic id, code page 936. None are written yet.
using HelpTextTable = std::map<int, std::string>;
const HelpTextTable& GetHelpTexts();
// Installs `texts` (null: back to the library's own) and returns the one
// installed before (null for the library's own). The caller keeps ownership.
const HelpTextTable* SetHelpTexts(const HelpTextTable* texts);

// The text of control `controlId`'s topic, empty when the map or the table
// has none.
std::string ContextHelpText(std::span<const SHelpIdPair> helpIds, int controlId);
// Some control of the map has a text.
bool HasContextHelp(std::span<const SHelpIdPair> helpIds);
// Shows the asked control's text where it was asked; false when it has none.
bool ShowContextHelp(std::span<const SHelpIdPair> helpIds, const SHelpRequest& request);

class CHelpDialog : public CDialog {
 public:
  using CDialog::CDialog;
  virtual std::span<const SHelpIdPair> GetHelpIds() const = 0;

  bool ShowsContextHelp() const override { return HasContextHelp(GetHelpIds()); }

 protected:
  bool OnHelpRequest(const SHelpRequest& request) override { return ShowContextHelp(GetHelpIds(), request); }
};

class CHelpPropertyPage : public CObjPropertyPage {
 public:
  virtual std::span<const SHelpIdPair> GetHelpIds() const = 0;

  bool HasPageHelp() const override { return HasContextHelp(GetHelpIds()); }
  bool OnPageHelp(const SHelpRequest& request) override { return ShowContextHelp(GetHelpIds(), request); }
};

// Hands every help request to the page showing.
class CHelpPropertySheet : public CCellProSheet {
 public:
  explicit CHelpPropertySheet(int captionId, CWnd* parent = nullptr, int firstPage = 0);
  CHelpPropertySheet(std::string captionGb, CWnd* parent, int firstPage = 0);
};
