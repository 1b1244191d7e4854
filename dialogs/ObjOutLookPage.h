#pragma once
// The appearance page of the drawing objects' property sheets: the outline
// (colour and style; the width is carried through), the fill (colour, hatch,
// the fill picture kept as it was) and, for lines and open polylines, the
// end marks. Which parts are offered follows the object's kind.
//
// The mark pickers offer none, the three heads, the large square and the
// large circle: stored marks 6 and 9 show as 4 and 5. A stored mark the
// picker cannot show (the smaller squares and circles) is kept unless the
// user picks another, so that a plain OK changes nothing.

#include <memory>
#include <string>

#include "dialogs/ObjAttribPage.h"

class CObjOutLookPage : public CObjAttribPage {
 public:
  static constexpr int kLineColorEdit = 1166;
  static constexpr int kLineStyleEdit = 1195;
  static constexpr int kLineWidthEdit = 1197;
  static constexpr int kFillColorEdit = 1167;
  static constexpr int kHatchColorEdit = 1170;
  // The sheet shows its pages in one dialog, whose ids the position page's
  // 1201 to 1205 already take.
  static constexpr int kHatchStyleEdit = 1161;
  static constexpr int kStartArrowEdit = 1453;
  static constexpr int kEndArrowEdit = 1454;
  static constexpr int kNoFillCheck = 1168;
  // The pickers' last index: the large circle.
  static constexpr int kLastArrowIndex = 5;

  CObjOutLookPage();
  ~CObjOutLookPage() override;

  std::string GetCaption() const override { return "外观"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  void ReadFrom(const CBasicObj& obj) override;
  // Fill, picture, line colour and style (which resets a line's width), and
  // the marks.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;
  // The marks of an arrow line or open polyline, back in their stored codes.
  void WriteEndMarks(CBasicObj& obj) const;

  static int MarkToIndex(int mark);
  // The index back as a stored mark; an unchanged index keeps the stored one.
  static int IndexToMark(int index, int storedMark);

  int m_nLineColor = 0;
  int m_nLineStyle = 5;
  int m_nLineWidth = 1;
  int m_bNoFill = 1;
  int m_nFillColor = 0;
  int m_nHatchColor = 0;
  int m_nHatchStyle = 99;
  std::unique_ptr<CBasicObj> m_pFillImage;
  int m_nStartArrow = 0;
  int m_nEndArrow = 0;
  bool m_bDisableArrows = false;
  bool m_bDisableFill = false;
  bool m_bDisableLine = false;
  bool m_bDisablePicture = false;

 private:
  int m_nStoredStartMark = 0;
  int m_nStoredEndMark = 0;
  // Lines write their width through the style.
  bool m_bWidthFollowsStyle = false;
};
