#pragma once
// A stand-in for the row that holds runs: it keeps the owning text object's
// caret, anchor and flags itself and records what runs asked of it.

#include <vector>

#include "model/BasicObj.h"
#include "text/SentenceHost.h"

class CFakeRow : public CBasicObj, public CSentenceHost {
 public:
  explicit CFakeRow(const CRect& rect = CRect(), CBasicObj* parent = nullptr) : CBasicObj(rect, parent) {}

  TextPos GetOwnerCaret() const override { return m_caret; }
  void SetOwnerCaretOffset(int offset) override { m_caret.offset = offset; }
  void SetOwnerAnchor(const TextPos& anchor) override { m_anchor = anchor; }
  void SetOwnerCaretPosition(CViewServices*, const TextPos& caret) override { m_caret = caret; }
  void HighlightOwnerSelection(CViewServices*) override { ++m_highlights; }
  void SetOwnerWordSelecting(bool on) override { m_wordSelecting = on; }
  void RefreshOwnerCaret(CViewServices*) override { ++m_refreshes; }
  void OnOwnerMacroMenu(CViewServices*, int itemIndex) override { m_macroItems.push_back(itemIndex); }

  TextPos m_caret{3, 1, 0};
  TextPos m_anchor = TextPos::None();
  int m_highlights = 0;
  int m_refreshes = 0;
  bool m_wordSelecting = false;
  std::vector<int> m_macroItems;
};
