// The settings a host gives the library beside its commands, through notify
// code 9: each unit's own, the shared ones, and the calls that name nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostlib/FieldRequestTexts.h"
#include "hostlib/HostRecords.h"
#include "hostlib/LibraryDescriptor.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextEditor.h"
#include "view/TableView.h"

namespace {

// Sends extension calls through the library's notify entry to two live units, numbered 1 and 2, so
// a test can set a value through one and look for it, or its absence, in the other. Run packs the
// operation, the unit number and up to three arguments into the call record. Results are read back
// through a second call, from a unit's getters or from the shared state. The record condition and
// the paragraph break value belong to no unit and outlive the windows, so TearDown must reset them
// or the next test starts from the last one's values.
class UnitExtension : public testing::Test {
 protected:
  void SetUp() override {
    first = host.Create({}, 1);
    second = host.Create({}, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Runs whatever creating the two windows has posted, so that none of it arrives in the middle
    // of a test.
    CMessageLoop::Get().RunPending();
  }
  void TearDown() override {
    SetRecordCondition({});
    SetParagraphBreakIndent(2);
    // TearDown runs even when an ASSERT stopped SetUp, so either pointer may still be null here.
    if (first != nullptr) first->DestroyWindow();
    if (second != nullptr) second->DestroyWindow();
  }
  // The call as a host lays it out, on the unit (1, unitId).
  static intptr_t Run(intptr_t operation, int32_t unitId, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    // The record lives on this stack frame, so its address is good only until the call returns.
    // The fourth argument slot stays 0.
    SHostExtensionCall call{operation, 1, unitId, {a, b, c, 0}};
    return vexellib_ProcessNotifyLib(kLibExtension, reinterpret_cast<intptr_t>(&call), 0);
  }
  static intptr_t Text(const char* text) { return reinterpret_cast<intptr_t>(text); }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* first = nullptr;
  CUnitWnd* second = nullptr;
};

TEST_F(UnitExtension, CallsThatNameNothingAnswerZero) {
  // Nothing is named by a null record, by an operation 100 past a real one, by operation 0, or by
  // unit 9, which SetUp never created.
  EXPECT_EQ(vexellib_ProcessNotifyLib(kLibExtension, 0, 0), 0);
  EXPECT_EQ(Run(kExtIsRecalcSuspended + 100, 1), 0);
  EXPECT_EQ(Run(0, 1), 0);
  EXPECT_EQ(Run(kExtSetRecalcSuspended, 9, 1), 0);
  // The call for unit 9 must not have landed on another unit; the same call then works for unit 1
  // and leaves unit 2 alone.
  EXPECT_FALSE(first->IsRecalcSuspended());
  EXPECT_EQ(Run(kExtSetRecalcSuspended, 1, 1), 1);
  EXPECT_EQ(Run(kExtIsRecalcSuspended, 1), 1);
  EXPECT_EQ(Run(kExtIsRecalcSuspended, 2), 0);
}

TEST_F(UnitExtension, TheFtpAccountAndTheRemoteServerAreEachUnitsOwn) {
  EXPECT_EQ(Run(kExtSetFtpAccount, 1, Text("ftp.example"), Text("reader"), Text("secret")), 1);
  EXPECT_EQ(first->GetFtpAccount().server, "ftp.example");
  EXPECT_EQ(first->GetFtpAccount().user, "reader");
  EXPECT_EQ(first->GetFtpAccount().password, "secret");
  EXPECT_EQ(second->GetFtpAccount().server, "");
  EXPECT_EQ(second->GetFtpAccount().password, "");
  // Now the other way round: set on the second unit, absent from the first.
  EXPECT_EQ(Run(kExtSetRemoteServer, 2, Text("http://records.example/")), 1);
  EXPECT_EQ(second->GetRemoteServer().baseUrl, "http://records.example/");
  EXPECT_EQ(first->GetRemoteServer().baseUrl, "");
}

TEST_F(UnitExtension, TheParagraphBreakValueStopsAtTen) {
  // The starting value, which TearDown restores with the same 2.
  EXPECT_EQ(Run(kExtGetParagraphBreak, 1), 2);
  struct SCase {
    intptr_t set, stored;
  };
  // Only the upper end is limited: 15 is stored as 10, while -3 is kept as given.
  for (const SCase c : {SCase{15, 10}, SCase{-3, -3}, SCase{10, 10}, SCase{0, 0}}) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(Run(kExtSetParagraphBreak, 1, c.set), 1);
    // Set through unit 1 but read through unit 2, which shows that the value is shared.
    EXPECT_EQ(Run(kExtGetParagraphBreak, 2), c.stored);
  }
}

TEST_F(UnitExtension, SetPictureColorOneAsksForAColour) {
  const uint32_t initial = first->GetPictureSetting();
  {
    ScriptedUiRunner ui;
    ui.ExpectColourDialogCancel();
    // A cancelled dialog still answers 1, so the answer does not tell whether a colour was chosen;
    // the unchanged setting does.
    EXPECT_EQ(Run(kExtSetPictureColor, 1, 1), 1);
  }
  EXPECT_EQ(first->GetPictureSetting(), initial);
  {
    ScriptedUiRunner ui;
    ui.ExpectColourDialog(RGB(10, 20, 30));
    Run(kExtSetPictureColor, 1, 1);
    // Black is offered first.
    ASSERT_EQ(ui.ColourDialogs().size(), 1u);
    EXPECT_EQ(ui.ColourDialogs()[0].colour, RGB(0, 0, 0));
  }
  EXPECT_EQ(first->GetPictureSetting(), uint32_t(RGB(10, 20, 30)));
  // Any other value is stored without a dialog.
  Run(kExtSetPictureColor, 1, 255);
  EXPECT_EQ(first->GetPictureSetting(), 255u);
  EXPECT_EQ(second->GetPictureSetting(), initial);
}

// The condition stays one value of each field, whatever its text holds.
TEST_F(UnitExtension, TheRecordConditionIsStoredQuotedOrRefused) {
  struct SCase {
    const char* text;
    intptr_t taken;
    const char* stored;
  };
  // Numbers stay bare and other values are quoted with inner quotes doubled, so the Or in the
  // third row ends up inside the text of name. Refused are a missing name, sign or value, a name
  // starting with a digit, a dangling And, an unclosed quote, and anything but And after a closed
  // one.
  const SCase cases[] = {
      {"ID = 7", 1, "ID = 7"},
      {"name = 'O''Brien'", 1, "name = 'O''Brien'"},
      {"name = x' Or '1'='1 -- c", 1, "name = 'x'' Or ''1''=''1 -- c'"},
      {"a_1 = 2.5 And b = two words", 1, "a_1 = 2.5 And b = 'two words'"},
      {"\xD0\xD5\xC3\xFB = \xD5\xC5", 1, "\xD0\xD5\xC3\xFB = '\xD5\xC5'"},
      {"no equals sign", 0, nullptr},
      {"1st = 2", 0, nullptr},
      {"a = 1 And ", 0, nullptr},
      {"a = 'open", 0, nullptr},
      {"a = 'x' Or b = 1", 0, nullptr},
      {"a = ", 0, nullptr},
      {"= 1", 0, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Set again for each row, so a refusal shows as the old condition kept, not as an empty one.
    SetRecordCondition("kept = 1");
    EXPECT_EQ(Run(kExtSetRecordCondition, 1, Text(c.text)), c.taken);
    EXPECT_EQ(GetSharedRecordCondition(), c.stored != nullptr ? c.stored : "kept = 1");
  }
  // Empty text is not refused: it clears the condition.
  EXPECT_EQ(Run(kExtSetRecordCondition, 1, Text("")), 1);
  EXPECT_EQ(GetSharedRecordCondition(), "");
}

TEST_F(UnitExtension, NamedValuesGoThroughTheSheetsChannel) {
  CWorkForm* sheet = first->GetActiveWorkForm();
  auto table = std::make_unique<CTableFrame>(first->GetDocData(), CRect(200, 300, 800, 400), 1, 2);
  table->GetCell(0, 1)->SetFieldName("Name");
  // The page takes ownership of the table in the next line; this plain pointer is for looking
  // only.
  CTableFrame* placed = table.get();
  sheet->GetPage(0)->AppendObject(std::move(table));
  EXPECT_EQ(Run(kExtSetNamedValue, 1, Text("name"), Text("Zhang\r\nSan")), 1);
  // As it stands: no paragraph marks made of its line breaks.
  EXPECT_EQ(placed->GetCell(0, 1)->GetTextString(), "Zhang\r\nSan");
  // The answer is the address of the text, or 0 when no field matches. The name is compared
  // without regard to case.
  auto* answer = reinterpret_cast<const char*>(Run(kExtGetNamedValue, 1, Text("NAME")));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(std::string(answer), "Zhang\r\nSan");
  EXPECT_EQ(Run(kExtGetNamedValue, 1, Text("Nobody")), 0);
  EXPECT_EQ(Run(kExtGetNamedValue, 2, Text("Name")), 0);
}

}  // namespace
