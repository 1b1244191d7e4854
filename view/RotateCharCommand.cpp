/*
 * Runs a single command from question to undo step. Protection, a missing page and a cancelled or
 * empty answer all end it before the page is touched. Afterwards the new object is the selection
 * and the select tool is current.
 */
#include "view/RotateCharCommand.h"

#include "model/DocumentUi.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/UpperServices.h"
#include "text/RotateChar.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/SelectionFormat.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

BEGIN_MESSAGE_MAP(CRotateCharCommand, CViewCommandGroup)
  ON_COMMAND(ID_INSERT_ROTATE_CHAR, &CRotateCharCommand::OnInsertRotateChar)
END_MESSAGE_MAP()

void CRotateCharCommand::OnInsertRotateChar() {
  CTablePage* page = m_view.GetCurrentPage();
  IDocumentUi* ui = UpperServices().ui;
  if (page == nullptr || ui == nullptr || m_view.GetProtectMode() != 0) return;
  const std::optional<std::string> text = ui->AskRotateChar(std::string());
  if (!text || text->empty()) return;
  const CPoint at = CaretOrPressPoint(m_view);
  auto character = std::make_unique<CRotateChar>(&m_view, CRect(at, at), nullptr, std::string());
  // Keeps the first character and fits the box to it.
  character->SetText(&m_view, *text);
  // The plain pointer is taken before the move, which leaves the unique_ptr empty.
  CRotateChar* added = character.get();
  page->AddObject(&m_view, std::move(character), false);
  m_view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  CDrawTool::s_nKind = 0;
  m_view.Select(added, false);
  // Comes after Select, because the step is recorded from the selection, which by then holds the
  // new object.
  m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, m_view.Selection());
}
