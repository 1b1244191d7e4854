/*
 * Checks when two runs may merge, when new text may join a run and when two format records match.
 * Runs are built from cell strings without a view or parent, and tables pair the text classes:
 * single-byte, double-byte, a bare mark, a mark with text, and empty. Unequal formats rule out a
 * match in all three functions, and the text class decides the rest. SameRunFormat and CanJoinRun
 * differ on the bare mark.
 */
#include <gtest/gtest.h>

#include "tests/support/GbText.h"
#include "tests/text/TextCells.h"
#include "text/RunCompare.h"
#include "text/Sentence.h"

namespace {

std::unique_ptr<CSentence> MakeRun(const std::string& cells, const SenAttrib& format = SenAttrib()) {
  return std::make_unique<CSentence>(nullptr, nullptr, CRect(0, 0, 100, 50), cells, format);
}

SenAttrib Bold() {
  SenAttrib f;
  f.m_nWeight = 700;
  return f;
}

// The run texts by class: single-byte unless said otherwise.
const std::string kEmpty;
const std::string kAscii = Cells("ab");
const std::string kChinese = Cells(Gb("中文"));
const std::string kMarkAscii = kMarkCell + Cells("ab");
const std::string kMarkChinese = kMarkCell + Cells(Gb("中文"));  // double-byte

TEST(RunCompare, SameRunFormatByTextClass) {
  struct Case {
    const char* what;
    std::string a;
    std::string b;
    bool same;
  };
  const Case cases[] = {
      {"two single-byte runs", kAscii, Cells("x"), true},
      {"two double-byte runs", kChinese, Cells(Gb("字")), true},
      {"single- and double-byte", kAscii, kChinese, false},
      {"a bare mark joins double-byte text", kMarkCell, kChinese, true},
      {"a bare mark joins single-byte text", kAscii, kMarkCell, true},
      {"a mark with text keeps its text's class", kMarkAscii, kChinese, false},
      {"a mark with Chinese text", kMarkChinese, kChinese, true},
      {"a mark with single-byte text", kMarkAscii, kAscii, true},
      {"an empty run counts as single-byte", kEmpty, kAscii, true},
      {"an empty run and double-byte text", kChinese, kEmpty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asked in both orders, because the answer must not depend on which run comes first.
    EXPECT_EQ(SameRunFormat(*MakeRun(c.a), *MakeRun(c.b)), c.same);
    EXPECT_EQ(SameRunFormat(*MakeRun(c.b), *MakeRun(c.a)), c.same);
    // Another format never merges, whatever the class.
    EXPECT_FALSE(SameRunFormat(*MakeRun(c.a), *MakeRun(c.b, Bold())));
  }
}

TEST(RunCompare, RunsWithAnEmbeddedObjectNeverMerge) {
  auto withObject = MakeRun(kAscii);
  withObject->SetInlineObject(std::make_unique<CBasicObj>(CRect(0, 0, 10, 10)));
  EXPECT_FALSE(SameRunFormat(*withObject, *MakeRun(kAscii)));
  EXPECT_FALSE(SameRunFormat(*MakeRun(kAscii), *withObject));
  // Even a run compared with itself fails: the object alone forbids the merge, though text and
  // format are equal.
  EXPECT_FALSE(SameRunFormat(*withObject, *withObject));
}

TEST(RunCompare, CanJoinRun) {
  struct Case {
    const char* what;
    std::string text;
    bool singleByte;
    bool join;
  };
  const Case cases[] = {
      {"single-byte into single-byte", kAscii, true, true},
      {"double-byte into single-byte", kAscii, false, false},
      {"double-byte into double-byte", kChinese, false, true},
      {"single-byte into double-byte", kChinese, true, false},
      // A bare mark classes as double-byte, unlike SameRunFormat's exception.
      {"double-byte after a bare mark", kMarkCell, false, true},
      {"single-byte after a bare mark", kMarkCell, true, false},
      {"single-byte into a mark with text", kMarkAscii, true, true},
      {"single-byte into an empty run", kEmpty, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = MakeRun(c.text);
    // The flag gives the class of the new text, which must equal the class of the run. The text
    // itself is not needed for the answer.
    EXPECT_EQ(CanJoinRun(*run, SenAttrib(), c.singleByte), c.join);
    EXPECT_FALSE(CanJoinRun(*run, Bold(), c.singleByte));
  }
  // A revision mark is part of the format.
  SenAttrib marked;
  marked.AddEmend(Gb("管理员"), 1, 46000.5);
  // A format that differs only by a revision mark keeps new text out of an unmarked run; with the
  // same mark on both sides it may join.
  EXPECT_FALSE(CanJoinRun(*MakeRun(kAscii), marked, true));
  EXPECT_TRUE(CanJoinRun(*MakeRun(kAscii, marked), marked, true));
}

TEST(RunCompare, SameFormatRecords) {
  const SenAttrib plain;
  // Each format comes with its own flag, and the flags must be equal as well as the formats. Two
  // false flags match just as two true ones do.
  EXPECT_TRUE(SameFormatRecords(plain, true, SenAttrib(), true));
  EXPECT_TRUE(SameFormatRecords(plain, false, SenAttrib(), false));
  EXPECT_FALSE(SameFormatRecords(plain, true, SenAttrib(), false));
  EXPECT_FALSE(SameFormatRecords(plain, true, Bold(), true));
  SenAttrib face;
  face.m_strFaceName = "Arial";
  EXPECT_FALSE(SameFormatRecords(plain, false, face, false));
}

}  // namespace
