#pragma once
// The character and paragraph format commands of the view, the setters and
// queries the host's commands call, and the quick-input menus. Toggles decide
// the new value once, from the text tool or the first selected object, and
// give every target the same value.

#include <optional>
#include <string>

#include "platform/Types.h"
#include "view/ViewCommandGroup.h"

class CCmdUI;

class CFormatCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // The character attributes the toggles and setters reach.
  enum class CharAttr { kWeight, kItalic, kUnderline, kStrikeOut, kScript, kBackColor, kEffect };

  void SetSelBold(int flag) { SetCharAttr(CharAttr::kWeight, flag != 0 ? kBold : kNormal); }
  void SetSelItalic(int flag) { SetCharAttr(CharAttr::kItalic, flag != 0 ? 1 : 0); }
  void SetSelUnderline(int flag) { SetCharAttr(CharAttr::kUnderline, flag != 0 ? 1 : 0); }
  void SetSelStrikeOut(int flag) { SetCharAttr(CharAttr::kStrikeOut, flag != 0 ? 1 : 0); }
  // 0 normal, 1 superscript, 2 subscript.
  void SetSelTextType(int script) { SetCharAttr(CharAttr::kScript, script); }
  void SetSelTextShading(int flag) { SetCharAttr(CharAttr::kBackColor, int(flag != 0 ? kShaded : kUnshaded)); }
  void SetSelTextColor(COLORREF color);
  // 0 left, 1 centre, 2 right, 3 justified, 4 distributed; others are ignored.
  void SetParaAlign(int alignment);
  // Two characters of first-line indent, or none.
  void SetParaIndent(int flag);

  std::string GetSelFontName() const;
  int GetParaAlign() const { return ParaAlign().value_or(0); }
  // The text mode, or exactly one selected object: a paragraph to indent.
  bool CanSetParagraph() const;
  // The text tool holds a selection, or the first selected object is active and holds one.
  bool HasTextSelection() const;

 private:
  static constexpr int kBold = 700;
  static constexpr int kNormal = 400;
  static constexpr COLORREF kShaded = 0xC0C0C0;
  static constexpr COLORREF kUnshaded = 0xFFFFFF;

  void SetCharAttr(CharAttr attr, int value);
  // From the text tool, else the first selected object; none without either.
  std::optional<int> CurrentCharAttr(CharAttr attr) const;
  std::optional<int> ParaAlign() const;
  std::optional<int> VertAlign() const;

  void OnToggle(UINT id);
  void OnUpdateToggle(CCmdUI* cmdUi);
  void OnParaAlign(UINT id);
  void OnUpdateParaAlign(CCmdUI* cmdUi);
  void OnVertAlign(UINT id);
  void OnUpdateVertAlign(CCmdUI* cmdUi);
  void OnFirstIndent();
  void OnUpdateFirstIndent(CCmdUI* cmdUi);
  void OnSizeStep(UINT id);
  void OnUpdateSizeStep(CCmdUI* cmdUi);
  void OnNothing();
  void OnUpdateNothing(CCmdUI* cmdUi);
  void OnQuickInputMenu();
  void OnUpdateQuickInputMenu(CCmdUI* cmdUi);
  void OnQuickInputItem(UINT id);
  void OnUpdateQuickInputItem(CCmdUI* cmdUi);

  DECLARE_MESSAGE_MAP()
};
