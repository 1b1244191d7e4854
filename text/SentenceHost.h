#pragma once
// What a run asks of the row that holds it, on behalf of the row's text
// object: the run keeps no caret of its own, so its caret moves, selections
// and quick-input choices go to the text object through the row. The row
// implements this next to its CBasicObj part; a run finds it as its parent.

#include "text/RunData.h"
#include "text/TextPos.h"

class CSentence;
class CViewServices;

class CSentenceHost {
 public:
  virtual ~CSentenceHost() = default;

  // The caret of the owning text object: row, run and byte offset.
  virtual TextPos GetOwnerCaret() const = 0;
  // Changes only the offset part of that caret.
  virtual void SetOwnerCaretOffset(int offset) = 0;
  virtual void SetOwnerAnchor(const TextPos& anchor) = 0;
  virtual void SetOwnerCaretPosition(CViewServices* view, const TextPos& caret) = 0;
  // Highlights the range between anchor and caret.
  virtual void HighlightOwnerSelection(CViewServices* view) = 0;
  // The flag that tells the text object a double click is selecting words.
  virtual void SetOwnerWordSelecting(bool on) = 0;
  virtual void RefreshOwnerCaret(CViewServices* view) = 0;
  // A quick-input menu item was chosen (index 0 is the first item); the text
  // object writes it into its text.
  virtual void OnOwnerMacroMenu(CViewServices* view, int itemIndex) = 0;
  // Whether the row is justified and the run its only or last run.
  virtual CRunRowPlace GetRunPlace(const CSentence& run) const {
    (void)run;
    return {};
  }
};
