#pragma once
// The appearance page of the drawing objects' property sheets: the outline
// (colour and style; the width is carried through), the fill (colour, hatch,
// picture) and, for lines and open polylines, the end marks. Which parts are
// offered follows the object's kind (model/ObjectSheets.h).
//
// The mark pickers offer none, the three heads, the large square and the
// large circle: stored marks 6 and 9 show as 4 and 5. A stored mark the
// picker cannot show (the smaller squares and circles) is kept unless the
// user picks another, so that a plain OK changes nothing.

#include <string>

#include "dialogs/FillingPage.h"

struct SLookSettings;

class CObjOutLookPage : public CFillingPage {
 public:
  static constexpr int kLineColorEdit = 1166;
  static constexpr int kLineStyleEdit = 1195;
  static constexpr int kLineWidthEdit = 1197;
  static constexpr int kLineWidthSpin = 1198;
  static constexpr int kHatchStyleEdit = 1201;
  static constexpr int kStartArrowEdit = 1203;
  static constexpr int kEndArrowEdit = 1204;
  // The pickers' last index: the large circle.
  static constexpr int kLastArrowIndex = 5;

  CObjOutLookPage();
  ~CObjOutLookPage() override;

  std::string GetCaption() const override { return "外观"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The single line styles, the hatches and the picture's mode.
  void OnInitPage() override;
  void ReadFrom(const CBasicObj& obj) override;
  // What the object's kind leaves off.
  void ApplyLook(const SLookSettings& look);
  // Fill and picture where offered, line colour and style (which sets a
  // line's width), and the marks.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;
  // The marks of an arrow line or open polyline, back in their stored codes.
  void WriteEndMarks(CBasicObj& obj) const;

  static int MarkToIndex(int mark);
  // The index back as a stored mark; an unchanged index keeps the stored one.
  static int IndexToMark(int index, int storedMark);

  int m_nLineColor = 0;
  int m_nLineStyle = 5;
  int m_nLineWidth = 1;
  int m_nStartArrow = 0;
  int m_nEndArrow = 0;
  bool m_bDisableArrows = false;
  bool m_bDisableFill = false;
  bool m_bDisableLine = false;
  bool m_bDisablePicture = false;

 private:
  int m_nStoredStartMark = 0;
  int m_nStoredEndMark = 0;
  // Lines and polylines write their width through the style.
  bool m_bWidthFollowsStyle = false;
};
