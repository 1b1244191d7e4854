#pragma once
// A single-row text box shown along a line turned by an angle about the box
// centre: while it is not edited every run is drawn upright at its place on
// the turned line; while it is edited it shows as an ordinary text box.
// Ending an edit cuts the text into one run per character, so that each
// character finds its own place on the line. Table cells make them for text
// beside their embedded objects.

#include <memory>

#include "text/SingleRowText.h"

class CRotateRow : public CSingleRowText {
  DECLARE_SERIAL(CRotateRow)
 public:
  CRotateRow();
  // A box of that rectangle with no field name.
  CRotateRow(CViewServices* view, const CRect& rect);
  ~CRotateRow() override;

  // The single-row box's record, then the angle; another schema is refused.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;

  // In 0.1 degree, counter-clockwise; negative angles count from a full turn.
  void SetAngle(int angle) override { m_nAngle = angle; }
  int GetAngle() const override { return m_nAngle; }
  bool CanRotate() const override { return true; }

  // While active, or within 0.4 degree of level, a plain text box; otherwise
  // the runs of the row upright on the turned line, without fill or frame.
  void Draw(CViewServices* view, CDC* dc) override;
  // The runs as turned drawing places them; (0, 10, 0, 10) without runs.
  CRect GetBoundRect() const override;
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  void DrawMoveFeedback(int dx, int dy, CViewServices* view) override;
  void EndEdit(CViewServices* view) override;
  // On the turned text, a double click starts editing the unturned box.
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // Centres the box on the row at its old centre and cuts every run into one
  // run per character; a paragraph mark stays with the first character.
  void SplitIntoCells(CViewServices* view);

 private:
  static constexpr int kLevelTolerance = 4;
  bool IsShownLevel() const { return m_nAngle > -kLevelTolerance && m_nAngle < kLevelTolerance; }
  // A run's rectangle in the box's parent coordinates as turned drawing
  // places it: moved by the box's top-left, its top-left corner turned about
  // the box centre, its size kept.
  CRect TurnedRunRect(const CRect& runRect) const;

  int m_nAngle = 0;
};
