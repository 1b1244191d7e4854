#pragma once
// Character and paragraph attributes of a text object: one attribute or a
// whole format applied to every run or to the runs between two positions
// (split at the two ends, never merged here: the reflow lays the pieces out
// again), the setters and getters, the font-size step and inline objects.

#include <memory>
#include <string>

#include "model/Attribute.h"
#include "platform/Types.h"
#include "text/TextHandle.h"
#include "text/TextPos.h"

class CBasicObj;
class CSentence;
class CTextObj;
class CViewServices;
class RowAttrib;
class SenAttrib;

class CTextRangeFormat : private CTextHandle {
 public:
  explicit CTextRangeFormat(CTextObj& text) : CTextHandle(text) {}
  static const CTextRangeFormat Of(const CTextObj& text) { return CTextHandle::Of<CTextRangeFormat>(text); }

  // ---- character attributes ----
  int SetCharAttrib(CViewServices* view, int attribId, int value);
  int SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value);
  int ApplyAttributeToRange(CViewServices* view, int id, const CAttribValue& value, const TextPos& start,
                            const TextPos& end);
  int ApplyAttributeToRowRange(CViewServices* view, int id, const CAttribValue& value, int row, int firstRun,
                               int firstOffset, int lastRun, int lastOffset);
  void ApplyFormatToAll(SenAttrib format);
  void ApplyFormatToRange(CViewServices* view, const SenAttrib& format, const TextPos& start, const TextPos& end);
  void ApplyFormatToRowRange(CViewServices* view, const SenAttrib& format, int row, int firstRun, int firstOffset,
                             int lastRun, int lastOffset);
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
  void SetMacro(CViewServices* view, std::string instruction);
  void SetTextEffect(CViewServices* view, int effect);
  void SetBackColor(CViewServices* view, COLORREF color);
  // The first run's attribute, or the typing format's while the caret is in
  // a laid-out active object or there are no rows.
  std::string GetFontName() const;
  int GetFontSize() const;
  int GetFontHeight() const;
  COLORREF GetFontColor() const;
  int GetFontWeight() const;
  int GetItalic() const;
  int GetUnderline() const;
  int GetCharScale() const;
  std::string GetMacro() const;
  int GetCharSpacing() const;
  int GetStrikeOut() const;
  int GetScript() const;
  int GetTextEffect() const;
  COLORREF GetBackColor() const;
  void StepFontSize(CViewServices* view, int grow);
  int StepFontSizeInRange(CViewServices* view, const TextPos& start, const TextPos& end, int grow);
  // 1 when the object became an inline run; a null object answers 0.
  int EmbedObjectAt(CViewServices* view, std::unique_ptr<CBasicObj>& object, int row, int run, int offset);

  // ---- paragraph attributes ----
  void SetAlignment(CViewServices* view, int value);
  void SetVertAlign(CViewServices* view, int value);
  void SetLineSpace(CViewServices* view, int value);
  void SetFirstIndent(CViewServices* view, int value);
  int GetAlignment() const;
  int GetVertAlign() const;
  int GetLineSpace() const;
  int GetFirstIndent() const;
  int GetParagraphBounds(const TextPos& pos, TextPos& start, TextPos& end) const;
  void SetParagraphFormatRange(CViewServices* view, const RowAttrib& format, const TextPos& start, const TextPos& end);

 private:
  // Whether the getters may answer from the typing format.
  bool AnswersFromTypingFormat() const;
  // A character setter: through the selection, or into the typing format of
  // an object without rows.
  void ApplyCharSetting(CViewServices* view, int id, const CAttribValue& value);
  const CSentence* FirstRun() const;
  // The rows touched by a paragraph setter; false when there are none.
  bool ParagraphBand(int& first, int& last);
  template <class Apply>
  void SetParagraphValue(CViewServices* view, Apply apply, bool reflow, int id, int value);
};
