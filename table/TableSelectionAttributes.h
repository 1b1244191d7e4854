#pragma once
// The character, paragraph, fill and number-style operations a table passes
// on to its cells: to the text of the cell being edited, or to every
// selected cell with one undo record that restores them all. The getters
// read the current cell.

#include <memory>
#include <optional>
#include <string>

#include "platform/Types.h"

class CBasicObj;
class CTableCell;
class CTableFrame;
class CViewServices;

class CTableSelectionAttributes {
 public:
  explicit CTableSelectionAttributes(CTableFrame& table) : m_table(table) {}

  void SetFontName(CViewServices* view, std::string face);
  void SetFontSize(CViewServices* view, int sizeCode);
  void SetFontColor(CViewServices* view, COLORREF color);
  void SetFontWeight(CViewServices* view, int weight);
  void SetItalic(CViewServices* view, int flag);
  void SetCharSpacing(CViewServices* view, int value);
  void SetUnderline(CViewServices* view, int style);
  void SetStrikeOut(CViewServices* view, int flag);
  void SetCharScale(CViewServices* view, int percent);
  void SetScript(CViewServices* view, int value);
  void SetTextEffect(CViewServices* view, int effect);
  void SetBackColor(CViewServices* view, COLORREF color);
  void SetMacro(CViewServices* view, std::string instruction);
  void StepFontSize(CViewServices* view, int grow);
  int SetCharAttrib(CViewServices* view, int attribId, int value);
  // Each cell applies these to all its paragraphs.
  void SetAlignment(CViewServices* view, int value);
  void SetLineSpace(CViewServices* view, int value);
  void SetVertAlign(CViewServices* view, int value);

  // The current cell's value, else a fixed default.
  int GetFontWeight() const;
  int GetCharSpacing() const;
  int GetCharScale() const;
  std::string GetFontName() const;
  int GetItalic() const;
  COLORREF GetFontColor() const;
  int GetFontHeight() const;
  int GetUnderline() const;
  int GetStrikeOut() const;
  int GetScript() const;
  int GetVertAlign() const;
  int GetAlignment() const;
  int GetLineSpace() const;
  int GetTextEffect() const;
  COLORREF GetBackColor() const;
  int GetFontSize() const;

  // With cells selected, to each of them; else to the table's own fill.
  void SetFillColor(CViewServices* view, COLORREF color);
  void SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture);
  void SetHatchStyle(CViewServices* view, int style);
  void SetHatchColor(CViewServices* view, COLORREF color);
  void SetNoFill(CViewServices* view, int flag);

  // Number styles of the selected cells, one undo record; nothing without a
  // current cell or while it is being edited.
  void SetSelMoneyFormat(CViewServices* view);
  void SetSelAmountFormat(CViewServices* view);
  void DecreaseSelDecimals(CViewServices* view);
  void IncreaseSelDecimals(CViewServices* view);
  void SetSelPercentFormat(CViewServices* view);

  // The font sheet's settings, as its character operations in order
  // would set them, in one pass over the selected cells.
  struct SFontSettings {
    std::string face;
    int size = 0;
    COLORREF color = 0;
    int underline = 0;
    int strikeOut = 0;
    int weight = 0;
    int script = 0;
    int italic = 0;
    int scale = 0;
    // 0.1 mm; without one each cell keeps its own (the cell sheet sets none).
    std::optional<int> charSpacing;
  };
  void SetFontSettings(CViewServices* view, const SFontSettings& font);

 private:
  CTableCell* Current() const;

  CTableFrame& m_table;
};
