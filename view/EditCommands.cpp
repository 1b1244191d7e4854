// The view's editing commands: the text tool's selection and caret commands
// that keys become, the table keys of a table being edited, and undo and redo.

#include "view/EditCommands.h"

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

// A range catches each id between its ends, so a new id numbered inside one reaches the shared
// handler too and needs a case in its switch.
BEGIN_MESSAGE_MAP(CEditCommands, CViewCommandGroup)
  ON_COMMAND_RANGE(ID_TEXT_SELECT_LEFT, ID_TEXT_SELECT_DOWN, &CEditCommands::OnTextCommand)
  ON_COMMAND_RANGE(ID_TEXT_SELECT_TO_DOC_START, ID_TEXT_SELECT_TO_LINE_START, &CEditCommands::OnTextCommand)
  ON_COMMAND_RANGE(ID_TEXT_MOVE_TO_DOC_START, ID_TEXT_MOVE_TO_DOC_END, &CEditCommands::OnTextCommand)
  ON_COMMAND_RANGE(ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, &CEditCommands::OnTextCommand)
  ON_COMMAND_RANGE(ID_TABLE_PREV_CELL, ID_TABLE_COLUMN_END, &CEditCommands::OnTableKey)
  ON_COMMAND(ID_EDIT_UNDO, &CEditCommands::OnEditUndo)
  ON_COMMAND(ID_EDIT_REDO, &CEditCommands::OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CEditCommands::OnUpdateEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CEditCommands::OnUpdateEditRedo)
END_MESSAGE_MAP()

CTextTool* CEditCommands::TextTool() const { return static_cast<CTextTool*>(m_view.GetTextTool()); }

void CEditCommands::OnTextCommand(UINT id) {
  CTextTool* tool = TextTool();
  // TextTool() casts without checking the type, so the pointer is used only once text mode is
  // confirmed. In other modes the same id goes to the object being edited.
  if (tool == nullptr || !m_view.IsTextMode()) {
    OnObjectCommand(id);
    return;
  }
  // These commands are complete calls of the tool and return here, before a key selection is begun
  // for them.
  switch (id) {
    case ID_TEXT_SELECT_TO_DOC_START: tool->SelectToDocStart(&m_view); return;
    case ID_TEXT_SELECT_TO_DOC_END: tool->SelectToDocEnd(&m_view); return;
    case ID_TEXT_MOVE_TO_DOC_START: tool->MoveToDocStart(&m_view); return;
    case ID_TEXT_MOVE_TO_DOC_END: tool->MoveToDocEnd(&m_view); return;
    case ID_EDIT_SELECT_ALL: tool->SelectAll(&m_view); return;
    default: break;
  }
  // The arrows, Home and End with Shift extend the selection from the caret.
  tool->BeginKeySelection(&m_view);
  // The selection must have begun before the caret moves, since it extends from where the caret
  // stood. The moves themselves are the tool's plain caret moves.
  switch (id) {
    case ID_TEXT_SELECT_LEFT: tool->MoveCaretLeft(&m_view); break;
    case ID_TEXT_SELECT_RIGHT: tool->MoveCaretRight(&m_view); break;
    case ID_TEXT_SELECT_UP: tool->MoveCaretUp(&m_view); break;
    case ID_TEXT_SELECT_DOWN: tool->MoveCaretDown(&m_view); break;
    case ID_TEXT_SELECT_TO_LINE_END: tool->MoveToLineEnd(&m_view); break;
    case ID_TEXT_SELECT_TO_LINE_START: tool->MoveToLineStart(&m_view); break;
    default: return;
  }
  // Reached only after one of the moves above, so that the view shows the selection as it now
  // stands.
  tool->InvalidateSelection(&m_view, nullptr);
}

void CEditCommands::OnTableKey(UINT id) {
  // The text tool has no cells to walk.
  if (!m_view.IsTextMode()) OnObjectCommand(id);
}

// Only the first selected object is asked, and only while IsActive() is nonzero. An object that is
// merely selected does not get the keys.
void CEditCommands::OnObjectCommand(UINT id) {
  CBasicObj* first = m_view.GetFirstSelected();
  // An empty selection takes this branch as well; ids other than select all end here with nothing
  // done.
  if (first == nullptr || first->IsActive() == 0) {
    // Nothing being edited: select all means every object of the page.
    if (id == ID_EDIT_SELECT_ALL) {
      if (CTablePage* page = m_view.GetCurrentPage()) {
        for (const auto& obj : page->Objects()) m_view.Select(obj.get(), true);
      }
    }
    return;
  }
  // The object has extending methods of its own, so no selection is begun first as for the text
  // tool. The table keys have their cases only here, which is why OnTableKey comes straight to
  // this method.
  switch (id) {
    case ID_TEXT_SELECT_LEFT: first->ExtendSelLeft(&m_view); break;
    case ID_TEXT_SELECT_RIGHT: first->ExtendSelRight(&m_view); break;
    case ID_TEXT_SELECT_UP: first->ExtendSelUp(&m_view); break;
    case ID_TEXT_SELECT_DOWN: first->ExtendSelDown(&m_view); break;
    case ID_TEXT_SELECT_TO_DOC_START: first->ExtendSelToBegin(&m_view); break;
    case ID_TEXT_SELECT_TO_DOC_END: first->ExtendSelToEnd(&m_view); break;
    case ID_TEXT_SELECT_TO_LINE_START: first->ExtendSelToLineStart(&m_view); break;
    case ID_TEXT_SELECT_TO_LINE_END: first->ExtendSelToLineEnd(&m_view); break;
    case ID_TEXT_MOVE_TO_DOC_START: first->MoveToBegin(&m_view); break;
    case ID_TEXT_MOVE_TO_DOC_END: first->MoveToEnd(&m_view); break;
    case ID_EDIT_SELECT_ALL: first->SelectAll(&m_view); break;
    case ID_TABLE_PREV_CELL: first->GoPrevCell(&m_view); break;
    case ID_TABLE_ROW_START: first->GoRowStart(&m_view); break;
    case ID_TABLE_ROW_END: first->GoRowEnd(&m_view); break;
    case ID_TABLE_COLUMN_START: first->GoColumnStart(&m_view); break;
    case ID_TABLE_COLUMN_END: first->GoColumnEnd(&m_view); break;
    default: break;
  }
}

// The frame is told after the step, so that it sees the state the undo has left.
void CEditCommands::OnEditUndo() {
  m_view.UndoManager().Undo();
  m_view.TellFrameOfEdits();
}

void CEditCommands::OnEditRedo() {
  m_view.UndoManager().Redo();
  m_view.TellFrameOfEdits();
}

// The command is enabled only while the manager has a step to undo; OnEditUndo makes no test of
// its own.
void CEditCommands::OnUpdateEditUndo(CCmdUI* cmdUI) { cmdUI->Enable(m_view.UndoManager().CanUndo()); }

void CEditCommands::OnUpdateEditRedo(CCmdUI* cmdUI) { cmdUI->Enable(m_view.UndoManager().CanRedo()); }
