#pragma once
// A frame on screen for the tests, as the window unit holds it: a top-level
// window with the frame filling it, on a new document.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"

struct SFrameHost {
  explicit SFrameHost(CSize size = CSize(640, 480), std::unique_ptr<CVexelData> document = nullptr) {
    unit.Create(WS_VISIBLE, CRect(CPoint(30, 30), size), nullptr, 0);
    created = frame.CreateInParent(&unit, CRect(CPoint(0, 0), size), 1, std::move(document));
    CMessageLoop::Get().RunPending();
  }
  ~SFrameHost() { unit.DestroyWindow(); }

  CVexelData& Doc() { return *frame.GetDocData(); }
  CTableView& View() { return *frame.GetActiveTableView(); }
  LRESULT Command(UINT id) { return frame.SendMessage(WM_COMMAND, id, 0); }

  CWnd unit;
  COFrame frame;
  bool created = false;
};

// What holds after every sheet operation: one visible view, the active one;
// it and its sheet carry the active id; ids are unique; every view has its
// sheet; the tab bar marks the active sheet.
inline void ExpectFrameInvariants(COFrame& frame) {
  CVexelData& doc = *frame.GetDocData();
  CTableView* active = frame.GetActiveTableView();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->GetDlgCtrlID(), UINT(kFirstWorkFormId));
  ASSERT_NE(active->GetCurrentWorkForm(), nullptr);
  EXPECT_EQ(active->GetCurrentWorkForm()->GetId(), kFirstWorkFormId);
  std::set<int> viewIds;
  int visible = 0;
  for (int i = 0; i < frame.GetViewCount(); ++i) {
    CTableView* view = frame.GetView(i);
    if (view->IsWindowVisible()) ++visible;
    EXPECT_TRUE(viewIds.insert(int(view->GetDlgCtrlID())).second) << "view id repeated";
    EXPECT_NE(doc.FindWorkFormById(int(view->GetDlgCtrlID())), nullptr) << "a view without its sheet";
  }
  EXPECT_EQ(visible, 1);
  std::set<int> sheetIds;
  for (int i = 0; i < doc.GetWorkFormCount(); ++i)
    EXPECT_TRUE(sheetIds.insert(doc.GetWorkFormId(i)).second) << "sheet id repeated";
  EXPECT_EQ(doc.GetWorkFormIndexById(kFirstWorkFormId), frame.SheetTabBar().GetCurrentIndex());
}
