/*
 * Checks that a string held in one pointer reads, copies, moves and compares like an ordinary
 * string, and that an empty text equals a default one however it came to be empty.
 */
#include <gtest/gtest.h>

#include "base/CompactString.h"

namespace {

TEST(CompactString, CostsOnePointerAndReadsAsAString) {
  static_assert(sizeof(CCompactString) == sizeof(void*));
  CCompactString text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.str(), "");
  EXPECT_STREQ(text.c_str(), "");
  text = "=sum(A1:C1)";
  const std::string& read = text;
  EXPECT_EQ(read, "=sum(A1:C1)");
  EXPECT_EQ(text.size(), 11u);
  text = std::string();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text, CCompactString());
}

TEST(CompactString, CopiesAreIndependent) {
  CCompactString a = "姓名";
  CCompactString b = a;
  // Changing the copy through edit() must not reach a, which would happen if both shared one
  // buffer.
  b.edit() += "2";
  EXPECT_EQ(a, "姓名");
  EXPECT_EQ(b, std::string("姓名2"));
  a = b;
  EXPECT_EQ(a, b);
  CCompactString moved = std::move(b);
  EXPECT_EQ(moved, "姓名2");
  // An empty text made for editing equals one never made.
  CCompactString edited;
  edited.edit();
  EXPECT_TRUE(edited.empty());
  EXPECT_EQ(edited, CCompactString());
}

}  // namespace
