/*
 * Checks the square seal's two passwords, its number and its stored records. The edit password
 * opens the text for editing through the seal services, while the usage password is asked by the
 * document UI before a copy is made. The fixture's services script the password answers and log
 * each question, so a test can tell a cancelled prompt from an accepted one. Record tests patch or
 * shorten the newest fixture to stand for other schemas.
 */
#include <gtest/gtest.h>

#include "graphics/RectSeal.h"
#include "model/ViewServices.h"
#include "tests/graphics/SealTestServices.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"

namespace {

class RectSealTest : public testing::Test {
 protected:
  CTestSealServices services;
  CViewServices view;
};

// The first item with the command's id decides, so a wrong caption gives the same false as a
// missing item.
bool HasSealPasswordItem(const CMenuData& menu) {
  for (const CMenuItem& item : menu) {
    if (item.id == CRectSeal::kSealPasswordCommand) return item.text == Gb("设置印章密码...");
  }
  return false;
}

TEST_F(RectSealTest, ANewSealHasANumberItsCopyKeepsIt) {
  // GoogleTest builds a new fixture for each test, so the numbering starts over and the first seal
  // gets 1.
  CRectSeal seal(nullptr, CRect(10, 20, 210, 250), nullptr, Gb("方型印章"));
  EXPECT_EQ(seal.GetAntiForgeryNumber(), 1);
  EXPECT_EQ(seal.GetText(), Gb("方型印章"));
  seal.SetEditPassword("Ed");
  auto copy = DynamicDowncast<CRectSeal>(seal.Clone());
  ASSERT_TRUE(copy) << "only an edit password: no prompt";
  EXPECT_EQ(copy->GetAntiForgeryNumber(), 1) << "the fresh number made for the copy is replaced";
  EXPECT_EQ(copy->GetEditPassword(), "Ed");
  EXPECT_EQ(copy->GetRect(), CRect(10, 20, 210, 250));
  EXPECT_EQ(copy->GetText(), Gb("方型印章"));
  EXPECT_EQ(seal.GetPassword(), "Ed") << "the common password slot is the edit password";
}

TEST_F(RectSealTest, AUsagePasswordGuardsCopies) {
  auto seal = LoadObject<CRectSeal>(LoadHexFixture("objects/rect-seal-2002.hex"));
  ASSERT_TRUE(seal);
  CFakeDocumentUi ui;
  // Answers are used in order: the first Clone is cancelled and returns null, the second is
  // accepted. The UI object has to exist before the first Clone asks.
  ui.promptAnswers = {false, true};
  EXPECT_EQ(seal->Clone(), nullptr);
  auto copy = DynamicDowncast<CRectSeal>(seal->Clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(ui.prompts[0].caption, Gb("印章密码"));
  EXPECT_EQ(ui.prompts[0].password, "Us");
  EXPECT_EQ(copy->GetUsagePassword(), "Us");
  EXPECT_EQ(copy->GetAntiForgeryNumber(), 4321);
}

TEST_F(RectSealTest, OnlyADoubleClickAfterTheEditPasswordEntersTheText) {
  CRectSeal seal(nullptr, CRect(0, 0, 200, 230), nullptr, "AB");
  // Asking for activation directly must fail; otherwise the text could be edited without the edit
  // password.
  seal.SetActive(&view, 1);
  EXPECT_EQ(seal.IsActive(), 0) << "the common slot never activates";
  EXPECT_EQ(seal.HitTest(&view, CPoint(0, 0), 0), 0);
  CMenuData closed;
  seal.AddMenuItems(closed);
  EXPECT_TRUE(HasSealPasswordItem(closed));

  seal.SetEditPassword("Ed");
  // One answer for each double click: the first leaves the seal inactive, the second activates it.
  services.passwordAnswers = {false, true};
  seal.OnLButtonDblClk(&view, 0, CPoint(50, 50));
  EXPECT_EQ(seal.IsActive(), 0) << "cancelled";
  seal.OnLButtonDblClk(&view, 0, CPoint(50, 50));
  EXPECT_EQ(seal.IsActive(), 1);
  ASSERT_EQ(services.asked.size(), 2u);
  EXPECT_EQ(services.asked[0].expected, "Ed");
  EXPECT_EQ(services.asked[0].number, seal.GetAntiForgeryNumber());
  CMenuData editing;
  seal.AddMenuItems(editing);
  EXPECT_FALSE(HasSealPasswordItem(editing)) << "not while its text is edited";
}

TEST_F(RectSealTest, RecordsByteForByteInEverySchema) {
  const std::vector<uint8_t> newest = LoadHexFixture("objects/rect-seal-2002.hex");
  auto seal = LoadObject<CRectSeal>(newest);
  ASSERT_TRUE(seal);
  EXPECT_EQ(seal->GetEditPassword(), "Ed");
  EXPECT_EQ(seal->GetAntiForgeryNumber(), 4321);
  EXPECT_EQ(seal->GetUsagePassword(), "Us");
  EXPECT_EQ(seal->GetLineStyle(0), 104);
  EXPECT_EQ(StoreObject(seal.get()), newest);

  // 2001 is 2002 without the usage password, and is saved back as 2002.
  std::vector<uint8_t> older(newest.begin(), newest.end() - 3);
  // The three bytes cut off above are the usage password "Us", a length byte and two characters.
  // Byte 2 is the low byte of the schema, so 0xD1 makes it 2001.
  older[2] = 0xD1;
  auto loaded = LoadObject<CRectSeal>(older);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetUsagePassword(), "");
  std::vector<uint8_t> saved = StoreObject(loaded.get());
  EXPECT_EQ(saved[2], 0xD2);
  // The first three bytes are left out because the schema differs, and the last saved byte is the
  // zero length of the empty password. What lies between must match the older record exactly.
  EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 3, saved.end() - 1),
            std::vector<uint8_t>(older.begin() + 3, older.end())) << "an empty usage password follows";

  auto oldest = LoadObject<CRectSeal>(LoadHexFixture("objects/rect-seal-2000.hex"));
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->GetAntiForgeryNumber(), 4321);
  EXPECT_EQ(oldest->GetWrapMargins(), CRect(25, 0, 25, 0));
}

TEST_F(RectSealTest, TruncatedAndUnknownRecordsAreRefused) {
  ExpectEveryPrefixFails<CRectSeal>(LoadHexFixture("objects/rect-seal-2002.hex"));
  ExpectEveryPrefixFails<CRectSeal>(LoadHexFixture("objects/rect-seal-2000.hex"));
  // 0xCF is schema 1999, one below the oldest accepted, and 0xD3 is 2003, one above the newest.
  for (uint8_t schema : {0xCF, 0xD3}) {
    std::vector<uint8_t> bytes = LoadHexFixture("objects/rect-seal-2002.hex");
    bytes[2] = schema;
    ExpectLoadFailure<CRectSeal>(bytes, CArchiveException::badSchema);
  }
}

}  // namespace
