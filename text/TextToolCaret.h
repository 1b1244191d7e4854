#pragma once
// What a link of the body-text chain tells the view's text tool, which owns
// the caret across links: every caret move of a chained object writes the
// resulting position, and a move across links the link's chain id. The view's
// text tool implements it; a view without a text tool (free text only) has
// none.

#include "model/DrawTool.h"
#include "model/ViewServices.h"
#include "text/TextPos.h"

class ITextToolCaret {
 public:
  virtual ~ITextToolCaret() = default;
  // The tool's caret inside the link with its current text id.
  virtual TextPos GetToolCaret() const = 0;
  // The caret now stands at `caret` in the link with `chainId`; the tool
  // shows it there.
  virtual void SetToolCaret(int chainId, const TextPos& caret) = 0;
};

// The text tool of the view, null when it has none.
inline ITextToolCaret* TextToolOf(CViewServices* view) {
  return view != nullptr ? dynamic_cast<ITextToolCaret*>(view->GetTextTool()) : nullptr;
}

// The view's editing switches that free text obeys; its text tool answers them.
class ITextEditSwitches {
 public:
  virtual ~ITextEditSwitches() = default;
  // Typed text replaces as many bytes after the caret as it adds.
  virtual bool IsOverwrite() const = 0;
};

inline const ITextEditSwitches* TextEditSwitchesOf(CViewServices* view) {
  return view != nullptr ? dynamic_cast<const ITextEditSwitches*>(view->GetTextTool()) : nullptr;
}
