// Cut, copy, paste and delete of objects as the menus, keys and host send
// them, each edit one undo step; clipboard blocks from any program.

#include <gtest/gtest.h>

#include "dialogs/PasteSpecialDlg.h"
#include "graphics/DrawObj.h"
#include "graphics/Line.h"
#include "graphics/Seal.h"
#include "model/DrawTool.h"
#include "model/ObjectClipboard.h"
#include "model/UndoManager.h"
#include "model/WrapType.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/Dib.h"
#include "platform/VirtualKeys.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/GbText.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/CommandStates.h"
#include "tests/view/ViewHost.h"
#include "text/FormatTextClipboard.h"
#include "text/TextFrame.h"
#include "text/TextRow.h"
#include "view/ViewCommandIds.h"

namespace {

// Template name and edit control of the prompt that a copy or delete opens for a seal with a
// password; the seal test scripts its answers against them.
constexpr char kPasswordPrompt[] = "VEXEL_IDD_INPUT_PASSWORD_DLG";
constexpr int kPasswordEdit = 1018;

// Runs edit commands against a real view on a page the test fills itself. Objects go on through
// Place, which records no undo step, so UndoCount counts the commands' steps alone. PageBytes
// taken before and after an edit tells whether the page changed.
class ClipboardCommands : public testing::Test {
 protected:
  // The press point and tool kind are statics of CDrawTool and outlive the view. Several tests set
  // s_ptDown to steer a paste, so both are put back here, or the next test would start with a
  // press it never made.
  ~ClipboardCommands() override {
    CDrawTool::s_ptDown = CPoint();
    CDrawTool::s_nKind = 0;
  }
  CTablePage* Page() const { return h.Sheet()->GetPage(0); }
  // The page takes ownership; the raw pointer returned stays good while the object lives. The
  // false keeps the placing out of the history: two lines placed and then deleted leave an undo
  // count of 1, not 3.
  template <class T, class... Args>
  T* Place(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* obj = made.get();
    Page()->AddObject(&h.view, std::move(made), false);
    return obj;
  }
  // Each line is 200 wide and 100 high: PlaceLine(100, 100) covers (100, 100) to (300, 200). The
  // expected rectangles after a paste rest on this size.
  CLine* PlaceLine(int left, int top) {
    return Place<CLine>(h.document.get(), CRect(left, top, left + 200, top + 100));
  }
  CSeal* PlaceSeal(int left, const std::string& password) {
    CSeal* seal = Place<CSeal>(h.document.get(), CRect(left, 500, left + 390, 890));
    seal->SetPassword(password);
    return seal;
  }
  // Selecting null with false empties the selection; true then adds each object to it in drawing
  // order.
  void SelectAll() {
    h.view.Select(nullptr, false);
    for (const auto& obj : Page()->Objects()) h.view.Select(obj.get(), true);
    h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  }
  // Writes the objects in drawing order in the clipboard's own block format. Equal strings
  // therefore mean equal records in equal order, and the result can be compared directly with what
  // a cut or copy put on the clipboard.
  std::string PageBytes() const {
    std::vector<const CBasicObj*> objects;
    for (const auto& obj : Page()->Objects()) objects.push_back(obj.get());
    return WriteObjectBlock(objects);
  }
  void Command(UINT id) { h.view.SendMessage(WM_COMMAND, id); }
  // The states start as disabled, so a command for which no handler calls Enable counts as
  // disabled too.
  bool Enabled(UINT id) { return StatesOf(h.view, id).enabled; }
  // The flags change order on the way: shift, control, alt here, but control, alt, shift in
  // PressKey.
  void Press(UINT vk, bool shift = false, bool control = false, bool alt = false) {
    PressKey(h.view, int(vk), control, alt, shift);
  }
  int UndoCount() { return h.view.UndoManager().GetUndoCount(); }
  // Emptying first drops any text from before, which a plain paste would take in preference to the
  // block. The ASSERT leaves only this helper, not the calling test.
  void PutBlock(const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    SetClipboardData(VexelObjectClipboardFormat(), bytes);
    CloseClipboard();
  }

  // Members are built in this order and destroyed in reverse, so the configuration folder is there
  // before the view is made and until after it is gone.
  CScopedConfigFolder config;
  SViewHost h{CSize(600, 400)};
  // Dialogs, menus and message boxes are answered from here; each must be expected before the
  // command that opens it is sent.
  ScriptedUiRunner ui;
};

// Each way a user deletes reaches the same handler.
TEST_F(ClipboardCommands, DeleteRemovesTheSelectionAsOneStepByCommandKeyAndMenu) {
  struct SWay {
    const char* name;
    std::function<void()> run;
  };
  const SWay ways[] = {
      {"command", [this] { Command(ID_EDIT_CLEAR); }},
      {"Del", [this] { Press(VK_DELETE); }},
      {"Backspace", [this] { Press(VK_BACK); }},
      {"menu", [this] {
         // The choice is scripted before the menu opens, and the loop is run afterwards so that
         // the chosen command has been handled when the checks begin.
         ui.ExpectMenu(ID_EDIT_CLEAR);
         h.view.ShowBuiltinMenu(CPoint(10, 10));
         RunLoop();
       }},
  };
  // Every pass ends with the delete redone, so the page is empty again and the next way starts
  // from its own two lines.
  for (const SWay& way : ways) {
    SCOPED_TRACE(way.name);
    PlaceLine(100, 100);
    PlaceLine(400, 100);
    const std::string before = PageBytes();
    SelectAll();
    way.run();
    EXPECT_TRUE(Page()->Objects().empty());
    EXPECT_TRUE(h.view.Selection().empty());
    EXPECT_EQ(UndoCount(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(PageBytes(), before) << "undo restores the page byte for byte";
    Command(ID_EDIT_REDO);
    EXPECT_TRUE(Page()->Objects().empty());
    // The redo put the delete back on the undo stack. Without clearing it the next way would count
    // 2 steps instead of 1.
    h.view.UndoManager().ClearUndo();
    h.view.UndoManager().ClearRedo();
  }
}

// Deleted objects come back where they lay in the drawing order, not on top,
// whatever order they were selected in.
TEST_F(ClipboardCommands, UndoOfADeleteKeepsTheDrawingOrder) {
  CLine* bottom = PlaceLine(100, 100);
  CLine* middle = PlaceLine(200, 100);
  CLine* top = PlaceLine(300, 100);
  PlaceLine(400, 100);
  const std::string before = PageBytes();
  const std::vector<std::vector<CLine*>> selections = {{middle}, {top, bottom}, {bottom, middle, top}};
  // The same pointers are selected again in later passes, after their lines were deleted and
  // restored. That works only because undo puts back the very objects and not copies of them.
  for (const std::vector<CLine*>& selected : selections) {
    SCOPED_TRACE(selected.size());
    h.view.Select(nullptr, false);
    for (CLine* line : selected) h.view.Select(line, true);
    Command(ID_EDIT_CLEAR);
    ASSERT_EQ(Page()->Objects().size(), 4u - selected.size());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(PageBytes(), before);
    // A second round shows that the redo noted the positions anew. It also leaves all four lines
    // on the page for the next choice.
    Command(ID_EDIT_REDO);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(PageBytes(), before) << "again after a redo";
    EXPECT_EQ(h.view.Selection().size(), selected.size()) << "the objects come back selected";
  }
}

TEST_F(ClipboardCommands, RefusedDeletesLeaveThePageAndTheHistoryAsTheyWere) {
  struct SCase {
    const char* name;
    int protect;
    int lock;
    const char* message;  // the box shown, or null
  };
  // Only the form-fill refusal shows a box; the read-only document and the locked line refuse
  // without a word.
  const SCase cases[] = {
      {"read only", kProtectReadOnly, 0, nullptr},
      {"form fill", kProtectFormFill, 0, "文档已设置了填表式保护，不能进行删除对象操作。"},
      {"absolutely locked", kProtectNone, 2, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CLine* line = PlaceLine(100, 100);
    line->SetLock(c.lock);
    Command(ID_EDIT_UNDO);  // a history to keep: nothing yet
    h.view.Select(line, false);
    h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
    const std::string before = PageBytes();
    // The protection holds just for the command. It is lifted before the checks so that the
    // clean-up and the next case work on an open document.
    h.document->m_nProtectMode = c.protect;
    if (c.message != nullptr) ui.ExpectMessage(c.message);
    Command(ID_EDIT_CLEAR);
    h.document->m_nProtectMode = kProtectNone;
    EXPECT_EQ(PageBytes(), before);
    EXPECT_EQ(UndoCount(), 0);
    // The redo count matters as well: a delete that was recorded and then rolled back would leave
    // the page right but an entry here.
    EXPECT_EQ(h.view.UndoManager().GetRedoCount(), 0);
    line->SetLock(-2);
    // The removed line is owned by this variable until the pass ends, so the selection is emptied
    // while the line it points to still exists.
    std::unique_ptr<CBasicObj> gone = Page()->RemoveObject(&h.view, line, false);
    h.view.Select(nullptr, false);
  }
}

// Each seal asks once; the one refused stays and leaves the selection.
TEST_F(ClipboardCommands, ASealCancelledAmongSeveralIsAskedOnceAndLeftOut) {
  struct SCommand {
    UINT id;
    bool removes;
  };
  // The copy runs first and leaves all three objects on the page; the delete leaves just the
  // refused seal.
  for (const SCommand command : {SCommand{ID_EDIT_COPY, false}, SCommand{ID_EDIT_CLEAR, true}}) {
    SCOPED_TRACE(command.id);
    CLine* line = PlaceLine(100, 100);
    CSeal* kept = PlaceSeal(400, "a");
    CSeal* refused = PlaceSeal(900, "b");
    SelectAll();
    // One prompt is scripted for each seal, in drawing order: "a" opens the first and the second
    // is cancelled. The line between them and the command needs no answer.
    ui.ExpectDialog(kPasswordPrompt).SetText(kPasswordEdit, "a").Click(IDOK);
    ui.ExpectDialog(kPasswordPrompt).Click(IDCANCEL);
    Command(command.id);
    EXPECT_FALSE(h.view.IsObjectSelected(refused));
    if (command.removes) {
      ASSERT_EQ(Page()->Objects().size(), 1u);
      EXPECT_EQ(Page()->Objects()[0].get(), refused);
    } else {
      std::vector<std::unique_ptr<CBasicObj>> copied;
      // The 1 returned is not a count of objects: two come out, the line and the seal that was
      // opened, in drawing order.
      ASSERT_EQ(GetObjectsFromClipboard(&h.view, &copied), 1);
      ASSERT_EQ(copied.size(), 2u);
      EXPECT_EQ(copied[0]->GetRect(), line->GetRect());
      EXPECT_EQ(copied[1]->GetRect(), kept->GetRect());
      EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB)) << "the picture goes beside them";
    }
    // Brings the page back to empty whichever command ran. The selection goes before the objects
    // do, because RemoveObject's result is dropped here and the objects die with it.
    for (const auto& obj : Page()->Objects()) obj->SetLock(-2);
    h.view.Select(nullptr, false);
    while (!Page()->Objects().empty()) Page()->RemoveObject(&h.view, Page()->Objects().back().get(), true);
    h.view.UndoManager().ClearUndo();
  }
}

// The text is put there as a witness. The copy command is sent although it is disabled, since a
// message reaches the handler whatever the menu shows; a handler that emptied the clipboard before
// looking at the selection would lose the text. The same text is what enables Paste.
TEST_F(ClipboardCommands, CopyWithNothingToCopyIsDisabledAndLeavesTheClipboard) {
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(CF_TEXT, "kept");
  CloseClipboard();
  h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  EXPECT_FALSE(Enabled(ID_EDIT_COPY));
  EXPECT_FALSE(Enabled(ID_EDIT_CLEAR));
  Command(ID_EDIT_COPY);
  EXPECT_EQ(GetClipboardData(CF_TEXT), "kept");
  EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
}

// Another unit of the process pastes what this one copied.
TEST_F(ClipboardCommands, CopyInOneUnitPasteInAnotherGivesEqualRecordsOnlyShifted) {
  // The lines cover (100, 100) to (300, 200) and (400, 300) to (600, 400), so their union starts
  // at (100, 100).
  PlaceLine(100, 100);
  PlaceLine(400, 300);
  const std::string original = PageBytes();
  SelectAll();
  Press('C', false, true);

  // This host has a document, view and history of its own. The clipboard and CDrawTool's statics
  // are shared, which is why the press point set below reaches its paste.
  SViewHost other{CSize(600, 400)};
  other.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  CDrawTool::s_ptDown = CPoint(1000, 1500);
  other.view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  CTablePage* page = other.Sheet()->GetPage(0);
  ASSERT_EQ(page->Objects().size(), 2u);
  EXPECT_EQ(page->Objects()[0]->GetRect(), CRect(1000, 1500, 1200, 1600)) << "the union's top-left at the press";
  EXPECT_EQ(other.view.Selection().size(), 2u);
  EXPECT_EQ(other.view.UndoManager().GetUndoCount(), 1);
  EXPECT_TRUE(other.document->IsModified());
  // The paste moved the union from (100, 100) to (1000, 1500), that is by 900 and 1400. Moving
  // each line back by as much must give the original bytes, so nothing but the position may
  // differ.
  for (const auto& obj : page->Objects()) obj->MoveBy(&other.view, -900, -1400);
  std::vector<const CBasicObj*> pasted;
  for (const auto& obj : page->Objects()) pasted.push_back(obj.get());
  EXPECT_EQ(WriteObjectBlock(pasted), original);

  // One undo removes both lines although they were moved since the paste: the direct MoveBy calls
  // added no step on top of it.
  other.view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_TRUE(page->Objects().empty());
  other.view.SendMessage(WM_COMMAND, ID_EDIT_REDO);
  EXPECT_EQ(page->Objects().size(), 2u);
}

// A pasted box keeps the rows it was copied with unless an object on the
// page that wraps text lies across them: then its lines break around it.
TEST_F(ClipboardCommands, APastedBoxFlowsAroundAnObjectThatWrapsText) {
  CTextFrame* source = Place<CTextFrame>(h.document.get(), CRect(100, 100, 700, 500));
  source->SetText(&h.view, "Report text of fifty characters, typed in a box 01");
  // The row as it breaks with nothing in the way, kept to compare with the pasted boxes.
  const std::string firstRow = source->GetRow(0)->GetCellText();
  h.view.Select(source, false);
  h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  Command(ID_EDIT_COPY);
  // Placed after the copy, so it is not in the block. It stands 100 wide, from 1200 to 1300, and
  // reaches from 1300 down to 1900.
  CDrawObj* wrapping = Place<CDrawObj>(h.document.get(), CRect(1200, 1300, 1300, 1900));
  wrapping->SetWrapType(kWrapBothSides);

  // The box is 600 by 400. Pasted at (1000, 1400) it ends at (1600, 1800), and the wrapping object
  // cuts through its full height, with 200 free on the left and 300 on the right. Pasted at (100,
  // 2000) it lies clear of the object.
  const struct {
    CPoint at;
    bool around;
  } pastes[] = {
      {CPoint(1000, 1400), true},
      {CPoint(100, 2000), false},
  };
  for (const auto& paste : pastes) {
    CDrawTool::s_ptDown = paste.at;
    Command(ID_EDIT_PASTE);
    auto* pasted = dynamic_cast<CTextFrame*>(Page()->Objects().back().get());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetRect().TopLeft(), paste.at);
    // Both signs must agree with the case: a row that is clipped and holds other text beside the
    // object, an unclipped row with the copied text away from it.
    EXPECT_EQ(pasted->GetRow(0)->IsClipped() != 0, paste.around) << paste.at.y;
    EXPECT_EQ(pasted->GetRow(0)->GetCellText() != firstRow, paste.around) << paste.at.y;
  }
}

// The line is all the page holds, so the block the cut leaves must equal the page's bytes from
// before. It is still there after the line is gone, and Shift+Ins builds a new line from it.
TEST_F(ClipboardCommands, CutIsCopyThenDeleteByShiftDelete) {
  PlaceLine(100, 100);
  const std::string original = PageBytes();
  SelectAll();
  Press(VK_DELETE, true);
  EXPECT_TRUE(Page()->Objects().empty());
  EXPECT_EQ(GetClipboardData(VexelObjectClipboardFormat()), original);
  Press(VK_INSERT, true);  // Shift+Ins pastes it back
  EXPECT_EQ(Page()->Objects().size(), 1u);
}

// Plain text wins over objects; without the text tool it gets a box of its own.
TEST_F(ClipboardCommands, TextWithTheSelectionToolBecomesATextBoxAtTheLastPress) {
  PlaceLine(100, 100);
  SelectAll();
  Command(ID_EDIT_COPY);
  // The clipboard is not emptied here, so the copied line stays beside the text. Were objects
  // taken first, a second line would appear instead of a box.
  ASSERT_TRUE(OpenClipboard());
  SetClipboardData(CF_TEXT, Gb("报告"));
  CloseClipboard();
  h.view.Select(nullptr, false);
  CDrawTool::s_ptDown = CPoint(700, 900);
  Command(ID_EDIT_PASTE);
  ASSERT_EQ(Page()->Objects().size(), 2u);
  auto* box = dynamic_cast<CTextFrame*>(Page()->Objects()[1].get());
  ASSERT_NE(box, nullptr);
  // The new box is 300 wide and 80 high with its top-left corner at the press: 700 + 300 and 900 +
  // 80.
  EXPECT_EQ(box->GetRect(), CRect(700, 900, 1000, 980));
  EXPECT_EQ(box->GetText(), Gb("报告"));
  EXPECT_EQ(box->GetCaret(), box->RowEndPos(0)) << "after the text";
  EXPECT_EQ(UndoCount(), 1) << "the box and its text are one step";
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(Page()->Objects().size(), 1u);
}

// The user picks what a paste takes: the objects even beside text, the
// formatted text, or only the plain text beside it.
TEST_F(ClipboardCommands, PasteSpecialPastesTheFormatChosen) {
  PlaceLine(100, 100);
  SelectAll();
  Command(ID_EDIT_COPY);
  const std::string objects = GetClipboardData(VexelObjectClipboardFormat()).value();
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Gb("报告"));
  CloseClipboard();
  h.view.Select(nullptr, false);
  Command(ID_EDIT_PASTE);
  // Formatted rows are got by pasting plain text into a box and copying its runs. The copies are
  // owned here, so they outlast the undo that takes the box away again and leaves the line alone
  // on the page.
  std::vector<std::unique_ptr<CTextRow>> formatted;
  dynamic_cast<CTextFrame&>(*Page()->Objects().back()).CopyAllRuns(&h.view, formatted);
  Command(ID_EDIT_UNDO);
  // Drops the undone paste, so each case below starts with an empty history.
  h.view.UndoManager().ClearRedo();

  struct SCase {
    const char* name;
    bool objectsOffered;  // else the formatted text
    int chosen;           // -1 cancels
    const char* text;     // of the box pasted, null for objects
  };
  // The chosen number is a row of the dialog's list: 0 is the objects or formatted text, 1 the
  // plain text. The plain text differs from the formatted on purpose, so the text in the new box
  // tells which of the two was taken.
  const SCase cases[] = {
      {"objects beside text", true, 0, nullptr},
      {"the text beside objects", true, 1, "其它"},
      {"formatted text", false, 0, "报告"},
      {"plain text beside formatted", false, 1, "其它"},
      {"cancelled", true, -1, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.objectsOffered) PutBlock(objects);
    else ASSERT_TRUE(PutFormatTextOnClipboard(formatted, ""));
    // Opened again without emptying, so this text joins the block or formatted rows already there
    // and both formats can be offered.
    ASSERT_TRUE(OpenClipboard());
    SetClipboardData(CF_TEXT, Gb("其它"));
    CloseClipboard();
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE_SPECIAL));
    h.view.Select(nullptr, false);
    h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
    CDrawTool::s_ptDown = CPoint(700, 900);
    const std::string before = PageBytes();
    // The checks run while the dialog is open, inside the command sent below. The reference is
    // kept because the closing step depends on the case.
    ScriptedDialog& dialog = ui.ExpectDialog("VEXEL_IDD_PASTE_SPECIAL").Inspect([&](CDialog& d) {
      ASSERT_EQ(d.GetCount(CPasteSpecialDlg::kFormatList), 2);
      EXPECT_EQ(d.GetLBText(CPasteSpecialDlg::kFormatList, 0), Gb(c.objectsOffered ? "Vexel 对象" : "Vexel 格式文字"));
      EXPECT_EQ(d.GetLBText(CPasteSpecialDlg::kFormatList, 1), Gb("无格式文字"));
      EXPECT_FALSE(d.IsDlgItemEnabled(CPasteSpecialDlg::kPasteLink));
    });
    if (c.chosen < 0) dialog.Click(IDCANCEL);
    else dialog.Select(CPasteSpecialDlg::kFormatList, c.chosen).Click(IDOK);
    Command(ID_EDIT_PASTE_SPECIAL);
    // Nothing left pending proves that the dialog did open.
    EXPECT_EQ(ui.Pending(), 0u);
    if (c.chosen < 0) {
      EXPECT_EQ(PageBytes(), before);
      EXPECT_EQ(UndoCount(), 0);
      continue;
    }
    ASSERT_EQ(Page()->Objects().size(), 2u);
    const CBasicObj& pasted = *Page()->Objects().back();
    if (c.text == nullptr) {
      EXPECT_EQ(pasted.GetRect(), CRect(700, 900, 900, 1000)) << "a line at the last press";
    } else {
      const auto* box = dynamic_cast<const CTextFrame*>(&pasted);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->GetText(), Gb(c.text));
    }
    EXPECT_EQ(UndoCount(), 1);
    Command(ID_EDIT_UNDO);
    // The undo brings back the single line, which the next case counts on when it expects two
    // objects.
    EXPECT_EQ(PageBytes(), before);
    h.view.UndoManager().ClearRedo();
  }
}

TEST_F(ClipboardCommands, PasteSpecialIsRefusedUnderProtectionAndOffersNoPictureAlone) {
  // Packed DIB bytes, copied into a string because that is how this clipboard takes its data.
  const std::vector<uint8_t> picture = CDib(4, 3).WritePacked();
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(CF_DIB, std::string(picture.begin(), picture.end()));
  CloseClipboard();
  EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE_SPECIAL)) << "nothing to choose from";
  ASSERT_TRUE(OpenClipboard());
  // With text beside the picture there is something to choose from, so only the protection can
  // keep the dialog away now.
  SetClipboardData(CF_TEXT, "text");
  CloseClipboard();
  h.document->m_nProtectMode = kProtectFormFill;
  Command(ID_EDIT_PASTE_SPECIAL);  // no dialog is expected
  h.document->m_nProtectMode = kProtectNone;
  EXPECT_TRUE(Page()->Objects().empty());
  EXPECT_TRUE(ui.Dialogs().empty());
}

// A block from any program: nothing pasted, the user told, nothing recorded.
TEST_F(ClipboardCommands, BadBlocksPasteNothingAndSaySo) {
  PlaceLine(100, 100);
  SelectAll();
  Command(ID_EDIT_COPY);
  const std::string good = GetClipboardData(VexelObjectClipboardFormat()).value();
  // The explicit lengths 2 and 8 keep the zero bytes, at which a plain C string would end. The
  // good block holds one object, so a count of 5 sends the reader past its end.
  const std::string bad[] = {
      good.substr(0, good.size() - 3),                 // truncated inside the object
      std::string("\x05\x00", 2) + good.substr(2),     // a count past the objects there
      std::string("\x01\x00\xFF\xFF\x00\x00\x05\x00", 8) + "CNone",  // an unknown class
  };
  // A refused block leaves the one line and an empty history, so the blocks can follow each other
  // with no clean-up.
  for (const std::string& block : bad) {
    PutBlock(block);
    ui.ExpectMessage("剪贴板中的对象数据无效。");
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Page()->Objects().size(), 1u);
    EXPECT_EQ(UndoCount(), 0);
  }
}

TEST_F(ClipboardCommands, TableKeysWalkTheCellsOfTheTableBeingEdited) {
  CTableFrame* table = Place<CTableFrame>(h.document.get(), CRect(100, 100, 700, 260), 2, 3);
  h.view.Select(table, false);
  table->Activate(&h.view);
  table->SetCurrentCell(&h.view, table->GetCell(1, 1));
  struct SKey {
    UINT vk;
    bool shift, alt;
    int row, col;
  };
  // Each key starts from the cell the one before it reached, so the order matters. In this table
  // of 2 rows and 3 columns the walk goes from (1, 1) to (1, 0), (1, 2), (1, 0), up to (0, 0) and
  // back down to (1, 0).
  const SKey keys[] = {
      {VK_TAB, true, false, 1, 0},   // Shift+Tab goes back
      {VK_END, false, true, 1, 2},   // Alt+End: the row's end
      {VK_HOME, false, true, 1, 0},  // Alt+Home: its start
      {VK_PRIOR, false, true, 0, 0},
      {VK_NEXT, false, true, 1, 0},
  };
  for (const SKey& key : keys) {
    Press(key.vk, key.shift, false, key.alt);
    EXPECT_EQ(table->GetCurrentCell(), table->GetCell(key.row, key.col)) << key.vk;
  }
}

// The table is selected but not activated: a current cell is enough for the command.
TEST_F(ClipboardCommands, CopyFormulaPutsTheCurrentCellsFormulaAsText) {
  CTableFrame* table = Place<CTableFrame>(h.document.get(), CRect(100, 100, 700, 260), 2, 3);
  h.view.Select(table, false);
  table->SetCurrentCell(&h.view, table->GetCell(0, 1));
  table->GetCell(0, 1)->SetFormula("A1+1");
  Command(ID_COPY_FORMULA);
  EXPECT_EQ(GetClipboardData(CF_TEXT), "A1+1");
}

TEST_F(ClipboardCommands, ThePictureOfObjectsStartsAtTheirUnionAndKeepsUnderTheLimit) {
  CLine* line = PlaceLine(100, 100);
  const std::vector<CBasicObj*> objects{line};
  // The 100 is the zoom to draw at.
  std::unique_ptr<CDib> picture = h.view.RenderObjectsToBitmap(objects, 100);
  ASSERT_NE(picture, nullptr);
  const CRect px = h.view.RectToPixels(line->GetBoundRect());
  // The picture is one pixel wider than the rectangle's own width.
  EXPECT_EQ(picture->Width(), px.Width() + 1);
  EXPECT_EQ(line->GetRect(), CRect(100, 100, 300, 200)) << "the objects stay";
  h.view.Select(line, false);
  EXPECT_EQ(h.view.RenderObjectsToBitmap(objects, 100)->WritePacked(), picture->WritePacked())
      << "a selected object's picture shows no handles";
  EXPECT_EQ(h.view.Selection(), objects);
  // At this zoom the picture would pass the pixel limit, so it is drawn smaller. It must still use
  // more than half of the limit, which rules out a needlessly coarse cut. The products are taken
  // in 64 bits so that they cannot overflow an int.
  std::unique_ptr<CDib> huge = h.view.RenderObjectsToBitmap(objects, 100000);
  ASSERT_NE(huge, nullptr);
  EXPECT_LE(uint64_t(huge->Width()) * uint64_t(huge->Height()), CDib::kMaxPixels);
  EXPECT_GT(uint64_t(huge->Width()) * uint64_t(huge->Height()), CDib::kMaxPixels / 2);
  EXPECT_EQ(h.view.GetZoom(), 100) << "the zoom comes back";
  EXPECT_EQ(h.view.RenderObjectsToBitmap({}, 100), nullptr);
  std::unique_ptr<CDib> fitted = h.view.RenderObjectsToSize(objects, 50, 50);
  ASSERT_NE(fitted, nullptr);
  // The line is wider than high, so the width decides the fit; 51 is the 50 asked for and the one
  // extra pixel seen above.
  EXPECT_LE(fitted->Width(), 51);
}

}  // namespace
