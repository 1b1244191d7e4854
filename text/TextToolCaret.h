#pragma once
// What a link of the body-text chain tells the view's text tool, which owns
// the caret across links: every caret move of a chained object writes the
// resulting position, and a move across links the link's chain id. The
// editing view implements it beside its view services; a view without a
// text tool (free text only) does not.

#include "text/TextPos.h"

class CViewServices;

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
inline ITextToolCaret* TextToolOf(CViewServices* view) { return dynamic_cast<ITextToolCaret*>(view); }

// The view's editing switches that free text obeys.
class ITextEditSwitches {
 public:
  virtual ~ITextEditSwitches() = default;
  // Typed text replaces as many bytes after the caret as it adds.
  virtual bool IsOverwrite() const = 0;
};
