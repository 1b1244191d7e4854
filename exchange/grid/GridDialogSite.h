#pragma once
// The grid in a dialog: the custom control of class kGridWindowClass that a
// template names, and DDX_VexelGridCtrl, which binds the dialog's
// CVexelGridCtrl member to it. The grid is then a window of its own whose
// native side is the control: it paints into the control, takes the
// control's mouse, keys and focus, and reports to the dialog as to its
// parent (WM_NOTIFY through CDialog::SendMessage, clicks as the control's
// command).

#include <memory>

#include "exchange/grid/GridSiteBars.h"
#include "platform/DialogControl.h"
#include "platform/Types.h"
#include "platform/WinMessages.h"

class CDataExchange;
class CVexelGridCtrl;
class CWnd;
class IWndBackend;

class CGridDialogSite : public CDialogControl {
 public:
  DECLARE_DYNAMIC(CGridDialogSite)
  static CObject* CreateObject();

  CGridDialogSite() = default;
  ~CGridDialogSite() override;

  CVexelGridCtrl* GetGrid() const { return m_pGrid; }
  // The grid's side.
  bool Bind(CVexelGridCtrl& grid);
  void ForgetGrid() { m_pGrid = nullptr; }
  // The native side of the grid, and of a window inside it (the in-place
  // edit), which shows through the control too.
  std::unique_ptr<IWndBackend> MakeBackend(bool child);
  LRESULT SendToDialog(UINT message, WPARAM wParam, LPARAM lParam);
  // The click the grid reports, as the control's command.
  void CommandToDialog();

  void OnPaint(CDC& dc) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnKeyDown(UINT virtualKey) override;
  void OnChar(UINT character) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnCaptureChanged() override;
  void OnDialogClosing() override;

 private:
  // The control's mouse input, to the window inside the grid under it.
  void ForwardMouse(UINT message, UINT flags, CPoint point);
  // Where keys go: the in-place edit while it has them, else the grid.
  CWnd* KeyTarget() const;
  CVexelGridCtrl* m_pGrid = nullptr;
  bool m_bPainting = false;
  CGridSiteBars m_bars;
  friend class CGridSiteBackend;
};

// Binds the grid to the dialog's grid control `id` when it has no window
// yet; false when the dialog has no such control.
bool DDX_VexelGridCtrl(CDataExchange& dx, int id, CVexelGridCtrl& grid);
