#pragma once
// A grid shown as the child of a window that logs what the grid reports to
// it: the codes and cells of its notifications and its click commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/grid/GridCtrl.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"
#include "platform/MessageLoop.h"
#include "platform/Wnd.h"

struct SGridNote {
  int code;
  int row;
  int col;
  friend bool operator==(const SGridNote&, const SGridNote&) = default;
};

// Text offered as the clipboard or a drop offers it.
inline CDataSource TextData(std::string text) {
  CDataSource data;
  data.CacheData(CF_TEXT, std::move(text));
  return data;
}

class CGridOwnerWnd : public CWnd {
 public:
  std::vector<SGridNote> notes;
  int commands = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
      notes.push_back({nm->hdr.code, nm->row, nm->col});
      return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == kGridId) {
      ++commands;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 public:
  static constexpr UINT kGridId = 100;
};

class GridTest : public testing::Test {
 protected:
  // A grid of that size in a shown window, its cells at the default sizes.
  void MakeGrid(int rows, int cols, int fixedRows, int fixedCols, CSize clientPx = CSize(400, 300)) {
    owner.Create(WS_VISIBLE, CRect(0, 0, clientPx.cx + 20, clientPx.cy + 20), nullptr, 0);
    grid = std::make_unique<CVexelGridCtrl>(rows, cols, fixedRows, fixedCols);
    grid->Create(CRect(0, 0, clientPx.cx, clientPx.cy), &owner, CGridOwnerWnd::kGridId, WS_CHILD | WS_VISIBLE);
    RunLoop();
  }
  static void RunLoop() { CMessageLoop::Get().RunPending(); }
  // The centre of a cell, in the grid's client coordinates.
  CPoint CentreOf(int row, int col) const {
    CRect rect;
    EXPECT_TRUE(grid->GetCellRect(row, col, &rect)) << row << "," << col;
    return rect.CenterPoint();
  }
  void Click(CPoint p, UINT flags = 0) {
    grid->SendMessage(WM_LBUTTONDOWN, flags | MK_LBUTTON, LParamFromPoint(p));
    grid->SendMessage(WM_LBUTTONUP, flags, LParamFromPoint(p));
  }
  void TearDown() override {
    grid.reset();
    if (owner.IsWindow()) owner.DestroyWindow();
    RunLoop();
  }

  CGridOwnerWnd owner;
  std::unique_ptr<CVexelGridCtrl> grid;
};
