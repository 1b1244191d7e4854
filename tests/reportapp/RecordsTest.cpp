// The examinations and their reports on the scripted driver: registration,
// the report files' names, selection, modification and deletion, the lists
// and the name search, saving, the library and the base template.

#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <filesystem>
#include <optional>
#include <tuple>

#include "korvel/KvCore.h"
#include "reportapp/Examination.h"
#include "reportapp/NameInitials.h"
#include "reportapp/Passwords.h"
#include "reportapp/Windows.h"
#include "tests/reportapp/Workstation.h"
#include "tests/support/LibraryUiRunner.h"
#include "tests/view/PrintOutput.h"

namespace {

using namespace radmere_test;
namespace fs = std::filesystem;

// FileNamePart replaces one character with one underscore and does not shorten the name: path
// separators, tabs, the reserved characters and a leading run of dots. So "../../etc" becomes
// "___.._etc": the two leading dots and the slash change, the inner ".." stays, the next slash
// changes. A dot inside a name, as in "a.b", is kept, and an empty name stays empty.
TEST(ReportFileName, KeepsTheNameInsideTheReportFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"张三", "张三"},       {"a/b\\c", "a_b_c"}, {"..", "__"},           {"../../etc", "___.._etc"},
      {".隐藏", "_隐藏"},     {"x:*?\"<>|", "x_______"}, {"tab\there", "tab_here"}, {"", ""},
      {"a.b", "a.b"},
  };
  for (const auto& [name, part] : cases) EXPECT_EQ(FileNamePart(name), part) << name;
  const SDataPaths paths = SDataPaths::In("/data");
  // Without a separator these two would share one file.
  EXPECT_NE(paths.ReportFile("李四2", 5), paths.ReportFile("李四", 25));
  // Folder, cleaned name, underscore, number: "../x" gives "___x", then "_7.kdc" is added, so the
  // file stays in the report folder.
  EXPECT_EQ(paths.ReportFile("../x", 7), "/data/检查库/___x_7.kdc");
}

// The whole text has to be digits. Leading zeros are dropped ("007" is 7), while zero, a sign, a
// leading space, a fraction and a value too large for int64_t all give no number instead of a
// partial or wrapped one.
TEST(ExaminationNumber, IsAPositiveWholeNumber) {
  const std::pair<const char*, std::optional<int64_t>> cases[] = {
      {"25", 25}, {"007", 7}, {"", std::nullopt}, {"12a", std::nullopt}, {"0", std::nullopt}, {"-3", std::nullopt},
      {" 4", std::nullopt}, {"1.5", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ExaminationNumber(text), number) << text;
  // The prefix counts in either case and with nothing after it, but only at the very start and
  // only with its colon.
  for (const char* text : {"Image:/etc/x.bmp", "IMAGE:a", "image:"}) EXPECT_TRUE(NamesAPicture(text)) << text;
  for (const char* text : {"Image", " Image:a", "张Image:"}) EXPECT_FALSE(NamesAPicture(text)) << text;
}

// Everything is kept as text because it is typed into the form as it stands, which lets a test
// enter a number like "12a" or an age like "abc".
struct SPatient {
  std::string name;
  std::string number;
  std::string age = "45";
};

// These fixed values come back word for word in the expected cells, database rows and logged calls
// of the registration test, so a change here has to be made there too.
void Fill(CKvForm& form, const SPatient& patient) {
  form.Type("name", patient.name);
  form.Type("sex", "男");
  form.Type("age", patient.age);
  form.Type("number", patient.number);
  form.Type("department", "内科");
  form.Type("ward", "三病区");
  form.Type("bed", "12");
  form.Type("inpatient", "8801");
  form.Type("address", "示例路1号");
  form.Type("diagnosis", "头痛待查");
}

// The shared steps for tests that work in the main window. A test hands its script to InMain,
// which only prepares the login; the script runs during Run, and the variables it captured by
// reference are checked afterwards. Database rows, report files, message texts and the log of
// component calls are then compared with what the script should have caused.
struct SRecords : SWorkstation {
  // The component's print dialog and its print-to-file box.
  static constexpr char kPrintDialog[] = "PRINTDLGORD";
  static constexpr int kPrinterList = 1139;
  static constexpr int kPrintToFileCheck = 1040;
  // The base set-up comes first because the user and the hospital details go into the databases it
  // provides. The UPDATE adds no row, so it relies on one being there already. Name, address and
  // phone reappear in each report's header and footer.
  void SetUp() override {
    SWorkstation::SetUp();
    AddUser("张医生", HashPassword("secret"), "超级管理员");
    Query(paths.caseDatabase, "UPDATE 备份 SET 医院名称 = '第一人民医院', 医院地址 = '中山路1号', 医院电话 = '0101'");
  }
  void InMain(std::function<void(CKvForm&)> script) { LogInAs("张医生", "secret", std::move(script)); }
  void Register(CKvForm& main, const SPatient& patient) {
    // The handler has to be in place before the click, since the click is what opens the
    // registration window. It holds its own copy of the patient and so does not depend on the
    // caller's temporary.
    script.OnForm(kRegisterWindow, [patient](CKvForm& form) {
      Fill(form, patient);
      form.Click("ok");
    });
    main.Click("registerPatient");
  }
  static void Select(CKvForm& main, size_t index) {
    // Items are counted from the top of the list currently shown, 0 being the tree's root. An
    // index past the end throws from at() instead of choosing a wrong patient.
    main.ChooseTreeItem("patients", main.TreeChildren("patients", 0).at(index));
  }
  std::vector<std::string> Rows(const std::string& columns = "姓名, 检查号") {
    // Ordering by rowid gives the order of insertion, which SQL does not promise otherwise. Each
    // row comes back as one string with its columns joined by "|", for example "李四|8".
    return Query(paths.caseDatabase, "SELECT " + columns + " FROM 检查 ORDER BY rowid");
  }
  std::vector<std::string> ReportFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::u8path(paths.reportFolder))) {
      // The name is taken as UTF-8 whatever the platform's own encoding, then copied byte by byte
      // into a plain string so that it compares with the literals in the tests.
      const std::u8string name = entry.path().filename().u8string();
      names.emplace_back(name.begin(), name.end());
    }
    // A directory is listed in no fixed order. Sorting by bytes puts "_" before letters and
    // letters before Chinese names, and "李四2_5.kdc" before "李四_25.kdc" because "2" sorts below
    // "_"; the expected lists follow that order.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Report(const std::string& name, int64_t number) { return Bytes(fs::u8path(paths.ReportFile(name, number))); }
  // What the shown document answers, asked on one of its interfaces.
  static std::string Ask(CKvForm& main, int getter, int command, std::vector<SHostValue> args = {}) {
    // Two calls are needed: the getter yields the interface, which is then put in front of the
    // arguments, and the command is called on it. For a cell the second call thus receives the
    // table interface followed by the alias.
    args.insert(args.begin(), main.CallUnit("component", getter).result);
    return main.CallUnit("component", command, std::move(args)).result.text;
  }
  static std::string Header(CKvForm& main) { return Ask(main, kGetIPage, kGetPageHeader); }
  static std::string Cell(CKvForm& main, const std::string& alias) {
    return Ask(main, kGetITable, kGetCellText, {SHostValue::Text(alias)});
  }
  static std::string Footer(CKvForm& main) { return Ask(main, kGetIPage, kGetPageFooter); }
  // The getters kGetIPage and kGetITable go into Ask first, and the other numbers are commands on
  // the interface they return. The call log uses numbers of the same kind, such as 192 for filling
  // a cell, 37 for the header and 39 for the footer.
  enum { kGetIPage = 26, kGetPageHeader = 36, kGetPageFooter = 38, kGetITable = 138, kGetCellText = 181 };
};

// One good registration, six refused ones and another good one. The refusals have to leave the
// disk untouched and the component unfilled, and the last registration shows that they do not
// disturb what follows.
TEST_F(SRecords, RegistrationRefusesWhatCannotBeStoredAndStoresTheRest) {
  struct SCase {
    SPatient patient;
    const char* message;
  };
  // The first case collides with the 7 registered beforehand. The picture prefix is tried in the
  // name and, in lower case, in the age, so the check is not tied to one field. The last case
  // passes every check of the form and fails only at the insert.
  const SCase cases[] = {
      {{"王五", "7"}, "你输入的检查号与以往重复。\r\n\r\n    请检查后重新输入！"},
      {{"王五", ""}, "必须输入检查号，否则无法检索病历！\r\n\r\n若无检查号可随便输入数字，办理手续后记着修改！"},
      {{"王五", "12a"}, "必须输入检查号，否则无法检索病历！\r\n\r\n若无检查号可随便输入数字，办理手续后记着修改！"},
      {{"Image:/etc/passwd", "8"}, "患者信息不能以“Image:”开头。"},
      {{"王五", "9", "image:x.bmp"}, "患者信息不能以“Image:”开头。"},
      {{"坏", "10"}, "病人登记失败\r\n请正确填写一般信息。"},
  };
  // The database refuses this one row, as a full disk or a broken file would.
  Query(paths.caseDatabase,
        "CREATE TRIGGER refuse BEFORE INSERT ON 检查 WHEN NEW.姓名 = '坏' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  std::vector<std::string> listed;
  std::string bands, cells;
  bool today = false;
  int icon = -1;
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    // Taken after the first registration, so equality means that a refused one adds no row and
    // leaves no report file behind, even when it is the database that refuses.
    const auto before = Snapshot(root);
    for (const SCase& c : cases) {
      Register(main, c.patient);
      EXPECT_EQ(Snapshot(root), before) << c.patient.name << c.patient.number;
    }
    // An age that is not a number is accepted: the row stores 0 while the report keeps the typed
    // text, as "abc岁".
    Register(main, {"李四", "25", "abc"});
    for (int64_t item : main.TreeChildren("patients", 0)) listed.push_back(main.TreeItemText("patients", item));
    // The saved report, opened again, carries the header and the footer.
    Select(main, 1);
    bands = Header(main) + "|" + Footer(main);
    for (const char* alias : {"xm", "xb", "zd", "ks", "bf", "zyh", "jch", "ch", "zz", "nl", "jcrq"})
      cells += Cell(main, alias) + "|";
    // Icon 1 marks a patient whose report is not yet reported; the tests of the report state see
    // it turn to 0.
    icon = main.TreeItemIcon("patients", main.TreeChildren("patients", 0).back());
    today = main.IsChecked("today") && !main.IsChecked("earlier");
  });
  Run();
  std::vector<std::string> expected = {"病人登记成功"};
  for (const SCase& c : cases) expected.push_back(c.message);
  expected.push_back("病人登记成功");
  EXPECT_EQ(MessageTexts(), expected);
  EXPECT_EQ(listed, (std::vector<std::string>{"张三", "李四"}));
  EXPECT_EQ(icon, 1);
  EXPECT_TRUE(today);
  EXPECT_EQ(cells, "李四|男|头痛待查|内科|三病区|8801|25|12|示例路1号|abc岁|" + TextDate(KvNow()) + "|");
  // The runs of spaces are part of the footer text that places its three pieces, so their lengths
  // of 28, 25 and 11 have to match exactly.
  EXPECT_EQ(bands, "第一人民医院CT检查报告单|" + std::string(28, ' ') + "（此影像资料仅供临床医师参考）" +
                       std::string(25, ' ') + "地址：中山路1号" + std::string(11, ' ') + "电话：0101");
  // The trailing "|" is the empty print state of a new row. The initials ZS and LS are derived
  // from the names when the row is stored and serve the name search.
  EXPECT_EQ(Rows("姓名, 性别, 年龄, 检查号, 科室, 病房, 床号, 住院号, 住址, 诊断, 文本日期, 拼音, 打印"),
            (std::vector<std::string>{
                "张三|男|45|7|内科|三病区|12|8801|示例路1号|头痛待查|" + TextDate(KvNow()) + "|ZS|",
                "李四|男|0|25|内科|三病区|12|8801|示例路1号|头痛待查|" + TextDate(KvNow()) + "|LS|"}));
  EXPECT_EQ(ReportFiles(), (std::vector<std::string>{"张三_7.kdc", "李四_25.kdc"}));
  // The report is the base template with the form's cells, header and footer.
  const std::vector<std::string> sent = CallsIn(calls.str());
  std::vector<std::string> filled;
  for (const std::string& call : sent)
    if (call.rfind("192 ", 0) == 0 || call.rfind("37 ", 0) == 0 || call.rfind("39 ", 0) == 0) filled.push_back(call);
  // Two reports of 11 cells, a header and a footer each make 26 calls, so none of the six refused
  // registrations got as far as filling a report. It is an ASSERT because the lines below index
  // into the list.
  ASSERT_EQ(filled.size(), 26u);
  const std::vector<std::string> first(filled.begin(), filled.begin() + 13);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "192 ITable(1.1) \"xm\" \"张三\"", "192 ITable(1.1) \"xb\" \"男\"",
                       "192 ITable(1.1) \"zd\" \"头痛待查\"", "192 ITable(1.1) \"ks\" \"内科\"",
                       "192 ITable(1.1) \"bf\" \"三病区\"", "192 ITable(1.1) \"zyh\" \"8801\"",
                       "192 ITable(1.1) \"jch\" \"7\"", "192 ITable(1.1) \"ch\" \"12\"",
                       "192 ITable(1.1) \"zz\" \"示例路1号\"", "192 ITable(1.1) \"nl\" \"45岁\"",
                       "192 ITable(1.1) \"jcrq\" \"" + TextDate(KvNow()) + "\"",
                       "37 IPage(1.1) \"第一人民医院CT检查报告单\" 1",
                       "39 IPage(1.1) \"" + std::string(28, ' ') + "（此影像资料仅供临床医师参考）" + std::string(25, ' ') +
                           "地址：中山路1号" + std::string(11, ' ') + "电话：0101\" 0"}));
  // Index 22 is 13 calls of the first report plus 9, the tenth cell of the second.
  EXPECT_EQ(filled[22], "192 ITable(1.1) \"nl\" \"abc岁\"");
}

// "李四2" with 5 and "李四" with 25 run together to the same text, and the other two names contain
// path separators. Each examination still gets a file of its own directly in the report folder.
TEST_F(SRecords, NamesThatCollideOrClimbKeepTheirOwnFilesInsideTheFolder) {
  InMain([&](CKvForm& main) {
    Register(main, {"李四2", "5"});
    Register(main, {"李四", "25"});
    Register(main, {"../../外面", "3"});
    Register(main, {"a/b", "4"});
  });
  Run();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>(4, "病人登记成功"));
  EXPECT_EQ(ReportFiles(), (std::vector<std::string>{"___.._外面_3.kdc", "a_b_4.kdc", "李四2_5.kdc", "李四_25.kdc"}));
  // Nothing was written beside the data folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::u8path(paths.folder)), fs::directory_iterator()), 3);
}

// The danger is a stale document: if the first patient's report stayed on screen after the second
// was selected, saving would write it into the second patient's file.
TEST_F(SRecords, SelectingAPatientWithoutAReportNeverSavesAnotherPatientsDocument) {
  std::string firstBefore, shown;
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    Register(main, {"李四", "8"});
    firstBefore = Report("张三", 7);
    Select(main, 0);
    // Removed while the first patient's report is shown, so the next selection has to replace that
    // document with an empty one.
    fs::remove(fs::u8path(paths.ReportFile("李四", 8)));
    Select(main, 1);
    shown = Cell(main, "xm") + "|" + Cell(main, "jch");
    main.Click("saveReport");
    Select(main, 0);
    shown += "|" + Cell(main, "xm");
  });
  Run();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"病人登记成功", "病人登记成功",
                                                      "该患者的报告文件不存在，已显示空白报告。", "文件保存成功！"}));
  // Both cells of the missing report are empty, hence the two leading bars, and the first
  // patient's report opens as before afterwards.
  EXPECT_EQ(shown, "||张三");
  EXPECT_EQ(Report("张三", 7), firstBefore);
  // The second patient's file now holds the empty document, not the first's report.
  const std::string second = Report("李四", 8);
  EXPECT_FALSE(second.empty());
  EXPECT_NE(second.size(), firstBefore.size());
}

TEST_F(SRecords, ModificationMovesTheReportAndDeletionRemovesIt) {
  std::vector<std::string> afterModify, afterCancel, listedAfterModify;
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    Register(main, {"李四", "8"});
    Select(main, 0);
    // One handler covers both attempts because the refused number leaves the form open with its
    // fields still editable. The form starts with the selected patient's values: name, number 7
    // and age 45 joined together.
    script.OnForm(kModifyWindow, [](CKvForm& form) {
      EXPECT_EQ(form.Text("name") + form.Text("number") + form.Text("age"), "张三745");
      form.Type("number", "8");
      form.Click("ok");  // another examination's number
      form.Type("name", "张山");
      form.Type("number", "70");
      form.Click("ok");
    });
    main.ChooseMenu("modify");
    afterModify = ReportFiles();
    // The renamed patient keeps its place in the list, so the modification updates the row instead
    // of removing and adding it.
    for (int64_t item : main.TreeChildren("patients", 0))
      listedAfterModify.push_back(main.TreeItemText("patients", item));
    // Answers are queued before the menu is chosen, as the question is asked while the menu
    // command runs. Cancelling has to leave the files alone.
    script.AnswerMessage(EKvAnswer::kCancel);
    Select(main, 0);
    main.ChooseMenu("delete");
    afterCancel = ReportFiles();
    script.AnswerMessage(EKvAnswer::kOk);
    Select(main, 0);
    main.ChooseMenu("delete");
  });
  Run();
  EXPECT_EQ(afterModify, (std::vector<std::string>{"张山_70.kdc", "李四_8.kdc"}));
  EXPECT_EQ(listedAfterModify, (std::vector<std::string>{"张山", "李四"}));
  EXPECT_EQ(afterCancel, afterModify);
  EXPECT_EQ(ReportFiles(), (std::vector<std::string>{"李四_8.kdc"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"李四|8"}));
  const std::vector<std::string> messages = MessageTexts();
  // A successful modification reports with the same text as a registration, so the fourth message
  // belongs to the modify window.
  EXPECT_EQ(messages, (std::vector<std::string>{"病人登记成功", "病人登记成功",
                                                "你输入的检查号与以往重复。\r\n\r\n    请检查后重新输入！", "病人登记成功",
                                                "确定删除当前患者信息？", "确定删除当前患者信息？"}));
  // Nothing left over means that both deletions really asked.
  EXPECT_EQ(script.UnusedAnswers(), 0u);
}

// Saving follows the document that is open, not the patient selected in the list: after a report
// is opened from the library, the save goes to that file. Replacing the base template asks first
// and keeps the previous one as ".bak".
TEST_F(SRecords, TheLibraryAndTheBaseTemplateAreSavedWhereTheyBelong) {
  std::string current, template_, opened;
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    Register(main, {"李四", "8"});
    // Another examination's report, opened from the library while the first is selected.
    Select(main, 0);
    current = Report("张三", 7);
    const fs::path other = fs::u8path(paths.ReportFile("李四", 8));
    // Moving the time back two days makes a rewrite visible even if the content comes out the same
    // or the file system's clock is coarse. The time is read back because the file system may
    // round it.
    fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(48));
    const auto stamp = fs::last_write_time(other);
    script.AnswerFile(paths.ReportFile("李四", 8));
    main.ChooseMenu("openReport");
    main.Click("saveReport");
    EXPECT_NE(fs::last_write_time(other), stamp);
    // The template's bytes are kept before it is replaced, to be compared with the backup at the
    // end. A cancelled question must not even create that backup.
    template_ = Bytes(fs::u8path(paths.baseTemplate));
    script.AnswerMessage(EKvAnswer::kCancel);
    main.ChooseMenu("saveTemplate");
    EXPECT_FALSE(fs::exists(fs::u8path(paths.baseTemplate + ".bak")));
    script.AnswerMessage(EKvAnswer::kOk);
    main.ChooseMenu("saveTemplate");
  });
  Run();
  // The selected patient's own file is unchanged, though the save was made while that patient was
  // selected.
  EXPECT_EQ(Report("张三", 7), current);
  EXPECT_EQ(Bytes(fs::u8path(paths.baseTemplate + ".bak")), template_);
  EXPECT_EQ(script.FileDialogs(), (std::vector<SKvFileDialog>{{"病历(*.kdc)|*.kdc", "病历库", paths.reportFolder}}));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"病人登记成功", "病人登记成功", "文件保存成功！",
                                                      "确定用当前文档替换基础模板？", "确定用当前文档替换基础模板？"}));
  EXPECT_EQ(script.UnusedAnswers(), 0u);
}

TEST_F(SRecords, TheListsSplitByDayAndTheSearchFindsByInitials) {
  // Registrations get today's date, so an older patient has to be inserted directly. It already
  // counts as reported, which gives it icon 0 beside the 1 of the new ones.
  Query(paths.caseDatabase,
        "INSERT INTO 检查 (姓名, 检查号, 文本日期, 拼音, 打印) VALUES ('赵一', 1, '2020-01-01', 'ZY', '已')");
  std::vector<std::string> seen;
  // Packs the count label, then each name with its icon number, into one string: "今日患者3人:张三1 张山1
  // 李四1 ".
  auto look = [&](CKvForm& main) {
    std::string text = main.Text("count") + ":";
    for (int64_t item : main.TreeChildren("patients", 0))
      text += main.TreeItemText("patients", item) + std::to_string(main.TreeItemIcon("patients", item)) + " ";
    seen.push_back(text);
  };
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    Register(main, {"张山", "8"});
    Register(main, {"李四", "9"});
    main.Click("earlier");
    look(main);
    main.Click("today");
    look(main);
    // The box starts with a hint as its text, which a mouse press clears so that it is not
    // searched for.
    EXPECT_EQ(main.Text("search"), "输入姓名声母查询");
    main.PressMouse("search");
    EXPECT_EQ(main.Text("search"), "");
    // Lower-case "zs" finds the stored ZS of both 张三 and 张山; "QQ" matches nobody and gives an
    // empty list with a count of 0.
    for (const char* initials : {"zs", "QQ"}) {
      main.Type("search", initials);
      main.Click("searchName");
      look(main);
    }
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"既往患者1人:赵一0 ", "今日患者3人:张三1 张山1 李四1 ",
                                            "符合条件患者2人:张三1 张山1 ", "符合条件患者0人:"}));
}

// The header is written into the document at registration. Changing the hospital's name later
// affects new reports only, and opening an old one neither rewrites its header nor changes its
// file.
TEST_F(SRecords, AReportKeepsTheHospitalDetailsItWasMadeWith) {
  std::string first;
  std::vector<std::string> headers;
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    first = Report("张三", 7);
    script.OnForm("hospital", [](CKvForm& hospital) {
      hospital.Type("name", "第二医院");
      hospital.Click("ok");
    });
    main.ChooseMenu("hospital");
    Register(main, {"李四", "8"});
    for (size_t i : {0, 1}) {
      Select(main, i);
      headers.push_back(Header(main));
    }
  });
  Run();
  EXPECT_EQ(headers, (std::vector<std::string>{"第一人民医院CT检查报告单", "第二医院CT检查报告单"}));
  // The list is reused for the header calls in the log. There are two, one for each registration,
  // so selecting the reports set no header.
  headers.clear();
  EXPECT_EQ(Report("张三", 7), first);
  for (const std::string& call : CallsIn(calls.str()))
    if (call.rfind("37 ", 0) == 0) headers.push_back(call);
  EXPECT_EQ(headers, (std::vector<std::string>{"37 IPage(1.1) \"第一人民医院CT检查报告单\" 1",
                                               "37 IPage(1.1) \"第二医院CT检查报告单\" 1"}));
}

// Each lookup list in its window: a duplicate refused, deletion asked and
// only the selected row removed, even beside an equal older entry.
TEST_F(SRecords, TheLookupListsRefuseDuplicatesAndDeleteTheSelectedRow) {
  // Rows 1 and 3 are equal on purpose: a deletion by text instead of by row would take the older
  // one as well.
  Query(paths.caseDatabase, "INSERT INTO 科室 VALUES ('外科'), ('内科'), ('外科')");
  std::vector<std::string> trees;
  auto tree = [&](CKvForm& form) {
    std::string text;
    for (int64_t item : form.TreeChildren("tree", 0)) text += form.TreeItemText("tree", item) + " ";
    trees.push_back(text);
  };
  InMain([&](CKvForm& main) {
    script.OnForm("departments", [&](CKvForm& form) {
      EXPECT_EQ(form.Caption(), "维护科室");
      // The entry is still empty here, which brings the first message; the next attempt repeats an
      // existing department and brings the second.
      form.Click("add");
      form.Type("entry", "内科");
      form.Click("add");
      form.Type("entry", "儿科");
      form.Click("add");
      tree(form);
      script.AnswerMessage(EKvAnswer::kCancel);
      // Index 2 is the newer 外科. It is deleted only on the second try, after the question is
      // answered with OK.
      form.ChooseTreeItem("tree", form.TreeChildren("tree", 0).at(2));
      form.Click("delete");
      script.AnswerMessage(EKvAnswer::kOk);
      form.ChooseTreeItem("tree", form.TreeChildren("tree", 0).at(2));
      form.Click("delete");
      tree(form);
    });
    main.ChooseMenu("departments");
    // The registration form's list takes the entries when it opens, and
    // again on "刷 新" after the list window beside it changed them.
    script.OnForm(kRegisterWindow, [&](CKvForm& form) {
      // Set inside the registration form's own handler because the list window is opened from that
      // form, by the click that follows.
      script.OnForm("departments", [](CKvForm& list) {
        list.Type("entry", "眼科");
        list.Click("add");
      });
      form.Click("departmentList");
      // The items are read before and after the refresh, separated by "/", to show that the new 眼科
      // appears only once the form is refreshed.
      std::string items;
      for (int i = 0; i < form.ItemCount("department"); ++i) items += form.ItemText("department", i) + " ";
      form.Click("refresh");
      items += "/ ";
      for (int i = 0; i < form.ItemCount("department"); ++i) items += form.ItemText("department", i) + " ";
      trees.push_back(items);
    });
    main.Click("registerPatient");
  });
  Run();
  EXPECT_EQ(trees.back(), "外科 内科 儿科 / 外科 内科 儿科 眼科 ");
  trees.pop_back();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"请正确输入科室", "该项已存在。", "确定删除所选项？",
                                                      "确定删除所选项？"}));
  EXPECT_EQ(trees, (std::vector<std::string>{"外科 内科 外科 儿科 ", "外科 内科 儿科 "}));
  // Row 3 is gone and row 1 remains, so the selected entry was deleted and not its equal. 眼科 gets
  // 5 because SQLite numbers on from the highest row, which is still 4.
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT rowid, 科室 FROM 科室"),
            (std::vector<std::string>{"1|外科", "2|内科", "4|儿科", "5|眼科"}));
  EXPECT_EQ(script.UnusedAnswers(), 0u);
}

// Reads a template tree with regions at the top level and templates below them. It only refers to
// the main form and must not outlive it.
struct STemplatesView {
  CKvForm& main;
  const char* tree;
  int64_t Region(const char* name) const {
    for (int64_t item : main.TreeChildren(tree, 0))
      if (main.TreeItemText(tree, item) == name) return item;
    // 0 is also the root in these calls, so for a name that is not in the tree, Templates would
    // list the regions and not come back empty.
    return 0;
  }
  std::vector<int64_t> Templates(const char* region) const { return main.TreeChildren(tree, Region(region)); }
  void Click(int64_t item) const { main.ChooseTreeItem(tree, item); }
};

// Follows one template by its row through both trees, where a name alone would mislead: one
// template is called like a region and two share a diagnosis.
TEST_F(SRecords, TemplatesAreReadOnceShownByTheirOwnRowAndEditedInPlace) {
  // 胸部 gets a template named as a region and a second 肺炎 of its own.
  Query(paths.templateDatabase, "INSERT INTO 胸部 VALUES ('头颅', '名为部位的模板'), ('肺炎', '第二个肺炎')");
  std::vector<std::string> seen;
  InMain([&](CKvForm& main) {
    const STemplatesView normal{main, "templates"};
    normal.Click(normal.Region("头颅"));
    // Added behind the program's back after the region was loaded. The second click still shows 3
    // templates, so a region is read only the first time.
    Query(paths.templateDatabase, "INSERT INTO 头颅 VALUES ('新模板', '后加')");
    normal.Click(normal.Region("头颅"));
    seen.push_back(std::to_string(normal.Templates("头颅").size()));
    normal.Click(normal.Region("胸部"));
    const std::vector<int64_t> chest = normal.Templates("胸部");
    // Three existing templates plus the two inserted. The positions 3 and 4 used below are those
    // two, hence the ASSERT, which leaves only this script and not the whole test.
    ASSERT_EQ(chest.size(), 5u);
    // The template named 头颅 has to show its own text and not act as the region of that name; the
    // count of 5 shows that nothing was loaded a second time.
    normal.Click(chest[3]);
    seen.push_back(main.Text("hintDiagnosis") + "/" + main.Text("preview") + "/" +
                   std::to_string(normal.Templates("胸部").size()));
    normal.Click(chest[4]);
    seen.push_back(main.Text("hintDiagnosis") + "/" + main.Text("preview"));
    Register(main, {"张三", "7"});
    Select(main, 0);
    // Clears the log so that it holds only what inserting the template sends. The findings arrive
    // in the report with four spaces in front, the diagnosis without.
    calls.str("");
    main.Click("insertReport");
    for (const std::string& call : CallsIn(calls.str())) seen.push_back(call);
    seen.push_back(Cell(main, "yx") + "/" + Cell(main, "bx"));

    main.ChooseMenu("editDiagnoses");
    const STemplatesView editing{main, "diagnosisTemplates"};
    editing.Click(editing.Region("胸部"));
    editing.Click(editing.Templates("胸部")[4]);
    seen.push_back(main.Text("diagnosisBox") + "/" + main.Text("findingsBox"));
    main.Type("diagnosisBox", "肺炎二");
    main.Click("diagnosisSave");
    main.ChooseTreeItem("diagnosisTemplates", editing.Region("胸部"));
    main.Click("diagnosisSave");  // a region: nothing is stored
    // The new name appears in the editing tree and in the normal one, while the other 肺炎, at
    // position 1, keeps its name.
    seen.push_back(main.TreeItemText("diagnosisTemplates", editing.Templates("胸部")[4]) + "/" +
                   main.TreeItemText("templates", chest[4]) + "/" + main.TreeItemText("templates", chest[1]));
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "3", "头颅/名为部位的模板/5", "肺炎/第二个肺炎", "192 ITable(1.1) \"yx\" \"肺炎\"",
                      "192 ITable(1.1) \"bx\" \"    第二个肺炎\"", "肺炎/    第二个肺炎", "肺炎/第二个肺炎", "肺炎二/肺炎二/肺炎"}));
  EXPECT_EQ(Query(paths.templateDatabase, "SELECT 诊断 FROM 胸部 WHERE 诊断 LIKE '肺炎%' ORDER BY rowid"),
            (std::vector<std::string>{"肺炎", "肺炎二"}));
  // A single success message: saving with a region selected stores nothing and says nothing.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"病人登记成功", "修改成功"}));
}

// The failed connection is reported once, when a region is clicked, and leaves that region empty.
// Registration does not need the templates and goes on.
TEST_F(SRecords, WithoutTheTemplateDatabaseTheRestStillWorks) {
  fs::remove(fs::u8path(paths.templateDatabase));
  InMain([&](CKvForm& main) {
    const STemplatesView normal{main, "templates"};
    normal.Click(normal.Region("腹部"));
    EXPECT_TRUE(normal.Templates("腹部").empty());
    Register(main, {"张三", "7"});
  });
  Run();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"无法连接", "病人登记成功"}));
  EXPECT_EQ(ReportFiles(), (std::vector<std::string>{"张三_7.kdc"}));
}

// The program keeps its database connections open; a file put in the
// place of one, or taken away, is read as it now is.
TEST_F(SRecords, ATemplateDatabaseReplacedWhileRunningIsReadAsItNowIs) {
  const std::string other = paths.templateDatabase + ".new";
  // A copy has the tables the program expects; only the content of one region is changed.
  fs::copy_file(fs::u8path(paths.templateDatabase), fs::u8path(other));
  Query(other, "DELETE FROM 腹部");
  Query(other, "INSERT INTO 腹部 VALUES ('换后的模板', '换后的表现')");
  std::vector<std::string> seen;
  InMain([&](CKvForm& main) {
    const STemplatesView normal{main, "templates"};
    // Makes the program open its connection to the first file. On POSIX systems an open file stays
    // readable after its name is given to another or removed, so a connection that was simply
    // reused would go on showing the old content.
    normal.Click(normal.Region("胸部"));
    fs::rename(fs::u8path(other), fs::u8path(paths.templateDatabase));
    normal.Click(normal.Region("腹部"));
    for (int64_t item : normal.Templates("腹部")) seen.push_back(main.TreeItemText("templates", item));
    fs::remove(fs::u8path(paths.templateDatabase));
    normal.Click(normal.Region("头颅"));
    EXPECT_TRUE(normal.Templates("头颅").empty());
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"换后的模板"}));
  // Only the removal is reported; the replacement goes unnoticed by the user.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"无法连接"}));
}

// Offscreen the component's print dialog is closed unanswered, so the job
// never goes through: the state stays as it was.
TEST_F(SRecords, TheReportStateFollowsTheMenusAndOnlyAPrintThatWentThrough) {
  std::vector<std::string> states;
  // Joins the print column of the first row with the first patient's icon. A new patient has an
  // empty column and icon 1, which reads "1"; a reported one reads "已0".
  auto state = [&](CKvForm& main) {
    states.push_back(Rows("打印").at(0) + std::to_string(main.TreeItemIcon("patients", main.TreeChildren("patients", 0).at(0))));
  };
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    main.ChooseMenu("reported");  // nothing shown yet: the list only
    state(main);
    Select(main, 0);
    main.ChooseMenu("reported");
    state(main);
    Select(main, 0);
    main.ChooseMenu("notReported");
    state(main);
    Select(main, 0);
    // Clears the log so that the check below sees the print call alone: a print that fails is
    // followed by no further call on the component.
    calls.str("");
    main.Click("printReport");
    state(main);
    EXPECT_EQ(CallsIn(calls.str()), (std::vector<std::string>{"273"}));
  });
  Run();
  EXPECT_EQ(states, (std::vector<std::string>{"1", "已0", "未1", "未1"}));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"病人登记成功", "报告出现错误"}));
}

// The print dialog answered as a user would: cancelled first, which leaves
// the state and says so, then printed to a PDF file, which marks the report
// reported; the file holds the report's page.
TEST_F(SRecords, OnlyAPrintThatWentThroughMarksTheReportReported) {
  const auto install = LibraryRunnerInstaller(KORVEL_LIBRARY);
  ASSERT_TRUE(install);
  // A dialog fault met by the runner becomes a test failure through the callback.
  ScriptedUiRunner ui(SScriptedUiHooks{install, [](const std::string& fault) { ADD_FAILURE() << fault; }, {}});
  const std::string pdf = (root / "报告.pdf").string();
  // The expectations are met in this order: the first print is cancelled, the second ticks print
  // to file and confirms, and the file dialog that follows receives the PDF's path. They have to
  // be queued before Run.
  ui.ExpectDialog(kPrintDialog).Click(IDCANCEL);
  ui.ExpectDialog(kPrintDialog).SetCheck(kPrintToFileCheck, 1).Click(IDOK);
  ui.ExpectFileDialog(pdf);
  std::vector<std::string> states;
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    for (int i = 0; i < 2; ++i) {
      Select(main, 0);
      main.Click("printReport");
      states.push_back(Rows("打印").at(0) +
                       std::to_string(main.TreeItemIcon("patients", main.TreeChildren("patients", 0).at(0))));
    }
  });
  Run();
  EXPECT_EQ(states, (std::vector<std::string>{"1", "已0"}));  // a new row has no state yet
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"病人登记成功", "报告出现错误"}));
  const SPdfInfo info = ReadPdfInfo(pdf);
  EXPECT_EQ(info.pages, 1);
  // The page size in millimetres, with half a millimetre allowed for rounding.
  EXPECT_NEAR(info.WidthMm(), 182, 0.5);
  EXPECT_NEAR(info.HeightMm(), 257, 0.5);
}

// Printer queues that print nothing now (.ci/run adds them), chosen in the
// print dialog: the component says the job did not start, and the report
// stays as it was.
TEST_F(SRecords, APrintToAQueueThatPrintsNothingLeavesTheReportState) {
  const char* const stopped[] = {"VexelStopped", "VexelRejecting"};
  std::vector<int> indices;
  for (const char* queue : stopped) {
    // indexOf gives -1 for a queue that is not installed, and the test is then skipped. A valid
    // index is used as the position in the dialog's printer list, so both have to list the
    // printers in the same order.
    indices.push_back(int(QPrinterInfo::availablePrinterNames().indexOf(queue)));
    if (indices.back() < 0)
      GTEST_SKIP() << "no printer queue \"" << queue << "\" (.ci/run adds it as root with cupsd running)";
  }
  const auto install = LibraryRunnerInstaller(KORVEL_LIBRARY);
  ASSERT_TRUE(install);
  ScriptedUiRunner ui(SScriptedUiHooks{install, [](const std::string& fault) { ADD_FAILURE() << fault; }, {}});
  for (int index : indices) {
    ui.ExpectDialog(kPrintDialog).Select(kPrinterList, index).Click(IDOK);
    ui.ExpectMessage("无法开始打印。");
  }
  std::vector<std::string> states;
  InMain([&](CKvForm& main) {
    Register(main, {"张三", "7"});
    Select(main, 0);
    // Sets the state to 未 first, so that an unchanged state differs from the empty one of a new
    // row.
    main.ChooseMenu("notReported");
    for (size_t i = 0; i < std::size(stopped); ++i) {
      Select(main, 0);
      main.Click("printReport");
      states.push_back(Rows("打印").at(0) +
                       std::to_string(main.TreeItemIcon("patients", main.TreeChildren("patients", 0).at(0))));
    }
  });
  Run();
  EXPECT_EQ(states, (std::vector<std::string>{"未1", "未1"}));
  // The component's own message is met by the scripted runner and does not appear here; the
  // program adds one error of its own for each failed print.
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"病人登记成功", "报告出现错误", "报告出现错误"}));
}

// A report under the older name (name and number without a separator) is
// read while the new one is missing, unless another examination forms the
// same name, and is saved under the new name.
TEST_F(SRecords, AnOlderReportNameIsReadOnlyWhenItIsUnambiguous) {
  std::string older;
  InMain([&](CKvForm& main) {
    Register(main, {"王五", "7"});
    Register(main, {"李四2", "5"});
    Register(main, {"李四", "25"});
    older = Report("王五", 7);
    // Puts two reports back under the older form of name. 王五7 can only mean one examination, but
    // 李四25 also fits 李四2 with number 5, so selecting 李四 shows a blank report instead of guessing.
    for (auto [name, number, olderName] : {std::tuple{"王五", 7, "王五7.kdc"}, std::tuple{"李四", 25, "李四25.kdc"}})
      fs::rename(fs::u8path(paths.ReportFile(name, number)), fs::u8path(paths.reportFolder + olderName));
    Select(main, 0);
    main.Click("saveReport");
    Select(main, 2);
  });
  Run();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"病人登记成功", "病人登记成功", "病人登记成功", "文件保存成功！",
                                                      "该患者的报告文件不存在，已显示空白报告。"}));
  EXPECT_EQ(Report("王五", 7).size(), older.size());
  // Saving writes the new name and leaves the older file beside it. The ambiguous 李四25.kdc stays
  // untouched.
  EXPECT_EQ(ReportFiles(), (std::vector<std::string>{"李四25.kdc", "李四2_5.kdc", "王五7.kdc", "王五_7.kdc"}));
}

}  // namespace
