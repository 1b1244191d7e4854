// The functions of the formula language. Arguments outside a function's
// domain, and results that are not finite, fail the evaluation.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/ChineseNumerals.h"
#include "base/NumberConvert.h"
#include "base/NumberText.h"
#include "model/TableObject.h"
#include "model/UnitHost.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "table/Expression.h"
#include "table/FormulaClock.h"
#include "table/FormulaFunctions.h"
#include "table/FormulaMessages.h"

namespace {
// The value stored formulas were written against, with the factors derived from it.
constexpr double kFormulaPi = 3.14159265359;
// 180 / kFormulaPi. The full value of pi would end this in 8232 instead of 7855, so the three
// constants have to change together.
constexpr double kDegreesPerRadian = 57.29577951307855;
constexpr double kRadiansPerDegree = 0.017453292519944444;
// CallFinanceFunction compares the payment type with this value only; any other whole number means
// payment at the start of the period.
constexpr int kPaymentAtEnd = 0;
// 零, put before a month or day below 10 by CHECKMONTH and CHECKDAY.
constexpr char kChineseZero[] = "\xC1\xE3";

// The number of characters, a two-byte character counting as one.
size_t CharCount(std::string_view text) {
  size_t count = 0;
  // Steps by whole characters, so the position must start at a character's first byte and stay on
  // one.
  for (size_t at = 0; at < text.size(); at += CharLengthAt(text, at)) ++count;
  return count;
}

// The byte offset of character `index`, or the text's length past its end.
size_t ByteOffsetOfChar(std::string_view text, size_t index) {
  size_t at = 0;
  for (size_t n = 0; n < index && at < text.size(); ++n) at += CharLengthAt(text, at);
  // The last step may pass the end when the text stops in the middle of a two-byte character; the
  // limit keeps the offset valid for substr.
  return std::min(at, text.size());
}

// Counts characters from 0: "abcdef" with first 2 and count 3 gives "cde". A negative first
// becomes 0 and the count is not shortened for it, so -1 and 3 give "abc". A count past the end
// takes what is there.
std::string CharSlice(const std::string& text, long long first, long long count) {
  if (first < 0) first = 0;
  if (count <= 0) return {};
  const size_t begin = ByteOffsetOfChar(text, size_t(first));
  // Counted from begin, not from the start of the text, and then moved back by begin to be an
  // offset into the whole text.
  const size_t end = ByteOffsetOfChar(std::string_view(text).substr(begin), size_t(count)) + begin;
  return text.substr(begin, end - begin);
}

// Drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2. Converting a double that does
// not fit a long long is undefined, hence the limits. They also leave room for callers to add or
// subtract a text length without overflow.
long long Cut(double value) {
  // The comparison is negated so that NaN, which compares false with everything, lands here too
  // and gives the positive limit.
  if (!(std::fabs(value) < 9.0e18)) return value < 0 ? -(1LL << 62) : (1LL << 62);
  return (long long)std::trunc(value);
}

// One pass over the source, so the "&" of an entity just written is not escaped again. Quotes stay
// as they are, which suits element text but not an attribute value. Going byte by byte does not
// split a GB2312 character, whose second byte is 0xA1 or above.
std::string EscapeElementText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string ChineseWithUnits(int number) { return NumberToChineseText(std::to_string(number), kChineseCapital); }
}  // namespace

// An empty answer stands for every mismatch: no argument, no list, or a wrong count. Callers can
// test for it with empty() because they ask for at least two elements. The pointers belong to the
// tree and must not outlive it.
std::vector<const FormulaNode*> CExpression::ListOf(const FormulaNode* argument, size_t minCount, size_t maxCount) {
  std::vector<const FormulaNode*> elements;
  if (argument == nullptr || argument->kind != kNodeArgList) return elements;
  const size_t count = argument->arguments.size();
  if (count < minCount || count > maxCount) return elements;
  for (const auto& element : argument->arguments) elements.push_back(element.get());
  return elements;
}

// Works in two stages. The first switch returns for functions that take lists, texts or no
// argument and hands most of them to a helper; the ids left over evaluate their argument once, as
// x, for the second switch. An id that needs its argument unevaluated belongs in the first.
FormulaValue CExpression::CallFunction(uint16_t id, const FormulaNode* argument) {
  switch (id) {
    case kFnSum:
    case kFnAverage:
    case kFnMax:
    case kFnMin:
    case kFnProduct:
      return Aggregate(id, argument);
    case kFnPi:
      return FormulaValue::Number(kFormulaPi);
    case kFnYear:
    case kFnMonth:
    case kFnDay:
    case kFnCurDate:
    case kFnChnYear:
    case kFnChnMonth:
    case kFnChnDay:
    case kFnCheckMonth:
    case kFnCheckDay:
      return CallDateFunction(id);
    case kFnTotalPageNum:
    case kFnCurPageIndex:
      return PageNumber(id);
    case kFnUpper:
    case kFnLower:
    case kFnLen:
    case kFnLeft:
    case kFnRight:
    case kFnMid:
      return CallTextFunction(id, argument);
    case kFnSln:
    case kFnSyd:
    case kFnNper:
    case kFnPmt:
      return CallFinanceFunction(id, argument);
    case kFnDigit:
      return Digit(argument);
    case kFnGetSubFieldValue:
      return GetSubFieldValue(argument);
    case kFnIf: {
      // Without a list the answer is a silent 0; a list of the wrong length fails with a message.
      if (argument == nullptr || argument->kind != kNodeArgList) return FormulaValue::Number(0);
      const std::vector<const FormulaNode*> args = ListOf(argument, 3, 3);
      if (args.empty()) {
        Fail(kEvalBadArguments, LoadStringRes(IDS_FORMULA_IF_COUNT));
        return FormulaValue::Number(0);
      }
      // Only the chosen branch is evaluated, so a division by zero in the other one does not fail
      // the formula. The condition holds above 0 only: -1 selects the third argument.
      return EvaluateNode(NumberOf(*args[0]) > 0 ? *args[1] : *args[2]);
    }
    case kFnPower: {
      // Elements after the second are ignored, not evaluated.
      const std::vector<const FormulaNode*> args = ListOf(argument, 2, SIZE_MAX);
      if (args.empty()) return FormulaValue::Number(1);
      const double base = NumberOf(*args[0]);
      const double exponent = NumberOf(*args[1]);
      // A base of 0 gives 0 whatever the exponent, so a negative exponent does not lead to an
      // infinity and a failure here.
      return FormulaValue::Number(base == 0 ? 0 : std::pow(base, exponent));
    }
    case kFnMod: {
      const std::vector<const FormulaNode*> args = ListOf(argument, 2, 2);
      if (args.empty()) return FormulaValue::Number(0);
      const double a = NumberOf(*args[0]);
      const double b = NumberOf(*args[1]);
      // Gives 0 without a failure, unlike the division operator.
      if (b == 0) return FormulaValue::Number(0);
      // The floor gives the remainder the divisor's sign: -7 and 3 give -7 - 3 * -3 = 2. The
      // fraction is then dropped, so 7.5 and 2 give 1, not 1.5.
      return FormulaValue::Number(std::trunc(a - b * std::floor(a / b)));
    }
    default:
      break;
  }
  // The functions of one number.
  const double x = argument != nullptr ? NumberOf(*argument) : 0;
  // The result is computed before this tests anything, as it is an argument. The calls below
  // therefore alter or replace an x outside the domain, with fabs, clamp or a condition, before it
  // reaches the library.
  auto domain = [&](bool inside, double result) {
    if (inside) return FormulaValue::Number(result);
    Fail(kEvalOutOfDomain, LoadStringRes(IDS_FORMULA_OUT_OF_DOMAIN));
    return FormulaValue::Number(0);
  };
  switch (id) {
    case kFnAtan: return FormulaValue::Number(std::atan(x));
    case kFnAbs: return FormulaValue::Number(std::fabs(x));
    case kFnSin: return FormulaValue::Number(std::sin(x));
    case kFnCos: return FormulaValue::Number(std::cos(x));
    case kFnTan: return FormulaValue::Number(std::tan(x));
    // At 0 this gives an infinity, which Finite turns into a failure in EvaluateNode.
    case kFnCtan: return FormulaValue::Number(1 / std::tan(x));
    case kFnExp: return FormulaValue::Number(std::exp(x));
    case kFnSqrt: return domain(x >= 0, std::sqrt(std::fabs(x)));
    case kFnLog: return domain(x > 0, x > 0 ? std::log10(x) : 0);
    case kFnLn: return domain(x > 0, x > 0 ? std::log(x) : 0);
    case kFnAsin: return domain(x >= -1 && x <= 1, std::asin(std::clamp(x, -1.0, 1.0)));
    case kFnAcos: return domain(x >= -1 && x <= 1, std::acos(std::clamp(x, -1.0, 1.0)));
    case kFnSinh: return FormulaValue::Number(std::sinh(x));
    case kFnCosh: return FormulaValue::Number(std::cosh(x));
    case kFnTanh: return FormulaValue::Number(std::tanh(x));
    // Halves away from zero, as its help text says, without a 32-bit limit.
    case kFnInt: return FormulaValue::Number(std::round(x));
    case kFnFloor: return FormulaValue::Number(std::floor(x));
    case kFnSign: return FormulaValue::Number(double(Sign(x)));
    // Past 170! the product is infinite, and the evaluation fails.
    case kFnFactor: return FormulaValue::Number(Factorial(x));
    case kFnDegrees: return FormulaValue::Number(x * kDegreesPerRadian);
    case kFnRadians: return FormulaValue::Number(x * kRadiansPerDegree);
    default: return FormulaValue::Number(0);
  }
}

FormulaValue CExpression::CallTextFunction(uint16_t id, const FormulaNode* argument) {
  if (id == kFnUpper || id == kFnLower || id == kFnLen) {
    // EvaluateNode and not OperandOf, which may answer a cell's number without its text.
    std::string text = argument != nullptr ? EvaluateNode(*argument).text : std::string();
    if (id == kFnLen) return FormulaValue::Number(double(CharCount(text)));
    if (id == kFnUpper) MakeUpper(text);
    else MakeLower(text);
    return FormulaValue::Text(std::move(text));
  }
  if (id == kFnMid) {
    const std::vector<const FormulaNode*> args = ListOf(argument, 3, 3);
    if (args.empty()) return FormulaValue::Text({});
    const std::string text = EvaluateNode(*args[0]).text;
    // The start counts from 0, as CharSlice takes it.
    const long long start = Cut(NumberOf(*args[1]));
    const long long count = Cut(NumberOf(*args[2]));
    return FormulaValue::Text(CharSlice(text, start, count));
  }
  const std::vector<const FormulaNode*> args = ListOf(argument, 2, 2);
  if (args.empty()) return FormulaValue::Text({});
  const std::string text = EvaluateNode(*args[0]).text;
  const long long count = Cut(NumberOf(*args[1]));
  if (id == kFnLeft) return FormulaValue::Text(CharSlice(text, 0, count));
  const long long length = (long long)CharCount(text);
  // The last two characters of "abcdef" start at 6 - 2 = 4. A count above the length starts at 0
  // and takes the whole text; a negative count gives an empty text.
  return FormulaValue::Text(CharSlice(text, std::max(0LL, length - count), count));
}

FormulaValue CExpression::CallDateFunction(uint16_t id) const {
  // The clock is read once, so that year, month and day belong to the same moment even around
  // midnight.
  const std::tm now = (m_pClock != nullptr ? *m_pClock : SystemFormulaClock()).LocalNow();
  // std::tm counts years from 1900 and months from 0.
  const int year = now.tm_year + 1900;
  const int month = now.tm_mon + 1;
  const int day = now.tm_mday;
  switch (id) {
    case kFnYear: return FormulaValue::Number(year);
    case kFnMonth: return FormulaValue::Number(month);
    case kFnDay: return FormulaValue::Number(day);
    case kFnCurDate:
      // Month and day are not padded: month 3 and day 5 end the text in "/3/5".
      return FormulaValue::Text(std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day));
    case kFnChnYear: return FormulaValue::Text(NumberToChinese(std::to_string(year), false));
    case kFnChnMonth: return FormulaValue::Text(ChineseWithUnits(month));
    case kFnChnDay: return FormulaValue::Text(ChineseWithUnits(day));
    case kFnCheckMonth: return FormulaValue::Text((month < 10 ? kChineseZero : "") + ChineseWithUnits(month));
    // Stands for kFnCheckDay; a date function newly routed here by CallFunction needs a case of
    // its own above.
    default: return FormulaValue::Text((day < 10 ? kChineseZero : "") + ChineseWithUnits(day));
  }
}

FormulaValue CExpression::CallFinanceFunction(uint16_t id, const FormulaNode* argument) {
  if (id == kFnSln || id == kFnSyd) {
    // Both bounds are equal, so the count must match exactly: three elements for kFnSln, four for
    // kFnSyd.
    const std::vector<const FormulaNode*> args = ListOf(argument, id == kFnSln ? 3 : 4, id == kFnSln ? 3 : 4);
    if (args.empty()) return FormulaValue::Number(0);
    const double cost = NumberOf(*args[0]);
    const double salvage = NumberOf(*args[1]);
    const double life = NumberOf(*args[2]);
    if (id == kFnSln) return FormulaValue::Number(life == 0 ? 0 : (cost - salvage) / life);
    const double period = NumberOf(*args[3]);
    // The sum of the years 1 to life, 15 for a life of 5. Period 1 then takes 5/15 of cost less
    // salvage and period 5 takes 1/15: from 1600 down to 100 that is 500 and 100.
    const double divisor = life * (life + 1) / 2;
    return FormulaValue::Number(divisor == 0 ? 0 : (cost - salvage) * (life - period + 1) / divisor);
  }
  const std::vector<const FormulaNode*> args = ListOf(argument, 3, 5);
  if (args.empty()) return FormulaValue::Number(0);
  const double rate = NumberOf(*args[0]);
  const double second = NumberOf(*args[1]);
  const double present = NumberOf(*args[2]);
  // The fourth and fifth elements may be left out and then count as 0 and payment at the end.
  const double future = args.size() > 3 ? NumberOf(*args[3]) : 0;
  const long long type = args.size() > 4 ? Cut(NumberOf(*args[4])) : kPaymentAtEnd;
  if (id == kFnNper) {
    const double payment = second;
    // Example with payment at the end: rate 1, payment 1, present 0 and future 3 give g = 1 and
    // log(4 / 1) / log(2) = 2 periods. A rate of 0 makes g non-finite, and the evaluation fails
    // through Finite.
    const double g = type == kPaymentAtEnd ? payment / rate : payment * (1 + rate) / rate;
    return FormulaValue::Number(std::log((g + future) / (g + present)) / std::log(1 + rate));
  }
  const double periods = second;
  const double u = 1 + rate;
  const double growth = std::pow(u, periods);
  // Payment at the start of each period earns one period more, so it is smaller by the factor 1 +
  // rate.
  const double scale = type == kPaymentAtEnd ? growth : std::pow(u, periods - 1);
  // The future value is discounted to today and taken off the present one. With rate 1, 2 periods,
  // present 3 and future 0, growth is 4 and the payment 1 * 4 * 3 / 3 = 4; at the start of the
  // period it is 2. A rate of 0 divides 0 by 0 and fails the evaluation.
  return FormulaValue::Number(rate * scale * (present - future / growth) / (growth - 1));
}

FormulaValue CExpression::PageNumber(uint16_t id) const {
  const CBasicObj* table = m_pTable != nullptr ? TableAsObject(m_pTable) : nullptr;
  CTablePage* page = table != nullptr ? table->GetOwnerPage() : nullptr;
  const CWorkForm* sheet = page != nullptr ? page->GetWorkForm() : nullptr;
  // A table that is on no page, or whose page has no sheet, gives 0 without a failure.
  if (sheet == nullptr) return FormulaValue::Number(0);
  if (id == kFnTotalPageNum) return FormulaValue::Number(sheet->GetTotalPageNumber());
  const int index = sheet->GetPageIndex(page);
  return FormulaValue::Number(index < 0 ? 0 : sheet->GetPageNumberAt(index));
}

FormulaValue CExpression::Digit(const FormulaNode* argument) {
  if (argument == nullptr || argument->kind != kNodeArgList) return FormulaValue::Number(0);
  const std::vector<const FormulaNode*> args = ListOf(argument, 2, 2);
  if (args.empty()) {
    Fail(kEvalBadArguments, LoadStringRes(IDS_FORMULA_DIGIT_COUNT));
    return FormulaValue::Number(0);
  }
  // The digit is picked from the decimal text and not by arithmetic, so binary rounding of powers
  // of ten plays no part.
  std::string text = FormatDecimal(NumberOf(*args[0]), 6);
  TrimFractionZeros(text);
  const long long position = Cut(NumberOf(*args[1]));
  const size_t point = text.find('.');
  // Without a point, find answered npos and this takes the whole text.
  const std::string integerPart = text.substr(0, point);
  const std::string fractionPart = point == std::string::npos ? std::string() : text.substr(point + 1);
  // Positions from 0 up count integer digits leftward from the units; negative ones count fraction
  // digits rightward from the point. In 123.45, position 0 has index 3 - 0 - 1 = 2, the digit 3,
  // and position -2 has index 2 - 1 = 1, the digit 5.
  const std::string& part = position >= 0 ? integerPart : fractionPart;
  long long index = position >= 0 ? (long long)integerPart.size() - position - 1 : -position - 1;
  if (index < 0) index = 0;
  const std::string digit = index < (long long)part.size() ? part.substr(size_t(index), 1) : std::string();
  return FormulaValue::FromValueText(digit);
}

FormulaValue CExpression::GetSubFieldValue(const FormulaNode* argument) {
  const std::vector<const FormulaNode*> args = ListOf(argument, 3, 3);
  IUnitHost* host = m_pView != nullptr ? m_pView->GetUnitHost() : nullptr;
  if (args.empty() || host == nullptr) return FormulaValue::Number(0);
  // All arguments are evaluated before the owner is noted below: one of them may itself be such a
  // request, and that can clear m_pTable.
  const std::string table = EvaluateNode(*args[0]).text;
  const std::string field = EvaluateNode(*args[1]).text;
  const long long record = Cut(NumberOf(*args[2]));
  // Escaped, so that no element text can close its element and write the
  // host's query condition itself.
  const std::string request = "<Input><TableName>" + EscapeElementText(table) + "</TableName><FieldName>" +
                              EscapeElementText(field) + "</FieldName><SQLWhere>" +
                              EscapeElementText(Trimmed(host->GetRecordCondition())) + "</SQLWhere><RecordIndex>" +
                              std::to_string(record) + "</RecordIndex></Input>";
  // The host may run any command during its answer, deleting this table too:
  // afterwards only the table's address is compared.
  const CBasicObj* owner = m_pTable != nullptr ? TableAsObject(m_pTable) : nullptr;
  std::string answer = host->RequestFieldValue("GetFieldValue", request, {});
  if (m_pDocument != nullptr && owner != nullptr && !DocumentHoldsObject(*m_pDocument, owner)) {
    // Fail does not stop the evaluation, and the nodes still to come would read through this
    // pointer. Once it is null, ReadCell answers 0 and ranges in the formula's own table resolve
    // to no table.
    m_pTable = nullptr;
    Fail(kEvalTableGone, {});
    return FormulaValue::Number(0);
  }
  return FormulaValue::FromValueText(std::move(answer));
}
