/*
 * Runs the sample tip of the two font combos and fills the face list. Opening a list creates a tip
 * window whose timer calls back into the combo; on a tick the combo reads the highlighted entry,
 * asks its derived class for a LOGFONT, and on a true answer has the tip measure, move and repaint
 * itself. The tip holds a plain pointer to the combo, so closing the list, closing the dialog and
 * destroying the combo all destroy the tip first. Text and face names are GB2312 throughout.
 */
#include "dialogs/controls/FontCombos.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "platform/MessageMap.h"
#include "platform/PaintDC.h"
#include "platform/StringTable.h"
#include "platform/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CSampleTipCombo, CFlatComboBox)
IMPLEMENT_DIALOG_CONTROL(CFontNameCombo, CSampleTipCombo)
IMPLEMENT_DIALOG_CONTROL(CFontSizeCombo, CSampleTipCombo)

namespace {

constexpr int IDS_FACE_SAMPLE = 41449;  // 中文ABC
constexpr int IDS_SIZE_SAMPLE = 41450;  // 中文
constexpr UINT kFaceTipTimer = 2;
constexpr UINT kSizeTipTimer = 3;
constexpr UINT kTipPollMs = 100;
constexpr int kTipPadding = 8;
constexpr int kFaceSampleHeightPx = 18;
// Faces of this family draw no text the lists could show.
constexpr char kExcludedFaceMark[] = "711";
// The named sizes' samples, largest first, in hundredths of a millimetre.
constexpr std::array<int, 15> kNamedSizeHundredthsMm = {1267, 1110, 966, 842, 740, 637, 555, 493,
                                                        425,  370,  315, 281, 247, 221, 185};
// What an unreadable size shows: 五号.
constexpr int kDefaultSizeHundredthsMm = 370;

// Face names are searched for and put into a LOGFONT as GB2312, so the UTF-8 literal has to be
// converted first.
std::string SongTi() { return Utf8ToGb2312("宋体"); }

// Plain byte comparisons: the lead byte of a GB2312 character lies outside both ranges, whatever
// the signedness of char.
bool StartsWithLatinLetter(const std::string& text) {
  return !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

}  // namespace

std::vector<std::string> EnumTrueTypeFaces() {
  std::vector<std::string> faces = GetFontMetricsProvider().EnumScalableFaces();
  // The mark is matched anywhere in the name, not just at its start.
  std::erase_if(faces, [](const std::string& face) { return face.find(kExcludedFaceMark) != std::string::npos; });
  // Sorting has to come before unique, which removes adjacent duplicates only: B, A, B becomes A,
  // B, B and then A, B.
  std::sort(faces.begin(), faces.end());
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

// ---- the tip ----

BEGIN_MESSAGE_MAP(CFontSampleTip, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

bool CFontSampleTip::Open(IOwner& owner, UINT timerId) {
  SetBackgroundColor(GetSysColor(COLOR_INFOBK));
  // Created without WS_VISIBLE and one pixel large; it stays hidden until ShowSample knows a font
  // to size it by.
  if (!Create(0, CRect(0, 0, 1, 1), nullptr, 0, std::string(), 0)) return false;
  m_pOwner = &owner;
  SetTimer(timerId, kTipPollMs);
  return true;
}

void CFontSampleTip::ShowSample(const LOGFONT& font, int left, int top) {
  m_font = font;
  // A one-pixel image is enough here, since the DC serves only to measure the text.
  CImageDC measure(1, 1);
  measure.SelectObject(CFont(m_font));
  const CSize extent = measure.GetTextExtent(m_sample);
  // The padding is the total for both sides: a text 60 by 18 makes a window 68 by 26, and Draw
  // then centres the text.
  MoveWindow(CRect(left, top, left + extent.cx + kTipPadding, top + extent.cy + kTipPadding));
  ShowWindow(SW_SHOW);
  Invalidate();
}

void CFontSampleTip::Draw(CDC& dc) const {
  const CRect r = GetClientRect();
  dc.FillSolidRect(r, GetSysColor(COLOR_INFOBK));
  dc.FrameRect(r, CBrush(GetSysColor(COLOR_WINDOWFRAME)));
  dc.SelectObject(CFont(m_font));
  const CSize extent = dc.GetTextExtent(m_sample);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
  dc.TextOut((r.Width() - extent.cx) / 2, (r.Height() - extent.cy) / 2, m_sample);
  dc.SetTextColor(oldColour);
  dc.SetBkMode(oldMode);
}

void CFontSampleTip::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CFontSampleTip::OnTimer(UINT) {
  if (m_pOwner != nullptr) m_pOwner->OnTipTick();
}

// ---- both font combos ----

CSampleTipCombo::~CSampleTipCombo() { CloseTip(); }

void CSampleTipCombo::OnDialogClosing() {
  CloseTip();
  CFlatComboBox::OnDialogClosing();
}

void CSampleTipCombo::OnDropDown(const CRect& listScreen) {
  // Drops a tip that may still be there, so two of them never poll the same combo.
  CloseTip();
  // Kept because the ticks that place the tip come later, when the list's rectangle is no longer
  // at hand.
  m_list = listScreen;
  auto tip = std::make_unique<CFontSampleTip>();
  // On failure the local pointer frees the tip and m_pTip stays null, so the list works on without
  // a sample.
  if (!tip->Open(*this, m_nTimer)) return;
  tip->SetSampleText(LoadStringRes(m_nSampleString));
  m_pTip = std::move(tip);
}

void CSampleTipCombo::OnCloseUp() { CloseTip(); }

// Can be called at any time, also with no tip. The window goes before its object, and one already
// destroyed is not destroyed again.
void CSampleTipCombo::CloseTip() {
  if (m_pTip != nullptr && m_pTip->IsWindow()) m_pTip->DestroyWindow();
  m_pTip.reset();
}

void CSampleTipCombo::OnTipTick() {
  // Without a dialog the index is -1, so passing the check below also proves that GetDialog() may
  // be used further down.
  const int index = GetDialog() != nullptr ? GetDialog()->GetDroppedSel(GetDlgCtrlID()) : -1;
  if (m_pTip == nullptr || !IsDroppedDown() || index < 0) return;
  LOGFONT font;
  if (!SampleFont(index, GetDialog()->GetLBText(GetDlgCtrlID(), index), font)) return;
  m_pTip->ShowSample(font, m_list.right, m_list.top);
}

CFontNameCombo::CFontNameCombo() : CSampleTipCombo(IDS_FACE_SAMPLE, kFaceTipTimer) {}

void CFontNameCombo::OnCreate() {
  CSampleTipCombo::OnCreate();
  // Entries already in the control would otherwise mix with the enumerated faces.
  GetDialog()->ResetContent(GetDlgCtrlID());
  for (const std::string& face : EnumTrueTypeFaces()) AddString(face);
  const int song = GetDialog()->FindStringExact(GetDlgCtrlID(), SongTi());
  if (song >= 0) SetCurSel(song);
}

bool CFontNameCombo::SampleFont(int, const std::string& text, LOGFONT& font) {
  if (text.empty() || text == m_shownFace) return false;
  m_shownFace = text;
  // A negative height asks GDI for the character height; a positive one would mean the cell
  // height, with its internal leading.
  font.lfHeight = -kFaceSampleHeightPx;
  // "Arial" gets the default charset, "宋体" the GB2312 one; so does a name that begins with a digit
  // or a sign.
  font.lfCharSet = StartsWithLatinLetter(text) ? DEFAULT_CHARSET : GB2312_CHARSET;
  font.lfFaceName = text;
  return true;
}

CFontSizeCombo::CFontSizeCombo() : CSampleTipCombo(IDS_SIZE_SAMPLE, kSizeTipTimer) {}

int CFontSizeCombo::SampleHundredthsMm(int index, const std::string& text) {
  // The position decides for the named sizes and their text is ignored: index 9 gives 370.
  if (index >= 0 && index < int(kNamedSizeHundredthsMm.size())) return kNamedSizeHundredthsMm[size_t(index)];
  int points = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
  // The whole text must be a positive integer. An empty text, "10.5", "12pt", "0" and a number too
  // large for int all fall back to the default.
  if (error != std::errc() || end != text.data() + text.size() || points <= 0) return kDefaultSizeHundredthsMm;
  // An inch is 2540 hundredths of a millimetre or 72 points, so "12" gives 423.
  return MulDiv(points, 2540, 72);
}

bool CFontSizeCombo::SampleFont(int index, const std::string& text, LOGFONT& font) {
  CImageDC screen(1, 1);
  // Turns hundredths of a millimetre into pixels by the DC's vertical resolution: 370 at 96 dots
  // per inch gives 14.
  const int heightPx = MulDiv(SampleHundredthsMm(index, text), screen.GetDeviceCaps(LOGPIXELSY), 2540);
  if (heightPx == m_nShownHeightPx) return false;
  m_nShownHeightPx = heightPx;
  font.lfHeight = -heightPx;
  font.lfCharSet = GB2312_CHARSET;
  font.lfFaceName = SongTi();
  return true;
}
