// The view's find and replace commands: each opens its modeless dialog, one
// of each a view, or brings the open one forward for the selected object.

#include "view/FindCommands.h"

#include "model/BasicObj.h"
#include "model/TableObject.h"
#include "model/TextFrameObject.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

BEGIN_MESSAGE_MAP(CFindCommands, CViewCommandGroup)
  ON_COMMAND(ID_EDIT_FIND, &CFindCommands::OnFind)
  ON_COMMAND(ID_EDIT_REPLACE, &CFindCommands::OnReplace)
END_MESSAGE_MAP()

void CFindCommands::OnFind() { Open(m_find); }
void CFindCommands::OnReplace() { Open(m_replace); }

// The dialog starts from the first selected table or text box, with its
// selected text to find.
template <class Dialog>
void CFindCommands::Open(CModelessDialogSlot<Dialog>& slot) {
  CBasicObj* first = m_view.GetFirstSelected();
  CBasicObj* object = first != nullptr && (AsTable(first) != nullptr || AsTextFrame(first) != nullptr) ? first : nullptr;
  const std::string text = first != nullptr && first->HasSelection() ? first->GetSelText() : std::string();
  if (Dialog* open = slot.Get()) {
    open->Restart(object, text);
    return;
  }
  slot.Open(&m_view, object, text, &m_view);
}
