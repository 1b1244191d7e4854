// The view's page commands: inserting, copying, pasting and deleting pages,
// single- and two-page display, the sheet's header, footer, page numbers,
// page background and password. Page edits are one undo step each and are
// refused while the document is protected.

#include "view/PageCommands.h"

#include <span>
#include <string_view>

#include "dialogs/PageNumDlg.h"
#include "graphics/Image.h"
#include "graphics/PictureImport.h"
#include "model/DocumentUi.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/Clipboard.h"
#include "platform/Dib.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/PageHeadFoot.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
// Copy and paste both register this name, and Windows returns the same format number for the same
// name in every running program. A changed name would no longer match pages copied under the old
// one.
constexpr char kPageFormat[] = "TablePage";
// This and the next value are zoom modes, passed to SetZoom beside the zoom figure.
constexpr int kWholePageMode = 4;
constexpr int kTwoPageMode = 5;
constexpr int kPictureZoom = 100;
constexpr int IDS_PICTURE_FILTER = 41495;
constexpr int IDS_DELETE_HEADER = 41628;       // 真的要删除页眉？
constexpr int IDS_DELETE_FOOTER = 41629;       // 真的要删除页脚？
constexpr int IDS_SHEET_PASSWORD = 41670;      // 工作表密码
constexpr int IDS_PICTURE_UNREADABLE = 42010;  // 打开图片文件“%s”失败！
constexpr int IDS_INVALID_PAGE_DATA = 42130;   // 剪贴板中的页数据无效。
// The band's caret goes behind its first paragraph mark.
constexpr TextPos kBandCaret{0, 0, 2};

// A view of the same memory with no copy made, so the bytes must outlive the call that uses it.
std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

BEGIN_MESSAGE_MAP(CPageCommands, CViewCommandGroup)
  ON_COMMAND(ID_INSERT_PAGE_BEFORE, &CPageCommands::OnInsertPageBefore)
  ON_COMMAND(ID_INSERT_PAGE_AFTER, &CPageCommands::OnInsertPageAfter)
  ON_COMMAND(ID_COPY_PAGE, &CPageCommands::OnCopyPage)
  ON_UPDATE_COMMAND_UI(ID_COPY_PAGE, &CPageCommands::OnUpdateCopyPage)
  ON_COMMAND(ID_PASTE_PAGE, &CPageCommands::OnPastePage)
  ON_UPDATE_COMMAND_UI(ID_PASTE_PAGE, &CPageCommands::OnUpdatePastePage)
  ON_COMMAND(ID_DELETE_PAGE, &CPageCommands::OnDeletePage)
  ON_UPDATE_COMMAND_UI(ID_DELETE_PAGE, &CPageCommands::OnUpdateDeletePage)
  ON_COMMAND(ID_SINGLE_PAGE, &CPageCommands::OnSinglePage)
  ON_COMMAND(ID_TWO_PAGES, &CPageCommands::OnTwoPages)
  ON_COMMAND(ID_HEADER, &CPageCommands::OnHeader)
  ON_UPDATE_COMMAND_UI(ID_HEADER, &CPageCommands::OnUpdateHeader)
  ON_COMMAND(ID_FOOTER, &CPageCommands::OnFooter)
  ON_UPDATE_COMMAND_UI(ID_FOOTER, &CPageCommands::OnUpdateFooter)
  ON_COMMAND(ID_PAGE_NUMBER, &CPageCommands::OnPageNumber)
  ON_COMMAND(ID_PAGE_BACKGROUND, &CPageCommands::OnPageBackground)
  ON_COMMAND(ID_SHEET_PASSWORD, &CPageCommands::OnSheetPassword)
  ON_UPDATE_COMMAND_UI(ID_SHEET_PASSWORD, &CPageCommands::OnUpdateSheetPassword)
END_MESSAGE_MAP()

bool CPageCommands::IsProtected() const { return m_view.GetProtectMode() != kProtectNone; }

// The first sheet opens the document, so it never asks for a password.
bool CPageCommands::IsFirstSheet(const CWorkForm* sheet) const {
  // Without a document any sheet counts as the first, which keeps the password command off.
  return m_view.GetDocData() == nullptr || m_view.GetDocData()->GetWorkForm(0) == sheet;
}

// ---- pages ----

void CPageCommands::OnInsertPageBefore() { InsertPage(0); }
void CPageCommands::OnInsertPageAfter() { InsertPage(1); }

void CPageCommands::InsertPage(int offset) {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr || IsProtected()) return;
  // With the current page at index 3, inserting before gives 3 and inserting after gives 4. A
  // negative index, for a page not found, counts as 0.
  const int index = std::max(0, sheet->GetPageIndex(m_view.GetCurrentPage())) + offset;
  auto made = std::make_unique<CTablePage>(m_view.GetDocData(), CRect());
  CTablePage* page = made.get();
  sheet->InsertPage(std::move(made), index);
  // Laid out once the page is in the sheet and before the renumbering, which must find the new
  // columns.
  page->LayoutColumns(m_view.GetDocData());
  // The new columns join the body text's chain where the page stands.
  sheet->RenumberColumns();
  m_view.Select(nullptr, false);
  // Recorded, so that the index-keyed page records filed before it still
  // find their pages when they are undone after this one.
  m_view.UndoManager().RecordPageInsertDelete(UndoMode::NewEdit, page, sheet->GetPageIndex(page));
  m_view.SetCurrentPage(page, 1);
  // Sets the unchanged mode and zoom again, now that the sheet has one page more.
  m_view.SetZoom(m_view.GetZoomMode(), m_view.GetZoom());
  sheet->UpdatePageNumbers(&m_view);
  m_view.SetModified();
}

void CPageCommands::OnCopyPage() {
  CTablePage* page = m_view.GetCurrentPage();
  if (page == nullptr || IsProtected()) return;
  // The page and its picture are prepared before the clipboard is opened. It is therefore held
  // only briefly, and if it cannot be opened its old contents stay.
  CArchive ar(CArchive::store);
  ar.WriteObject(page);
  const std::unique_ptr<CDib> picture = page->CreateBitmap(&m_view, kPictureZoom, false, true);
  if (!OpenClipboard()) return;
  // Alone on the clipboard: a paste after it must not find older objects or text.
  EmptyClipboard();
  SetClipboardData(RegisterClipboardFormat(kPageFormat), AsChars(ar.Bytes()));
  if (picture) {
    // Kept in a variable because the view made from it does not own the bytes. Without a picture
    // the page format goes out alone.
    const std::vector<uint8_t> packed = picture->WritePacked();
    SetClipboardData(CF_DIB, AsChars(packed));
  }
  CloseClipboard();
}

bool CPageCommands::CanPastePage() const {
  // Asks only whether the format is on offer, which needs no open clipboard and suits a menu
  // update. Whether the data can be read shows in ReadClipboardPage.
  return !IsProtected() && m_view.GetCurrentWorkForm() != nullptr &&
         IsClipboardFormatAvailable(RegisterClipboardFormat(kPageFormat));
}

std::unique_ptr<CTablePage> CPageCommands::ReadClipboardPage() const {
  const std::optional<std::string> block = GetClipboardData(RegisterClipboardFormat(kPageFormat));
  if (block) {
    // Refers to the block's own memory, so the block has to live until the page has been read.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(block->data()), block->size());
    try {
      CArchive ar(bytes);
      // Set before the read, so that the document is in place while the page's objects are being
      // loaded.
      ar.m_pDocument = m_view.GetDocData();
      std::unique_ptr<CTablePage> page = ar.ReadOwned<CTablePage>();
      // One page and nothing after it: anything else was not written by a copy.
      if (page && ar.BytesRemaining() == 0) return page;
    } catch (const CArchiveException&) {
    }
  }
  // A missing block, an archive exception, a null page and bytes left over all end here, so the
  // user gets the same message for each.
  AfxMessageBox(LoadStringRes(IDS_INVALID_PAGE_DATA), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  return nullptr;
}

void CPageCommands::OnPastePage() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  // This also makes sure that the sheet fetched above is not null.
  if (!CanPastePage()) return;
  m_view.Select(nullptr, false);
  // Read completely before the sheet is touched: bad data leaves the pages as they were, though
  // the selection is already empty.
  std::unique_ptr<CTablePage> pasted = ReadClipboardPage();
  if (!pasted) return;
  CTablePage* previous = m_view.GetCurrentPage();
  // Directly behind the current page: 3 when that page has index 2.
  const int index = std::max(0, sheet->GetPageIndex(previous)) + 1;
  CTablePage* page = pasted.get();
  sheet->InsertPage(std::move(pasted), index);
  // Uses the index the page was just inserted at, so 3 in that case.
  page->PrefixFieldNames(index);
  sheet->RenumberColumns();
  m_view.Select(nullptr, false);
  // The sheet owns the page, so the record gets a plain pointer and the index.
  m_view.UndoManager().RecordPageInsertDelete(UndoMode::NewEdit, page, index);
  if (previous != nullptr) previous->RewrapText(&m_view);
  sheet->UpdatePageNumbers(&m_view);
  m_view.SetZoom(m_view.GetZoomMode(), m_view.GetZoom());
  m_view.SetCurrentPage(page, 1);
  m_view.SetModified();
}

void CPageCommands::OnDeletePage() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr || IsProtected()) return;
  CTablePage* page = m_view.GetCurrentPage();
  // Read before the removal, since afterwards the sheet can no longer tell where the page stood,
  // and the record needs the place.
  const int index = sheet->GetPageIndex(page);
  std::unique_ptr<CTablePage> removed;
  // Returns the page to show next and hands the removed one over. A null result skips the
  // selection change, the record and the page switch.
  if (CTablePage* neighbour = sheet->RemovePage(page, &removed)) {
    m_view.Select(nullptr, false);
    sheet->RenumberColumns();
    // The record now owns the page and keeps it, with its old index, for undo.
    m_view.UndoManager().RecordPageInsertDelete(UndoMode::NewEdit, std::move(removed), index);
    m_view.SetCurrentPage(neighbour, 1);
    m_view.SetZoom(m_view.GetZoomMode(), m_view.GetZoom());
    m_view.SetModified();
  }
  sheet->UpdatePageNumbers(&m_view);
}

// Changes the mode and passes the present zoom figure on unchanged, as does the two-page command.
void CPageCommands::OnSinglePage() { m_view.SetZoom(kWholePageMode, m_view.GetZoom()); }
void CPageCommands::OnTwoPages() { m_view.SetZoom(kTwoPageMode, m_view.GetZoom()); }

// ---- the sheet's bands, numbers, background and password ----

void CPageCommands::OnHeader() { ToggleBand(CWorkForm::Band::kHeader); }
void CPageCommands::OnFooter() { ToggleBand(CWorkForm::Band::kFooter); }

void CPageCommands::ToggleBand(CWorkForm::Band which) {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr || IsProtected()) return;
  // Serves both as a flag in this method and as the argument that tells the undo record which band
  // it holds.
  const int header = which == CWorkForm::Band::kHeader ? 1 : 0;
  if (sheet->GetBand(which) != nullptr) {
    const int question = header ? IDS_DELETE_HEADER : IDS_DELETE_FOOTER;
    if (AfxMessageBox(LoadStringRes(question), MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL) != IDOK) return;
    // Emptied before the band is taken away, as the band may be the selected object.
    m_view.Select(nullptr, false);
    std::unique_ptr<CBasicObj> band = sheet->TakeBand(which);
    m_view.InvalidateClientRect(nullptr, true);
    // On removal the record takes ownership of the band; on adding, further down, the sheet owns
    // it and the record gets a plain pointer.
    m_view.UndoManager().RecordHeaderFooter(UndoMode::NewEdit, std::move(band), header);
    m_view.SetModified();
    return;
  }
  auto made = std::make_unique<CPageHeadFoot>(m_view.GetDocData(), CRect());
  // Kept because the sheet takes over the band, which must still be sized, activated and selected.
  CPageHeadFoot* band = made.get();
  if (header) {
    sheet->SetHeader(std::move(made));
  } else {
    sheet->SetFooter(std::move(made));
  }
  // The band was made with an empty rectangle and gets its place from the sheet. This comes before
  // the caret is set and shown in it.
  band->UpdateRect(*sheet);
  band->SetActive(&m_view, 1);
  band->SetCaretPosition(kBandCaret);
  m_view.Select(band, false);
  band->RefreshCaret(&m_view);
  m_view.InvalidateClientRect(nullptr, true);
  m_view.UndoManager().RecordHeaderFooter(UndoMode::NewEdit, band, header);
  m_view.SetModified();
}

void CPageCommands::OnPageNumber() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr) return;
  // A copy of the sheet's settings, so leaving the dialog without OK changes nothing in the sheet.
  SPageNumbering numbering = sheet->GetPageNumbering();
  CPageNumDlg dialog(&m_view);
  dialog.m_nFormat = numbering.style;
  dialog.m_nPosition = numbering.position;
  dialog.m_nFirstNumber = numbering.firstNumber;
  // The sheet stores the opposite of what the dialog shows: a stored 0 appears as 1 and is turned
  // back into 0 on OK. Both conversions must be changed together.
  dialog.m_bShowOnFirst = numbering.firstPageUnnumbered != 0 ? 0 : 1;
  dialog.m_bShowTotal = numbering.showTotal;
  if (dialog.DoModal() == IDOK) {
    numbering.style = dialog.m_nFormat;
    numbering.position = dialog.m_nPosition;
    numbering.firstNumber = dialog.m_nFirstNumber;
    numbering.firstPageUnnumbered = dialog.m_bShowOnFirst != 0 ? 0 : 1;
    numbering.showTotal = dialog.m_bShowTotal;
    sheet->SetPageNumbering(numbering);
    sheet->UpdatePageNumbers(&m_view);
    m_view.SetModified();
  }
  // Runs after a cancelled dialog as well.
  m_view.InvalidateClientRect(nullptr, true);
}

void CPageCommands::OnPageBackground() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr || IsProtected()) return;
  CFileDialog dialog(true, std::string(), std::string(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     LoadStringRes(IDS_PICTURE_FILTER), &m_view);
  if (dialog.DoModal() != IDOK) return;
  // Loaded before the sheet is changed, so an unreadable file leaves the present background in
  // place.
  std::unique_ptr<CImage> picture = PictureImport::CreateImageFromFile(dialog.GetPathName());
  if (!picture) {
    AfxMessageBox(FormatString(IDS_PICTURE_UNREADABLE, {dialog.GetPathName()}), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
    return;
  }
  sheet->SetBackground(std::move(picture));
  m_view.SetModified();
  m_view.InvalidateClientRect(nullptr, true);
}

void CPageCommands::OnSheetPassword() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  IDocumentUi* ui = UpperServices().ui;
  if (sheet == nullptr || ui == nullptr || IsProtected()) return;
  if (IsFirstSheet(sheet)) return;
  const std::optional<std::string> password =
      ui->AskNewPassword(LoadStringRes(IDS_SHEET_PASSWORD), sheet->GetSheetPassword());
  // No value means that no new password was given, and the old one stays.
  if (!password) return;
  sheet->SetSheetPassword(*password);
  m_view.SetModified();
}

// ---- update handlers ----

void CPageCommands::OnUpdateCopyPage(CCmdUI* cmdUi) { cmdUi->Enable(!IsProtected()); }
void CPageCommands::OnUpdatePastePage(CCmdUI* cmdUi) { cmdUi->Enable(CanPastePage()); }

void CPageCommands::OnUpdateDeletePage(CCmdUI* cmdUi) {
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  // With a single page left the item is disabled.
  cmdUi->Enable(!IsProtected() && sheet != nullptr && sheet->GetPageCount() > 1);
}

void CPageCommands::OnUpdateHeader(CCmdUI* cmdUi) {
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  // A checked item means the band exists, so choosing it again leads to the question whether to
  // delete it.
  cmdUi->SetCheck(sheet != nullptr && sheet->GetHeader() != nullptr ? 1 : 0);
}

void CPageCommands::OnUpdateFooter(CCmdUI* cmdUi) {
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  cmdUi->SetCheck(sheet != nullptr && sheet->GetFooter() != nullptr ? 1 : 0);
}

void CPageCommands::OnUpdateSheetPassword(CCmdUI* cmdUi) {
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  // Repeats the first-sheet rule of the command, so the item is grey where the command would
  // return at once.
  cmdUi->Enable(sheet != nullptr && !IsFirstSheet(sheet));
}
