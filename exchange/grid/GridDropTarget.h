#pragma once
// The drop target registered for a grid: every drag event over the grid goes
// to the grid's own handlers. It serves a grid control and nothing else.

#include "platform/DragDrop.h"

class CWnd;
class CVexelGridCtrl;

class CGridDropTarget : public CDropTarget {
 public:
  // True when registered; refused when registered already or when the window
  // is not a grid control.
  bool Register(CWnd* wnd);
  void Revoke();
  bool IsRegistered() const { return m_bRegistered; }
  CVexelGridCtrl* GetGrid() const { return m_pGrid; }

  DWORD OnDragEnter(const CDataObject& data, DWORD keyState, CPoint pointPx) override;
  DWORD OnDragOver(const CDataObject& data, DWORD keyState, CPoint pointPx) override;
  void OnDragLeave() override;
  bool OnDrop(const CDataObject& data, DWORD effect, CPoint pointPx) override;

 private:
  CVexelGridCtrl* m_pGrid = nullptr;
  bool m_bRegistered = false;
};
