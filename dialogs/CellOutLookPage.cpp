/*
 * Edits the lines round and inside a table's selection. ReadFrom fills the members from the table,
 * the page's buttons and notifications change them, DrawItem paints the preview from them, and
 * WriteTo passes the lines to the table's SelectionLines. The style list and colour picker only
 * set the current style and colour; an edge takes these on when a button is pressed. The arrays
 * here that hold one entry per edge share the order of Edge, so a change to that order must reach
 * all of them.
 */
#include "dialogs/CellOutLookPage.h"

#include "base/StyledLines.h"
#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/StyleLists.h"
#include "graphics/Dibmap.h"
#include "graphics/Image.h"
#include "model/FilledObj.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
// A cell's own lines.
constexpr int kCellRightLine = 0;
constexpr int kCellBottomLine = 1;
constexpr int kPreviewLineWidth = 1;
// The corner marks: how long, and how far outside the lines they start.
constexpr int kCornerMarkLength = 6;
constexpr int kCornerMarkGap = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMarkColor = RGB(128, 128, 128);
constexpr COLORREF kEdgeShadow = RGB(128, 128, 128);
constexpr COLORREF kEdgeDarkShadow = RGB(64, 64, 64);
constexpr COLORREF kEdgeLight = RGB(212, 208, 200);

// In the order of Edge: left, bottom, right, top, inside. The ids do not run in that order (right
// is 1151, bottom 1153), so an edge is found by searching this array and not by subtracting from
// an id.
constexpr int kEdgeButtons[CCellOutLookPage::kEdgeCount] = {
    CCellOutLookPage::kLeftButton, CCellOutLookPage::kBottomButton, CCellOutLookPage::kRightButton,
    CCellOutLookPage::kTopButton, CCellOutLookPage::kInsideButton};
constexpr const char* kEdgeNames[CCellOutLookPage::kEdgeCount] = {"左边", "底边", "右边", "顶边", "内部"};

// The selection's top-left cell, else the current cell.
const CTableCell* TopLeftCell(const CTableFrame& table) {
  int row = 0;
  int col = 0;
  table.GetSelTopLeft(row, col);
  const CTableCell* cell = table.GetCell(row, col);
  return cell != nullptr ? cell : table.GetCurrentCell();
}

// Two nested frames, each one pixel wide. The bottom and right strips are filled last and at full
// length, so they own the bottom-left and top-right corner pixels, while the top and left strips
// stop one pixel short.
void DrawSunkenEdge(CDC& dc, const CRect& box) {
  const auto frame = [&dc](const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
    dc.FillSolidRect(CRect(r.left, r.top, r.right - 1, r.top + 1), topLeft);
    dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom - 1), topLeft);
    dc.FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), bottomRight);
    dc.FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), bottomRight);
  };
  frame(box, kEdgeShadow, kWhite);
  frame(CRect(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1), kEdgeDarkShadow, kEdgeLight);
}

// Short marks outside each corner of the lines' rectangle, across and down.
void DrawCornerMarks(CDC& dc, const CRect& r) {
  // A CRect's right and bottom lie one past the last pixel, and the marks must line up with the
  // last pixel, where DrawItem puts the lines.
  const int right = r.right - 1;
  const int bottom = r.bottom - 1;
  for (const CPoint corner : {CPoint(r.left, r.top), CPoint(right, r.top), CPoint(r.left, bottom), CPoint(right, bottom)}) {
    const int dx = corner.x == r.left ? -1 : 1;
    const int dy = corner.y == r.top ? -1 : 1;
    // The marks point away from the rectangle. With a left edge at 10, x0 is 8 and the mark covers
    // pixels 2 to 8, end pixels included. In a preview box starting at 0 that just clears the
    // sunken edge on pixels 0 and 1, so gap, length and kPreviewInset must change together.
    const int x0 = corner.x + dx * kCornerMarkGap;
    const int y0 = corner.y + dy * kCornerMarkGap;
    dc.FillSolidRect(CRect(std::min(x0, x0 + dx * kCornerMarkLength), corner.y,
                           std::max(x0, x0 + dx * kCornerMarkLength) + 1, corner.y + 1), kMarkColor);
    dc.FillSolidRect(CRect(corner.x, std::min(y0, y0 + dy * kCornerMarkLength), corner.x + 1,
                           std::max(y0, y0 + dy * kCornerMarkLength) + 1), kMarkColor);
  }
}
}  // namespace

// ReadFrom has to run before this, because m_bSingleCell decides here whether the inside button
// starts disabled.
std::vector<SDlgControl> CCellOutLookPage::Controls() const {
  std::vector<SDlgControl> controls = {
      DlgGroupBox(" 边框", DlgRect(7, 4, 212, 188)),
      DlgButton(kNoneButton, "无", DlgRect(20, 18, 40, 14)),
      DlgButton(kFourEdgesButton, "四边", DlgRect(70, 18, 40, 14)),
      DlgStatic("&L.线形:", DlgRect(124, 20, 30, 8)),
      DlgClassed(DlgList(DlgControlKind::kDropList, kStyleList, DlgRect(156, 18, 56, 80)), "CLineStyleCombo"),
      DlgStatic("&C.颜色:", DlgRect(124, 38, 30, 8)),
      DlgCustom(kColorPicker, "vexel_CColourPicker", "", DlgRect(156, 36, 56, 13)),
      DlgStatic("", DlgRect(40, 56, 150, 100), kPreviewBox),
  };
  // The buttons stand by the edges they toggle.
  const CRect buttonRects[kEdgeCount] = {DlgRect(14, 98, 24, 14), DlgRect(103, 160, 24, 14),
                                         DlgRect(192, 98, 24, 14), DlgRect(103, 38, 24, 14),
                                         DlgRect(140, 160, 24, 14)};
  for (int edge = 0; edge < kEdgeCount; ++edge) {
    SDlgControl button = DlgButton(kEdgeButtons[edge], kEdgeNames[edge], buttonRects[edge]);
    // One cell has nothing inside.
    button.disabled = edge == kInside && m_bSingleCell != 0;
    controls.push_back(button);
  }
  return controls;
}

// The edges have no control whose value could be exchanged; the button commands change their
// members at once.
void CCellOutLookPage::DoDataExchange(CDataExchange& dx) {
  DDX_LineStyleCombo(dx, kStyleList, m_nCurrentStyle);
  DDX_ColourPicker(dx, kColorPicker, m_nCurrentColor);
}

void CCellOutLookPage::OnInitPage() {
  // The sheet exchanges the data before it calls OnInitPage, so the current style is selected
  // again once the list has been filled.
  if (CLineStyleCombo* styles = Dialog()->GetDlgControlAs<CLineStyleCombo>(Item(kStyleList))) {
    styles->FillStyles();
    styles->SelectStyle(m_nCurrentStyle);
    styles->SetPenColour(COLORREF(m_nCurrentColor));
  }
}

// Both are defined here, where Dibmap.h is included: the header only declares CDibmap, and the
// unique_ptr needs the full type to delete it.
CCellOutLookPage::CCellOutLookPage() = default;
CCellOutLookPage::~CCellOutLookPage() = default;

// An object that is no table leaves the members as they were. The fill comes from the current cell
// alone, the lines from the selection.
void CCellOutLookPage::ReadFrom(const CBasicObj& obj) {
  const auto* table = dynamic_cast<const CTableFrame*>(&obj);
  if (table == nullptr) return;
  m_bSingleCell = table->CellSelection().Cells().size() == 1 ? 1 : 0;
  if (const CTableCell* current = table->GetCurrentCell()) {
    m_bNoFill = current->IsNoFill();
    m_nFillColor = int(current->GetFillColor());
    m_nHatchStyle = current->GetHatchStyle();
    m_nHatchColor = int(current->GetHatchColor());
    // A fill image of another kind than CImage is passed over, and the preview then shows just the
    // colour and the hatch.
    if (const auto* picture = dynamic_cast<const CImage*>(current->GetFillImage())) {
      m_pFillPicture = std::make_unique<CDibmap>(picture->GetDib());
      m_nFillPictureMode = picture->GetDisplayMode();
    }
  }
  // The colours pass through a local COLORREF because m_nColor holds ints, as the colour picker's
  // exchange takes them.
  COLORREF color = 0;
  table->SelectionLines().GetSelRightLine(m_nStyle[kRight], color);
  m_nColor[kRight] = int(color);
  table->SelectionLines().GetSelBottomLine(m_nStyle[kBottom], color);
  m_nColor[kBottom] = int(color);
  const CTableCell* topLeft = TopLeftCell(*table);
  if (topLeft == nullptr) return;
  // The selection's top line is read as the bottom line of the cell above, and its left line as
  // the right line of the cell to the left. Where several cells adjoin, the first one speaks for
  // all. With no neighbour, as at the table's border, the edge keeps its value, which is kNoLine
  // on a fresh page.
  std::vector<CTableCell*> near;
  table->SelectionLines().GetCellsAboveCell(topLeft, near);
  if (!near.empty()) {
    m_nStyle[kTop] = near.front()->GetLineStyle(kCellBottomLine);
    m_nColor[kTop] = int(near.front()->GetLineColor(kCellBottomLine));
  }
  // Emptied so that a cell from above cannot be taken for a left neighbour.
  near.clear();
  table->SelectionLines().GetCellsLeftOfCell(topLeft, near);
  if (!near.empty()) {
    m_nStyle[kLeft] = near.front()->GetLineStyle(kCellRightLine);
    m_nColor[kLeft] = int(near.front()->GetLineColor(kCellRightLine));
  }
}

void CCellOutLookPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  auto* table = dynamic_cast<CTableFrame*>(&obj);
  if (table == nullptr) return;
  // The outer edges are all written, changed or not, so an edge that shows no line is written as
  // kNoLine.
  table->SelectionLines().SetSelTopLines(view, m_nStyle[kTop], COLORREF(m_nColor[kTop]));
  table->SelectionLines().SetSelRightLines(view, m_nStyle[kRight], COLORREF(m_nColor[kRight]));
  table->SelectionLines().SetSelLeftLines(view, m_nStyle[kLeft], COLORREF(m_nColor[kLeft]));
  table->SelectionLines().SetSelBottomLines(view, m_nStyle[kBottom], COLORREF(m_nColor[kBottom]));
  if (!table->CellSelection().Cells().empty())
    table->SelectionLines().SetSelInnerLines(view, m_nStyle[kInside], COLORREF(m_nColor[kInside]));
}

void CCellOutLookPage::ToggleEdge(Edge edge) {
  // With current style 2, an edge at kNoLine goes to 2 and the next press takes it back to
  // kNoLine. An edge already drawn in style 0 is cleared first, so giving it style 2 takes two
  // presses.
  m_nStyle[edge] = m_nStyle[edge] == kNoLine ? m_nCurrentStyle : kNoLine;
  m_nColor[edge] = m_nCurrentColor;
}

void CCellOutLookPage::ClearLines() {
  // The colours can stay, since both ways of bringing a line back also set its colour.
  for (int& style : m_nStyle) style = kNoLine;
}

void CCellOutLookPage::SetFourEdges() {
  // The inside lines keep their style and colour.
  for (Edge edge : {kLeft, kBottom, kRight, kTop}) {
    m_nStyle[edge] = m_nCurrentStyle;
    m_nColor[edge] = m_nCurrentColor;
  }
}

bool CCellOutLookPage::OnPageCommand(int id, int) {
  if (id == kNoneButton) {
    ClearLines();
  } else if (id == kFourEdgesButton) {
    SetFourEdges();
  } else {
    int edge = 0;
    while (edge < kEdgeCount && kEdgeButtons[edge] != id) ++edge;
    // An id that belongs to no edge is reported as not handled, and the preview is not redrawn. Id
    // 1153, for example, stops the search at 1, which is kBottom.
    if (edge == kEdgeCount) return false;
    ToggleEdge(Edge(edge));
  }
  RedrawPreview();
  return true;
}

// Neither notification redraws the preview, as the edges keep their own style and colour until a
// button is pressed.
bool CCellOutLookPage::OnPageMessage(unsigned message, uint64_t wParam, int id) {
  if (message == kStyleChosen && id == kStyleList) {
    m_nCurrentStyle = int(wParam);
    return true;
  }
  if (message == kColorPicked && id == kColorPicker) {
    m_nCurrentColor = int(COLORREF(wParam));
    // The list draws its sample lines with this pen, so it has to follow the picked colour.
    if (CLineStyleCombo* styles = Dialog()->GetDlgControlAs<CLineStyleCombo>(Item(kStyleList)))
      styles->SetPenColour(COLORREF(m_nCurrentColor));
    return true;
  }
  return false;
}

void CCellOutLookPage::RedrawPreview() { Dialog()->RedrawItem(Item(kPreviewBox)); }

// Paints from back to front: box, marks, fill colour, picture, hatch, and the edge lines on top,
// so that no fill can cover a line.
void CCellOutLookPage::DrawItem(int id, CDC& dc, const CRect& areaPx) const {
  if (id != kPreviewBox) return;
  const CRect lines(areaPx.left + kPreviewInset, areaPx.top + kPreviewInset, areaPx.right - kPreviewInset,
                    areaPx.bottom - kPreviewInset);
  dc.FillSolidRect(areaPx, kWhite);
  DrawSunkenEdge(dc, areaPx);
  DrawCornerMarks(dc, lines);
  dc.FillSolidRect(lines, m_bNoFill != 0 ? kWhite : COLORREF(m_nFillColor));
  if (m_pFillPicture) {
    if (m_nFillPictureMode == CImage::kTiled) {
      m_pFillPicture->DrawTiled(dc, lines.left, lines.top, lines.right, lines.bottom);
    } else if (m_nFillPictureMode == CImage::kCentred) {
      m_pFillPicture->DrawCentered(dc, lines.left, lines.top, lines.right, lines.bottom);
    } else {
      // Any mode other than tiled or centred is stretched.
      m_pFillPicture->DrawStretched(dc, lines.left, lines.top, lines.right, lines.bottom);
    }
  }
  if (m_nHatchStyle != CFilledObj::kNoHatch) {
    // Transparent mode lets the colour or picture show between the hatch strokes; saving and
    // restoring the DC keeps that mode from the drawing that follows.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(lines, CBrush(m_nHatchStyle, COLORREF(m_nHatchColor)));
    dc.RestoreDC(saved);
  }
  // The last pixels inside the rectangle. A box from 0 to 100 gives lines from 10 to 90, so the
  // right line stands at 89.
  const int right = lines.right - 1;
  const int bottom = lines.bottom - 1;
  const auto line = [&](Edge edge, CPoint from, CPoint to) {
    DrawStyledLine(nullptr, dc, from, to, m_nStyle[edge], kPreviewLineWidth, COLORREF(m_nColor[edge]));
  };
  line(kLeft, CPoint(lines.left, lines.top), CPoint(lines.left, bottom));
  line(kBottom, CPoint(lines.left, bottom), CPoint(right, bottom));
  line(kRight, CPoint(right, lines.top), CPoint(right, bottom));
  line(kTop, CPoint(lines.left, lines.top), CPoint(right, lines.top));
  // One cross through the middle stands for all the inside lines, however many cells are selected,
  // since they share one style and colour.
  if (m_bSingleCell == 0) {
    const CPoint centre = lines.CenterPoint();
    line(kInside, CPoint(centre.x, lines.top), CPoint(centre.x, bottom));
    line(kInside, CPoint(lines.left, centre.y), CPoint(right, centre.y));
  }
}
