#pragma once
// One character turned by an angle, with its own font settings: the view's
// rotated-character command places one on a page and round seals build their
// arc texts from them. It is not a text object: no rows, runs or caret. Its
// rectangle is the unturned box of the character, kept at the character's
// size; the angle turns the box about its centre and is the font's
// escapement.

#include <memory>
#include <string>

#include "model/BasicObj.h"
#include "platform/LogFont.h"

class CRotateChar : public CBasicObj {
  DECLARE_SERIAL(CRotateChar)
 public:
  // "A" in 宋体 at 16 points in a box of a 16-point cell.
  CRotateChar();
  // The text is plain GB2312 (one character); the box is a 16-point cell at
  // the rectangle's top-left.
  CRotateChar(CViewServices* view, const CRect& rect, CBasicObj* parent, std::string text);
  ~CRotateChar() override;

  // The base record, the character and its font, the text effect and the wrap
  // settings; the older record without the last two still loads. Another
  // schema is refused.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // Everything of the character, its text effect included.
  void CopyFrom(const CBasicObj& source) override;

  const std::string& GetText() const { return m_strText; }
  // Keeps the first character of the text, then fits the box; an empty text
  // changes nothing.
  void SetText(CViewServices* view, const std::string& text);

  // ---- the character's font: a new size or face fits the box ----
  void SetFontWeight(CViewServices* view, int weight) override;
  int GetFontWeight() const override { return m_nWeight; }
  void SetItalic(CViewServices* view, int flag) override;
  int GetItalic() const override { return m_nItalic; }
  void SetFontName(CViewServices* view, std::string face) override;
  std::string GetFontName() const override { return m_strFaceName; }
  void SetUnderline(CViewServices* view, int style) override;
  int GetUnderline() const override { return m_nUnderline; }
  void SetStrikeOut(CViewServices* view, int flag) override;
  int GetStrikeOut() const override { return m_nStrikeOut; }
  void SetCharScale(CViewServices* view, int percent) override;
  int GetCharScale() const override { return m_nCharScale; }
  void SetFontSize(CViewServices* view, int sizeCode) override;
  int GetFontSize() const override { return m_nFontSize; }
  void SetFontColor(CViewServices* view, COLORREF color) override;
  COLORREF GetFontColor() const override { return m_crColor; }
  // Stored and reported only: drawing does not use it.
  void SetTextEffect(CViewServices* view, int effect) override;
  // The text effect; the base's GetTextEffect keeps its own answer.
  virtual int GetEffect() const { return m_nEffect; }
  void StepFontSize(CViewServices* view, int grow) override;
  // The rotated-character dialog on the character; OK with a text keeps its
  // first character, one undo step.
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;

  // In 0.1 degree, counter-clockwise.
  void SetAngle(int angle) override { m_nAngle = angle; }
  int GetAngle() const override { return m_nAngle; }
  bool CanRotate() const override { return true; }

  // Fits the box to the character: a cell of the size, narrowed by the width
  // scale and halved for a single-byte character; the top-left stays.
  void RecalcRect(CViewServices* view);
  // The font record the character is drawn with (pixels with a view).
  bool CreateFont(CViewServices* view, CFont& font) const;

  void Draw(CViewServices* view, CDC* dc) override;
  // The turned box's corners' bounds.
  CRect GetBoundRect() const override;
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  void DrawMoveFeedback(int dx, int dy, CViewServices* view) override;
  // The rotation handle turns the character in steps of ten degrees; any
  // other handle only fits the box again: a character cannot be stretched.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  void EndEdit(CViewServices* view) override;
  void AddMenuItems(CMenuData& menu) override;

 private:
  // Repaints the old area, stores, then fits the box.
  template <class Store>
  void ChangeFont(CViewServices* view, Store&& store);

  int m_nAngle = 0;
  std::string m_strText;
  std::string m_strFaceName;
  int m_nFontSize = 16;
  COLORREF m_crColor = 0;
  int m_nWeight = FW_NORMAL;
  int m_nItalic = 0;
  int m_nUnderline = 0;
  int m_nStrikeOut = 0;
  int m_nCharScale = 100;
  int m_nEffect = 0;
};
