#pragma once
// The reflow that is walking a work sheet's body-text chain. Links that
// overflow while an outer reflow runs wait here until the outermost one
// ends, so that a long chain never nests one reflow per link. The state
// belongs to the sheet whose chain it walks: several documents, each with
// its sheets, live in one host process. The text engine drives it.

#include <vector>

class CBasicObj;
class CViewServices;
class IColumnText;

struct CChainFlow {
  int depth = 0;
  // Links to lay out when the outermost reflow ends, in the order they overflowed.
  std::vector<IColumnText*> pending;
  bool removeEmptyPages = false;
  // The object the outermost reflow was called on; its page stays.
  const CBasicObj* outermost = nullptr;
  CViewServices* view = nullptr;
};
