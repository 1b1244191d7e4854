// The reports: made from the base template, refilled, saved, opened from the
// report folder, the base template saved, the report state and printing.

#include <filesystem>
#include <system_error>

#include "korvel/KvCore.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "reportapp/CaseTable.h"
#include "reportapp/RadmereApp.h"

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

constexpr char kReportMissing[] = "该患者的报告文件不存在，已显示空白报告。";

}  // namespace

bool CRadmereApp::CreateReport(const SPatientForm& form, const std::string& path) {
  if (!m_component->OpenFile(m_paths.baseTemplate)) return false;
  for (const auto& [alias, text] : ReportCells(form)) m_component->SetCellText(alias, text);
  m_component->SetPageHeader(ReportHeader(m_state.hospitalName), 1);
  m_component->SetPageFooter(ReportFooter(m_state.hospitalAddress, m_state.hospitalPhone), 0);
  return m_component->SaveFile(path);
}

bool CRadmereApp::RefillReport(const SPatientForm& form, const std::string& from, const std::string& to) {
  if (!m_component->OpenFile(from)) return false;
  for (const auto& [alias, text] : ReportCells(form)) m_component->SetCellText(alias, text);
  return m_component->SaveFile(to);
}

void CRadmereApp::ShowReport(const std::string& existing, const std::string& own) {
  if (existing.empty()) {
    // Never leave the previous patient's report shown under this one's name.
    if (!m_component->NewEmptyFile()) {
      m_state.documentPath.clear();
      Message(kReportError);
      return;
    }
    m_state.documentPath = own;
    Message(kReportMissing);
  } else if (m_component->OpenFile(existing)) {
    m_state.documentPath = own;
  } else {
    // A report that does not open is kept as it is: nothing saves over it,
    // nor over another file with what stayed shown.
    m_state.documentPath.clear();
    Message(kReportError);
  }
}

void CRadmereApp::SaveReport(CKvForm& main) {
  if (!ComponentVisible(main)) return;
  if (m_state.documentPath.empty()) {
    Message(kReportError);
    return;
  }
  m_component->SetModified(true);
  if (!m_component->SaveFile(m_state.documentPath)) {
    Message(kReportError);
    return;
  }
  Message("文件保存成功！");
  m_component->SetModified(false);
}

void CRadmereApp::OpenLibrary(CKvForm& main) {
  const std::string path = m_runtime.OpenFileDialog("病历(*.kdc)|*.kdc", "病历库", m_paths.reportFolder);
  if (path.empty()) return;
  main.SetVisible("documentPicture", false);
  main.SetVisible("component", true);
  // The opened file keeps its own path, so that saving never writes it over
  // the selected examination's report.
  if (m_component->OpenFile(path)) {
    m_state.documentPath = path;
  } else {
    m_state.documentPath.clear();
    Message(kReportError);
  }
}

void CRadmereApp::SaveAsTemplate(bool designing) {
  if (m_state.level < ELevel::kAdministrator) return;
  if (!designing) {
    if (!Confirm("确定用当前文档替换基础模板？", kAppTitle)) return;
    std::error_code error;
    const fs::path base = PathOf(m_paths.baseTemplate);
    if (fs::exists(base, error))
      fs::copy_file(base, PathOf(m_paths.baseTemplate + ".bak"), fs::copy_options::overwrite_existing, error);
    if (error) {
      Message(kReportError);
      return;
    }
  }
  if (!m_component->SaveFile(m_paths.baseTemplate))
    Message(kReportError);
  else if (designing)
    Message("模板保存成功");
}

void CRadmereApp::SetReportState(CKvForm& main, const std::string& state, bool print) {
  if (ComponentVisible(main)) {
    // Reported only once the printer has the job.
    const bool printed = !print || m_component->Print();
    const int64_t number = SelectedNumber(main);
    CCaseTable table(m_connections);
    if (!printed || number == 0 || !table.Open(m_paths.caseDatabase, m_settings.databasePassword, "检查") ||
        !table->FindFirst(CKvCondition("检查号", EKvOperator::kEqual, number)) || !table->SetText("打印", state) ||
        !table->Update())
      Message(kReportError);
  }
  RefillPatientList(main);
}

void CRadmereApp::WireReports() {
  m_runtime.On("main", "saveReport", EKvEvent::kClick, [this](CKvForm& main, const SKvEvent&) { SaveReport(main); });
  m_runtime.On("main", "printReport", EKvEvent::kClick,
               [this](CKvForm& main, const SKvEvent&) { SetReportState(main, "已", true); });
  m_runtime.On("main", "designSave", EKvEvent::kClick, [this](CKvForm&, const SKvEvent&) { SaveAsTemplate(true); });
}
