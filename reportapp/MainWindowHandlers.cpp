// The main window: creation, its modes and layout, the menus and the tool bar.

#include <initializer_list>
#include <map>

#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "reportapp/CaseTable.h"
#include "reportapp/RadmereApp.h"
#include "reportapp/Windows.h"

namespace {

// SetMode takes these as an int; the two modes other than kNormal hide the everyday controls and
// show their own.
enum EMode { kNormal, kTemplateDesign, kDiagnosisEditing };

// The control groups below are switched as a whole by ShowAll, so a control added to the window
// must join a group, or be set by name, to follow the modes.
constexpr const char* kLeftPanel[] = {"earlier", "today", "count", "patients", "search", "searchName", "templateLabel",
                                      "templates"};
constexpr const char* kTopPanel[] = {"registerPatient", "saveReport", "printReport"};
constexpr const char* kHintRow[] = {"hintLabel", "hintDiagnosis", "insertReport"};
constexpr const char* kEditingPanel[] = {"diagnosisPanelLabel", "diagnosisBox", "findingsBox", "diagnosisTemplates"};

// WireMain registers a menu handler for each name here, and MenuChosen tells the items apart by
// the same names. The lookup lists appear under their window names, which its last branch relies
// on.
constexpr const char* kMenuItems[] = {
    "openReport", "register",  "save",       "saveTemplate", "exit",      "reported",       "notReported",
    "print",      "undo",      "font",       "header",       "footer",    "pageSetup",      "find",
    "delete",     "modify",    "insertTable", "drawLine",    "eraseLine", "uniteCells",     "designTemplate",
    "editDiagnoses", "hospital", "departments", "addresses", "diagnoses", "users",          "password",
    "update"};

// Taking the array by reference lets the compiler deduce its length, so no count has to be kept
// beside the lists above.
template <size_t N>
void ShowAll(CKvForm& form, const char* const (&controls)[N], bool visible) {
  for (const char* control : controls) form.SetVisible(control, visible);
}

// What each menu item and tool needs of the logged-in user.
ELevel LevelNeeded(const std::string& item) {
  // Built once, on the first call. An item that is not listed needs only the operator level, so a
  // new restricted item must be entered here, and in EnableByLevel to be greyed out as well.
  static const std::map<std::string, ELevel> needed = {
      {"saveTemplate", ELevel::kAdministrator}, {"designTemplate", ELevel::kAdministrator},
      {"editDiagnoses", ELevel::kAdministrator}, {"hospital", ELevel::kAdministrator},
      {"departments", ELevel::kAdministrator},  {"addresses", ELevel::kAdministrator},
      {"diagnoses", ELevel::kAdministrator},    {"users", ELevel::kSuperAdministrator},
      {"password", ELevel::kSuperAdministrator},
  };
  const auto it = needed.find(item);
  return it == needed.end() ? ELevel::kOperator : it->second;
}

}  // namespace

bool CRadmereApp::ComponentVisible(CKvForm& main) { return main.IsVisible("component"); }

// Only greys out the menu. MenuChosen compares the level again, which also covers the tool bar's
// open button, since that goes through MenuChosen.
void CRadmereApp::EnableByLevel(CKvForm& main) {
  for (const char* item : {"saveTemplate", "designTemplate", "editDiagnoses", "hospital", "departments", "addresses",
                           "diagnoses", "users", "password"})
    main.SetMenuEnabled(item, m_state.level >= LevelNeeded(item));
}

// The window's design places its controls below the tool bar, which the run
// time keeps at the client area's top edge; its design size and the layout
// are the area below the bar.
void CRadmereApp::PlaceBelowToolBar(CKvForm& main) {
  // Must be known before Layout runs, which subtracts it from the client height. With a bar 40
  // high, a control designed at y 10 is placed at 50.
  m_mainTop = main.Geometry("tools").height;
  // Adds the bar's height to the present size, so this method is to run once for a window; a
  // second run would make it taller again.
  main.ResizeClient(main.ClientWidth(), main.ClientHeight() + m_mainTop);
  for (const SKvControlDef& control : MainWindow().controls) {
    if (control.kind == EKvControl::kMenuBar || control.kind == EKvControl::kToolBar ||
        control.kind == EKvControl::kStatusBar)
      continue;
    SKvRect rect = control.rect;
    rect.y += m_mainTop;
    main.SetGeometry(control.name, rect);
  }
}

// Changes only the sides that follow the window and keeps the rest of each rectangle as it stands.
// For a client area 1000 wide and 800 high under a bar of 40, h is 760: the patient tree becomes
// 380 high, the templates start at y 520 with their label at 500, and the component is 810 wide.
void CRadmereApp::Layout(CKvForm& main, int w, int clientHeight) {
  const int h = clientHeight - m_mainTop, top = m_mainTop;
  auto set = [&](const char* control, auto change) {
    SKvRect rect = main.Geometry(control);
    change(rect);
    main.SetGeometry(control, rect);
  };
  set("preview", [&](SKvRect& r) { r.width = w - 440; });
  set("patients", [&](SKvRect& r) { r.height = h - 380; });
  set("templates", [&](SKvRect& r) { r.y = top + h - 280; });
  set("templateLabel", [&](SKvRect& r) { r.y = top + h - 300; });
  set("documentPicture", [&](SKvRect& r) { r.width = w - 186, r.height = h - 100; });
  set("component", [&](SKvRect& r) { r.width = w - 190, r.height = h - 100; });
  set("diagnosisTemplates", [&](SKvRect& r) { r.height = h - 110; });
  main.SetPanelWidth("status", 2, w - 240);
}

// Normal mode does not touch the component, the preview or the hint row: leaving a special mode
// must hide the component itself, and SelectExamination shows the preview and the hints once a
// patient is chosen.
void CRadmereApp::SetMode(CKvForm& main, int mode) {
  const bool normal = mode == kNormal;
  ShowAll(main, kLeftPanel, normal);
  main.SetVisible("documentPicture", normal);
  if (!normal) ShowAll(main, kHintRow, false);
  main.SetVisible("designLabel", !normal);
  main.SetVisible("designSave", mode == kTemplateDesign);
  main.SetVisible("designExit", mode == kTemplateDesign);
  main.SetVisible("diagnosisSave", mode == kDiagnosisEditing);
  main.SetVisible("diagnosisExit", mode == kDiagnosisEditing);
  ShowAll(main, kTopPanel, normal);
  if (!normal) main.SetVisible("preview", false);
  if (mode == kTemplateDesign) main.SetVisible("component", true);
  if (mode == kDiagnosisEditing) main.SetVisible("component", false);
  ShowAll(main, kEditingPanel, mode == kDiagnosisEditing);
}

void CRadmereApp::MainCreated(CKvForm& main) {
  if (CKvForm* login = m_runtime.FindForm("login")) login->Close();
  main.SetPanelText("status", 1, m_state.user);
  // The wrapper is created first, then the interfaces are fetched into m_state and handed back by
  // address, so that member must stay in place while the component is in use. The page size call
  // needs the page interface fetched before it.
  m_component = std::make_unique<CComponentCalls>(main, "component");
  m_component->SetLog(m_callLog);
  m_component->FetchInterfaces(m_state.interfaces);
  m_component->UseInterfaces(&m_state.interfaces);
  m_component->Interface(m_state.interfaces.page, CComponentCalls::kSetPageSize, {1820, 2570});
  main.ApplyVisualStyle(CKvForm::kMainStyle);
  PlaceBelowToolBar(main);
  CCaseTable table(m_connections);
  if (table.Open(m_paths.caseDatabase, m_settings.databasePassword, "备份")) {
    table->MoveFirst();
    m_state.hospitalName = table.Text("医院名称");
    m_state.hospitalAddress = table.Text("医院地址");
    m_state.hospitalPhone = table.Text("医院电话");
  }
  // Comes before the caption is composed, so a name that the window puts into m_state already
  // appears in the title.
  if (m_state.hospitalName.empty()) m_runtime.OpenModal("hospital");
  table->Update();
  main.SetCaption(m_state.hospitalName + kAppTitle);
  Layout(main, main.ClientWidth(), main.ClientHeight());
  SetMode(main, kNormal);
  // SetMode leaves these as they are in normal mode, so they are hidden here until a patient is
  // selected.
  main.SetVisible("preview", false);
  ShowAll(main, kHintRow, false);
  ShowAll(main, kEditingPanel, false);
  EnableByLevel(main);
}

// The pressed state comes from the stored font, not from the selected text, so clicks simply
// alternate. SetSelFont receives the whole record, which means the selection also takes 12 points
// and 宋体.
void CRadmereApp::ToggleBold(CKvForm& main) {
  SFontRecord& font = m_state.boldFont;
  font.bold = !font.bold;
  main.SetToolPressed("tools", kToolBold, font.bold);
  font.points = 12;
  font.face = "宋体";
  m_component->SetSelFont(font);
}

void CRadmereApp::ToolClicked(CKvForm& main, int index) {
  using C = CComponentCalls;
  // Read once before the switch; the commands sent through whenVisible do nothing while the
  // component is hidden.
  const bool visible = ComponentVisible(main);
  auto whenVisible = [&](C::EUnitCommand command) {
    if (visible) m_component->Unit(command);
  };
  switch (index) {
    // Goes through MenuChosen rather than straight to the mode, so the level needed for template
    // design applies here too.
    case kToolOpen: MenuChosen(main, "designTemplate"); break;
    case kToolCut: whenVisible(C::kCut); break;
    case kToolCopy: whenVisible(C::kCopy); break;
    case kToolPaste: whenVisible(C::kPaste); break;
    case kToolFont: whenVisible(C::kFontSetting); break;
    case kToolBold: ToggleBold(main); break;
    case kToolSuperscript: m_component->Unit(C::kSetSelTextType, {1}); break;
    case kToolNormal: m_component->Unit(C::kSetSelTextType, {0}); break;
    case kToolSubscript: m_component->Unit(C::kSetSelTextType, {2}); break;
    case kToolRedo: whenVisible(C::kRedo); break;
    case kToolUndo:
      if (!main.IsChecked("today")) whenVisible(C::kUndo);
      break;
    case kToolPreview: whenVisible(C::kPrintPreview); break;
    case kToolExit: main.Close(); break;
    case kToolSave: SaveReport(main); break;
    // The same call as the menu's print item makes.
    case kToolPrint: SetReportState(main, "已", true); break;
    default: break;
  }
}

void CRadmereApp::MenuChosen(CKvForm& main, const std::string& item) {
  using C = CComponentCalls;
  // Stands before all branches, so no item is carried out below its level, whichever control led
  // here.
  if (m_state.level < LevelNeeded(item)) return;
  const SComponentInterfaces& i = m_state.interfaces;
  // Built once and shared by all calls, so it holds pointers to members and not the interfaces
  // themselves; the holder is taken from the present m_state.interfaces at each use. For drawLine
  // that is the table interface with kDrawTableLine.
  static const std::map<std::string, std::pair<const SInterfaceHolder SComponentInterfaces::*, C::EInterfaceCommand>>
      interfaceItems = {
          {"header", {&SComponentInterfaces::page, C::kInsertPageHeader}},
          {"footer", {&SComponentInterfaces::page, C::kInsertPageFooter}},
          {"pageSetup", {&SComponentInterfaces::page, C::kPageSetting}},
          {"drawLine", {&SComponentInterfaces::table, C::kDrawTableLine}},
          {"eraseLine", {&SComponentInterfaces::table, C::kEraseTableLine}},
          {"uniteCells", {&SComponentInterfaces::table, C::kUniteCell}},
      };
  if (const auto it = interfaceItems.find(item); it != interfaceItems.end()) {
    m_component->Interface(i.*(it->second.first), it->second.second);
  } else if (item == "insertTable") {
    m_component->Interface(i.object, C::kInsertObject, {C::kTableObjectKind});
  } else if (item == "undo") {
    m_component->Unit(C::kUndo);
  } else if (item == "font") {
    if (ComponentVisible(main)) m_component->Unit(C::kFontSetting);
  } else if (item == "exit") {
    main.Close();
  } else if (item == "designTemplate") {
    SetMode(main, kTemplateDesign);
    if (!m_component->OpenFile(m_paths.baseTemplate)) Message(kReportError);
    // What the design shows is the template, which no report save may take.
    m_state.documentPath.clear();
  } else if (item == "editDiagnoses") {
    // Only switches the layout; SetMode hides the component and shows the editing panel.
    SetMode(main, kDiagnosisEditing);
  } else if (item == "hospital") {
    m_runtime.OpenModal("hospital");
  } else if (item == "users" || item == "password") {
    m_runtime.OpenModal("users");
  } else if (item == "update") {
    m_runtime.OpenModal("update");
  } else if (item == "register") {
    m_runtime.OpenModal(kRegisterWindow);
  } else if (item == "modify") {
    Modify(main);
  } else if (item == "delete") {
    DeleteExamination(main);
  } else if (item == "save") {
    SaveReport(main);
  } else if (item == "openReport") {
    OpenLibrary(main);
  } else if (item == "saveTemplate") {
    SaveAsTemplate(false);
  } else if (item == "reported" || item == "notReported" || item == "print") {
    // Three items share one call: reported gives 已 without printing, notReported gives 未 without
    // printing, and print gives 已 with printing.
    SetReportState(main, item == "notReported" ? "未" : "已", item == "print");
  } else {
    // The remaining items are matched with the lookup windows by name; one that matches none does
    // nothing.
    for (const SLookupList& list : kLookupLists)
      if (item == list.window) m_runtime.OpenModal(list.window);
  }
}

void CRadmereApp::WireMain() {
  m_runtime.On("main", "", EKvEvent::kCreate, [this](CKvForm& form, const SKvEvent&) { MainCreated(form); });
  m_runtime.On("main", "", EKvEvent::kResize,
               [this](CKvForm& form, const SKvEvent& event) { Layout(form, event.width, event.height); });
  m_runtime.On("main", "tools", EKvEvent::kClick,
               [this](CKvForm& form, const SKvEvent& event) { ToolClicked(form, int(event.index)); });
  // One handler serves every item, because the event carries the name of the item chosen.
  for (const char* item : kMenuItems)
    m_runtime.On("main", item, EKvEvent::kMenu,
                 [this](CKvForm& form, const SKvEvent& event) { MenuChosen(form, event.control); });
  // Leaving either mode returns to the normal layout with no report shown.
  for (const char* exit : {"designExit", "diagnosisExit"}) {
    m_runtime.On("main", exit, EKvEvent::kClick, [this](CKvForm& form, const SKvEvent&) {
      // SetMode must come first, as it restores the panels but leaves the component as the mode
      // had it; after template design that is visible, so it is hidden next.
      SetMode(form, kNormal);
      ShowAll(form, kTopPanel, true);
      form.SetVisible("component", false);
      ShowAll(form, kEditingPanel, false);
      Layout(form, form.ClientWidth(), form.ClientHeight());
    });
  }
}
