#pragma once
// The report application: its windows and handlers on the host run time, and
// the state every window shares from the start to the end of the program.

#include <memory>
#include <ostream>
#include <string>

#include "reportapp/AppData.h"
#include "reportapp/ComponentCalls.h"
#include "reportapp/Settings.h"

class CKvForm;
class CKvRuntime;

// Users' levels, each allowed what the ones below it are.
enum class ELevel { kNone, kOperator, kAdministrator, kSuperAdministrator };
ELevel LevelOf(const std::string& text);

inline constexpr char kLastUserRow[] = "退出记录";
inline constexpr char kSuperAdministrator[] = "超级管理员";
inline constexpr char kAppTitle[] = "Radmere";

struct SAppState {
  std::string user;
  ELevel level = ELevel::kNone;
  std::string hospitalName, hospitalAddress, hospitalPhone;
  SComponentInterfaces interfaces;
  SFontRecord boldFont;
  // The users window opened from the login before any user exists.
  bool registering = false;
};

class CRadmereApp {
 public:
  CRadmereApp(CKvRuntime& runtime, SDataPaths paths, SRadmereSettings settings);
  ~CRadmereApp();
  CRadmereApp(const CRadmereApp&) = delete;
  CRadmereApp& operator=(const CRadmereApp&) = delete;

  // Calls to the component are written to the log; null writes none.
  void SetCallLog(std::ostream* log) { m_callLog = log; }
  // Runs the program from the login window until its last window closes.
  void Run();

  const SAppState& State() const { return m_state; }
  const SDataPaths& Paths() const { return m_paths; }
  CComponentCalls* Component() { return m_component.get(); }

 private:
  void DefineWindows();
  void WireLogin();
  void WireUsers();
  void WireMain();
  void WireHospital();
  void WireUpdate();

  void FillUserList(CKvForm& login, bool hint);
  void FillUserTree(CKvForm& users);
  void LogIn(CKvForm& login);
  void SaveUser(CKvForm& users);
  void DeleteUser(CKvForm& users);
  bool MayManageUsers();
  void MainCreated(CKvForm& main);
  void PlaceBelowToolBar(CKvForm& main);
  void Layout(CKvForm& main, int width, int clientHeight);
  void SetMode(CKvForm& main, int mode);
  void ToolClicked(CKvForm& main, int index);
  void MenuChosen(CKvForm& main, const std::string& item);
  void ToggleBold(CKvForm& main);
  bool ComponentVisible(CKvForm& main);
  void EnableByLevel(CKvForm& main);
  void Message(const std::string& text);

  CKvRuntime& m_runtime;
  SDataPaths m_paths;
  SRadmereSettings m_settings;
  SAppState m_state;
  std::unique_ptr<CComponentCalls> m_component;
  std::ostream* m_callLog = nullptr;
  int m_mainTop = 0;  // the main window's tool bar height
};
