// Forms made from window definitions, driven by the scripted driver
// offscreen: handlers one at a time, modal forms in their own loops, the
// end of the program, message boxes and file dialogs from the queue, and the
// controls a program fills.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>

#include "korvel/HostServices.h"
#include "korvel/KorvelForm.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"

namespace {

// Builds forms from window definitions, lets a queued script act as the user, and compares what
// the handlers recorded with an expected list. A test on the fixture defines windows and registers
// handlers, queues the form scripts and answers it needs, then calls Run, and the script bodies
// execute inside that call. What they gather in local vectors or the shared log is checked after
// Run returns. One test leaves the script aside and opens a real Qt file dialog, and the last one
// needs the component library loaded before its form is made.
SKvControlDef Control(EKvControl kind, const std::string& name, SKvRect rect = {10, 10, 80, 24}) {
  return KvControl(kind, name, rect);
}

// The one name fills both leading fields of the definition, so a test finds the form again by the
// string it passed here.
SKvWindowDef Window(const std::string& name, std::vector<SKvControlDef> controls, int width = 400, int height = 300) {
  return {name, name, width, height, std::move(controls)};
}

// GoogleTest builds a new fixture for every test, so definitions, handlers, queued answers and the
// log never carry over from one test to the next.
struct SKvForms : testing::Test {
  void SetUp() override { runtime.SetInteraction(&script); }
  // Each handler's entry and exit in the log.
  void Logged(const std::string& window, const std::string& control, EKvEvent event, std::function<void(CKvForm&)> body) {
    // Control and body are captured by copy because the handler runs long after Logged has
    // returned.
    runtime.On(window, control, event, [this, control, body](CKvForm& form, const SKvEvent&) {
      // An empty control name means the form itself and is logged as "main.form". The string is
      // built before the body runs, so the exit line does not have to ask a form that the body may
      // have closed.
      const std::string name = form.Name() + "." + (control.empty() ? "form" : control);
      log.push_back("> " + name);
      // A nullptr body arrives as an empty std::function, and calling that would throw; such
      // handlers log just their entry and exit.
      if (body) body(form);
      log.push_back("< " + name);
    });
  }

  CKvRuntime runtime;
  CKvScriptedInteraction script;
  // Shared by the Logged handlers and the test bodies, so nested handlers appear in the order they
  // really ran.
  std::vector<std::string> log;
};

// The trace nests: the click on ok opens main modally, main's create handler closes login, and
// main's script clicks exit, all before OpenModal returns. The change typed into name is delivered
// last, once login.ok has ended.
TEST_F(SKvForms, AModalFormReturnsToItsHandlerAndHandlersRunOneAtATime) {
  runtime.Define(Window("login", {Control(EKvControl::kButton, "ok"), Control(EKvControl::kEdit, "name", {10, 40, 80, 24}),
                                  Control(EKvControl::kButton, "again", {10, 70, 80, 24})}));
  runtime.Define(Window("main", {Control(EKvControl::kButton, "exit")}));
  Logged("login", "ok", EKvEvent::kClick, [this](CKvForm& form) {
    // A change the handler makes by typing waits until the handler is done.
    form.Type("name", "x");
    runtime.OpenModal("main");
    log.push_back("back in login.ok");
  });
  Logged("login", "name", EKvEvent::kChange, nullptr);
  // A handler is not entered again while it runs.
  Logged("login", "again", EKvEvent::kClick, [](CKvForm& form) { form.Click("again"); });
  // Login is still found here although its own click handler is waiting in OpenModal. Its close
  // handler is logged only after this create handler has ended.
  Logged("main", "", EKvEvent::kCreate, [this](CKvForm&) { runtime.FindForm("login")->Close(); });
  Logged("main", "exit", EKvEvent::kClick, [](CKvForm& form) { form.Close(); });
  // Logged does not write the event, so "main.form" stands in the log twice: first for the
  // creation, then for this close.
  Logged("main", "", EKvEvent::kClose, nullptr);
  Logged("login", "", EKvEvent::kClose, nullptr);
  script.OnForm("login", [](CKvForm& form) {
    form.Click("again");
    form.Click("ok");
  });
  // Runs in the modal form's own loop, which is why main's exit is logged ahead of "back in
  // login.ok".
  script.OnForm("main", [](CKvForm& form) { form.Click("exit"); });
  runtime.Run("login");
  // The login closes as the main window is made, and the program ends only
  // when the main window closes. A close waits for the handler that caused it.
  EXPECT_EQ(log, (std::vector<std::string>{"> login.again", "< login.again", "> login.ok", "> main.form",
                                           "< main.form", "> login.form", "< login.form", "> main.exit", "< main.exit",
                                           "> main.form", "< main.form", "back in login.ok", "< login.ok",
                                           "> login.name", "< login.name"}));
  EXPECT_EQ(runtime.OpenFormCount(), 0);
  EXPECT_EQ(runtime.FindForm("login"), nullptr);
  EXPECT_EQ(script.UnusedAnswers(), 0u);
}

TEST_F(SKvForms, MessageBoxesAndFileDialogsAreAnsweredFromTheQueue) {
  runtime.Define(Window("main", {Control(EKvControl::kButton, "delete")}));
  std::vector<std::string> outcomes;
  runtime.On("main", "delete", EKvEvent::kClick, [&](CKvForm&, const SKvEvent&) {
    // Takes the first queued answer, kCancel, so the first outcome is "cancel".
    const EKvAnswer answer = runtime.MessageBox("确定删除当前患者信息？", "删除确认", EKvIcon::kQuestion, EKvButtons::kOkCancel);
    outcomes.push_back(answer == EKvAnswer::kOk ? "ok" : "cancel");
    outcomes.push_back(runtime.OpenFileDialog("病历(*.kdc)|*.kdc", "病历库", "/srv/检查库/"));
    // The result is dropped, but the box still uses up the queued kOk. With no icon or buttons
    // given it is recorded as kInformation with kOk.
    runtime.MessageBox("文件保存成功！", "Radmere");
    outcomes.push_back(runtime.OpenWebAddress("https://example.org/update") ? "opened" : "refused");
    // A file address is turned down and leaves no trace in the script's list of addresses, which
    // holds the https one alone.
    outcomes.push_back(runtime.OpenWebAddress("file:///usr/bin/xterm") ? "opened" : "refused");
  });
  // Answers are handed out in the order queued, so these two must match the order of the
  // MessageBox calls in the handler and be in place before Run.
  script.AnswerMessage(EKvAnswer::kCancel);
  script.AnswerMessage(EKvAnswer::kOk);
  script.AnswerFile("/srv/检查库/张三12.kdc");
  script.OnForm("main", [](CKvForm& form) { form.Click("delete"); });
  runtime.Run("main");
  EXPECT_EQ(outcomes, (std::vector<std::string>{"cancel", "/srv/检查库/张三12.kdc", "opened", "refused"}));
  EXPECT_EQ(script.Messages(),
            (std::vector<SKvMessageBox>{{"确定删除当前患者信息？", "删除确认", EKvIcon::kQuestion, EKvButtons::kOkCancel},
                                        {"文件保存成功！", "Radmere", EKvIcon::kInformation, EKvButtons::kOk}}));
  EXPECT_EQ(script.FileDialogs(), (std::vector<SKvFileDialog>{{"病历(*.kdc)|*.kdc", "病历库", "/srv/检查库/"}}));
  EXPECT_EQ(script.WebAddresses(), (std::vector<std::string>{"https://example.org/update"}));
  EXPECT_EQ(script.Unanswered(), 0);
  EXPECT_EQ(script.UnusedAnswers(), 0u);
  // The pattern already written in the caption is not doubled: "病历(*.kdc)" with "*.kdc" gives "病历
  // (*.kdc)".
  EXPECT_EQ(KvDialogFilter("病历(*.kdc)|*.kdc"), "病历 (*.kdc)");
  // Caption and pattern alternate between the bars. A semicolon within a pattern becomes a space,
  // and pairs are joined by Qt's ";;".
  EXPECT_EQ(KvDialogFilter("文档|*.kdc;*.xml|所有文件(*.*)|*.*"), "文档 (*.kdc *.xml);;所有文件 (*.*)");
}

// The desktop's dialog shows a file the filter lists under the filter's own
// name, not under whatever program claims the extension; other files keep
// the type the desktop gives them.
TEST(KvDesktopInteraction, TheFileDialogNamesTypesAfterItsFilter) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The upper-case extension is deliberate input: the filter says *.kdc, so the match has to
  // ignore case.
  const QString report = folder.filePath(QString::fromUtf8("报告.KDC"));
  const QString notes = folder.filePath(QStringLiteral("notes.txt"));
  for (const QString& path : {report, notes}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QString reportType, notesType, otherType;
  // Queued before ChooseFile because that call blocks in the dialog's loop; the timer fires once
  // the loop runs. The captured locals are still alive then, since the test is waiting inside
  // ChooseFile.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->iconProvider(), nullptr);
    reportType = dialog->iconProvider()->type(QFileInfo(report));
    notesType = dialog->iconProvider()->type(QFileInfo(notes));
    // The desktop's name for a text file varies between machines, so a plain provider supplies the
    // expected value instead of a literal.
    otherType = QFileIconProvider().type(QFileInfo(notes));
    // Cancelling ends the dialog's loop and lets ChooseFile return, with an empty path.
    dialog->reject();
  });
  CKvDesktopInteraction desktop;
  EXPECT_EQ(desktop.ChooseFile({"病历(*.kdc)|*.kdc|所有文件(*.*)|*.*", "病历库", folder.path().toStdString()}), "");
  EXPECT_EQ(reportType.toStdString(), "病历");
  // notes.txt also matches the filter's *.* entry, yet it must not be named after that catch-all.
  EXPECT_EQ(notesType, otherType);
  EXPECT_FALSE(notesType.isEmpty());
}

// The main window's tool bar: separators at 2, 6, 12, 15 and 18.
SKvControlDef ToolBar() {
  SKvControlDef bar = Control(EKvControl::kToolBar, "tools", {0, 0, 0, 0});
  const char* captions[] = {"打开", "保存", "", "剪切", "复制", "粘贴", "", "字体", "加粗", "上标",
                            "正常", "下标", "", "重复", "撤销", "", "预览", "打印", "", "退出"};
  for (int i = 0; i < 20; ++i) {
    SKvItem item;
    item.text = captions[i];
    // The icon number counts separators too, so the button after the first separator has icon 3,
    // not 2.
    item.icon = i;
    // An empty caption is what marks a separator, and it keeps its place in the numbering.
    item.separator = item.text.empty();
    bar.items.push_back(item);
  }
  return bar;
}

TEST_F(SKvForms, TheToolBarReportsItsIndexAndShowsAPressedButton) {
  runtime.Define(Window("main", {ToolBar()}, 1057, 734));
  std::vector<int64_t> clicked;
  bool bold = false;
  runtime.On("main", "tools", EKvEvent::kClick, [&](CKvForm& form, const SKvEvent& event) {
    clicked.push_back(event.index);
    // Flips the flag and passes the new value on, so the first click on 8 presses the button and
    // the second releases it.
    if (event.index == 8) form.SetToolPressed("tools", 8, bold = !bold);
  });
  std::vector<bool> pressed;
  script.OnForm("main", [&](CKvForm& form) {
    // Of these ten indexes just 0, 8 and 19 reach the handler: 2, 6, 12, 15 and 18 are separators,
    // and 20 and -1 lie outside the bar.
    for (int index : {0, 2, 8, 19, 6, 12, 15, 18, 20, -1}) form.ClickTool("tools", index);
    pressed.push_back(form.IsToolPressed("tools", 8));
    form.ClickTool("tools", 8);
    pressed.push_back(form.IsToolPressed("tools", 8));
    pressed.push_back(form.IsToolPressed("tools", 0));
  });
  runtime.Run("main");
  EXPECT_EQ(clicked, (std::vector<int64_t>{0, 8, 19, 8}));
  EXPECT_EQ(pressed, (std::vector<bool>{true, false, false}));
}

TEST_F(SKvForms, StatusPanelWidthsFollowAResize) {
  SKvControlDef status = Control(EKvControl::kStatusBar, "status", {0, 0, 0, 0});
  // A width of -1 takes the remaining space: 800 - 60 - 100 = 640.
  status.items = {{.text = "当前用户", .width = 60}, {.text = "", .width = 100}, {.text = "", .width = -1}};
  runtime.Define(Window("main", {status}, 800, 600));
  std::vector<int> widths;
  script.OnForm("main", [&](CKvForm& form) {
    widths.push_back(form.PanelWidth("status", 2));  // stretched: what the others leave
    // Registered after the first width is read, so 640 comes from the stretching alone and the
    // handler applies to the two resizes below.
    runtime.On("main", "", EKvEvent::kResize, [](CKvForm& f, const SKvEvent& event) {
      // Gives 1000 - 240 = 760 and 500 - 240 = 260. Stretching would give 840 and 340, so the
      // expected numbers prove that the set width wins.
      f.SetPanelWidth("status", 2, event.width - 240);
    });
    form.ResizeClient(1000, 700);
    widths.push_back(form.PanelWidth("status", 2));
    form.ResizeClient(500, 400);
    widths.push_back(form.PanelWidth("status", 2));
    // The bar stays at the bottom of the client area: 22 high in a height of 400.
    widths.push_back(form.Geometry("status").y);
    form.SetPanelText("status", 1, "张医生");
    EXPECT_EQ(form.PanelText("status", 1), "张医生");
  });
  runtime.Run("main");
  EXPECT_EQ(widths, (std::vector<int>{640, 760, 260, 400 - 22}));
}

TEST_F(SKvForms, TreeItemsKeepTheirDataAcrossClearAndRefill) {
  runtime.Define(Window("main", {Control(EKvControl::kTreeBox, "patients", {0, 0, 200, 300}),
                                 Control(EKvControl::kListBox, "numbers")}));
  std::vector<std::string> chosen;
  runtime.On("main", "patients", EKvEvent::kSelect, [&](CKvForm& form, const SKvEvent& event) {
    chosen.push_back(form.TreeItemText("patients", event.index) + "#" +
                     std::to_string(form.TreeItemData("patients", event.index)));
  });
  script.OnForm("main", [&](CKvForm& form) {
    const auto fill = [&](const std::vector<std::string>& names) {
      form.ClearTree("patients");
      form.ClearItems("numbers");
      for (size_t i = 0; i < names.size(); ++i) {
        // Parent 0 is the root of the tree. Data counts from 1 within each fill, and icons
        // alternate between 0 and 1.
        form.AddTreeItem("patients", 0, names[i], i % 2 == 0 ? 0 : 1, int64_t(i + 1));
        form.AddItem("numbers", std::to_string(100 + i));
      }
    };
    fill({"张三", "李四", "王五"});
    // Handle of the second item of the first fill, kept to show that it does not come to mean an
    // item of the second.
    const int64_t old = form.TreeChildren("patients", 0)[1];
    fill({"赵六", "孙七"});
    const std::vector<int64_t> items = form.TreeChildren("patients", 0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(form.TreeChildCount("patients", 0), 2);
    // -1 means there is no such item; an existing item without children gives 0, as checked
    // further down.
    EXPECT_EQ(form.TreeChildCount("patients", old), -1);
    EXPECT_EQ(form.TreeItemText("patients", old), "");  // a cleared item is gone
    EXPECT_FALSE(form.ChooseTreeItem("patients", old));
    // Choosing counts as the user's act and raises kSelect for each item. The refused choice above
    // raises nothing, so the handler hears exactly two.
    for (int64_t item : items) form.ChooseTreeItem("patients", item);
    EXPECT_EQ(form.SelectedTreeItem("patients"), items[1]);
    EXPECT_EQ(form.TreeItemIcon("patients", items[1]), 1);
    // Children under a region, and the invisible list beside the tree.
    const int64_t child = form.AddTreeItem("patients", items[0], "胸部", 2, 77);
    EXPECT_EQ(form.TreeParent("patients", child), items[0]);
    EXPECT_EQ(form.TreeChildren("patients", items[0]), (std::vector<int64_t>{child}));
    // Adding a child does not open its parent; that takes the explicit call below.
    EXPECT_FALSE(form.IsTreeItemExpanded("patients", items[0]));
    EXPECT_TRUE(form.ExpandTreeItem("patients", items[0], true));
    EXPECT_TRUE(form.IsTreeItemExpanded("patients", items[0]));
    EXPECT_EQ(form.ItemCount("numbers"), 2);
    EXPECT_EQ(form.ItemText("numbers", 1), "101");
    ASSERT_TRUE(form.AddItems("numbers", {"102", "103"}));
    EXPECT_EQ(form.ItemCount("numbers"), 4);
    EXPECT_EQ(form.ItemText("numbers", 3), "103");
    EXPECT_FALSE(form.IsVisible("numbers"));
    // The invisible list keeps each item's data and a choice of its own.
    EXPECT_EQ(form.SelectedIndex("numbers"), -1);
    EXPECT_TRUE(form.SetItemData("numbers", 3, 44));
    // Four items have indexes 0 to 3, so 4 is one past the end and is refused.
    EXPECT_FALSE(form.SetItemData("numbers", 4, 1));
    EXPECT_EQ(form.ItemData("numbers", 3), 44);
    EXPECT_TRUE(form.SetSelectedIndex("numbers", 2));
    EXPECT_FALSE(form.SetSelectedIndex("numbers", 4));
    // The refused choice of 4 leaves the earlier choice of 2 in place.
    EXPECT_EQ(form.SelectedIndex("numbers"), 2);
    // A renamed item reads back renamed.
    EXPECT_TRUE(form.SetTreeItemText("patients", items[0], "赵六改"));
    EXPECT_EQ(form.TreeItemText("patients", items[0]), "赵六改");
    // Many at once, with children: the handles in order, each item's before
    // its children's.
    ASSERT_TRUE(form.AddTreeItems("patients", items[1],
                                  {{.text = "头颅", .children = {{.text = "脑梗塞", .data = 9}}}, {.text = "四肢"}}));
    const std::vector<int64_t> regions = form.TreeChildren("patients", items[1]);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(form.TreeChildCount("patients", items[1]), 2);
    EXPECT_EQ(form.TreeChildCount("patients", regions[0] + 1), 0);
    // Handles are given depth first: the first region, its one child at +1, then the second region
    // at +2.
    EXPECT_EQ(regions[1], regions[0] + 2);
    EXPECT_EQ(form.TreeChildren("patients", regions[0]), (std::vector<int64_t>{regions[0] + 1}));
    EXPECT_EQ(form.TreeItemText("patients", regions[0] + 1), "脑梗塞");
    EXPECT_EQ(form.TreeItemData("patients", regions[0] + 1), 9);
    EXPECT_EQ(form.TreeItemText("patients", regions[1]), "四肢");
    EXPECT_FALSE(form.AddTreeItems("patients", old, {{.text = "x"}}));  // under a cleared item
    ASSERT_TRUE(form.ClearItems("numbers"));
    EXPECT_EQ(form.ItemCount("numbers"), 0);
    EXPECT_EQ(form.SelectedIndex("numbers"), -1);  // the choice went with the items
  });
  runtime.Run("main");
  EXPECT_EQ(chosen, (std::vector<std::string>{"赵六#1", "孙七#2"}));
}

TEST_F(SKvForms, ControlsTellTheUsersChangesFromTheProgramsOwn) {
  SKvControlDef sex = Control(EKvControl::kComboBox, "sex", {10, 10, 80, 24});
  sex.items = {{.text = "男"}, {.text = "女"}};
  SKvControlDef menu = Control(EKvControl::kMenuBar, "menu");
  // Handlers and ChooseMenu address an entry by its name, not by its caption. The separator has
  // none.
  menu.items = {{.text = "文件", .children = {{.text = "打开库", .name = "open"}, {.separator = true},
                                             {.text = "退出", .name = "exit", .enabled = false}}}};
  runtime.Define(Window("form", {sex, Control(EKvControl::kEdit, "search", {10, 40, 80, 24}),
                                 Control(EKvControl::kDateBox, "date", {10, 70, 100, 24}),
                                 Control(EKvControl::kCheckBox, "remember", {10, 100, 100, 24}), menu}));
  std::vector<std::string> heard;
  // Registers each of the five events on each of the six names, so an event raised by mistake
  // would show up as an extra line.
  for (const char* control : {"sex", "search", "date", "remember", "open", "exit"})
    for (EKvEvent event : {EKvEvent::kChange, EKvEvent::kSelect, EKvEvent::kClick, EKvEvent::kMouseDown, EKvEvent::kMenu})
      runtime.On("form", control, event, [&heard, control](CKvForm& form, const SKvEvent& e) {
        heard.push_back(std::string(control) + " " + std::to_string(int(e.kind)) + " " + std::to_string(e.index) + " " +
                        form.Text(control));
      });
  script.OnForm("form", [&](CKvForm& form) {
    // These four program changes raise no event, so the first thing heard is the mouse press, and
    // its line already shows the text set here.
    form.SetText("search", "程序");
    form.SetText("sex", "女");
    form.SetDate("date", {2026, 12, 27});
    form.SetChecked("remember", true);
    form.PressMouse("search");
    // Typing replaces the whole text: the handler hears "zs", not "程序zs".
    form.Type("search", "zs");
    form.ChooseItem("sex", 0);
    form.Type("date", "2026-12-28");
    // The program ticked the box above, so this click clears it.
    form.Click("remember");
    form.ChooseMenu("open");
    // A disabled entry refuses the choice and raises nothing; it is heard once, after being
    // enabled.
    EXPECT_FALSE(form.ChooseMenu("exit"));
    form.SetMenuEnabled("exit", true);
    form.ChooseMenu("exit");
    EXPECT_EQ(form.Date("date"), (SKvDateTime{2026, 12, 28}));
    EXPECT_FALSE(form.IsChecked("remember"));
    EXPECT_FALSE(form.SetText("none", "x"));
  });
  runtime.Run("form");
  const auto kind = [](EKvEvent e) { return std::to_string(int(e)); };
  // Each line holds name, event number, index and text. Index is -1 where the event has none, and
  // the check box and menu entries have no text, hence the trailing space.
  EXPECT_EQ(heard, (std::vector<std::string>{"search " + kind(EKvEvent::kMouseDown) + " -1 程序",
                                             "search " + kind(EKvEvent::kChange) + " -1 zs",
                                             "sex " + kind(EKvEvent::kSelect) + " 0 男",
                                             "date " + kind(EKvEvent::kChange) + " -1 2026-12-28",
                                             "remember " + kind(EKvEvent::kClick) + " -1 ",
                                             "open " + kind(EKvEvent::kMenu) + " -1 ",
                                             "exit " + kind(EKvEvent::kMenu) + " -1 "}));
}

// One library per process, as a host loads it once.
CSupportLibrary* Library() {
  static CSupportLibrary library;
  // Runs at the first call only. A failed load is remembered, so later calls return nullptr again
  // without another try.
  static const std::string failure = library.Load(KORVEL_LIBRARY, &CHostServices::Notify);
  return failure.empty() ? &library : nullptr;
}

TEST_F(SKvForms, TheEditorUnitRaisesItsEventsToTheFormsHandler) {
  ASSERT_NE(Library(), nullptr);
  CHostServices services;
  // Must come before Run, which makes the form and its unit. The services object is a local of the
  // test and has to last until Run returns.
  runtime.SetEditorLibrary(Library(), &services);
  runtime.Define(Window("main", {Control(EKvControl::kEditorUnit, "editor", {0, 0, 400, 300})}));
  std::vector<std::string> heard;
  runtime.On("main", "editor", EKvEvent::kUnitEvent, [&](CKvForm&, const SKvEvent& event) {
    heard.push_back(std::to_string(event.index));
  });
  const std::string fixture = (std::filesystem::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc").string();
  script.OnForm("main", [&](CKvForm& form) {
    ASSERT_TRUE(form.HasUnit("editor"));
    const SHostCallOutcome opened =
        form.CallUnit("editor", CKorvelForm::kOpenFile,
                      {SHostValue::Text(fixture), SHostValue::Text(""), SHostValue::Logical(false),
                       SHostValue::Logical(true)});
    // Called tells that the call went through; the result below is the method's own answer, so
    // both are checked.
    ASSERT_TRUE(opened.called);
    EXPECT_EQ(opened.result, SHostValue::Logical(true));
  });
  runtime.Run("main");
  EXPECT_EQ(heard, (std::vector<std::string>{"5", "6"}));
}

}  // namespace
