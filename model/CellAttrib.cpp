/*
 * Turns the plain number in a table cell into display text and back. The number formats share one
 * path: TakeSource picks the plain text and keeps it in m_strRaw, the class builds its display
 * string, and the cell's text is replaced and aligned. m_bHasRaw is cleared at the start of that
 * path and set at its end, which tells RestoreRaw whether there is a raw text to go back to. New
 * decimals go through Redecimal, which must restore before it formats again.
 */
#include "model/CellAttrib.h"

#include <algorithm>
#include <array>
#include <new>

#include "base/ChineseNumerals.h"
#include "base/NumberText.h"
#include "model/Alignment.h"
#include "model/CellFormatTarget.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(CCell_Attrib, CObject, CCell_Attrib::kSchema)
IMPLEMENT_SERIAL(CAttrib_Amount, CCell_Attrib, CCell_Attrib::kSchema)
IMPLEMENT_SERIAL(CAttrib_Money, CCell_Attrib, CCell_Attrib::kSchema)
IMPLEMENT_SERIAL(CAttrib_Accountant, CCell_Attrib, CCell_Attrib::kSchema)
IMPLEMENT_SERIAL(CAttrib_Percent, CCell_Attrib, CCell_Attrib::kSchema)
IMPLEMENT_SERIAL(CAttrib_Special, CCell_Attrib, CCell_Attrib::kSchema)
IMPLEMENT_SERIAL(CAttrib_Text, CCell_Attrib, CCell_Attrib::kSchema)

namespace {

constexpr int IDS_NEGATIVE = 41600;  // 负
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kBlack = 0;
// The accounting format aligns a number with a symbol this way.
constexpr int kAlignWithSymbol = kAlignDistribute;

// GB2312 bytes: 无, ￥, ＄, US＄, \, ￡.
const std::array<std::string, kSymbolLast + 1> kSymbols = {"\xCE\xDE", "\xA3\xA4", "\xA1\xE7",
                                                           "US\xA1\xE7", "\\", "\xA1\xEA"};

// Answers null unless both objects have exactly the same runtime class, which is what makes the
// static_cast valid. T must be the class of self. Callers then leave out their own fields or
// report a difference.
template <class T>
const T* SameClass(const CCell_Attrib& self, const CCell_Attrib& other) {
  return other.GetRuntimeClass() == self.GetRuntimeClass() ? static_cast<const T*>(&other) : nullptr;
}

// The symbol and the number with separators, as currency and accounting
// formats show them.
std::string WithSymbol(uint16_t symbol, std::string number) {
  // Separators go in before the symbol, so AddThousands sees only the number: symbol 1 with
  // 1234.50 gives ￥1,234.50. The index is not checked here, so callers must first reject symbols
  // above kSymbolLast.
  AddThousands(number);
  return symbol == kSymbolNone ? number : kSymbols[symbol] + number;
}

}  // namespace

// ---- CCell_Attrib ----

void CCell_Attrib::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nCode << int32_t(m_bHasRaw);
    if (m_bHasRaw != 0) ar << m_strRaw;
    return;
  }
  int32_t hasRaw = 0;
  ar >> m_nCode >> hasRaw;
  m_bHasRaw = hasRaw;
  // A record without the flag carries no raw text, so the old text has to go first or it would
  // outlive the load.
  m_strRaw.clear();
  if (m_bHasRaw != 0) ar >> m_strRaw;
}

// The runtime class creates the object, so a clone made through a base pointer still has the
// derived class, and the virtual CopyFrom fills in its fields. A format class with fields of its
// own must therefore override CopyFrom.
std::unique_ptr<CCell_Attrib> CCell_Attrib::Clone() const {
  try {
    std::unique_ptr<CCell_Attrib> copy = DynamicDowncast<CCell_Attrib>(GetRuntimeClass()->CreateObject());
    if (copy) copy->CopyFrom(*this);
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CCell_Attrib::CopyFrom(const CCell_Attrib& source) {
  m_nCode = source.m_nCode;
  m_bHasRaw = source.m_bHasRaw;
  m_strRaw = source.m_strRaw;
}

int CCell_Attrib::Format(CViewServices*, ICellFormatTarget*) { return 0; }

// A text format answers 1 without writing, because its cell already shows what was typed. The flag
// stays set after a restore; the next TakeSource clears it.
int CCell_Attrib::RestoreRaw(CViewServices* view, ICellFormatTarget* cell) {
  if (cell == nullptr) return 0;
  if (m_nCode == kFormatText) return 1;
  if (m_bHasRaw == 0) return 0;
  cell->ReplaceWholeText(view, m_strRaw);
  return 1;
}

bool CCell_Attrib::SameCommonPart(const CCell_Attrib& other) const {
  return m_nCode == other.m_nCode && m_bHasRaw == other.m_bHasRaw && m_strRaw == other.m_strRaw;
}

int CCell_Attrib::Differs(const CCell_Attrib& other) const {
  return other.GetRuntimeClass() != GetRuntimeClass() || !SameCommonPart(other) ? 1 : 0;
}

void CCell_Attrib::SetDecimals(CViewServices*, ICellFormatTarget*, int) {}

void CCell_Attrib::ClearRawText() {
  m_strRaw.clear();
  m_bHasRaw = 0;
}

bool CCell_Attrib::TakeSource(ICellFormatTarget& cell, std::string& source, double& value) {
  // Cleared before the text is judged, so that after a text that is no number the object claims no
  // raw text. The calling Format sets it again once the display text is written.
  m_bHasRaw = 0;
  // A formula cell is read from m_strRaw, so its computed number must be stored there before
  // Format is called; the cell's own text may still be an earlier display. Other cells are read
  // from their text, which must be back in plain form by then.
  source = cell.GetFormulaText().empty() ? cell.GetWholeText() : m_strRaw;
  if (!IsNumberText(source)) return false;
  m_strRaw = source;
  value = 0;
  TextToDouble(source, value);
  return true;
}

// With 2 decimals 1234.5 becomes 1234.50. With kNaturalDecimals the source comes back exactly as
// typed, with no trip through double.
std::string CCell_Attrib::FixedOrSource(double value, int decimals, const std::string& source) {
  return decimals >= 0 ? FormatDecimal(value, decimals) : source;
}

void CCell_Attrib::ShowSign(CViewServices* view, ICellFormatTarget& cell, double value, uint16_t negativeStyle) {
  // Takes back only the exact red that formatting uses and leaves other colours alone. Without
  // this a cell going from -5 to 5 in a red style would stay red.
  if (value >= 0 || negativeStyle == kNegativePlain) {
    if (cell.GetTextColor() == kRed) cell.SetTextColor(view, kBlack);
    return;
  }
  switch (negativeStyle) {
    case kNegativeRed:
      cell.SetTextColor(view, kRed);
      break;
    case kNegativeParentheses:
    case kNegativeRedParentheses:
      cell.SetTextColor(view, negativeStyle == kNegativeRedParentheses ? kRed : kBlack);
      cell.InsertAtStart(view, "(");
      cell.InsertAtEnd(view, ")");
      break;
    default:
      break;
  }
}

int CCell_Attrib::ShowSignedNumber(CViewServices* view, ICellFormatTarget& cell, const std::string& display,
                                   double value, uint16_t negativeStyle) {
  // The order matters: replacing the text later would wipe out the parentheses, and AlignNumber
  // counts rows, so it must see the text with them in place.
  cell.ReplaceWholeText(view, display);
  ShowSign(view, cell, value, negativeStyle);
  AlignNumber(view, cell);
  m_bHasRaw = 1;
  return 1;
}

void CCell_Attrib::AlignNumber(CViewServices* view, ICellFormatTarget& cell) {
  cell.SetTextAlignment(view, cell.GetTextRowCount() == 1 ? kAlignRight : kAlignLeft);
}

// The reference is to the derived class's own field, so one routine serves the classes that have
// decimals. Restoring comes first because TakeSource reads a plain cell's text: 1234.567 shown as
// 1,234.57 must be 1234.567 again before 3 decimals can be shown. With a null cell only the field
// changes.
void CCell_Attrib::Redecimal(CViewServices* view, ICellFormatTarget* cell, int& decimals, int value) {
  RestoreRaw(view, cell);
  decimals = value;
  Format(view, cell);
}

int CCell_Attrib::ReadDecimals(CArchive& ar) {
  int32_t decimals = 0;
  ar >> decimals;
  // A stored value below -1, such as -7, becomes kNaturalDecimals; there is no upper limit.
  return std::max<int32_t>(decimals, kNaturalDecimals);
}

// ---- CAttrib_Amount ----

CAttrib_Amount::CAttrib_Amount(int thousands, int decimals, uint16_t negativeStyle)
    : CCell_Attrib(kFormatAmount), m_bThousands(thousands), m_nDecimals(decimals), m_nNegativeStyle(negativeStyle) {}

void CAttrib_Amount::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  if (ar.IsStoring()) {
    ar << int32_t(m_bThousands) << int32_t(m_nDecimals) << m_nNegativeStyle;
    return;
  }
  int32_t thousands = 0;
  ar >> thousands;
  m_bThousands = thousands;
  m_nDecimals = ReadDecimals(ar);
  ar >> m_nNegativeStyle;
}

void CAttrib_Amount::CopyFrom(const CCell_Attrib& source) {
  CCell_Attrib::CopyFrom(source);
  if (const auto* s = SameClass<CAttrib_Amount>(*this, source)) {
    m_bThousands = s->m_bThousands;
    m_nDecimals = s->m_nDecimals;
    m_nNegativeStyle = s->m_nNegativeStyle;
  }
}

int CAttrib_Amount::Format(CViewServices* view, ICellFormatTarget* cell) {
  if (cell == nullptr) return 0;
  std::string source;
  double value = 0;
  if (!TakeSource(*cell, source, value)) return 0;
  // Decimals are fixed before the separators go in: 1234567.891 with 2 decimals gives 1234567.89,
  // then 1,234,567.89. The sign is later judged by value, not by this text.
  std::string display = FixedOrSource(value, m_nDecimals, source);
  if (m_bThousands != 0) AddThousands(display);
  return ShowSignedNumber(view, *cell, display, value, m_nNegativeStyle);
}

// The null test guards the field reads after it. Raw text counts too, so equal settings on
// different numbers still differ.
int CAttrib_Amount::Differs(const CCell_Attrib& other) const {
  const auto* o = SameClass<CAttrib_Amount>(*this, other);
  return o == nullptr || !SameCommonPart(*o) || o->m_bThousands != m_bThousands || o->m_nDecimals != m_nDecimals ||
                 o->m_nNegativeStyle != m_nNegativeStyle
             ? 1
             : 0;
}

void CAttrib_Amount::SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) {
  Redecimal(view, cell, m_nDecimals, decimals);
}

// ---- CAttrib_Money ----

CAttrib_Money::CAttrib_Money(uint16_t symbol, int decimals, uint16_t negativeStyle)
    : CCell_Attrib(kFormatMoney), m_nSymbol(symbol), m_nDecimals(decimals), m_nNegativeStyle(negativeStyle) {}

void CAttrib_Money::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nSymbol << int32_t(m_nDecimals) << m_nNegativeStyle;
    return;
  }
  ar >> m_nSymbol;
  m_nDecimals = ReadDecimals(ar);
  ar >> m_nNegativeStyle;
}

void CAttrib_Money::CopyFrom(const CCell_Attrib& source) {
  CCell_Attrib::CopyFrom(source);
  if (const auto* s = SameClass<CAttrib_Money>(*this, source)) {
    m_nSymbol = s->m_nSymbol;
    m_nDecimals = s->m_nDecimals;
    m_nNegativeStyle = s->m_nNegativeStyle;
  }
}

int CAttrib_Money::Format(CViewServices* view, ICellFormatTarget* cell) {
  // Loading does not check the symbol, so this test keeps the kSymbols index in range. It returns
  // before TakeSource, so the raw text and its flag stay as they were.
  if (cell == nullptr || m_nSymbol == kSymbolNone || m_nSymbol > kSymbolLast) return 0;
  std::string source;
  double value = 0;
  if (!TakeSource(*cell, source, value)) return 0;
  return ShowSignedNumber(view, *cell, WithSymbol(m_nSymbol, FixedOrSource(value, m_nDecimals, source)), value,
                          m_nNegativeStyle);
}

int CAttrib_Money::Differs(const CCell_Attrib& other) const {
  const auto* o = SameClass<CAttrib_Money>(*this, other);
  return o == nullptr || !SameCommonPart(*o) || o->m_nSymbol != m_nSymbol || o->m_nDecimals != m_nDecimals ||
                 o->m_nNegativeStyle != m_nNegativeStyle
             ? 1
             : 0;
}

void CAttrib_Money::SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) {
  Redecimal(view, cell, m_nDecimals, decimals);
}

// ---- CAttrib_Accountant ----

CAttrib_Accountant::CAttrib_Accountant(uint16_t symbol, int decimals)
    : CCell_Attrib(kFormatAccountant), m_nSymbol(symbol), m_nDecimals(decimals) {}

void CAttrib_Accountant::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nSymbol << int32_t(m_nDecimals);
    return;
  }
  ar >> m_nSymbol;
  m_nDecimals = ReadDecimals(ar);
}

void CAttrib_Accountant::CopyFrom(const CCell_Attrib& source) {
  CCell_Attrib::CopyFrom(source);
  if (const auto* s = SameClass<CAttrib_Accountant>(*this, source)) {
    m_nSymbol = s->m_nSymbol;
    m_nDecimals = s->m_nDecimals;
  }
}

int CAttrib_Accountant::Format(CViewServices* view, ICellFormatTarget* cell) {
  // Unlike the money format, kSymbolNone is accepted here and gives a bare number with separators.
  if (cell == nullptr || m_nSymbol > kSymbolLast) return 0;
  std::string source;
  double value = 0;
  if (!TakeSource(*cell, source, value)) return 0;
  cell->ReplaceWholeText(view, WithSymbol(m_nSymbol, FixedOrSource(value, m_nDecimals, source)));
  cell->SetTextAlignment(view, m_nSymbol != kSymbolNone ? kAlignWithSymbol : kAlignRight);
  m_bHasRaw = 1;
  return 1;
}

int CAttrib_Accountant::Differs(const CCell_Attrib& other) const {
  const auto* o = SameClass<CAttrib_Accountant>(*this, other);
  return o == nullptr || !SameCommonPart(*o) || o->m_nSymbol != m_nSymbol || o->m_nDecimals != m_nDecimals ? 1 : 0;
}

void CAttrib_Accountant::SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) {
  Redecimal(view, cell, m_nDecimals, decimals);
}

// ---- CAttrib_Percent ----

CAttrib_Percent::CAttrib_Percent(int decimals) : CCell_Attrib(kFormatPercent), m_nDecimals(decimals) {}

// The decimals are neither saved nor loaded, so a load leaves the field as it was, which is
// kNaturalDecimals in a default-constructed object.
void CAttrib_Percent::Serialize(CArchive& ar) { CCell_Attrib::Serialize(ar); }

void CAttrib_Percent::CopyFrom(const CCell_Attrib& source) {
  CCell_Attrib::CopyFrom(source);
  if (const auto* s = SameClass<CAttrib_Percent>(*this, source)) m_nDecimals = s->m_nDecimals;
}

int CAttrib_Percent::Format(CViewServices* view, ICellFormatTarget* cell) {
  if (cell == nullptr) return 0;
  std::string source;
  double value = 0;
  if (!TakeSource(*cell, source, value)) return 0;
  // FixedOrSource would not do here: with natural decimals it returns the source, and 0.125 is not
  // the 12.5 to be shown. The raw text stays unscaled, so restoring gives 0.125 again.
  cell->ReplaceWholeText(view, FormatDecimal(value * 100, m_nDecimals));
  cell->InsertAtEnd(view, "%");
  AlignNumber(view, *cell);
  m_bHasRaw = 1;
  return 1;
}

int CAttrib_Percent::Differs(const CCell_Attrib& other) const {
  const auto* o = SameClass<CAttrib_Percent>(*this, other);
  return o == nullptr || !SameCommonPart(*o) || o->m_nDecimals != m_nDecimals ? 1 : 0;
}

void CAttrib_Percent::SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) {
  Redecimal(view, cell, m_nDecimals, decimals);
}

// ---- CAttrib_Special ----

CAttrib_Special::CAttrib_Special(uint16_t kind) : CCell_Attrib(kFormatSpecial), m_nKind(kind) {}

void CAttrib_Special::Serialize(CArchive& ar) {
  CCell_Attrib::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nKind;
  } else {
    ar >> m_nKind;
  }
}

void CAttrib_Special::CopyFrom(const CCell_Attrib& source) {
  CCell_Attrib::CopyFrom(source);
  if (const auto* s = SameClass<CAttrib_Special>(*this, source)) m_nKind = s->m_nKind;
}

int CAttrib_Special::Format(CViewServices* view, ICellFormatTarget* cell) {
  if (cell == nullptr) return 0;
  std::string source;
  double value = 0;
  if (!TakeSource(*cell, source, value)) return 0;
  std::string display = source;
  if (m_nKind <= kChineseAmount) {
    std::string digits = m_strRaw;
    display.clear();
    // The minus is cut off and shown as string 41600 instead, so NumberToChineseText gets the
    // digits without a sign: for -12 it converts 12, and the result follows that string.
    if (!digits.empty() && digits[0] == '-') {
      digits.erase(0, 1);
      display = LoadStringRes(IDS_NEGATIVE);
    }
    display += NumberToChineseText(digits, m_nKind);
  }
  cell->ReplaceWholeText(view, display);
  cell->SetTextAlignment(view, kAlignLeft);
  m_bHasRaw = 1;
  return 1;
}

int CAttrib_Special::Differs(const CCell_Attrib& other) const {
  const auto* o = SameClass<CAttrib_Special>(*this, other);
  return o == nullptr || !SameCommonPart(*o) || o->m_nKind != m_nKind ? 1 : 0;
}

// ---- CAttrib_Text ----

int CAttrib_Text::Format(CViewServices*, ICellFormatTarget*) { return 1; }
