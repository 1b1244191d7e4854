#pragma once
// The colour picker: a button showing a colour swatch that opens a palette of
// forty named colours, a no-colour entry and a custom colour from the
// system's colour dialog.

#include <array>
#include <string>

#include "dialogs/controls/PickerButton.h"

class CDataExchange;

// No colour at all: what the no-colour entry gives.
inline constexpr COLORREF kNoColour = 0xFF000000;

struct SNamedColour {
  COLORREF colour;
  const char* name;
};
// The palette, row by row.
inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteRows = 5;
extern const std::array<SNamedColour, kPaletteColumns * kPaletteRows> kPaletteColours;

class CColourPickerPopup final : public CPickerPopup {
 public:
  // Empty texts leave their entries out.
  CColourPickerPopup(COLORREF opening, std::string defaultText, std::string customText);

  // Where an arrow key moves the hot entry, by the entries there are.
  static int NextEntry(int hot, UINT virtualKey, bool hasDefault, bool hasCustom, int chosen);
  // The colour's name, for the box's tip.
  static const char* TipOf(int entry);

  CSize Size() const override { return m_size; }
  int EntryCount() const override { return int(kPaletteColours.size()); }
  bool HasEntry(int entry) const override;
  CRect EntryRect(int entry) const override;
  int EntryAt(CPoint point) const override;

 protected:
  DWORD ValueOf(int entry) const override;
  int ChosenEntry() const override;
  int NextEntry(int hot, UINT virtualKey) const override;
  void DrawEntry(CDC& dc, int entry, bool hot, bool chosen) const override;
  COLORREF Background() const override;
  DWORD ValueOnOk() override;

 private:
  void Layout();

  std::string m_defaultText;
  std::string m_customText;
  int m_nMargin;
  int m_nBox;
  int m_nStrip = 0;
  CSize m_size;
  CRect m_default;
  CRect m_custom;
  CPoint m_grid;
};

class vexel_CColourPicker : public CPickerButton {
  DECLARE_DIALOG_CONTROL(vexel_CColourPicker)

 public:
  vexel_CColourPicker();

  // The text colour in mode 1, else the fill colour.
  COLORREF GetColour() const;
  void SetColour(COLORREF colour);
  // Mode 1: the picked colour is the text colour; any other: the fill colour.
  void SetMode(int mode) { m_nMode = mode; }
  int GetMode() const { return m_nMode; }
  COLORREF GetFillColour() const { return m_fill; }
  COLORREF GetTextColour() const { return m_text; }
  // The no-colour entry reads "透明", and so does the button holding no colour.
  void SetTransparentOption(bool on);
  bool GetTransparentOption() const { return m_bTransparent; }
  // The popup's two entry captions (code page 936); empty leaves the entry out.
  void SetDefaultText(const std::string& text) { m_defaultText = text; }
  void SetCustomText(const std::string& text) { m_customText = text; }
  const std::string& GetDefaultText() const { return m_defaultText; }
  const std::string& GetCustomText() const { return m_customText; }

  void OnPaint(CDC& dc) override;

 protected:
  DWORD PickerValue() const override { return GetColour(); }
  void SetPickerValue(DWORD value) override { SetColour(COLORREF(value)); }
  CPickerPopup* MakePopup() const override;

 private:
  COLORREF m_fill;
  COLORREF m_text;
  int m_nMode = 2;
  bool m_bTransparent = false;
  std::string m_defaultText;
  std::string m_customText;
};

// Saving stores the picker's colour, loading gives it the value.
void DDX_ColourPicker(CDataExchange& dx, int id, COLORREF& value);
// The same for colours held in an int, as the pages keep them.
void DDX_ColourPicker(CDataExchange& dx, int id, int& value);
