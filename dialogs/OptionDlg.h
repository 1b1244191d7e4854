#pragma once
// The options dialog: what the program shows at its start, auto-saving and
// its interval, the Enter and Alt keys' behaviour in tables and text, the
// formula iteration limit, the keyboard's step for moving objects, and the
// cover picture and the file opened at the start, each chosen with "...".
// No command of the library opens it: a program that embeds the library
// may.

#include <string>

#include "platform/Dialog.h"

class COptionDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_OPTION_DLG";
  static constexpr int kShowWelcomeCheck = 1166;
  static constexpr int kShowMarginsCheck = 1167;
  static constexpr int kAutoSaveCheck = 1168;
  static constexpr int kAutoSaveEdit = 1018;
  static constexpr int kAutoSaveSpin = 1019;
  static constexpr int kEnterNextCellCheck = 1169;
  static constexpr int kAltSelectsUnderCheck = 1170;
  static constexpr int kRecentFilesCheck = 1171;
  static constexpr int kIterationsEdit = 1231;
  static constexpr int kIterationsSpin = 1232;
  static constexpr int kMoveStepEdit = 1444;
  static constexpr int kMoveStepSpin = 1445;
  static constexpr int kCoverEdit = 1014;
  static constexpr int kCoverBrowse = 1015;
  static constexpr int kStartFileEdit = 1016;
  static constexpr int kStartFileBrowse = 1017;

  static constexpr int kMinAutoSaveMinutes = 1;
  static constexpr int kMaxAutoSaveMinutes = 120;
  static constexpr int kMinIterations = 50;
  static constexpr int kMaxIterations = 1000;
  static constexpr float kMinMoveStepMm = 0.1f;
  static constexpr float kMaxMoveStepMm = 10.0f;
  static SDialogTemplate Template();

  explicit COptionDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_bShowWelcome = 1;
  int m_bShowMargins = 0;
  int m_bAutoSave = 1;
  int m_nAutoSaveMinutes = 5;
  int m_bEnterNextCell = 0;
  int m_bAltSelectsUnder = 1;
  int m_bListRecentFiles = 0;
  int m_nMaxIterations = 100;
  // In 0.1 mm, edited in millimetres.
  int m_nMoveStep = 2;
  // Code page 936 paths.
  std::string m_strCoverPicture;
  std::string m_strStartFile;

 private:
  void EnableAutoSaveInterval();
  void Browse(int editId, int filterId);
};
