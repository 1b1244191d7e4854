// The unit as the host of its tables: cell clicks and edits reach the host
// as its events, the field-value request travels through an event and takes
// the reply the host sets during it, and the unit's recalculation switch
// holds a changed cell's dependents.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostlib/FieldRequestTexts.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

using SEvent = CTestHost::SEvent;

constexpr int kCellEndEditEvent = 9;
constexpr int kCellBeginEditEvent = 10;
// Field-value requests come under this index too, with "GetFieldValue" as the first text where a
// real click has the cell's alias.
constexpr int kCellClickEvent = 12;

// Sets up a unit and its active view. The helpers place a table on the current page, turn a cell
// into a client point and send the mouse messages there, so events arise the way a user's clicks
// raise them.
class UnitTableHost : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    // Messages still waiting from the creation are handled first, so they do not run in the middle
    // of a test.
    CMessageLoop::Get().RunPending();
    view = unit->GetActiveView();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // Condition and reply are set through free functions and would outlive the unit, so both are
    // emptied for the next test.
    SetRecordCondition({});
    SetFieldValueReply({});
    if (unit != nullptr) unit->DestroyWindow();
  }

  // One row of cells 300 x 100 on the view's current page.
  CTableFrame* PutTable(int columns) {
    // The width follows the number of columns: 2 give a table from 200 to 800 across and 300 to
    // 400 down, with one row.
    auto table = std::make_unique<CTableFrame>(unit->GetDocData(), CRect(200, 300, 200 + columns * 300, 400), 1,
                                               columns);
    // Taken before the move: the page owns the table afterwards, and this pointer is only for use
    // while the page keeps it.
    CTableFrame* placed = table.get();
    view->GetCurrentPage()->AppendObject(std::move(table));
    return placed;
  }
  // The client point over the middle of the cell.
  CPoint ClientPointOf(const CTableFrame& table, const CTableCell& cell) const {
    const CRect& r = cell.CellRect();
    // A cell's rectangle is relative to its table. For the second cell of a row the middle is 200
    // + (300 + 600) / 2 = 650 across and 300 + 50 = 350 down.
    const CPoint doc(table.GetRect().left + (r.left + r.right) / 2, table.GetRect().top + (r.top + r.bottom) / 2);
    // The conversions must run in this order: document units to pixels, the page's place in the
    // layout, then the client area.
    return view->LayoutToClientPoint(view->PageToLayoutPoint(view->PointToPixels(doc)));
  }
  void Click(const CTableFrame& table, const CTableCell& cell) {
    const CPoint at = ClientPointOf(table, cell);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    // Button up at the same point as button down, so the pair is a click and not a drag.
    // SendMessage returns only after handling, so the events can be read at once.
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  // The host's events with that index.
  std::vector<SEvent> EventsOf(int index) const {
    // Copies in order of arrival; other indexes are left out, so a test can check one kind of
    // event without listing the rest.
    std::vector<SEvent> found;
    for (const SEvent& e : host.events)
      if (e.index == index) found.push_back(e);
    return found;
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CTableView* view = nullptr;
};

TEST_F(UnitTableHost, EveryViewOfTheUnitReachesIt) {
  EXPECT_EQ(view->GetUnitHost(), unit);
  ASSERT_FALSE(unit->GetFrame()->InsertWorkForm(SheetPosition::kLast, nullptr).empty());
  ASSERT_EQ(unit->GetFrame()->ActivateWorkForm(1), 1);
  CTableView* later = unit->GetActiveView();
  ASSERT_NE(later, nullptr);
  // The second sheet has a view of its own, created after the unit was set up, and it must be tied
  // to the unit as the first one was.
  EXPECT_NE(later, view);
  EXPECT_EQ(later->GetUnitHost(), unit);
  EXPECT_EQ(later->GetEventSink(), unit);
}

TEST_F(UnitTableHost, ClickingAndEditingCellsRaiseTheHostsCellEvents) {
  CTableFrame* table = PutTable(2);
  CTableCell* name = table->GetCell(0, 0);
  CTableCell* other = table->GetCell(0, 1);
  name->SetFieldName(Gb("姓名"));
  name->SetText(view, Gb("张三"));
  Click(*table, *name);
  // The event carries the cell's alias and its text, and one click raises both the click and the
  // begin of the edit.
  EXPECT_EQ(EventsOf(kCellClickEvent), (std::vector<SEvent>{{kCellClickEvent, {0, 0}, {Gb("姓名"), Gb("张三")}}}));
  EXPECT_EQ(EventsOf(kCellBeginEditEvent),
            (std::vector<SEvent>{{kCellBeginEditEvent, {0, 0}, {Gb("姓名"), Gb("张三")}}}));
  EXPECT_TRUE(EventsOf(kCellEndEditEvent).empty());
  ASSERT_TRUE(name->IsActive());

  // The character goes into the cell the click made active. The events are cleared after it, so
  // only those of the next click remain.
  view->SendMessage(WM_CHAR, 'x');
  host.events.clear();
  Click(*table, *other);
  // The edit ends when another cell is clicked. The expected text is read from the cell itself, so
  // the search for 'x' below is what proves that the typing arrived.
  EXPECT_EQ(EventsOf(kCellEndEditEvent),
            (std::vector<SEvent>{{kCellEndEditEvent, {0, 0}, {Gb("姓名"), name->GetTextString()}}}));
  EXPECT_NE(name->GetTextString().find('x'), std::string::npos);
  // The other cell has no alias: its click is raised, its edit is not.
  EXPECT_EQ(EventsOf(kCellClickEvent), (std::vector<SEvent>{{kCellClickEvent, {0, 0}, {"", ""}}}));
  EXPECT_TRUE(EventsOf(kCellBeginEditEvent).empty());
}

TEST_F(UnitTableHost, AFieldValueRequestShowsTheReplySetDuringItsEvent) {
  CTableFrame* table = PutTable(1);
  CTableCell* cell = table->GetCell(0, 0);
  cell->SetFormula("=GETSUBFIELDVALUE(\"Staff\",\"Age\",2)");
  std::string reply = "42";
  // Runs inside the event, while the request is waiting for its answer. It holds reply by
  // reference, so a later change of that variable alters the next answer.
  host.duringEvent = [&](const SEvent& event) {
    // The text is checked as well as the index, because ordinary cell clicks share that index.
    if (event.index == kCellClickEvent && event.texts[0] == "GetFieldValue") SetFieldValueReply(reply);
  };
  const auto evaluate = [&] {
    host.events.clear();
    // Each evaluation is opened as a user action of its own, as the recalculation test also does
    // before its changes.
    unit->GetDocData()->Evaluation().BeginUserAction();
    cell->EvaluateFormula(view, 1);
    return cell->GetTextString();
  };
  const auto request = [](const std::string& condition) {
    return "<Input><TableName>Staff</TableName><FieldName>Age</FieldName><SQLWhere>" + condition +
           "</SQLWhere><RecordIndex>2</RecordIndex></Input>";
  };
  EXPECT_FALSE(unit->IsRecalcSuspended());
  EXPECT_EQ(unit->GetRecordCondition(), "");
  EXPECT_EQ(evaluate(), "42");
  // The formula's three arguments appear in the request as table, field and record index, and the
  // condition is empty until one is set.
  EXPECT_EQ(host.events, (std::vector<SEvent>{{kCellClickEvent, {0, 0}, {"GetFieldValue", request("")}}}));

  // The record condition goes with the request, trimmed.
  SetRecordCondition("  Id=3 ");
  reply = Gb("张三");
  EXPECT_EQ(evaluate(), Gb("张三"));
  EXPECT_EQ(host.events, (std::vector<SEvent>{{kCellClickEvent, {0, 0}, {"GetFieldValue", request("Id=3")}}}));

  // A host that sets nothing leaves no earlier reply behind: an empty answer
  // shows as 0.
  host.duringEvent = nullptr;
  // The last reply was a name, so 0 shows that it was not used again.
  EXPECT_EQ(evaluate(), "0");
  // The request is still raised once, even though no handler answers it.
  EXPECT_EQ(host.events.size(), 1u);
}

TEST_F(UnitTableHost, WhileRecalculationIsSuspendedAChangedCellLeavesItsDependents) {
  const struct {
    bool suspended;
    // With A1 changed from 1 to 5, the dependent =A1*2 becomes 10, or keeps its earlier 2 while
    // the switch is on.
    const char* dependent;
  } cases[] = {{false, "10"}, {true, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suspended);
    CTableFrame* table = PutTable(2);
    CTableCell* a1 = table->GetCell(0, 0);
    CTableCell* b1 = table->GetCell(0, 1);
    a1->SetText(view, "1");
    b1->SetFormula("=A1*2");
    unit->GetDocData()->Evaluation().BeginUserAction();
    b1->EvaluateFormula(view, 1);
    // The starting value is worked out before the switch is set, so the 2 expected in the
    // suspended case is an old result and not a missing one.
    ASSERT_EQ(b1->GetTextString(), "2");
    unit->SetRecalcSuspended(c.suspended);
    unit->GetDocData()->Evaluation().BeginUserAction();
    // No evaluation is asked for here: setting the text has to bring the dependent up to date by
    // itself.
    a1->SetText(view, "5");
    EXPECT_EQ(b1->GetTextString(), c.dependent);
    unit->SetRecalcSuspended(false);
  }
}

}  // namespace
