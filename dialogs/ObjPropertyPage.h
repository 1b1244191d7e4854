#pragma once
// A page of the object property sheet: its caption, its controls and the data
// exchange between its members and those controls. The sheet shows its pages
// and exchanges their data when it opens and when it closes with OK.
//
// While the sheet runs, a page reaches its controls through the sheet's
// dialog by its own ids (Item gives the dialog's id of one), and the sheet
// hands it the commands, control notifications and drawing of its controls.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/HelpRequest.h"

class CDataExchange;
class CDialog;
class CDC;

class CObjPropertyPage {
 public:
  virtual ~CObjPropertyPage() = default;
  // UTF-8, as template texts are.
  virtual std::string GetCaption() const = 0;
  // In dialog units, relative to the page's top-left corner.
  virtual std::vector<SDlgControl> Controls() const = 0;
  virtual CSize GetSize() const = 0;
  virtual void DoDataExchange(CDataExchange& dx) = 0;

  // ---- while the sheet runs ----
  // The dialog showing the page, whose ids of the page's controls are the
  // page's own plus idBase; null detaches the page when the sheet ends.
  void Attach(CDialog* dialog, int idBase) {
    m_pDialog = dialog;
    m_nIdBase = idBase;
  }
  // After the sheet has loaded every page's controls from its values.
  virtual void OnInitPage() {}
  // A command of one of the page's controls (its own id); true when handled.
  virtual bool OnPageCommand(int id, int code) {
    (void)id;
    (void)code;
    return false;
  }
  // A control's private notification; `id` is the page's own id of the
  // control that sent it.
  virtual bool OnPageMessage(unsigned message, uint64_t wParam, int id) {
    (void)message;
    (void)wParam;
    (void)id;
    return false;
  }
  // Controls the page paints itself, as CDialog's (own ids, pixels).
  virtual bool OwnerDraws(int id) const {
    (void)id;
    return false;
  }
  virtual CRect OwnerDrawArea(int id, const CRect& controlPx) const {
    (void)id;
    return controlPx;
  }
  virtual void DrawItem(int id, CDC& dc, const CRect& areaPx) const {
    (void)id;
    (void)dc;
    (void)areaPx;
  }
  // Pop-up help that a sheet passing help on reaches: some control has a
  // text, and a request about one (its own id, or the sheet's for the
  // sheet's buttons); true when the page answered.
  virtual bool HasPageHelp() const { return false; }
  virtual bool OnPageHelp(const SHelpRequest& request) {
    (void)request;
    return false;
  }

 protected:
  // Null while no sheet shows the page.
  CDialog* Dialog() const { return m_pDialog; }
  int Item(int id) const { return id + m_nIdBase; }

 private:
  CDialog* m_pDialog = nullptr;
  int m_nIdBase = 0;
};
