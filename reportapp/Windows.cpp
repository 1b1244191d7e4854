/*
 * Builds each window as a plain value: a name, a caption, a size and a flat, ordered list of
 * controls, with no behaviour attached. Small helpers make the controls and menu items; each
 * window function appends them to its list and returns the definition by value. Rectangles are x,
 * y, width and height, so the login banner {0, 0, 264, 56} spans its 264 wide window. The
 * functions share no changing state and do not depend on being called in a certain order. Lists
 * with no fixed content, such as the users and the patients, get no items here.
 */
#include "reportapp/Windows.h"

#include <string>
#include <utility>

#include "reportapp/AppData.h"

namespace {

SKvControlDef Control(EKvControl kind, std::string name, SKvRect rect, std::string caption = {}) {
  return KvControl(kind, std::move(name), rect, std::move(caption));
}

// The style is set after Control has built the box, because Control has no parameter for it.
SKvControlDef Password(std::string name, SKvRect rect) {
  SKvControlDef box = Control(EKvControl::kEdit, std::move(name), rect);
  box.editStyle = EKvEditStyle::kPassword;
  return box;
}

// Works on its own copy and returns it, so it can wrap a control right inside a push_back.
SKvControlDef Hidden(SKvControlDef control) {
  control.visible = false;
  return control;
}

// The separator flag is only a request here: Menu turns it into a line of its own and clears it.
// An item put in a menu without passing through Menu would keep both its text and the flag.
SKvItem MenuItem(const char* text, const char* name, bool separatorBefore = false) {
  SKvItem item;
  item.text = text;
  item.name = name;
  item.separator = separatorBefore;
  return item;
}

// Takes the items by value because it changes them and moves them out. The five items of 文件, the
// last one flagged, become six children: four items, a line, then 退出.
SKvItem Menu(const char* text, std::vector<SKvItem> items) {
  SKvItem menu;
  menu.text = text;
  for (SKvItem& item : items) {
    // A separator stands before the item that asks for one.
    if (item.separator) {
      SKvItem line;
      line.separator = true;
      menu.children.push_back(line);
      // Without this the item itself would still be marked as a separator, although it carries a
      // text and a name.
      item.separator = false;
    }
    menu.children.push_back(std::move(item));
  }
  return menu;
}

// Gives the tree one top-level item per region, in the order of kRegions. The main window's two
// trees are both made here, so they start with the same regions in the same order.
SKvControlDef RegionTree(std::string name, SKvRect rect) {
  SKvControlDef tree = Control(EKvControl::kTreeBox, std::move(name), rect);
  for (const char* region : kRegions) tree.items.push_back({.text = region});
  return tree;
}

}  // namespace

// The caption is empty and the user box has no items yet. Fields and buttons share the right edge
// at 252: 210 + 42 for the refresh button, 96 + 156 for the password.
SKvWindowDef LoginWindow() {
  SKvWindowDef w{"login", "", 264, 213, {}};
  auto& c = w.controls;
  c.push_back(Control(EKvControl::kPicture, "banner", {0, 0, 264, 56}));
  c.push_back(Control(EKvControl::kPicture, "userIcon", {14, 72, 18, 18}));
  c.push_back(Control(EKvControl::kLabel, "userLabel", {36, 74, 60, 18}, "操作员："));
  c.push_back(Control(EKvControl::kComboBox, "user", {96, 70, 110, 22}));
  c.push_back(Control(EKvControl::kButton, "refresh", {210, 70, 42, 22}, "刷新"));
  c.push_back(Control(EKvControl::kPicture, "passwordIcon", {14, 104, 18, 18}));
  c.push_back(Control(EKvControl::kLabel, "passwordLabel", {36, 106, 60, 18}, "密  码："));
  c.push_back(Password("password", {96, 102, 156, 22}));
  c.push_back(Control(EKvControl::kCheckBox, "remember", {36, 134, 200, 20}, "记住密码以便下次登录"));
  c.push_back(Control(EKvControl::kButton, "ok", {14, 170, 72, 26}, "确  定"));
  c.push_back(Control(EKvControl::kButton, "cancel", {96, 170, 72, 26}, "取  消"));
  c.push_back(Control(EKvControl::kButton, "register", {178, 170, 72, 26}, "注  册"));
  return w;
}

// Rows are 30 apart, and each label sits 4 below the top of its field so that the texts line up:
// 172 beside 168, 202 beside 198.
SKvWindowDef UsersWindow() {
  SKvWindowDef w{"users", "用户与密码", 204, 367, {}};
  auto& c = w.controls;
  c.push_back(Control(EKvControl::kTreeBox, "tree", {8, 8, 188, 150}));
  c.push_back(Control(EKvControl::kLabel, "nameLabel", {8, 172, 70, 18}, "新 用 户："));
  c.push_back(Control(EKvControl::kEdit, "name", {80, 168, 116, 22}));
  c.push_back(Control(EKvControl::kLabel, "levelLabel", {8, 202, 70, 18}, "级    别："));
  // The caption repeats the last of the three items below, so a change to that wording has to be
  // made in both places.
  SKvControlDef level = Control(EKvControl::kComboBox, "level", {80, 198, 116, 22}, "操作员");
  level.items = {{.text = "超级管理员"}, {.text = "管理员"}, {.text = "操作员"}};
  c.push_back(level);
  c.push_back(Control(EKvControl::kLabel, "oldLabel", {8, 232, 70, 18}, "旧 密 码："));
  c.push_back(Password("old", {80, 228, 116, 22}));
  c.push_back(Control(EKvControl::kLabel, "newLabel", {8, 262, 70, 18}, "新 密 码："));
  c.push_back(Password("new", {80, 258, 116, 22}));
  c.push_back(Control(EKvControl::kLabel, "againLabel", {8, 292, 70, 18}, "再次确认："));
  c.push_back(Password("again", {80, 288, 116, 22}));
  c.push_back(Control(EKvControl::kButton, "ok", {8, 330, 58, 26}, "确  定"));
  c.push_back(Control(EKvControl::kButton, "delete", {73, 330, 58, 26}, "删  除"));
  c.push_back(Control(EKvControl::kButton, "cancel", {138, 330, 58, 26}, "取  消"));
  return w;
}

// Several groups of controls occupy the same places, and the visible flags decide which group the
// window opens with. The list has no containers, so a group is shown or hidden control by control.
SKvWindowDef MainWindow() {
  SKvWindowDef w{"main", "Radmere", 1057, 734, {}};
  auto& c = w.controls;
  // The rectangle is left empty, as for the tool bar and the status bar: these three carry no
  // position of their own.
  SKvControlDef menu = Control(EKvControl::kMenuBar, "menu", {});
  menu.items = {
      Menu("文件", {MenuItem("打开库", "openReport"), MenuItem("新增", "register"), MenuItem("保存", "save"),
                    MenuItem("保存为模板", "saveTemplate"), MenuItem("退出", "exit", true)}),
      Menu("报告", {MenuItem("已报告", "reported"), MenuItem("未报告", "notReported"), MenuItem("打印", "print")}),
      Menu("编辑", {MenuItem("后退", "undo"), MenuItem("字体", "font"), MenuItem("页眉", "header"),
                    MenuItem("页脚", "footer"), MenuItem("页面设置", "pageSetup")}),
      Menu("工具", {MenuItem("查找", "find"), MenuItem("删除", "delete"), MenuItem("修改", "modify")}),
      Menu("表格", {MenuItem("插入", "insertTable"), MenuItem("划线", "drawLine"), MenuItem("擦除", "eraseLine"),
                    MenuItem("合并", "uniteCells")}),
      Menu("模板", {MenuItem("打开", "designTemplate"), MenuItem("提示", "editDiagnoses")}),
      Menu("维护", {MenuItem("信息", "hospital"), MenuItem("科室", "departments"), MenuItem("地址", "addresses"),
                    MenuItem("诊断", "diagnoses"), MenuItem("用户", "users", true), MenuItem("密码", "password")}),
      Menu("帮助", {MenuItem("更新", "update")}),
  };
  c.push_back(menu);
  SKvControlDef tools = Control(EKvControl::kToolBar, "tools", {});
  // The position in this array is the button's number and has to agree with EMainTool: 重复 at 13 is
  // kToolRedo, 撤销 at 14 is kToolUndo. A caption inserted in the middle shifts every later number.
  const char* captions[] = {"打开", "保存", "", "剪切", "复制", "粘贴", "", "字体", "加粗", "上标",
                            "正常", "下标", "", "重复", "撤销", "", "预览", "打印", "", "退出"};
  // The bound must equal the number of captions, or the loop reads past the array or drops
  // buttons. An empty caption makes a separator, which still uses up an icon number: 剪切 has icon
  // 3, not 2.
  for (int i = 0; i < 20; ++i)
    tools.items.push_back({.text = captions[i], .icon = i, .separator = *captions[i] == 0});
  c.push_back(tools);

  // The left panel.
  c.push_back(Control(EKvControl::kRadioButton, "earlier", {8, 6, 84, 22}, "既往检查"));
  c.push_back(Control(EKvControl::kRadioButton, "today", {96, 6, 84, 22}, "今日检查"));
  c.push_back(Control(EKvControl::kLabel, "count", {8, 32, 170, 18}, "当前人数"));
  c.push_back(Control(EKvControl::kTreeBox, "patients", {8, 54, 170, 354}));
  c.push_back(Control(EKvControl::kListBox, "numbers", {0, 0, 10, 10}));
  c.push_back(Control(EKvControl::kEdit, "search", {8, 412, 100, 22}, "输入患者姓名声母"));
  c.push_back(Control(EKvControl::kButton, "searchName", {112, 412, 66, 22}, "姓名查询"));
  c.push_back(Control(EKvControl::kLabel, "templateLabel", {8, 434, 170, 18}, "报告模板列表"));
  c.push_back(RegionTree("templates", {8, 454, 170, 236}));
  // The three design controls lie over the radio buttons and the patient count, at the same x of 8
  // and the same y of 6 and 32. Showing them means hiding those, or they cover each other.
  c.push_back(Hidden(Control(EKvControl::kLabel, "designLabel", {8, 6, 170, 18}, "报告模板设计")));
  c.push_back(Hidden(Control(EKvControl::kButton, "designSave", {8, 32, 80, 26}, "保 存")));
  c.push_back(Hidden(Control(EKvControl::kButton, "designExit", {96, 32, 80, 26}, "退 出")));

  // The top panel and the hint row.
  c.push_back(Control(EKvControl::kButton, "registerPatient", {186, 6, 70, 26}, "登 记"));
  c.push_back(Control(EKvControl::kButton, "saveReport", {262, 6, 70, 26}, "保 存"));
  c.push_back(Control(EKvControl::kButton, "printReport", {338, 6, 70, 26}, "打 印"));
  c.push_back(Hidden(Control(EKvControl::kRichText, "preview", {420, 4, 617, 56})));
  // The hint row fits between the buttons, which end at 6 + 26 = 32, and the document area, which
  // starts at 64: its tallest control runs from 36 to 60.
  c.push_back(Hidden(Control(EKvControl::kLabel, "hintLabel", {186, 40, 70, 18}, "模板提示：")));
  c.push_back(Hidden(Control(EKvControl::kLabel, "hintDiagnosis", {258, 40, 150, 18})));
  c.push_back(Hidden(Control(EKvControl::kButton, "insertReport", {338, 36, 70, 24}, "插入报告")));

  // The document area.
  c.push_back(Control(EKvControl::kPicture, "documentPicture", {186, 64, 871, 634}));
  // Shares its top left corner with the picture above, which is the one visible at the start; the
  // picture reaches the window's right edge, 186 + 871 = 1057.
  c.push_back(Hidden(Control(EKvControl::kEditorUnit, "component", {186, 64, 867, 634})));
  // From here to the diagnosisExit button, the controls for editing diagnosis templates lie over
  // the document area, so they start hidden.
  c.push_back(Hidden(Control(EKvControl::kLabel, "diagnosisPanelLabel", {196, 70, 200, 18}, "请在框内修改后保存")));
  c.push_back(Hidden(Control(EKvControl::kEdit, "diagnosisBox", {196, 94, 300, 22})));
  SKvControlDef findings = Hidden(Control(EKvControl::kEdit, "findingsBox", {196, 122, 500, 200}));
  findings.editStyle = EKvEditStyle::kMultiLine;
  c.push_back(findings);
  // Starts 10 to the right of the findings box, which ends at 196 + 500 = 696.
  SKvControlDef editTree = Hidden(RegionTree("diagnosisTemplates", {706, 70, 180, 624}));
  c.push_back(editTree);
  c.push_back(Hidden(Control(EKvControl::kButton, "diagnosisSave", {196, 330, 80, 26}, "保 存")));
  c.push_back(Hidden(Control(EKvControl::kButton, "diagnosisExit", {286, 330, 80, 26}, "退 出")));

  SKvControlDef status = Control(EKvControl::kStatusBar, "status", {});
  // The first pane is a fixed label for the second; the second and third start empty. The widths
  // add up to 70 + 150 + 817 = 1037, so a wider window calls for a wider last pane.
  status.items = {{.text = "当前用户", .width = 70}, {.text = "", .width = 150}, {.text = "", .width = 817}};
  c.push_back(status);
  return w;
}

// The fields and the button end at the same x, 90 + 238 = 254 + 74 = 328.
SKvWindowDef HospitalWindow() {
  SKvWindowDef w{"hospital", "医院信息采集", 340, 136, {}};
  auto& c = w.controls;
  c.push_back(Control(EKvControl::kLabel, "nameLabel", {12, 14, 76, 18}, "医院名称："));
  c.push_back(Control(EKvControl::kEdit, "name", {90, 10, 238, 22}));
  c.push_back(Control(EKvControl::kLabel, "addressLabel", {12, 44, 76, 18}, "医院地址："));
  c.push_back(Control(EKvControl::kEdit, "address", {90, 40, 238, 22}));
  c.push_back(Control(EKvControl::kLabel, "phoneLabel", {12, 74, 76, 18}, "医院电话："));
  c.push_back(Control(EKvControl::kEdit, "phone", {90, 70, 238, 22}));
  c.push_back(Control(EKvControl::kButton, "ok", {254, 102, 74, 26}, "确 定"));
  return w;
}

SKvWindowDef UpdateWindow() {
  SKvWindowDef w{"update", "软件更新", 350, 266, {}};
  auto& c = w.controls;
  // The adjacent literals join into one text with a single line break, which is why the box is
  // made multi-line below.
  SKvControlDef text = Control(EKvControl::kEdit, "text", {12, 12, 326, 170},
                               "软件的新版本发布在本院的更新网页上。\n点击“现在登录”打开更新网页，"
                               "按网页上的说明下载并安装新版本。");
  text.editStyle = EKvEditStyle::kMultiLine;
  // Disabled, since the text is there to be read and not changed.
  text.enabled = false;
  c.push_back(text);
  c.push_back(Control(EKvControl::kLinkButton, "link", {12, 196, 80, 24}, "更新网页"));
  c.push_back(Control(EKvControl::kLabel, "linkLabel", {96, 199, 80, 18}, "现在登录"));
  c.push_back(Control(EKvControl::kButton, "exit", {264, 228, 74, 26}, "退 出"));
  return w;
}

// The two windows made from this design differ only in name and caption. Their controls have
// identical names, so a handler can serve both but must know which window it is working on.
SKvWindowDef PatientWindow(const char* name, const char* caption) {
  SKvWindowDef w{name, caption, 577, 280, {}};
  auto& c = w.controls;
  c.push_back(Control(EKvControl::kLabel, "heading", {0, 8, 577, 22}, "一般信息采集"));
  // The number in the name is the list's size before the label is added: with the heading at 0, 姓名
  // becomes label1 and, after its edit box, 性别 becomes label3. Adding a control earlier renumbers
  // the later labels, so these names are no good for finding them. The 3 added to y centres the
  // text beside a 22 high field.
  auto label = [&](const char* text, int x, int y) {
    c.push_back(Control(EKvControl::kLabel, std::string("label") + std::to_string(c.size()), {x, y + 3, 62, 18}, text));
  };
  // Without an items argument the box starts empty, as department, address and diagnosis do; only
  // sex has a fixed choice.
  auto list = [&](const char* control, SKvRect rect, std::vector<SKvItem> items = {}) {
    SKvControlDef box = Control(EKvControl::kComboBox, control, rect);
    box.items = std::move(items);
    c.push_back(box);
  };
  label("姓名", 12, 44);
  c.push_back(Control(EKvControl::kEdit, "name", {76, 44, 110, 22}));
  label("性别", 198, 44);
  list("sex", {262, 44, 110, 22}, {{.text = "男"}, {.text = "女"}});
  label("年龄", 384, 44);
  c.push_back(Control(EKvControl::kEdit, "age", {448, 44, 110, 22}));
  label("CT号", 12, 78);
  c.push_back(Control(EKvControl::kEdit, "number", {76, 78, 110, 22}));
  label("科室", 198, 78);
  list("department", {262, 78, 86, 22});
  // The box and its button together fill the width of a plain field: 262 + 86 = 348, a gap of 2,
  // then 22 more to 372, which is 262 + 110.
  c.push_back(Control(EKvControl::kButton, "departmentList", {350, 78, 22, 22}, "..."));
  label("病房", 384, 78);
  c.push_back(Control(EKvControl::kEdit, "ward", {448, 78, 110, 22}));
  label("床号", 12, 112);
  c.push_back(Control(EKvControl::kEdit, "bed", {76, 112, 110, 22}));
  label("住院号", 198, 112);
  c.push_back(Control(EKvControl::kEdit, "inpatient", {262, 112, 110, 22}));
  label("家庭住址", 384, 112);
  list("address", {448, 112, 86, 22});
  c.push_back(Control(EKvControl::kButton, "addressList", {536, 112, 22, 22}, "..."));
  label("临床诊断", 12, 146);
  list("diagnosis", {76, 146, 272, 22});
  c.push_back(Control(EKvControl::kButton, "diagnosisList", {350, 146, 22, 22}, "..."));
  label("检查日期", 384, 146);
  c.push_back(Control(EKvControl::kDateBox, "date", {448, 146, 110, 22}));
  // This only tells the user that the number must be unique; nothing in the definition enforces
  // it.
  c.push_back(Control(EKvControl::kLabel, "note", {12, 190, 553, 18}, "注意：  CT号每例患者不可重复否则无法检索"));
  c.push_back(Control(EKvControl::kButton, "ok", {262, 236, 88, 28}, "确 定"));
  c.push_back(Control(EKvControl::kButton, "cancel", {366, 236, 88, 28}, "取  消"));
  c.push_back(Control(EKvControl::kButton, "refresh", {470, 236, 88, 28}, "刷 新"));
  return w;
}

// Takes the window's name, caption and label from the list; the table and the message for an empty
// entry are not used here. The control names are the same for every list, so only the window's
// name tells them apart.
SKvWindowDef LookupListWindow(const SLookupList& list) {
  SKvWindowDef w{list.window, list.caption, 228, 272, {}};
  auto& c = w.controls;
  c.push_back(Control(EKvControl::kTreeBox, "tree", {8, 8, 212, 160}));
  c.push_back(Control(EKvControl::kLabel, "label", {8, 178, 212, 18}, list.label));
  c.push_back(Control(EKvControl::kEdit, "entry", {8, 198, 212, 22}));
  c.push_back(Control(EKvControl::kButton, "add", {8, 236, 64, 26}, "添加"));
  c.push_back(Control(EKvControl::kButton, "delete", {82, 236, 64, 26}, "删除"));
  c.push_back(Control(EKvControl::kButton, "exit", {156, 236, 64, 26}, "退出"));
  return w;
}
