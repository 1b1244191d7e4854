#pragma once
// The one modeless dialog of a kind that an owner (a view) keeps open: opening
// while one is open hands back the open one; a dialog its user closed is let
// go at the next open or query; the owner's going closes it.

#include <memory>
#include <utility>

template <class Dialog>
class CModelessDialogSlot {
 public:
  CModelessDialogSlot() = default;
  ~CModelessDialogSlot() { Close(); }
  CModelessDialogSlot(const CModelessDialogSlot&) = delete;
  CModelessDialogSlot& operator=(const CModelessDialogSlot&) = delete;

  // The open dialog, else one made from the arguments and started.
  template <class... Args>
  Dialog& Open(Args&&... args) {
    if (Dialog* open = Get()) return *open;
    m_pDialog = std::make_unique<Dialog>(std::forward<Args>(args)...);
    m_pDialog->CreateModeless();
    return *m_pDialog;
  }
  // The open dialog, null when none.
  Dialog* Get() {
    if (m_pDialog && m_pDialog->IsEnded()) m_pDialog.reset();
    return m_pDialog.get();
  }
  void Close() {
    if (m_pDialog) m_pDialog->DestroyWindow();
    m_pDialog.reset();
  }

 private:
  std::unique_ptr<Dialog> m_pDialog;
};
