#pragma once
// The number formats of table cells. A format turns the number typed into a
// cell (or computed by its formula) into display text written straight into
// the cell, and keeps the text it started from (the raw text), so that the
// cell can return to it and formulas keep reading the plain number. A
// general cell has no format object.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/Types.h"

class CViewServices;
class ICellFormatTarget;

enum CellFormatCode : uint16_t {
  kFormatGeneral = 100,
  kFormatAmount = 101,
  kFormatMoney = 102,
  kFormatAccountant = 103,
  kFormatPercent = 104,
  kFormatSpecial = 105,
  kFormatText = 106,
};

// How a negative number shows. Other values (the decimal commands use 6)
// change nothing.
enum NegativeStyle : uint16_t {
  kNegativePlain = 0,
  kNegativeRed = 1,
  kNegativeParentheses = 2,
  kNegativeRedParentheses = 3,
};

// Indexes into the currency symbol table: none, ￥, ＄, US＄, \, ￡.
enum CurrencySymbol : uint16_t { kSymbolNone = 0, kSymbolYuan = 1, kSymbolLast = 5 };

// As many decimals as the number needs.
inline constexpr int kNaturalDecimals = -1;

class CCell_Attrib : public CObject {
  DECLARE_SERIAL(CCell_Attrib)
 public:
  static constexpr int kSchema = 2000;

  CCell_Attrib() = default;
  explicit CCell_Attrib(uint16_t code) : m_nCode(code) {}
  ~CCell_Attrib() override = default;
  CCell_Attrib(const CCell_Attrib&) = delete;
  CCell_Attrib& operator=(const CCell_Attrib&) = delete;

  // The common part: code, has-raw flag, raw text when the flag is set.
  void Serialize(CArchive& ar) override;
  // A new object of the same class with CopyFrom applied; null when memory
  // runs out.
  std::unique_ptr<CCell_Attrib> Clone() const;
  // Code, has-raw flag and raw text; each class adds its own fields when the
  // source is of its class.
  virtual void CopyFrom(const CCell_Attrib& source);
  // Writes the display text of the cell's number into the cell; 0 when the
  // text is no number (the cell is then untouched).
  virtual int Format(CViewServices* view, ICellFormatTarget* cell);
  // Puts the raw text back; colours and alignment set by formatting stay.
  virtual int RestoreRaw(CViewServices* view, ICellFormatTarget* cell);
  // 1 when any field differs.
  virtual int Differs(const CCell_Attrib& other) const;
  virtual void SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals);
  virtual int GetDecimals() const { return kNaturalDecimals; }
  virtual uint16_t GetNegativeStyle() const { return kNegativePlain; }

  uint16_t GetCode() const { return m_nCode; }
  int HasRawText() const { return m_bHasRaw; }
  std::string GetRawText() const { return m_strRaw; }
  void SetRawText(std::string text) { m_strRaw = std::move(text); }
  // Empties the raw text and its flag, as clearing the cell does.
  void ClearRawText();

 protected:
  // The common start of formatting: the source text (the raw text for a
  // formula cell, else the cell's text) taken as raw text and read as a
  // number. False, with the cell untouched, for text that is no number.
  bool TakeSource(ICellFormatTarget& cell, std::string& source, double& value);
  // The formatted number: fixed decimals when 0 or more, else the source.
  static std::string FixedOrSource(double value, int decimals, const std::string& source);
  // Negative style, or the red of an earlier negative taken back.
  static void ShowSign(CViewServices* view, ICellFormatTarget& cell, double value, uint16_t negativeStyle);
  // The display text written, the sign shown, the number aligned: a
  // formatted cell. Answers 1.
  int ShowSignedNumber(CViewServices* view, ICellFormatTarget& cell, const std::string& display, double value,
                       uint16_t negativeStyle);
  // Right-aligned in a one-row cell, else left.
  static void AlignNumber(CViewServices* view, ICellFormatTarget& cell);
  // Restore, store the decimals, format.
  void Redecimal(CViewServices* view, ICellFormatTarget* cell, int& decimals, int value);
  int ReadDecimals(CArchive& ar);
  bool SameCommonPart(const CCell_Attrib& other) const;

  uint16_t m_nCode = kFormatGeneral;
  int m_bHasRaw = 0;
  std::string m_strRaw;
};

class CAttrib_Amount : public CCell_Attrib {
  DECLARE_SERIAL(CAttrib_Amount)
 public:
  CAttrib_Amount() : CCell_Attrib(kFormatAmount) {}
  CAttrib_Amount(int thousands, int decimals, uint16_t negativeStyle);
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CCell_Attrib& source) override;
  int Format(CViewServices* view, ICellFormatTarget* cell) override;
  int Differs(const CCell_Attrib& other) const override;
  void SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) override;
  int GetDecimals() const override { return m_nDecimals; }
  uint16_t GetNegativeStyle() const override { return m_nNegativeStyle; }
  int GetThousands() const { return m_bThousands; }

 private:
  int m_bThousands = 0;
  int m_nDecimals = 2;
  uint16_t m_nNegativeStyle = kNegativePlain;
};

class CAttrib_Money : public CCell_Attrib {
  DECLARE_SERIAL(CAttrib_Money)
 public:
  CAttrib_Money() : CCell_Attrib(kFormatMoney) {}
  CAttrib_Money(uint16_t symbol, int decimals, uint16_t negativeStyle);
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CCell_Attrib& source) override;
  // Nothing unless the symbol is one of ￥ to ￡.
  int Format(CViewServices* view, ICellFormatTarget* cell) override;
  int Differs(const CCell_Attrib& other) const override;
  void SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) override;
  int GetDecimals() const override { return m_nDecimals; }
  uint16_t GetNegativeStyle() const override { return m_nNegativeStyle; }
  uint16_t GetSymbol() const { return m_nSymbol; }

 private:
  uint16_t m_nSymbol = kSymbolNone;
  int m_nDecimals = 2;
  uint16_t m_nNegativeStyle = kNegativePlain;
};

class CAttrib_Accountant : public CCell_Attrib {
  DECLARE_SERIAL(CAttrib_Accountant)
 public:
  CAttrib_Accountant() : CCell_Attrib(kFormatAccountant) {}
  CAttrib_Accountant(uint16_t symbol, int decimals);
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CCell_Attrib& source) override;
  int Format(CViewServices* view, ICellFormatTarget* cell) override;
  int Differs(const CCell_Attrib& other) const override;
  void SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) override;
  int GetDecimals() const override { return m_nDecimals; }
  uint16_t GetSymbol() const { return m_nSymbol; }

 private:
  uint16_t m_nSymbol = kSymbolNone;
  int m_nDecimals = 2;
};

class CAttrib_Percent : public CCell_Attrib {
  DECLARE_SERIAL(CAttrib_Percent)
 public:
  CAttrib_Percent() : CCell_Attrib(kFormatPercent) {}
  explicit CAttrib_Percent(int decimals);
  // The record holds the common part only: a loaded percent format shows as
  // many decimals as the number needs.
  void Serialize(CArchive& ar) override;
  // The decimals too, so that undo and clones keep 12.50%.
  void CopyFrom(const CCell_Attrib& source) override;
  int Format(CViewServices* view, ICellFormatTarget* cell) override;
  int Differs(const CCell_Attrib& other) const override;
  void SetDecimals(CViewServices* view, ICellFormatTarget* cell, int decimals) override;
  int GetDecimals() const override { return m_nDecimals; }

 private:
  int m_nDecimals = kNaturalDecimals;
};

class CAttrib_Special : public CCell_Attrib {
  DECLARE_SERIAL(CAttrib_Special)
 public:
  CAttrib_Special() : CCell_Attrib(kFormatSpecial) {}
  // A ChineseNumeralKind.
  explicit CAttrib_Special(uint16_t kind);
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CCell_Attrib& source) override;
  int Format(CViewServices* view, ICellFormatTarget* cell) override;
  int Differs(const CCell_Attrib& other) const override;
  uint16_t GetKind() const { return m_nKind; }

 private:
  uint16_t m_nKind = 0;
};

// Text kept as typed: formatting and restoring change nothing.
class CAttrib_Text : public CCell_Attrib {
  DECLARE_SERIAL(CAttrib_Text)
 public:
  CAttrib_Text() : CCell_Attrib(kFormatText) {}
  int Format(CViewServices* view, ICellFormatTarget* cell) override;
};
