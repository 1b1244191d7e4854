#pragma once
// The arrow picker: a button showing an arrow head that opens a palette of
// the six heads a line's end can carry.

#include "dialogs/controls/PickerButton.h"
#include "platform/Dib.h"

class CDataExchange;

inline constexpr int kArrowStyleCount = 6;
inline constexpr int kArrowImageSize = 16;
// What the strip's images leave out.
inline constexpr COLORREF kArrowMaskColour = RGB(255, 0, 0);

// The heads side by side, image n for value n: none, long, short and narrow
// arrows, a square and a circle, on the mask colour.
const CDib& ArrowStrip();
// Draws image `value` of the strip at (x, y), leaving its mask out.
void DrawArrowImage(CDC& dc, int value, int x, int y);

class CArrowPickerPopup final : public CPickerPopup {
 public:
  explicit CArrowPickerPopup(int opening);

  static int NextEntry(int hot, UINT virtualKey, int chosen);

  CSize Size() const override;
  int EntryCount() const override { return kArrowStyleCount; }
  CRect EntryRect(int entry) const override;
  int EntryAt(CPoint point) const override;

 protected:
  DWORD ValueOf(int entry) const override { return DWORD(entry); }
  int ChosenEntry() const override;
  int NextEntry(int hot, UINT virtualKey) const override { return NextEntry(hot, virtualKey, GetChosen()); }
  void DrawEntry(CDC& dc, int entry, bool hot, bool chosen) const override;
  COLORREF Background() const override;

 private:
  int m_nMargin;
};

class CArrowPicker : public CPickerButton {
  DECLARE_DIALOG_CONTROL(CArrowPicker)

 public:
  CArrowPicker() : CPickerButton(APN_SELCHANGE) {}

  int GetArrow() const { return m_nArrow; }
  void SetArrow(int value) { m_nArrow = value; }

  void OnPaint(CDC& dc) override;

 protected:
  DWORD PickerValue() const override { return DWORD(m_nArrow); }
  void SetPickerValue(DWORD value) override;
  CPickerPopup* MakePopup() const override { return new CArrowPickerPopup(m_nArrow); }

 private:
  int m_nArrow = 0;
};

// Saving stores the picker's arrow, loading sets it (without a redraw).
void DDX_ArrowPicker(CDataExchange& dx, int id, int& value);
