// The page interface: the page layout of the active view's current sheet as
// a host program reads and changes it. Argument 0 is the interface; an empty
// one is reported and the command does nothing. Without a view or a sheet
// the getters answer the defaults of a new sheet and the setters do nothing.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "graphics/Image.h"
#include "graphics/PictureImport.h"
#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostResult.h"
#include "hostlib/UnitWnd.h"
#include "hostlib/ViewTarget.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Dib.h"
#include "platform/MessageBox.h"
#include "text/PageHeadFoot.h"
#include "text/TextFrame.h"
#include "text/TextObj.h"
#include "text/TextRow.h"
#include "text/TextTool.h"
#include "view/FrameMessages.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

enum Command {
  kGetSize = 27,
  kSetSize = 28,
  kGetMargin = 29,
  kSetMargin = 30,
  kGetOrient = 31,
  kSetOrient = 32,
  kShowPageMargin = 33,
  kInsertPageHeader = 34,
  kInsertPageFooter = 35,
  kGetPageHeader = 36,
  kSetPageHeader = 37,
  kGetPageFooter = 38,
  kSetPageFooter = 39,
  kDelPageHeader = 40,
  kDelPageFooter = 41,
  kAddPage = 42,
  kDeleteEmptyPage = 43,
  kCanDelCurPage = 44,
  kGetPageCount = 45,
  kSetCurPage = 46,
  kSetPageCaretPos = 47,
  kSetPageBkColor = 48,
  kSetPageImage = 49,
  kExportPageImage = 50,
  kPageSetting = 51,
  kDelCurPage = 121,
};

// The view commands the page interface hands on.
constexpr UINT kViewHeaderCommand = 33122;
constexpr UINT kViewFooterCommand = 33123;
constexpr UINT kViewAddPageCommand = 2915;
constexpr UINT kViewDeleteCurPageCommand = 33058;

// What a host reads when there is no sheet: a new sheet's page.
const SPageSetup kNoSheet{};
// In tenths of a millimetre, as the page sizes set below are: 279 mm. GetPageSize pairs it with
// kNoSheet's width.
constexpr int kNoSheetHeight = 2790;

// SetSize's paper codes, given with a width of -1; in millimetres.
struct SHostPaper {
  // Whole millimetres; SetPageSize multiplies them by ten for the sheet's unit.
  int code, widthMm, heightMm;
};
// Searched by code, so the order does not matter. Two codes may name one size, as 9 and 14 do, and
// 15 is 13 turned on its side.
constexpr SHostPaper kHostPapers[] = {
    {1, 297, 420},  {2, 210, 297},  {3, 148, 210},  {4, 250, 354},  {5, 182, 257},  {6, 215, 275},
    {7, 146, 215},  {8, 97, 151},   {9, 216, 279},  {10, 216, 355}, {11, 184, 266}, {12, 140, 216},
    {13, 279, 432}, {14, 216, 279}, {15, 432, 279}, {16, 216, 330},
};
// A width of this value says that the height argument holds a paper code and not a length.
constexpr int kPaperCodeWidth = -1;

// Null for three cases that the callers treat alike: no sheet, no band, or a band that is not a
// text object.
CTextObj* TextBand(const CWorkForm* sheet, CWorkForm::Band which) {
  return sheet != nullptr ? dynamic_cast<CTextObj*>(sheet->GetBand(which)) : nullptr;
}

void vexellib_fnIPageGetPageSize(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const CSize size = target.sheet != nullptr ? target.sheet->GetPageSize() : CSize(kNoSheet.width, kNoSheetHeight);
  // The two results are written independently, so an argument that is not a variable of this type
  // is passed over and the other one is still filled.
  if (auto* width = in.Variable<int32_t>(1)) *width = size.cx;
  if (auto* height = in.Variable<int32_t>(2)) *height = size.cy;
}

void vexellib_fnIPageSetPageSize(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  const CHostArgs in(count, args);
  // With neither length given there is nothing to change, and the unit is not called.
  if (target.sheet == nullptr || (!in.IsGiven(1) && !in.IsGiven(2))) return;
  const CSize current = target.sheet->GetPageSize();
  // A missing length keeps the sheet's present one: on a 2100 by 2970 page, a call that gives just
  // a height of 3500 asks for 2100 by 3500.
  int width = in.Int(1, current.cx);
  int height = in.Int(2, current.cy);
  // Both arguments must be given, since otherwise the sheet's present height would be looked up as
  // a paper code. Width -1 with height 2 finds 210 by 297 mm and becomes 2100 by 2970.
  if (in.IsGiven(1) && in.IsGiven(2) && width == kPaperCodeWidth) {
    const auto* paper = std::find_if(std::begin(kHostPapers), std::end(kHostPapers),
                                     [height](const SHostPaper& p) { return p.code == height; });
    // An unknown code leaves the page as it was, rather than passing -1 on as a width.
    if (paper == std::end(kHostPapers)) return;
    width = paper->widthMm * 10;
    height = paper->heightMm * 10;
  }
  // The unit refuses a page of no size or one the margins leave no room on.
  target.unit->SetPageSize(width, height);
}

void vexellib_fnIPageGetPageMargin(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  // The margins go out in the order left, top, right, bottom, the same order in which
  // SetPageMargin takes them in.
  const SPageMargins m = target.sheet != nullptr ? target.sheet->GetPageSetup().margins : kNoSheet.margins;
  CHostResult(result).PageMargin({m.left, m.top, m.right, m.bottom});
}

void vexellib_fnIPageSetPageMargin(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  const auto margin = CHostArgs(count, args).PageMargin(1);
  // An argument that holds no margin record changes nothing. A sheet implies a unit, so
  // target.unit needs no test of its own.
  if (target.sheet == nullptr || !margin) return;
  target.unit->SetPageMargins({margin->m_nLeft, margin->m_nTop, margin->m_nRight, margin->m_nBottom});
}

void vexellib_fnIPageGetPageOrient(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  // True means portrait. Landscape is the one value that answers false, so an orientation of
  // another value, or no sheet at all, reads as portrait.
  CHostResult(result).Logical(target.sheet == nullptr ||
                              target.sheet->GetPageSetup().orientation != int(PrintOrientation::kLandscape));
}

void vexellib_fnIPageSetPageOrient(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.sheet == nullptr) return;
  // The same sense as GetPageOrient's answer, so a host can hand back what it read; a missing
  // argument asks for portrait.
  const bool portrait = CHostArgs(count, args).Logical(1, true);
  target.unit->SetPageOrientation(portrait ? PrintOrientation::kPortrait : PrintOrientation::kLandscape);
}

void vexellib_fnIPageShowPageMargin(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.sheet == nullptr) return;
  // The flag belongs to the sheet, and a missing argument shows the margins.
  target.sheet->SetShowMargins(CHostArgs(count, args).Logical(1, true));
  RepaintView(target.view);
}

// The view's own command does the work here and takes no text from the host; SetPageHeader is the
// one that does.
void vexellib_fnIPageInsertPageHeader(SHostArg*, int32_t count, SHostArg* args) {
  SendViewCommand(count, args, kViewHeaderCommand);
}

void vexellib_fnIPageInsertPageFooter(SHostArg*, int32_t count, SHostArg* args) {
  SendViewCommand(count, args, kViewFooterCommand);
}

// An empty text is also the answer when the sheet has no such band or the band holds no text
// object, so a host cannot tell these from a band left empty.
void GetBandText(SHostArg* result, int32_t count, SHostArg* args, CWorkForm::Band which) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CTextObj* band = TextBand(target.sheet, which);
  CHostResult(result).Text(band != nullptr ? band->GetText() : std::string());
}

// A paragraph mark is a CR LF cell; a host may end its lines with LF alone.
std::string WithParagraphMarks(const std::string& plain) {
  std::string text;
  text.reserve(plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    // The byte before is looked up in the input, not in the output, so a CR the host sent is not
    // doubled. LF alone becomes CR LF, CR LF stays as it is, and two LFs in a row become two
    // marks.
    if (plain[i] == '\n' && (i == 0 || plain[i - 1] != '\r')) text += '\r';
    text += plain[i];
  }
  return text;
}

// Whether setting the alignment would change nothing: no row, nor the
// format the next row takes, has another.
bool HoldsAlignment(const CTextObj& band, int alignment) {
  // Asked before the rows, and it decides alone for a band that has none.
  if (band.GetDefaultParaFormat().m_nAlignment != alignment) return false;
  for (int i = 0; i < band.GetRowCount(); ++i)
    if (band.GetRow(i)->GetAlignment() != alignment) return false;
  return true;
}

// A frame lays its new text out once (a text object's own SetText lays it
// out again after), and a band that keeps its alignment is not laid out
// anew for it; an empty text leaves the band's text as it was.
void PutBandText(CViewServices* view, CTextObj& band, const std::string& text, int alignment) {
  // Null for a text object that is not a frame; it takes the other branch, as an empty text does.
  auto* frame = dynamic_cast<CTextFrame*>(&band);
  if (frame != nullptr && !text.empty())
    frame->SetText(view, text);
  else
    band.SetText(view, text);
  // Asked after the text is set, because the rows that count are those of the new text.
  if (!HoldsAlignment(band, alignment)) band.SetAlignment(view, alignment);
}

// The text is plain: line breaks become paragraph marks and nothing in it
// is read as markup. A band made here goes with one undo step.
void SetBandText(int32_t count, SHostArg* args, CWorkForm::Band which) {
  // Writes into the band the sheet has, or makes one and gives it to the sheet first. Both ways
  // end in PutBandText, so the text and alignment follow the same rules.
  const SViewTarget target = ViewTargetOf(count, args);
  const CHostArgs in(count, args);
  const int alignment = in.Int(2, 0);
  // An alignment outside 0 to 2 drops the whole call, text included; a missing one is 0.
  if (target.view == nullptr || target.sheet == nullptr || alignment < 0 || alignment > 2) return;
  const std::string text = WithParagraphMarks(in.Text(1));
  if (CTextObj* band = TextBand(target.sheet, which)) {
    // An edit open in the band is ended before the text it works on is replaced.
    band->EndEdit(target.view);
    PutBandText(target.view, *band, text, alignment);
    RepaintView(target.view);
    return;
  }
  auto made = std::make_unique<CPageHeadFoot>(target.sheet->GetDocument(), CRect());
  // Taken before the move below, which leaves the unique_ptr empty; from then on the sheet owns
  // the band and this pointer is how the rest of the function reaches it.
  CPageHeadFoot* band = made.get();
  const bool header = which == CWorkForm::Band::kHeader;
  if (header) {
    target.sheet->SetHeader(std::move(made));
  } else {
    target.sheet->SetFooter(std::move(made));
  }
  // The band was made with an empty rectangle. It gets its place from the sheet before the text
  // goes in, so that the text is laid out to the real width.
  band->UpdateRect(*target.sheet);
  PutBandText(target.view, *band, text, alignment);
  RepaintView(target.view);
  // Recorded once text and alignment are in place. The plain pointer is passed because the sheet
  // keeps the band, unlike in DeleteBand, where the record takes it over. The last argument is 1
  // for the header and 0 for the footer.
  target.view->UndoManager().RecordHeaderFooter(UndoMode::NewEdit, band, header ? 1 : 0);
  target.view->SetModified();
}

void DeleteBand(int32_t count, SHostArg* args, CWorkForm::Band which) {
  const SViewTarget target = ViewTargetOf(count, args);
  // Asks the sheet directly and not through TextBand, so a band that is not a text object can be
  // deleted too.
  if (target.view == nullptr || target.sheet == nullptr || target.sheet->GetBand(which) == nullptr) return;
  // The selection is cleared while the band is still on the sheet, so that the view does not go on
  // pointing at an object that has been taken out.
  target.view->Select(nullptr, false);
  // Ownership passes from the sheet to this function and then to the undo record, which keeps the
  // band alive so that it can be put back.
  std::unique_ptr<CBasicObj> band = target.sheet->TakeBand(which);
  RepaintView(target.view);
  target.view->UndoManager().RecordHeaderFooter(UndoMode::NewEdit, std::move(band),
                                                which == CWorkForm::Band::kHeader ? 1 : 0);
  target.view->SetModified();
}

void vexellib_fnIPageGetPageHeader(SHostArg* result, int32_t count, SHostArg* args) {
  GetBandText(result, count, args, CWorkForm::Band::kHeader);
}

void vexellib_fnIPageSetPageHeader(SHostArg*, int32_t count, SHostArg* args) {
  SetBandText(count, args, CWorkForm::Band::kHeader);
}

void vexellib_fnIPageGetPageFooter(SHostArg* result, int32_t count, SHostArg* args) {
  GetBandText(result, count, args, CWorkForm::Band::kFooter);
}

void vexellib_fnIPageSetPageFooter(SHostArg*, int32_t count, SHostArg* args) {
  SetBandText(count, args, CWorkForm::Band::kFooter);
}

void vexellib_fnIPageDelPageHeader(SHostArg*, int32_t count, SHostArg* args) {
  DeleteBand(count, args, CWorkForm::Band::kHeader);
}

void vexellib_fnIPageDelPageFooter(SHostArg*, int32_t count, SHostArg* args) {
  DeleteBand(count, args, CWorkForm::Band::kFooter);
}

void vexellib_fnIPageAddNewPage(SHostArg*, int32_t count, SHostArg* args) {
  SendViewCommand(count, args, kViewAddPageCommand);
}

void vexellib_fnIPageDeleteEmptyPage(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.sheet == nullptr) return;
  // Empty pages go first, so that the pagination that follows works on the pages that are left.
  target.sheet->RemoveEmptyPages(target.view);
  target.sheet->Repaginate(target.view);
}

void vexellib_fnIPageCanDelCurPage(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  // The last page cannot be deleted, so more than one is needed, and a protected view refuses
  // whatever the count.
  CHostResult(result).Logical(target.view != nullptr && target.view->GetProtectMode() == 0 &&
                              target.sheet != nullptr && target.sheet->GetPageCount() > 1);
}

void vexellib_fnIPageGetPageCount(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  // The answer is a 16-bit number, and 0 when there is no sheet.
  CHostResult(result).Short(int16_t(target.sheet != nullptr ? target.sheet->GetPageCount() : 0));
}

// Null when the view's text tool is missing or of another class, so callers test the result. The
// view itself must not be null.
CTextTool* TextToolOf(CTableView* view) { return dynamic_cast<CTextTool*>(view->GetTextTool()); }

void vexellib_fnIPageSetCurPage(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.view == nullptr || target.sheet == nullptr) return;
  const int number = CHostArgs(count, args).Int(1, 0);
  // The host counts pages from 1. A missing number reads as 0 and, like one for which the sheet
  // has no page, leaves the view where it is.
  CTablePage* page = number >= 1 ? target.sheet->GetPage(number - 1) : nullptr;
  if (page == nullptr) return;
  target.view->SetCurrentPage(page, 1);
  CTextTool* tool = TextToolOf(target.view);
  const auto* column = page->GetColumnCount() > 0 ? dynamic_cast<CTextObj*>(page->GetColumn(0)) : nullptr;
  // The caret goes to the very start of the page's first column: row 0, run 0, position 0. A page
  // without a text column still becomes the current one, but the caret is not set.
  if (tool != nullptr && column != nullptr) tool->SetCaret(target.view, ChainPos{column->GetChainId(), {0, 0, 0}});
  // Mode and factor are passed back as they are, so the zoom does not change. The caret is updated
  // after this call and not before it.
  target.view->SetZoom(target.view->GetZoomMode(), target.view->GetZoom());
  if (tool != nullptr) tool->UpdateCaret(target.view);
}

// The caret's place in a row for a column counted from 1 in characters:
// a leading paragraph mark is not one of them. A column past the row's end
// puts the caret at its end; a row without runs has no place.
std::optional<TextPos> PlaceInRow(const CTextRow& row, int rowIndex, int column) {
  if (row.GetRunCount() == 0) return std::nullopt;
  // Positions count two for each character, and a leading paragraph mark takes two more. Column 5
  // gives 8, or 10 in a row that starts a paragraph; a column below 1 counts as 1.
  int remaining = 2 * (std::max(column, 1) - 1) + (row.StartsParagraph() ? 2 : 0);
  for (int run = 0; run < row.GetRunCount(); ++run) {
    const int length = row.GetSentence(run)->GetSenLength();
    // With runs of length 6 and 4 and no mark, column 5 starts at 8, leaves 6 behind and lands at
    // position 2 of run 1. Column 4 gives 6 and stays at the end of run 0, because a place between
    // two runs belongs to the earlier one.
    if (remaining <= length) return TextPos{rowIndex, run, remaining};
    remaining -= length;
  }
  // Reached when the column lies past the last run. The early return for a row without runs is
  // what keeps this index from being -1.
  const int last = row.GetRunCount() - 1;
  return TextPos{rowIndex, last, row.GetSentence(last)->GetSenLength()};
}

void vexellib_fnIPageSetPageCaretPos(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  CTextTool* tool = target.view != nullptr ? TextToolOf(target.view) : nullptr;
  if (tool == nullptr || target.sheet == nullptr) return;
  const CHostArgs in(count, args);
  // The text tool becomes current and the selection is dropped before the page number is looked
  // at, so both happen even when the page does not exist.
  target.view->SetCurrentTool(tool);
  tool->CancelSelection(target.view, true);
  CTablePage* page = target.sheet->GetPage(in.Int(1, 0) - 1);
  if (page == nullptr) return;
  // The page stays current even if the box or row asked for below is not found.
  target.view->SetCurrentPage(page, 1);
  const int box = in.Int(2, 0) - 1;
  // Boxes are the page's columns, counted from 1 by the host. The range is tested here before the
  // column is asked for, and a column that holds no text counts as not found.
  auto* text = box >= 0 && box < page->GetColumnCount() ? dynamic_cast<CTextObj*>(page->GetColumn(box)) : nullptr;
  const int rowIndex = in.Int(3, 0) - 1;
  const CTextRow* row = text != nullptr ? text->GetRow(rowIndex) : nullptr;
  if (row == nullptr) return;
  // A missing column means the first character. When the row has no place for the caret, it stays
  // where it was and is just updated.
  if (const std::optional<TextPos> at = PlaceInRow(*row, rowIndex, in.Int(4, 1))) {
    tool->SetCaret(target.view, ChainPos{text->GetChainId(), *at});
  }
  tool->UpdateCaret(target.view);
}

// Switching invalidation off and on again leaves it on, whatever the host
// had set, and repaints the view once.
void ResetInvalidation(CTableView* view) {
  if (view == nullptr) return;
  view->SetInvalidationEnabled(false);
  view->SetInvalidationEnabled(true);
}

void vexellib_fnIPageSetPageColor(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  const CHostArgs in(count, args);
  // Without this test a missing argument would be taken as 0, which is black.
  if (target.sheet == nullptr || !in.IsGiven(1)) return;
  // Stored as given: the host's colour is the sheet's.
  target.sheet->SetBackgroundColor(COLORREF(in.Int(1, 0)));
  // The background picture is dropped, so that the colour is what remains to be seen.
  target.sheet->SetBackground(nullptr);
  ResetInvalidation(target.view);
}

// The picture is the sheet's, sized to the page; false when the file gives
// none, and the sheet keeps what it had.
void vexellib_fnIPageSetPageImage(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  std::unique_ptr<CImage> picture;
  if (target.sheet != nullptr) picture = PictureImport::CreateImageFromFile(in.Text(1));
  // One test covers both a missing sheet and a file that gave no picture. Past it the sheet is
  // known to exist, since no picture is loaded without one.
  if (picture == nullptr) {
    CHostResult(result).Logical(false);
    return;
  }
  // Set before the move below, after which this pointer is empty. A missing mode centres the
  // picture.
  picture->SetDisplayMode(in.Short(2, CImage::kCentred));
  target.sheet->SetBackground(std::move(picture));
  ResetInvalidation(target.view);
  CHostResult(result).Logical(true);
}

constexpr int kMinExportScale = 10;
constexpr int kMaxExportScale = 400;

// False also when the picture could not be made or written: the host must
// not take a missing file for a page.
void vexellib_fnIPageExportPageImage(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const std::string path = in.Text(1);
  const int number = in.Int(2, 0);
  // Null unless there is a view to draw with, a sheet, and a page of that number counted from 1; a
  // missing number reads as 0 and finds none.
  CTablePage* page = target.view != nullptr && target.sheet != nullptr && number >= 1
                         ? target.sheet->GetPage(number - 1)
                         : nullptr;
  if (path.empty() || page == nullptr) {
    CHostResult(result).Logical(false);
    return;
  }
  // Out-of-range scales are pulled to the nearest limit and not refused: 5 becomes 10 and 1000
  // becomes 400. A missing scale is 100.
  const int scale = std::clamp(in.Int(3, 100), kMinExportScale, kMaxExportScale);
  const std::unique_ptr<CDib> bitmap = page->CreateBitmap(target.view, scale, in.Logical(4, false), false);
  bool written = bitmap != nullptr && bitmap->WriteBmpFile(path, nullptr);
  // The user is told about a failed write alone; when no bitmap could be made, the false answer is
  // the only sign.
  if (bitmap != nullptr && !written) AfxMessageBox(path + " : Write file error!");
  CHostResult(result).Logical(written);
}

void vexellib_fnIPagePageSetting(SHostArg*, int32_t count, SHostArg* args) {
  SendViewCommand(count, args, ID_PAGE_SETUP);
}

void vexellib_fnIPageDeleteCurPage(SHostArg*, int32_t count, SHostArg* args) {
  SendViewCommand(count, args, kViewDeleteCurPageCommand);
}

}  // namespace

// The handlers are local to this file, so the host reaches them through these entries alone. Each
// value of Command has its line here, and a new one needs one too.
void RegisterPageCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnIPageGetPageSize>(kGetSize);
  registry.Add<vexellib_fnIPageSetPageSize>(kSetSize);
  registry.Add<vexellib_fnIPageGetPageMargin>(kGetMargin);
  registry.Add<vexellib_fnIPageSetPageMargin>(kSetMargin);
  registry.Add<vexellib_fnIPageGetPageOrient>(kGetOrient);
  registry.Add<vexellib_fnIPageSetPageOrient>(kSetOrient);
  registry.Add<vexellib_fnIPageShowPageMargin>(kShowPageMargin);
  registry.Add<vexellib_fnIPageInsertPageHeader>(kInsertPageHeader);
  registry.Add<vexellib_fnIPageInsertPageFooter>(kInsertPageFooter);
  registry.Add<vexellib_fnIPageGetPageHeader>(kGetPageHeader);
  registry.Add<vexellib_fnIPageSetPageHeader>(kSetPageHeader);
  registry.Add<vexellib_fnIPageGetPageFooter>(kGetPageFooter);
  registry.Add<vexellib_fnIPageSetPageFooter>(kSetPageFooter);
  registry.Add<vexellib_fnIPageDelPageHeader>(kDelPageHeader);
  registry.Add<vexellib_fnIPageDelPageFooter>(kDelPageFooter);
  registry.Add<vexellib_fnIPageAddNewPage>(kAddPage);
  registry.Add<vexellib_fnIPageDeleteEmptyPage>(kDeleteEmptyPage);
  registry.Add<vexellib_fnIPageCanDelCurPage>(kCanDelCurPage);
  registry.Add<vexellib_fnIPageGetPageCount>(kGetPageCount);
  registry.Add<vexellib_fnIPageSetCurPage>(kSetCurPage);
  registry.Add<vexellib_fnIPageSetPageCaretPos>(kSetPageCaretPos);
  registry.Add<vexellib_fnIPageSetPageColor>(kSetPageBkColor);
  registry.Add<vexellib_fnIPageSetPageImage>(kSetPageImage);
  registry.Add<vexellib_fnIPageExportPageImage>(kExportPageImage);
  registry.Add<vexellib_fnIPagePageSetting>(kPageSetting);
  registry.Add<vexellib_fnIPageDeleteCurPage>(kDelCurPage);
}
