#pragma once
// The report application: its windows and handlers on the host run time, and
// the state every window shares from the start to the end of the program.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "korvel/KvDatabase.h"
#include "reportapp/AppData.h"
#include "reportapp/ComponentCalls.h"
#include "reportapp/Examination.h"
#include "reportapp/Settings.h"

class CCaseTable;
class CKvForm;
class CKvRuntime;

// Users' levels, each allowed what the ones below it are.
enum class ELevel { kNone, kOperator, kAdministrator, kSuperAdministrator };
ELevel LevelOf(const std::string& text);

inline constexpr char kLastUserRow[] = "退出记录";
inline constexpr char kSuperAdministrator[] = "超级管理员";
inline constexpr char kAppTitle[] = "Radmere";
inline constexpr char kReportError[] = "报告出现错误";

struct SAppState {
  std::string user;
  ELevel level = ELevel::kNone;
  std::string hospitalName, hospitalAddress, hospitalPhone;
  SComponentInterfaces interfaces;
  SFontRecord boldFont;
  // The users window opened from the login before any user exists.
  bool registering = false;
  // The examination selected, registered or modified last.
  SExamination current;
  bool hasCurrent = false;
  // The file the shown document belongs to, where "保 存" writes it: the
  // current examination's report, or a report opened from the library.
  std::string documentPath;
};

struct SLookupList;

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
  void WireExaminations();
  void WirePatientWindow(const char* window);
  void WireReports();
  void WireTemplates();
  void WireLookupList(const SLookupList& list);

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
  bool Confirm(const std::string& text, const std::string& caption);

  // Examinations.
  enum class EListing { kEarlier, kToday, kSearch };
  void FillPatientList(CKvForm& main, EListing listing);
  void RefillPatientList(CKvForm& main);
  // The selected examination's number; 0 with none selected.
  int64_t SelectedNumber(CKvForm& main);
  void SelectExamination(CKvForm& main);
  void FillDropDowns(CKvForm& form);
  // Refusals common to registration and modification, with their message;
  // the number when the form may be stored.
  std::optional<int64_t> CheckedNumber(const SPatientForm& form, CCaseTable& table, int64_t keeping);
  void Register(CKvForm& form);
  void Modify(CKvForm& main);
  void StoreModification(CKvForm& form);
  // The form's examination became the current one, its report made (or not:
  // an empty path); the form closes with the outcome shown.
  void Stored(CKvForm& form, const SExamination& examination, const std::string& report);
  void DeleteExamination(CKvForm& main);
  // The report file of an examination: its own name, or the older name when
  // only that exists and belongs to no other examination.
  std::string ExistingReport(const SExamination& examination);

  // Reports.
  bool CreateReport(const SPatientForm& form, const std::string& path);
  bool RefillReport(const SPatientForm& form, const std::string& from, const std::string& to);
  // Shows the existing report, or an empty document when there is none;
  // either way "保 存" then writes the examination's own file.
  void ShowReport(const std::string& existing, const std::string& own);
  void SaveReport(CKvForm& main);
  void OpenLibrary(CKvForm& main);
  void SaveAsTemplate(bool designing);
  void SetReportState(CKvForm& main, const std::string& state, bool print);

  // Templates.
  void TemplateClicked(CKvForm& main, const std::string& tree, int64_t item);
  void InsertTemplate(CKvForm& main);
  void StoreTemplate(CKvForm& main);

  CKvRuntime& m_runtime;
  SDataPaths m_paths;
  SRadmereSettings m_settings;
  SAppState m_state;
  CKvConnections m_connections;
  std::unique_ptr<CComponentCalls> m_component;
  std::ostream* m_callLog = nullptr;
  int m_mainTop = 0;  // the main window's tool bar height
};
