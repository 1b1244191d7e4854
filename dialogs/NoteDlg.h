#pragma once
// The note dialog of a table cell: the note's text, empty by default.

#include <string>

#include "platform/Dialog.h"

class CNoteDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_NOTE_DLG";
  static constexpr int kNoteEdit = 1018;
  static SDialogTemplate Template();

  explicit CNoteDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strNote;
};
