#pragma once
// The cell sheet's "外观" page: the lines round the selection and between
// its cells. Each edge button toggles its line in the current style and
// colour; the preview shows the lines as they will be drawn, over the
// current cell's fill.

#include <memory>
#include <string>

#include "dialogs/ObjAttribPage.h"
#include "platform/Types.h"

class CDibmap;

class CCellOutLookPage final : public CObjAttribPage {
 public:
  CCellOutLookPage();
  ~CCellOutLookPage() override;

  static constexpr int kNoneButton = 1148;
  static constexpr int kFourEdgesButton = 1149;
  // The edge buttons of the left, right, top and bottom edges and of the
  // lines inside the selection.
  static constexpr int kLeftButton = 1150;
  static constexpr int kRightButton = 1151;
  static constexpr int kTopButton = 1152;
  static constexpr int kBottomButton = 1153;
  static constexpr int kInsideButton = 1162;
  // The style list and the colour picker.
  static constexpr int kStyleList = 1157;
  static constexpr int kColorPicker = 1166;
  static constexpr int kPreviewBox = 1168;
  // Notifications: a colour was picked (wParam the colour); a style was
  // chosen (wParam the code).
  static constexpr unsigned kColorPicked = 2028;
  static constexpr unsigned kStyleChosen = 2031;
  static constexpr int kNoLine = 5;
  static constexpr int kSolidLine = 0;
  // The preview's lines stand this far inside its box, in pixels.
  static constexpr int kPreviewInset = 10;
  enum Edge { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3, kInside = 4, kEdgeCount = 5 };

  std::string GetCaption() const override { return "外观"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {226, 199}; }
  void DoDataExchange(CDataExchange& dx) override;
  // The eight single styles, the current one chosen.
  void OnInitPage() override;
  void ReadFrom(const CBasicObj& obj) override;
  // Top, right, left and bottom edges, then the inside lines.
  void WriteTo(CBasicObj& obj, CViewServices* view) override;

  bool OnPageCommand(int id, int code) override;
  bool OnPageMessage(unsigned message, uint64_t wParam, int id) override;
  bool OwnerDraws(int id) const override { return id == kPreviewBox; }
  void DrawItem(int id, CDC& dc, const CRect& areaPx) const override;

  // An edge button: no line takes the current style, any line goes; either
  // way the line takes the current colour.
  void ToggleEdge(Edge edge);
  // Every line, the inside ones too, goes.
  void ClearLines();
  // The four outer edges in the current style and colour.
  void SetFourEdges();

  // The current style and colour that the buttons give.
  int m_nCurrentStyle = kSolidLine;
  int m_nCurrentColor = 0;
  // The inside lines are not read: they start solid and black.
  int m_nStyle[kEdgeCount] = {kNoLine, kNoLine, kNoLine, kNoLine, kSolidLine};
  int m_nColor[kEdgeCount] = {0, 0, 0, 0, 0};
  // One cell selected: it has no inside lines.
  int m_bSingleCell = 1;
  // The current cell's fill under the preview; never written back.
  int m_bNoFill = 1;
  int m_nFillColor = 0xFFFFFF;
  int m_nHatchStyle = 99;
  int m_nHatchColor = 0;
  // The current cell's fill picture and how it is laid out (CImage's modes).
  std::unique_ptr<CDibmap> m_pFillPicture;
  int m_nFillPictureMode = 0;

 private:
  void RedrawPreview();
};
