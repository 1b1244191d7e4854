#pragma once
// The command button: a text object drawn as a push button in one of eight
// shapes, its caption ordinary formatted text. Unlocked it is edited like a
// text box; locked it is a button: pressing it raises the host's click event
// with its field name and releasing it runs its auto commands in order.

#include <memory>
#include <string>

#include "platform/Region.h"
#include "text/TextObj.h"

class CVexelData;

class TButton : public CTextObj {
  DECLARE_SERIAL(TButton)
 public:
  static constexpr int kSchema = 2002;
  // Without the shape and the corner.
  static constexpr int kWrapSchema = 2001;
  // Without the wrap block either.
  static constexpr int kOldestSchema = 2000;

  // The stored shape codes; every other value is a rectangle.
  enum Shape : int {
    kShapeRectangle = 0,
    kShapeEllipse = 1,
    kShapeDiamond = 2,
    kShapeTriangleUp = 3,
    kShapeTriangleLeft = 4,
    kShapeTriangleDown = 5,
    kShapeTriangleRight = 6,
    kShapeRoundRect = 7,
  };
  // The corner handle of a rounded button.
  static constexpr int kCornerHandle = 9;
  static constexpr int kDefaultCorner = 50;
  // The face of new buttons: the system's button-face colour.
  static constexpr COLORREF kFaceColor = RGB(212, 208, 200);
  // Caption rows sit closer than in text boxes.
  static constexpr int kCaptionLineSpace = 10;

  TButton();
  TButton(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~TButton() override;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The text object's copy, the lock, the command, the shape and the corner.
  void CopyFrom(const CBasicObj& source) override;

  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  CCursorId GetHandleCursor(int handle) const override;
  void DrawSizeFeedback(int handle, CPoint point, CViewServices* view) override;
  // The corner handle sets the corner; refused while locked.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  // The face clipped to the shape, the 3-D edge, the caption, the tracker.
  void Draw(CViewServices* view, CDC* dc) override;
  // Paints the edge of the region (device coordinates) raised, or sunk while
  // pressed, `depth` pixels deep (1 or 2).
  virtual void DrawButtonEdge(CDC& dc, const CRgn& region, bool pressed, int depth);

  bool IsButton() const override { return true; }
  void SetAutoCommand(CViewServices* view, std::string command) override;
  std::string GetAutoCommand() const override { return m_strCommand; }

  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  void OnRButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;

  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;

  // The shape as a region in pixels relative to the button's top-left corner.
  CRgn GetRegion(CViewServices* view) const;
  int GetShape() const { return m_nShape; }
  void SetShape(int shape) { m_nShape = shape; }
  CSize GetCornerSize() const { return {m_nCornerWidth, m_nCornerHeight}; }
  void SetCornerSize(CSize corner) { m_nCornerWidth = corner.cx; m_nCornerHeight = corner.cy; }
  int IsPressed() const { return m_bPressed; }

 private:
  bool IsRounded() const { return m_nShape == kShapeRoundRect; }
  // Whether a locked button's press at the point (the parent's coordinates)
  // is on its shape; an unlocked button takes every press.
  bool TakesPress(CViewServices* view, CPoint point) const;
  // The press common to the single and the double click; false when a
  // locked button was missed.
  bool Press(CViewServices* view, CPoint point);
  // The corner the corner handle at the point gives.
  void SetCornerFromPoint(CPoint point);
  void Repaint(CViewServices* view);

  std::string m_strCommand;
  int m_nShape = kShapeRectangle;
  int m_nCornerWidth = kDefaultCorner;
  int m_nCornerHeight = kDefaultCorner;
  int m_bPressed = 0;
};
