// Every drag of the table mouse is one undo step with the table's own undo
// records: undo, redo and undo again give back the document's bytes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/CellText.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/model/UndoTestView.h"
#include "tests/table/MouseTableFixture.h"

namespace {

// Plays whole mouse gestures on a table and compares the document's serialized bytes before and
// after each one. An SDragCase pairs optional preparation with a drag, and CMouseDocument turns
// page points into button down, move and up calls on the table. Preparation must leave the undo
// list empty, because one step is expected once the drag is over.
constexpr UINT kLeft = 0x0001;
constexpr UINT kShift = 0x0004;
constexpr UINT kCtrl = 0x0008;

// The mouse table with "abc" in A1; points are page points.
struct CMouseDocument {
  CMouseDocument() : table(PlaceMouseTable(view)) {
    std::string text = "abc";
    TextToCells(text);
    table->GetCell(0, 0)->StartText(&view, text);
  }
  void Press(CPoint p, UINT flags = 0) { table->OnLButtonDown(&view, flags | kLeft, p); }
  void Move(CPoint p, UINT flags = 0) { table->OnMouseMove(&view, flags | kLeft, p); }
  // The flags go out without kLeft here, since the button is already up when this message arrives.
  void Release(CPoint p, UINT flags = 0) { table->OnLButtonUp(&view, flags, p); }
  void Click(CPoint p) {
    Press(p);
    Release(p);
  }
  void Drag(CPoint from, CPoint to, UINT flags = 0) {
    Press(from, flags);
    // One stop halfway makes the table follow a drag in progress before it sees the end: from x
    // 303 to 353 the pointer passes 328.
    Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), flags);
    Move(to, flags);
    Release(to, flags);
  }
  // A1's whole text dragged onto another cell.
  void DragText(CPoint to, UINT flags) {
    const CPoint from(200, 140);
    // The click makes the cell current, which the selection call needs. The second press then
    // lands on selected text and so starts a pending drag. Ctrl comes in only with the move and
    // the release.
    Click(from);
    table->GetCurrentCell()->SelectAll(&view);
    Press(from);
    ASSERT_TRUE(table->GetCurrentCell()->IsDragPending());
    Move(to, flags);
    Release(to, flags);
  }

  // Must stay declared before table: members are initialised in declaration order, and
  // PlaceMouseTable needs a finished view.
  CUndoTestView view;
  CTableFrame* table;
};

struct SDragCase {
  const char* name;
  std::function<void(CMouseDocument&)> prepare;  // what comes before the drag and records nothing
  std::function<void(CMouseDocument&)> drag;
};

TEST(TableMouseUndo, EveryDragUndoesRedoesAndUndoesAgainToTheBytesBefore) {
  const auto selectB2 = [](CMouseDocument& d) { d.Click(CPoint(350, 220)); };
  const auto drawLines = [](CMouseDocument& d) {
    d.table->Activate(&d.view);
    d.table->SetMouseState(CTableMouse::kMouseDrawLines);
  };
  const SDragCase cases[] = {
      {"row line", selectB2, [](CMouseDocument& d) { d.Drag(CPoint(350, 266), CPoint(350, 300)); }},
      {"column line", selectB2, [](CMouseDocument& d) { d.Drag(CPoint(303, 200), CPoint(353, 200)); }},
      {"segment",
       [](CMouseDocument& d) {
         d.Click(CPoint(350, 220));
         // Shift is given twice, as a held key in the window and as kShift in the mouse flags. The
         // loop lets go of the key before it checks undo.
         d.view.window.SetKeyDown(VK_SHIFT, true);
       },
       [](CMouseDocument& d) { d.Drag(CPoint(498, 220), CPoint(548, 220), kShift); }},
      {"split in a cell", drawLines, [](CMouseDocument& d) { d.Drag(CPoint(400, 185), CPoint(403, 255)); }},
      {"split across the table", drawLines, [](CMouseDocument& d) { d.Drag(CPoint(120, 300), CPoint(680, 305)); }},
      {"diagonal line", drawLines, [](CMouseDocument& d) { d.Drag(CPoint(105, 105), CPoint(290, 175)); }},
      {"erase lines",
       [](CMouseDocument& d) {
         d.table->Activate(&d.view);
         d.table->SetMouseState(CTableMouse::kMouseEraseLines);
       },
       [](CMouseDocument& d) { d.Drag(CPoint(130, 182), CPoint(670, 178)); }},
      {"text move", nullptr, [](CMouseDocument& d) { d.DragText(CPoint(400, 140), 0); }},
      {"text copy", nullptr, [](CMouseDocument& d) { d.DragText(CPoint(400, 140), kCtrl); }},
  };
  for (const SDragCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case keeps undo steps and mouse states from reaching the next one.
    CMouseDocument d;
    if (c.prepare) c.prepare(d);
    ASSERT_EQ(d.view.Undo().GetUndoCount(), 0);
    const std::vector<uint8_t> before = d.view.Bytes();
    c.drag(d);
    d.view.window.SetKeyDown(VK_SHIFT, false);
    const std::vector<uint8_t> after = d.view.Bytes();
    // Without this check a drag that did nothing would pass the byte comparisons after it.
    ASSERT_NE(before, after) << "the drag changed nothing";
    ASSERT_EQ(d.view.Undo().GetUndoCount(), 1);
    d.view.ExpectUndoRedoTwice(before, after);
    d.view.Undo().Undo();
    EXPECT_EQ(d.view.Bytes(), before);
  }
}

}  // namespace
