/*
 * Sets the application up on the host run time and runs it. The constructor defines the windows
 * and attaches their handlers; Run then shows the login window and closes the database connections
 * once that returns. The handlers share m_state and capture this, so the object must live as long
 * as they can be called. The small handlers of the hospital and update windows are here as well.
 */
#include "reportapp/RadmereApp.h"

#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "reportapp/CaseTable.h"
#include "reportapp/Windows.h"

// The match is exact: other text, the empty one included, gives kNone, which ranks below the real
// levels wherever levels are compared with < .
ELevel LevelOf(const std::string& text) {
  if (text == kSuperAdministrator) return ELevel::kSuperAdministrator;
  if (text == "管理员") return ELevel::kAdministrator;
  if (text == "操作员") return ELevel::kOperator;
  return ELevel::kNone;
}

CRadmereApp::CRadmereApp(CKvRuntime& runtime, SDataPaths paths, SRadmereSettings settings)
    : m_runtime(runtime), m_paths(std::move(paths)), m_settings(std::move(settings)) {
  DefineWindows();
  WireLogin();
  WireUsers();
  WireMain();
  WireHospital();
  WireUpdate();
  WireExaminations();
  WireReports();
  WireTemplates();
  for (const SLookupList& list : kLookupLists) WireLookupList(list);
}

CRadmereApp::~CRadmereApp() = default;

void CRadmereApp::DefineWindows() {
  // Elements of a braced list are const, so each is copied into the loop variable, which can then
  // be moved from.
  for (SKvWindowDef window : {LoginWindow(), UsersWindow(), MainWindow(), HospitalWindow(), UpdateWindow(),
                              PatientWindow(kRegisterWindow, "一般信息采集"), PatientWindow(kModifyWindow, "一般信息修改")})
    m_runtime.Define(std::move(window));
  for (const SLookupList& list : kLookupLists) m_runtime.Define(LookupListWindow(list));
}

void CRadmereApp::Run() {
  // The case database keeps a write-ahead log, so that a registration's
  // commit need not wait for the disk. Its connection is kept for the whole
  // run, so that the log is folded into the file once, when the program
  // ends, not at the end of each handler.
  if (const auto cases = m_connections.Open(m_paths.caseDatabase, m_settings.databasePassword)) cases->KeepCommitLog();
  m_runtime.Run("login");
  m_connections.CloseAll();
}

void CRadmereApp::Message(const std::string& text) { m_runtime.MessageBox(text, kAppTitle); }

// An answer other than kOk counts as a refusal.
bool CRadmereApp::Confirm(const std::string& text, const std::string& caption) {
  return m_runtime.MessageBox(text, caption, EKvIcon::kQuestion, EKvButtons::kOkCancel) == EKvAnswer::kOk;
}

void CRadmereApp::WireHospital() {
  m_runtime.On("hospital", "", EKvEvent::kCreate, [this](CKvForm& form, const SKvEvent&) {
    form.SetText("name", m_state.hospitalName);
    form.SetText("address", m_state.hospitalAddress);
    form.SetText("phone", m_state.hospitalPhone);
  });
  m_runtime.On("hospital", "ok", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) {
    const std::string name = form.Text("name"), address = form.Text("address"), phone = form.Text("phone");
    // Only the name is required; address and phone may be stored empty.
    if (name.empty()) {
      Message("请输入医院名称。");
      return;
    }
    // CreateReport takes the page header and footer from these, so reports made later in this run
    // show the new values without a restart.
    m_state.hospitalName = name;
    m_state.hospitalAddress = address;
    m_state.hospitalPhone = phone;
    CCaseTable table(m_connections);
    if (!table.Open(m_paths.caseDatabase, m_settings.databasePassword, "备份")) return;
    table->MoveFirst();
    if (table->SetText("医院名称", name) && table->SetText("医院地址", address) && table->SetText("医院电话", phone)) {
      Message("填写成功");
      table->Update();
      form.Close();
    }
  });
}

void CRadmereApp::WireUpdate() {
  m_runtime.On("update", "link", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) {
    form.Close();
    if (!m_settings.updateAddress.empty()) m_runtime.OpenWebAddress(m_settings.updateAddress);
  });
  m_runtime.On("update", "exit", EKvEvent::kClick, [](CKvForm& form, const SKvEvent&) { form.Close(); });
}
