/*
 * Hosts a grid window inside a dialog control, which acts as the grid's native window.
 * DDX_VexelGridCtrl starts the binding; from then on control flows both ways. CGridSiteBackend
 * turns the grid's requests for painting, capture and focus into calls on the control, while
 * CGridDialogSite sends the control's mouse, key and focus events to the grid or to a window
 * inside it. Both directions depend on m_pGrid, which Bind sets and which is null while no grid is
 * attached. m_bPainting is shared too, so that painting does not ask for more painting.
 */
#include "exchange/grid/GridDialogSite.h"

#include "exchange/grid/GridCtrl.h"
#include "exchange/grid/GridInPlaceEdit.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Dib.h"
#include "platform/MessageLoop.h"
#include "platform/VirtualKeys.h"
#include "platform/WndBackend.h"

// The native side of the grid (and of the windows inside it) when it sits
// in a dialog: showing is painting the control, grabbing the mouse is the
// control's capture.
class CGridSiteBackend : public IWndBackend {
 public:
  CGridSiteBackend(CGridDialogSite& site, bool child) : m_site(&site), m_bChild(child) {}
  void SetGeometry(const CRect& rect) override { m_rect = rect; Repaint(); }
  void SetVisible(bool) override { Repaint(); }
  void SetEnabled(bool) override {}
  void SetText(const std::string&) override {}
  void Present(const CRect&) override { Repaint(); }
  void PresentNow(const CRect&) override { Repaint(); }
  void CaretChanged() override { Repaint(); }
  void SetCursor(const CCursorId&) override {}
  void SetMouseGrab(bool grab) override {
    if (Site() == nullptr) return;
    if (grab) Site()->SetCapture();
    else Site()->ReleaseCapture();
  }
  // Focus moves through the dialog, so the dialog's idea of the current control stays in step. The
  // HasFocus test matters because OnSetFocus passes focus the other way, from control to grid.
  void SetFocus() override {
    CGridDialogSite* site = Site();
    if (site != nullptr && site->GetDialog() != nullptr && !site->HasFocus())
      site->GetDialog()->GotoDlgCtrl(site->GetDlgCtrlID());
  }
  CPoint ClientToScreen(CPoint p) const override {
    const CPoint origin = Origin();
    return CPoint(p.x + origin.x, p.y + origin.y);
  }
  CPoint ScreenToClient(CPoint p) const override {
    const CPoint origin = Origin();
    return CPoint(p.x - origin.x, p.y - origin.y);
  }

 private:
  // The site is gone once its dialog ends; the grid may live on.
  CGridDialogSite* Site() const { return m_site != nullptr && m_site->GetGrid() != nullptr ? m_site : nullptr; }
  // The control's corner is in dialog coordinates, so the dialog converts it; a child then adds
  // its offset inside the grid. With the dialog's client area at screen (300,200), the control at
  // (100,50) and a child at (20,10), the origin is (420,260), and screen point (425,262) becomes
  // (5,2) in the child.
  CPoint Origin() const {
    CGridDialogSite* site = Site();
    if (site == nullptr || site->GetDialog() == nullptr) return CPoint(0, 0);
    CPoint p = site->GetDialog()->ClientToScreen(site->GetWindowRect().TopLeft());
    if (m_bChild) p = CPoint(p.x + m_rect.left, p.y + m_rect.top);
    return p;
  }
  // Requests made while OnPaint runs are dropped: the control is already drawing the new picture,
  // and invalidating it again would keep it repainting.
  void Repaint() {
    CGridDialogSite* site = Site();
    if (site != nullptr && !site->m_bPainting) site->Invalidate();
  }
  CGridDialogSite* m_site;
  bool m_bChild;
  CRect m_rect;
};

CObject* CGridDialogSite::CreateObject() { return new CGridDialogSite; }
const CRuntimeClass CGridDialogSite::classCGridDialogSite = {kGridWindowClass, 0xFFFF, &CGridDialogSite::CreateObject,
                                                             RUNTIME_CLASS(CDialogControl)};
namespace {
// The comma expression runs the registration during static initialisation and yields true; the
// constant exists only for that side effect.
const bool registeredGridSite = (CDialogControl::RegisterClass(RUNTIME_CLASS(CGridDialogSite)), true);
}  // namespace

CGridDialogSite::~CGridDialogSite() {
  if (m_pGrid != nullptr) {
    // The local copy keeps the later calls independent of m_pGrid, which ForgetGrid can clear.
    CVexelGridCtrl* grid = m_pGrid;
    // The control goes with its dialog: the grid's window goes with it, so
    // that the next exchange binds it afresh.
    if (grid->IsWindow()) grid->DestroyWindow();
    grid->ForgetSite();
    m_pGrid = nullptr;
  }
}

// The pairing is one to one: a second grid is refused, and so is a grid that already has a window.
// The site does not own the grid.
bool CGridDialogSite::Bind(CVexelGridCtrl& grid) {
  if (m_pGrid != nullptr || grid.IsWindow()) return false;
  m_pGrid = &grid;
  return true;
}

std::unique_ptr<IWndBackend> CGridDialogSite::MakeBackend(bool child) {
  return std::make_unique<CGridSiteBackend>(*this, child);
}

LRESULT CGridDialogSite::SendToDialog(UINT message, WPARAM wParam, LPARAM lParam) {
  return GetDialog() != nullptr ? GetDialog()->SendMessage(message, wParam, lParam) : 0;
}

void CGridDialogSite::CommandToDialog() {
  if (GetDialog() != nullptr) GetDialog()->OnCommand(GetDlgCtrlID(), 0);
}

void CGridDialogSite::OnPaint(CDC& dc) {
  if (m_pGrid == nullptr || !m_pGrid->IsWindow()) {
    CDialogControl::OnPaint(dc);
    return;
  }
  m_bPainting = true;
  // Each window is brought up to date before its picture is copied. The grid is drawn first, its
  // visible children over it and the bars last, so a later layer covers an earlier one.
  m_pGrid->UpdateWindow();
  const CDib image = m_pGrid->GetScreenCopy();
  dc.StretchDIBits(0, 0, image.Width(), image.Height(), 0, 0, image.Width(), image.Height(), image, SRCCOPY);
  for (CWnd* child : m_pGrid->GetChildren()) {
    if (!child->IsWindowVisible()) continue;
    child->UpdateWindow();
    const CDib part = child->GetScreenCopy();
    const CRect at = child->GetWindowRectInParent();
    dc.StretchDIBits(at.left, at.top, part.Width(), part.Height(), 0, 0, part.Width(), part.Height(), part, SRCCOPY);
  }
  m_bars.Paint(dc, *m_pGrid);
  m_bPainting = false;
}

namespace {

// Mouse input of the control goes to the window inside the grid under it.
CWnd* MouseTarget(CVexelGridCtrl& grid, CPoint& point) {
  // A child holding the capture gets the mouse even outside its rectangle, so coordinates may be
  // negative: with the child at (40,20), control point (30,25) becomes (-10,5).
  if (CWnd* capture = CWnd::GetCapture(); capture != nullptr && capture != &grid && capture->GetParent() == &grid) {
    const CRect at = capture->GetWindowRectInParent();
    point = CPoint(point.x - at.left, point.y - at.top);
    return capture;
  }
  for (CWnd* child : grid.GetChildren()) {
    const CRect at = child->GetWindowRectInParent();
    if (child->IsWindowVisible() && at.PtInRect(point)) {
      point = CPoint(point.x - at.left, point.y - at.top);
      return child;
    }
  }
  return &grid;
}

}  // namespace

// Each press, move or release is offered to one bar handler first; double clicks go straight to
// the grid or its child. A press taken by the bars captures the mouse for the control, so a drag
// can continue beyond its edge until the release.
void CGridDialogSite::ForwardMouse(UINT message, UINT flags, CPoint point) {
  if (m_pGrid == nullptr) return;
  // The bars drawn beside the cells take their own presses and drags.
  const bool barsTook = (message == WM_LBUTTONDOWN && m_bars.OnPress(*m_pGrid, point)) ||
                        (message == WM_MOUSEMOVE && m_bars.OnDrag(*m_pGrid, point)) ||
                        (message == WM_LBUTTONUP && m_bars.OnRelease(*m_pGrid, point));
  if (barsTook) {
    if (message == WM_LBUTTONDOWN) SetCapture();
    if (message == WM_LBUTTONUP) ReleaseCapture();
    Invalidate();
    return;
  }
  // MouseTarget rewrites point into the target's own coordinates, so it has to run before the
  // point is packed into the message.
  CWnd* target = MouseTarget(*m_pGrid, point);
  target->SendMessage(message, flags, LParamFromPoint(point));
  if (message == WM_MOUSEMOVE) target->SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void CGridDialogSite::OnLButtonDown(UINT flags, CPoint point) { ForwardMouse(WM_LBUTTONDOWN, flags, point); }
void CGridDialogSite::OnLButtonUp(UINT flags, CPoint point) { ForwardMouse(WM_LBUTTONUP, flags, point); }
void CGridDialogSite::OnLButtonDblClk(UINT flags, CPoint point) { ForwardMouse(WM_LBUTTONDBLCLK, flags, point); }
void CGridDialogSite::OnMouseMove(UINT flags, CPoint point) { ForwardMouse(WM_MOUSEMOVE, flags, point); }

// Callers check m_pGrid first: with it null, a focused window without a parent would pass the
// comparison.
CWnd* CGridDialogSite::KeyTarget() const {
  CWnd* focus = CWnd::GetFocus();
  if (focus != nullptr && focus->GetParent() == m_pGrid) return focus;
  return m_pGrid;
}

void CGridDialogSite::OnKeyDown(UINT virtualKey) {
  if (m_pGrid == nullptr) return;
  CWnd* target = KeyTarget();
  // The key down may open or close the in-place edit, so the target is looked up again for the key
  // up rather than reused.
  target->SendMessage(WM_KEYDOWN, virtualKey, 0);
  // The edit ends on the release of Tab, Return and Esc.
  KeyTarget()->SendMessage(WM_KEYUP, virtualKey, 0);
}

void CGridDialogSite::OnChar(UINT character) {
  if (m_pGrid == nullptr) return;
  KeyTarget()->SendMessage(WM_CHAR, character, 0);
}

void CGridDialogSite::OnSetFocus() {
  if (m_pGrid == nullptr || !m_pGrid->IsWindow()) return;
  CWnd* focus = CWnd::GetFocus();
  // Focus already on the grid or one of its children is left alone, so an open edit keeps it.
  if (focus != m_pGrid && (focus == nullptr || focus->GetParent() != m_pGrid)) m_pGrid->SetFocus();
}

void CGridDialogSite::OnKillFocus() {
  if (m_pGrid == nullptr) return;
  if (CGridInPlaceEdit* edit = m_pGrid->GetInPlaceEdit()) edit->EndEdit(0);
}

// When the control loses the mouse, a capture still held by the grid or its child must go too, or
// MouseTarget would keep sending later input to that child.
void CGridDialogSite::OnCaptureChanged() {
  if (m_pGrid != nullptr && CWnd::GetCapture() != nullptr &&
      (CWnd::GetCapture() == m_pGrid || CWnd::GetCapture()->GetParent() == m_pGrid))
    CWnd::GetCapture()->ReleaseCapture();
}

void CGridDialogSite::OnDialogClosing() {
  if (m_pGrid == nullptr) return;
  if (CGridInPlaceEdit* edit = m_pGrid->GetInPlaceEdit()) edit->EndEdit(0);
}

bool DDX_VexelGridCtrl(CDataExchange& dx, int id, CVexelGridCtrl& grid) {
  const int controlId = dx.PrepareControl(id);
  // A grid that has its window is already bound, so repeated exchanges succeed without binding
  // again.
  if (grid.IsWindow()) return true;
  auto* site = dx.Dialog().GetDlgControlAs<CGridDialogSite>(controlId);
  if (site == nullptr) return false;
  return grid.SubclassSite(*site);
}
