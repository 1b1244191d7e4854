/*
 * Checks how a view copies objects that carry a use password, and how it pairs typed bytes into
 * double-byte characters. The clipboard test plays the password prompt by script and then reads
 * the clipboard back to see which objects went along. The typing test feeds bytes to two views by
 * turns.
 */
#include <gtest/gtest.h>

#include "model/BasicObj.h"
#include "model/ObjectClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"
#include "view/TableView.h"

namespace {

constexpr char kPrompt[] = "VEXEL_IDD_INPUT_PASSWORD_DLG";
constexpr int kPasswordEdit = 1018;

// A seal: an object with a use password.
class CTestSeal : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  std::string GetPassword() const override { return m_strPassword; }
  void SetPassword(std::string password) override { m_strPassword = std::move(password); }
  std::string m_strPassword;
};

// Returns new objects owned by the caller, so the tests compare rectangles and not pointers.
std::vector<std::unique_ptr<CBasicObj>> ReadBack() {
  std::vector<std::unique_ptr<CBasicObj>> list;
  EXPECT_EQ(GetObjectsFromClipboard(nullptr, &list), 1);
  return list;
}

TEST(TableViewClipboard, ObjectsWithAUsePasswordGoOnlyWithIt) {
  CTableView view;
  CBasicObj plain(CRect(0, 0, 10, 10));
  CTestSeal seal(CRect(20, 20, 40, 40));
  seal.SetPassword("seal");
  std::vector<CBasicObj*> objects{&plain, &seal};

  ScriptedUiRunner ui;
  ui.ExpectDialog(kPrompt)
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "印章密码"); })
      .SetText(kPasswordEdit, "seal")
      .Click(IDOK);
  ASSERT_TRUE(view.CopyToClipboard(objects));
  std::vector<std::unique_ptr<CBasicObj>> both = ReadBack();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1]->GetRect(), CRect(20, 20, 40, 40));

  // Cancelling the prompt leaves out the seal alone. The copy still succeeds with the plain
  // object.
  ui.ExpectDialog(kPrompt).Click(IDCANCEL);
  ASSERT_TRUE(view.CopyToClipboard(objects));
  std::vector<std::unique_ptr<CBasicObj>> kept = ReadBack();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->GetRect(), CRect(0, 0, 10, 10));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// Two window units in one process: a lead byte typed into one view waits for
// its own trail byte and never joins the next character typed into another.
TEST(TableViewTyping, EachViewWaitsForItsOwnTrailByte) {
  CTableView first;
  CTableView second;
  uint16_t code = 0;
  EXPECT_EQ(first.CombineTypedChar(0xD6, code), 0);
  EXPECT_EQ(second.CombineTypedChar('a', code), 1);
  EXPECT_EQ(code, 'a');
  EXPECT_EQ(first.CombineTypedChar(0xD0, code), 1);
  // The lead byte sits in the low half and the trail byte in the high half: 0xD6 then 0xD0 gives
  // 0xD0D6.
  EXPECT_EQ(code, 0xD0D6);
}

}  // namespace
