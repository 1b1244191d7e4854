/*
 * Draws the arrow heads once into a strip of images and uses that strip for both the picker's
 * button and its popup palette. The button hands its current value to a new popup, which maps
 * entries to boxes, mouse points to entries and keys to the next entry; an entry's number is also
 * its value and its image's place in the strip. A choice comes back through SetPickerValue, which
 * stores it and redraws the button.
 */
#include "dialogs/controls/ArrowPicker.h"

#include <array>

#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/ImageDC.h"
#include "platform/SystemMetrics.h"
#include "platform/VirtualKeys.h"

namespace {
constexpr int kColumns = 3;
constexpr int kBox = 25;

CDib MakeArrowStrip() {
  // Six images of 16 pixels make a strip 96 wide and 16 high. The ink has to differ from the mask
  // colour, or DrawArrowImage would leave it out.
  CDib strip(kArrowStyleCount * kArrowImageSize, kArrowImageSize, kArrowMaskColour);
  CImageDC dc(strip);
  const COLORREF ink = RGB(0, 0, 0);
  dc.SelectObject(CPen(PS_SOLID, 1, ink));
  dc.SelectObject(CBrush(ink));
  for (int n = 0; n < kArrowStyleCount; ++n) {
    const int x = n * kArrowImageSize;
    // The line leaves the head to the right.
    dc.FillSolidRect(x + 2, 7, 13, 2, ink);
    // The tip lies at the left end of the line and the base `length` pixels to its right: head(8,
    // 4) joins (x+1, 8), (x+9, 4) and (x+9, 12). Value 0 draws no head and keeps the bare line.
    auto head = [&](int length, int half) {
      const std::array<CPoint, 3> points = {CPoint(x + 1, 8), CPoint(x + 1 + length, 8 - half),
                                            CPoint(x + 1 + length, 8 + half)};
      dc.Polygon(points.data(), int(points.size()));
    };
    switch (n) {
      case 1: head(8, 4); break;
      case 2: head(5, 4); break;
      case 3: head(8, 2); break;
      case 4: dc.FillSolidRect(x + 1, 4, 8, 8, ink); break;
      case 5: dc.Ellipse(x + 1, 4, x + 10, 13); break;
      default: break;
    }
  }
  return strip;
}
}  // namespace

const CDib& ArrowStrip() {
  // Built on the first call and shared by every later one.
  static const CDib strip = MakeArrowStrip();
  return strip;
}

void DrawArrowImage(CDC& dc, int value, int x, int y) {
  if (value < 0 || value >= kArrowStyleCount) return;
  const CDib& strip = ArrowStrip();
  for (int row = 0; row < kArrowImageSize; ++row) {
    for (int column = 0; column < kArrowImageSize; ++column) {
      // Image 3 covers columns 48 to 63 of the strip. Skipping the mask pixels lets the background
      // drawn beforehand show through.
      const COLORREF c = strip.GetPixel(value * kArrowImageSize + column, row);
      if (c != kArrowMaskColour) dc.SetPixel(x + column, y + row, c);
    }
  }
}

// ---- the popup ----

CArrowPickerPopup::CArrowPickerPopup(int opening)
    : CPickerPopup(DWORD(opening)), m_nMargin(3 * GetSystemMetrics(SM_CXEDGE)) {}

CSize CArrowPickerPopup::Size() const {
  // Rounds up so that a partly filled last row still gets its space: six entries in three columns
  // give (6 + 2) / 3 = 2 rows.
  const int rows = (kArrowStyleCount + kColumns - 1) / kColumns;
  return CSize(kColumns * kBox + 2 * m_nMargin, rows * kBox + 2 * m_nMargin);
}

CRect CArrowPickerPopup::EntryRect(int entry) const {
  const int x = m_nMargin + (entry % kColumns) * kBox;
  const int y = m_nMargin + (entry / kColumns) * kBox;
  return CRect(x, y, x + kBox, y + kBox);
}

int CArrowPickerPopup::EntryAt(CPoint p) const {
  // Points before the margin are turned away first, because division rounds towards zero and would
  // put a point just left of the boxes into column 0.
  if (p.x < m_nMargin || p.y < m_nMargin) return kNoEntry;
  const int column = (p.x - m_nMargin) / kBox;
  const int entry = (p.y - m_nMargin) / kBox * kColumns + column;
  // Without the column test, a point to the right of the first row would have column 3 and count
  // as entry 3, the first of the second row.
  return column < kColumns && entry < kArrowStyleCount ? entry : kNoEntry;
}

int CArrowPickerPopup::ChosenEntry() const {
  const DWORD opening = OpeningValue();
  // The comparison is unsigned, so a negative opening value becomes a very large one and chooses
  // nothing.
  return opening < DWORD(kArrowStyleCount) ? int(opening) : kNoEntry;
}

int CArrowPickerPopup::NextEntry(int hot, UINT key, int chosen) {
  const int last = kArrowStyleCount - 1;
  // With no entry hot, whatever the key, the first press goes to the chosen entry, or to entry 0
  // if there is none.
  if (hot == kNoEntry) return chosen != kNoEntry ? chosen : 0;
  switch (key) {
    case VK_LEFT: return hot > 0 ? hot - 1 : last;
    case VK_UP: return hot >= kColumns ? hot - kColumns : last;
    case VK_RIGHT: return hot < last ? hot + 1 : 0;
    // Down from 2 gives 5, but from 3 it would give 6, past the last entry, and so goes to 0. Up
    // from the top row goes to entry 5 whatever the column.
    case VK_DOWN: return hot + kColumns <= last ? hot + kColumns : 0;
    default: return hot;
  }
}

COLORREF CArrowPickerPopup::Background() const { return GetSysColor(COLOR_BTNFACE); }

void CArrowPickerPopup::DrawEntry(CDC& dc, int entry, bool hot, bool chosen) const {
  const CRect box = EntryRect(entry);
  DrawEntryState(dc, box, hot, chosen, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_HIGHLIGHT));
  // The offset of 4 roughly centres the 16 pixel image in its 25 pixel box, leaving 5 on the right
  // and below.
  DrawArrowImage(dc, entry, box.left + 4, box.top + 4);
}

// ---- the picker ----

IMPLEMENT_DIALOG_CONTROL(CArrowPicker, CDialogControl)

void CArrowPicker::SetPickerValue(DWORD value) {
  m_nArrow = int(value);
  Invalidate();
}

void CArrowPicker::OnPaint(CDC& dc) {
  CRect face = DrawFrame(dc);
  dc.FillSolidRect(face, GetSysColor(COLOR_BTNFACE));
  face.DeflateRect(15, 0);
  DrawArrowImage(dc, m_nArrow, face.left, face.top);
  DrawFocus(dc);
}

void DDX_ArrowPicker(CDataExchange& dx, int id, int& value) {
  auto* picker = dx.Dialog().GetDlgControlAs<CArrowPicker>(dx.PrepareControl(id));
  if (picker == nullptr) return;
  if (dx.IsSaving())
    value = picker->GetArrow();
  else
    picker->SetArrow(value);
}
