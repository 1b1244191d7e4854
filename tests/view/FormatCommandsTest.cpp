// The view's format commands through its command routing: toggles decided
// once for every target, the protection guard, effects that lighten black
// text, alignment limits, the indent toggle over the caret and an object, and
// each change one undo step that restores the records byte for byte.

#include <gtest/gtest.h>

#include <functional>

#include "model/DrawTool.h"
#include "model/UndoManager.h"
#include "platform/CmdTarget.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/RecordingViewSink.h"
#include "tests/view/FormatView.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

namespace {

// Each case names a command, a reader for the value it changes and the value that counts as on.
// The effect commands are numbered from 0 and the stored effects from 1, so the first id plus 2
// gives effect 3.
TEST(FormatCommands, TogglesOnTheBodyTextAreOneStepEachAndCheckTheirState) {
  struct SCase {
    UINT id;
    std::function<int(CTextTool&, CViewServices*)> read;
    int on;
  } const cases[] = {
      {ID_FORMAT_BOLD, [](CTextTool& t, CViewServices* v) { return t.GetFontWeight(v); }, 700},
      {ID_FORMAT_ITALIC, [](CTextTool& t, CViewServices* v) { return t.GetItalic(v); }, 1},
      {ID_FORMAT_UNDERLINE, [](CTextTool& t, CViewServices* v) { return t.GetUnderline(v); }, 1},
      {ID_FORMAT_SUBSCRIPT, [](CTextTool& t, CViewServices* v) { return t.GetScript(v); }, 2},
      {ID_FORMAT_SHADING, [](CTextTool& t, CViewServices* v) { return int(t.GetBackColor(v)); }, 0xC0C0C0},
      {ID_FORMAT_EFFECT_FIRST + 2, [](CTextTool& t, CViewServices* v) { return t.GetTextEffect(v); }, 3},
  };
  for (const SCase& c : cases) {
    // A new view for each case keeps one format from affecting the check state of the next.
    SFormatView h;
    h.TypeAndSelectBody("abcd");
    EXPECT_EQ(h.CheckOf(c.id), 0) << c.id;
    // The helper takes a reader for the records and the change to make; the records must differ
    // only by one step that undo can take back.
    h.ExpectOneStep([&] { return h.BodyRecords(); }, [&] { h.Command(c.id); });
    EXPECT_EQ(c.read(h.Tool(), &h.view), c.on) << c.id;
    EXPECT_EQ(h.CheckOf(c.id), 1) << c.id;
    // The same command again must switch the format off, which is read here from the check state.
    h.Command(c.id);
    EXPECT_EQ(h.CheckOf(c.id), 0) << c.id;
  }
}

// The boxes start with different weights, so the new value cannot be the opposite of each box's
// own. With the first bold, 700 and 400 both become 400; with only the second bold, 400 and 700
// both become 700.
TEST(FormatCommands, ATogglesValueComesFromTheFirstObjectAndGoesToEvery) {
  for (const bool firstBold : {false, true}) {
    SFormatView h;
    CTextObj* first = h.AddBox("one", 100);
    CTextObj* second = h.AddBox("two", 600);
    (firstBold ? first : second)->SetFontWeight(&h.view, 700);
    h.SelectBoxes({first, second});
    const int expected = firstBold ? 400 : 700;
    h.ExpectOneStep([&] { return SFormatView::BoxRecords({first, second}); }, [&] { h.Command(ID_FORMAT_BOLD); });
    EXPECT_EQ(first->GetFontWeight(), expected) << firstBold;
    EXPECT_EQ(second->GetFontWeight(), expected) << firstBold;
    // Both boxes are now equal, so the second toggle must bring them to the other weight together.
    h.Command(ID_FORMAT_BOLD);
    EXPECT_EQ(second->GetFontWeight(), firstBold ? 700 : 400) << firstBold;
    h.view.Selection().clear();
  }
}

TEST(FormatCommands, ProtectionGuardsEveryFormatCommandAndSetter) {
  SFormatView h;
  CTextObj* box = h.AddBox("one", 100);
  h.SelectBoxes({box});
  // The list mixes commands with direct calls of the view's setters, since a guard on the command
  // path alone would let the setters through.
  const std::function<void()> changes[] = {
      [&] { h.Command(ID_FORMAT_BOLD); },        [&] { h.Command(ID_PARA_ALIGN_CENTER); },
      [&] { h.Command(ID_FORMAT_SIZE_UP); },     [&] { h.Command(ID_PARA_FIRST_INDENT); },
      [&] { h.view.SetSelItalic(1); },           [&] { h.view.SetSelTextColor(kRed); },
      [&] { h.view.SetParaAlign(2); },           [&] { h.Command(ID_PARA_VALIGN_BOTTOM); },
  };
  // Compared as whole records, so a change to a property that no reader here asks for would show
  // as well.
  const Records before = SFormatView::BoxRecords({box});
  for (const int protect : {1, 2}) {
    h.document->m_nProtectMode = protect;
    for (const auto& change : changes) change();
    EXPECT_TRUE(SFormatView::BoxRecords({box}) == before) << protect;
    // Expects no undo steps at all, not merely no new ones, so building and selecting the box must
    // not have left any.
    EXPECT_EQ(h.view.UndoManager().GetUndoCount(), 0);
  }
  // Form fill lets an active object be formatted.
  box->SetActive(&h.view, 1);
  // The mode is still 2 from the last pass of the loop; only the active state of the box has
  // changed.
  h.Command(ID_FORMAT_BOLD);
  EXPECT_EQ(box->GetFontWeight(), 700);
  box->SetActive(&h.view, 0);
  h.view.Selection().clear();
}

// The effect goes to both boxes, but the colour changes only where it was black: black turns white
// and red stays red. The two changes must share one undo step.
TEST(FormatCommands, RaisedEffectLightensBlackTextOnly) {
  SFormatView h;
  CTextObj* black = h.AddBox("one", 100);
  CTextObj* red = h.AddBox("two", 600);
  red->SetFontColor(&h.view, kRed);
  h.SelectBoxes({black, red});
  h.ExpectOneStep([&] { return SFormatView::BoxRecords({black, red}); },
                  [&] { h.Command(ID_FORMAT_EFFECT_FIRST + 3); });
  EXPECT_EQ(black->GetTextEffect(), 4);
  EXPECT_EQ(black->GetFontColor(), kWhite);
  EXPECT_EQ(red->GetTextEffect(), 4);
  EXPECT_EQ(red->GetFontColor(), kRed);
  h.view.Selection().clear();

  // The same on the body text.
  h.TypeAndSelectBody("abc");
  h.Command(ID_FORMAT_EFFECT_FIRST + 3);
  EXPECT_EQ(h.Tool().GetFontColor(&h.view), kWhite);
}

TEST(FormatCommands, AlignmentTakesZeroToFourAndEachIsOneStep) {
  SFormatView h;
  h.TypeAndSelectBody("abcd");
  const int count = h.view.UndoManager().GetUndoCount();
  const int alignment = h.view.GetParaAlign();
  // Values just outside 0 to 4 must be ignored: no change and no undo step.
  for (const int outside : {-1, 5, 6}) h.view.SetParaAlign(outside);
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count);
  EXPECT_EQ(h.view.GetParaAlign(), alignment);
  struct SCase {
    UINT id;
    int alignment;
  } const cases[] = {{ID_PARA_ALIGN_CENTER, 1}, {ID_PARA_ALIGN_RIGHT, 2}, {ID_PARA_ALIGN_JUSTIFY, 3},
                     {ID_PARA_ALIGN_DISTRIBUTE, 4}, {ID_PARA_ALIGN_LEFT, 0}};
  // Left comes last on purpose of the one-step check: after distribute it is a real change, while
  // on text already aligned left it would change nothing.
  for (const SCase& c : cases) {
    h.ExpectOneStep([&] { return h.BodyRecords(); }, [&] { h.Command(c.id); });
    EXPECT_EQ(h.view.GetParaAlign(), c.alignment);
    EXPECT_EQ(h.CheckOf(c.id), 1);
  }
}

// The reads are made on the second box and on the check states, so a command that stopped after
// the first box would fail.
TEST(FormatCommands, VerticalAlignmentOnObjectsIsOneStepOverAll) {
  SFormatView h;
  CTextObj* first = h.AddBox("one", 100);
  CTextObj* second = h.AddBox("two", 600);
  h.SelectBoxes({first, second});
  h.ExpectOneStep([&] { return SFormatView::BoxRecords({first, second}); },
                  [&] { h.Command(ID_PARA_VALIGN_MIDDLE); });
  EXPECT_EQ(second->GetVertAlign(), 1);
  EXPECT_EQ(h.CheckOf(ID_PARA_VALIGN_MIDDLE), 1);
  EXPECT_EQ(h.CheckOf(ID_PARA_VALIGN_TOP), 0);
  h.view.Selection().clear();
}

TEST(FormatCommands, TheIndentToggleChangesTheCaretParagraphAndTheObject) {
  SFormatView h;
  h.TypeAndSelectBody("abcd");
  CTextObj* box = h.AddBox("one", 100);
  box->SetFirstIndent(&h.view, 2);
  // The box is added to the selection directly, without SelectBoxes, so that the caret in the body
  // text stays a target too.
  h.view.Selection().push_back(box);
  const int bodyIndent = h.Tool().GetFirstIndent(&h.view);
  h.Command(ID_PARA_FIRST_INDENT);
  // The expected body indent depends on where it started: any indent goes to 0, and 0 goes to 2.
  // The box starts at 2 and must always end at 0.
  EXPECT_EQ(h.Tool().GetFirstIndent(&h.view), bodyIndent != 0 ? 0 : 2);
  EXPECT_EQ(box->GetFirstIndent(), 0);
  // Both back in one undo.
  h.view.UndoManager().Undo();
  EXPECT_EQ(h.Tool().GetFirstIndent(&h.view), bodyIndent);
  EXPECT_EQ(box->GetFirstIndent(), 2);
  h.view.Selection().clear();
}

TEST(FormatCommands, SizeStepsTellTheHostAndQueriesAnswerWithoutASelection) {
  // The sink is a member of the derived struct and is therefore destroyed before the view in the
  // base, so the view has to let go of it before the test ends.
  struct SSinkView : SFormatView {
    CRecordingSink sink;
  } h;
  // With nothing selected the queries must still answer, with a default face and alignment 0, and
  // paragraph formatting must be refused until a box is selected.
  h.SelectBoxes({});
  EXPECT_EQ(h.view.GetSelFontName(), "\xCB\xCE\xCC\xE5");  // 宋体
  EXPECT_EQ(h.view.GetParaAlign(), 0);
  EXPECT_FALSE(h.view.HasTextSelection());
  EXPECT_FALSE(h.view.CanSetParagraph());
  CTextObj* box = h.AddBox("one", 100);
  h.SelectBoxes({box});
  EXPECT_TRUE(h.view.CanSetParagraph());
  h.view.Selection().clear();

  h.TypeAndSelectBody("abcd");
  h.view.SetEventSink(&h.sink);
  const int size = h.Tool().GetFontSize(&h.view);
  h.ExpectOneStep([&] { return h.BodyRecords(); }, [&] { h.Command(ID_FORMAT_SIZE_UP); });
  const int larger = h.Tool().GetFontSize(&h.view);
  // Only a difference is checked, because the size of a step depends on the size the text starts
  // with.
  EXPECT_NE(larger, size);
  // The host must be told the new size, not the old one or the step.
  EXPECT_EQ(h.sink.events.back(), "size " + std::to_string(larger));
  h.Command(ID_FORMAT_SIZE_DOWN);
  // One step down must undo one step up exactly.
  EXPECT_EQ(h.Tool().GetFontSize(&h.view), size);
  h.view.SetEventSink(nullptr);
}

// With no object active, the command takes the page's objects instead of text, and the selection
// must list them in the order they were added.
TEST(FormatCommands, SelectAllWithoutAnActiveObjectSelectsThePagesObjects) {
  SFormatView h;
  CTextObj* first = h.AddBox("one", 100);
  CTextObj* second = h.AddBox("two", 600);
  h.SelectBoxes({});
  h.Command(ID_EDIT_SELECT_ALL);
  EXPECT_EQ(h.view.Selection(), (std::vector<CBasicObj*>{first, second}));
  h.view.Selection().clear();
}

// All keys go to one view in the order listed, and later cases build on earlier ones: left follows
// justify so that it is a real change, and the second size key must return to the size the first
// one left.
TEST(FormatCommands, TheViewsKeysAreItsFormatCommands) {
  SFormatView h;
  h.TypeAndSelectBody("abcd");
  const int size = h.Tool().GetFontSize(&h.view);
  const int indent = h.Tool().GetFirstIndent(&h.view);
  struct SCase {
    int vk;
    bool alt;
    std::function<bool(CTextTool&, CViewServices*)> holds;
  } const cases[] = {
      {'B', false, [](CTextTool& t, CViewServices* v) { return t.GetFontWeight(v) == 700; }},
      {'I', false, [](CTextTool& t, CViewServices* v) { return t.GetItalic(v) == 1; }},
      {'U', false, [](CTextTool& t, CViewServices* v) { return t.GetUnderline(v) == 1; }},
      {'T', true, [](CTextTool& t, CViewServices* v) { return t.GetScript(v) == 1; }},
      {'B', true, [](CTextTool& t, CViewServices* v) { return t.GetScript(v) == 2; }},
      {'E', false, [](CTextTool& t, CViewServices* v) { return t.GetAlignment(v) == 1; }},
      {'R', false, [](CTextTool& t, CViewServices* v) { return t.GetAlignment(v) == 2; }},
      {'J', false, [](CTextTool& t, CViewServices* v) { return t.GetAlignment(v) == 3; }},
      {'L', false, [](CTextTool& t, CViewServices* v) { return t.GetAlignment(v) == 0; }},
      {'M', false, [&](CTextTool& t, CViewServices* v) { return t.GetFirstIndent(v) == (indent != 0 ? 0 : 2); }},
      {VK_OEM_6, false, [&](CTextTool& t, CViewServices* v) { return t.GetFontSize(v) != size; }},
      {VK_OEM_4, false, [&](CTextTool& t, CViewServices* v) { return t.GetFontSize(v) == size; }},
  };
  for (const SCase& c : cases) {
    // A case uses either Ctrl or Alt, never both, so the two flags are always opposite. That is
    // how B can mean bold in one case and subscript in another.
    PressKey(h.view, c.vk, !c.alt, c.alt);
    EXPECT_TRUE(c.holds(h.Tool(), &h.view)) << c.vk << (c.alt ? " alt" : " ctrl");
  }
}

}  // namespace

namespace {

// The justify tip and IDOK are taken by the view, stay enabled and change nothing.
TEST(FormatCommands, TheJustifyTipAndIdOkAreTakenAndChangeNothing) {
  SFormatView h;
  h.TypeAndSelectBody("abcd");
  const Records before = h.BodyRecords();
  const int count = h.view.UndoManager().GetUndoCount();
  // The cast gives both list items the same type, which the braced list in the loop needs.
  for (const UINT id : {ID_PARA_JUSTIFY_TIP, UINT(IDOK)}) {
    // The routing function is called directly because its return value tells whether the view took
    // the command, which the other checks in this test cannot show.
    EXPECT_TRUE(h.view.OnCmdMsg(id, CN_COMMAND, nullptr)) << id;
    CCmdUI ui(id);
    // The second call asks for the state of the command instead of running it; the answer is left
    // in the update object.
    h.view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    EXPECT_TRUE(ui.m_bEnabled) << id;
  }
  EXPECT_TRUE(h.BodyRecords() == before);
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count);
}

}  // namespace

namespace {

// As a user reaches it: the right-button menu over selected text, 修饰, 阴影.
TEST(FormatCommands, TheRightButtonStyleMenuAppliesTheEffect) {
  SFormatView h;
  // Declared after the view and so destroyed first, which is why the view's sink is reset at the
  // end.
  CRecordingSink sink;
  sink.contextMenu = 1;  // the built-in menu
  h.view.SetEventSink(&sink);
  h.TypeAndSelectBody("abcd");
  ScriptedUiRunner ui;
  // The scripted menu picks the first effect command, which is stored as effect 1.
  ui.ExpectMenu(ID_FORMAT_EFFECT_FIRST);
  // The click and the loop belong to the measured change, because the menu may open and its
  // command may run only once the loop handles messages.
  h.ExpectOneStep([&] { return h.BodyRecords(); }, [&] {
    h.view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 150));
    h.view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(200, 150));
    RunLoop();
  });
  EXPECT_EQ(h.Tool().GetTextEffect(&h.view), 1);
  // Nothing left pending proves that the menu really opened and its choice was used.
  EXPECT_EQ(ui.Pending(), 0u);
  h.view.SetEventSink(nullptr);
}

}  // namespace
