// The view's operations that live in its command groups, where the other
// layers, the host and the frame find them.

#include "view/TableViewGroups.h"

#include "view/TableView.h"

// Carries out view methods by handing each call to the command group that holds the code, and
// passes back that group's result. Groups().Get<X>() finds the group by its type with std::get on
// a tuple, so a class that is missing from the CTableViewGroups list, or listed twice, fails to
// compile. Get returns a reference into the tuple, not a copy, so methods that name the same group
// work on the same object. A few entries differ: GetUnitWnd walks the parent windows,
// GetFormulaInput goes through GetFormulaDlg, and the two menu builders call static functions.
void CTableView::InsertSymbol() { Groups().Get<CDocumentCommands>().InsertSymbol(); }

// The seal entries return nothing, so a caller can't tell from the call whether a seal was
// inserted or changed.
void CTableView::OnInsertRoundSeal() { Groups().Get<CSealCommands>().OnInsertRoundSeal(); }
void CTableView::OnInsertSquareSeal() { Groups().Get<CSealCommands>().OnInsertSquareSeal(); }
void CTableView::OnEditSeal() { Groups().Get<CSealCommands>().OnEditSeal(); }
void CTableView::OnSetSealPassword() { Groups().Get<CSealCommands>().OnSetSealPassword(); }

CTableChart* CTableView::CreateAxisChartByColumns(CTableFrame& table, int type) {
  return Groups().Get<CChartCommands>().CreateAxisChartByColumns(table, type);
}
// The two ints at the end sit side by side, and swapping them compiles silently: (table, 2, "T",
// 1, 0) means type 2, answerYes 1 and showMessage 0. The pie version below has the same tail but
// takes no type.
CTableChart* CTableView::CreateAxisChartByRows(CTableFrame& table, int type, const std::string& title, int answerYes,
                                               int showMessage) {
  return Groups().Get<CChartCommands>().CreateAxisChartByRows(table, type, title, answerYes, showMessage);
}
CTableChart* CTableView::CreatePieChartByRow(CTableFrame& table, const std::string& title, int answerYes,
                                             int showMessage) {
  return Groups().Get<CChartCommands>().CreatePieChartByRow(table, title, answerYes, showMessage);
}
CTableChart* CTableView::CreatePieChartByColumn(CTableFrame& table) {
  return Groups().Get<CChartCommands>().CreatePieChartByColumn(table);
}
void CTableView::OnChartType(UINT id) { Groups().Get<CChartCommands>().OnChartType(id); }
// Takes the update object by reference, while OnUpdateInsertChart below takes a pointer and passes
// it on unchecked.
void CTableView::OnUpdateChartType(CCmdUI& ui) { Groups().Get<CChartCommands>().OnUpdateChartType(ui); }
void CTableView::OnInsertChart() { Groups().Get<CChartCommands>().OnInsertChart(); }
void CTableView::OnUpdateInsertChart(CCmdUI* ui) { Groups().Get<CChartCommands>().OnUpdateInsertChart(ui); }
// Both message parameters go on undecoded, and the group's LRESULT goes back as the answer to the
// message.
LRESULT CTableView::OnChartRequest(WPARAM wParam, LPARAM lParam) {
  return Groups().Get<CChartCommands>().OnChartRequest(wParam, lParam);
}

void CTableView::OnTrackRevisions() { Groups().Get<CRevisionCommands>().OnTrackRevisions(); }
void CTableView::OnCheckEmends() { Groups().Get<CRevisionCommands>().OnCheckEmends(); }
// Not const, unlike GetFormulaDlg, GetFindDlg and GetReplaceDlg, so it can't be called through a
// const view.
CCheckEmendDlg* CTableView::GetCheckEmendDlg() { return Groups().Get<CRevisionCommands>().GetCheckEmendDlg(); }

// Get is a non-const method, so Groups() has to hand out a modifiable list even from a const view.
// The const on this and the queries below therefore doesn't keep the group from changing its own
// state.
CTableFrame* CTableView::GetSelectedTable() const { return Groups().Get<CTableCommands>().GetSelectedTable(); }
bool CTableView::CanInsRowBefore() const { return Groups().Get<CTableCommands>().CanInsRowBefore(); }
bool CTableView::CanDelCurRow() const { return Groups().Get<CTableCommands>().CanDelCurRow(); }
bool CTableView::CanDelCurCol() const { return Groups().Get<CTableCommands>().CanDelCurCol(); }
bool CTableView::CanUniteCell() const { return Groups().Get<CTableCommands>().CanUniteCell(); }
bool CTableView::CanHorDiv() const { return Groups().Get<CTableCommands>().CanHorDiv(); }
bool CTableView::CanVerDiv() const { return Groups().Get<CTableCommands>().CanVerDiv(); }
bool CTableView::CanHorMerge() const { return Groups().Get<CTableCommands>().CanHorMerge(); }
// Four ints in a row that the compiler can't tell apart: InsertTable(3, 5, 20, 80) asks for 3 rows
// and 5 columns, with row height 20 and column width 80.
CTableFrame* CTableView::InsertTable(int rows, int cols, int rowHeight, int colWidth) {
  return Groups().Get<CTableCommands>().InsertTable(rows, cols, rowHeight, colWidth);
}
void CTableView::OnTableAutoFormat() { Groups().Get<CTableCommands>().OnTableAutoFormat(); }

bool CTableView::CanVerMerge() const { return Groups().Get<CTableCommands>().CanVerMerge(); }
void CTableView::OnFormulaInput() { Groups().Get<CCellCommands>().OnFormulaInput(); }
void CTableView::CloseFormulaDlg() { Groups().Get<CCellCommands>().CloseFormulaDlg(); }
CFormulaDlg* CTableView::GetFormulaDlg() const { return Groups().Get<CCellCommands>().GetFormulaDlg(); }
// The same dialog as GetFormulaDlg, converted to its ICellReferenceInput base, so callers that
// only feed in cell references needn't know the dialog class. The conversion keeps null as null,
// so test the result before use.
ICellReferenceInput* CTableView::GetFormulaInput() const { return GetFormulaDlg(); }

void CTableView::ShowBuiltinMenu(CPoint point) { Groups().Get<CContextMenus>().ShowBuiltinMenu(point); }
void CTableView::ShowUserMenu(CPoint point) { Groups().Get<CContextMenus>().ShowUserMenu(point); }
// Static in the group, so it works from the lines alone and needs no group object. The caller owns
// the returned menu.
std::unique_ptr<CMenuData> CTableView::BuildUserMenu(const std::vector<std::string>& lines) {
  return CContextMenus::BuildUserMenu(lines);
}
// Takes the content of a menu file, not its path, so the file has to be read beforehand. Ownership
// passes to the caller, as with BuildUserMenu.
std::unique_ptr<CMenuData> CTableView::ReadUserMenu(const std::vector<uint8_t>& fileBytes) {
  return CContextMenus::ReadUserMenu(fileBytes);
}
const CMenuData* CTableView::GetUserMenu() const { return Groups().Get<CContextMenus>().GetUserMenu(); }

// Font name and size are set through the combo group, whereas bold, colour and the other character
// formats below go to CFormatCommands.
void CTableView::SetSelFontName(const std::string& face) { Groups().Get<CFormatCombos>().SetSelFontName(face); }
void CTableView::SetSelFontSize(int sizeCode) { Groups().Get<CFormatCombos>().SetSelFontSize(sizeCode); }
// The input handlers call this after a mouse release, a double click or a key handled by the text
// tool or active object, as these can leave the caret or selection in text of another font.
void CTableView::ReportSelFont() { Groups().Get<CFormatCombos>().ReportSelFont(); }
void CTableView::SetSelBold(int flag) { Groups().Get<CFormatCommands>().SetSelBold(flag); }
void CTableView::SetSelItalic(int flag) { Groups().Get<CFormatCommands>().SetSelItalic(flag); }
void CTableView::SetSelUnderline(int flag) { Groups().Get<CFormatCommands>().SetSelUnderline(flag); }
void CTableView::SetSelStrikeOut(int flag) { Groups().Get<CFormatCommands>().SetSelStrikeOut(flag); }
void CTableView::SetSelTextType(int script) { Groups().Get<CFormatCommands>().SetSelTextType(script); }
void CTableView::SetSelTextColor(COLORREF color) { Groups().Get<CFormatCommands>().SetSelTextColor(color); }
void CTableView::SetSelTextShading(int flag) { Groups().Get<CFormatCommands>().SetSelTextShading(flag); }
void CTableView::SetParaAlign(int alignment) { Groups().Get<CFormatCommands>().SetParaAlign(alignment); }
void CTableView::SetParaIndent(int flag) { Groups().Get<CFormatCommands>().SetParaIndent(flag); }
// Read from CFormatCommands although SetSelFontName writes through CFormatCombos, so a change to
// how the font name is handled has to look at both groups.
std::string CTableView::GetSelFontName() const { return Groups().Get<CFormatCommands>().GetSelFontName(); }
int CTableView::GetParaAlign() const { return Groups().Get<CFormatCommands>().GetParaAlign(); }
bool CTableView::CanSetParagraph() const { return Groups().Get<CFormatCommands>().CanSetParagraph(); }
bool CTableView::HasTextSelection() const { return Groups().Get<CFormatCommands>().HasTextSelection(); }
// Goes up two levels, from the view to its frame and on to the frame's parent. The result is null
// when the view has no parent or the frame has none.
CWnd* CTableView::GetUnitWnd() const {
  const CWnd* frame = GetParent();
  return frame != nullptr ? frame->GetParent() : nullptr;
}

void CTableView::OnPageSetup() { Groups().Get<CPageSetupCommand>().OnPageSetup(); }
bool CTableView::CanPastePage() const { return Groups().Get<CPageCommands>().CanPastePage(); }
CFindDlg* CTableView::GetFindDlg() const { return Groups().Get<CFindCommands>().GetFindDlg(); }
CReplaceDlg* CTableView::GetReplaceDlg() const { return Groups().Get<CFindCommands>().GetReplaceDlg(); }

// In the MFC printing sequence a false result ends the job before OnBeginPrinting is reached.
bool CTableView::OnPreparePrinting(CPrintInfo* info) { return Groups().Get<CPrintCommands>().OnPreparePrinting(info); }
void CTableView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  Groups().Get<CPrintCommands>().OnBeginPrinting(dc, info);
}
void CTableView::OnPreparePrinterDC(CDC* dc, CPrintInfo* info) {
  Groups().Get<CPrintCommands>().OnPreparePrinterDC(dc, info);
}
void CTableView::OnEndPrinting(CDC* dc, CPrintInfo* info) { Groups().Get<CPrintCommands>().OnEndPrinting(dc, info); }
void CTableView::OnEndPrintPreview() { Groups().Get<CPrintCommands>().OnEndPrintPreview(); }
void CTableView::OnFilePrint() { Groups().Get<CPrintCommands>().OnFilePrint(); }
bool CTableView::LastPrintJobPrinted() const { return Groups().Get<CPrintCommands>().LastJobPrinted(); }
void CTableView::ForgetLastPrintJob() { Groups().Get<CPrintCommands>().ForgetLastJob(); }
// dc and info are the caller's own objects, passed by reference, so what the group changes in info
// is seen by the caller afterwards.
bool CTableView::PrintPages(CPrinterDC& dc, CPrintInfo& info, CPrintingDlg* status) {
  return Groups().Get<CPrintCommands>().PrintPages(dc, info, status);
}
void CTableView::ResetPrintSettings() { Groups().Get<CPrintCommands>().ResetPrintSettings(); }
void CTableView::BeginPreviewMode() { Groups().Get<CPrintCommands>().BeginPreviewMode(); }
// Returns a reference, so assigning through it changes the settings themselves. Copy the struct
// first if the old values are needed again.
SPrintSettings& CTableView::PrintSettings() { return Groups().Get<CPrintCommands>().PrintSettings(); }
void CTableView::SetShowPrintSettings(bool on) { Groups().Get<CPrintCommands>().SetShowPrintSettings(on); }
bool CTableView::IsShowPrintSettings() const { return Groups().Get<CPrintCommands>().IsShowPrintSettings(); }

void CTableView::LockSelection(int value) { Groups().Get<CObjectLayoutCommands>().LockSelection(value); }
void CTableView::SetObjectMode(int mode) { Groups().Get<CObjectLayoutCommands>().SetObjectMode(mode); }
bool CTableView::MakeObjectFollowText() { return Groups().Get<CObjectLayoutCommands>().MakeObjectFollowText(); }
// In spite of the name, the data goes to the picture group's InsertImageFromData, so it is taken
// in as an image.
bool CTableView::InsertOleFromData(const CDataObject& data) {
  return Groups().Get<CPictureCommands>().InsertImageFromData(data);
}
// The effect is fixed to DROPEFFECT_COPY, so a drop through this entry is handed on as a copy,
// never as a move. The point is passed in view pixels, without conversion to layout coordinates.
bool CTableView::OnDrop(const CDataObject& data, CPoint pointPx) {
  return Groups().Get<CClipboardCommands>().OnDrop(data, DROPEFFECT_COPY, pointPx);
}
void CTableView::StartObjectDrag() { Groups().Get<CClipboardCommands>().StartObjectDrag(); }
