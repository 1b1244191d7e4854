/*
 * Fills and paints the lists for line styles, hatches and negative number formats. A combo item
 * carries its code as item data, and painting and selecting go by that code; the item's text is
 * never drawn. A changed selection passes through OnReflectedCommand to ReportChoice, and the DDX
 * functions carry the code between a combo and the dialog's variable. The negative list has no
 * codes and goes by the item's position.
 */
#include "dialogs/controls/StyleLists.h"

#include <array>

#include "base/ItemList.h"
#include "base/StyledLines.h"
#include "dialogs/controls/PickerPopup.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Edges.h"
#include "platform/Gdi.h"
#include "platform/StringTable.h"

IMPLEMENT_DIALOG_CONTROL(CLineStyleCombo, CFlatComboBox)
IMPLEMENT_DIALOG_CONTROL(CHatchCombo, CPaintedComboBox)
IMPLEMENT_DIALOG_CONTROL(CNegativeStyleListBox, CDialogControl)

namespace {

constexpr int IDS_NO_STYLE = 41496;        // 无
constexpr int IDS_NEGATIVE_STYLES = 41497;  // -2000.20|-2000.20|(-2000.20)|(-2000.20)|
constexpr COLORREF kItemBlue = RGB(0, 0, 255);
constexpr COLORREF kNegativeRed = RGB(255, 0, 0);

// Line codes beyond the pen's own dash styles.
constexpr int kNoLine = 5;
// Not pen styles: the drawing turns these two into solid pens 2 and 3 pixels wide. New codes must
// stay clear of the pen's 0 to 4, of kNoLine and of the double lines' 102 to 105.
constexpr int kTwoPixelSolid = 100;
constexpr int kThreePixelSolid = 101;

struct SStyleItem {
  const char* text;
  int code;
};
constexpr std::array<SStyleItem, 8> kBasicStyles = {{{"PS_NULL", kNoLine},
                                                     {"PS_SOLID", PS_SOLID},
                                                     {"PS_DASH", PS_DASH},
                                                     {"PS_DOT", PS_DOT},
                                                     {"PS_DASHDOT", PS_DASHDOT},
                                                     {"PS_DASHDOTDOT", PS_DASHDOTDOT},
                                                     {"PS_2PIXEL_SOLID", kTwoPixelSolid},
                                                     {"PS_3PIXEL_SOLID", kThreePixelSolid}}};
constexpr std::array<SStyleItem, 4> kDoubleStyles = {
    {{"PS_DOUBLE_THIN", 102}, {"PS_DOUBLE_FAT", 103}, {"PS_T_FAT_B_THIN", 104}, {"PS_T_THIN_B_FAT", 105}}};
// Every system hatch carries the same text; only the drawing tells them apart.
constexpr int kHatchStyles[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};

// The item's ground and its outline: blue when selected (again when it has
// the focus), white otherwise.
void DrawItemFrame(CDC& dc, const SDrawItem& item, const CRect& frame) {
  // The ground covers the whole item even where the frame is smaller, so no remains of an earlier
  // state stay around it.
  dc.FillSolidRect(item.rcItem, RGB(255, 255, 255));
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  // White on the white ground makes the outline of an unselected item invisible.
  dc.FrameRect(frame, CBrush(selected ? kItemBlue : RGB(255, 255, 255)));
  // An item with the focus gets the blue outline even when it is not selected.
  if (item.itemState & ODS_FOCUS) dc.FrameRect(frame, CBrush(kItemBlue));
}

void DrawNoStyle(CDC& dc, const CRect& r) {
  dc.SelectObject(CFont(PickerMessageFont()));
  DrawCentredText(dc, r, LoadStringRes(IDS_NO_STYLE), RGB(0, 0, 0));
}

}  // namespace

// ---- line styles ----

void CLineStyleCombo::FillStyles() {
  for (const SStyleItem& s : kBasicStyles) AddString(s.text, uint64_t(s.code));
}

void CLineStyleCombo::AddDoubleLineStyles() {
  // Kept apart from the basic styles, so a combo offers the double lines only where its dialog
  // asks for them.
  for (const SStyleItem& s : kDoubleStyles) AddString(s.text, uint64_t(s.code));
}

void CLineStyleCombo::SelectStyle(int code) { SelectItemData(uint64_t(code)); }

void CLineStyleCombo::SetPenColour(COLORREF colour) {
  m_penColour = colour;
  Invalidate();
}

bool CLineStyleCombo::OnReflectedCommand(int code) {
  // Other notifications stop at the first test and answer false without touching the stored style.
  return code == CBN_SELCHANGE && ReportChoice(m_nStyle, LSCN_SELCHANGE);
}

void CLineStyleCombo::DrawListItem(CDC& dc, const SDrawItem& item) {
  CRect frame = item.rcItem;
  // An item of 100 by 20 at the origin gets the frame 2, 2, 98, 18 and the sample 6, 4, 94, 16,
  // with its line at y 10.
  frame.DeflateRect(2, 2);
  DrawItemFrame(dc, item, frame);
  // A negative id means there is no item to show; the frame alone is drawn.
  if (item.itemID < 0) return;
  CRect sample = frame;
  sample.DeflateRect(4, 2);
  const int code = int(item.itemData);
  const int y = sample.top + sample.Height() / 2;
  if (code == kNoLine) {
    DrawNoStyle(dc, sample);
  } else if (code >= PS_SOLID && code <= PS_DASHDOTDOT) {
    // The width has to stay 1: GDI draws the dashed styles of such a pen as solid when it is
    // wider.
    dc.SelectObject(CPen(code, 1, m_penColour));
    dc.MoveTo(sample.left, y);
    dc.LineTo(sample.right, y);
  } else if (code == kTwoPixelSolid || code == kThreePixelSolid) {
    dc.SelectObject(CPen(PS_SOLID, code == kTwoPixelSolid ? 2 : 3, m_penColour));
    dc.MoveTo(sample.left, y);
    dc.LineTo(sample.right, y);
  } else {
    // What is left are the double lines, which no single pen can draw.
    DrawLineStyleSample(dc, CPoint(sample.left, y), CPoint(sample.right, y), code, m_penColour);
  }
}

// ---- hatches ----

void CHatchCombo::FillHatches() {
  AddString("NULL", kNoHatch);
  // The code is the item data, so SelectHatch can find an entry although the texts are all alike.
  for (int hatch : kHatchStyles) AddString("HS_HORIZONTA", uint64_t(hatch));
}

void CHatchCombo::SelectHatch(int code) { SelectItemData(uint64_t(code)); }

void CHatchCombo::SetPatternColour(COLORREF colour) {
  m_patternColour = colour;
  Invalidate();
}

bool CHatchCombo::OnReflectedCommand(int code) {
  return code == CBN_SELCHANGE && ReportChoice(m_nHatch, HCN_SELCHANGE);
}

void CHatchCombo::DrawListItem(CDC& dc, const SDrawItem& item) {
  DrawItemFrame(dc, item, item.rcItem);
  if (item.itemID < 0) return;
  CRect sample = item.rcItem;
  sample.DeflateRect(2, 2);
  if (item.itemData == kNoHatch) {
    DrawNoStyle(dc, sample);
    // Leaves before the brush is made, since kNoHatch is no hatch style.
    return;
  }
  dc.SelectObject(CPen(PS_SOLID, 1, m_patternColour));
  // Rectangle fills with this hatch brush and outlines with the pen above, both in the pattern
  // colour.
  dc.SelectObject(CBrush(int(item.itemData), m_patternColour));
  dc.Rectangle(sample);
}

// ---- negative styles ----

void CNegativeStyleListBox::DrawListItem(CDC& dc, const SDrawItem& item) {
  DrawItemFrame(dc, item, item.rcItem);
  if (item.itemID < 0) return;
  CRect text = item.rcItem;
  text.DeflateRect(4, 2);
  // The samples come in pairs of equal text, and the second of each pair, item 1 and item 3, is
  // the red one.
  const bool red = item.itemID == 1 || item.itemID == 3;
  dc.SelectObject(CFont(PickerMessageFont()));
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc.SetTextColor(red ? kNegativeRed : RGB(0, 0, 0));
  // The labels share one resource string, divided by bars, and the item's position picks its part.
  dc.TextOut(text.left, text.top, GetListItem(LoadStringRes(IDS_NEGATIVE_STYLES), item.itemID));
  dc.SetTextColor(oldColour);
  dc.SetBkMode(oldMode);
}

// ---- exchange ----

void DDX_LineStyleCombo(CDataExchange& dx, int id, int& style) {
  auto* combo = dx.Dialog().GetDlgControlAs<CLineStyleCombo>(dx.PrepareControl(id));
  // Without a combo of this class under the id, nothing is exchanged and the variable keeps its
  // value.
  if (combo == nullptr) return;
  if (dx.IsSaving()) {
    style = combo->GetStyle();
  } else {
    combo->SetStyle(uint16_t(style));
    // SetStyle stores the code, and this call moves the list's selection to the entry that carries
    // it.
    combo->SelectStyle(style);
  }
}

void DDX_HatchCombo(CDataExchange& dx, int id, int& hatch) {
  auto* combo = dx.Dialog().GetDlgControlAs<CHatchCombo>(dx.PrepareControl(id));
  // As for the line styles, a missing combo leaves the variable as it is in both directions.
  if (combo == nullptr) return;
  if (dx.IsSaving())
    hatch = combo->GetHatch();
  else
    combo->SetHatch(uint16_t(hatch));
}
