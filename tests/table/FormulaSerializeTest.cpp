#include <gtest/gtest.h>

#include <vector>

#include "platform/Archive.h"
#include "table/Expression.h"
#include "tests/support/ScriptedUiRunner.h"

TEST(FormulaSerialize, KeepsTheTextWithItsEnd) {
  CExpression stored;
  ScriptedUiRunner ui;
  stored.Compile("1+2");
  CArchive out(CArchive::store);
  stored.Serialize(out);
  const std::vector<uint8_t> bytes = out.TakeBytes();
  // A one-byte length, then the text with its two NUL characters.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{5, '1', '+', '2', 0, 0}));

  CArchive in(bytes);
  CExpression loaded;
  loaded.Serialize(in);
  ASSERT_NE(loaded.GetTree(), nullptr);
  EXPECT_EQ(loaded.GetTree()->kind, kNodeAdd);

  // A stored text that does not parse leaves no tree and shows nothing.
  const std::vector<uint8_t> bad{3, '1', '+', '('};
  CArchive badIn(bad);
  CExpression broken;
  broken.Serialize(badIn);
  EXPECT_EQ(broken.GetTree(), nullptr);
  EXPECT_FALSE(broken.GetErrorText().empty());
  const std::vector<uint8_t> truncated{9, '1'};
  CArchive shortIn(truncated);
  EXPECT_ANY_THROW(CExpression().Serialize(shortIn));
}
