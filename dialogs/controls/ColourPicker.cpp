/*
 * Lets the user pick a colour from a popup of palette boxes with optional caption strips above and
 * below, and paints the button that shows the pick. The popup works out its rectangles once, in
 * its constructor; drawing, hit testing and size then rely on those stored values. Box entries
 * count from 0 and index the palette directly, while the no-colour and custom entries have
 * negative ids and exist only with a non-empty caption. The button builds a popup from its current
 * colour and captions and takes the result back through SetColour, and the DDX functions carry
 * that colour to and from dialog data.
 */
#include "dialogs/controls/ColourPicker.h"

#include <algorithm>

#include "platform/ColourDialog.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/Edges.h"
#include "platform/ImageDC.h"
#include "platform/LogFont.h"
#include "platform/StringTable.h"
#include "platform/SystemMetrics.h"
#include "platform/VirtualKeys.h"

namespace {
constexpr int IDS_DEFAULT_COLOUR = 41613;      // 自动
constexpr int IDS_CUSTOM_COLOUR = 41614;       // 其它颜色...
constexpr int IDS_TRANSPARENT_COLOUR = 41615;  // 透明
constexpr int kBoxCount = kPaletteColumns * kPaletteRows;

// Measures on a throwaway one-pixel image, since the popup's constructor has no paint DC. The font
// must be the one DrawEntry selects, or captions would not fit their strips. An empty text gives
// zero both ways, so an absent caption adds nothing to the layout.
CSize TextSize(const std::string& text) {
  if (text.empty()) return CSize(0, 0);
  CImageDC dc(1, 1);
  dc.SelectObject(CFont(PickerMessageFont()));
  return dc.GetTextExtent(text);
}

}  // namespace

// Position is meaning here: the index is row * 8 + column, so "Blue" at index 13 sits in row 1,
// column 5. Reordering moves boxes on screen, and a list shorter than 40 would leave black boxes
// with null names.
const std::array<SNamedColour, kPaletteColumns * kPaletteRows> kPaletteColours = {{
    {RGB(0, 0, 0), "Black"},           {RGB(165, 42, 0), "Brown"},          {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},     {RGB(0, 0, 94), "Dark Teal"},        {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},       {RGB(40, 40, 40), "Dark grey"},      {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},     {RGB(139, 139, 0), "Dark yellow"},   {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},       {RGB(0, 0, 255), "Blue"},            {RGB(123, 123, 192), "Blue-grey"},
    {RGB(102, 102, 102), "Grey - 40"}, {RGB(255, 0, 0), "Red"},             {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},        {RGB(60, 179, 113), "Sea green"},    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"}, {RGB(128, 0, 128), "Violet"},       {RGB(127, 127, 127), "Grey - 50"},
    {RGB(255, 192, 203), "Pink"},      {RGB(255, 215, 0), "Gold"},          {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},  {RGB(64, 224, 208), "Turquoise"},    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},          {RGB(192, 192, 192), "Light grey"},  {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},       {RGB(255, 255, 224), "Light yellow"}, {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"}, {RGB(104, 131, 139), "Pale blue"}, {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
}};

// ---- the popup ----

CColourPickerPopup::CColourPickerPopup(COLORREF opening, std::string defaultText, std::string customText)
    : CPickerPopup(opening),
      m_defaultText(std::move(defaultText)),
      m_customText(std::move(customText)),
      m_nMargin(GetSystemMetrics(SM_CXEDGE)),
      m_nBox(std::max(18, 2 * GetSystemMetrics(SM_CXEDGE) + 7)) {
  // Needs the captions, margin and box size, which the initialisers above have set. With a 2-pixel
  // edge the box is max(18, 11) = 18 pixels.
  Layout();
}

// Stacks the default strip, the grid and the custom strip downwards. With margin 2 and box 18 the
// width is 8 * 18 + 4 = 148; a wider caption stretches the strips and the popup but not the boxes,
// which leaves bare space right of the grid.
void CColourPickerPopup::Layout() {
  const CSize defaultText = TextSize(m_defaultText);
  const CSize customText = TextSize(m_customText);
  int width = kPaletteColumns * m_nBox + 2 * m_nMargin;
  width = std::max({width, defaultText.cx + 2 * m_nMargin, customText.cx + 2 * m_nMargin});
  // Both strips share the height of the taller caption. The extra covers what DrawEntry takes off:
  // two pixels of separator and a margin at top and bottom, with two more margins left around the
  // text. Text 16 high with margin 2 gives 26.
  m_nStrip = std::max(defaultText.cy, customText.cy) + 4 * m_nMargin + 2;
  int y = m_nMargin;
  m_default = CRect();
  if (!m_defaultText.empty()) {
    m_default = CRect(m_nMargin, y, width - m_nMargin, y + m_nStrip);
    y += m_nStrip;
  }
  m_grid = CPoint(m_nMargin, y);
  y += kPaletteRows * m_nBox;
  m_custom = CRect();
  if (!m_customText.empty()) {
    m_custom = CRect(m_nMargin, y, width - m_nMargin, y + m_nStrip);
    y += m_nStrip;
  }
  m_size = CSize(width, y + m_nMargin);
}

bool CColourPickerPopup::HasEntry(int entry) const {
  if (entry == kDefaultEntry) return !m_defaultText.empty();
  if (entry == kCustomEntry) return !m_customText.empty();
  return CPickerPopup::HasEntry(entry);
}

// The remainder gives the column and the quotient the row: entry 13 is column 5, row 1, so with
// box 18 it starts 90 pixels right of and 18 below the grid's corner. An absent strip gives an
// empty rectangle.
CRect CColourPickerPopup::EntryRect(int entry) const {
  if (entry == kDefaultEntry) return m_default;
  if (entry == kCustomEntry) return m_custom;
  const int x = m_grid.x + (entry % kPaletteColumns) * m_nBox;
  const int y = m_grid.y + (entry / kPaletteColumns) * m_nBox;
  return CRect(x, y, x + m_nBox, y + m_nBox);
}

int CColourPickerPopup::EntryAt(CPoint p) const {
  if (HasEntry(kCustomEntry) && m_custom.PtInRect(p)) return kCustomEntry;
  if (HasEntry(kDefaultEntry) && m_default.PtInRect(p)) return kDefaultEntry;
  // Must come before the divisions: they round towards zero, so a point 5 pixels left of the grid
  // would otherwise count as column 0.
  if (p.x < m_grid.x || p.y < m_grid.y) return kNoEntry;
  const int column = (p.x - m_grid.x) / m_nBox;
  const int row = (p.y - m_grid.y) / m_nBox;
  // In a popup widened by a caption, a point right of the boxes can give column 8, which in row 0
  // would otherwise turn into entry 8, the first box of the next row.
  if (column >= kPaletteColumns || row >= kPaletteRows) return kNoEntry;
  return row * kPaletteColumns + column;
}

// The custom entry has no colour of its own until ValueOnOk has run the colour dialog, so here it
// stands for the colour the popup opened with.
DWORD CColourPickerPopup::ValueOf(int entry) const {
  if (entry == kDefaultEntry) return kNoColour;
  if (entry == kCustomEntry) return OpeningValue();
  return kPaletteColours[size_t(entry)].colour;
}

int CColourPickerPopup::ChosenEntry() const {
  const COLORREF opening = OpeningValue();
  if (opening == kNoColour && HasEntry(kDefaultEntry)) return kDefaultEntry;
  for (int i = 0; i < kBoxCount; ++i)
    if (kPaletteColours[size_t(i)].colour == opening) return i;
  // A colour outside the palette counts as the custom one. kNoColour also ends up here when there
  // is no default entry: its top byte is set, while RGB leaves that byte zero, so it matches no
  // box.
  return HasEntry(kCustomEntry) ? kCustomEntry : kNoEntry;
}

const char* CColourPickerPopup::TipOf(int entry) {
  return entry >= 0 && entry < kBoxCount ? kPaletteColours[size_t(entry)].name : "";
}

// Supplies this popup's entries and choice to the static overload, which depends on its arguments
// alone and so works without a popup.
int CColourPickerPopup::NextEntry(int hot, UINT virtualKey) const {
  return NextEntry(hot, virtualKey, HasEntry(kDefaultEntry), HasEntry(kCustomEntry), GetChosen());
}

int CColourPickerPopup::NextEntry(int hot, UINT key, bool hasDefault, bool hasCustom, int chosen) {
  const int last = kBoxCount - 1;
  // Nothing hot yet: the keys start from the chosen entry, else the first box.
  if (hot == kNoEntry) return chosen != kNoEntry ? chosen : 0;
  // Before the boxes: the no-colour entry, else the custom one; after them
  // the other way round; with neither, the boxes wrap to the first.
  const int before = hasDefault ? kDefaultEntry : hasCustom ? kCustomEntry : hot;
  const int after = hasCustom ? kCustomEntry : hasDefault ? kDefaultEntry : 0;
  // On the two strips every key but Left and Up counts as forward, whereas a box ignores keys that
  // are not arrows.
  if (hot == kDefaultEntry) {
    if (key == VK_LEFT || key == VK_UP) return hasCustom ? kCustomEntry : hot;
    return 0;
  }
  if (hot == kCustomEntry) {
    if (key == VK_LEFT || key == VK_UP) return hot;
    return hasDefault ? kDefaultEntry : 0;
  }
  // Vertical moves keep the column until they run off the grid: Up from 13 gives 5, but Up from 5
  // gives `before`. Down from 31 gives 39, but from 32 it would be 40, past the last box, and
  // gives `after`.
  switch (key) {
    case VK_LEFT: return hot > 0 ? hot - 1 : before;
    case VK_UP: return hot >= kPaletteColumns ? hot - kPaletteColumns : before;
    case VK_RIGHT: return hot < last ? hot + 1 : after;
    case VK_DOWN: return hot + kPaletteColumns <= last ? hot + kPaletteColumns : after;
    default: return hot;
  }
}

COLORREF CColourPickerPopup::Background() const { return GetSysColor(COLOR_BTNFACE); }

void CColourPickerPopup::DrawEntry(CDC& dc, int entry, bool hot, bool chosen) const {
  const int m = m_nMargin;
  if (entry >= 0) {
    CRect box = EntryRect(entry);
    DrawEntryState(dc, box, hot, chosen, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_HIGHLIGHT));
    // The swatch is inset so that the hot or chosen state drawn beneath stays visible as a rim: 18
    // pixels with margin 2 leave a 12-pixel swatch.
    box.DeflateRect(m + 1, m + 1);
    dc.SelectObject(CPen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    dc.SelectObject(CBrush(kPaletteColours[size_t(entry)].colour));
    dc.Rectangle(box);
    return;
  }
  CRect strip = EntryRect(entry);
  dc.FillSolidRect(strip, GetSysColor(COLOR_BTNFACE));
  CRect inner = strip;
  if (entry == kCustomEntry) {
    // A dark line over a light one makes an etched separator. The inner rectangle then starts two
    // pixels lower, so the state drawing does not cover it.
    dc.FillSolidRect(strip.left + 2 * m, strip.top, strip.Width() - 4 * m, 1, GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(strip.left + 2 * m, strip.top + 1, strip.Width() - 4 * m, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    inner.top += 2;
  }
  inner.DeflateRect(m, m);
  DrawEntryState(dc, inner, hot, chosen, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DLIGHT));
  if (entry == kDefaultEntry) {
    CRect frame = inner;
    frame.DeflateRect(2 * m, 2 * m);
    dc.FrameRect(frame, CBrush(GetSysColor(COLOR_BTNSHADOW)));
  }
  dc.SelectObject(CFont(PickerMessageFont()));
  DrawCentredText(dc, inner, entry == kCustomEntry ? m_customText : m_defaultText, GetSysColor(COLOR_BTNTEXT));
}

// Only the custom entry opens the system dialog, and it does so modally. Cancelling gives back the
// opening colour rather than kNoColour, so the earlier pick survives.
DWORD CColourPickerPopup::ValueOnOk() {
  if (GetHot() != kCustomEntry) return GetValue();
  CColorDialog dialog(OpeningValue(), CC_FULLOPEN | CC_ANYCOLOR);
  return dialog.DoModal() == IDOK ? dialog.GetColor() : OpeningValue();
}

// ---- the picker ----

IMPLEMENT_DIALOG_CONTROL(vexel_CColourPicker, CDialogControl)

vexel_CColourPicker::vexel_CColourPicker()
    : CPickerButton(CPN_SELCHANGE),
      m_fill(GetSysColor(COLOR_BTNFACE)),
      m_text(GetSysColor(COLOR_BTNTEXT)),
      m_defaultText(LoadStringRes(IDS_DEFAULT_COLOUR)),
      m_customText(LoadStringRes(IDS_CUSTOM_COLOUR)) {}

COLORREF vexel_CColourPicker::GetColour() const { return m_nMode == 1 ? m_text : m_fill; }

// Chooses the member by the same mode test as GetColour, so a value set reads back unchanged. The
// other colour is left alone, and so are both when the mode changes.
void vexel_CColourPicker::SetColour(COLORREF colour) {
  (m_nMode == 1 ? m_text : m_fill) = colour;
  Invalidate();
}

// Turning the option on overwrites the default caption, so of this and SetDefaultText the later
// call wins, for the popup and the button alike.
void vexel_CColourPicker::SetTransparentOption(bool on) {
  m_bTransparent = on;
  if (on) m_defaultText = LoadStringRes(IDS_TRANSPARENT_COLOUR);
}

// Built afresh on each call, so it picks up the present colour and captions. The caller gets the
// bare pointer; the picker keeps none.
CPickerPopup* vexel_CColourPicker::MakePopup() const {
  return new CColourPickerPopup(GetColour(), m_defaultText, m_customText);
}

void vexel_CColourPicker::OnPaint(CDC& dc) {
  const bool enabled = IsWindowEnabled();
  const CRect face = DrawFrame(dc);
  // kNoColour is a marker and not a shade to paint, so white stands in for it here and black for
  // the text below. A disabled button hides its fill altogether.
  dc.FillSolidRect(face, !enabled ? GetSysColor(COLOR_BTNFACE) : m_fill == kNoColour ? RGB(255, 255, 255) : m_fill);
  // The fill alone decides, whatever the mode: a text colour of kNoColour still shows the window
  // text.
  const std::string caption = m_bTransparent && m_fill == kNoColour ? m_defaultText : GetWindowText();
  if (!caption.empty()) {
    dc.SelectObject(CFont(PickerMessageFont()));
    if (enabled)
      DrawCentredText(dc, face, caption, m_text == kNoColour ? RGB(0, 0, 0) : m_text);
    else
      DrawEmbossedText(dc, face, caption);
  }
  DrawFocus(dc);
}

void DDX_ColourPicker(CDataExchange& dx, int id, COLORREF& value) {
  auto* picker = dx.Dialog().GetDlgControlAs<vexel_CColourPicker>(dx.PrepareControl(id));
  // With no picker under this id, `value` stays as it was in either direction.
  if (picker == nullptr) return;
  if (dx.IsSaving())
    value = picker->GetColour();
  else
    picker->SetColour(value);
}

// Goes through a local because a COLORREF reference cannot bind to an int. The bits survive the
// trip: kNoColour is held as -16777216 and converts back to 0xFF000000.
void DDX_ColourPicker(CDataExchange& dx, int id, int& value) {
  COLORREF colour = COLORREF(value);
  DDX_ColourPicker(dx, id, colour);
  value = int(colour);
}
