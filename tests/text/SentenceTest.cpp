/*
 * Checks what a run of text, CSentence, stores, copies, accepts and edits. The archive tests
 * compare stored bytes with hex fixtures, load them again, and feed in cut or altered bytes, where
 * a refusal has to be a CArchiveException. The copy tests follow ownership: a run owns its
 * embedded object and revision info, while its format only points at the object. The setters are
 * called with a null view and have to work without one. Editing needs a row, because the caret
 * offset lives there and not in the run.
 */
#include <gtest/gtest.h>

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/HeadlessWindowServices.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/text/FakeRow.h"
#include "tests/text/TextCells.h"
#include "text/AttributeEmend.h"
#include "text/EmendInfo.h"
#include "text/Sentence.h"

namespace {

using Bytes = std::vector<uint8_t>;


// A run in a fake row, the row's caret at the given offset.
struct RunInRow {
  // Declared before the run, whose constructor is handed its address.
  CFakeRow row;
  CSentence run;
  RunInRow(const std::string& cells, int caret) : run(nullptr, &row, CRect(0, 0, 100, 40), cells, SenAttrib()) {
    row.m_caret.offset = caret;
  }
};

}  // namespace

// The bytes have to match in both directions: the run stores as the fixture, and the fixture loads
// as a run whose format equals a fresh SenAttrib.
TEST(SentenceArchive, DefaultFormatStoresAnEmptyList) {
  CSentence run(nullptr, nullptr, CRect(10, 20, 70, 60), Cells("ab"), SenAttrib());
  const Bytes bytes = LoadHexFixture("text/run-default.hex");
  EXPECT_EQ(StoreObject(&run), bytes);
  auto back = LoadObject<CSentence>(bytes);
  EXPECT_EQ(back->GetSenText(), Cells("ab"));
  EXPECT_EQ(back->GetRect(), CRect(10, 20, 70, 60));
  EXPECT_TRUE(back->Format() == SenAttrib());
}

TEST(SentenceArchive, EmbeddedObjectAndRevisionRoundTrip) {
  CSentence run(nullptr, nullptr, CRect(0, 0, 50, 30), std::string("\x16\0", 2), SenAttrib());
  run.SetInlineObject(std::make_unique<CBasicObj>(CRect(0, 0, 50, 30)));
  run.AddEmend("B", kEmendInserted, 44928.4375);
  const Bytes bytes = LoadHexFixture("text/run-embedded-emend.hex");
  EXPECT_EQ(StoreObject(&run), bytes);

  auto back = LoadObject<CSentence>(bytes);
  ASSERT_NE(back->GetInlineObject(), nullptr);
  EXPECT_EQ(back->GetInlineObject()->GetParent(), back.get());
  EXPECT_EQ(back->GetInlineObject()->GetRect(), CRect(0, 0, 50, 30));
  // The format's pointer has to be set again on loading, to the new object that this run owns.
  EXPECT_EQ(back->Format().m_pFollowObj, back->GetInlineObject());
  ASSERT_NE(back->Format().GetEmendInfo(), nullptr);
  EXPECT_TRUE(back->Format().GetEmendInfo()->IsEqual(run.Format().GetEmendInfo()));
  // The embedded object sets the line height: 30 in 0.1 mm is 300 in 0.01 mm.
  EXPECT_EQ(back->GetLineHeight(), 300);
  // Written again, byte for byte the same.
  EXPECT_EQ(StoreObject(back.get()), bytes);
}

// Each cut, from one byte up to one short of the whole, must throw, so that a shortened run is not
// taken for a complete one.
TEST(SentenceArchive, TruncatedAndCorruptRunsFailCleanly) {
  const Bytes good = LoadHexFixture("text/run-embedded-emend.hex");
  for (size_t n = 1; n < good.size(); ++n) {
    const Bytes cut(good.begin(), good.begin() + n);
    CArchive ar(cut);
    EXPECT_THROW(ar.ReadOwned<CSentence>(), CArchiveException) << n;
  }
  // The attribute list holds a revision mark itself rather than an attribute.
  Bytes bad(good.begin(), good.begin() + 15 + 16);
  // These bytes follow the first 15 + 16 of the good run, so the failure comes from the list and
  // not from what stands before it.
  const Bytes tail = {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'E', 'm', 'e', 'n', 'd',
                      0x01, 'B',  0x02, 0x00, 0,    0,    0,    0,    0,    0,    0,   0,   0x00};
  bad.insert(bad.end(), tail.begin(), tail.end());
  CArchive ar(bad);
  // Caught by hand because EXPECT_THROW would not show the cause.
  try {
    ar.ReadOwned<CSentence>();
    FAIL() << "accepted";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
}

TEST(SentenceArchive, TwoEmbeddedObjectsInADamagedListNeitherLeakNorDoubleFree) {
  // Two id-29 entries: the run takes the last one read; the other goes with its entry.
  Bytes bytes = {0xFF, 0xFF, 0xD0, 0x07, 0x09, 0x00, 'C', 'S', 'e', 'n', 't', 'e', 'n', 'c', 'e'};
  bytes.insert(bytes.end(), 16, 0);
  const Bytes entry = {0x1D, 0x00, 0xFF, 0xFF, 0xD0, 0x07, 0x09, 0x00, 'C', 'B', 'a', 's', 'i', 'c', 'O', 'b', 'j'};
  const Bytes objectBody(24, 0);
  bytes.insert(bytes.end(), {0x02, 0x00, 0xFF, 0xFF, 0xD0, 0x07, 0x11, 0x00});
  for (char c : std::string("CAttrib_FollowObj")) bytes.push_back(uint8_t(c));
  bytes.insert(bytes.end(), entry.begin(), entry.end());
  bytes.insert(bytes.end(), objectBody.begin(), objectBody.end());
  // The second entry names its classes by index: CAttrib_FollowObj 3, CBasicObj 5.
  bytes.insert(bytes.end(), {0x03, 0x80, 0x1D, 0x00, 0x05, 0x80});
  bytes.insert(bytes.end(), objectBody.begin(), objectBody.end());
  bytes.insert(bytes.end(), {0x02, 0x16, 0x00});
  auto run = LoadObject<CSentence>(bytes);
  ASSERT_NE(run->GetInlineObject(), nullptr);
  ASSERT_EQ(run->GetAttribList().size(), 2u);
  // Both entries stay in the list, and the second one holds the run's object.
  EXPECT_EQ(AttribObject(run->GetAttribList()[1]->GetValue()), run->GetInlineObject());
}

// The two runs must share nothing that either of them frees: object and revision info are new in
// the clone, and its format points at its own object. The clone starts without a parent, though
// the original sits in a row.
TEST(SentenceCopy, CloneOwnsItsOwnObjectAndRevisionInfo) {
  CFakeRow row;
  CSentence run(nullptr, &row, CRect(5, 6, 55, 36), std::string("\x16\0", 2), SenAttrib());
  run.SetInlineObject(std::make_unique<CBasicObj>(CRect(0, 0, 50, 30)));
  run.AddEmend("A", kEmendDeleted, 1);
  run.SetFontWeight(nullptr, 700);
  run.SetSingleByteFlag(0);

  auto clone = run.Clone();
  auto* copy = DynamicDowncast<CSentence>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_EQ(copy->GetRect(), CRect(5, 6, 55, 36));
  EXPECT_EQ(copy->GetFontWeight(), 700);
  EXPECT_EQ(copy->GetSingleByteFlag(), 0);
  ASSERT_NE(copy->GetInlineObject(), nullptr);
  EXPECT_NE(copy->GetInlineObject(), run.GetInlineObject());
  EXPECT_EQ(copy->GetInlineObject()->GetParent(), copy);
  EXPECT_EQ(copy->Format().m_pFollowObj, copy->GetInlineObject());
  EXPECT_NE(copy->Format().GetEmendInfo(), run.Format().GetEmendInfo());
  EXPECT_TRUE(copy->Format().GetEmendInfo()->IsEqual(run.Format().GetEmendInfo()));

  // Copying a run without an object over one with an object releases it.
  CSentence plain(nullptr, nullptr, CRect(), Cells("x"), SenAttrib());
  // The old object goes, and the format's pointer has to go with it, or it would point at freed
  // memory.
  copy->CopyFrom(plain);
  EXPECT_EQ(copy->GetInlineObject(), nullptr);
  EXPECT_EQ(copy->Format().m_pFollowObj, nullptr);
  EXPECT_EQ(copy->Format().GetEmendInfo(), nullptr);

  CSentence constructed(run);
  EXPECT_NE(constructed.GetInlineObject(), nullptr);
}

// A format only borrows the object in m_pFollowObj. Here foreign belongs to the test, so a run
// that took the pointer would come to own what is not its own. The revision info is duplicated
// instead.
TEST(SentenceCopy, ConstructionWithAFormatTakesNoObject) {
  CBasicObj foreign;
  SenAttrib format;
  format.m_pFollowObj = &foreign;
  format.AddEmend("A", kEmendInserted, 1);
  CSentence run(nullptr, nullptr, CRect(), Cells(Gb("中文")), format);
  EXPECT_EQ(run.Format().m_pFollowObj, nullptr);
  EXPECT_NE(run.Format().GetEmendInfo(), format.GetEmendInfo());
  EXPECT_EQ(run.GetSingleByteFlag(), 0);
  // A mark in front makes the flag 1 even with Chinese text behind it.
  EXPECT_EQ(CSentence(nullptr, nullptr, CRect(), kMarkCell + Cells(Gb("中")), format).GetSingleByteFlag(), 1);
  EXPECT_EQ(CSentence(nullptr, nullptr, CRect(), Cells("a"), format).GetSingleByteFlag(), 1);
}

// A Latin face is refused when the text is Chinese or only a mark, and the run keeps its default
// 宋体. An @ in front of the name does not change that. Empty text takes a Latin face, and Latin
// text takes either kind.
TEST(SentenceSlots, FaceNameFollowsTheTextClass) {
  struct Case {
    const char* name;
    std::string text;
    std::string face;
    bool taken;
  } cases[] = {
      {"mark only, Latin face", kMarkCell, "Times New Roman", false},
      {"Chinese, Latin face", Cells(Gb("中文")), "Times New Roman", false},
      {"Chinese, vertical Latin face", Cells(Gb("中文")), "@Arial", false},
      {"empty, Latin face", "", "Times New Roman", true},
      {"Latin, Latin face", Cells("ab"), "Times New Roman", true},
      {"Latin, Chinese face", Cells("ab"), Gb("黑体"), true},
      {"Chinese, Chinese face", Cells(Gb("中文")), Gb("黑体"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSentence run(nullptr, nullptr, CRect(), c.text, SenAttrib());
    run.SetFontName(nullptr, c.face);
    EXPECT_EQ(run.GetFontName(), c.taken ? c.face : Gb("宋体"));
  }

  // Starts at a value that none of the calls should give, so that an output left unwritten would
  // show.
  int textClass = -1;
  CSentence empty;
  empty.GetFontName(&textClass);
  EXPECT_EQ(textClass, 0);
  CSentence lineFeed(nullptr, nullptr, CRect(), std::string("\n\0", 2), SenAttrib());
  // The flag is 0, as for Chinese text, yet a line feed gives class 0 like the empty run; a letter
  // gives 1.
  lineFeed.SetSingleByteFlag(0);
  lineFeed.GetFontName(&textClass);
  EXPECT_EQ(textClass, 0);
  CSentence latin(nullptr, nullptr, CRect(), Cells("a"), SenAttrib());
  latin.GetFontName(&textClass);
  EXPECT_EQ(textClass, 1);
}

// The check box instruction is taken only when the text is a single □, with a blank allowed behind
// it. Taking it also colours the text; a refusal shows a message and leaves instruction and colour
// as they were.
TEST(SentenceSlots, SetMacroChecksTheCheckBoxText) {
  CSentence box(nullptr, nullptr, CRect(), Cells(Gb("□")), SenAttrib());
  box.SetMacro(nullptr, "CHECKBOX()");
  EXPECT_EQ(box.GetMacro(), "CHECKBOX()");
  EXPECT_EQ(box.GetFontColor(), 0xFF0000u);

  CSentence blank(nullptr, nullptr, CRect(), Cells(Gb("□ ")), SenAttrib());
  blank.SetMacro(nullptr, "CHECKBOX()");
  EXPECT_EQ(blank.GetMacro(), "CHECKBOX()");

  {
    ScriptedUiRunner ui;
    // The message has to be announced before the call that shows it.
    ui.ExpectMessage("只能对单个字符“□”设置自动指令“CHECKBOX()”。");
    CSentence letters(nullptr, nullptr, CRect(), Cells("ab"), SenAttrib());
    letters.SetMacro(nullptr, "CHECKBOX()");
    EXPECT_EQ(letters.GetMacro(), "");
    EXPECT_EQ(letters.GetFontColor(), 0u);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].flags, MB_ICONINFORMATION | MB_TASKMODAL);
  }

  box.SetUnderline(nullptr, 1);
  box.SetMacro(nullptr, "");
  // Clearing the instruction resets the colour and the underline, even an underline set on its
  // own.
  EXPECT_EQ(box.GetFontColor(), 0u);
  EXPECT_EQ(box.GetUnderline(), 0);
}

// The result is 1 when the id was handled and 0 when it was not. Vertical alignment is no
// character attribute, so the call returns 0 and the format stays at its default.
TEST(SentenceSlots, SetCharAttribDispatchesCharacterIdsOnly) {
  CSentence run(nullptr, nullptr, CRect(), Cells("ab"), SenAttrib());
  EXPECT_EQ(run.SetCharAttrib(nullptr, kAttribVertAlign, 1), 0);
  EXPECT_TRUE(run.Format() == SenAttrib());
  struct Case {
    int id;
    int value;
    // Reads back the slot that the id should have set, so that an id sent to another slot would
    // show.
    int (CSentence::*get)() const;
  } cases[] = {
      {kAttribFontSize, 12, &CSentence::GetFontSize},       {kAttribWeight, 700, &CSentence::GetFontWeight},
      {kAttribItalic, 1, &CSentence::GetItalic},            {kAttribCharSpacing, 3, &CSentence::GetCharSpacing},
      {kAttribUnderline, 1, &CSentence::GetUnderline},      {kAttribStrikeOut, 1, &CSentence::GetStrikeOut},
      {kAttribCharScale, 80, &CSentence::GetCharScale},     {kAttribScript, 2, &CSentence::GetScript},
      {kAttribTextEffect, 5, &CSentence::GetTextEffect},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run.SetCharAttrib(nullptr, c.id, c.value), 1) << c.id;
    EXPECT_EQ((run.*c.get)(), c.value) << c.id;
  }
  EXPECT_EQ(run.SetCharAttrib(nullptr, kAttribTextColor, 0x123456), 1);
  EXPECT_EQ(run.GetFontColor(), 0x123456u);
  EXPECT_EQ(run.SetCharAttrib(nullptr, kAttribBackColor, 0x654321), 1);
  EXPECT_EQ(run.GetBackColor(), 0x654321u);
  // Texts come through the value overload; a number cannot name a face.
  EXPECT_EQ(run.SetCharAttrib(nullptr, kAttribFaceName, 5), 0);
  EXPECT_EQ(run.SetCharAttrib(nullptr, kAttribFaceName, CAttribValue(std::string("Arial"))), 1);
  EXPECT_EQ(run.GetFontName(), "Arial");
  EXPECT_EQ(run.SetCharAttrib(nullptr, kAttribMacro, CAttribValue(std::string("X()"))), 1);
  EXPECT_EQ(run.GetMacro(), "X()");
  // A revision mark cannot be set this way; AddEmend() makes it.
  EXPECT_EQ(run.SetCharAttrib(nullptr, kAttribEmend, CAttribValue(int32_t(1))), 0);
}

// Text goes in at the caret, which then moves behind it. A caret at 0 in front of a mark first
// goes behind the mark, so two letters end at 2 + 4 = 6. A caret beyond the end is held to it: 40
// becomes 4, and one more cell gives 6.
TEST(SentenceEditing, InsertText) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    std::string inserted;
    std::string result;
    int caretAfter;
    int singleByte;
  } cases[] = {
      {"empty run", "", 0, Cells("ab"), Cells("ab"), 4, 1},
      {"empty run, Chinese", "", 0, Cells(Gb("中")), Cells(Gb("中")), 2, 0},
      {"mark only", kMarkCell, 0, Cells("ab"), kMarkCell + Cells("ab"), 6, 1},
      {"mark only, caret 2", kMarkCell, 2, Cells("ab"), kMarkCell + Cells("ab"), 6, 1},
      {"at the front of a marked run", kMarkCell + Cells("cd"), 0, Cells("ab"), kMarkCell + Cells("abcd"), 6, 1},
      {"in the middle", Cells("ad"), 2, Cells("bc"), Cells("abcd"), 6, 1},
      {"caret beyond the end", Cells("ab"), 40, Cells("c"), Cells("abc"), 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVexelData doc;
    CViewServices view;
    view.SetDocData(&doc);
    RunInRow r(c.text, c.caret);
    // Starts with the opposite flag: an empty run or a lone mark has to take the class of the
    // inserted text, and a stale flag would show.
    r.run.SetSingleByteFlag(c.singleByte == 1 ? 0 : 1);
    r.run.InsertText(&view, c.inserted, 1, 0);
    EXPECT_EQ(r.run.GetSenText(), c.result);
    EXPECT_EQ(r.row.m_caret.offset, c.caretAfter);
    if (c.text.empty() || c.text == kMarkCell) {
      EXPECT_EQ(r.run.GetSingleByteFlag(), c.singleByte);
    }
    EXPECT_EQ(doc.IsModified(), 1);
  }
}

// The keys are Windows virtual key codes: 8 Backspace, 46 Delete, 37 Left, 39 Right. Each works on
// one cell of two bytes. An odd caret first goes back to its cell: 3 becomes 2, Backspace removes
// the a, and the caret ends at 0. Directly behind a mark Left stays, but Backspace removes the
// mark.
TEST(SentenceEditing, KeysAroundTheCaret) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    UINT key;
    std::string result;
    int caretAfter;
  } cases[] = {
      {"backspace removes the mark", kMarkCell + Cells("a"), 2, 8, Cells("a"), 0},
      {"backspace at 0", Cells("ab"), 0, 8, Cells("ab"), 0},
      {"backspace in the middle", Cells("abc"), 4, 8, Cells("ac"), 2},
      {"delete at the end", Cells("ab"), 4, 46, Cells("ab"), 4},
      {"delete in the middle", Cells("abc"), 2, 46, Cells("ac"), 2},
      {"left stays behind the mark", kMarkCell + Cells("a"), 2, 37, kMarkCell + Cells("a"), 2},
      {"left at 0", Cells("a"), 0, 37, Cells("a"), 0},
      {"left", Cells("ab"), 4, 37, Cells("ab"), 2},
      {"right at the end", Cells("ab"), 4, 39, Cells("ab"), 4},
      {"right", Cells("ab"), 0, 39, Cells("ab"), 2},
      {"other keys", Cells("ab"), 2, 65, Cells("ab"), 2},
      {"odd caret stays on a cell", Cells("abc"), 3, 8, Cells("bc"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunInRow r(c.text, c.caret);
    r.run.OnKeyDown(nullptr, c.key, 1, 0);
    EXPECT_EQ(r.run.GetSenText(), c.result);
    EXPECT_EQ(r.row.m_caret.offset, c.caretAfter);
  }
  CSentence mark(nullptr, nullptr, CRect(), kMarkCell, SenAttrib());
  EXPECT_TRUE(mark.IsParagraphMark());
  EXPECT_TRUE(mark.IsOnlyParagraphMark());
  EXPECT_FALSE(CSentence().IsParagraphMark());
}

// Each parent adds its corner on the way up: x 30 + 10 + 1000 and y 0 + 20 + 500. The result is
// widened by 20 at the left and right only, which gives 1020 to 1160 across and 520 to 560 down.
TEST(SentenceGeometry, InvalidateRectReachesThePageWidened) {
  CHeadlessWindowServices window(nullptr, CSize(2000, 2000));
  CViewServices view;
  view.SetResolution(254, 254);  // one pixel is 0.1 mm at 100 %
  view.AttachWindow(&window);
  CBasicObj text(CRect(1000, 500, 1800, 900));
  CFakeRow row(CRect(10, 20, 700, 60), &text);
  CSentence run(nullptr, &row, CRect(30, 0, 130, 40), Cells("ab"), SenAttrib());
  run.InvalidateRect(&view, run.GetRect());
  ASSERT_EQ(window.Invalidations().size(), 1u);
  EXPECT_EQ(window.Invalidations()[0].rect, CRect(1000 + 10 + 30 - 20, 520, 1000 + 10 + 130 + 20, 560));
  EXPECT_TRUE(view.HasInvalidAreas());
}

// Heights are in 0.01 mm, the cell width in 0.1 mm. The script reduces the heights but not the
// cell, which grows by the spacing: 37 + 2 = 39.
TEST(SentenceMeasures, HeightsAndCellWidth) {
  CSentence run(nullptr, nullptr, CRect(), Cells(Gb("中")), SenAttrib());
  EXPECT_EQ(run.GetLineHeight(), 370);
  EXPECT_EQ(run.GetFontHeight(), 370);
  EXPECT_EQ(run.GetCellWidth(), 37);
  run.SetScript(nullptr, 1);
  EXPECT_EQ(run.GetLineHeight(), 278);
  EXPECT_EQ(run.GetFontHeight(), 277);
  run.SetCharSpacing(nullptr, 2);
  EXPECT_EQ(run.GetCellWidth(), 39);
}

TEST(SentenceArchive, DamagedBytesNeverCrash) {
  // Every byte of a run with an object and a revision, set to a few hostile
  // values: the load either succeeds or fails with an archive error.
  const Bytes good = LoadHexFixture("text/run-embedded-emend.hex");
  // Counted so that the test cannot pass if no damaged byte is ever refused.
  int failures = 0;
  for (size_t i = 0; i < good.size(); ++i) {
    for (uint8_t value : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0x80), uint8_t(0xFF)}) {
      Bytes bad = good;
      bad[i] = value;
      CArchive ar(bad);
      try {
        auto run = ar.ReadOwned<CSentence>();
        // A run that loads from damaged bytes must also be fit to store, which goes through its
        // object and revision once more. A null result is skipped.
        if (run) StoreObject(run.get());
      } catch (const CArchiveException&) {
        ++failures;
      }
    }
  }
  EXPECT_GT(failures, 0);
}
