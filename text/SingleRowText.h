#pragma once
// A text box that never breaks lines: every row is merged into one, which is
// aligned inside the box, and the box grows to hold it. Archives hold it on
// its own; the rotated row is built on it.

#include <memory>

#include "text/TextFrame.h"

class CSingleRowText : public CTextFrame {
  DECLARE_SERIAL(CSingleRowText)
 public:
  // Without inner margins, unlike a text box.
  CSingleRowText();
  CSingleRowText(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~CSingleRowText() override;

  // The text box's record in its older layout (without the wrap data), which
  // is how it is read back; another schema is refused.
  void Serialize(CArchive& ar) override;
  // A copy of this class, so that it stays on one row.
  std::unique_ptr<CBasicObj> Clone() const override;

  // Merges all rows into the first; with recomputeWidths the row lays its
  // runs out again. The box then grows to the row and the row is aligned in
  // it. The start row does not matter.
  void ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) override;
  // There is no line breaking: the row is arranged, and the layout is current.
  void Reflow(CViewServices* view, int startRow, bool flowOn) override;
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  // Only while active, and never Enter: a new paragraph would need a second row.
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;

 protected:
  static constexpr int kSchema = 2000;
  // The text-box record without the wrap data; no schema check.
  void SerializeBox(CArchive& ar);
  // Refuses a record of another schema; read before any nested object.
  static void CheckSchema(CArchive& ar, const char* what);
};
