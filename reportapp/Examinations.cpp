// The examinations: the patient lists and the name search, selection, and
// registration, modification and deletion through their windows.

#include <filesystem>
#include <system_error>
#include <vector>

#include "korvel/KvCore.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "reportapp/CaseTable.h"
#include "reportapp/NameInitials.h"
#include "reportapp/RadmereApp.h"
#include "reportapp/Windows.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDuplicateNumber[] = "你输入的检查号与以往重复。\r\n\r\n    请检查后重新输入！";
constexpr char kNumberRequired[] =
    "必须输入检查号，否则无法检索病历！\r\n\r\n若无检查号可随便输入数字，办理手续后记着修改！";
constexpr char kRegistrationFailed[] = "病人登记失败\r\n请正确填写一般信息。";
constexpr char kRegistered[] = "病人登记成功";
constexpr char kNoPicture[] = "患者信息不能以“Image:”开头。";
constexpr char kSearchHint[] = "输入姓名声母查询";
constexpr uint32_t kHintGrey = 0xC0C0C0;

// The u8string makes the path constructor take the bytes as UTF-8; a plain std::string would be
// read in the platform's narrow encoding, which on Windows can garble the Chinese in a report's
// path.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Passing an error code keeps fs::remove from throwing when it cannot remove the file; the code is
// dropped, so callers carry on either way.
void RemoveFile(const std::string& utf8) {
  std::error_code error;
  fs::remove(PathOf(utf8), error);
}

CKvCondition NumberIs(int64_t number) { return {"检查号", EKvOperator::kEqual, number}; }

// The drop-down lists of the patient windows and the tables that feed them.
constexpr std::pair<const char*, const char*> kDropDowns[] = {
    {"department", "科室"}, {"address", "地址"}, {"diagnosis", "诊断"}};

}  // namespace

// Rows are gathered in two vectors and handed to the controls after the walk, so a failed open
// adds nothing. Both vectors grow on every row, even one whose number cannot be read and stays 0:
// skipping a row in only one of them would shift every later number.
std::optional<int64_t> FillPatientTree(CKvForm& main, CCaseTable& table, const std::string& file,
                                       const std::string& password, const CKvCondition& condition) {
  std::vector<SKvItem> patients;
  std::vector<std::string> numbers;
  const bool read = table.Walk(file, password, "检查", condition, {"检查号", "姓名", "打印"}, [&] {
    // True on the first row only, since each row adds a patient; by then the table is open and can
    // give its record count.
    if (patients.empty()) {
      patients.reserve(size_t(table->RecordCount()));
      numbers.reserve(size_t(table->RecordCount()));
    }
    int64_t number = 0;
    table->GetInt("检查号", number);
    // The size before the push plus one: the first row gets 1, the third gets 3, which
    // SelectedNumber later turns into index 2 of the number list.
    const int64_t position = int64_t(patients.size()) + 1;
    patients.push_back({.text = table.Text("姓名"), .icon = table.Text("打印") == "已" ? 0 : 1, .data = position});
    numbers.push_back(std::to_string(number));
  });
  if (!read) return std::nullopt;
  main.AddTreeItems("patients", 0, patients);
  main.AddItems("numbers", numbers);
  return int64_t(patients.size());
}

// Tree and number list are cleared together before the read, because positions held by old tree
// items would not fit a new number list. When the read fails both stay empty and the count label
// keeps its former text.
void CRadmereApp::FillPatientList(CKvForm& main, EListing listing) {
  main.SelectTreeItem("patients", 0);
  main.ClearTree("patients");
  main.ClearItems("numbers");
  const std::string today = TextDate(KvNow());
  // Dates are compared as text, so TextDate must give the form stored in the column. Every row
  // whose text differs from today's counts as earlier, even one dated ahead.
  const CKvCondition condition = listing == EListing::kEarlier ? CKvCondition("文本日期", EKvOperator::kNotEqual, today)
                                 : listing == EListing::kToday ? CKvCondition("文本日期", EKvOperator::kEqual, today)
                                                               : CKvCondition("拼音", EKvOperator::kEqual, main.Text("search"));
  CCaseTable table(m_connections);
  if (const auto count = FillPatientTree(main, table, m_paths.caseDatabase, m_settings.databasePassword, condition)) {
    const char* prefix = listing == EListing::kEarlier ? "既往患者" : listing == EListing::kToday ? "今日患者" : "符合条件患者";
    main.SetText("count", prefix + std::to_string(*count) + "人");
    main.SetVisible("count", true);
  }
  // A search keeps what was typed; the other two listings put the grey hint back, which the box's
  // mouse-down handler clears again.
  if (listing != EListing::kSearch) {
    main.SetText("search", kSearchHint);
    main.SetTextColour("search", kHintGrey);
  }
}

// Follows the today button alone, so a list that came from a search is replaced by today's or the
// earlier patients and the search is not repeated.
void CRadmereApp::RefillPatientList(CKvForm& main) {
  FillPatientList(main, main.IsChecked("today") ? EListing::kToday : EListing::kEarlier);
}

// Gives 0 for no selection, a position outside the number list, or a text that is no positive
// number. Callers test for 0 before they look for a row.
int64_t CRadmereApp::SelectedNumber(CKvForm& main) {
  // A patient item holds its 1-based position, which is also its number's in
  // the number list: the tree, which may hold every earlier examination, is
  // not listed to find it.
  const int64_t selected = main.SelectedTreeItem("patients");
  const int64_t position = selected != 0 ? main.TreeItemData("patients", selected) : 0;
  // Positions run from 1 to the count inclusive: with 4 numbers, position 4 passes and reads index
  // 3, while 5 gives 0.
  if (position <= 0 || position > main.ItemCount("numbers")) return 0;
  return ExaminationNumber(main.ItemText("numbers", int(position - 1))).value_or(0);
}

// Tries the present file name first, then the older form. An empty result means there is no file,
// or none that surely belongs to this examination; callers then treat the report as absent.
std::string CRadmereApp::ExistingReport(const SExamination& examination) {
  const std::string own = m_paths.ReportFile(examination.name, examination.number);
  if (KvFileExists(own)) return own;
  const std::string older = m_paths.OlderReportFile(examination.name, examination.number);
  if (!KvFileExists(older)) return {};
  // Without the separator another examination may form the same name; such
  // a file belongs to neither for sure and is not read.
  const std::string formed = FileNamePart(examination.name) + std::to_string(examination.number);
  CCaseTable table(m_connections);
  // Without the table a clash of names cannot be ruled out, so the older file is not used.
  if (!table.Open(m_paths.caseDatabase, m_settings.databasePassword, "检查")) return {};
  // Any row may clash, so the whole table is walked, passing over the examination's own number. If
  // FileNamePart leaves the names unchanged, 张 with number 123 and 张1 with number 23 both form
  // 张123, and neither gets the file.
  for (table->MoveFirst(); !table->IsEnd(); table->MoveNext()) {
    int64_t number = 0;
    table->GetInt("检查号", number);
    if (number != examination.number && FileNamePart(table.Text("姓名")) + std::to_string(number) == formed) return {};
  }
  return older;
}

void CRadmereApp::SelectExamination(CKvForm& main) {
  main.SetVisible("documentPicture", false);
  main.SetVisible("component", true);
  const int64_t number = SelectedNumber(main);
  CCaseTable table(m_connections);
  if (number != 0 && table.Open(m_paths.caseDatabase, m_settings.databasePassword, "检查") &&
      table->FindFirst(NumberIs(number))) {
    m_state.current = SExamination::Read(*table);
    m_state.hasCurrent = true;
  }
  if (m_state.hasCurrent)
    ShowReport(ExistingReport(m_state.current), m_paths.ReportFile(m_state.current.name, m_state.current.number));
  for (const char* control : {"preview", "insertReport", "hintLabel", "hintDiagnosis"}) main.SetVisible(control, true);
}

// Each list is cleared before its table is opened, so a table that cannot be opened leaves its own
// list empty while the others are still filled. A table and its text column share one name, hence
// lookup serves for both.
void CRadmereApp::FillDropDowns(CKvForm& form) {
  for (const auto& [control, lookup] : kDropDowns) {
    form.ClearItems(control);
    CCaseTable table(m_connections);
    if (!table.Open(m_paths.caseDatabase, m_settings.databasePassword, lookup)) continue;
    std::vector<std::string> texts;
    for (table->MoveFirst(); !table->IsEnd(); table->MoveNext()) texts.push_back(table.Text(lookup));
    form.AddItems(control, texts);
  }
}

// Stops at the first failed check with its message. Registration passes 0 as the number to keep,
// which no positive number equals, so each number is looked up; for row 57 the modification passes
// 57, so 57 is accepted unasked and 58 is looked up. The lookup can move the current record, so a
// caller must find its row again before writing to it.
std::optional<int64_t> CRadmereApp::CheckedNumber(const SPatientForm& form, CCaseTable& table, int64_t keeping) {
  const std::optional<int64_t> number = ExaminationNumber(form.number);
  if (!number) {
    Message(kNumberRequired);
    return std::nullopt;
  }
  if (*number != keeping && table->FindFirst(NumberIs(*number))) {
    Message(kDuplicateNumber);
    return std::nullopt;
  }
  for (const std::string* text : form.Texts()) {
    if (NamesAPicture(*text)) {
      Message(kNoPicture);
      return std::nullopt;
    }
  }
  return number;
}

namespace {

// The row's columns, all or none: a write that fails undoes the others.
bool StoreExamination(CCaseTable& table, const SExamination& examination, bool adding) {
  if (!table.Begin()) return false;
  // When nothing is added the columns go into the current record, so the caller must already have
  // placed the table on the row to change.
  if (adding) table->AddNew();
  // The chain stops at the first failure, so Commit is reached only after every write and the
  // update succeeded; a failed Commit also leads to the rollback.
  if (WriteExamination(*table, examination) && table->Update() && table.Commit()) return true;
  table.Rollback();
  return false;
}

}  // namespace

// The row is stored before the report is made, and a report that fails does not undo the
// registration. Every refusal returns before the window is closed, so the typed texts stay there
// to be corrected.
void CRadmereApp::Register(CKvForm& form) {
  const SPatientForm typed = SPatientForm::From(form);
  CCaseTable table(m_connections);
  // The rows of the typed number only: the check for a duplicate needs no
  // other, and a large table is not read whole.
  if (!table.Open(m_paths.caseDatabase, m_settings.databasePassword, "检查",
                  NumberIs(ExaminationNumber(typed.number).value_or(0)))) {
    Message(kRegistrationFailed);
    return;
  }
  const std::optional<int64_t> number = CheckedNumber(typed, table, 0);
  if (!number) return;
  const SExamination examination = typed.Examination(*number);
  if (!StoreExamination(table, examination, true)) {
    Message(kRegistrationFailed);
    return;
  }
  const std::string report = m_paths.ReportFile(examination.name, examination.number);
  const bool made = CreateReport(typed, report);
  // The list is extended by one item instead of being read again. Tree and number list both
  // receive the entry, so positions stay in step: after seven patients the new one holds position
  // 8.
  if (CKvForm* main = m_runtime.FindForm("main")) {
    main->SetChecked("earlier", false);
    main->SetChecked("today", true);
    // Counted, not listed: the earlier examinations may be many.
    const int64_t position = int64_t(main->TreeChildCount("patients", 0)) + 1;
    main->AddTreeItem("patients", 0, examination.name, 1, position);
    main->AddItem("numbers", std::to_string(examination.number), position);
  }
  Stored(form, examination, made ? report : std::string());
}

// The shared end of registration and modification, reached only once the row is stored. An empty
// path means the report could not be made: the report error is shown before the success message,
// and documentPath stays empty.
void CRadmereApp::Stored(CKvForm& form, const SExamination& examination, const std::string& report) {
  m_state.current = examination;
  m_state.hasCurrent = true;
  m_state.documentPath = report;
  form.Close();
  if (report.empty()) Message(kReportError);
  Message(kRegistered);
}

void CRadmereApp::Modify(CKvForm& main) {
  const int64_t number = SelectedNumber(main);
  {
    // The inner block ends this table's life before the modal window opens the same table for
    // itself.
    CCaseTable table(m_connections);
    if (number == 0 || !table.Open(m_paths.caseDatabase, m_settings.databasePassword, "检查") ||
        !table->FindFirst(NumberIs(number)))
      return;
    // The window's create handler fills its boxes from m_state.current, so the row must be read
    // into it before the window opens.
    m_state.current = SExamination::Read(*table);
    m_state.hasCurrent = true;
  }
  m_runtime.OpenModal(kModifyWindow);
  RefillPatientList(main);
}

void CRadmereApp::StoreModification(CKvForm& form) {
  const SPatientForm typed = SPatientForm::From(form);
  // A copy, because Stored replaces m_state.current, while the old name and number are needed to
  // find the row and its report.
  const SExamination before = m_state.current;
  CCaseTable table(m_connections);
  // Changing 57 to 60 reads at most the rows of those two numbers: the one to change and a
  // possible duplicate. A text that is no number contributes 0 here and is then refused by
  // CheckedNumber.
  if (!table.Open(m_paths.caseDatabase, m_settings.databasePassword, "检查",
                  NumberIs(before.number).Or("检查号", EKvOperator::kEqual, ExaminationNumber(typed.number).value_or(0)))) {
    Message(kRegistrationFailed);
    return;
  }
  const std::optional<int64_t> number = CheckedNumber(typed, table, before.number);
  if (!number) return;
  const SExamination examination = typed.Examination(*number);
  // Finds the old row again, since the duplicate check may have moved the current record and the
  // write goes to wherever the table stands.
  if (!table->FindFirst(NumberIs(before.number)) || !StoreExamination(table, examination, false)) {
    Message(kRegistrationFailed);
    return;
  }
  // The report moves with its examination: no file stays under the old name.
  const std::string from = ExistingReport(before);
  const std::string to = m_paths.ReportFile(examination.name, examination.number);
  const bool made = from.empty() ? CreateReport(typed, to) : RefillReport(typed, from, to);
  // The old file goes only after the new one is made. With name and number unchanged both paths
  // can be equal, and removing it would delete the report just refilled.
  if (made && !from.empty() && from != to) RemoveFile(from);
  Stored(form, examination, made ? to : std::string());
}

void CRadmereApp::DeleteExamination(CKvForm& main) {
  const int64_t number = SelectedNumber(main);
  CCaseTable table(m_connections);
  // Confirm stands last in the chain, so the user is asked only about a row that was found.
  if (number != 0 && table.Open(m_paths.caseDatabase, m_settings.databasePassword, "检查") &&
      table->FindFirst(NumberIs(number)) && Confirm("确定删除当前患者信息？", "删除确认")) {
    // The row and its report's path are taken before the deletion, as both need the record's name
    // and number. The file is removed only if the row was deleted.
    const SExamination examination = SExamination::Read(*table);
    const std::string report = ExistingReport(examination);
    if (table->Delete()) {
      if (!report.empty()) RemoveFile(report);
      if (m_state.documentPath == report) m_state.documentPath.clear();
      if (m_state.current.number == number) m_state.hasCurrent = false;
    }
  }
  RefillPatientList(main);
  main.SetVisible("component", false);
}

void CRadmereApp::WirePatientWindow(const char* window) {
  // Compared as a std::string because comparing two const char pointers would compare addresses,
  // not texts.
  const bool registering = std::string(window) == kRegisterWindow;
  m_runtime.On(window, "", EKvEvent::kCreate, [this, registering](CKvForm& form, const SKvEvent&) {
    FillDropDowns(form);
    if (registering)
      form.SetDate("date", KvNow());
    else
      SPatientForm::Of(m_state.current).Into(form);
    for (const char* button : {"departmentList", "addressList", "diagnosisList"})
      form.SetEnabled(button, m_state.level >= ELevel::kAdministrator);
  });
  m_runtime.On(window, "ok", EKvEvent::kClick, [this, registering](CKvForm& form, const SKvEvent&) {
    if (registering)
      Register(form);
    else
      StoreModification(form);
  });
  m_runtime.On(window, "cancel", EKvEvent::kClick, [](CKvForm& form, const SKvEvent&) { form.Close(); });
  m_runtime.On(window, "refresh", EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) { FillDropDowns(form); });
  const std::pair<const char*, const char*> listButtons[] = {
      {"departmentList", "departments"}, {"addressList", "addresses"}, {"diagnosisList", "diagnoses"}};
  // Each handler copies the pointer in list, which points to a string literal and so outlives this
  // local array.
  for (const auto& [button, list] : listButtons) {
    m_runtime.On(window, button, EKvEvent::kClick, [this, list](CKvForm&, const SKvEvent&) {
      // The level is checked again at the click, besides the button being disabled when the window
      // is created.
      if (m_state.level >= ELevel::kAdministrator) m_runtime.OpenModal(list);
    });
  }
}

void CRadmereApp::WireExaminations() {
  WirePatientWindow(kRegisterWindow);
  WirePatientWindow(kModifyWindow);
  m_runtime.On("main", "earlier", EKvEvent::kClick,
               [this](CKvForm& main, const SKvEvent&) { FillPatientList(main, EListing::kEarlier); });
  m_runtime.On("main", "today", EKvEvent::kClick,
               [this](CKvForm& main, const SKvEvent&) { FillPatientList(main, EListing::kToday); });
  m_runtime.On("main", "searchName", EKvEvent::kClick,
               [this](CKvForm& main, const SKvEvent&) { FillPatientList(main, EListing::kSearch); });
  // Empties the box of a typed text as well as of the hint, and sets the colour back from the
  // hint's grey.
  m_runtime.On("main", "search", EKvEvent::kMouseDown, [](CKvForm& main, const SKvEvent&) {
    main.SetText("search", "");
    main.SetTextColour("search", 0);
  });
  m_runtime.On("main", "patients", EKvEvent::kSelect,
               [this](CKvForm& main, const SKvEvent&) { SelectExamination(main); });
  m_runtime.On("main", "registerPatient", EKvEvent::kClick,
               [this](CKvForm&, const SKvEvent&) { m_runtime.OpenModal(kRegisterWindow); });
}
