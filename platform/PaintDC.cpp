#include "platform/PaintDC.h"

#include "platform/Wnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : CImageDC(wnd->Image()) {
  if (wnd->m_paintRgn.IsEmpty()) {
    // Begun outside the loop's paint: what is invalid now is painted now.
    wnd->m_paintRgn = wnd->m_updateRgn;
    wnd->m_updateRgn = CRgn();
    wnd->m_bErase = false;
  }
  SelectClipRgn(&wnd->m_paintRgn);
  m_rcPaint = wnd->m_paintRgn.GetBox();
}

CClientDC::CClientDC(CWnd* wnd) : CImageDC(wnd->Image()), m_pWnd(wnd) {}

// The copy to the screen happens from the event loop, after the surface has
// written its last text.
CClientDC::~CClientDC() { m_pWnd->Present(m_pWnd->GetClientRect()); }
