// Draws the sample form that holds every kind of control and an editor unit,
// offscreen, into a PNG file, through the run time and its scripted driver:
//   korvel_form_shot LIBRARY PNG

#include <QApplication>

#include <iostream>

#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"
#include "tests/korvel/golden/ShotStart.h"

namespace {

// Builds a sample window definition and has the run time show it, with a scripted interaction in
// the user's place that dresses the form and saves its picture. SampleWindow only describes the
// controls; main defines that description in the runtime and registers a handler under the same
// name, "sample", before running it. The handler reaches controls by the names given in the
// definition, so a rename must be made in both places. The outcome comes back through a flag that
// the handler sets and main turns into the exit code.
SKvWindowDef SampleWindow() {
  SKvWindowDef window{"sample", "样例窗口", 640, 480, {}};
  // push_back stores a copy of each control, so items, styles and checks must be set before the
  // push; later changes to the local would not reach the window.
  auto& c = window.controls;
  SKvControlDef menu = KvControl(EKvControl::kMenuBar, "menu", {});
  menu.items = {{.text = "文件", .children = {{.text = "打开库", .name = "open"}}},
                {.text = "报告", .children = {{.text = "打印", .name = "print"}}},
                {.text = "帮助", .enabled = false, .children = {{.text = "更新", .name = "update"}}}};
  c.push_back(menu);
  SKvControlDef tools = KvControl(EKvControl::kToolBar, "tools", {});
  // The icon is the item's own position, read before the push: 打开 gets 0 and 保存 1. The empty
  // caption becomes a separator and still uses up number 2, so 加粗 gets 3.
  for (const char* caption : {"打开", "保存", "", "加粗", "打印", "退出"})
    tools.items.push_back({.text = caption, .icon = int(tools.items.size()), .separator = *caption == 0});
  c.push_back(tools);
  c.push_back(KvControl(EKvControl::kLabel, "label", {8, 52, 60, 20}, "姓名"));
  c.push_back(KvControl(EKvControl::kEdit, "name", {70, 50, 110, 22}, "张三"));
  SKvControlDef password = KvControl(EKvControl::kEdit, "password", {70, 76, 110, 22}, "secret");
  password.editStyle = EKvEditStyle::kPassword;
  c.push_back(password);
  SKvControlDef notes = KvControl(EKvControl::kEdit, "notes", {8, 104, 172, 50}, "多行\n文本");
  notes.editStyle = EKvEditStyle::kMultiLine;
  c.push_back(notes);
  c.push_back(KvControl(EKvControl::kRichText, "findings", {8, 160, 172, 50}, "所见：未见异常。"));
  SKvControlDef sex = KvControl(EKvControl::kComboBox, "sex", {8, 216, 80, 22}, "男");
  sex.items = {{.text = "男"}, {.text = "女"}};
  c.push_back(sex);
  SKvControlDef remember = KvControl(EKvControl::kCheckBox, "remember", {96, 216, 84, 22}, "记住密码");
  remember.checked = true;
  c.push_back(remember);
  SKvControlDef earlier = KvControl(EKvControl::kRadioButton, "earlier", {8, 244, 84, 22}, "既往检查");
  earlier.checked = true;
  c.push_back(earlier);
  c.push_back(KvControl(EKvControl::kRadioButton, "today", {96, 244, 84, 22}, "今日检查"));
  c.push_back(KvControl(EKvControl::kButton, "ok", {8, 272, 80, 26}, "确  定"));
  c.push_back(KvControl(EKvControl::kLinkButton, "link", {96, 272, 84, 26}, "现在登录"));
  c.push_back(KvControl(EKvControl::kDateBox, "date", {8, 304, 120, 22}));
  c.push_back(KvControl(EKvControl::kPicture, "picture", {136, 304, 44, 44}));
  SKvControlDef tree = KvControl(EKvControl::kTreeBox, "tree", {188, 50, 130, 300});
  tree.items = {{.text = "头颅", .icon = 2, .children = {{.text = "脑梗塞", .icon = 3}, {.text = "脑出血", .icon = 3}}},
                {.text = "胸部", .icon = 2},
                {.text = "张三", .icon = 0},
                {.text = "李四", .icon = 1}};
  c.push_back(tree);
  SKvControlDef numbers = KvControl(EKvControl::kListBox, "numbers", {0, 0, 10, 10});
  numbers.items = {{.text = "1"}, {.text = "2"}};
  c.push_back(numbers);
  c.push_back(KvControl(EKvControl::kEditorUnit, "editor", {326, 50, 306, 300}));
  SKvControlDef status = KvControl(EKvControl::kStatusBar, "status", {});
  status.items = {{.text = "当前用户", .width = 70}, {.text = "张医生", .width = 90}, {.text = "就绪", .width = -1}};
  c.push_back(status);
  return window;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when the start or the save fails, and 0 once the picture
// is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: korvel_form_shot LIBRARY PNG\n";
    return 2;
  }
  // Must precede QApplication, which picks its platform plug-in while being constructed.
  OffscreenUnlessSet();
  QApplication app(argc, argv);
  CHostServices services;
  CSupportLibrary library;
  if (!StartShot(library, argv[1])) return 1;
  CKvRuntime runtime;
  CKvScriptedInteraction script;
  runtime.SetInteraction(&script);
  runtime.SetEditorLibrary(&library, &services);
  runtime.Define(SampleWindow());
  // Starts false so that a run in which the handler is never called also ends as a failure.
  bool saved = false;
  const std::string png = argv[2];
  script.OnForm("sample", [&](CKvForm& form) {
    form.ApplyVisualStyle(CKvForm::kMainStyle);
    // A fixed date, since the picture is compared with a golden one and must not vary with the
    // day.
    form.SetDate("date", {2026, 12, 27});
    form.SetToolPressed("tools", 3, true);
    // The indexes below are unchecked: the tree must keep at least three top items, the first with
    // children to expand.
    const std::vector<int64_t> regions = form.TreeChildren("tree", 0);
    form.ExpandTreeItem("tree", regions[0], true);
    form.SelectTreeItem("tree", regions[2]);
    saved = form.SaveImage(png);
  });
  runtime.Run("sample");
  if (!saved) std::cerr << "cannot write " << png << "\n";
  return saved ? 0 : 1;
}
