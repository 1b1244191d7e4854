/*
 * Checks how cell number formats are stored, read back, cloned and compared. Each entry of a table
 * pairs a hex fixture with a function that builds the matching format, and the record test stores
 * that format, compares the bytes and loads them again as the base class. Some formats are first
 * run once over a fake cell so that they carry raw text. The other tests cover odd or foreign
 * records and the difference between a clone, which keeps every field, and a record, which does
 * not.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/Attribute.h"
#include "model/CellAttrib.h"
#include "model/CellFormatTarget.h"
#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

// Holds a function instead of a finished format, so nothing is built while the static table is
// initialised and a test gets a fresh object with each call. A unique_ptr to a derived format
// converts to the base pointer on return.
struct SRecordCase {
  const char* fixture;
  std::function<std::unique_ptr<CCell_Attrib>()> make;
};

// A cell holding one row of plain text.
class CFakeCell final : public ICellFormatTarget {
 public:
  explicit CFakeCell(std::string text) : m_text(std::move(text)) {}
  std::string GetFormulaText() const override { return {}; }
  std::string GetWholeText() const override { return m_text; }
  // The services pointer is ignored in this class, so it may be null, as it is when WithRaw
  // formats the cell.
  void ReplaceWholeText(CViewServices*, const std::string& text) override { m_text = text; }
  void InsertAtStart(CViewServices*, const std::string& text) override { m_text = text + m_text; }
  void InsertAtEnd(CViewServices*, const std::string& text) override { m_text += text; }
  COLORREF GetTextColor() const override { return m_color; }
  void SetTextColor(CViewServices*, COLORREF color) override { m_color = color; }
  void SetTextAlignment(CViewServices*, int alignment) override { m_alignment = alignment; }
  int GetTextRowCount() const override { return 1; }

  std::string m_text;
  COLORREF m_color = 0;
  int m_alignment = 0;
};

// Formatted once, so that it holds the raw text as a cell's format does.
template <class T, class... Args>
std::unique_ptr<CCell_Attrib> WithRaw(const char* raw, Args... args) {
  // The argument types are deduced from the call, which is why the table below casts its styles
  // and symbols to uint16_t. The cell is a local that dies on return, so whatever the tests read
  // later must be held by the format itself.
  auto format = std::make_unique<T>(args...);
  CFakeCell cell(raw);
  format->Format(nullptr, &cell);
  return format;
}

// Money and special are built without being formatted and the others go through WithRaw, so the
// comparison of HasRawText covers both ways of making a format.
const SRecordCase kRecords[] = {
    {"cellformats/amount.hex", [] { return WithRaw<CAttrib_Amount>("1234.5", 1, 2, uint16_t(kNegativeRedParentheses)); }},
    {"cellformats/money.hex", [] { return std::make_unique<CAttrib_Money>(uint16_t(3), 2, uint16_t(kNegativeRed)); }},
    {"cellformats/accountant.hex", [] { return WithRaw<CAttrib_Accountant>("-7", uint16_t(kSymbolYuan), 0); }},
    {"cellformats/percent.hex", [] { return WithRaw<CAttrib_Percent>("0.125", 1); }},
    {"cellformats/special.hex", [] { return std::make_unique<CAttrib_Special>(uint16_t(2)); }},
    {"cellformats/text.hex", [] { return WithRaw<CAttrib_Text>("=A1"); }},
};

}  // namespace

TEST(CellAttrib, EveryClassStoresItsRecordByteForByteAndReadsItBack) {
  for (const SRecordCase& c : kRecords) {
    SCOPED_TRACE(c.fixture);
    const std::unique_ptr<CCell_Attrib> format = c.make();
    const std::vector<uint8_t> bytes = LoadHexFixture(c.fixture);
    EXPECT_EQ(StoreObject(format.get()), bytes);
    // Loaded through the base type: the record itself has to say which class to create, and the
    // runtime class check below confirms it.
    const auto back = LoadObject<CCell_Attrib>(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRuntimeClass(), format->GetRuntimeClass());
    EXPECT_EQ(back->GetRawText(), format->GetRawText());
    EXPECT_EQ(back->HasRawText(), format->HasRawText());
    EXPECT_EQ(back->GetNegativeStyle(), format->GetNegativeStyle());
    // Only the percent format's decimals are not stored.
    if (dynamic_cast<CAttrib_Percent*>(format.get()) != nullptr) {
      // The fixture's format was made with 1 decimal, yet it reads back as natural. Differs would
      // report that, so it is asserted only in the other branch.
      EXPECT_EQ(back->GetDecimals(), kNaturalDecimals);
    } else {
      EXPECT_EQ(back->GetDecimals(), format->GetDecimals());
      EXPECT_EQ(back->Differs(*format), 0);
    }
    // A record cut off at any length has to be refused, not read as a shorter valid one.
    ExpectEveryPrefixFails<CCell_Attrib>(bytes);
  }
}

TEST(CellAttrib, StoredDecimalsBelowNaturalReadAsNaturalAndOtherClassesAreRefused) {
  const auto low = LoadObject<CCell_Attrib>(LoadHexFixture("cellformats/amount-low-decimals.hex"));
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->GetDecimals(), kNaturalDecimals);

  // An attribute object where a number format belongs.
  CAttrib_Int weight(kAttribWeight, 700);
  // These bytes are a well-formed attribute record. Only its class is wrong for the caller, so the
  // refusal must come from the type check and not from damaged data.
  const std::vector<uint8_t> bytes = StoreObject(&weight);
  CArchive ar(bytes);
  EXPECT_THROW((void)ar.ReadOwned<CCell_Attrib>(), CArchiveException);
}

TEST(CellAttrib, ClonesCopyEveryFieldAndDiffersSeesAnyOfThem) {
  CAttrib_Percent percent(2);
  percent.SetRawText("0.125");
  const auto copy = percent.Clone();
  ASSERT_NE(copy, nullptr);
  // Undo and clones keep 12.50%, although the record drops the decimals.
  EXPECT_EQ(copy->GetDecimals(), 2);
  EXPECT_EQ(copy->GetRawText(), "0.125");
  EXPECT_EQ(copy->Differs(percent), 0);

  // In the first four pairs the class is the same and one constructor argument differs; the last
  // pair differs in class alone. Differs answers 1 for a difference and 0 for equality, and a
  // clone must give 0 against its source.
  const struct {
    const char* what;
    std::unique_ptr<CCell_Attrib> a, b;
  } differing[] = {
      {"decimals only", std::make_unique<CAttrib_Amount>(1, 2, uint16_t(0)), std::make_unique<CAttrib_Amount>(1, 3, uint16_t(0))},
      {"style only", std::make_unique<CAttrib_Money>(uint16_t(1), 2, uint16_t(0)),
       std::make_unique<CAttrib_Money>(uint16_t(1), 2, uint16_t(2))},
      {"symbol only", std::make_unique<CAttrib_Accountant>(uint16_t(1), 2), std::make_unique<CAttrib_Accountant>(uint16_t(2), 2)},
      {"kind", std::make_unique<CAttrib_Special>(uint16_t(0)), std::make_unique<CAttrib_Special>(uint16_t(1))},
      {"class", std::make_unique<CAttrib_Text>(), std::make_unique<CAttrib_Percent>()},
  };
  for (const auto& d : differing) {
    EXPECT_EQ(d.a->Differs(*d.b), 1) << d.what;
    EXPECT_EQ(d.a->Clone()->Differs(*d.a), 0) << d.what;
  }
  // Raw text counts as a difference too, even when class and settings match.
  CAttrib_Text withRaw;
  withRaw.SetRawText("x");
  EXPECT_EQ(withRaw.Differs(CAttrib_Text()), 1);
}
