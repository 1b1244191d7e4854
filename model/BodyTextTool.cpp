/*
 * Finds the body text interface of a view's text tool and, through a scope object, saves its
 * positions on construction and restores them on destruction.
 */
#include "model/BodyTextTool.h"

#include "model/DrawTool.h"
#include "model/ViewServices.h"

IBodyTextTool* BodyTextToolOf(CViewServices* view) {
  return view != nullptr ? dynamic_cast<IBodyTextTool*>(view->GetTextTool()) : nullptr;
}

CKeptToolPositions::CKeptToolPositions(CViewServices* view) : m_pView(view), m_pTool(BodyTextToolOf(view)) {
  if (m_pTool != nullptr) m_saved = m_pTool->SaveIndexes(view);
}

CKeptToolPositions::~CKeptToolPositions() {
  if (m_pTool != nullptr) m_pTool->RestoreIndexes(m_pView, m_saved);
}
