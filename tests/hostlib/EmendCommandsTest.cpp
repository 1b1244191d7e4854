// The revision interface and the reviewer commands as a host drives them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/CheckEmendDlg.h"
#include "hostlib/CommandTable.h"
#include "model/VexelData.h"
#include "platform/MessageLoop.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

// Calls the revision commands by their index in the function table on a unit the test host
// creates, then judges them by the returned records, the document's text and its count of
// revisions. Interface commands go through Call, which passes the address of objPtr; unit commands
// go through CallUnit, which puts the unit argument first. Text reaches the document as window
// messages to the active view, and it becomes a revision only if tracking was switched on before
// it was typed.
enum Command {
  kAddUser = 224,
  kGetCurUser = 226,
  kSetCurUser = 227,
  kGetState = 260,
  kSetState = 261,
  kGetInsColor = 262,
  kSetInsColor = 263,
  kGetDelColor = 264,
  kSetDelColor = 265,
  kFindNext = 266,
  kAccept = 268,
  kRefuse = 270,
};

constexpr int32_t kDefaultColor = 255;

class EmendCommands : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    objPtr = unit;
  }
  void TearDown() override {
    // A failed assertion in SetUp skips the test body but still runs TearDown, so unit can be null
    // here.
    if (unit != nullptr) unit->DestroyWindow();
  }
  // The record gets the address of objPtr itself, not a copy, so a test that sets the member to
  // null presents an empty interface.
  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  SHostArg CallUnit(int command, std::vector<SHostArg> args = {}) {
    args.insert(args.begin(), CTestHost::UnitArg());
    SHostArg result{};
    CommandFunctionTable()[command](&result, int32_t(args.size()), args.data());
    return result;
  }

  CTableView& View() { return *unit->GetActiveView(); }
  CTextTool& Tool() { return *static_cast<CTextTool*>(View().GetTextTool()); }
  // Each byte is its own WM_CHAR, so a double-byte character arrives as two messages. The uint8_t
  // cast keeps a byte of 0x80 or more from turning negative where char is signed.
  void Type(const std::string& gb) {
    for (char c : gb) View().SendMessage(WM_CHAR, uint8_t(c));
  }
  std::string DocText() { return Tool().GetDocText(&View()); }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  void* objPtr = nullptr;
};

TEST_F(EmendCommands, TrackingFollowsTheFlagTheHostSets) {
  EXPECT_EQ(Call(kGetState).m_int, 0);
  Call(kSetState, {Logical(true)});
  EXPECT_EQ(Call(kGetState).m_int, 1);
  Call(kSetState, {Logical(false)});
  EXPECT_EQ(Call(kGetState).m_int, 0);
}

TEST_F(EmendCommands, EachReviewerKeepsItsOwnColoursThroughSaveAndOpen) {
  const std::string doctor = Gb("张医生");
  for (int command : {kGetInsColor, kGetDelColor}) EXPECT_EQ(Call(command, {Text(doctor)}).m_int, kDefaultColor);
  EXPECT_EQ(CallUnit(kAddUser, {Text(doctor)}).m_int, 1);
  // Adding a reviewer who is already there answers 1 again, not an error.
  EXPECT_EQ(CallUnit(kAddUser, {Text(doctor)}).m_int, 1);
  Call(kSetInsColor, {Text(doctor), Int(0x00FF00)});
  Call(kSetDelColor, {Text(doctor), Int(0x7F0000FF)});  // stored as given
  // This name never went through kAddUser, yet its colour is kept. Only the insertion colour is
  // set, so the deletion colour must still read 255 after reopening.
  Call(kSetInsColor, {Text("other"), Int(0x123456)});
  EXPECT_EQ(Call(kGetInsColor, {Text(doctor)}).m_int, 0x00FF00);

  const std::string path = testing::TempDir() + "/emend-colours.kdc";
  ASSERT_TRUE(unit->SaveFile(path));
  ASSERT_TRUE(unit->OpenFile(path, "", false, false));
  EXPECT_EQ(Call(kGetInsColor, {Text(doctor)}).m_int, 0x00FF00);
  EXPECT_EQ(Call(kGetDelColor, {Text(doctor)}).m_int, 0x7F0000FF);
  EXPECT_EQ(Call(kGetInsColor, {Text("other")}).m_int, 0x123456);
  EXPECT_EQ(Call(kGetDelColor, {Text("other")}).m_int, kDefaultColor);
}

TEST_F(EmendCommands, TheCurrentReviewerIsTheOneTheHostNames) {
  const std::string nurse = Gb("李护士");
  CallUnit(kSetCurUser, {Text(nurse)});
  EXPECT_EQ(ResultText(CallUnit(kGetCurUser)), nurse);
  EXPECT_EQ(Call(kGetInsColor, {Text(nurse)}).m_int, kDefaultColor);
}

TEST_F(EmendCommands, AnEmptyInterfaceIsToldAndAnswersNothing) {
  objPtr = nullptr;
  EXPECT_EQ(Call(kGetInsColor, {Text("x")}).m_int64, 0);
  EXPECT_EQ(host.errors, std::vector<std::string>{Gb("指定的接口为空!")});
}

// Two reviewers' insertions, the first accepted and the second rejected by
// the host, leave what the review dialog's buttons leave.
TEST_F(EmendCommands, TwoReviewersAreAcceptedAndRejectedAsTheReviewDialogDoes) {
  ScriptedUiRunner ui;
  // Typed before tracking is on, so it is plain text and the count below is 2, not 3.
  Type("x");
  Call(kSetState, {Logical(true)});
  CallUnit(kSetCurUser, {Text(Gb("张医生"))});
  Type(Gb("甲"));
  CallUnit(kSetCurUser, {Text(Gb("李医生"))});
  Type(Gb("乙"));
  Call(kSetState, {Logical(false)});
  ASSERT_EQ(unit->GetDocData()->CountRevisions(), 2);
  const std::string path = testing::TempDir() + "/emend-two-reviewers.kdc";
  ASSERT_TRUE(unit->SaveFile(path));

  // Typing left the caret behind both insertions; from the start, the first find reaches 甲 and the
  // second 乙.
  Tool().SetCaretToDocStart(&View());
  Call(kFindNext);
  Call(kAccept);
  Call(kFindNext);
  // Has to be announced before the call, since the message comes up while the last revision is
  // being refused.
  ui.ExpectMessage("文档中没有修订。");
  Call(kRefuse);
  const std::string byHost = DocText();
  EXPECT_EQ(unit->GetDocData()->CountRevisions(), 0);
  EXPECT_EQ(byHost, "x" + Gb("甲"));

  unit->GetDocData()->SetModified(0);
  // The file was saved before either decision, so the dialog meets the same two revisions the host
  // commands did.
  ASSERT_TRUE(unit->OpenFile(path, "", false, false));
  CMessageLoop::Get().RunPending();
  ASSERT_EQ(unit->GetDocData()->CountRevisions(), 2);
  Tool().SetCaretToDocStart(&View());
  ui.ExpectModeless(CCheckEmendDlg::kTemplateName);
  View().SendMessage(WM_COMMAND, ID_CHECK_EMENDS);
  CCheckEmendDlg* dialog = View().GetCheckEmendDlg();
  ASSERT_NE(dialog, nullptr);
  for (int button : {CCheckEmendDlg::kFindNext, CCheckEmendDlg::kAccept, CCheckEmendDlg::kFindNext,
                     CCheckEmendDlg::kReject}) {
    if (button == CCheckEmendDlg::kReject) ui.ExpectMessage("文档中没有修订。");
    dialog->UserClick(button);
  }
  EXPECT_EQ(DocText(), byHost);
  dialog->UserClick(IDCANCEL);
}

}  // namespace
