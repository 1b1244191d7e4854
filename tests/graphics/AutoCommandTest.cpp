// The auto commands: their syntax and messages, what each hands on to the
// view, frame and host, and the rules that keep a document from starting
// programs or opening anything but documents and web or mail addresses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "graphics/AutoCommandParse.h"
#include "graphics/AutoCommandRunner.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "tests/graphics/CommandTestView.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/support/StandInTable.h"
#include "text/TextObj.h"

namespace {

using Target = CViewServices::CommandTarget;

// Nothing hands m_desktop or m_ui to the runner. Constructing them is enough for the runner's
// beeps, openings and message boxes to reach them, and a second opener built inside a test takes
// over from m_desktop.
class AutoCommand : public ::testing::Test {
 protected:
  // A checkOnly of 1 validates the text without carrying it out. The result is 1 for an accepted
  // command and 0 for a faulty or failed one. A refused web or mail address still counts as 1, so
  // those tests have to look at the beeps and openings as well.
  int Run(const std::string& text, int checkOnly = 0) { return m_runner.RunAutoCommand(&m_view, text, checkOnly); }

  CAutoCommandRunner m_runner;
  CCommandTestView m_view;
  CRecordingDesktopOpener m_desktop;
  ScriptedUiRunner m_ui;
};

// The name is put in upper case and loses its outer blanks, but keeps inner ones. Arguments keep
// their blanks: "print(a, b ,c)" yields "a", " b " and "c". Empty parentheses give one empty
// argument, not none, and a closing parenthesis inside the list separates like a comma, so
// "F(a)b)" yields "a" and "b".
TEST(AutoCommandParse, NamesAndArgumentsAsWritten) {
  struct Case {
    const char* text;
    AutoCommandSyntax syntax;
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {" beep() ", AutoCommandSyntax::kWellFormed, "BEEP", {""}},
      {"BEEP(,)", AutoCommandSyntax::kWellFormed, "BEEP", {"", ""}},
      {"print(a, b ,c)", AutoCommandSyntax::kWellFormed, "PRINT", {"a", " b ", "c"}},
      {"Go To(1)", AutoCommandSyntax::kWellFormed, "GO TO", {"1"}},
      {"F(a)b)", AutoCommandSyntax::kWellFormed, "F", {"a", "b"}},
      {"   \t", AutoCommandSyntax::kEmpty, "", {}},
      {"BEEP", AutoCommandSyntax::kNoOpenParen, "", {}},
      {"BEEP(", AutoCommandSyntax::kNoCloseParen, "", {}},
      {"BEEP)(", AutoCommandSyntax::kNoCloseParen, "", {}},
  };
  for (const Case& c : cases) {
    SAutoCommand command;
    // The name and arguments are compared for the failing texts too: on any syntax other than
    // kWellFormed both must come back empty.
    EXPECT_EQ(ParseAutoCommand(c.text, command), c.syntax) << c.text;
    EXPECT_EQ(command.name, c.name) << c.text;
    EXPECT_EQ(command.args, c.args) << c.text;
  }
}

// A semicolon at the very end adds no empty command, but two in a row leave an empty one between
// them. Callers therefore have to cope with empty entries.
TEST(AutoCommandParse, ListsSplitAtEverySemicolon) {
  EXPECT_EQ(SplitAutoCommands("GOTOPAGE(2);BEEP();"), (std::vector<std::string>{"GOTOPAGE(2)", "BEEP()"}));
  EXPECT_EQ(SplitAutoCommands("A();;B()"), (std::vector<std::string>{"A()", "", "B()"}));
  EXPECT_EQ(SplitAutoCommands("BEEP()"), (std::vector<std::string>{"BEEP()"}));
}

TEST_F(AutoCommand, SyntaxErrorsShowTheirMessagesAndRunNothing) {
  struct Case {
    const char* text;
    int message;
    unsigned flags;
  };
  // One argument is the limit for BEEP and SAVE here. "BEEP()" already counts as one empty
  // argument and passes, while "BEEP(,)" has two and is refused. Missing parentheses bring an
  // error icon; a wrong count or unknown name comes with plain MB_OK.
  const Case cases[] = {
      {"BEEP", 41518, MB_ICONERROR | MB_TASKMODAL},
      {"BEEP(", 41519, MB_ICONERROR | MB_TASKMODAL},
      {"BEEP(,)", 41521, MB_OK},
      {"SAVE(a,b)", 41521, MB_OK},
      {"NOSUCH()", 41520, MB_OK},
      {"beep ()", 41520, MB_OK},  // the blank belongs to the name
  };
  for (const Case& c : cases) {
    // A check reports the same message with the same flags as a real run, so a faulty command is
    // already caught when it is only being validated.
    for (const int checkOnly : {0, 1}) {
      m_ui.ExpectMessage(c.message);
      EXPECT_EQ(Run(c.text, checkOnly), 0) << c.text;
      EXPECT_EQ(m_ui.Messages().back().flags, c.flags) << c.text;
    }
  }
  EXPECT_TRUE(m_view.posted.empty());
  EXPECT_TRUE(m_desktop.beeps.empty());
}

TEST_F(AutoCommand, EmptyTextAndBeep) {
  // Text of blanks alone is a success that does nothing, which lets the empty entries of a split
  // list pass without a message.
  EXPECT_EQ(Run("  "), 1);
  EXPECT_TRUE(m_desktop.beeps.empty());
  EXPECT_EQ(Run(" beep() "), 1);
  EXPECT_EQ(m_desktop.beeps, std::vector<unsigned>{MB_OK});
  EXPECT_EQ(Run("BEEP()", 1), 1);
  EXPECT_EQ(m_desktop.beeps.size(), 1u) << "a check runs nothing";
}

TEST_F(AutoCommand, CommandsArePostedToTheirWindows) {
  struct Case {
    const char* text;
    Target target;
    UINT command;
  };
  // The three targets matter as much as the numbers, because each command must arrive at the
  // window that handles it. The arguments given to SAVE, PRINT and NEWFILE leave the posted
  // command unchanged.
  const Case cases[] = {
      {"SAVE(x)", Target::kFrame, 57603},         {"SAVEAS()", Target::kFrame, 57604},
      {"PRINT(a,b,c)", Target::kView, 57607},     {"PREVIEW()", Target::kFrame, 57609},
      {"PAGESETUP()", Target::kView, 2873},       {"OPENFILEDLG()", Target::kFrame, 57601},
      {"NEWFILE(1,2)", Target::kFrame, 57600},    {"ADDNEWPAGE()", Target::kView, 2915},
      {"ADDNEWSHEET()", Target::kFrame, 33357},   {"FIND()", Target::kView, 57636},
      {"REPLACE()", Target::kView, 57641},        {"EXIT()", Target::kTopLevel, 57665},
  };
  for (const Case& c : cases) {
    m_view.posted.clear();
    // The check comes before the run, so that a post made by mistake during the check is seen on
    // an empty list.
    EXPECT_EQ(Run(c.text, 1), 1) << c.text;
    EXPECT_TRUE(m_view.posted.empty()) << c.text;
    EXPECT_EQ(Run(c.text), 1) << c.text;
    EXPECT_EQ(m_view.posted, (std::vector<CCommandTestView::SPosted>{{c.target, c.command}})) << c.text;
  }
  // These names are known and return 1, yet post nothing. A document that contains them must not
  // bring up the unknown command message.
  for (const char* quiet : {"CLOSEFILE(a)", "SENDFILE()", "FULLSCREEN()", "CHECKBOX()", "MENU(a|b)"}) {
    m_view.posted.clear();
    EXPECT_EQ(Run(quiet), 1) << quiet;
    EXPECT_TRUE(m_view.posted.empty()) << quiet;
  }
}

TEST_F(AutoCommand, SheetsAndScrolling) {
  EXPECT_EQ(Run("ACTIVESHEET(Sheet2)", 1), 1);
  EXPECT_TRUE(m_view.activatedSheets.empty());
  // The sheet name reaches the view as written, in mixed case; only the command name is turned
  // into upper case.
  EXPECT_EQ(Run("ACTIVESHEET(Sheet2)"), 1);
  EXPECT_EQ(m_view.activatedSheets, std::vector<std::string>{"Sheet2"});
  EXPECT_EQ(Run("PAGEUP()"), 1);
  EXPECT_EQ(Run("PAGEDOWN()"), 1);
  EXPECT_EQ(m_view.scrolls, (std::vector<UINT>{CViewServices::kScrollPageUp, CViewServices::kScrollPageDown}));
}

TEST_F(AutoCommand, WinexecStartsNothing) {
  // The check accepts the command and the run refuses it with a message naming the program. Both
  // the desktop and the posted list must stay empty afterwards.
  EXPECT_EQ(Run("WINEXEC(calc.exe)", 1), 1) << "stored commands stay valid";
  m_ui.ExpectMessage("不能执行应用程序:calc.exe!");
  EXPECT_EQ(Run("WINEXEC(calc.exe)"), 0);
  EXPECT_TRUE(m_desktop.opened.empty());
  EXPECT_TRUE(m_view.posted.empty());
}

TEST_F(AutoCommand, WebAddressesOpenOnlyAfterYes) {
  m_ui.ExpectMessage("要打开下面的地址吗?\nhttps://example.org/a?b=1", IDYES);
  EXPECT_EQ(Run("HOMEPAGE(https://example.org/a?b=1)"), 1);
  m_ui.ExpectMessage("要打开下面的地址吗?\nHTTP://example.org", IDNO);
  EXPECT_EQ(Run("HYPERLINK(HTTP://example.org)"), 1);
  m_ui.ExpectMessage("要打开下面的地址吗?\nhtTps://Example.org/A", IDYES);
  EXPECT_EQ(Run("HYPERLINK(htTps://Example.org/A)"), 1);
  EXPECT_EQ(m_desktop.opened, (std::vector<std::string>{"https://example.org/a?b=1", "https://Example.org/A"}));
  EXPECT_TRUE(m_desktop.beeps.empty());
  EXPECT_EQ(m_ui.Messages().back().flags, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(AutoCommand, OtherAddressesAreRefusedWithABeepAndNoQuestion) {
  for (const char* text : {"HOMEPAGE(file:///etc/passwd)", "HYPERLINK(/usr/bin/xterm)", "HOMEPAGE(javascript:x)",
                           "HOMEPAGE(http:///etc/passwd)", "HOMEPAGE(http://a b)", "HYPERLINK()",
                           "HOMEPAGE(smb://host/share)", "EMAIL()"}) {
    // The list is emptied in each round so that the comparison proves exactly one beep for this
    // address.
    m_desktop.beeps.clear();
    EXPECT_EQ(Run(text), 1) << text;
    EXPECT_EQ(m_desktop.beeps, std::vector<unsigned>{MB_ICONWARNING}) << text;
  }
  EXPECT_TRUE(m_desktop.opened.empty());
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(AutoCommand, MailGoesToTheAddressAloneAndAFailedOpenBeeps) {
  // This opener is built after m_desktop and so receives the calls. Its false argument makes every
  // opening fail.
  CRecordingDesktopOpener refusing(false);
  m_ui.ExpectMessage("要打开下面的地址吗?\nsomeone@example.org?cc=x&body=y", IDYES);
  EXPECT_EQ(Run("EMAIL(someone@example.org?cc=x&body=y)"), 1);
  // The characters ?, = and & are escaped as %3F, %3D and %26. Left as they are, they would end
  // the address and let the document fill in further fields of the mail, such as cc and body.
  EXPECT_EQ(refusing.opened, std::vector<std::string>{"mailto:someone@example.org%3Fcc%3Dx%26body%3Dy"});
  EXPECT_EQ(refusing.beeps, std::vector<unsigned>{MB_ICONWARNING});
  EXPECT_EQ(MailtoAddress("\xD5\xC5@a.cn"), "mailto:%E5%BC%A0@a.cn");  // 张, as UTF-8
}

// Two pages, the second with a column of the body text and a table.
class AutoCommandOnSheet : public AutoCommand {
 protected:
  void SetUp() override {
    m_sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect(0, 0, 2100, 2970)));
    m_sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect(0, 0, 2100, 2970)));
    auto column = std::make_unique<CTextObj>(nullptr, CRect(100, 100, 2000, 2800));
    // The number is arbitrary; the page test recognises by it that the tool was given this column.
    column->SetChainId(7);
    m_sheet.GetPage(1)->AddColumn(std::move(column));
    auto table = std::make_unique<CStandInTable>(2, 2);
    m_table = table.get();
    m_sheet.GetPage(1)->AppendObject(std::move(table));
    m_view.SetCurrentWorkForm(&m_sheet);
    m_view.SetCurrentPage(m_sheet.GetPage(0), 0);
  }
  CWorkForm m_sheet;
  // Only a borrowed pointer: the table itself belongs to the second page of m_sheet.
  CBasicObj* m_table = nullptr;
};

// Page numbers count from 1, so the two pages accept 1 and 2 only. Zero, negative numbers,
// letters, an empty argument and a number too long for an integer all give the same message and
// leave the page alone. A fraction is cut off: 1.7 leads to page 1.
TEST_F(AutoCommandOnSheet, GoToPageTakesTheCaretToTheFirstColumn) {
  for (const char* bad : {"GOTOPAGE(0)", "GOTOPAGE(a)", "GOTOPAGE(3)", "GOTOPAGE(-1)", "GOTOPAGE()",
                          "GOTOPAGE(99999999999999999999999)"}) {
    m_ui.ExpectMessage(41627);
    EXPECT_EQ(Run(bad), 0) << bad;
  }
  EXPECT_EQ(m_view.GetCurrentPage(), m_sheet.GetPage(0));
  // Something has to be selected beforehand, or the empty selection after the jump would prove
  // nothing.
  m_view.Select(m_table, false);
  EXPECT_EQ(Run("GOTOPAGE(2)", 1), 1);
  EXPECT_EQ(m_view.GetCurrentPage(), m_sheet.GetPage(0));
  EXPECT_EQ(Run("GOTOPAGE(2)"), 1);
  EXPECT_EQ(m_view.GetCurrentPage(), m_sheet.GetPage(1));
  EXPECT_TRUE(m_view.Selection().empty());
  EXPECT_EQ(m_view.toolChainId, 7);
  EXPECT_EQ(m_view.toolCaret, (TextPos{0, 0, 0}));
  EXPECT_EQ(m_view.zoomsApplied, 1);
  EXPECT_EQ(Run("GOTOPAGE(1.7)"), 1);
  EXPECT_EQ(m_view.GetCurrentPage(), m_sheet.GetPage(0));
}

// The view starts on the first page, which has no table, so the command must search the later
// pages, change the page and select the table. It then posts the same command as FIND().
TEST_F(AutoCommandOnSheet, FindInTableSelectsTheFirstTable) {
  EXPECT_EQ(Run("FINDINTBL()"), 1);
  EXPECT_EQ(m_view.GetCurrentPage(), m_sheet.GetPage(1));
  EXPECT_EQ(m_view.Selection(), std::vector<CBasicObj*>{m_table});
  EXPECT_EQ(m_view.posted, (std::vector<CCommandTestView::SPosted>{{Target::kView, 57636}}));

  CWorkForm empty;
  empty.AddPage(std::make_unique<CTablePage>(nullptr, CRect(0, 0, 2100, 2970)));
  m_view.SetCurrentWorkForm(&empty);
  m_ui.ExpectMessage(41665);
  EXPECT_EQ(Run("FINDINTBL()"), 0);
  m_view.SetCurrentWorkForm(nullptr);
  EXPECT_EQ(Run("FINDINTBL()"), 0) << "no sheet: nothing, no message";
}

// A document folder and the library's folder, each with some files.
class AutoCommandFiles : public AutoCommand {
 protected:
  void SetUp() override {
    m_documentFolder = m_library.Path() + "/reports";
    ASSERT_EQ(::mkdir(m_documentFolder.c_str(), 0700), 0);
    for (const char* name : {"reports/next.vxf", "reports/REPORT.KDC", "reports/notes.txt", "form.vxf", "run.sh"})
      std::ofstream(m_library.Path() + "/" + name) << "x";
    // The document's path is what makes the reports folder the place to look in; without it,
    // relative names could only be found in the library.
    m_view.document.SetPathName(m_documentFolder + "/current.vxf");
  }
  CScopedConfigFolder m_library;
  std::string m_documentFolder;
};

// A relative name is turned into a full path in the document's folder or, as for form.vxf, in the
// library's. The ending is compared without regard to case, as REPORT.KDC shows. The posted number
// is that of OPENFILEDLG(), so the path handed to the view is what distinguishes the two.
TEST_F(AutoCommandFiles, OpensDocumentsFoundBesideTheDocumentOrTheLibrary) {
  EXPECT_EQ(Run("OPENFILE(next.vxf)"), 1);
  EXPECT_EQ(Run("OPENFILE(REPORT.KDC)"), 1);
  EXPECT_EQ(Run("OPENFILE(form.vxf)"), 1);
  const std::string absolute = m_documentFolder + "/next.vxf";
  EXPECT_EQ(Run("OPENFILE(" + absolute + ")"), 1);
  EXPECT_EQ(m_view.openPaths, (std::vector<std::string>{m_documentFolder + "/next.vxf",
                                                        m_documentFolder + "/REPORT.KDC",
                                                        m_library.Path() + "/form.vxf", absolute}));
  EXPECT_EQ(m_view.posted, std::vector<CCommandTestView::SPosted>(4, {Target::kFrame, 57601}));
}

// The messages carry full paths, which shows that the file is looked up first and its ending
// judged afterwards. A name found in neither folder gets a different message, even with a
// document's ending.
TEST_F(AutoCommandFiles, AnyOtherFileIsRefused) {
  m_ui.ExpectMessage("只能打开文档文件: " + m_documentFolder + "/notes.txt");
  EXPECT_EQ(Run("OPENFILE(notes.txt)"), 0);
  m_ui.ExpectMessage("只能打开文档文件: " + m_library.Path() + "/run.sh");
  EXPECT_EQ(Run("OPENFILE(run.sh)"), 0);
  m_ui.ExpectMessage(41550);
  EXPECT_EQ(Run("OPENFILE(missing.vxf)"), 0);
  EXPECT_TRUE(m_view.openPaths.empty());
  EXPECT_TRUE(m_view.posted.empty());
  EXPECT_TRUE(m_desktop.opened.empty());
}

// No runner is built here. The call goes through the free function, so it succeeds only if the
// program's start-up has already registered one.
TEST(AutoCommandInstall, TheCompositionInstallsTheRunner) {
  CCommandTestView view;
  EXPECT_EQ(RunAutoCommand(&view, "PRINT()", 0), 1);
  EXPECT_EQ(view.posted.size(), 1u);
}

}  // namespace
