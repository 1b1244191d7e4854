#pragma once
// The paste-special dialog: which of the clipboard's formats a paste takes.
// It only pastes; linking to the source is offered greyed, as nothing here
// can keep a link.

#include <string>
#include <vector>

#include "platform/Dialog.h"

class CPasteSpecialDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_PASTE_SPECIAL";
  static constexpr int kPaste = 500;
  static constexpr int kPasteLink = 501;
  static constexpr int kFormatList = 502;
  static constexpr int kResult = 503;
  static SDialogTemplate Template();

  // A format as the list names it and as the result line describes it,
  // from a resource text "name\nresult" (code page 936).
  struct SEntry {
    unsigned format = 0;
    std::string name;
    std::string result;
  };
  static SEntry Entry(unsigned format, const std::string& nameAndResult);

  explicit CPasteSpecialDlg(std::vector<SEntry> entries, CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;

  // The chosen entry's format after OK.
  unsigned m_nFormat = 0;

 private:
  void ShowResult();

  std::vector<SEntry> m_entries;
};
