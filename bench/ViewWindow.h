#pragma once
// The editing view in a window of the given client size with the frame's
// shared scroll bars beside it, over a document, initialised and with its
// messages run, as a frame opens it.

#include "model/VexelData.h"
#include "platform/MessageLoop.h"
#include "platform/ScrollBar.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

struct SViewWindow {
  CWnd host;
  CScrollBar hbar;
  CScrollBar vbar;

  void Open(CTableView& view, CVexelData& document, CSize client) {
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    host.Create(WS_VISIBLE, CRect(0, 0, client.cx + bar, client.cy + bar), nullptr, 0);
    hbar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, client.cy, client.cx, client.cy + bar), &host,
                AFX_IDW_HSCROLL_FIRST);
    vbar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(client.cx, 0, client.cx + bar, client.cy), &host,
                AFX_IDW_VSCROLL_FIRST);
    view.Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), client), &host, AFX_IDW_PANE_FIRST);
    view.SetDocData(&document, 0);
    view.SendMessage(WM_INITIALUPDATE);
    CMessageLoop::Get().RunPending();
  }
  ~SViewWindow() { host.DestroyWindow(); }
};
