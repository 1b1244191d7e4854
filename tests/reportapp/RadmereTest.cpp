// The workstation on the run time, offscreen: its data folder, the derived
// columns, the passwords, the login and users windows and the main window,
// driven by the scripted driver with the component library loaded.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"
#include "reportapp/AppData.h"
#include "reportapp/NameInitials.h"
#include "reportapp/Passwords.h"
#include "reportapp/RadmereApp.h"
#include "reportapp/Windows.h"
#include "tests/reportapp/Workstation.h"

namespace {

using namespace radmere_test;
namespace fs = std::filesystem;

using SDataFolder = STempFolder;

TEST_F(SDataFolder, AFirstStartWritesTheDefaultAndASecondChangesNoByte) {
  // Receives the path of the database that could not be used, as the next test shows.
  std::string broken;
  ASSERT_TRUE(EnsureDataFolder(paths, password, broken)) << broken;
  EXPECT_TRUE(fs::is_directory(paths.reportFolder));
  // A new user table already holds one row that is no user: 退出记录 keeps the name of the last user
  // logged in, in its level column. Later queries skip it with rowid > 1.
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT * FROM 用户"), (std::vector<std::string>{"退出记录||0|"}));
  // This single row holds the hospital's details, which the hospital window fills in.
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT count(*) FROM 备份"), (std::vector<std::string>{"1"}));
  for (const char* table : {"检查", "地址", "科室", "诊断"})
    EXPECT_EQ(Query(paths.caseDatabase, std::string("SELECT count(*) FROM ") + table), (std::vector<std::string>{"0"}));
  // Each region is a table of its own in the template database and must start with at least two
  // rows.
  for (const char* region : kRegions)
    EXPECT_GE(std::stoi(Query(paths.templateDatabase, std::string("SELECT count(*) FROM ") + region).at(0)), 2)
        << region;
  // The examination number names a report file: one row per number.
  Query(paths.caseDatabase, "INSERT INTO 检查 (姓名, 检查号) VALUES ('甲', 7)");
  // Repeats number 7, so the table has to turn this row away and the count stays at 1.
  Query(paths.caseDatabase, "INSERT INTO 检查 (姓名, 检查号) VALUES ('乙', 7)");
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT count(*) FROM 检查"), (std::vector<std::string>{"1"}));

  // The base template the program carries is the committed one.
  EXPECT_EQ(Bytes(fs::u8path(paths.baseTemplate)), Bytes(RADMERE_BASE_TEMPLATE));
  EXPECT_EQ(Bytes(fs::u8path(paths.baseTemplate)), BuiltInBaseTemplate());

  // Taken after the insert above, so the second start must also leave rows added since the first
  // one untouched.
  const auto before = Snapshot(root);
  ASSERT_TRUE(EnsureDataFolder(paths, password, broken));
  EXPECT_EQ(Snapshot(root), before);
  // A template of the hospital's own stays.
  std::ofstream(fs::u8path(paths.baseTemplate), std::ios::binary) << "own";
  ASSERT_TRUE(EnsureDataFolder(paths, password, broken));
  EXPECT_EQ(Bytes(fs::u8path(paths.baseTemplate)), "own");
}

TEST_F(SDataFolder, ABrokenDatabaseIsNamedAndLeftAsItWas) {
  // Writing a file does not create its folder, so the folder has to exist first.
  fs::create_directories(paths.folder);
  // The empty file is a case of its own: SQLite opens a file of no bytes as a new, valid database,
  // so it would not be reported as broken without a separate check.
  for (const std::string& content : {std::string("not a database at all, just text"), std::string()}) {
    std::ofstream(paths.caseDatabase, std::ios::binary) << content;
    std::string broken;
    EXPECT_FALSE(EnsureDataFolder(paths, password, broken));
    EXPECT_EQ(broken, paths.caseDatabase);
    EXPECT_EQ(Bytes(paths.caseDatabase), content);
    // The failure stops the set-up before the template database is made, so no half-built folder
    // is left behind.
    EXPECT_FALSE(fs::exists(paths.templateDatabase));
  }
}

TEST(NameInitials, TakeTheFirstThreeCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"张三丰", "ZSF"}, {"欧阳明月", "OYM"}, {"李四", "LS"},  {"王", "W"},
      {"", ""},          {"Tom", "TOM"},     {"li明", "LIM"}, {"A张", "AZ"},
  };
  for (const auto& [name, initials] : cases) EXPECT_EQ(NameInitials(name), initials) << name;
}

TEST(TextDate, IsTheDayWhateverTheTimeAndTheLocale) {
  for (const char* locale : {"zh_CN.UTF-8", "C"}) {
    std::setlocale(LC_ALL, locale);
    EXPECT_EQ(TextDate({2026, 12, 27, 0, 1, 0}), TextDate({2026, 12, 27, 23, 59, 59})) << locale;
    // These two moments are 61 seconds apart but on either side of midnight, so their texts must
    // differ.
    EXPECT_NE(TextDate({2026, 12, 27, 23, 59, 59}), TextDate({2026, 12, 28, 0, 1, 0})) << locale;
  }
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_ALL, "C");
  std::setlocale(LC_NUMERIC, "C");
}

TEST(Passwords, AreStoredHashedAndOlderClearOnesAreRecognised) {
  // Hashing the same password twice must give two values, because each hash carries its own random
  // salt. Stored hashes can therefore be compared only through CheckPassword.
  const std::string first = HashPassword("secret"), second = HashPassword("secret");
  // rfind with position 0 tests the beginning only, so a result of 0 means that the text starts
  // with the prefix.
  EXPECT_EQ(first.rfind("$argon2id$", 0), 0u) << first;
  EXPECT_NE(first, second);
  EXPECT_EQ(CheckPassword(first, "secret"), EPasswordCheck::kRight);
  EXPECT_EQ(CheckPassword(second, "Secret"), EPasswordCheck::kWrong);
  // A stored value that is not a hash is compared as plain text. The separate result lets the
  // login tell that the value still has to be hashed.
  EXPECT_EQ(CheckPassword("secret", "secret"), EPasswordCheck::kRightButClear);
  EXPECT_EQ(CheckPassword("secret", "secret "), EPasswordCheck::kWrong);
  EXPECT_EQ(CheckPassword("", ""), EPasswordCheck::kRightButClear);
}

using SLogin = SWorkstation;

TEST_F(SLogin, WithoutUsersTheListHintsAndOnlyTheFirstRegistrationIsAllowed) {
  std::vector<std::string> seen;
  // The handlers are only stored here and run when Run shows their windows, so the users handler
  // may be registered after this one.
  script.OnForm("login", [&](CKvForm& login) {
    seen.push_back(login.Text("user") + "/" + std::to_string(login.ItemCount("user")));
    login.Click("ok");
    // The users window opens and closes within this click, so the next line already sees the new
    // user: the hint is gone and the list has one entry.
    login.Click("register");
    seen.push_back(login.Text("user") + "/" + std::to_string(login.ItemCount("user")));
    // A user exists by now, so this second registration is refused with a message and no window
    // opens.
    login.Click("register");
  });
  script.OnForm("users", [&](CKvForm& users) {
    // The first user is offered the highest level without choosing it.
    seen.push_back(users.Text("level"));
    users.Type("name", "张医生");
    users.Type("new", "secret");
    users.Type("again", "secret");
    users.Click("ok");
    users.Click("cancel");
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"请先注册用户/0", "超级管理员", "/1"}));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"用户名错误。", "新添加用户成功。", "请先以超级管理员身份登录。"}));
  // The first ten characters are exactly the prefix $argon2id$; what follows differs from one hash
  // to the next and cannot be compared.
  const auto rows = Query(paths.caseDatabase, "SELECT 用户, 级别, substr(密码, 1, 10) FROM 用户 WHERE rowid > 1");
  EXPECT_EQ(rows, (std::vector<std::string>{"张医生|超级管理员|$argon2id$"}));
}

TEST_F(SLogin, APasswordIsCheckedAndTheRightOneOpensTheMainWindow) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  AddUser("李医生", HashPassword("secret"), "操作员");
  // Without a hospital name the hospital window would open first, so tests that are about
  // something else set one.
  SetHospital("第一人民医院");
  std::string caption, user;
  // Both attempts happen in the same window, which shows that a wrong password leaves it open for
  // another try.
  script.OnForm("login", [](CKvForm& login) {
    login.Type("user", "张医生");
    login.Type("password", "wrong");
    login.Click("ok");
    login.Type("password", "secret");
    login.Click("ok");
  });
  script.OnForm("main", [&](CKvForm& main) {
    caption = main.Caption();
    user = main.PanelText("status", 1);
  });
  Run();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"用户名或密码错误！"}));
  EXPECT_EQ(caption, "第一人民医院Radmere");
  EXPECT_EQ(user, "张医生");
  // Logging in writes the user's name into the level column of the 退出记录 row, from where the next
  // start can preselect it.
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT 级别 FROM 用户 WHERE 用户 = '退出记录'"),
            (std::vector<std::string>{"张医生"}));
  // One password, two users, two stored values.
  const auto stored = Query(paths.caseDatabase, "SELECT 密码 FROM 用户 WHERE rowid > 1");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_NE(stored[0], stored[1]);
}

TEST_F(SLogin, AnOlderClearPasswordLogsInOnceAndIsHashedThen) {
  AddUser("王医生", "clear", "操作员");
  SetHospital("医院");
  LogInAs("王医生", "clear", [](CKvForm&) {});
  Run();
  const auto stored = Query(paths.caseDatabase, "SELECT 密码 FROM 用户 WHERE 用户 = '王医生'");
  ASSERT_EQ(stored.size(), 1u);
  // The login itself replaced the clear text with a hash. The same password must still match it,
  // and no message tells the user of the change.
  EXPECT_EQ(stored[0].rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(CheckPassword(stored[0], "clear"), EPasswordCheck::kRight);
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(SLogin, ARememberedUserIsPreselectedWithAnEmptyPasswordBox) {
  AddUser("张医生", HashPassword("secret"), "超级管理员", true);
  AddUser("李医生", HashPassword("other"), "操作员", false);
  std::vector<std::string> seen;
  // Notes the user, the password box and the tick as one text, such as 张医生//1, where nothing
  // between the slashes means an empty password box.
  auto look = [&](CKvForm& login) {
    seen.push_back(login.Text("user") + "/" + login.Text("password") + "/" + (login.IsChecked("remember") ? "1" : "0"));
  };
  // Remembered and last: preselected at start; choosing the other clears the box.
  SetLastUser("张医生");
  // The list follows the order of the users in the table: index 0 is 张医生, index 1 is 李医生.
  script.OnForm("login", [&](CKvForm& login) {
    look(login);
    login.ChooseItem("user", 1);
    look(login);
    login.ChooseItem("user", 0);
    look(login);
  });
  Run();
  // Logging in unchecked forgets the user for the next start.
  SetHospital("医院");
  // The last argument leaves the tick off. This run reaches the main window, which is why a
  // hospital name is needed now and was not for the first run.
  LogInAs("张医生", "secret", [](CKvForm&) {}, false);
  Run();
  script.OnForm("login", look);
  Run();
  // The first three entries come from the first run. The last comes from the third, where 张医生 was
  // the last to log in but is no longer remembered, so nothing is preselected.
  EXPECT_EQ(seen, (std::vector<std::string>{"张医生//1", "李医生//0", "张医生//1", "//0"}));
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT 密码记忆 FROM 用户 WHERE 用户 = '张医生'"),
            (std::vector<std::string>{"0"}));
}

using SUsers = SWorkstation;

// The users window opened from the main window by a logged-in user.
struct SUsersCase {
  const char* name;
  const char* oldPassword;
  const char* newPassword;
  const char* again;
  // Empty leaves the level box as the previous case left it.
  const char* level;
  // Clicks the delete button in place of OK.
  bool remove;
  // The message that ends the case; the question asked before a deletion is added to the expected
  // list further down.
  const char* message;
};

TEST_F(SUsers, TheUsersWindowKeepsItsRules) {
  // The cases run in one window and in this order, and later ones rely on earlier ones: 新用户 is
  // added by the third and deleted by the last. The 退出记录 row cannot be edited as if it were a
  // user, and 张医生, who is logged in, cannot be deleted.
  const SUsersCase cases[] = {
      {"", "", "a", "a", "操作员", false, "请输入用户名。"},
      {"新用户", "", "a", "b", "操作员", false, "你两次输入的密码不一致，请重新输入。"},
      {"新用户", "", "a", "a", "管理员", false, "新添加用户成功。"},
      {"李医生", "wrong", "b", "b", "操作员", false, "你输入的密码错误。"},
      {"李医生", "other", "b", "b", "管理员", false, "修改成功。"},
      {"退出记录", "", "a", "a", "操作员", false, "你输入的密码错误。"},
      {"张医生", "", "", "", "", true, "删除失败!"},
      {"不存在", "", "", "", "", true, "删除失败!"},
      {"新用户", "", "", "", "", true, "删除用户新用户成功。"},
  };
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  AddUser("李医生", HashPassword("other"), "操作员");
  SetHospital("医院");
  LogInAs("张医生", "secret", [](CKvForm& main) { main.ChooseMenu("users"); });
  std::vector<std::string> treeAfter;
  // One answer is enough because only the last case gets as far as the question; the other two
  // deletions fail before it. The check on unused answers at the end confirms that it was asked.
  script.AnswerMessage(EKvAnswer::kOk);  // the one confirmation asked
  script.OnForm("users", [&](CKvForm& users) {
    for (const SUsersCase& c : cases) {
      users.Type("name", c.name);
      users.Type("old", c.oldPassword);
      users.Type("new", c.newPassword);
      users.Type("again", c.again);
      if (*c.level) users.Type("level", c.level);
      users.Click(c.remove ? "delete" : "ok");
    }
    for (int64_t item : users.TreeChildren("tree", 0)) treeAfter.push_back(users.TreeItemText("tree", item));
  });
  Run();
  std::vector<std::string> expected;
  for (const SUsersCase& c : cases) {
    expected.push_back(c.message);
    // Inserting before the last element puts the question ahead of the success message, in the
    // order in which the two appear.
    if (std::string(c.message) == "删除用户新用户成功。") expected.insert(expected.end() - 1, "确定删除用户新用户？");
  }
  EXPECT_EQ(MessageTexts(), expected);
  // 新用户 is gone again, and the 退出记录 row is not listed among the users.
  EXPECT_EQ(treeAfter, (std::vector<std::string>{"张医生", "李医生"}));
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT 级别 FROM 用户 WHERE 用户 = '李医生'"),
            (std::vector<std::string>{"管理员"}));
  const auto stored = Query(paths.caseDatabase, "SELECT 密码 FROM 用户 WHERE 用户 = '李医生'");
  // The fifth case changed this password from other to b.
  EXPECT_EQ(CheckPassword(stored.at(0), "b"), EPasswordCheck::kRight);
  EXPECT_EQ(script.UnusedAnswers(), 0u);
}

TEST_F(SUsers, AnOldPasswordStillLogsInAfterARefusedChange) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  SetHospital("医院");
  LogInAs("张医生", "secret", [](CKvForm& main) { main.ChooseMenu("password"); });
  script.OnForm("users", [](CKvForm& users) {
    users.Type("name", "张医生");
    users.Type("old", "guess");
    users.Type("new", "taken");
    users.Type("again", "taken");
    users.Click("ok");
    // A refused change empties the old password box, so it has to be typed again.
    EXPECT_EQ(users.Text("old"), "");
  });
  Run();
  // A second run proves it from outside: opened turns true only if the old password still leads to
  // the main window.
  bool opened = false;
  LogInAs("张医生", "secret", [&](CKvForm&) { opened = true; });
  Run();
  EXPECT_TRUE(opened);
}

TEST_F(SUsers, UsersAreManagedOnlyByASuperAdministrator) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  // 管理员 is not enough: the two items that lead to the users window are disabled, while the
  // hospital and template items stay enabled.
  AddUser("李医生", HashPassword("other"), "管理员");
  SetHospital("医院");
  std::map<std::string, bool> enabled;
  LogInAs("李医生", "other", [&](CKvForm& main) {
    for (const char* item : {"users", "password", "hospital", "designTemplate", "undo"})
      enabled[item] = main.IsMenuEnabled(item);
    main.ChooseMenu("users");  // refused again by its handler
  });
  Run();
  EXPECT_EQ(enabled, (std::map<std::string, bool>{
                         {"users", false}, {"password", false}, {"hospital", true}, {"designTemplate", true},
                         {"undo", true}}));
  EXPECT_EQ(script.UnusedAnswers(), 0u);
}

using SMainWindow = SWorkstation;

TEST_F(SMainWindow, CreationFetchesTheInterfacesThenSetsThePageSize) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  SetHospital("医院");
  LogInAs("张医生", "secret", [](CKvForm&) {});
  Run();
  // GetIWorkSheet, GetITable, GetIEmend, GetIPage, GetIObject, then SetSize.
  EXPECT_EQ(CallsIn(calls.str()),
            (std::vector<std::string>{"53", "138", "259", "26", "70", "28 IPage(1.1) 1820 2570"}));
}

TEST_F(SMainWindow, AnEmptyHospitalNameOpensTheHospitalWindow) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  std::string caption, filled;
  // This handler serves the first opening, at login, and the one registered below serves the
  // second, from the menu. Handlers for the same window are used up in the order they were added.
  // OK with an empty name is refused and leaves the window open.
  script.OnForm("hospital", [](CKvForm& hospital) {
    hospital.Click("ok");
    hospital.Type("name", "第二医院");
    hospital.Type("phone", "123");
    hospital.Click("ok");
  });
  LogInAs("张医生", "secret", [&](CKvForm& main) {
    // Read after the hospital window has closed, so the caption must already carry the name typed
    // there.
    caption = main.Caption();
    main.ChooseMenu("hospital");
  });
  script.OnForm("hospital", [&](CKvForm& hospital) { filled = hospital.Text("name") + "/" + hospital.Text("phone"); });
  Run();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"请输入医院名称。", "填写成功"}));
  EXPECT_EQ(caption, "第二医院Radmere");
  EXPECT_EQ(filled, "第二医院/123");
  // The middle column was not filled in and stays empty.
  EXPECT_EQ(Query(paths.caseDatabase, "SELECT * FROM 备份"), (std::vector<std::string>{"第二医院||123"}));
}

TEST_F(SMainWindow, TheModesShowTheirControlsAndTheLayoutFollowsTheSize) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  SetHospital("医院");
  std::vector<std::string> seen;
  // Writes one digit for each control in the order of the list, 1 for visible. At the start
  // 11110000000 means that the first four are shown; the design mode shows designLabel, designSave
  // and component instead.
  auto shown = [&](CKvForm& main) {
    std::string text;
    for (const char* c : {"patients", "templates", "documentPicture", "registerPatient", "designLabel", "designSave",
                          "diagnosisSave", "diagnosisBox", "component", "preview", "insertReport"})
      text += main.IsVisible(c) ? '1' : '0';
    seen.push_back(text);
  };
  std::vector<std::string> layouts;
  LogInAs("张医生", "secret", [&](CKvForm& main) {
    shown(main);
    main.ClickTool("tools", kToolOpen);
    shown(main);
    main.Click("designExit");
    shown(main);
    main.ChooseMenu("editDiagnoses");
    shown(main);
    main.Click("diagnosisExit");
    shown(main);
    // The sizes follow the area below the tool bar.
    const int bar = main.Geometry("tools").height;
    for (auto [w, h] : {std::pair{1057, 734}, std::pair{800, 600}}) {
      // The bar's height is added so that the area below it is exactly w by h, whatever height the
      // tool bar has.
      main.ResizeClient(w, h + bar);
      const SKvRect picture = main.Geometry("documentPicture"), unit = main.Geometry("component");
      layouts.push_back(std::to_string(main.Geometry("patients").height) + " " +
                        std::to_string(main.Geometry("templates").y - bar) + " " +
                        std::to_string(main.Geometry("templateLabel").y - bar) + " " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " " + std::to_string(unit.width) + "x" +
                        std::to_string(unit.height) + " " + std::to_string(main.Geometry("preview").width) + " " +
                        std::to_string(main.Geometry("diagnosisTemplates").height) + " " +
                        std::to_string(main.PanelWidth("status", 2)));
    }
  });
  Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"11110000000", "00001100100", "11110000000", "00001011000",
                                            "11110000000"}));
  // From the first size to the second the window loses 257 in width and 134 in height, and each
  // measure follows in full: the picture goes from 871x634 to 614x500, and the templates move up
  // from 454 to 320.
  EXPECT_EQ(layouts, (std::vector<std::string>{"354 454 434 871x634 867x634 617 624 817",
                                               "220 320 300 614x500 610x500 360 490 560"}));
}

// Which calls a menu item or a tool sends, with the component shown or not.
struct SCommandCase {
  const char* item;  // a menu item's name, or "#n" for tool n
  bool componentShown;
  // The calls expected for this one command, separated by spaces; empty when it must send nothing.
  const char* calls;
};

TEST_F(SMainWindow, EveryMenuItemAndToolSendsItsCommand) {
  // Where an entry appears twice, the component's visibility decides: font sends 277 only while it
  // is shown. Undo differs by its source, since the menu item sends 22 even when the component is
  // hidden and tool 14 does not.
  const SCommandCase cases[] = {
      {"undo", false, "22"},
      {"font", false, ""},
      {"font", true, "277"},
      {"header", false, "34 IPage(1.1)"},
      {"footer", false, "35 IPage(1.1)"},
      {"pageSetup", false, "51 IPage(1.1)"},
      {"insertTable", false, "24 IObject(1.1) 21"},
      {"drawLine", false, "147 ITable(1.1)"},
      {"eraseLine", false, "148 ITable(1.1)"},
      {"uniteCells", false, "159 ITable(1.1)"},
      {"save", true, ""},
      {"find", true, ""},
      {"#3", false, ""},
      {"#3", true, "21"},
      {"#4", true, "19"},
      {"#5", true, "20"},
      {"#7", true, "277"},
      {"#9", false, "222 1"},
      {"#10", false, "222 0"},
      {"#11", false, "222 2"},
      {"#13", true, "112"},
      {"#14", false, ""},
      {"#14", true, "22"},
      {"#16", true, "274"},
      {"#1", true, ""},
  };
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  SetHospital("医院");
  std::vector<std::string> sent;
  LogInAs("张医生", "secret", [&](CKvForm& main) {
    for (const SCommandCase& c : cases) {
      // Set again for each case, so that none depends on what the command before it did to the
      // window.
      main.SetVisible("component", c.componentShown);
      // Emptying the log first leaves only the calls of this one command in it.
      calls.str("");
      if (c.item[0] == '#')
        main.ClickTool("tools", std::stoi(c.item + 1));
      else
        main.ChooseMenu(c.item);
      std::string text;
      for (const std::string& call : CallsIn(calls.str())) text += (text.empty() ? "" : " ") + call;
      sent.push_back(text);
    }
    // Undo from the tool bar waits while today's examinations are listed.
    main.SetVisible("component", true);
    main.Click("today");
    calls.str("");
    main.ClickTool("tools", kToolUndo);
    main.ChooseMenu("undo");
    // Undo was asked for twice but may be sent once, by the menu, so 22/1 is expected: the call,
    // then the number of calls.
    sent.push_back(CallsIn(calls.str()).at(0) + "/" + std::to_string(CallsIn(calls.str()).size()));
  });
  Run();
  std::vector<std::string> expected;
  for (const SCommandCase& c : cases) expected.push_back(c.calls);
  expected.push_back("22/1");
  EXPECT_EQ(sent, expected);
}

TEST_F(SMainWindow, BoldTwiceLeavesTwelvePointSongTypeface) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  SetHospital("医院");
  std::vector<bool> pressed;
  LogInAs("张医生", "secret", [&](CKvForm& main) {
    // Drops the calls made while the main window was created, so that only the two clicks are
    // compared.
    calls.str("");
    main.ClickTool("tools", kToolBold);
    pressed.push_back(main.IsToolPressed("tools", kToolBold));
    main.ClickTool("tools", kToolBold);
    pressed.push_back(main.IsToolPressed("tools", kToolBold));
  });
  Run();
  EXPECT_EQ(pressed, (std::vector<bool>{true, false}));
  // SetSelFont with the core library's font record.
  EXPECT_EQ(CallsIn(calls.str()), (std::vector<std::string>{"205 {true, false, false, false, 12, \"宋体\"}",
                                                             "205 {false, false, false, false, 12, \"宋体\"}"}));
}

TEST_F(SMainWindow, TheUpdateLinkOpensOnlyAWebAddress) {
  AddUser("张医生", HashPassword("secret"), "超级管理员");
  SetHospital("医院");
  LogInAs("张医生", "secret", [](CKvForm& main) { main.ChooseMenu("update"); });
  // The click goes through the real handler, while the driver notes the addresses that would be
  // opened.
  script.OnForm("update", [](CKvForm& update) { update.Click("link"); });
  Run();
  EXPECT_TRUE(script.WebAddresses().empty());
  EXPECT_EQ(script.UnusedAnswers(), 0u);
}

}  // namespace
