/*
 * Runs two paragraph dialogs on a common base. The base builds the shared controls, sets the spin
 * ranges and exchanges alignment, line spacing and first-line indent; the larger dialog adds four
 * margin edits and exchanges them after the base's values. A caller loads the stored indent with
 * SetFirstIndent before the dialog opens and reads it with GetFirstIndent afterwards, because the
 * members hold value and unit apart. Changing the unit list takes effect at once, in the members
 * as well as in the edit.
 */
#include "dialogs/ParagraphDlg.h"

#include <cmath>

#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/FloatEdit.h"

namespace {
constexpr int kAlignCount = 5;
constexpr int kVertAlignCount = 3;
constexpr int kTenthsPerMm = 10;

// The unit list shows characters first; the stored unit numbers run the
// other way.
int UnitIndex(int unit) { return unit == CParagraphDlgBase::kCharacters ? 0 : 1; }
// Any index but 0 gives millimetres, so the -1 of an empty selection does too.
int UnitOfIndex(int index) { return index == 0 ? CParagraphDlgBase::kCharacters : CParagraphDlgBase::kMillimetres; }

void Append(std::vector<SDlgControl>& to, std::vector<SDlgControl> more) {
  to.insert(to.end(), more.begin(), more.end());
}

SDialogTemplate ParagraphTemplate(const char* name, int height, std::vector<SDlgControl> controls) {
  SDialogTemplate t;
  t.name = name;
  t.caption = "段落";
  t.size = CSize(250, height);
  t.controls = std::move(controls);
  return t;
}
}  // namespace

CParagraphDlgBase::CParagraphDlgBase(SDialogTemplate dialogTemplate, CWnd* parent)
    : CDialog(std::move(dialogTemplate), parent) {
  MapCommand(kIndentUnitCombo, &CParagraphDlgBase::OnUnitChanged, CBN_SELCHANGE);
}

std::vector<SDlgControl> CParagraphDlgBase::SharedControls(int bottom) {
  std::vector<SDlgControl> c = {
      DlgGroupBox(" 水平对齐", DlgRect(7, 6, 236, 28)),
      DlgRadioButton(kAlignLeft, "&L.居左", DlgRect(14, 18, 42, 10), true),
      DlgRadioButton(kAlignCenter, "&H.居中", DlgRect(58, 18, 42, 10)),
      DlgRadioButton(kAlignRight, "&R.居右", DlgRect(102, 18, 42, 10)),
      DlgRadioButton(kAlignJustify, "&J.匀齐", DlgRect(146, 18, 42, 10)),
      DlgRadioButton(kAlignDistribute, "&F.全匀齐", DlgRect(190, 18, 50, 10)),
      DlgGroupBox(" 垂直对齐", DlgRect(7, 38, 236, 28)),
      DlgRadioButton(kVertTop, "&T.居上", DlgRect(14, 50, 42, 10), true),
      DlgRadioButton(kVertMiddle, "&V.居中", DlgRect(58, 50, 42, 10)),
      DlgRadioButton(kVertBottom, "&B.居下", DlgRect(102, 50, 42, 10)),
      DlgStatic("&G.行间距:", DlgRect(10, 76, 44, 8)),
  };
  Append(c, DlgFloatEditWithSpin(kLineSpaceEdit, kLineSpaceSpin, DlgRect(56, 74, 40, 13)));
  c.push_back(DlgStatic("毫米", DlgRect(110, 76, 20, 8)));
  c.push_back(DlgStatic("&I.首行缩进:", DlgRect(10, 96, 44, 8)));
  Append(c, DlgFloatEditWithSpin(kIndentEdit, kIndentSpin, DlgRect(56, 94, 40, 13)));
  c.push_back(DlgList(DlgControlKind::kDropList, kIndentUnitCombo, DlgRect(110, 94, 40, 40)));
  c.push_back(DlgDefButton(IDOK, "确定", DlgRect(134, bottom + 6, 50, 14)));
  c.push_back(DlgButton(IDCANCEL, "取消", DlgRect(190, bottom + 6, 50, 14)));
  return c;
}

bool CParagraphDlgBase::OnInitDialog() {
  // The entries are GB2312 bytes in the order UnitIndex relies on: characters at 0, millimetres at
  // 1. They go in before the base call, so that the exchange finds an entry to select.
  ResetContent(kIndentUnitCombo);
  AddString(kIndentUnitCombo, "\xB8\xF1");          // 格
  AddString(kIndentUnitCombo, "\xBA\xC1\xC3\xD7");  // 毫米
  SetLengthRange(kLineSpaceSpin, kMaxLineSpaceMm);
  SetIndentRange();
  CDialog::OnInitDialog();
  return true;
}

void CParagraphDlgBase::SetLengthRange(int spinId, int maxMm) {
  if (auto* spin = GetDlgControlAs<CFloatSpinButton>(spinId)) spin->SetRange(0.0f, float(maxMm));
}

// The limits follow m_nIndentUnit, 0 to 10 characters or 0 to 50 mm, so this has to run again
// after each change of the unit.
void CParagraphDlgBase::SetIndentRange() {
  auto* spin = GetDlgControlAs<CFloatSpinButton>(kIndentSpin);
  if (spin == nullptr) return;
  spin->SetRange(0.0f, float(m_nIndentUnit == kCharacters ? kMaxIndentChars : kMaxIndentMm));
  spin->SetStep(1.0f);
}

void CParagraphDlgBase::DoDataExchange(CDataExchange& dx) {
  // An alignment outside 0 to 4 is exchanged as -1, which checks no button: a stored 7 opens with
  // none checked. The button ids have gaps, so the index follows the order of the buttons in the
  // template, not the ids.
  int align = m_nAlign >= 0 && m_nAlign < kAlignCount ? m_nAlign : -1;
  DDX_Radio(dx, kAlignLeft, align);
  // A value no button stands for stays as it was.
  if (dx.IsSaving() && align >= 0) m_nAlign = align;
  int vert = m_nVertAlign >= 0 && m_nVertAlign < kVertAlignCount ? m_nVertAlign : -1;
  DDX_Radio(dx, kVertTop, vert);
  if (dx.IsSaving() && vert >= 0) m_nVertAlign = vert;
  // The limit is in the member's unit, 0.1 mm: 150 mm is passed as 1500.
  DDX_RangedTenths(dx, kLineSpaceEdit, m_nLineSpace, kMaxLineSpaceMm * kTenthsPerMm);
  int unitIndex = UnitIndex(m_nIndentUnit);
  DDX_CBIndex(dx, kIndentUnitCombo, unitIndex);
  if (dx.IsSaving()) m_nIndentUnit = UnitOfIndex(unitIndex);
  DDX_FloatValue(dx, kIndentEdit, m_fIndent);
}

// The old number is not converted: characters start again at 2, millimetres at 20. The range
// changes before the edit's value, since 20 lies outside the 0 to 10 allowed for characters.
void CParagraphDlgBase::OnUnitChanged() {
  m_nIndentUnit = UnitOfIndex(GetCurSel(kIndentUnitCombo));
  m_fIndent = float(m_nIndentUnit == kCharacters ? kUnitStartChars : kUnitStartMm);
  SetIndentRange();
  if (auto* edit = GetDlgControlAs<CFloatEdit>(kIndentEdit)) edit->SetValue(m_fIndent);
}

// A stored -75 becomes 7.5 mm and a stored 3 becomes 3 characters.
void CParagraphDlgBase::SetFirstIndent(int stored) {
  m_nIndentUnit = stored < 0 ? kMillimetres : kCharacters;
  m_fIndent = stored < 0 ? float(-stored) / float(kTenthsPerMm) : float(stored);
}

// Rounds to the nearest whole unit: 7.5 mm gives -75, 2.4 characters give 2. Zero millimetres give
// 0, which SetFirstIndent reads back as 0 characters.
int CParagraphDlgBase::GetFirstIndent() const {
  if (m_nIndentUnit == kCharacters) return int(std::lround(m_fIndent));
  return -int(std::lround(double(m_fIndent) * kTenthsPerMm));
}

SDialogTemplate CPageTextParagraphDlg::Template() {
  // With 112 the buttons start at 118 and end at 132, which leaves 6 units below them in a height
  // of 138.
  constexpr int kBottom = 112;
  return ParagraphTemplate(kTemplateName, kBottom + 26, SharedControls(kBottom));
}

CPageTextParagraphDlg::CPageTextParagraphDlg(CWnd* parent) : CParagraphDlgBase(Template(), parent) {}

SDialogTemplate CParagraphDlg::Template() {
  constexpr int kBottom = 156;
  std::vector<SDlgControl> c = SharedControls(kBottom);
  c.push_back(DlgGroupBox(" 内间距(单位:毫米)", DlgRect(7, 114, 236, 42)));
  struct SMargin {
    const char* label;
    int edit;
    int x;
    int y;
  };
  const SMargin margins[] = {{"&Z.左边", kMarginLeft, 14, 126},
                             {"&S.上边", kMarginTop, 120, 126},
                             {"&Y.右边", kMarginRight, 14, 141},
                             {"&X.下边", kMarginBottom, 120, 141}};
  for (const SMargin& m : margins) {
    c.push_back(DlgStatic(m.label, DlgRect(m.x, m.y + 2, 30, 8)));
    // The spin's id is the edit's id plus 1, as 1206 and 1207 for the left margin; OnInitDialog
    // finds the spins by the same rule, so the margin ids must stay at least 2 apart.
    Append(c, DlgFloatEditWithSpin(m.edit, m.edit + 1, DlgRect(m.x + 32, m.y, 40, 13)));
  }
  return ParagraphTemplate(kTemplateName, kBottom + 26, std::move(c));
}

CParagraphDlg::CParagraphDlg(CWnd* parent) : CParagraphDlgBase(Template(), parent) {}

bool CParagraphDlg::OnInitDialog() {
  // The margin spins get their ranges before the base call, as the base does for its own spins.
  for (int edit : {kMarginLeft, kMarginTop, kMarginRight, kMarginBottom}) SetLengthRange(edit + 1, kMaxMarginMm);
  return CParagraphDlgBase::OnInitDialog();
}

void CParagraphDlg::DoDataExchange(CDataExchange& dx) {
  CParagraphDlgBase::DoDataExchange(dx);
  DDX_RangedTenths(dx, kMarginLeft, m_nLeftMargin, kMaxMarginMm * kTenthsPerMm);
  DDX_RangedTenths(dx, kMarginTop, m_nTopMargin, kMaxMarginMm * kTenthsPerMm);
  DDX_RangedTenths(dx, kMarginRight, m_nRightMargin, kMaxMarginMm * kTenthsPerMm);
  DDX_RangedTenths(dx, kMarginBottom, m_nBottomMargin, kMaxMarginMm * kTenthsPerMm);
}
