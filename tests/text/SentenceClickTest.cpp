/*
 * Sends mouse clicks to a run of text and checks what comes of them: a moved caret, a toggled
 * check box, a pop-up menu, a command or a selected word. The run sits in a fake row, which
 * receives the caret and the menu choices, and a headless window records menus and repaints. A
 * click sets the row's caret from x, and the run's instruction decides whether the run acts
 * itself, the auto-command runner is called, or both. A double click starts from the row's caret
 * instead.
 */
#include <gtest/gtest.h>

#include "model/ViewServices.h"
#include "tests/support/GbText.h"
#include "tests/support/FixedFontMetricsProvider.h"
#include "tests/support/HeadlessWindowServices.h"
#include "tests/support/ScopedUpperServices.h"
#include "tests/text/FakeRow.h"
#include "tests/text/TextCells.h"
#include "text/Sentence.h"

namespace {

// An embedded object that records the clicks handed to it.
class CClickRecorder : public CBasicObj {
 public:
  explicit CClickRecorder(const CRect& rect) : CBasicObj(rect) {}
  void OnLButtonDown(CViewServices*, UINT flags, CPoint point) override {
    m_flags.push_back(flags);
    m_points.push_back(point);
  }
  std::vector<UINT> m_flags;
  std::vector<CPoint> m_points;
};

class SentenceClick : public ::testing::Test {
 protected:
  void SetUp() override {
    view.SetResolution(254, 254);  // one pixel is 0.1 mm at 100 %
    view.AttachWindow(&window);
    SUpperServices fakes = UpperServices();
    fakes.engines.autoCommands = &runner;
    installed = std::make_unique<CScopedUpperServices>(fakes);
  }
  // Ends the installation while the runner it points to still exists.
  void TearDown() override { installed.reset(); }

  // A run of the text in the row, with the instruction stored as it is; a
  // five-point-size cell (五号) is 37 (0.1 mm) wide.
  std::unique_ptr<CSentence> Run(const std::string& cells, const std::string& macro, int left = 100) {
    const int width = 37 * int(cells.size() / 2);
    auto run = std::make_unique<CSentence>(nullptr, &row, CRect(left, 0, left + width, 37), cells, SenAttrib());
    SenAttrib format;
    format.m_strMacro = macro;
    // Goes round SetMacro(), which checks the text and can refuse the instruction.
    run->SetCharFormat(format);
    return run;
  }

  CHeadlessWindowServices window{nullptr, CSize(800, 600)};
  CViewServices view;
  CFakeRow row{CRect(0, 0, 1000, 40)};
  // The graphic objects' runner, faked: it records what it was handed.
  class CRecordingRunner final : public IAutoCommandRunner {
   public:
    explicit CRecordingRunner(std::vector<std::string>& into) : m_into(into) {}
    // Text and check are joined by a slash, so "Field(Name)/0" stands for a call with check 0.
    int RunAutoCommand(CViewServices*, const std::string& text, int check) override {
      m_into.push_back(text + "/" + std::to_string(check));
      return 1;
    }

   private:
    std::vector<std::string>& m_into;
  };

  // Declared before the runner, which keeps only a reference to it.
  std::vector<std::string> commands;
  CRecordingRunner runner{commands};
  std::unique_ptr<CScopedUpperServices> installed;
};

}  // namespace

// In Wingdings 2 the letter R shows as a ticked box, so text and face have to change together. The
// run does this itself, without the command runner.
TEST_F(SentenceClick, CheckBoxTogglesBothWays) {
  auto box = Run(Cells(Gb("□")), "");
  box->SetMacro(&view, "CHECKBOX()");

  box->OnLButtonDown(&view, 1, CPoint(105, 10));
  EXPECT_EQ(row.m_caret.offset, 0);
  EXPECT_EQ(box->GetSenText(), Cells("R"));
  EXPECT_EQ(box->GetFontName(), "Wingdings 2");
  EXPECT_FALSE(window.Invalidations().empty());

  // Back to the empty box; the face stays, being refused on the two-byte text.
  box->OnLButtonDown(&view, 1, CPoint(105, 10));
  EXPECT_EQ(box->GetSenText(), Cells(Gb("□")));
  EXPECT_EQ(box->GetFontName(), "Wingdings 2");

  // A click behind the only character toggles too.
  box->OnLButtonDown(&view, 1, CPoint(130, 10));
  // 130 is 30 into the 37 of the character, past its middle, so the caret goes behind it.
  EXPECT_EQ(row.m_caret.offset, 2);
  EXPECT_EQ(box->GetSenText(), Cells("R"));
  EXPECT_TRUE(commands.empty());
}

// A click behind the last character toggles only if that character is the sole one; here 173 is 73
// into a box of 74 and just gives offset 4. With a mark in front, x 101 already gives offset 2,
// since the mark has no width.
TEST_F(SentenceClick, CheckBoxClicksThatOnlyPlaceTheCaret) {
  struct Case {
    const char* name;
    std::string text;
    std::string macro;
    UINT flags;
    int x;
    // A virtual key code, not only Shift: 0x10 is Shift, 0x22 is Page Down, and 0 stands for no
    // key.
    int shiftKey;
    int caret;
  } cases[] = {
      // Behind the last character of a longer run.
      {"behind the last of two", Cells(Gb("□□")), "CHECKBOX()", 1, 173, 0, 4},
      {"shift held", Cells(Gb("□")), "CHECKBOX()", 1, 105, 0x10, 0},
      {"page down held", Cells(Gb("□")), "CHECKBOX()", 1, 105, 0x22, 0},
      {"no left button", Cells(Gb("□")), "CHECKBOX()", 0, 105, 0, 0},
      {"behind the paragraph mark", kMarkCell + Cells(Gb("□")), "CHECKBOX()", 1, 101, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = Run(c.text, c.macro);
    if (c.shiftKey != 0) window.SetKeyDown(c.shiftKey, true);
    run->OnLButtonDown(&view, c.flags, CPoint(c.x, 10));
    // The window is shared by the cases, so the key is released again.
    if (c.shiftKey != 0) window.SetKeyDown(c.shiftKey, false);
    EXPECT_EQ(run->GetSenText(), c.text);
    EXPECT_EQ(row.m_caret.offset, c.caret);
  }
  // The instruction is compared in capitals.
  auto lower = Run(Cells(Gb("□")), "checkbox()");
  lower->OnLButtonDown(&view, 1, CPoint(105, 10));
  EXPECT_EQ(lower->GetSenText(), Cells("R"));
  EXPECT_TRUE(commands.empty());
}

// Item ids count up from 33190 and the row gets the index, so the answer 33191 arrives as 33191 -
// 33190 = 1.
TEST_F(SentenceClick, MenuPopsUpItsItemsInCapitalsAndRunsTheInstruction) {
  auto run = Run(Cells(Gb("选")), "menu(ab|cd)");
  // The answer is set beforehand because the menu is shown and answered inside the click.
  window.AnswerPopup(33191);
  run->OnLButtonDown(&view, 1, CPoint(105, 10));

  ASSERT_EQ(window.ShownMenus().size(), 1u);
  const CMenuData& menu = window.ShownMenus()[0].menu;
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].id, 33190u);
  EXPECT_EQ(menu[0].text, "AB");
  EXPECT_EQ(menu[1].id, 33191u);
  EXPECT_EQ(menu[1].text, "CD");
  // Below the run's bottom-left corner, on the screen.
  EXPECT_EQ(window.ShownMenus()[0].screen, window.ClientToScreen(CPoint(100, 37)));
  // The choice goes to the text object; the instruction runs as stored.
  EXPECT_EQ(row.m_macroItems, std::vector<int>{1});
  EXPECT_EQ(commands, std::vector<std::string>{"menu(ab|cd)/0"});
}

// Forty items go in and the list is cut at 30, so the last one shown is number 29 with id 33190 +
// 29 = 33219.
TEST_F(SentenceClick, MenuShowsAtMostThirtyItems) {
  std::string macro = "MENU(";
  for (int i = 0; i < 40; ++i) macro += (i ? "|" : "") + std::to_string(i);
  macro += ")";
  auto run = Run(Cells(Gb("选")), macro);
  run->ShowFastInputMenu(&view);
  ASSERT_EQ(window.ShownMenus().size(), 1u);
  const CMenuData& menu = window.ShownMenus()[0].menu;
  ASSERT_EQ(menu.size(), 30u);
  EXPECT_EQ(menu.back().id, 33219u);
  EXPECT_EQ(menu.back().text, "29");
  // Dismissed: nothing chosen.
  EXPECT_TRUE(row.m_macroItems.empty());

  // An empty list shows nothing.
  auto bare = Run(Cells(Gb("选")), "MENU");
  bare->ShowFastInputMenu(&view);
  EXPECT_EQ(window.ShownMenus().size(), 1u);
}

// An instruction that is neither a check box nor a menu goes to the runner as stored.
TEST_F(SentenceClick, OtherInstructionsRunAsAutoCommands) {
  auto run = Run(Cells(Gb("选")), "Field(Name)");
  run->OnLButtonDown(&view, 1, CPoint(105, 10));
  EXPECT_TRUE(window.ShownMenus().empty());
  EXPECT_EQ(commands, std::vector<std::string>{"Field(Name)/0"});
}

// Clicks reach the object only from 10 to 40 within its width of 50, both ends included; nearer
// the edges they just place the caret. The caret is set in either case, and at the middle, 125, it
// already goes behind the object.
TEST_F(SentenceClick, EmbeddedObjectTakesClicksInItsMiddle) {
  auto run = std::make_unique<CSentence>(nullptr, &row, CRect(100, 0, 150, 30), std::string("\x16\0", 2), SenAttrib());
  auto recorder = std::make_unique<CClickRecorder>(CRect(0, 0, 50, 30));
  // Taken before the run gets ownership, as recorder is empty after the move.
  CClickRecorder* object = recorder.get();
  run->SetInlineObject(std::move(recorder));

  struct Case {
    int x;
    bool forwarded;
    int caret;
  } cases[] = {{109, false, 0}, {110, true, 0}, {125, true, 2}, {140, true, 2}, {141, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Selection and records carry over between cases, so both are cleared.
    view.Select(nullptr, false);
    object->m_flags.clear();
    object->m_points.clear();
    run->OnLButtonDown(&view, 1, CPoint(c.x, 12));
    EXPECT_EQ(row.m_caret.offset, c.caret);
    EXPECT_EQ(view.IsObjectSelected(object), c.forwarded);
    ASSERT_EQ(object->m_flags.size(), c.forwarded ? 1u : 0u);
    if (c.forwarded) {
      EXPECT_EQ(object->m_flags[0], 1u);
      // The object gets the point relative to the run's left edge, 100.
      EXPECT_EQ(object->m_points[0], CPoint(c.x - 100, 12));
    }
  }
}

// Two-byte text is selected whole, single-byte text by words, and the character behind the caret
// decides: in "x12y" caret 4 stands before the 2, so the digits from 2 to 6 are taken. At the end
// of the text the last word counts.
TEST_F(SentenceClick, DoubleClickSelectsTheRunOrTheWord) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    int start, end;
  } cases[] = {
      {"two-byte run", Cells(Gb("中文字")), 2, 0, 6},
      {"word at its start", Cells("ab cd"), 0, 0, 4},
      {"word inside", Cells("ab cd"), 2, 0, 4},
      {"the blank", Cells("ab cd"), 4, 4, 6},
      {"caret at the end", Cells("ab cd"), 10, 6, 10},
      {"digits", Cells("x12y"), 4, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFakeRow host;
    host.m_caret = TextPos{3, 1, c.caret};
    // The caret is shown first so that its hiding can be seen.
    window.CreateCaret(1, 10);
    window.ShowCaret();
    CSentence run(nullptr, &host, CRect(0, 0, 200, 37), c.text, SenAttrib());
    run.OnLButtonDblClk(&view, 1, CPoint(0, 0));
    EXPECT_EQ(host.m_anchor, (TextPos{3, 1, c.start}));
    EXPECT_EQ(host.m_caret, (TextPos{3, 1, c.end}));
    EXPECT_EQ(host.m_highlights, 1);
    EXPECT_TRUE(host.m_wordSelecting);
    EXPECT_FALSE(window.IsCaretVisible());
    window.DestroyCaret();
  }
}

// An empty run starts word selecting but sets no anchor; a lone mark or a run with an instruction
// does not even start it.
TEST_F(SentenceClick, DoubleClickThatSelectsNothing) {
  CFakeRow host;
  host.m_caret = TextPos{0, 0, 0};
  CSentence empty(nullptr, &host, CRect(), "", SenAttrib());
  empty.OnLButtonDblClk(&view, 1, CPoint());
  EXPECT_TRUE(host.m_anchor.IsNone());
  EXPECT_EQ(host.m_caret, (TextPos{0, 0, 0}));
  EXPECT_TRUE(host.m_wordSelecting);

  for (const auto& [text, macro] : {std::pair<std::string, std::string>{kMarkCell, ""},
                                    std::pair<std::string, std::string>{Cells("ab"), "FOO()"}}) {
    CFakeRow untouched;
    untouched.m_caret = TextPos{0, 0, 2};
    CSentence run(nullptr, &untouched, CRect(), text, SenAttrib());
    SenAttrib format;
    format.m_strMacro = macro;
    run.SetCharFormat(format);
    run.OnLButtonDblClk(&view, 1, CPoint());
    EXPECT_EQ(untouched.m_highlights, 0);
    EXPECT_FALSE(untouched.m_wordSelecting);
  }
}

// Offsets change in the middle of a character, at 9.25, 27.75 and 46.25 for widths of 18.5. The
// run's box of 100 plays no part.
TEST_F(SentenceClick, SingleByteOffsetsFollowTheCharacterWidths) {
  // Every single-byte character half the character height wide: 185 (0.01 mm)
  // at 五号, plus 10 for each 0.1 mm of spacing.
  SetFontMetricsProvider(std::make_unique<CFixedFontMetricsProvider>());
  CSentence run(nullptr, &row, CRect(0, 0, 100, 37), Cells("abc"), SenAttrib());
  struct Case {
    int x;
    int offset;
  } cases[] = {{0, 0}, {9, 0}, {10, 2}, {27, 2}, {28, 4}, {46, 4}, {47, 6}, {500, 6}};
  for (const Case& c : cases) EXPECT_EQ(run.OffsetAtX(&view, c.x, 0), c.offset) << c.x;
  EXPECT_EQ(run.OffsetToPoint(&view, 2), CPoint(19, 0));
  EXPECT_EQ(run.OffsetToPoint(&view, 6), CPoint(56, 0));
  EXPECT_EQ(run.OffsetToPoint(&view, 8), CPoint(0, 0));

  // 185 + 10 = 195 each, so two characters end at 39.
  run.SetCharSpacing(&view, 1);
  EXPECT_EQ(run.OffsetToPoint(&view, 4), CPoint(39, 0));

  // A paragraph mark takes no room and no caret place.
  CSentence marked(nullptr, &row, CRect(0, 0, 100, 37), kMarkCell + Cells("ab"), SenAttrib());
  EXPECT_EQ(marked.OffsetAtX(&view, 0, 0), 2);
  EXPECT_EQ(marked.OffsetAtX(&view, 10, 0), 4);
  EXPECT_EQ(marked.OffsetToPoint(&view, 4), CPoint(19, 0));
  // The provider is set through a free function and not on the view, so it is taken out again for
  // the tests that follow.
  SetFontMetricsProvider(nullptr);
}
