/*
 * Gives the mouse tools their shared behaviour: a registry finds a tool by kind, and one set of
 * static drag state serves them all. A press takes the mouse capture and records the point, moves
 * update the last point, the cursor and auto-scroll, and a release undoes capture and timer and
 * returns the view to the selection tool. With a null view the state still changes and only the
 * window calls are skipped.
 */
#include "model/DrawTool.h"

#include <algorithm>

#include "model/ViewServices.h"

IMPLEMENT_SERIAL(CDrawTool, CObject, 2000)

CPoint CDrawTool::s_ptDown;
CPoint CDrawTool::s_ptLast;
int CDrawTool::s_bButtonDown = 0;
int CDrawTool::s_nKind = 0;
int CDrawTool::s_nSelectMode = kSelectNone;

namespace {
constexpr UINT MK_CONTROL = 0x0008;
}

struct CDrawTool::SRegistry {
  // The kept tools go while the entries they leave still exist.
  ~SRegistry() { kept.clear(); }
  // Non-owning, in order of construction; ownership of the library's tools is in kept.
  std::vector<CDrawTool*> entries;
  std::vector<std::unique_ptr<CDrawTool>> kept;
};

CDrawTool::SRegistry& CDrawTool::Registry() {
  static SRegistry registry;
  return registry;
}

CDrawTool::CDrawTool(int kind) : m_nKind(kind) { Registry().entries.push_back(this); }

CDrawTool::~CDrawTool() {
  // A tool that goes leaves no dangling entry behind.
  auto& tools = Registry().entries;
  // For a tool made by the default constructor nothing matches, and the erase does nothing.
  tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

CDrawTool* CDrawTool::FindTool(int kind) {
  for (CDrawTool* tool : Registry().entries)
    if (tool->m_nKind == kind) return tool;
  return nullptr;
}

CDrawTool* CDrawTool::KeepTool(std::unique_ptr<CDrawTool> tool) {
  return Registry().kept.emplace_back(std::move(tool)).get();
}

void CDrawTool::ResetState() {
  m_bTimerOn = 0;
  s_ptDown = s_ptLast = CPoint();
  s_bButtonDown = 0;
  s_nKind = 0;
}

void CDrawTool::OnLButtonDown(CViewServices* view, UINT, CPoint point) {
  s_bButtonDown = 1;
  if (view != nullptr) view->SetCapture();
  s_ptDown = s_ptLast = point;
}

void CDrawTool::OnRButtonDown(CViewServices*, UINT, CPoint) {}
void CDrawTool::OnLButtonDblClk(CViewServices*, UINT, CPoint) {}

void CDrawTool::OnLButtonUp(CViewServices* view, UINT, CPoint point) {
  s_bButtonDown = 0;
  if (view != nullptr) view->ReleaseCapture();
  if (m_bTimerOn == 1) {
    m_bTimerOn = 0;
    if (view != nullptr) view->KillTimer(kAutoScrollTimer);
  }
  s_nKind = 0;
  // Every tool that ends through the base hands the view back to the selection tool.
  if (view != nullptr) view->SetCurrentTool(FindTool(kSelectTool));
  s_ptDown = point;
}

void CDrawTool::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  AutoScroll(view);
  s_ptLast = point;
  if (view == nullptr) return;
  // A drag that moves or sizes gets past this test. Flags 9 (left button and Ctrl) then give the
  // copy cursor, flags 1 the moving cursor.
  if (!view->HasCapture() || s_nSelectMode == kSelectRubberBand)
    view->SetCursor(CCursorId::System(IDC_ARROW));
  else
    view->SetCursor(CCursorId::Named((flags & MK_CONTROL) != 0 ? "VEXEL_IDC_COPY_CURSOR" : "VEXEL_IDC_MOVEING_CURSOR"));
}

void CDrawTool::OnKeyDown(CViewServices*, UINT, UINT, UINT) {}
void CDrawTool::OnChar(CViewServices*, std::string) {}
void CDrawTool::Deactivate() { s_nKind = 0; }

int CDrawTool::AutoScroll(CViewServices* view) {
  if (view == nullptr) return 0;
  const CRect client = view->GetClientRect();
  const CPoint cursor = view->GetCursorClientPos();
  // GetKeyState is negative while the key is down, so with the button up the timer is left as it
  // is.
  if (view->GetKeyState(VK_LBUTTON) >= 0) return 0;
  if (client.PtInRect(cursor)) {
    if (m_bTimerOn) view->KillTimer(kAutoScrollTimer);
    m_bTimerOn = 0;
    return 0;
  }
  // Only the move that starts the timer answers 1; further moves outside the client area find the
  // flag set and answer 0, so the timer is not restarted each time.
  if (m_bTimerOn) return 0;
  m_bTimerOn = 1;
  view->SetTimer(kAutoScrollTimer, kAutoScrollMs);
  return 1;
}
