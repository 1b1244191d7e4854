#pragma once
// Window services without a screen: the retained image in memory, and every
// request recorded so that tests can check what the code under test asked for.
// Tests drive the rest: key state, timers firing, answers to popup menus.

#include <deque>
#include <map>
#include <optional>

#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/WindowServices.h"

class CHeadlessWindowServices : public CWindowServices {
 public:
  CHeadlessWindowServices(CWindowEvents* events, CSize clientSize, CPoint screenOrigin = CPoint(100, 50));

  CRect GetClientRect() const override;
  void InvalidateRect(const CRect* rect, bool erase = true) override;
  void UpdateWindow() override;
  std::unique_ptr<CDC> GetClientDC() override;
  void CreateCaret(int width, int height) override;
  void DestroyCaret() override;
  void SetCaretPos(CPoint p) override;
  CPoint GetCaretPos() const override { return m_caretPos; }
  void ShowCaret() override;
  void HideCaret() override;
  bool IsCaretVisible() const override { return m_caretExists && m_caretHide == 0; }
  void SetCursor(const CCursorId& cursor) override { m_cursor = cursor; }
  CCursorId GetCursor() const override { return m_cursor; }
  void SetCapture() override { m_capture = true; }
  void ReleaseCapture() override { m_capture = false; }
  bool HasCapture() const override { return m_capture; }
  short GetKeyState(int vk) const override;
  void SetTimer(UINT id, UINT elapseMs) override { m_timers[id] = elapseMs; }
  bool KillTimer(UINT id) override { return m_timers.erase(id) > 0; }
  UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) override;
  CPoint GetCursorPos() const override { return m_cursorPos; }
  CPoint ScreenToClient(CPoint p) const override { return CPoint(p.x - m_origin.x, p.y - m_origin.y); }
  CPoint ClientToScreen(CPoint p) const override { return CPoint(p.x + m_origin.x, p.y + m_origin.y); }

  // Records the confinement; every rectangle asked for is kept in order.
  void ClipCursor(const CRect* rectScreen) override {
    m_clipped = rectScreen != nullptr;
    if (m_clipped) m_clip = *rectScreen;
    m_clipRequests.push_back(m_clipped ? m_clip : CRect());
  }
  bool GetClipCursor(CRect* rectScreen) const override {
    if (m_clipped && rectScreen != nullptr) *rectScreen = m_clip;
    return m_clipped;
  }
  // The rectangles confined to, an empty one for each release.
  const std::vector<CRect>& ClipRequests() const { return m_clipRequests; }

  // ---- for tests ----
  struct Invalidation {
    CRect rect;
    bool erase;
  };
  const std::vector<Invalidation>& Invalidations() const { return m_invalidations; }
  // The retained image.
  const CDib& Image() const { return m_pixels; }
  // What the screen shows: the image with the caret inverted over it.
  CDib Screen() const;
  void SetKeyDown(int vk, bool down) { m_keys[vk] = down; }
  void SetCursorPos(CPoint screen) { m_cursorPos = screen; }
  const std::map<UINT, UINT>& Timers() const { return m_timers; }
  // Runs the window's timer handler, as the event loop would; false when no
  // such timer is set.
  bool FireTimer(UINT id);
  // Each popup menu takes the next answer (a command id, 0 to dismiss); a menu
  // without an answer left is dismissed.
  void AnswerPopup(UINT id) { m_popupAnswers.push_back(id); }
  struct ShownMenu {
    CMenuData menu;
    CPoint screen;
  };
  const std::vector<ShownMenu>& ShownMenus() const { return m_shownMenus; }

 private:
  CWindowEvents* m_events;
  CDib m_pixels;
  CPoint m_origin;
  std::vector<Invalidation> m_invalidations;
  std::vector<CRect> m_pending;
  std::vector<bool> m_pendingErase;
  bool m_caretExists = false;
  int m_caretHide = 0;
  CPoint m_caretPos;
  CSize m_caretSize;
  CCursorId m_cursor;
  bool m_capture = false;
  std::map<int, bool> m_keys;
  std::map<UINT, UINT> m_timers;
  std::deque<UINT> m_popupAnswers;
  std::vector<ShownMenu> m_shownMenus;
  CPoint m_cursorPos;
  bool m_clipped = false;
  CRect m_clip;
  std::vector<CRect> m_clipRequests;
};
