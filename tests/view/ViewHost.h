#pragma once
// A view on screen for the tests: a top-level window owning the two scroll
// bars, with the view beside them, bound to a document of A4 pages. The
// frame will hold the view this way.

#include <memory>

#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "platform/ScrollBar.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

inline void RunLoop() { CMessageLoop::Get().RunPending(); }

struct SViewHost {
  // The view's client area is clientSize; the bars lie right of and below it.
  explicit SViewHost(CSize clientSize, int pages = 1, int zoomMode = 1, int zoom = 100) {
    document = std::make_unique<CVexelData>();
    document->NewDocument();
    Sheet()->SetZoomMode(zoomMode);
    Sheet()->SetZoom(zoom);
    for (int i = 1; i < pages; ++i) Sheet()->AddPage(std::make_unique<CTablePage>(document.get(), CRect()));
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    host.Create(WS_VISIBLE, CRect(50, 40, 50 + clientSize.cx + bar, 40 + clientSize.cy + bar), nullptr, 0);
    hbar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, clientSize.cy, clientSize.cx, clientSize.cy + bar), &host,
                AFX_IDW_HSCROLL_FIRST);
    vbar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(clientSize.cx, 0, clientSize.cx + bar, clientSize.cy), &host,
                AFX_IDW_VSCROLL_FIRST);
    view.Create(WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), clientSize), &host, AFX_IDW_PANE_FIRST);
    view.SetDocData(document.get(), 0);
    view.SendMessage(WM_INITIALUPDATE);
    RunLoop();
  }
  ~SViewHost() { host.DestroyWindow(); }

  CWorkForm* Sheet() const { return document->GetWorkForm(0); }
  // The client y of the page's bottom edge.
  int PageBottom(int index) const {
    CTablePage* page = Sheet()->GetPage(index);
    return view.GetLayoutOrigin().y + view.GetPageOrigin(page).y + view.GetPageSizePx().cy;
  }

  std::unique_ptr<CVexelData> document;
  CWnd host;
  CScrollBar hbar;
  CScrollBar vbar;
  CTableView view;
};
