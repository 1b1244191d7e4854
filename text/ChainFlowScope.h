#pragma once
// One reflow of a text object inside the walk of its sheet's body-text
// chain (CChainFlow). The outermost scope of a sheet lays out the links that
// overflowed meanwhile and then drops the sheet's empty trailing pages. A
// text object outside any sheet has no chain to walk: its scope does nothing.

class CBasicObj;
class CViewServices;
class CWorkForm;
class IColumnText;
struct CChainFlow;

class CChainFlowScope {
 public:
  CChainFlowScope(CWorkForm* form, const CBasicObj* obj, CViewServices* view);
  ~CChainFlowScope();
  CChainFlowScope(const CChainFlowScope&) = delete;
  CChainFlowScope& operator=(const CChainFlowScope&) = delete;

  // The link is laid out when the outermost reflow ends (once, however often asked).
  void ScheduleReflow(IColumnText* link);
  // The sheet drops its empty trailing pages when the outermost reflow ends.
  void RequestRemoveEmptyPages();

 private:
  CWorkForm* m_form;
  CChainFlow* m_flow;
};
