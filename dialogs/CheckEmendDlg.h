#pragma once
// The modeless review dialog of revision marks: its buttons step through the
// revisions of the view's body text, accept or reject one or all, and take
// back the last step. A view holds at most one, in its CCheckEmendDlgSlot,
// which closes it when the view goes away.

#include <string>

#include "platform/Dialog.h"
#include "platform/ModelessDialogSlot.h"

class CViewServices;

class CCheckEmendDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_CHECK_EMEND_DLG";
  static constexpr int kFindNext = 1507;
  static constexpr int kEmendLabel = 1508;
  static constexpr int kFindPrev = 1509;
  static constexpr int kAccept = 1510;
  static constexpr int kAcceptAll = 1511;
  static constexpr int kUndo = 1512;
  static constexpr int kReject = 1513;
  static constexpr int kRejectAll = 1514;
  static SDialogTemplate Template();

  explicit CCheckEmendDlg(CViewServices* view);
  void DoDataExchange(CDataExchange& dx) override;
  // Ends the dialog; its slot lets it go.
  void OnCancel() override;

  void OnFindPrev();
  void OnFindNext();
  void OnAccept();
  void OnAcceptAll();
  void OnReject();
  void OnRejectAll();
  void OnUndo();

  CViewServices* GetView() const { return m_pView; }

  // Bound to the label; never set, so the label is empty once the dialog runs.
  std::string m_strEmendText;

 private:
  CViewServices* m_pView;
};

// The view's one review dialog.
using CCheckEmendDlgSlot = CModelessDialogSlot<CCheckEmendDlg>;
