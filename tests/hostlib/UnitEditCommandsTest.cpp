// The unit's editing, view and format commands through the function table,
// as a host calls them: the view's own commands on the body text, the
// selection's font with its size check, colours and shading, text inserted
// at the document's ends and at the caret, the invalidation switch and the
// font list.

#include <gtest/gtest.h>

#include "hostlib/CommandTable.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "platform/FontMetricsProvider.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/FixedFontMetricsProvider.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

// Runs the unit's editing commands by index through RunUnitCommand and checks them on the
// document's text, the view's state or the matching getter. Most tests insert a text, select it
// and then change it, because the format commands work on the selection. Each test has a new unit
// with an empty body, so positions and undo steps can be counted from the start. Commands that
// open a dialog or message run under a ScriptedUiRunner, which has to be given the expected answer
// before the call.
enum Command {
  kCopy = 19, kPaste = 20, kCut = 21, kUndo = 22, kRedo = 112, kSelectAll = 120, kReplaceText = 15,
  kGetSelFont = 204, kSetSelFont = 205, kSetCurFont = 206, kGetSelTextColor = 207, kSetSelTextColor = 208,
  kGetSelTextShading = 209, kSetSelTextShading = 210, kCanEnlargeFont = 211, kCanReduceFont = 212,
  kInsertText = 216, kGetCurParaAlign = 217, kSetCurParaAlign = 218, kCurParaHasIndent = 219,
  kSetCurParaIndent = 220, kGetSelTextType = 221, kSetSelTextType = 222, kDisableInvalidate = 228,
  kEnableInvalidate = 229, kUrl = 232, kGetSysFonts = 233, kGetDispScale = 242, kSetDispScale = 243,
};
// The places kInsertText knows; with any other number, such as 3, it does nothing.
enum TextPosition { kAtStart = 0, kAtEnd = 1, kAtCaret = 2 };

// A font record as the host passes it, its face borrowed.
struct SFontArg {
  SHostFont record{};
  std::string face;
  // The face pointer is set here and not when the font is made, because copying or moving the
  // struct would leave it pointing into another string. The object must outlive the command that
  // gets the argument, which points into it.
  SHostArg Arg() {
    record.m_szFace = face.c_str();
    SHostArg arg{};
    arg.m_pBlock = &record;
    arg.m_dtDataType = kHostTypeCoreFont;
    return arg;
  }
};

SFontArg Font(bool bold, int size, const std::string& face) {
  SFontArg font;
  font.record.m_bBold = bold ? 1 : 0;
  font.record.m_nPoints = size;
  font.face = face;
  return font;
}

struct SEdit : testing::Test {
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    view = unit->GetActiveView();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
  }
  SHostArg Run(int command, std::vector<SHostArg> args = {}) { return RunUnitCommand(command, std::move(args)); }
  CTextTool& Tool() { return *dynamic_cast<CTextTool*>(view->GetTextTool()); }
  // Cuts the line ends off the end of the text, so that the paragraph mark closing the body does
  // not enter the comparisons.
  std::string Body() {
    std::string text = Tool().GetDocText(view);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
  }
  // The omitted name sends the text to the body; a given name looks for a field instead.
  void Insert(int position, const std::string& text) { Run(kInsertText, {kOmitted, Int(position), Text(text)}); }
  // Gives a zeroed record when the command answers none. Only the record is copied: m_szFace still
  // points to the command's text, which SelFace copies into a string.
  SHostFont SelFont() {
    const SHostArg r = Run(kGetSelFont);
    SHostFont font{};
    if (r.m_pBlock != nullptr) std::memcpy(&font, r.m_pBlock, sizeof font);
    return font;
  }
  std::string SelFace() {
    const SHostFont font = SelFont();
    return font.m_szFace != nullptr ? font.m_szFace : "";
  }
  // The text from byte `from` to byte `to` of the body (two a cell) selected
  // by the text tool.
  void SelectChars(int from, int to) {
    // The tool must be current before the selection is set; the anchor goes to `from` and the
    // extent, set last, to `to`, where the caret stands.
    view->SetCurrentTool(&Tool());
    Tool().SetCaretIndex(view, to);
    Tool().SetAnchorIndex(view, from);
    Tool().SetExtentIndex(view, to);
  }
  // A failed assertion leaves only this helper, not the test that called it.
  void SelectAllText() {
    Run(kSelectAll);
    ASSERT_TRUE(view->IsTextMode());
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CTableView* view = nullptr;
};

TEST_F(SEdit, TheViewsOwnCommandsCutUndoRedoAndPasteTheBodyText) {
  Insert(kAtEnd, "abc");
  ASSERT_EQ(Body(), "abc");
  SelectAllText();
  Run(kCopy);
  Run(kCut);
  EXPECT_EQ(Body(), "");
  Run(kUndo);
  EXPECT_EQ(Body(), "abc");
  Run(kRedo);
  EXPECT_EQ(Body(), "");
  // Undo and redo have not touched what was copied, so the paste brings "abc" back into the
  // emptied body.
  Run(kPaste);
  EXPECT_EQ(Body(), "abc");
}

TEST_F(SEdit, InsertTextAtTheEndsAndTheCaretIsOneUndoStepEach) {
  Insert(kAtEnd, "middle");
  Tool().SetCaretToDocStart(view);
  Tool().RefreshCaret(view);
  // At the end, though the caret stands at the start.
  Insert(kAtEnd, "-tail");
  EXPECT_EQ(Body(), "middle-tail");
  Insert(kAtStart, "head-");
  EXPECT_EQ(Body(), "head-middle-tail");
  Tool().SetCaretToDocStart(view);
  Tool().RefreshCaret(view);
  Insert(kAtCaret, "^");
  EXPECT_EQ(Body(), "^head-middle-tail");
  // Other positions, and a name no object has, do nothing.
  Insert(3, "x");
  // Neither this call nor the one before may record an undo step, or the count of undos below
  // would be off.
  Run(kInsertText, {Text("nobody"), Int(kAtEnd), Text("x")});
  EXPECT_EQ(Body(), "^head-middle-tail");
  // The steps come off newest first: "^", then "head-", "-tail" and "middle", one undo for each
  // insertion.
  for (const char* before : {"head-middle-tail", "middle-tail", "middle", ""}) {
    Run(kUndo);
    EXPECT_EQ(Body(), before);
  }
}

TEST_F(SEdit, InsertTextByFieldNameFillsTheFirstCellOfThatName) {
  CWorkForm* sheet = view->GetCurrentWorkForm();
  auto table = std::make_unique<CTableFrame>(unit->GetDocData(), CRect(100, 300, 900, 400), 1, 2);
  // The cells belong to the table, so both pointers stay good when the table is moved into the
  // page.
  CTableCell* first = table->GetCell(0, 0);
  CTableCell* second = table->GetCell(0, 1);
  for (CTableCell* cell : {first, second}) {
    cell->SetFieldName("xm");
    cell->SetText(nullptr, "mid");
  }
  sheet->GetPage(0)->AddObject(view, std::move(table), false);
  Run(kInsertText, {Text("xm"), Int(kAtStart), Text("<")});
  Run(kInsertText, {Text("xm"), Int(kAtEnd), Text(">")});
  // Only the first characters are compared, as the cell's text may go on with a paragraph mark.
  EXPECT_EQ(first->GetText().substr(0, 5), "<mid>");
  EXPECT_EQ(second->GetText().substr(0, 3), "mid");
  EXPECT_EQ(second->GetText().find('<'), std::string::npos);
  // Each insertion is one undo step.
  Run(kUndo);
  // The first undo takes back ">", the later insertion, and leaves "<".
  EXPECT_EQ(first->GetText().substr(0, 4), "<mid");
  EXPECT_EQ(first->GetText().find('>'), std::string::npos);
  Run(kUndo);
  EXPECT_EQ(first->GetText().substr(0, 3), "mid");
}

TEST_F(SEdit, TextAtTheEndsTakesTheUnitsDefaultFormat) {
  Insert(kAtEnd, "plain");
  SFontArg bold = Font(true, 16, Gb("黑体"));
  // Sets the format of text still to come; "plain" is already there and must stay as it is.
  Run(kSetCurFont, {bold.Arg()});
  Insert(kAtEnd, "BOLD");
  // At two bytes a cell "plain" takes 0 to 10 and "BOLD" 10 to 18.
  SelectChars(10, 18);
  const SHostFont font = SelFont();
  EXPECT_EQ(font.m_bBold, 1);
  EXPECT_EQ(font.m_nPoints, 16);
  EXPECT_EQ(SelFace(), Gb("黑体"));
  SelectChars(0, 10);
  EXPECT_EQ(SelFont().m_bBold, 0);
}

TEST_F(SEdit, SetSelFontChecksTheSizeBeforeItChangesAnything) {
  Insert(kAtEnd, "some text");
  SelectAllText();
  // Each case starts from the font the one before left, so the three refused sizes still read 16
  // from the first. The limit lies between 747 and 748. Size 0 is legal here and reads back as 42
  // points, and -9 reads back as 11, since the getter answers in points.
  const struct {
    const char* what;
    bool bold;
    int size;
    const char* face;
    bool legal;
    int points;  // what GetSelFont reads afterwards
  } cases[] = {
      {"bold 16", true, 16, "黑体", true, 16},
      {"size 4", false, 4, "宋体", false, 16},
      {"size 748", false, 748, "宋体", false, 16},
      {"size -15", false, -15, "宋体", false, 16},
      {"初号", false, 0, "宋体", true, 42},
      {"a named size", false, -9, "", true, 11},
      {"the largest", false, 747, "宋体", true, 747},
  };
  for (const auto& c : cases) {
    SFontArg font = Font(c.bold, c.size, Gb(c.face));
    const std::string faceBefore = SelFace();
    const int boldBefore = SelFont().m_bBold;
    {
      // The message is expected for a refused size only. The block ends the runner before the font
      // is read back.
      ScriptedUiRunner ui;
      if (!c.legal) ui.ExpectMessage("设置的字号不合法！");
      Run(kSetSelFont, {font.Arg()});
    }
    const SHostFont after = SelFont();
    EXPECT_EQ(after.m_nPoints, c.points) << c.what;
    // After a refusal the face and weight must be the old ones too, not just the size: the check
    // comes before the first change.
    if (!c.legal) {
      EXPECT_EQ(SelFace(), faceBefore) << c.what;
      EXPECT_EQ(after.m_bBold, boldBefore) << c.what;
    } else if (*c.face != 0) {
      EXPECT_EQ(SelFace(), Gb(c.face)) << c.what;
      EXPECT_EQ(after.m_bBold, c.bold ? 1 : 0) << c.what;
    }
  }
  // A record read back sets the same font again.
  const SHostFont read = SelFont();
  // The record read back borrows its face, so the face is copied beside it and Arg() points the
  // record at the copy.
  SFontArg again;
  again.record = read;
  again.face = SelFace();
  Run(kSetSelFont, {again.Arg()});
  const SHostFont reread = SelFont();
  EXPECT_EQ(reread.m_bBold, read.m_bBold);
  EXPECT_EQ(reread.m_nPoints, read.m_nPoints);
  EXPECT_EQ(SelFace(), again.face);
}

TEST_F(SEdit, TextColourShadingParagraphAndScript) {
  Insert(kAtEnd, "colour");
  SelectAllText();
  {
    ScriptedUiRunner ui;
    ui.ExpectColourDialog(0x0000FF);
    // An argument of 1 asks for the colour in a dialog, while 0, used further down, sets colour 0
    // without one.
    Run(kSetSelTextColor, {Int(1)});
    ASSERT_EQ(ui.ColourDialogs().size(), 1u);
  }
  EXPECT_EQ(Run(kGetSelTextColor).m_int, 0x0000FF);
  {
    ScriptedUiRunner ui;
    ui.ExpectColourDialogCancel();
    Run(kSetSelTextColor, {Int(1)});
    EXPECT_EQ(ui.ColourDialogs()[0].colour, 0x0000FFu);  // it starts at the selection's colour
  }
  // Cancelling leaves the colour chosen before.
  EXPECT_EQ(Run(kGetSelTextColor).m_int, 0x0000FF);
  Run(kSetSelTextColor, {Int(0)});
  EXPECT_EQ(Run(kGetSelTextColor).m_int, 0);
  // Reading the colour records nothing.
  const int undo = view->UndoManager().GetUndoCount();
  // Puts a step on the redo list. A getter that recorded something would add an undo step and
  // empty that list, and the counts below would show it.
  Run(kUndo);
  const int redo = view->UndoManager().GetRedoCount();
  ASSERT_GT(redo, 0);
  Run(kGetSelTextColor);
  EXPECT_EQ(view->UndoManager().GetUndoCount(), undo - 1);
  EXPECT_EQ(view->UndoManager().GetRedoCount(), redo);
  // Takes the colour step forward again, so that the rest starts from the state before the undo.
  Run(kRedo);

  EXPECT_EQ(Run(kGetSelTextShading).m_bool, 0);
  Run(kSetSelTextShading, {Logical(true)});
  EXPECT_EQ(Run(kGetSelTextShading).m_bool, 1);
  Run(kSetSelTextShading, {Logical(false)});
  EXPECT_EQ(Run(kGetSelTextShading).m_bool, 0);

  EXPECT_EQ(Run(kCurParaHasIndent).m_bool, 0);
  Run(kSetCurParaIndent, {Logical(true)});
  EXPECT_EQ(Run(kCurParaHasIndent).m_bool, 1);
  Run(kSetCurParaAlign, {Int(2)});
  EXPECT_EQ(Run(kGetCurParaAlign).m_short, 2);
  Run(kSetSelTextType, {Int(1)});
  EXPECT_EQ(Run(kGetSelTextType).m_short, 1);

  // Font steps only without protection.
  EXPECT_EQ(Run(kCanEnlargeFont).m_bool, 1);
  // The mode is written straight into the document, as no command here sets it.
  unit->GetDocData()->m_nProtectMode = kProtectFormFill;
  EXPECT_EQ(Run(kCanEnlargeFont).m_bool, 0);
  EXPECT_EQ(Run(kCanReduceFont).m_bool, 0);
  // Read-only protection hides the colour.
  unit->GetDocData()->m_nProtectMode = kProtectReadOnly;
  EXPECT_EQ(Run(kGetSelTextColor).m_int, 0);
}

TEST_F(SEdit, ReplaceTextReplacesEveryOccurrenceAsAsked) {
  Insert(kAtEnd, "Ab ab AB");
  // With the last argument true the case must match, so only the middle word goes: "Ab x AB". With
  // false "Ab" and "AB" match as well, which gives "y x y".
  Run(kReplaceText, {Text("ab"), Text("x"), Logical(true)});
  EXPECT_EQ(Body(), "Ab x AB");
  Run(kReplaceText, {Text("ab"), Text("y"), Logical(false)});
  EXPECT_EQ(Body(), "y x y");
}

TEST_F(SEdit, InvalidationOffAndOnAroundEdits) {
  Run(kDisableInvalidate);
  EXPECT_FALSE(view->IsInvalidationEnabled());
  // Paints what is still due, so that a region that is not empty later can only come from the
  // edits.
  view->UpdateWindow();
  ASSERT_TRUE(view->GetUpdateRgn().IsEmpty());
  // Edits while it is held leave nothing to repaint.
  Insert(kAtEnd, "quiet");
  Run(kReplaceText, {Text("quiet"), Text("still"), Logical(true)});
  EXPECT_TRUE(view->GetUpdateRgn().IsEmpty());
  // The edits must not switch invalidation on again themselves; that is left to the host.
  EXPECT_FALSE(view->IsInvalidationEnabled());
  // Switched on again, the view repaints.
  Run(kEnableInvalidate);
  EXPECT_TRUE(view->IsInvalidationEnabled());
  // Switching on has to ask for the repaint itself, because the edits made meanwhile left no
  // region behind.
  EXPECT_FALSE(view->GetUpdateRgn().IsEmpty());
  // Only the painting was held back, not the edits.
  EXPECT_EQ(Body(), "still");
}

TEST_F(SEdit, TheFontListLeavesOutFacesWith711) {
  // Replaces the list of faces alone; the metrics stay those of the fixed provider, so text can
  // still be measured.
  struct CFaces : CFixedFontMetricsProvider {
    std::vector<std::string> faces;
    std::vector<std::string> EnumScalableFaces() override { return faces; }
  };
  const struct {
    std::vector<std::string> faces;
    std::vector<std::string> listed;
  } cases[] = {
      {{"Arial", "Font711", "Serif"}, {"Arial", "Serif"}},
      {{"A711"}, {}},
  };
  for (const auto& c : cases) {
    auto provider = std::make_unique<CFaces>();
    provider->faces = c.faces;
    SetFontMetricsProvider(std::move(provider));
    const SHostArg r = Run(kGetSysFonts);
    std::vector<std::string> listed;
    // The block is a header with the count, followed by that many pointers, each to one face name.
    if (r.m_pBlock != nullptr) {
      SHostBytesHeader header{};
      std::memcpy(&header, r.m_pBlock, sizeof header);
      for (int i = 0; i < header.m_nLength; ++i) {
        const char* text = nullptr;
        // Copied out byte by byte, so the read does not depend on how the pointer is aligned in
        // the block.
        std::memcpy(&text, static_cast<const uint8_t*>(r.m_pBlock) + sizeof header + size_t(i) * sizeof text,
                    sizeof text);
        listed.emplace_back(text);
      }
    }
    EXPECT_EQ(listed, c.listed);
    if (c.listed.empty()) {
      // With every face left out the answer is 0, not a block with a count of 0.
      EXPECT_EQ(r.m_int64, 0);
    }
  }
  // The provider is shared beyond this test, so the plain one is put back for those that follow.
  SetFontMetricsProvider(std::make_unique<CFixedFontMetricsProvider>());
}

}  // namespace
