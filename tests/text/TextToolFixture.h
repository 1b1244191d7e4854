#pragma once
// The body text of a document's sheet edited through the view's text tool:
// two columns to a page, each nine full-width cells wide and five rows high,
// laid out with the fixed-width provider at 254 dpi (one pixel is 0.1 mm).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/VexelData.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HeadlessWindowServices.h"
#include "tests/text/ChainFixture.h"
#include "text/TextTool.h"

// A view that counts how often it lays its pages out again.
class CCountingView : public CViewServices {
 public:
  void SetZoom(int mode, int percent) override {
    ++m_nZoomCalls;
    CViewServices::SetZoom(mode, percent);
  }
  int m_nZoomCalls = 0;
};

class TextToolTest : public ChainTest {
 protected:
  static constexpr CPageSetup kSetup{2 * 200 + 2 * 370 + 65, 2 * 200 + 330, 2};
  static constexpr int kCellsPerColumn = 45;

  void SetUp() override {
    ChainTest::SetUp();
    m_doc.NewDocument();
    m_doc.SetUserName("A");
    m_form = MakeForm(kSetup);
    m_tv.SetResolution(254, 254);
    m_tv.AttachWindow(&m_window);
    m_tv.SetDocData(&m_doc);
    m_tv.SetCurrentWorkForm(m_form.get());
    m_tv.SetCurrentPage(m_form->GetPage(0), 0);
    m_tv.SetTextTool(std::make_unique<CTextTool>());
    m_tool = dynamic_cast<CTextTool*>(m_tv.GetTextTool());
    m_tv.SetCurrentTool(m_tool);
  }

  void TearDown() override {
    m_tv.UndoManager().ClearUndo();
    m_tv.UndoManager().ClearRedo();
    ChainTest::TearDown();
  }

  CViewServices* V() { return &m_tv; }

  // The text in column 0, flowed through the chain, the caret at the start.
  void Body(const std::string& cells) {
    Fill(*Column(0), cells);
    m_tool->ReflowTexts(V(), false);
    m_tool->SetCaretIndex(V(), 0);
  }

  void Select(int from, int to) {
    m_tool->SetAnchorIndex(V(), from);
    m_tool->SetExtentIndex(V(), from);
    m_tool->SetCaretIndex(V(), to);
  }
  void CaretAt(int index) {
    m_tool->CancelSelection(V(), false);
    m_tool->SetCaretIndex(V(), index);
  }

  // Every column's stored record, after the dirty links are laid out.
  std::vector<std::vector<uint8_t>> Records() {
    m_tool->ReflowTexts(V(), false);
    std::vector<std::vector<uint8_t>> records;
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) records.push_back(StoreObject(Column(id)));
    return records;
  }

  static int Bytes(int chars) { return chars * 2; }

  // The newest undo record takes the columns back to `before` and its redo
  // forward again, byte for byte, three times over.
  void ExpectUndoRoundTrips(const std::vector<std::vector<uint8_t>>& before) {
    const auto after = Records();
    ASSERT_NE(before, after);
    for (int round = 0; round < 3; ++round) {
      m_tv.UndoManager().Undo();
      EXPECT_TRUE(Records() == before) << "undo " << round;
      m_tv.UndoManager().Redo();
      EXPECT_TRUE(Records() == after) << "redo " << round;
    }
  }

  CHeadlessWindowServices m_window{nullptr, CSize(1600, 1200)};
  CVexelData m_doc;
  CCountingView m_tv;
  CTextTool* m_tool = nullptr;
};
