// Pop-up help on the controls of dialogs and property sheets: a text shows
// only where the control's topic has one, as a What's-This popup at the
// point asked; without texts there is no help button and nothing shows, no
// menu either; a sheet that passes help on reaches the page showing.

#include <gtest/gtest.h>

#include "dialogs/ContextHelp.h"
#include "dialogs/DateDlg.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

class CScopedHelpTexts {
 public:
  explicit CScopedHelpTexts(HelpTextTable texts) : m_texts(std::move(texts)), m_pPrevious(SetHelpTexts(&m_texts)) {}
  ~CScopedHelpTexts() { SetHelpTexts(m_pPrevious); }
  CScopedHelpTexts(const CScopedHelpTexts&) = delete;
  CScopedHelpTexts& operator=(const CScopedHelpTexts&) = delete;

 private:
  HelpTextTable m_texts;
  const HelpTextTable* m_pPrevious;
};

constexpr int kFormatHelpTopic = 161;

TEST(ContextHelp, TheDateDialogShowsATextOnlyWhereItsTopicHasOne) {
  struct SCase {
    const char* name;
    bool withTexts;
    bool rightClick;
    int control;
    const char* shown;  // null: nothing
  };
  const SCase cases[] = {
      {"no texts: a right click shows nothing", false, true, CDateDlg::kFormatList, nullptr},
      {"no texts: the help key shows nothing", false, false, CDateDlg::kFormatList, nullptr},
      {"a right click on the list", true, true, CDateDlg::kFormatList, "可插入的日期和时间格式。"},
      {"the help key on the list", true, false, CDateDlg::kFormatList, "可插入的日期和时间格式。"},
      {"a control whose topic has no text", true, true, IDOK, nullptr},
      {"a control the map does not name", true, false, IDCANCEL, nullptr},
      {"the dialog itself", true, false, -1, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<CScopedHelpTexts> texts;
    if (c.withTexts) texts.emplace(HelpTextTable{{kFormatHelpTopic, Utf8ToGb2312("可插入的日期和时间格式。")}});
    ScriptedUiRunner ui;
    CPoint listCentre;
    ScriptedDialog& script = ui.ExpectDialog("VEXEL_IDD_DATEDIALOG").Inspect([&](CDialog& d) {
      EXPECT_EQ(d.ShowsContextHelp(), c.withTexts);
      const CPoint centre = DlgRect(7, 18, 120, 117).CenterPoint();
      listCentre = d.ClientToScreen(CPoint(centre.x * d.GetBaseUnits().cx / 4, centre.y * d.GetBaseUnits().cy / 8));
    });
    if (c.rightClick)
      script.RightClick(c.control);
    else
      script.Help(c.control);
    script.Click(IDCANCEL);
    CDateDlg dialog;
    dialog.DoModal();
    EXPECT_TRUE(ui.Menus().empty());
    EXPECT_TRUE(ui.Messages().empty());
    if (c.shown == nullptr) {
      EXPECT_TRUE(ui.WhatsThis().empty());
      continue;
    }
    ASSERT_EQ(ui.WhatsThis().size(), 1u);
    EXPECT_EQ(Gb2312ToUtf8(ui.WhatsThis()[0].text), c.shown);
    EXPECT_EQ(ui.WhatsThis()[0].screen, listCentre);
  }
}

constexpr int kEdit = 1018;

// A page of one edit whose topics, and the OK button's, are numbered from
// the page's own base.
class CHelpedPage final : public CHelpPropertyPage {
 public:
  explicit CHelpedPage(int topicBase) : m_helpIds{{kEdit, topicBase}, {IDOK, topicBase + 50}} {}
  std::string GetCaption() const override { return "页"; }
  std::vector<SDlgControl> Controls() const override { return {DlgEdit(kEdit, DlgRect(7, 7, 50, 13))}; }
  CSize GetSize() const override { return {120, 40}; }
  void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, kEdit, m_strText); }
  std::span<const SHelpIdPair> GetHelpIds() const override { return m_helpIds; }

 private:
  SHelpIdPair m_helpIds[2];
  std::string m_strText;
};

constexpr int IDS_CELL_PROPERTIES = 41492;
constexpr int SecondPage(int id) { return CCellProSheet::PageControl(1, id); }

// What each help step showed in a sheet of two pages with the second showing.
std::vector<std::string> HelpShownOnTheSecondPage(CCellProSheet& sheet, std::vector<std::pair<bool, int>> steps,
                                                  bool expectButton) {
  CHelpedPage first(100), second(200);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ScriptedUiRunner ui;
  ScriptedDialog& script = ui.ExpectDialog(CCellProSheet::kTemplateName)
                               .Click(CCellProSheet::TabButton(1))
                               .Inspect([&](CDialog& d) { EXPECT_EQ(d.ShowsContextHelp(), expectButton); });
  for (const auto& [rightClick, id] : steps) rightClick ? script.RightClick(id) : script.Help(id);
  script.Click(IDCANCEL);
  sheet.DoModal();
  EXPECT_TRUE(ui.Menus().empty());
  std::vector<std::string> shown;
  for (const auto& popup : ui.WhatsThis()) shown.push_back(Gb2312ToUtf8(popup.text));
  return shown;
}

TEST(ContextHelp, ASheetPassesHelpToThePageShowing) {
  const CScopedHelpTexts texts({{100, Utf8ToGb2312("第一页的编辑框")},
                                {200, Utf8ToGb2312("第二页的编辑框")},
                                {250, Utf8ToGb2312("第二页的确定")}});
  const std::vector<std::pair<bool, int>> steps = {
      {true, SecondPage(kEdit)}, {false, SecondPage(kEdit)}, {false, IDOK}};
  {
    CHelpPropertySheet sheet(IDS_CELL_PROPERTIES);
    EXPECT_EQ(HelpShownOnTheSecondPage(sheet, steps, true),
              (std::vector<std::string>{"第二页的编辑框", "第二页的编辑框", "第二页的确定"}));
  }
  {
    // The sheet's caption may be given as text.
    CHelpPropertySheet sheet(Utf8ToGb2312("帮助"), nullptr);
    EXPECT_EQ(HelpShownOnTheSecondPage(sheet, {{true, SecondPage(kEdit)}}, true),
              (std::vector<std::string>{"第二页的编辑框"}));
  }
  {
    // A sheet of the plain kind keeps help away from its pages.
    CCellProSheet sheet(IDS_CELL_PROPERTIES);
    EXPECT_TRUE(HelpShownOnTheSecondPage(sheet, steps, false).empty());
  }
}

TEST(ContextHelp, ASheetWithoutTextsHasNoHelpButtonAndShowsNothing) {
  CHelpPropertySheet sheet(IDS_CELL_PROPERTIES);
  EXPECT_TRUE(HelpShownOnTheSecondPage(sheet, {{true, SecondPage(kEdit)}, {false, IDOK}}, false).empty());
}

}  // namespace
