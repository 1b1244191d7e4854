/*
 * Runs the modal dialog that edits a live seal: handlers pass each change on to the seal as it is
 * made, so OK has nothing left to apply. m_values is the dialog's working copy of the settings.
 * Edit handlers first go through TakeFields, which validates the exchanged fields together and
 * rolls the copy back on failure. Check boxes and lists skip that step and read their control
 * directly. The lists are not part of DoDataExchange, so OnInitDialog fills and selects them after
 * the base class has set up the other fields.
 */
#include "dialogs/SealDlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/FontSize.h"
#include "base/ItemList.h"
#include "base/LineStyles.h"
#include "dialogs/controls/FontCombos.h"
#include "graphics/Seal.h"
#include "model/DocumentUi.h"
#include "model/FilledObj.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_MILLIMETRES_RANGE = 42006;  // 请输入一个介于 1 和 999999 之间的数。

constexpr int kTenthsPerDegree = 10;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
// Character scales in percent: the long style sets 80, and clearing it returns to 100.
constexpr int kLongScale = 80;
constexpr int kFullScale = 100;
// Number of named sizes at the head of each size list. List index and size code are converted
// through this count, so it must match the names that FontSizeName supplies for codes 0 to -14.
constexpr int kNamedSizes = 15;
constexpr int kFallbackSizeCode = -9;
constexpr int kMinScale = 30;
constexpr int kMaxScale = 300;
constexpr int kMaxSpacing = 360;
constexpr float kMinMillimetres = 1.0f;
constexpr float kMaxMillimetres = 999999.0f;
// Each entry has room for two digits and the terminator, so a three-digit size needs a wider
// array.
constexpr char kPointSizes[][3] = {"5", "6", "7", "8", "9", "10", "11", "12", "14",
                                   "16", "18", "21", "24", "27", "31", "36", "48", "72"};
// The ring's line styles the combo offers, single then double.
constexpr int kRingStyles[] = {kLineSolid, kLineDash, kLineDot, kLineDashDot, kLineDashDotDot, kLineHeavy,
                               kLineHeavier, kBorderDouble, kBorderDoubleThick, kBorderThickThin,
                               kBorderThinThick, kBorderTriple};
// Their names, in that order: 实线 虚线 点线 点划线 双点划线 粗实线 特粗实线 双线 粗双线 外粗内细 外细内粗 三线.
constexpr int IDS_RING_STYLE_NAMES = 42007;

// A length in 0.1 mm shown and taken as millimetres, within the range.
void DDX_Millimetres(CDataExchange& dx, int id, int& tenths) {
  // Stored lengths are whole tenths, so 125 is shown as 12.5.
  float mm = float(tenths) / 10.0f;
  DDX_FloatValue(dx, id, mm);
  // The range applies only to what the user typed; a stored value outside it can still be
  // displayed.
  if (!dx.IsSaving()) return;
  if (mm < kMinMillimetres || mm > kMaxMillimetres) dx.Fail(LoadStringRes(IDS_MILLIMETRES_RANGE));
  // Rounds to the nearest tenth instead of cutting off: 12.36 mm becomes 123.6 and is stored as
  // 124.
  tenths = int(std::lround(mm * 10.0f));
}

std::string FormatMillimetres(int tenths) {
  char text[32];
  // Six significant digits in general format drop trailing zeros, so 125 gives "12.5" and 120
  // gives "12". The result always fits in the 32 characters, which is why the error code is not
  // looked at.
  const auto end = std::to_chars(text, text + sizeof text, float(tenths) / 10.0f, std::chars_format::general, 6).ptr;
  return std::string(text, end);
}

void DDX_RangedInt(CDataExchange& dx, int id, int& value, int minValue, int maxValue) {
  // The transfer must come first, because the range check looks at the value just read.
  DDX_Text(dx, id, value);
  DDV_MinMaxInt(dx, value, minValue, maxValue);
}

}  // namespace

SDialogTemplate CSealDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_SEAL_DLG";
  t.caption = "定制印章";
  t.size = CSize(390, 195);
  auto combo = [](int id, CRect rect) { return DlgList(DlgControlKind::kDropList, id, rect); };
  auto edit = [](int id, CRect rect, int max = 0) { return DlgEdit(id, rect, max); };
  // Never visible, but its left edge marks where the expandable part begins; EnableBySide reads it
  // from the template. A control placed at or beyond that edge is switched by the expand button.
  SDlgControl divider = DlgStatic("", DlgRect(192, 0, 1, 195), kDivider);
  divider.hidden = true;
  SDlgControl number = DlgEdit(kNumber, DlgRect(270, 176, 60, 12));
  // Display only: OnInitDialog writes the number, and neither the data exchange nor EnableBySide
  // touches it.
  number.disabled = true;
  t.controls = {
      DlgGroupBox("上绕文字", DlgRect(5, 3, 182, 92)),
      DlgStatic("文字:", DlgRect(10, 15, 30, 8)), edit(kUpperText, DlgRect(45, 13, 136, 12), kMaxTextBytes),
      DlgStatic("字体:", DlgRect(10, 30, 30, 8)), combo(kUpperFace, DlgRect(45, 28, 80, 100)),
      DlgStatic("字号:", DlgRect(10, 45, 30, 8)), combo(kUpperSize, DlgRect(45, 43, 50, 100)),
      DlgCheckBox(kUpperBold, "加粗", DlgRect(130, 45, 40, 10)),
      DlgStatic("字型:", DlgRect(10, 60, 30, 8)), edit(kUpperScale, DlgRect(45, 58, 40, 12)),
      DlgStatic("%", DlgRect(88, 60, 10, 8)),
      DlgStatic("间距:", DlgRect(100, 60, 25, 8)), edit(kUpperSpacing, DlgRect(128, 58, 40, 12)),
      DlgStatic("度", DlgRect(170, 60, 10, 8)),
      DlgStatic("环绕半径:", DlgRect(10, 75, 40, 8)), edit(kUpperRadius, DlgRect(55, 73, 50, 12)),
      DlgGroupBox("外圆", DlgRect(5, 98, 182, 32)),
      DlgStatic("半径:", DlgRect(10, 112, 25, 8)), edit(kRingRadius, DlgRect(38, 110, 45, 12)),
      DlgStatic("线型:", DlgRect(90, 112, 25, 8)), combo(kRingStyle, DlgRect(118, 110, 64, 100)),
      DlgGroupBox("五角星", DlgRect(5, 133, 182, 28)),
      DlgStatic("半径:", DlgRect(10, 145, 25, 8)), edit(kStarRadius, DlgRect(38, 143, 45, 12)),
      DlgCheckBox(kShowStar, "&D.显示五角星", DlgRect(95, 145, 80, 10)),
      DlgButton(kSetPassword, "设置印章密码", DlgRect(5, 176, 60, 14)),
      DlgDefButton(IDOK, "确定", DlgRect(70, 176, 35, 14)),
      DlgButton(IDCANCEL, "关闭", DlgRect(110, 176, 35, 14)),
      DlgButton(kExpand, "其它>>", DlgRect(150, 176, 37, 14)),
      divider,
      DlgGroupBox("下绕文字", DlgRect(197, 3, 188, 62)),
      DlgStatic("文字:", DlgRect(202, 15, 30, 8)), edit(kLowerText, DlgRect(235, 13, 144, 12), kMaxTextBytes),
      DlgStatic("字体:", DlgRect(202, 30, 30, 8)), combo(kLowerFace, DlgRect(235, 28, 70, 100)),
      DlgStatic("字号:", DlgRect(310, 30, 25, 8)), combo(kLowerSize, DlgRect(335, 28, 44, 100)),
      DlgCheckBox(kLowerBold, "加粗", DlgRect(202, 45, 30, 10)),
      DlgStatic("字型:", DlgRect(235, 45, 20, 8)), edit(kLowerScale, DlgRect(256, 43, 25, 12)),
      DlgStatic("间距:", DlgRect(285, 45, 20, 8)), edit(kLowerSpacing, DlgRect(306, 43, 25, 12)),
      DlgStatic("环绕半径:", DlgRect(335, 45, 20, 8)), edit(kLowerRadius, DlgRect(356, 43, 25, 12)),
      DlgGroupBox("底额文字1", DlgRect(197, 67, 188, 50)),
      DlgStatic("文字:", DlgRect(202, 79, 30, 8)), edit(kBottom1Text, DlgRect(235, 77, 144, 12), kMaxTextBytes),
      combo(kBottom1Face, DlgRect(202, 92, 70, 100)), combo(kBottom1Size, DlgRect(275, 92, 44, 100)),
      DlgCheckBox(kBottom1Bold, "加粗", DlgRect(325, 94, 30, 10)),
      DlgStatic("位置:", DlgRect(202, 106, 25, 8)), edit(kBottom1Top, DlgRect(230, 104, 40, 12)),
      DlgCheckBox(kBottom1Long, "长型", DlgRect(280, 106, 30, 10)),
      DlgGroupBox("底额文字2", DlgRect(197, 119, 188, 50)),
      DlgStatic("文字:", DlgRect(202, 131, 30, 8)), edit(kBottom2Text, DlgRect(235, 129, 144, 12), kMaxTextBytes),
      combo(kBottom2Face, DlgRect(202, 144, 70, 100)), combo(kBottom2Size, DlgRect(275, 144, 44, 100)),
      DlgCheckBox(kBottom2Bold, "加粗", DlgRect(325, 146, 30, 10)),
      DlgStatic("位置:", DlgRect(202, 158, 25, 8)), edit(kBottom2Top, DlgRect(230, 156, 40, 12)),
      DlgCheckBox(kBottom2Long, "长型", DlgRect(280, 158, 30, 10)),
      DlgStatic("本印章防伪标识为:", DlgRect(197, 178, 72, 8)), number,
  };
  return t;
}

CSealDlg::CSealDlg(CViewServices* view, CSeal& seal, const SSealDialogValues& values)
    : CDialog(Template()), m_pView(view), m_seal(seal), m_values(values) {
  MapEdit(kUpperText, &CSealDlg::ApplyUpperText);
  MapEdit(kLowerText, &CSealDlg::ApplyLowerText);
  // The lambdas bind which half of a pair is meant, so one method serves both the first and second
  // bottom text, or both the upper and lower arc.
  MapCommand(kBottom1Text, [this] { ApplyBottomText(1); }, EN_CHANGE);
  MapCommand(kBottom2Text, [this] { ApplyBottomText(2); }, EN_CHANGE);
  MapCommand(kBottom1Top, [this] { ApplyBottomTop(1); }, EN_CHANGE);
  MapCommand(kBottom2Top, [this] { ApplyBottomTop(2); }, EN_CHANGE);
  MapEdit(kRingRadius, &CSealDlg::ApplyRingRadius);
  MapEdit(kStarRadius, &CSealDlg::ApplyStarRadius);
  MapCommand(kUpperRadius, [this] { ApplyArcRadius(true); }, EN_CHANGE);
  MapCommand(kLowerRadius, [this] { ApplyArcRadius(false); }, EN_CHANGE);
  // Without spin buttons the edits step spacing and scale themselves.
  MapCommand(kUpperSpacing, [this] { ApplySpacing(true); }, EN_CHANGE);
  MapCommand(kLowerSpacing, [this] { ApplySpacing(false); }, EN_CHANGE);
  MapCommand(kUpperScale, [this] { ApplyScale(true); }, EN_CHANGE);
  MapCommand(kLowerScale, [this] { ApplyScale(false); }, EN_CHANGE);
  // The id is captured by value because the handler runs long after the loop variable is gone.
  for (int id : {kUpperFace, kLowerFace, kBottom1Face, kBottom2Face})
    MapCommand(id, [this, id] { ApplyFace(id); }, CBN_SELCHANGE);
  for (int id : {kUpperSize, kLowerSize, kBottom1Size, kBottom2Size})
    MapCommand(id, [this, id] { ApplySize(id); }, CBN_SELCHANGE);
  for (int id : {kUpperBold, kLowerBold, kBottom1Bold, kBottom2Bold}) MapCommand(id, [this, id] { ToggleBold(id); });
  MapCommand(kBottom1Long, [this] { ToggleLong(1); });
  MapCommand(kBottom2Long, [this] { ToggleLong(2); });
  MapCommand(kShowStar, &CSealDlg::ToggleStar);
  MapCommand(kRingStyle, &CSealDlg::ApplyRingStyle, CBN_SELCHANGE);
  MapCommand(kSetPassword, &CSealDlg::OnSetPassword);
  MapCommand(kExpand, &CSealDlg::OnExpand);
}

void CSealDlg::MapEdit(int id, void (CSealDlg::*apply)()) { MapCommand(id, apply, EN_CHANGE); }

bool CSealDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bExpanded = false;
  // Runs after m_bExpanded is reset, so the right-hand controls start disabled.
  EnableBySide();
  FillFaces(kUpperFace, m_seal.GetUpperFace());
  FillFaces(kLowerFace, m_seal.GetLowerFace());
  FillFaces(kBottom1Face, m_seal.GetBottom1Face());
  FillFaces(kBottom2Face, m_seal.GetBottom2Face());
  // Sizes come from m_values, as size codes, while the faces above are read from the seal itself.
  FillSizes(kUpperSize, m_values.upperSize);
  FillSizes(kLowerSize, m_values.lowerSize);
  FillSizes(kBottom1Size, m_values.bottom1Size);
  FillSizes(kBottom2Size, m_values.bottom2Size);
  const std::string names = LoadStringRes(IDS_RING_STYLE_NAMES);
  // List items are counted from 1 and the array from 0, so item n names kRingStyles[n - 1]. A new
  // style needs its name at the same place in the string resource.
  for (int n = 1; n <= int(std::size(kRingStyles)); ++n) AddString(kRingStyle, GetListItem(names, n));
  const int* style = std::find(std::begin(kRingStyles), std::end(kRingStyles), m_values.ringStyle);
  // A ring style the list does not offer leaves the combo without a selection, and the seal keeps
  // it until the user picks another.
  SetCurSel(kRingStyle, style != std::end(kRingStyles) ? int(style - std::begin(kRingStyles)) : -1);
  SetDlgItemText(kNumber, std::to_string(m_values.number));
  return true;
}

// Every edit handler runs this for the whole dialog, so one field out of range holds back changes
// to the others as well. Sizes, faces, ring style and password are absent because their handlers
// deal with them.
void CSealDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kUpperText, m_values.upperText);
  DDV_MaxChars(dx, m_values.upperText, kMaxTextBytes);
  DDX_Check(dx, kUpperBold, m_values.upperBold);
  DDX_RangedInt(dx, kUpperScale, m_values.upperScale, kMinScale, kMaxScale);
  DDX_RangedInt(dx, kUpperSpacing, m_values.upperSpacing, 0, kMaxSpacing);
  DDX_Millimetres(dx, kUpperRadius, m_values.upperRadius);
  DDX_Millimetres(dx, kRingRadius, m_values.ringRadius);
  DDX_Millimetres(dx, kStarRadius, m_values.starRadius);
  DDX_Check(dx, kShowStar, m_values.showStar);
  DDX_Text(dx, kLowerText, m_values.lowerText);
  DDV_MaxChars(dx, m_values.lowerText, kMaxTextBytes);
  DDX_Check(dx, kLowerBold, m_values.lowerBold);
  DDX_RangedInt(dx, kLowerScale, m_values.lowerScale, kMinScale, kMaxScale);
  DDX_RangedInt(dx, kLowerSpacing, m_values.lowerSpacing, 0, kMaxSpacing);
  DDX_Millimetres(dx, kLowerRadius, m_values.lowerRadius);
  DDX_Text(dx, kBottom1Text, m_values.bottom1Text);
  DDV_MaxChars(dx, m_values.bottom1Text, kMaxTextBytes);
  DDX_Check(dx, kBottom1Bold, m_values.bottom1Bold);
  DDX_Check(dx, kBottom1Long, m_values.bottom1Long);
  DDX_Text(dx, kBottom2Text, m_values.bottom2Text);
  DDV_MaxChars(dx, m_values.bottom2Text, kMaxTextBytes);
  DDX_Check(dx, kBottom2Bold, m_values.bottom2Bold);
  DDX_Check(dx, kBottom2Long, m_values.bottom2Long);
  // A box that does not exist has no position to check.
  if (m_seal.GetBottomBox(CSeal::Bottom::kFirst) != nullptr) DDX_Millimetres(dx, kBottom1Top, m_values.bottom1Top);
  if (m_seal.GetBottomBox(CSeal::Bottom::kSecond) != nullptr) DDX_Millimetres(dx, kBottom2Top, m_values.bottom2Top);
}

void CSealDlg::OnOK() {
  // Stays open when a field is invalid.
  if (TakeFields()) EndDialog(IDOK);
}

bool CSealDlg::TakeFields() {
  // The exchange writes into m_values field by field, so a failure halfway would leave a mix of
  // new and old values. The snapshot restores them all, and UpdateData(false) puts them back on
  // screen. With a scale of 100, entering 5 fails the minimum of 30 and the edit returns to 100.
  const SSealDialogValues lastValid = m_values;
  if (UpdateData(true)) return true;
  m_values = lastValid;
  UpdateData(false);
  return false;
}

// ---- the handlers: each applies its field to the seal at once ----

void CSealDlg::ApplyUpperText() {
  if (TakeFields()) m_seal.SetUpperText(m_pView, m_values.upperText);
}

void CSealDlg::ApplyLowerText() {
  if (TakeFields()) m_seal.SetLowerText(m_pView, m_values.lowerText);
}

void CSealDlg::ApplyBottomText(int which) {
  if (!TakeFields()) return;
  const CSeal::Bottom bottom = which == 1 ? CSeal::Bottom::kFirst : CSeal::Bottom::kSecond;
  m_seal.SetBottomText(m_pView, bottom, which == 1 ? m_values.bottom1Text : m_values.bottom2Text);
  // A reference into m_values, so the position read back from the seal also updates the working
  // copy. Changing the text can change whether the box exists, and once it does, DoDataExchange
  // validates this field; an outdated entry would then be checked or applied.
  int& top = which == 1 ? m_values.bottom1Top : m_values.bottom2Top;
  top = m_seal.GetBottomTop(bottom);
  const int topId = which == 1 ? kBottom1Top : kBottom2Top;
  // Without a box the position field stays empty.
  SetDlgItemText(topId, top != 0 ? FormatMillimetres(top) : std::string());
}

void CSealDlg::ApplyBottomTop(int which) {
  if (!TakeFields()) return;
  if (which == 1) m_seal.SetBottom1Top(m_pView, m_values.bottom1Top);
  else m_seal.SetBottom2Top(m_pView, m_values.bottom2Top);
}

void CSealDlg::ApplyRingRadius() {
  if (!TakeFields()) return;
  // The field holds a radius but the seal takes full width and height. Height follows from
  // axisRatio, which keeps an oval seal's proportions: radius 200 gives width 400, and a ratio of
  // 0.75 gives height 300.
  const int width = 2 * m_values.ringRadius;
  m_seal.SetOuterSize(m_pView, width, int(float(width) * m_values.axisRatio));
}

void CSealDlg::ApplyStarRadius() {
  if (TakeFields()) m_seal.SetStarRadius(m_pView, m_values.starRadius);
}

void CSealDlg::ApplyArcRadius(bool upper) {
  if (!TakeFields()) return;
  if (upper) m_seal.SetUpperRadius(m_pView, m_values.upperRadius);
  else m_seal.SetLowerRadius(m_pView, m_values.lowerRadius);
}

void CSealDlg::ApplySpacing(bool upper) {
  if (!TakeFields()) return;
  // The field is in whole degrees and the seal's step in tenths, so 12 becomes 120.
  if (upper) m_seal.SetUpperStep(m_values.upperSpacing * kTenthsPerDegree);
  else m_seal.SetLowerStep(m_values.lowerSpacing * kTenthsPerDegree);
  // The step setters take no view, so the new spacing is laid out and shown by this separate call.
  m_seal.Relayout(m_pView);
}

void CSealDlg::ApplyScale(bool upper) {
  if (!TakeFields()) return;
  if (upper) m_seal.SetUpperScale(m_pView, m_values.upperScale);
  else m_seal.SetLowerScale(m_pView, m_values.lowerScale);
}

void CSealDlg::ApplyFace(int comboId) {
  const int sel = GetCurSel(comboId);
  // Without a selection there is no face to read, and the seal keeps its current one.
  if (sel < 0) return;
  const std::string face = GetLBText(comboId, sel);
  if (comboId == kUpperFace) m_seal.SetUpperFace(m_pView, face);
  else if (comboId == kLowerFace) m_seal.SetLowerFace(m_pView, face);
  else if (comboId == kBottom1Face) m_seal.SetBottom1Face(m_pView, face);
  else m_seal.SetBottom2Face(m_pView, face);
}

void CSealDlg::ApplySize(int comboId) {
  const int sel = GetCurSel(comboId);
  if (sel < 0) return;
  const int code = SizeCodeOf(sel, GetLBText(comboId, sel));
  // Code 0 is valid for the first named size but means unreadable text for a point size, so only
  // the index tells the two apart.
  if (code == 0 && sel >= kNamedSizes) return;
  if (comboId == kUpperSize) {
    // The code is stored as well as applied, since m_values is the only record of the size the
    // dialog keeps.
    m_values.upperSize = code;
    m_seal.SetUpperSize(m_pView, code);
  } else if (comboId == kLowerSize) {
    m_values.lowerSize = code;
    m_seal.SetLowerSize(m_pView, code);
  } else if (comboId == kBottom1Size) {
    m_values.bottom1Size = code;
    m_seal.SetBottom1Size(m_pView, code);
  } else {
    m_values.bottom2Size = code;
    m_seal.SetBottom2Size(m_pView, code);
  }
}

void CSealDlg::ToggleBold(int checkId) {
  // Reads the box directly instead of using TakeFields, so an invalid number elsewhere does not
  // block the toggle. The state is still stored in m_values; otherwise a later rollback in
  // TakeFields would show the old check mark again.
  const int on = IsDlgButtonChecked(checkId);
  const int weight = on ? kBoldWeight : kNormalWeight;
  if (checkId == kUpperBold) {
    m_values.upperBold = on;
    m_seal.SetUpperWeight(m_pView, weight);
  } else if (checkId == kLowerBold) {
    m_values.lowerBold = on;
    m_seal.SetLowerWeight(m_pView, weight);
  } else if (checkId == kBottom1Bold) {
    m_values.bottom1Bold = on;
    m_seal.SetBottom1Weight(m_pView, weight);
  } else {
    m_values.bottom2Bold = on;
    m_seal.SetBottom2Weight(m_pView, weight);
  }
}

void CSealDlg::ToggleLong(int which) {
  // Stored for the same reason as in ToggleBold; the seal knows the long style only as a character
  // scale.
  const int on = IsDlgButtonChecked(which == 1 ? kBottom1Long : kBottom2Long);
  (which == 1 ? m_values.bottom1Long : m_values.bottom2Long) = on;
  if (which == 1) m_seal.SetBottom1Scale(m_pView, on ? kLongScale : kFullScale);
  else m_seal.SetBottom2Scale(m_pView, on ? kLongScale : kFullScale);
}

void CSealDlg::ToggleStar() {
  m_values.showStar = IsDlgButtonChecked(kShowStar);
  if (m_values.showStar) {
    // A star that already exists is kept, so checking the box again does not replace it with a new
    // one.
    if (m_seal.GetStar() == nullptr) m_seal.SetStar(m_seal.MakeStar());
  } else {
    m_seal.SetStar(nullptr);
  }
  // SetStar takes no view, so the repaint is requested here, and skipped when the dialog was
  // opened without one.
  if (m_pView != nullptr) m_pView->InvalidateObject(&m_seal, 0);
}

void CSealDlg::ApplyRingStyle() {
  const int sel = GetCurSel(kRingStyle);
  // The seal may have no ring; the choice is then ignored and m_values.ringStyle keeps its earlier
  // value.
  if (sel < 0 || sel >= int(std::size(kRingStyles)) || m_seal.GetRing() == nullptr) return;
  m_values.ringStyle = kRingStyles[sel];
  m_seal.GetRing()->SetLineStyle(m_pView, m_values.ringStyle, 0);
  if (m_pView != nullptr) m_pView->InvalidateObject(&m_seal, 0);
}

void CSealDlg::OnSetPassword() {
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr) return;
  const std::optional<std::string> password = ui->AskNewPassword(std::string(), m_values.editPassword);
  // No value means that no new password was given, and both the seal and the working copy stay as
  // they are.
  if (!password) return;
  // Kept in step with the seal because the next prompt is handed this copy.
  m_values.editPassword = *password;
  m_seal.SetEditPassword(m_values.editPassword);
}

void CSealDlg::OnExpand() {
  // Only the enabled state of the right-hand controls changes here. The button itself lies left of
  // the divider, so it stays usable for switching back.
  m_bExpanded = !m_bExpanded;
  EnableBySide();
}

// Only the controls inside the shown part of the dialog stay usable.
void CSealDlg::EnableBySide() {
  int dividerLeft = 0;
  // The divider is looked up in a pass of its own, so its place in the control list does not
  // matter.
  for (const SDlgControl& c : GetTemplate().controls) {
    if (c.id == kDivider) dividerLeft = c.rect.left;
  }
  for (const SDlgControl& c : GetTemplate().controls) {
    // Labels without an id cannot be addressed, and the number must stay disabled even when the
    // dialog is expanded.
    if (c.id <= 0 || c.id == kDivider || c.id == kNumber) continue;
    // With the divider at 192, the lower text at 235 follows m_bExpanded, while the upper text at
    // 45 is left alone.
    if (c.rect.left >= dividerLeft) EnableDlgItem(c.id, m_bExpanded);
  }
}

// ---- lists ----

void CSealDlg::FillFaces(int comboId, const std::string& current) {
  // Clearing first lets the list be filled again without duplicate entries.
  ResetContent(comboId);
  for (const std::string& face : EnumTrueTypeFaces()) AddString(comboId, face);
  SetCurSel(comboId, FindStringExact(comboId, current));
}

void CSealDlg::FillSizes(int comboId, int sizeCode) {
  const std::vector<std::string> entries = SizeEntries();
  ResetContent(comboId);
  for (const std::string& e : entries) AddString(comboId, e);
  SetCurSel(comboId, SizeEntryOf(entries, sizeCode));
}

std::vector<std::string> CSealDlg::SizeEntries() {
  std::vector<std::string> entries;
  // Codes run downwards from 0 to -14 and land at indexes 0 to 14, so a named size's index is its
  // code with the sign removed. The point sizes follow from index 15, an order that SizeEntryOf
  // and SizeCodeOf both rely on.
  for (int code = 0; code > -kNamedSizes; --code) entries.push_back(FontSizeName(code));
  for (const char* points : kPointSizes) entries.emplace_back(points);
  return entries;
}

int CSealDlg::SizeEntryOf(const std::vector<std::string>& entries, int sizeCode) {
  // Positive codes are point sizes, searched for by their digits behind the named entries: 12 is
  // found at index 22, while 13 is not offered and gives -1, no selection.
  if (sizeCode > 0) {
    const std::string digits = std::to_string(sizeCode);
    for (size_t i = kNamedSizes; i < entries.size(); ++i) {
      if (entries[i].starts_with(digits)) return int(i);
    }
    return -1;
  }
  // A code below -14 has no name and is shown as -9, which selects index 9. Only the selection is
  // affected; the seal's own size is not changed.
  if (sizeCode < -(kNamedSizes - 1)) sizeCode = kFallbackSizeCode;
  return -sizeCode;
}

int CSealDlg::SizeCodeOf(int index, const std::string& text) {
  // The reverse of SizeEntryOf: index 3 gives -3, while index 22 with the text "12" gives 12.
  if (index < kNamedSizes) return -index;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Returns 0 when no number can be read, which ApplySize treats as nothing to apply for a
  // point-size entry.
  if (error != std::errc() || end == text.data()) return 0;
  return int(value);
}
