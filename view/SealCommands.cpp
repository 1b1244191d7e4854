// The view's seal commands: inserting a round or a square seal, editing the
// selected round seal, and the seal password of the selected object.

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

namespace {
constexpr int kRoundSealSide = 390;
constexpr int kSquareSealWidth = 200;
constexpr int kSquareSealHeight = 230;
constexpr int kSquareSealPoints = 24;
constexpr COLORREF kSealRed = RGB(255, 0, 0);
constexpr int kCentred = 1;
constexpr int IDS_SEAL_PASSWORD = 41688;
constexpr int IDS_ROUND_SEAL_TEXT = 42021;   // 你的公司名称
constexpr int IDS_SQUARE_SEAL_TEXT = 42022;  // 方型印章

}  // namespace

CPoint CTableView::SealInsertPoint() const {
  if (const CBasicObj* first = GetFirstSelected()) return {first->GetLeft(), first->GetTop()};
  if (CDrawTool::FindTool(CDrawTool::s_nKind) != nullptr) return CDrawTool::s_ptDown;
  return {0, 0};
}

void CTableView::OnInsertRoundSeal() {
  CTablePage* page = GetCurrentPage();
  if (page == nullptr) return;
  const CPoint at = SealInsertPoint();
  // Should building throw, the half-built seal goes with the exception.
  auto seal = std::make_unique<CSeal>(GetDocData(), CRect(at.x, at.y, at.x + kRoundSealSide, at.y + kRoundSealSide));
  seal->BuildFromText(this, LoadStringRes(IDS_ROUND_SEAL_TEXT));
  CSeal* added = seal.get();
  Select(added, false);
  page->AddObject(this, std::move(seal), false);
  UndoManager().RecordInsertDelete(UndoMode::NewEdit, Selection());
  CDrawTool::s_nKind = 0;
  // Whatever the dialog changes stays, however it closes.
  if (ISealUi* ui = SealServices().ui) ui->RunSealDialog(this, *added, NewSealDialogValues(*added));
}

void CTableView::OnInsertSquareSeal() {
  CTablePage* page = GetCurrentPage();
  if (page == nullptr) return;
  const CPoint at = SealInsertPoint();
  auto seal = std::make_unique<CRectSeal>(
      GetDocData(), CRect(at.x, at.y, at.x + kSquareSealWidth, at.y + kSquareSealHeight), nullptr, std::string());
  seal->SetText(this, LoadStringRes(IDS_SQUARE_SEAL_TEXT));
  CRectSeal* added = seal.get();
  Select(added, false);
  page->AddObject(this, std::move(seal), false);
  UndoManager().RecordInsertDelete(UndoMode::NewEdit, Selection());
  CDrawTool::s_nKind = 0;
  added->EndEdit(this);
  added->SetFontSize(this, kSquareSealPoints);
  added->SetFontColor(this, kSealRed);
  const CRect margins = added->GetInnerMargins();
  added->SetInnerMargins(this, margins.left, 0, margins.right, margins.bottom);
  added->SetSides(1, 1, 1, 1);
  added->SetLineColor(this, kSealRed, 0);
  added->SetLineStyle(this, kBorderThickThin, 0);
  added->SetAlignment(this, kCentred);
  added->ArrangeRows(this, true, 0);
}

void CTableView::OnEditSeal() {
  auto* seal = DynamicDowncast<CSeal>(GetFirstSelected());
  if (seal == nullptr || !seal->AskEditPassword()) return;
  // The dialog changes the seal as it runs: one record before it opens undoes it all.
  UndoManager().RecordAttributes(UndoMode::NewEdit, {seal});
  seal->RunEditDialog(this);
}

void CTableView::OnSetSealPassword() {
  CBasicObj* obj = GetFirstSelected();
  IDocumentUi* ui = UpperServices().ui;
  if (obj == nullptr || ui == nullptr) return;
  const std::optional<std::string> password = ui->AskNewPassword(LoadStringRes(IDS_SEAL_PASSWORD), obj->GetPassword());
  if (!password) return;
  obj->SetPassword(*password);
  SetModified();
}
