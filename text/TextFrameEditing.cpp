// The text box as the user edits it: growing with its text, its context menu
// items, its property sheet and its quick-input list.

#include <memory>

#include "base/ItemList.h"
#include "model/ObjectSheets.h"
#include "model/UndoManager.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/StringTable.h"
#include "text/FormFillProfiles.h"
#include "text/TextFrame.h"
#include "text/TextQuickInput.h"

namespace {

// Editing a text box runs the base text object's operation first and then refits the box height to
// the rows that result. FitHeightToRows does the refitting, and its flag decides whether the box
// may also shrink. The context menu and the quick-input list branch on whether the box is active,
// and the property sheet changes the box when its last page is applied after OK.
constexpr UINT kKeyBack = 8;
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyDelete = 46;
constexpr UINT kFieldNameCommand = 33349;
constexpr UINT kPropertiesCommand = 33063;
constexpr int kPropertiesText = 41493;  // 文字框属性
constexpr char kFieldNameText[] = "\xC9\xE8\xD6\xC3\xB1\xF0\xC3\xFB(&N)";  // 设置别名

}  // namespace

// ---- growing with the text ----

void CTextFrame::FitHeightToRows(CViewServices* view, bool always) {
  if (Rows().empty()) return;
  int height = 0;
  for (const auto& row : Rows()) height += row->GetRect().Height();
  // The test counts the rows alone; the last row's spacing is added when the box is refitted. With
  // rows of 40 and 40 and a spacing of 5, a box 70 high becomes 85, while one 100 high stays as it
  // is unless `always` is set.
  if (always || m_rect.Height() < height) {
    m_rect.bottom = m_rect.top + height + GetLastRow()->GetLineSpace();
  }
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CTextFrame::InsertText(CViewServices* view, std::string cells, UINT repeat, UINT flags) {
  CTextObj::InsertText(view, std::move(cells), repeat, flags);
  FitHeightToRows(view, false);
}

void CTextFrame::Paste(CViewServices* view, int flag) {
  CTextObj::Paste(view, flag);
  FitHeightToRows(view, false);
}

void CTextFrame::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  CTextObj::OnKeyDown(view, key, repeat, flags);
  const bool autoSize = view != nullptr && view->IsTextBoxAutoInc();
  // With auto-size off, Enter can grow the box but not shrink it; with it on, the three keys fit
  // the box to the rows.
  if (key == kKeyEnter || (autoSize && (key == kKeyDelete || key == kKeyBack))) FitHeightToRows(view, autoSize);
}

// ---- menus and properties ----

void CTextFrame::AddMenuItems(CMenuData& menu) {
  CTextObj::AddMenuItems(menu);
  if (IsActive()) return;
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kFieldNameCommand, kFieldNameText, MF_STRING, {}});
  menu.push_back(CMenuItem{kPropertiesCommand, LoadStringRes(kPropertiesText) + "(&O)...", MF_STRING, {}});
}

void CTextFrame::ShowProperties(CViewServices* view) {
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  const std::unique_ptr<IObjectPropertySheet> sheet = ui->MakeObjectPropertySheet(
      ObjectSheetFor(HasFrameShape() ? ObjectSheetKind::kShapedTextBox : ObjectSheetKind::kTextBox), *this);
  if (!sheet->DoModal() || !sheet->GetLastPage()) return;
  // Recorded after OK but before the page is applied, so the step holds the old state and a
  // cancelled sheet records none. The box is invalidated before and after because its outline may
  // change.
  view->UndoManager().RecordTextObj(UndoMode::NewEdit, this);
  view->InvalidateObject(this, 0);
  sheet->ApplyLastPage(view);
  view->InvalidateObject(this, 0);
  view->SetModified();
}

void CTextFrame::SetBorderSide(int side, bool on) {
  const int flag = on ? 1 : 0;
  switch (side) {
    case 0: m_bLeftSide = flag; break;
    case 1: m_bTopSide = flag; break;
    case 2: m_bRightSide = flag; break;
    case 3: m_bBottomSide = flag; break;
    default: break;
  }
}

void CTextFrame::OnMacroMenu(CViewServices* view, int item) {
  if (IsActive()) {
    CTextObj::OnMacroMenu(view, item);
    return;
  }
  const std::string& menuType = TextBox().m_strMenuType;
  if (menuType.empty()) return;
  Deactivate(view);
  const std::string list = ReadQuickInputList(menuType);
  if (list.empty()) return;
  // The menu item is shifted by one for the list: item 0 asks for position 1.
  CTextQuickInput(*this).ApplyQuickInputItem(view, GetListItem(list, item + 1));
}
