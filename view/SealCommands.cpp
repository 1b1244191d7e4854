// The view's seal commands: inserting a round or a square seal, editing the
// selected round seal, and the seal password of the selected object.

#include "view/SealCommands.h"

#include "base/LineStyles.h"
#include "graphics/RectSeal.h"
#include "graphics/Seal.h"
#include "graphics/SealDialogValues.h"
#include "graphics/SealServices.h"
#include "model/DocumentUi.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/UpperServices.h"
#include "platform/StringTable.h"
#include "view/TableView.h"
#include "view/UnchangedStep.h"
#include "view/ViewCommandIds.h"

namespace {
// Used for both width and height, so the round seal's frame is a square.
constexpr int kRoundSealSide = 390;
// With the insertion point at (100, 50) the square seal's frame runs from (100, 50) to (300, 280).
constexpr int kSquareSealWidth = 200;
constexpr int kSquareSealHeight = 230;
constexpr int kSquareSealPoints = 24;
constexpr COLORREF kSealRed = RGB(255, 0, 0);
constexpr int kCentred = 1;
constexpr int IDS_SEAL_PASSWORD = 41688;
constexpr int IDS_ROUND_SEAL_TEXT = 42021;   // 你的公司名称
constexpr int IDS_SQUARE_SEAL_TEXT = 42022;  // 方型印章

}  // namespace

// There are no update handlers in this map, so each handler checks for itself whether it has a
// page, a suitable object or a dialog service to work with.
BEGIN_MESSAGE_MAP(CSealCommands, CViewCommandGroup)
  ON_COMMAND(ID_INSERT_ROUND_SEAL, &CSealCommands::OnInsertRoundSeal)
  ON_COMMAND(ID_INSERT_SQUARE_SEAL, &CSealCommands::OnInsertSquareSeal)
  ON_COMMAND(ID_EDIT_SEAL, &CSealCommands::OnEditSeal)
  ON_COMMAND(ID_SET_SEAL_PASSWORD, &CSealCommands::OnSetSealPassword)
END_MESSAGE_MAP()

void CSealCommands::OnInsertRoundSeal() {
  CTablePage* page = m_view.GetCurrentPage();
  if (page == nullptr) return;
  const CPoint at = m_view.SealInsertPoint();
  // Should building throw, the half-built seal goes with the exception.
  auto seal =
      std::make_unique<CSeal>(m_view.GetDocData(), CRect(at.x, at.y, at.x + kRoundSealSide, at.y + kRoundSealSide));
  seal->BuildFromText(&m_view, LoadStringRes(IDS_ROUND_SEAL_TEXT));
  // The page takes ownership in AddObject and leaves the unique_ptr empty; this plain pointer is
  // what the dialog call below still works with.
  CSeal* added = seal.get();
  m_view.Select(added, false);
  page->AddObject(&m_view, std::move(seal), false);
  // The record is made from the selection, so the new seal has to be selected and in the page by
  // now.
  m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, m_view.Selection());
  // The kind is a static of CDrawTool, so this resets it for all users of the drawing tools, not
  // for this view alone.
  CDrawTool::s_nKind = 0;
  // Whatever the dialog changes stays, however it closes.
  if (ISealUi* ui = SealServices().ui) ui->RunSealDialog(&m_view, *added, NewSealDialogValues(*added));
}

// The text is set while the seal is still owned here; the formatting follows after it has joined
// the page and its insertion has been recorded.
void CSealCommands::OnInsertSquareSeal() {
  CTablePage* page = m_view.GetCurrentPage();
  if (page == nullptr) return;
  const CPoint at = m_view.SealInsertPoint();
  auto seal = std::make_unique<CRectSeal>(m_view.GetDocData(),
                                          CRect(at.x, at.y, at.x + kSquareSealWidth, at.y + kSquareSealHeight), nullptr,
                                          std::string());
  seal->SetText(&m_view, LoadStringRes(IDS_SQUARE_SEAL_TEXT));
  // Kept because the unique_ptr is empty after AddObject, while all the formatting calls below
  // still need the seal.
  CRectSeal* added = seal.get();
  m_view.Select(added, false);
  page->AddObject(&m_view, std::move(seal), false);
  m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, m_view.Selection());
  CDrawTool::s_nKind = 0;
  added->EndEdit(&m_view);
  added->SetFontSize(&m_view, kSquareSealPoints);
  added->SetFontColor(&m_view, kSealRed);
  // The margins are read back so that the top one alone becomes 0 and the other three keep their
  // values.
  const CRect margins = added->GetInnerMargins();
  added->SetInnerMargins(&m_view, margins.left, 0, margins.right, margins.bottom);
  added->SetSides(1, 1, 1, 1);
  added->SetLineColor(&m_view, kSealRed, 0);
  added->SetLineStyle(&m_view, kBorderThickThin, 0);
  added->SetAlignment(&m_view, kCentred);
  // Comes last because font size, margins and alignment all bear on how the rows are laid out.
  added->ArrangeRows(&m_view, true, 0);
}

// The tests run from left to right, so the password is asked for only when a round seal comes
// first in the selection and the view is unprotected.
void CSealCommands::OnEditSeal() {
  auto* seal = DynamicDowncast<CSeal>(m_view.GetFirstSelected());
  if (seal == nullptr || m_view.GetProtectMode() != 0 || !seal->AskEditPassword()) return;
  // The dialog changes the seal as it runs: one record before it opens undoes it all.
  CUndoManager& undo = m_view.UndoManager();
  // The record and the dialog share one callback, so RunDroppingUnchangedStep has the whole step,
  // from the state before to the state after, inside its own call.
  RunDroppingUnchangedStep(undo, {seal}, [&] {
    undo.RecordAttributes(UndoMode::NewEdit, {seal});
    seal->RunEditDialog(&m_view);
  });
}

// Works on whatever object is selected first, not just on seals. The dialog starts from the
// present password, and a result without a value leaves object and document untouched.
void CSealCommands::OnSetSealPassword() {
  CBasicObj* obj = m_view.GetFirstSelected();
  IDocumentUi* ui = UpperServices().ui;
  if (obj == nullptr || ui == nullptr) return;
  const std::optional<std::string> password = ui->AskNewPassword(LoadStringRes(IDS_SEAL_PASSWORD), obj->GetPassword());
  if (!password) return;
  obj->SetPassword(*password);
  m_view.SetModified();
}
