#include "text/ChainFlowScope.h"

#include <algorithm>

#include "model/ChainFlow.h"
#include "model/ColumnText.h"
#include "model/WorkForm.h"

CChainFlowScope::CChainFlowScope(CWorkForm* form, const CBasicObj* obj, CViewServices* view)
    : m_form(form), m_flow(form != nullptr ? &form->GetChainFlow() : nullptr) {
  if (m_flow == nullptr) return;
  if (m_flow->depth++ == 0) {
    m_flow->outermost = obj;
    m_flow->view = view;
  }
}

CChainFlowScope::~CChainFlowScope() {
  if (m_flow == nullptr) return;
  CChainFlow& flow = *m_flow;
  if (flow.depth > 1) {
    --flow.depth;
    return;
  }
  try {
    while (!flow.pending.empty()) {
      IColumnText* next = flow.pending.front();
      flow.pending.erase(flow.pending.begin());
      next->ReflowColumn(flow.view, 0, false);
    }
  } catch (...) {
    // Out of memory mid-chain: the links not laid out stay dirty and are
    // laid out when shown.
    for (IColumnText* link : flow.pending) link->SetDirty(true);
  }
  const bool removeEmpty = flow.removeEmptyPages;
  const CBasicObj* keep = flow.outermost;
  CViewServices* view = flow.view;
  flow = CChainFlow();
  // The page of the object the caller reflowed stays: the caller still holds it.
  if (removeEmpty) m_form->RemoveEmptyPages(view, keep);
}

void CChainFlowScope::ScheduleReflow(IColumnText* link) {
  if (m_flow == nullptr || link == nullptr) return;
  auto& pending = m_flow->pending;
  if (std::find(pending.begin(), pending.end(), link) == pending.end()) pending.push_back(link);
}

void CChainFlowScope::RequestRemoveEmptyPages() {
  if (m_flow != nullptr) m_flow->removeEmptyPages = true;
}
