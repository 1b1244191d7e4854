// korvel with the real library: loading, the unit on its form, the title,
// the events the editor raises, the menus and the end of the unit.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "korvel/HostServices.h"
#include "korvel/KorvelForm.h"
#include "korvel/SupportLibrary.h"
#include "korvel/UiIdle.h"
#include "tests/korvel/LoadedLibrary.h"

namespace {

namespace fs = std::filesystem;

CSupportLibrary& Library() { return LoadedLibrary(); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct SKorvel : testing::Test {
  void SetUp() override {
    fs::create_directories(folder);
    fixture = (folder / "fixture.kdc").string();
    fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc", fixture, fs::copy_options::overwrite_existing);
    form.resize(640, 480);
    form.SetEventLog(&log);
    form.showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
  }
  void TearDown() override { fs::remove_all(folder); }

  // The editing view: the innermost widget under a point of the unit.
  QWidget* ViewWidget() {
    QWidget* unit = form.UnitWidget();
    return unit != nullptr ? unit->childAt(QPoint(100, 100)) : nullptr;
  }
  // Opens the file on a shown unit and clicks the view near its corner, with
  // the log emptied first; the view, or null when the open failed.
  QWidget* OpenAndClick(const std::string& path) {
    if (!form.CreateUnit()) return nullptr;
    form.show();
    if (!form.OpenFile(path)) return nullptr;
    WaitUntilIdle();
    QWidget* view = ViewWidget();
    if (view == nullptr) return nullptr;
    log.str("");
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    WaitUntilIdle();
    return view;
  }
  // Opens the file on a shown unit and activates the form, without a click;
  // false when either failed.
  bool OpenOnTheActiveForm(const std::string& path) {
    if (!form.CreateUnit()) return false;
    form.show();
    if (!form.OpenFile(path)) return false;
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return false;
    WaitUntilIdle();
    return true;
  }
  QAction* MenuAction(const QString& text) {
    for (QAction* action : form.findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }

  fs::path folder = fs::temp_directory_path() / ("korvel-test-" + std::to_string(::getpid()));
  std::string fixture;
  // What the form writes to outlives it.
  std::ostringstream log;
  std::vector<std::string> messages;
  CHostServices services;
  CKorvelForm form{Library(), services};
};

TEST_F(SKorvel, OpensTheFixtureAndNamesItInTheTitle) {
  ASSERT_TRUE(form.CreateUnit());
  EXPECT_EQ(form.windowTitle().toStdString(), "无标题 - Korvel");
  form.show();
  EXPECT_TRUE(form.OpenFile(fixture));
  EXPECT_EQ(form.windowTitle().toStdString(), "fixture.kdc - Korvel");
  EXPECT_EQ(Lines(log.str()), (std::vector<std::string>{"event 5", "event 6"}));
  // The menus call the commands: New empties the path again.
  MenuAction(QStringLiteral("新建"))->trigger();
  EXPECT_EQ(form.windowTitle().toStdString(), "无标题 - Korvel");
  EXPECT_TRUE(messages.empty());
}

// The library's messages go to its headless runner here; path and title tell.
TEST_F(SKorvel, ADamagedOpenKeepsTheTitleARefusedOneLeavesNoName) {
  ASSERT_TRUE(form.CreateUnit());
  ASSERT_TRUE(form.OpenFile(fixture));
  std::vector<char> bytes(fs::file_size(fixture));
  std::ifstream(fixture, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
  const std::string damaged = (folder / "damaged.kdc").string();
  std::ofstream(damaged, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
  EXPECT_FALSE(form.OpenFile(damaged));
  EXPECT_EQ(form.windowTitle().toStdString(), "fixture.kdc - Korvel");
  bytes[17] = char(0xD6);  // version 2006
  const std::string newer = (folder / "newer.kdc").string();
  std::ofstream(newer, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  EXPECT_FALSE(form.OpenFile(newer));
  EXPECT_EQ(form.windowTitle().toStdString(), "无标题 - Korvel");
  EXPECT_EQ(form.PathName(), "");
  EXPECT_EQ(Lines(log.str()), (std::vector<std::string>{"event 5", "event 6", "event 5", "event 5"}));
}

TEST_F(SKorvel, ClicksAndKeysOnTheEditorReachTheHost) {
  QWidget* view = OpenAndClick(fixture);
  ASSERT_NE(view, nullptr);
  // The release reports the font at the caret before the button-up event.
  EXPECT_EQ(Lines(log.str()), (std::vector<std::string>{"event 0", "event 3 宋体", "event 4 -9", "event 2"}));
  log.str("");
  // The Ctrl key itself carries the flag; C with Ctrl held comes twice.
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  WaitUntilIdle();
  EXPECT_EQ(Lines(log.str()), (std::vector<std::string>{"event 3 宋体", "event 4 -9", "event 13 17 1",
                                                        "event 13 67 0", "event 13 67 1"}));
}

// Without a click first: the activated form hands the focus to the editor,
// and typed keys reach it.
TEST_F(SKorvel, TheEditorHasTheFocusOnceTheFormIsActive) {
  ASSERT_TRUE(OpenOnTheActiveForm(fixture));
  ASSERT_NE(ViewWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), ViewWidget());
  log.str("");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
  WaitUntilIdle();
  // The text tool reports the font at the caret, then the host hears the key.
  EXPECT_EQ(Lines(log.str()), (std::vector<std::string>{"event 3 宋体", "event 4 -9", "event 13 65 0"}));
}

// What the user types on an opened document reaches it: keys carrying their
// text, then an input method's commit; the saved file keeps it.
TEST_F(SKorvel, TextTypedOnAnOpenedDocumentReachesIt) {
  constexpr int kGetWorkSheet = 53;
  constexpr int kWorkSheetText = 61;
  ASSERT_TRUE(OpenOnTheActiveForm(fixture));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "ab");
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("中"));
  QApplication::sendEvent(QApplication::focusWidget(), &commit);
  WaitUntilIdle();
  const auto text = [this] { return form.UnitAt(0)->Call(kWorkSheetText, {form.Call(kGetWorkSheet).result}).result.text; };
  EXPECT_EQ(text(), "ab中");
  const std::string saved = (folder / "typed.kdc").string();
  ASSERT_TRUE(form.Call(CKorvelForm::kSaveFile, {SHostValue::Text(saved)}).result.IsTrue());
  ASSERT_TRUE(form.OpenFile(saved));
  EXPECT_EQ(text(), "ab中");
  EXPECT_TRUE(messages.empty());
}

TEST_F(SKorvel, MenusSetTheDisplayScale) {
  ASSERT_TRUE(form.CreateUnit());
  form.show();
  ASSERT_NE(MenuAction(QStringLiteral("50%")), nullptr);
  MenuAction(QStringLiteral("50%"))->trigger();
  EXPECT_EQ(form.Call(242).result, SHostValue::Int(50));
  EXPECT_EQ(MenuAction(QStringLiteral("400%")) != nullptr && MenuAction(QStringLiteral("10%")) != nullptr, true);
  // No menu item carries a shortcut: every key belongs to the editor.
  for (QAction* action : form.findChildren<QAction*>()) EXPECT_TRUE(action->shortcut().isEmpty());
}

TEST_F(SKorvel, ACommandTheLibraryLacksGetsAMessage) {
  ASSERT_TRUE(form.CreateUnit());
  // The table interface's commands, the last to be built: the first that
  // says it is not there yet.
  const SHostValue table = form.Call(138).result;
  ASSERT_EQ(table.kind, EHostKind::kInterface);
  for (int command = 284; command >= 139; --command) {
    messages.clear();
    const SHostCallOutcome outcome = form.UnitAt(0)->Call(command, {table});
    if (messages.size() != 1 || messages[0].find("尚未提供。") == std::string::npos) continue;
    EXPECT_TRUE(outcome.called);
    EXPECT_EQ(messages[0].rfind("命令“", 0), 0u) << messages[0];
    EXPECT_EQ(outcome.record, 0);
    return;
  }
  GTEST_SKIP() << "every table command is built";
}

TEST_F(SKorvel, RuntimeErrorsAreShownAndMemoryIsTheHosts) {
  const std::string gb = "\xd6\xb8\xb6\xa8\xb5\xc4\xbd\xd3\xbf\xda\xce\xaa\xbf\xd5!";  // 指定的接口为空!
  CHostServices::Notify(kHostRuntimeError, reinterpret_cast<intptr_t>(gb.c_str()), 0);
  EXPECT_EQ(messages, (std::vector<std::string>{"指定的接口为空!"}));
  void* block = reinterpret_cast<void*>(CHostServices::Notify(kHostAlloc, 64, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(services.BlockCount(), 1u);
  services.ReleaseBlocks();
  EXPECT_EQ(CHostServices::Notify(kHostFindUnit, form.WindowId(), 99), 0);
}

TEST_F(SKorvel, TheStoredPropertiesDecideCreation) {
  ASSERT_TRUE(form.CreateUnit());
  const std::vector<uint8_t> ones = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(form.StoredProperties(), ones);
  CHostServices otherServices;
  CKorvelForm other(Library(), otherServices);
  std::vector<uint8_t> newer = ones;
  newer[0] = 2;
  EXPECT_FALSE(other.CreateUnit(newer));
}

TEST_F(SKorvel, ClosingTheFormEndsTheUnit) {
  ASSERT_TRUE(form.CreateUnit());
  form.show();
  void* unit = form.Unit();
  ASSERT_NE(unit, nullptr);
  form.close();
  EXPECT_EQ(form.Unit(), nullptr);  // the library sent 2000 for it
  EXPECT_EQ(services.FindUnit(form.WindowId(), 1), nullptr);
}

TEST(KorvelProgram, RefusesALibraryThatIsNotTheEditor) {
  CSupportLibrary other;
  EXPECT_NE(other.Load("libm.so.6", &CHostServices::Notify), "");
  EXPECT_NE(other.Load("/nonexistent/libVexelLib.so", &CHostServices::Notify), "");
}

TEST(KorvelProgram, ScreenshotsAreTheSameEveryRun) {
  const fs::path folder = fs::temp_directory_path() / ("korvel-shot-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string fixture = (folder / "fixture.kdc").string();
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc", fixture);
  QByteArray shots[2];
  for (int run = 0; run < 2; ++run) {
    const QString shot = QString::fromStdString((folder / ("shot" + std::to_string(run) + ".png")).string());
    QProcess korvel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The program leaves its application to the system at exit.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    korvel.setProcessEnvironment(env);
    korvel.start(KORVEL_EXECUTABLE, {"--geometry", "640x480", "--screenshot", shot, QString::fromStdString(fixture)});
    ASSERT_TRUE(korvel.waitForFinished(60000));
    EXPECT_EQ(korvel.exitCode(), 0) << korvel.readAllStandardError().toStdString();
    const QImage image(shot);
    EXPECT_EQ(image.size(), QSize(640, 480));
    QFile file(shot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    shots[run] = file.readAll();
  }
  EXPECT_FALSE(shots[0].isEmpty());
  EXPECT_EQ(shots[0], shots[1]);
  fs::remove_all(folder);
}

// A sheet whose one named cell covers the view's corner: the click and the
// edit it starts reach the host with the cell's alias and text.
TEST_F(SKorvel, ACellClickedReachesTheHostWithItsAliasAndText) {
  const std::string tableFile = (folder / "table.kdc").string();
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "table.kdc", tableFile, fs::copy_options::overwrite_existing);
  ASSERT_NE(OpenAndClick(tableFile), nullptr);
  // The table hears the press before the view raises its own button event.
  EXPECT_EQ(Lines(log.str()), (std::vector<std::string>{"event 12 姓名 张三", "event 10 姓名 张三", "event 0",
                                                        "event 3 宋体", "event 4 -9", "event 2"}));
}

}  // namespace
