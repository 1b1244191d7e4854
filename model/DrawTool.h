#pragma once
// The base of the view's mouse tools. One instance of each drawing tool is
// made per kind and entered in the registry by its constructor; the
// composition makes the library's tools, in a stated order, and hands them to
// the registry to keep. The view's text tool is a tool too but is not
// registered. The registry and the drag state below are process-wide by
// design: only one mouse drag exists at a time, and a tool command changes
// the kind that every view sees. Every mouse and key operation takes the
// view, the key flags of the message (1 left button, 4 Shift, 8 Ctrl) and the
// point in 0.1 mm relative to the current page.

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Types.h"

class CViewServices;

class CDrawTool : public CObject {
  DECLARE_SERIAL(CDrawTool)
 public:
  // The auto-scroll timer of the view's window.
  static constexpr UINT kAutoScrollTimer = 2000;
  static constexpr UINT kAutoScrollMs = 100;

  // Registers nothing: the factory's and the text tool's constructor.
  CDrawTool() = default;
  // Enters the tool in the registry.
  explicit CDrawTool(int kind);
  ~CDrawTool() override;
  CDrawTool(const CDrawTool&) = delete;
  CDrawTool& operator=(const CDrawTool&) = delete;

  virtual void ResetState();
  virtual void OnLButtonDown(CViewServices* view, UINT flags, CPoint point);
  virtual void OnRButtonDown(CViewServices* view, UINT flags, CPoint point);
  virtual void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point);
  virtual void OnLButtonUp(CViewServices* view, UINT flags, CPoint point);
  virtual void OnMouseMove(CViewServices* view, UINT flags, CPoint point);
  virtual void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags);
  // Typed text in cell form.
  virtual void OnChar(CViewServices* view, std::string text);
  // Clears the pending drawing kind.
  virtual void Deactivate();
  // While the left button is down: starts the auto-scroll timer when the
  // cursor left the client area (answering 1 then), stops it when it is back.
  virtual int AutoScroll(CViewServices* view);

  // The tool kinds, as the view's tool commands choose them. Kind 5 has no
  // tool; the three table kinds place the same table and no command selects
  // them.
  enum Kind : int {
    kSelectTool = 0,
    kLineTool = 1,
    kRectangleTool = 2,
    kRoundRectTool = 3,
    kEllipseTool = 4,
    kTableTool = 6,
    kTableTool2 = 7,
    kTextBoxTool = 8,
    kTableTool3 = 9,
    kButtonTool = 10,
    kCircleTool = 11,
    kTextCircleTool = 12,
    kConnectedLinesTool = 13,
    kPolygonTool = 14,
    kCurveTool = 15,
    kRegularPolygonTool = 16,
    kCrossTool = 17,
    kFivePointStarTool = 18,
    kFourPointStarTool = 19,
    kCylinderTool = 20,
    kCubeTool = 21,
    kConeTool = 22,
    kPyramidTool = 23,
  };
  // The selection tool's drag modes.
  static constexpr int kSelectNone = 0;
  static constexpr int kSelectRubberBand = 1;
  static constexpr int kSelectMove = 2;
  static constexpr int kSelectSize = 3;

  // The first registered tool of that kind, null when none.
  static CDrawTool* FindTool(int kind);
  // Keeps a tool made with its kind (and so registered) until the process
  // ends; answers it.
  static CDrawTool* KeepTool(std::unique_ptr<CDrawTool> tool);

  int m_nKind = 0;
  int m_bTimerOn = 0;

  // Shared by every tool and every view.
  static CPoint s_ptDown;     // the last press; becomes the release point at a release
  static CPoint s_ptLast;     // the last point seen by a press or a move
  static int s_bButtonDown;   // from a press to the release through the base
  static int s_nKind;         // the pending drawing kind, 0 when none is chosen
  // The selection tool's drag mode (kSelectNone ... kSelectSize), read by the
  // base cursor rule.
  static int s_nSelectMode;

 private:
  struct SRegistry;
  static SRegistry& Registry();
};
