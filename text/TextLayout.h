#pragma once
// The layout of a text object's rows: reflow rebuilds the rows from one row
// before the change, cell by cell into the free segments of each row, with
// the line-break rules at every row end; rows are placed around page objects
// that wrap text; a body-text link pushes the rows that do not fit into the
// next link and pulls rows back when there is room.

#include <vector>

#include "platform/Types.h"
#include "text/TextHandle.h"

class CChainFlowScope;
class CSentence;
class CTextObj;
class CTextRow;
class CViewServices;
class RowAttrib;
struct CLentRows;

class CTextLayout : private CTextHandle {
 public:
  explicit CTextLayout(CTextObj& text) : CTextHandle(text) {}
  static const CTextLayout Of(const CTextObj& text) { return CTextHandle::Of<CTextLayout>(text); }

  void Reflow(CViewServices* view, int startRow, bool flowOn);
  void ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow);
  // 0 when the row does not fit into the usable band.
  int PlaceRow(CViewServices* view, int index, CTextRow* row);
  int ApplyLineBreakRules(CViewServices* view, int rowIndex);
  int KeepWordTogether(CViewServices* view, CTextRow& line, CTextRow& next);
  int AvoidLineStartPunct(CViewServices* view, CTextRow& line, CTextRow& next);
  int AvoidLineEndPunct(CViewServices* view, CTextRow& line, CTextRow& next);
  // Whether a line-break rule could move text from the end of a line ending
  // in `tail` to a next row beginning with `head`, were the line full.
  static bool LineBreakRulesMayMove(const CSentence& tail, const CSentence& head);
  void PushRowsToNextColumn(CViewServices* view, int rowIndex);
  // Answers how many rows came in. `takenPlaces` receives the rectangle
  // each row taken from the next link had there.
  int PullRowsFromNextColumn(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces);
  int PullRowsToPrevious(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces);
  // Whether the object's page shows in the view's client area.
  bool IsPageVisible(CViewServices* view) const;
  // The lower limit of the usable band: height - top margin.
  int GetBandBottom() const;
  // The chain's neighbours on the object's work sheet; null for free text,
  // at either end, or off a sheet.
  CTextObj* GetNextLink() const;
  CTextObj* GetPrevLink() const;

  // ---- the steps a reflow pass takes ----
  // The first-line indent of a paragraph's first row (0.1 mm).
  int FirstLineIndent(const RowAttrib& format, const CSentence* firstRun) const;
  // `lent`: rows this reflow pulled from the next link, which go back as
  // they were when the same text is pushed back.
  void Overflow(CViewServices* view, int rowIndex, int start, bool flowOn, CLentRows* lent = nullptr);

 private:
  enum class PreviousLinkEnd { kRedo, kKeep };
  // Reflow from a row; a link reflowed from its first row also redoes the
  // previous link's last row (kRedo).
  void ReflowRows(CViewServices* view, int startRow, bool flowOn, PreviousLinkEnd previousEnd);
  // The rows from `start` on; the scope is the reflow's walk of the chain.
  void LayOutRows(CViewServices* view, int start, bool flowOn, CChainFlowScope& flow);
  // Reflows the previous link from its last row, so that it can take back
  // text from this link's first row.
  void RedoPreviousLinkEnd(CViewServices* view);
  void FinishReflow(CViewServices* view, int caretIndex, int anchorIndex);
  void DeleteEmptyRows();
};
