/*
 * Carries the font attributes of an object through a dialog page and back. ReadFrom copies them
 * into the members, OnInitPage fills the lists and selects from them, the handlers change them as
 * the user works, and WriteTo puts them on an object or on a table's selection. Controls and
 * preview share these members: OnPageCommand sends a notification to its handler and then asks for
 * a redraw, which returns through DrawItem. DoDataExchange shows and saves the values, among them
 * the spacing, which has no handler here.
 */
#include "dialogs/CellFontPage.h"

#include <algorithm>
#include <cstdlib>

#include "base/FontSize.h"
#include "dialogs/CellFontPreview.h"
#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/FloatEdit.h"
#include "dialogs/controls/FontCombos.h"
#include "graphics/Dibmap.h"
#include "graphics/Image.h"
#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "table/TableFrame.h"

namespace {
// The effects list: regular, italic, bold, bold italic.
constexpr int kItalicBit = 1;
// The row number of the effects list is itself the sum of the bits, so row 3 is 1 + 2, bold and
// italic. The order of the strings in Controls must keep to this.
constexpr int kBoldBit = 2;
// These sizes follow the named ones in the list, so 5 stands in row 15 and 6 in row 16.
constexpr int kPointSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 21, 24, 27, 31, 36, 48, 72, 96, 128, 168, 272,
                               405, 524, 624, 748};
// 15 named sizes and 26 point sizes make the 41 rows; changing the table alone stops the build.
static_assert(CCellFontPage::kNamedSizeCount + std::size(kPointSizes) == CCellFontPage::kSizeCount);
// The character spacing's spin goes as far as 50 mm.
constexpr float kMaxSpacingMm = 50.0f;
// Codes below the smallest name read as 五号.
constexpr int kSmallestNamedCode = -14;
constexpr int kDefaultSizeCode = -9;
// The preview's place inside its group box, in pixels.
constexpr CRect kPreviewInsets(10, 15, 10, 9);

// Codes below -14 have no row in the list: -15 becomes -9, while -14, 0 and the point sizes pass
// unchanged.
int NormalSizeCode(int size) { return size < kSmallestNamedCode ? kDefaultSizeCode : size; }

std::string SizeText(int size) {
  size = NormalSizeCode(size);
  // Zero is a named size too, hence the test for greater than zero.
  return size > 0 ? std::to_string(size) : FontSizeName(size);
}

// A point size as the list writes it, thousands separators allowed; 0 when
// the text is no number.
int ParsePoints(const std::string& text) {
  std::string digits;
  for (char ch : text)
    if (ch != ',') digits.push_back(ch);
  if (digits.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  // The whole text has to be a number: "1,024" gives 1024, but "12pt" stops at the p and gives 0.
  // A fraction is cut off, so "10.5" gives 10.
  if (end == digits.c_str() || *end != '\0') return 0;
  return int(value);
}
}  // namespace

CCellFontPage::CCellFontPage() : m_strFaceName("\xCB\xCE\xCC\xE5" /* 宋体 */) {}
// Defined here because the header only declares CDibmap, and destroying the unique_ptr needs the
// complete type.
CCellFontPage::~CCellFontPage() = default;

std::vector<std::string> CCellFontPage::SizeEntries() {
  std::vector<std::string> entries;
  // Counting down from 0 to -14 puts each code in the row of its negative, which OnInitPage and
  // TakeSizeEntry use to turn one into the other.
  for (int code = 0; code > -kNamedSizeCount; --code) entries.push_back(FontSizeName(code));
  for (int points : kPointSizes) entries.push_back(std::to_string(points));
  return entries;
}

std::vector<std::string> CCellFontPage::FaceEntries() { return EnumTrueTypeFaces(); }

// The effects list gets its rows here, while the face and size lists stay empty until OnInitPage
// fills them.
std::vector<SDlgControl> CCellFontPage::Controls() const {
  return {
      DlgStatic("&F.字体", DlgRect(7, 7, 60, 8)),
      DlgEdit(kFaceEdit, DlgRect(7, 17, 90, 13)),
      DlgList(DlgControlKind::kListBox, kFaceList, DlgRect(7, 31, 90, 58)),
      DlgStatic("&O.效果", DlgRect(104, 7, 50, 8)),
      DlgEdit(kEffectsEdit, DlgRect(104, 17, 60, 13)),
      DlgList(DlgControlKind::kListBox, kEffectsList, DlgRect(104, 31, 60, 58), {"常规", "倾斜", "加粗", "加粗 倾斜"}),
      DlgStatic("&S.字号", DlgRect(170, 7, 40, 8)),
      DlgEdit(kSizeEdit, DlgRect(170, 17, 49, 13)),
      DlgList(DlgControlKind::kListBox, kSizeList, DlgRect(170, 31, 49, 58)),
      DlgCheckBox(kStrikeOutCheck, "&K.删除线", DlgRect(7, 94, 54, 10)),
      DlgCheckBox(kUnderlineCheck, "&U.下划线", DlgRect(7, 108, 54, 10)),
      DlgCheckBox(kSuperscriptCheck, "&E.上标", DlgRect(64, 94, 48, 10)),
      DlgCheckBox(kSubscriptCheck, "&B.下标", DlgRect(64, 108, 48, 10)),
      DlgStatic("&C.颜色:", DlgRect(118, 96, 30, 8)),
      DlgCustom(kColorEdit, "vexel_CColourPicker", "", DlgRect(150, 94, 69, 13)),
      DlgGroupBox("字型", DlgRect(7, 122, 212, 28)),
      DlgRadioButton(kStandardRadio, "标准", DlgRect(14, 134, 34, 10), true),
      DlgRadioButton(kTallRadio, "长型", DlgRect(50, 134, 34, 10)),
      DlgRadioButton(kWideRadio, "扁型", DlgRect(86, 134, 34, 10)),
      DlgRadioButton(kCustomRadio, "自定义(%)", DlgRect(122, 134, 52, 10)),
      DlgEdit(kScaleEdit, DlgRect(176, 132, 26, 13)),
      DlgSpin(kScaleSpin, DlgRect(202, 132, 10, 13), true),
      DlgStatic("&G.字间距:", DlgRect(7, 156, 40, 8)),
      DlgClassed(DlgEdit(kSpacingEdit, DlgRect(48, 154, 30, 13)), "CFloatEdit"),
      DlgClassed(DlgSpin(kSpacingSpin, DlgRect(78, 154, 10, 13)), "CFloatSpinButton"),
      DlgStatic("(单位:毫米)", DlgRect(92, 156, 50, 8)),
      DlgGroupBox("预览", DlgRect(7, 168, 212, 44), kPreviewGroup),
  };
}

// Serves both directions, so the locals are prepared from the members before each exchange and
// written back only when saving.
void CCellFontPage::DoDataExchange(CDataExchange& dx) {
  // Face and size are shown, never read back: typing reaches them through the lists.
  std::string face = m_strFaceName;
  // A local copy is exchanged; on saving, the text of the edit ends in it and is discarded, so a
  // half-typed face can't replace the chosen one.
  DDX_Text(dx, kFaceEdit, face);
  std::string size = SizeText(m_nSize);
  DDX_Text(dx, kSizeEdit, size);
  int effects = (m_bItalic != 0 ? kItalicBit : 0) | (m_bBold != 0 ? kBoldBit : 0);
  DDX_LBIndex(dx, kEffectsList, effects);
  // With no row selected the index is negative, and taken as bits it would set both flags; the old
  // flags are kept instead.
  if (dx.IsSaving() && effects >= 0) {
    m_bItalic = (effects & kItalicBit) != 0 ? 1 : 0;
    m_bBold = (effects & kBoldBit) != 0 ? 1 : 0;
  }
  DDX_Check(dx, kStrikeOutCheck, m_bStrikeOut);
  DDX_Check(dx, kUnderlineCheck, m_bUnderline);
  int super = m_nScript == kSuperscript ? 1 : 0;
  int sub = m_nScript == kSubscript ? 1 : 0;
  DDX_Check(dx, kSuperscriptCheck, super);
  DDX_Check(dx, kSubscriptCheck, sub);
  // Both ticked: the later box, as unticking the other on each click leaves.
  if (dx.IsSaving()) m_nScript = sub != 0 ? kSubscript : super != 0 ? kSuperscript : kNoScript;
  DDX_ColourPicker(dx, kColorEdit, m_nColor);
  DDX_Text(dx, kScaleEdit, m_nScale);
  DDV_MinMaxInt(dx, m_nScale, kMinScale, kMaxScale);
  // The spacing is held in tenths of a millimetre, so the limit passed is 50 * 10 = 500.
  DDX_RangedTenths(dx, kSpacingEdit, m_nCharSpacing, int(kMaxSpacingMm * 10));
}

// Fills the lists before it selects in them, as a row can be found only once it is there.
void CCellFontPage::OnInitPage() {
  CDialog& d = *Dialog();
  d.ResetContent(Item(kFaceList));
  for (const std::string& face : FaceEntries()) d.AddString(Item(kFaceList), face);
  // A face that isn't in the list gives -1 and so no selection, but m_strFaceName keeps it and
  // WriteTo writes it back.
  d.SetCurSel(Item(kFaceList), d.FindStringExact(Item(kFaceList), m_strFaceName));
  ShowEffects();
  // Must come before the selection below, which uses -m_nSize as the row: an unknown code of -20
  // would otherwise select row 20, the point size 10. The member itself is changed, so WriteTo
  // writes -9 for such a code.
  m_nSize = NormalSizeCode(m_nSize);
  d.ResetContent(Item(kSizeList));
  for (const std::string& entry : SizeEntries()) d.AddString(Item(kSizeList), entry);
  // Named sizes go straight to their row, -9 to row 9. Point sizes are looked up by their text,
  // and one that isn't in the table, such as 20, leaves the list without a selection while the
  // member keeps it.
  d.SetCurSel(Item(kSizeList),
              m_nSize > 0 ? d.FindStringExact(Item(kSizeList), std::to_string(m_nSize)) : -m_nSize);
  const int radio = m_nScale == kStandardScale ? kStandardRadio
                    : m_nScale == kTallScale   ? kTallRadio
                    : m_nScale == kWideScale   ? kWideRadio
                                               : kCustomRadio;
  d.CheckRadioButton(Item(kStandardRadio), Item(kCustomRadio), Item(radio));
  d.SetSpinRange(Item(kScaleSpin), kMinScale, kMaxScale);
  d.SetSpinPos(Item(kScaleSpin), m_nScale);
  SetFloatSpinRange(d, Item(kSpacingSpin), 0, kMaxSpacingMm);
}

// False means that the notification was not taken, and then no redraw happens. Cases that break
// from the switch have been handled and share the redraw at the end.
bool CCellFontPage::OnPageCommand(int id, int code) {
  switch (id) {
    case kFaceList:
      if (code != LBN_SELCHANGE) return false;
      OnFaceChosen();
      break;
    case kEffectsList:
      if (code != LBN_SELCHANGE) return false;
      OnEffectsChosen();
      break;
    case kSizeList:
      if (code != LBN_SELCHANGE) return false;
      OnSizeChosen();
      break;
    case kFaceEdit:
      if (code != EN_CHANGE) return false;
      OnFaceTyped();
      break;
    case kSizeEdit:
      if (code != EN_CHANGE) return false;
      OnSizeTyped();
      break;
    case kStandardRadio: OnScaleChosen(kStandardScale); break;
    case kTallRadio: OnScaleChosen(kTallScale); break;
    case kWideRadio: OnScaleChosen(kWideScale); break;
    // Choosing the custom button keeps the current scale; the new number comes through the edit.
    case kCustomRadio: break;
    case kScaleEdit:
      if (code != EN_CHANGE) return false;
      OnScaleTyped();
      break;
    case kSuperscriptCheck:
    case kSubscriptCheck: OnScriptBox(id); break;
    // Read at the click and not left to DoDataExchange, since the preview draws from the members.
    case kStrikeOutCheck: m_bStrikeOut = Dialog()->IsDlgButtonChecked(Item(id)); break;
    case kUnderlineCheck: m_bUnderline = Dialog()->IsDlgButtonChecked(Item(id)); break;
    case kScaleSpin:
      if (code != UDN_DELTAPOS) return false;
      OnScaleTyped();
      break;
    default: return false;
  }
  RedrawPreview();
  return true;
}

bool CCellFontPage::OnPageMessage(unsigned message, uint64_t wParam, int id) {
  // The picker's notice has its own message and carries the chosen colour in wParam.
  if (message != kColorPicked || id != kColorEdit) return false;
  m_nColor = int(COLORREF(wParam));
  RedrawPreview();
  return true;
}

void CCellFontPage::OnFaceChosen() {
  const int index = Dialog()->GetCurSel(Item(kFaceList));
  // Without a selected row there is no text to fetch, and the earlier face stays.
  if (index < 0) return;
  m_strFaceName = Dialog()->GetLBText(Item(kFaceList), index);
  Dialog()->SetDlgItemText(Item(kFaceEdit), m_strFaceName);
}

void CCellFontPage::OnEffectsChosen() {
  const int effects = Dialog()->GetCurSel(Item(kEffectsList));
  if (effects < 0) return;
  m_bItalic = (effects & kItalicBit) != 0 ? 1 : 0;
  m_bBold = (effects & kBoldBit) != 0 ? 1 : 0;
  ShowEffects();
}

void CCellFontPage::ShowEffects() {
  const int effects = (m_bItalic != 0 ? kItalicBit : 0) | (m_bBold != 0 ? kBoldBit : 0);
  // The text is fetched from the list by the combined bits as row number, so the list must already
  // hold its four rows.
  Dialog()->SetDlgItemText(Item(kEffectsEdit), Dialog()->GetLBText(Item(kEffectsList), effects));
}

// A typed face or size counts only when it is an entry of its list exactly:
// the entry becomes the list's selection, -1 when there is none.
int CCellFontPage::SelectTypedEntry(int editId, int listId) {
  CDialog& d = *Dialog();
  const int index = d.FindStringExact(Item(listId), d.GetDlgItemText(Item(editId)));
  // Without a match the list keeps its last selection, which still agrees with the member.
  if (index >= 0) d.SetCurSel(Item(listId), index);
  return index;
}

void CCellFontPage::OnFaceTyped() {
  const int index = SelectTypedEntry(kFaceEdit, kFaceList);
  // The name is taken from the list and not from the edit, so the member holds it as the list
  // spells it.
  if (index >= 0) m_strFaceName = Dialog()->GetLBText(Item(kFaceList), index);
}

// Turns a row into a size: row 9 gives the code -9, and row 15, the first after the named sizes,
// is read as text and gives 5. The index must not be negative, as it would pass the first test and
// come out as a point size.
bool CCellFontPage::TakeSizeEntry(int index) {
  if (index < kNamedSizeCount) {
    m_nSize = -index;
    return true;
  }
  const int points = ParsePoints(Dialog()->GetLBText(Item(kSizeList), index));
  if (points == 0) return false;
  m_nSize = points;
  return true;
}

void CCellFontPage::OnSizeChosen() {
  const int index = Dialog()->GetCurSel(Item(kSizeList));
  // The edit is updated only after the entry has been taken, so it doesn't show a size that the
  // member lacks.
  if (index < 0 || !TakeSizeEntry(index)) return;
  Dialog()->SetDlgItemText(Item(kSizeEdit), Dialog()->GetLBText(Item(kSizeList), index));
}

void CCellFontPage::OnSizeTyped() {
  const int index = SelectTypedEntry(kSizeEdit, kSizeList);
  // The edit already holds the entry's text and isn't written again. While "16" is being typed,
  // the "1" matches no row and the earlier size stays until the 6 arrives.
  if (index >= 0) TakeSizeEntry(index);
}

void CCellFontPage::OnScaleChosen(int scale) {
  m_nScale = scale;
  Dialog()->SetDlgItemInt(Item(kScaleEdit), scale);
}

// Typing a scale or stepping its spin makes the scale custom.
void CCellFontPage::OnScaleTyped() {
  Dialog()->CheckRadioButton(Item(kStandardRadio), Item(kCustomRadio), Item(kCustomRadio));
  bool ok = false;
  const int scale = Dialog()->GetDlgItemInt(Item(kScaleEdit), &ok);
  // Half-typed numbers are passed over: on the way to 150, both 1 and 15 lie below 30 and leave
  // the scale as it was.
  if (ok && scale >= kMinScale && scale <= kMaxScale) m_nScale = scale;
}

// The two boxes exclude each other.
void CCellFontPage::OnScriptBox(int id) {
  const int other = id == kSuperscriptCheck ? kSubscriptCheck : kSuperscriptCheck;
  const bool checked = Dialog()->IsDlgButtonChecked(Item(id)) != 0;
  // Unticking gives no script, whichever box it was. Ticking subscript gives kSubscript, and
  // clearing the other box below then keeps the boxes in line with the member.
  m_nScript = !checked ? kNoScript : id == kSuperscriptCheck ? kSuperscript : kSubscript;
  Dialog()->CheckDlgButton(Item(other), 0);
}

void CCellFontPage::RedrawPreview() { Dialog()->RedrawItem(Item(kPreviewGroup)); }

CRect CCellFontPage::OwnerDrawArea(int id, const CRect& controlPx) const {
  (void)id;
  // The insets are distances from the four sides and not corners, so right and bottom are
  // subtracted: a box of (0, 0, 300, 80) leaves (10, 15, 290, 71).
  return CRect(controlPx.left + kPreviewInsets.left, controlPx.top + kPreviewInsets.top,
               controlPx.right - kPreviewInsets.right, controlPx.bottom - kPreviewInsets.bottom);
}

void CCellFontPage::DrawItem(int id, CDC& dc, const CRect& areaPx) const {
  if (id != kPreviewGroup) return;
  SFontPreviewLook look;
  look.faceGb = m_strFaceName;
  look.sizeCode = m_nSize;
  look.bold = m_bBold != 0;
  look.italic = m_bItalic != 0;
  look.underline = m_bUnderline != 0;
  look.strikeOut = m_bStrikeOut != 0;
  look.script = m_nScript;
  look.scale = m_nScale;
  look.color = COLORREF(m_nColor);
  look.background = m_crBackground;
  // Only lent for the drawing; the page keeps the bitmap.
  look.backgroundPicture = m_pBackground.get();
  DrawFontPreview(dc, areaPx, look);
}

void CCellFontPage::ReadFrom(const CBasicObj& obj) {
  m_strFaceName = obj.GetFontName();
  m_nSize = obj.GetFontSize();
  m_nColor = int(obj.GetFontColor());
  m_bStrikeOut = obj.GetStrikeOut();
  m_bUnderline = obj.GetUnderline();
  m_nScale = obj.GetCharScale();
  // Bold means a weight of exactly 700. Any other weight reads as not bold, and WriteTo then
  // writes 400.
  m_bBold = obj.GetFontWeight() == kBoldWeight ? 1 : 0;
  m_bItalic = obj.GetItalic();
  m_nScript = obj.GetScript();
  m_nCharSpacing = obj.GetCharSpacing();
  const CTablePage* page = obj.GetPage();
  // An object without a page gives no sheet, and the preview keeps the background it had.
  TakeBackgroundOf(page != nullptr ? page->GetWorkForm() : nullptr);
}

void CCellFontPage::TakeBackgroundOf(const CWorkForm* sheet) {
  if (sheet == nullptr) return;
  m_crBackground = sheet->GetBackgroundColor();
  // A background that is no CImage leaves m_pBackground as it is; the colour above is taken in
  // either case.
  if (const auto* picture = dynamic_cast<const CImage*>(sheet->GetBackground()))
    m_pBackground = std::make_unique<CDibmap>(picture->GetDib());
}

void CCellFontPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  const int weight = m_bBold != 0 ? kBoldWeight : kNormalWeight;
  const bool spacing = m_spacing == Spacing::kApplied;
  // A table takes the settings in one call for its selected cells and must return here, or the
  // setters below would run on the table as well.
  if (auto* table = dynamic_cast<CTableFrame*>(&obj)) {
    table->SelectionAttributes().SetFontSettings(
        view, {m_strFaceName, m_nSize, COLORREF(m_nColor), m_bUnderline, m_bStrikeOut, weight, m_nScript, m_bItalic,
               m_nScale, spacing ? std::optional<int>(m_nCharSpacing) : std::nullopt});
    return;
  }
  obj.SetFontName(view, m_strFaceName);
  obj.SetFontSize(view, m_nSize);
  obj.SetFontColor(view, COLORREF(m_nColor));
  obj.SetUnderline(view, m_bUnderline);
  obj.SetStrikeOut(view, m_bStrikeOut);
  obj.SetFontWeight(view, weight);
  obj.SetScript(view, m_nScript);
  obj.SetItalic(view, m_bItalic);
  obj.SetCharScale(view, m_nScale);
  // The spacing is written only when m_spacing asks for it; the table's call above says the same
  // with an empty optional.
  if (spacing) obj.SetCharSpacing(view, m_nCharSpacing);
}
