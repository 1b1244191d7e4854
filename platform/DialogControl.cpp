/*
 * Keeps the registry of control classes and ties a control to the dialog that holds its text,
 * enabled state, focus and capture. RegisterClass fills the map that ClassFromName reads. Until
 * Attach has run, the state queries answer empty or false and the repaint and capture requests do
 * nothing. Repaint requests go out through the dialog, while PaintArea and DrawListItemAt lead
 * back into the derived class's drawing handlers.
 */
#include "platform/DialogControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/Dialog.h"
#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/Region.h"

IMPLEMENT_DYNAMIC(CDialogControl, CObject)
IMPLEMENT_DYNAMIC(CNumberEdit, CDialogControl)

namespace {
std::map<std::string_view, const CRuntimeClass*>& ControlClasses() {
  // Built on first use, so registrations made by static initialisers in other source files find it
  // ready in whatever order they run. The keys are views and do not own the names.
  static std::map<std::string_view, const CRuntimeClass*> classes;
  return classes;
}
}  // namespace

const CRuntimeClass* CDialogControl::ClassFromName(std::string_view name) {
  const auto& classes = ControlClasses();
  const auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second;
}

void CDialogControl::RegisterClass(const CRuntimeClass* cls) {
  const auto [it, inserted] = ControlClasses().emplace(cls->m_lpszClassName, cls);
  // Registering the same class twice is harmless, but a second class under one name could not be
  // told apart by ClassFromName.
  if (!inserted && it->second != cls) {
    std::fprintf(stderr, "two control classes are named %s\n", cls->m_lpszClassName);
    std::abort();
  }
}

CDialogControl::~CDialogControl() = default;

void CDialogControl::Attach(CDialog& dialog, int id, const CRect& rectInDialog) {
  m_pDialog = &dialog;
  m_nId = id;
  m_rect = rectInDialog;
}

void CDialogControl::MoveWindow(const CRect& rectInDialog) {
  m_rect = rectInDialog;
  Invalidate();
}

std::string CDialogControl::GetWindowText() const {
  return m_pDialog ? m_pDialog->GetDlgItemText(m_nId) : std::string();
}

bool CDialogControl::IsWindowEnabled() const { return m_pDialog && m_pDialog->IsDlgItemEnabled(m_nId); }

bool CDialogControl::HasFocus() const { return m_pDialog && m_pDialog->GetFocusId() == m_nId; }

bool CDialogControl::HasCapture() const { return m_pDialog && m_pDialog->GetCaptureId() == m_nId; }

void CDialogControl::SetCapture() {
  if (m_pDialog) m_pDialog->SetControlCapture(m_nId);
}

void CDialogControl::ReleaseCapture() {
  // HasCapture also proves the dialog pointer is set, and keeps one control from ending another's
  // capture.
  if (HasCapture()) m_pDialog->SetControlCapture(-1);
}

void CDialogControl::Invalidate() {
  if (m_pDialog) m_pDialog->RedrawItem(m_nId);
}

void CDialogControl::InvalidateRect(const CRect& area) {
  if (m_pDialog) m_pDialog->RedrawItemArea(m_nId, area);
}

CDib CDialogControl::PaintArea(const CRgn& area, COLORREF ground) {
  const CRect box = area.GetBox();
  CImageDC dc(std::max(1, box.Width()), std::max(1, box.Height()), ground);
  // For a box at (30, 20) both the clip and the origin move by (-30, -20), so control pixel (30,
  // 20) lands on image pixel (0, 0).
  CRgn clip = area;
  clip.OffsetRgn(-box.left, -box.top);
  dc.SelectClipRgn(&clip);
  dc.SetViewportOrg(-box.left, -box.top);
  OnPaint(dc);
  return dc.ToDib();
}

void CDialogControl::DrawListItemAt(CDC& dc, int index, const CRect& rect, UINT state) {
  SDrawItem item;
  item.itemState = state;
  item.rcItem = rect;
  // An index outside the list still draws, with the item's default id of -1 and data 0.
  if (m_pDialog != nullptr && index >= 0 && index < m_pDialog->GetCount(m_nId)) {
    item.itemID = index;
    item.itemData = m_pDialog->GetItemData(m_nId, index);
  }
  if (!IsWindowEnabled()) item.itemState |= ODS_DISABLED;
  DrawListItem(dc, item);
}

void CDialogControl::OnPaint(CDC& dc) { (void)dc; }
void CDialogControl::OnLButtonDown(UINT, CPoint) {}
void CDialogControl::OnLButtonUp(UINT, CPoint) {}
void CDialogControl::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
void CDialogControl::OnMouseMove(UINT, CPoint) {}
void CDialogControl::OnKeyDown(UINT) {}
void CDialogControl::OnChar(UINT) {}
