/*
 * Keeps a page's fill values in step with its pickers and lists: commands and messages from the
 * controls change the members, and the members are shown back in the controls. Nothing here writes
 * to an object; the values wait in the page. A change of the no-fill flag by a picker or the mode
 * list is passed on through OnNoFillChanged, after the members are set.
 */
#include "dialogs/FillingPage.h"

#include "dialogs/controls/ColourPicker.h"
#include "dialogs/controls/StyleLists.h"
#include "graphics/Image.h"
#include "graphics/PictureImport.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_PICTURE_UNREADABLE = 42010;  // 打开图片文件“%s”失败！
}

CFillingPage::CFillingPage(int hatchListId, COLORREF fillColor, SNoFillRule rule)
    : m_nFillColor(int(fillColor)), m_nHatchListId(hatchListId), m_noFillRule(rule) {}

CFillingPage::~CFillingPage() = default;

void CFillingPage::InitFill() {
  if (auto* fill = Dialog()->GetDlgControlAs<vexel_CColourPicker>(Item(kFillColorEdit)))
    fill->SetTransparentOption(true);
  if (CHatchCombo* hatches = HatchList()) {
    // The entries have to be in the list before the current one can be selected.
    hatches->FillHatches();
    hatches->SelectHatch(m_nHatchStyle);
    hatches->SetPatternColour(COLORREF(m_nHatchColor));
  }
  SelectPictureMode();
}

CHatchCombo* CFillingPage::HatchList() const { return Dialog()->GetDlgControlAs<CHatchCombo>(Item(m_nHatchListId)); }

void CFillingPage::SelectPictureMode() {
  const auto* picture = dynamic_cast<const CImage*>(m_pFillImage.get());
  // "无" takes entry 0, so display mode 0 stands at entry 1 and mode 2 at entry 3. A held object
  // that is not a CImage shows as "无".
  Dialog()->SetCurSel(Item(kPictureModeList), picture != nullptr ? picture->GetDisplayMode() + 1 : kNoPictureEntry);
}

bool CFillingPage::OnPageCommand(int id, int code) {
  if (id != kPictureModeList || code != CBN_SELCHANGE) return false;
  OnPictureMode();
  return true;
}

void CFillingPage::OnPictureMode() {
  const int index = Dialog()->GetCurSel(Item(kPictureModeList));
  if (index <= kNoPictureEntry) {
    m_pFillImage.reset();
    if (m_noFillRule.setByNoPicture) {
      m_bNoFill = 1;
      OnNoFillChanged();
    }
    return;
  }
  // A file is asked for only when the page holds no picture; otherwise the choice just changes the
  // mode of the one held. A cancelled or unreadable file leaves null, and the no-fill flag stays
  // as it was.
  if (m_pFillImage == nullptr) m_pFillImage = ChoosePicture();
  if (auto* picture = dynamic_cast<CImage*>(m_pFillImage.get())) {
    picture->SetDisplayMode(index - 1);
    if (m_noFillRule.clearedByPicture) {
      m_bNoFill = 0;
      OnNoFillChanged();
    }
  }
  // The list shows what came of the choice: after a cancelled file it goes back to "无".
  SelectPictureMode();
}

std::unique_ptr<CBasicObj> CFillingPage::ChoosePicture() const {
  CFileDialog file(true, "", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, LoadStringRes(kPictureFilterStringId));
  if (file.DoModal() != IDOK) return nullptr;
  std::unique_ptr<CImage> picture = PictureImport::CreateImageFromFile(file.GetPathName());
  if (picture == nullptr)
    AfxMessageBox(FormatString(IDS_PICTURE_UNREADABLE, {file.GetPathName()}), MB_OK | MB_ICONERROR);
  return picture;
}

bool CFillingPage::OnPageMessage(unsigned message, uint64_t wParam, int id) {
  if (message == kColorPicked && id == kFillColorEdit) {
    // A colour replaces the picture; "透明" is no fill.
    m_nFillColor = int(COLORREF(wParam));
    m_bNoFill = COLORREF(wParam) == kTransparent ? 1 : 0;
    m_pFillImage.reset();
    Dialog()->SetCurSel(Item(kPictureModeList), kNoPictureEntry);
    OnNoFillChanged();
    return true;
  }
  if (message == kColorPicked && id == kHatchColorEdit) {
    m_nHatchColor = int(COLORREF(wParam));
    if (CHatchCombo* hatches = HatchList()) hatches->SetPatternColour(COLORREF(m_nHatchColor));
    return true;
  }
  if (message == kHatchChosen && id == m_nHatchListId) {
    m_nHatchStyle = int(wParam);
    return true;
  }
  return false;
}
