#pragma once
// A view on an A4 page for the format commands: body text typed and
// selected, text boxes added and selected, the records of both, and the check
// that a change is one undo step restoring the records byte for byte.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/DrawTool.h"
#include "model/UndoManager.h"
#include "platform/CmdTarget.h"
#include "platform/WinMessages.h"
#include "platform/WndInput.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/view/ViewHost.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;

using Records = std::vector<std::vector<uint8_t>>;

struct SFormatView : SViewHost {
  SFormatView() : SViewHost(CSize(900, 700), 1, 1, 100) {}

  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }
  void Command(UINT id) { view.SendMessage(WM_COMMAND, id); }
  // The body text typed at a click into the page, then selected whole.
  void TypeAndSelectBody(const char* text) {
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
    for (const char* p = text; *p != 0; ++p) view.SendMessage(WM_CHAR, uint8_t(*p));
    Command(ID_EDIT_SELECT_ALL);
  }
  CTextObj* AddBox(const char* text, int left) {
    auto box = std::make_unique<CTextObj>(document.get(), CRect(left, 100, left + 400, 300));
    CTextObj* raw = box.get();
    Sheet()->GetPage(0)->AppendObject(std::move(box));
    raw->SetText(&view, text);
    return raw;
  }
  // The selection tool current, the boxes selected.
  void SelectBoxes(std::initializer_list<CTextObj*> boxes) {
    view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
    view.Selection().clear();
    for (CTextObj* box : boxes) view.Selection().push_back(box);
  }
  Records BodyRecords() {
    Records records;
    for (int id = 0; id <= Sheet()->GetMaxColumnId(); ++id) records.push_back(StoreObject(CTextTool::ColumnOf(&view, id)));
    return records;
  }
  static Records BoxRecords(std::initializer_list<CTextObj*> boxes) {
    Records records;
    for (CTextObj* box : boxes) records.push_back(StoreObject(box));
    return records;
  }
  // The change is one undo step: undone, the records are as before, redone as after.
  void ExpectOneStep(const std::function<Records()>& records, const std::function<void()>& change) {
    const Records before = records();
    const int count = view.UndoManager().GetUndoCount();
    change();
    const Records after = records();
    ASSERT_NE(before, after);
    EXPECT_EQ(view.UndoManager().GetUndoCount(), count + 1);
    for (int round = 0; round < 2; ++round) {
      view.UndoManager().Undo();
      EXPECT_TRUE(records() == before) << "undo " << round;
      view.UndoManager().Redo();
      EXPECT_TRUE(records() == after) << "redo " << round;
    }
  }
  // The check state the command's update handler gives.
  int CheckOf(UINT id) {
    CCmdUI ui(id);
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    return ui.m_nCheck;
  }
};
