#include "view/TableView.h"

#include "dialogs/InputPasswordDlg.h"
#include "model/BasicObj.h"
#include "model/ObjectClipboard.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/ComboBox.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/PrintPreviewView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int IDS_SEAL_PASSWORD = 41688;  // 印章密码
constexpr int IDS_SEAL_PASSWORD_PROMPT = 42092;  // 请输入印章使用密码:
constexpr int kWholePageMode = 4;
constexpr UINT kMessageUpdateRuler = 0x824A;
constexpr UINT kCloseFileCommand = 0xE102;
}  // namespace

BEGIN_MESSAGE_MAP(CTableView, CScrollView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_MESSAGE(WM_IME_COMPOSITION, &CTableView::OnImeComposition)
  ON_MESSAGE(kMessageInsertChar, &CTableView::OnMessageInsertChar)
  ON_COMMAND(ID_INSERT_CHART, &CTableView::OnInsertChart)
  ON_UPDATE_COMMAND_UI(ID_INSERT_CHART, &CTableView::OnUpdateInsertChart)
  ON_MESSAGE(kMessageChartRequest, &CTableView::OnChartRequest)
  ON_COMMAND_RANGE(ID_CHART_TYPE_FIRST, ID_CHART_TYPE_LAST, &CTableView::OnChartType)
  ON_UPDATE_COMMAND_UI_RANGE(ID_CHART_TYPE_FIRST, ID_CHART_TYPE_LAST, &CTableView::OnUpdateChartTypeItem)
  ON_COMMAND_RANGE(ID_TEXT_SELECT_LEFT, ID_TEXT_SELECT_DOWN, &CTableView::OnTextCommand)
  ON_COMMAND_RANGE(ID_TEXT_SELECT_TO_DOC_START, ID_TEXT_SELECT_TO_LINE_START, &CTableView::OnTextCommand)
  ON_COMMAND_RANGE(ID_TEXT_MOVE_TO_DOC_START, ID_TEXT_MOVE_TO_DOC_END, &CTableView::OnTextCommand)
  ON_COMMAND_RANGE(ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, &CTableView::OnTextCommand)
  ON_COMMAND(ID_EDIT_COPY, &CTableView::OnEditCopy)
  ON_COMMAND(ID_EDIT_CUT, &CTableView::OnEditCut)
  ON_COMMAND(ID_EDIT_PASTE, &CTableView::OnEditPaste)
  ON_COMMAND(ID_EDIT_UNDO, &CTableView::OnEditUndo)
  ON_COMMAND(ID_EDIT_REDO, &CTableView::OnEditRedo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CTableView::OnUpdateEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CTableView::OnUpdateEditRedo)
  ON_COMMAND_RANGE(ID_SWITCH_WORKFORM_FIRST, ID_SWITCH_WORKFORM_LAST, &CTableView::OnSwitchWorkForm)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SWITCH_WORKFORM_FIRST, ID_SWITCH_WORKFORM_LAST, &CTableView::OnUpdateSwitchWorkForm)
  ON_COMMAND(ID_TOGGLE_OVERWRITE, &CTableView::OnToggleOverwrite)
  ON_UPDATE_COMMAND_UI(ID_TOGGLE_OVERWRITE, &CTableView::OnUpdateOverwrite)
  ON_COMMAND(ID_SAME_HOR_SPACING, &CTableView::OnSameHorSpacing)
  ON_COMMAND(ID_SAME_VER_SPACING, &CTableView::OnSameVerSpacing)
  ON_COMMAND(ID_SAME_WIDTH, &CTableView::OnSameWidth)
  ON_COMMAND(ID_SAME_HEIGHT, &CTableView::OnSameHeight)
  ON_COMMAND(ID_SAME_SIZE, &CTableView::OnSameSize)
  ON_UPDATE_COMMAND_UI(ID_SAME_HOR_SPACING, &CTableView::OnUpdateNeedsThree)
  ON_UPDATE_COMMAND_UI(ID_SAME_VER_SPACING, &CTableView::OnUpdateNeedsThree)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SAME_WIDTH, ID_SAME_SIZE, &CTableView::OnUpdateNeedsTwo)
  ON_COMMAND(ID_REFLOW_PAGES, &CTableView::OnReflowPages)
  ON_COMMAND(ID_SET_SEAL_PASSWORD, &CTableView::OnSetSealPassword)
  ON_COMMAND(ID_TRACK_REVISIONS, &CTableView::OnTrackRevisions)
  ON_UPDATE_COMMAND_UI(ID_TRACK_REVISIONS, &CTableView::OnUpdateTrackRevisions)
  ON_COMMAND(ID_CHECK_EMENDS, &CTableView::OnCheckEmends)
  ON_COMMAND(ID_FILL_AUTO, &CTableView::OnFillAuto)
  ON_COMMAND(ID_FILL_REPEAT, &CTableView::OnFillRepeat)
  ON_COMMAND(ID_FILL_ARITHMETIC, &CTableView::OnFillArithmetic)
  ON_COMMAND(ID_FILL_GEOMETRIC, &CTableView::OnFillGeometric)
  ON_COMMAND(ID_FILL_SHOW_LISTS, &CTableView::OnFillShowLists)
  ON_UPDATE_COMMAND_UI(ID_FILL_AUTO, &CTableView::OnUpdateFill)
  ON_UPDATE_COMMAND_UI(ID_FILL_REPEAT, &CTableView::OnUpdateFill)
  ON_UPDATE_COMMAND_UI(ID_FILL_ARITHMETIC, &CTableView::OnUpdateFill)
  ON_UPDATE_COMMAND_UI(ID_FILL_GEOMETRIC, &CTableView::OnUpdateFill)
  ON_COMMAND(ID_TABLE_VER_MERGE, &CTableView::OnVerMerge)
  ON_UPDATE_COMMAND_UI(ID_TABLE_VER_MERGE, &CTableView::OnUpdateVerMerge)
  ON_COMMAND(ID_TABLE_LOCK_CELLS, &CTableView::OnLockCells)
  ON_UPDATE_COMMAND_UI(ID_TABLE_LOCK_CELLS, &CTableView::OnUpdateLockCells)
  ON_UPDATE_COMMAND_UI(ID_TABLE_NO_COMMAND, &CTableView::OnUpdateNeverEnabled)
  ON_COMMAND(ID_INSERT_CELL_NOTE, &CTableView::OnInsertCellNote)
  ON_COMMAND(ID_EDIT_CELL_NOTE, &CTableView::OnEditCellNote)
  ON_COMMAND(ID_DELETE_CELL_NOTE, &CTableView::OnDeleteCellNote)
  ON_UPDATE_COMMAND_UI(ID_INSERT_CELL_NOTE, &CTableView::OnUpdateInsertCellNote)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CELL_NOTE, &CTableView::OnUpdateCellNote)
  ON_UPDATE_COMMAND_UI(ID_DELETE_CELL_NOTE, &CTableView::OnUpdateCellNote)
  ON_COMMAND(ID_TABLE_ROW_HEIGHT, &CTableView::OnRowHeight)
  ON_COMMAND(ID_TABLE_COL_WIDTH, &CTableView::OnColWidth)
  ON_UPDATE_COMMAND_UI(ID_TABLE_ROW_HEIGHT, &CTableView::OnUpdateTableActive)
  ON_UPDATE_COMMAND_UI(ID_TABLE_COL_WIDTH, &CTableView::OnUpdateTableActive)
  ON_COMMAND(ID_TABLE_ERASE_LINES, &CTableView::OnEraseLines)
  ON_UPDATE_COMMAND_UI(ID_TABLE_ERASE_LINES, &CTableView::OnUpdateEraseLines)
  ON_COMMAND(ID_CLEAR_FILLED_CELLS, &CTableView::OnClearFilledCells)
  ON_COMMAND(ID_SET_FIELD_NAME, &CTableView::OnSetFieldName)
  ON_COMMAND(ID_FORMULA_INPUT, &CTableView::OnFormulaInput)
  ON_UPDATE_COMMAND_UI(ID_FORMULA_INPUT, &CTableView::OnUpdateFormulaInput)
  ON_WM_RBUTTONDOWN()
  ON_WM_TIMER()
  ON_COMMAND_RANGE(ID_USER_MENU_FIRST, ID_USER_MENU_LAST, &CTableView::OnUserMenuCommand)
  ON_CBN_SELCHANGE(ID_FONT_NAME_COMBO, &CTableView::OnFontNameChange)
  ON_CBN_SELCHANGE(ID_FONT_SIZE_COMBO, &CTableView::OnFontSizeChange)
  ON_CBN_SELCHANGE(ID_ZOOM_COMBO, &CTableView::OnZoomChange)
  ON_COMMAND(ID_FILE_PRINT, &CTableView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CTableView::OnFilePrintDirect)
  ON_COMMAND(ID_PAGE_SETUP, &CTableView::OnPageSetup)
  ON_COMMAND_RANGE(2918, 2918, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2918, 2918, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2919, 2919, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2919, 2919, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2926, 2926, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2926, 2926, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2927, 2927, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2927, 2927, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2928, 2928, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2928, 2928, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2929, 2929, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2929, 2929, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2930, 2930, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2930, 2930, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2932, 2932, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2932, 2932, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2933, 2933, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2933, 2933, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2935, 2935, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2935, 2935, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2936, 2936, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2936, 2936, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2978, 2978, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2978, 2978, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2979, 2979, &CTableView::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2979, 2979, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND(2931, &CTableView::OnSplitCell)
  ON_UPDATE_COMMAND_UI_RANGE(2931, 2931, &CTableView::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(ID_TABLE_PERCENT_STYLE, ID_TABLE_DECREASE_DECIMALS, &CTableView::OnNumberStyle)
  ON_COMMAND_RANGE(ID_TABLE_MONEY_STYLE, ID_TABLE_MONEY_STYLE, &CTableView::OnNumberStyle)
  ON_COMMAND_RANGE(ID_TABLE_AMOUNT_STYLE, ID_TABLE_AMOUNT_STYLE, &CTableView::OnNumberStyle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_PERCENT_STYLE, ID_TABLE_DECREASE_DECIMALS, &CTableView::OnUpdateNumberStyle)
  ON_UPDATE_COMMAND_UI(ID_TABLE_MONEY_STYLE, &CTableView::OnUpdateNumberStyle)
  ON_UPDATE_COMMAND_UI(ID_TABLE_AMOUNT_STYLE, &CTableView::OnUpdateNumberStyle)
  ON_COMMAND(ID_TABLE_DRAW_LINES, &CTableView::OnToggleLineDrawing)
  ON_UPDATE_COMMAND_UI(ID_TABLE_DRAW_LINES, &CTableView::OnUpdateToggleLineDrawing)
  ON_COMMAND_RANGE(ID_TABLE_HOR_DIVIDE, ID_TABLE_HOR_DIVIDE, &CTableView::OnDivideTable)
  ON_COMMAND_RANGE(ID_TABLE_VER_DIVIDE, ID_TABLE_VER_DIVIDE, &CTableView::OnDivideTable)
  ON_UPDATE_COMMAND_UI(ID_TABLE_HOR_DIVIDE, &CTableView::OnUpdateDivideTable)
  ON_UPDATE_COMMAND_UI(ID_TABLE_VER_DIVIDE, &CTableView::OnUpdateDivideTable)
  ON_COMMAND(ID_TABLE_HOR_MERGE, &CTableView::OnMergeTables)
  ON_UPDATE_COMMAND_UI(ID_TABLE_HOR_MERGE, &CTableView::OnUpdateMergeTables)
  ON_UPDATE_COMMAND_UI(ID_TABLE_COMPUTE, &CTableView::OnUpdateTableSelected)
  ON_COMMAND(ID_TABLE_FILL_FORMULA, &CTableView::OnFormulaFill)
  ON_COMMAND(ID_TABLE_INSERT, &CTableView::OnInsertTableDialog)
  ON_UPDATE_COMMAND_UI(ID_TABLE_BORDER_LINES, &CTableView::OnUpdateBorderLines)
  ON_COMMAND(ID_TABLE_SORT, &CTableView::OnSortDialog)
  ON_UPDATE_COMMAND_UI(ID_TABLE_SORT, &CTableView::OnUpdateSortDialog)
  ON_COMMAND(ID_TABLE_AUTO_FORMAT, &CTableView::OnTableAutoFormat)
  ON_MESSAGE(kMessageInsertTable, &CTableView::OnInsertTableRequest)
  ON_MESSAGE(ID_TABLE_INSERT, &CTableView::OnInsertTableDialogRequest)
  ON_MESSAGE(ID_TABLE_COMPUTE, &CTableView::OnComputeRequest)
  ON_MESSAGE(ID_TABLE_BORDER_LINES, &CTableView::OnBorderLinesRequest)
  ON_COMMAND_RANGE(ID_COMPUTE_FIRST, ID_COMPUTE_LAST, &CTableView::OnComputeCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_COMPUTE_FIRST, ID_COMPUTE_LAST, &CTableView::OnUpdateTableSelected)
END_MESSAGE_MAP()

CTableView::CTableView(CVexelData* document) {
  m_pDocument = document;
  m_nZoomMode = kWholePageMode;
  SetTextTool(std::make_unique<CTextTool>());
  m_pCurrentTool = GetTextTool();
  m_nMoveStep = GetSettingInt("MoveStep", m_nMoveStep);
}

CTableView::~CTableView() { DiscardPrintPreviewOf(*this); }

int CTableView::OnCreate() {
  if (CWnd::OnCreate() == -1) return -1;
  AttachWindow(this);
  return 0;
}

void CTableView::OnDestroy() {
  AttachWindow(nullptr);
  CWnd::OnDestroy();
}

void CTableView::SetDocData(CVexelData* document, int initial) {
  m_pDocument = document;
  if (initial != 0 && document != nullptr) OnInitialUpdate();
}

void CTableView::OnInitialUpdate() {
  m_selection.clear();
  m_visiblePages.clear();
  m_pageOrigins.clear();
  m_pPage = nullptr;
  m_pWorkForm = nullptr;
  if (IsWindow()) {
    std::unique_ptr<CDC> dc = GetClientDC();
    if (dc) SetResolution(dc->GetDeviceCaps(LOGPIXELSY), dc->GetDeviceCaps(LOGPIXELSX));
  }
  CWorkForm* sheet = nullptr;
  if (m_pDocument != nullptr) {
    const int index = m_pDocument->GetWorkFormIndexById(int(GetDlgCtrlID()));
    sheet = m_pDocument->GetWorkForm(index >= 0 ? index : 0);
  }
  if (sheet == nullptr || sheet->GetPageCount() == 0) {
    // A document without pages cannot be shown: the application closes it.
    if (CWnd* top = GetTopLevelParent(); top != nullptr && top != this) top->PostMessage(WM_COMMAND, kCloseFileCommand);
    return;
  }
  m_pWorkForm = sheet;
  m_pPage = sheet->GetPage(0);
  m_visiblePages.push_back(m_pPage);
  NotifyUpdateRuler();
  sheet->UpdatePageNumbers(this);
  SetZoom(sheet->GetZoomMode(), sheet->GetZoom());
  SetInitialised(true);
}

void CTableView::OnSize(UINT type, int cx, int cy) {
  CScrollView::OnSize(type, cx, cy);
  m_clientSize = CSize(cx, cy);
  if (m_pDocument != nullptr && m_pDocument->GetWorkFormCount() > 0 && m_pWorkForm != nullptr)
    SetZoom(m_nZoomMode, m_nZoom);
  SetHasInvalidAreas(true);
}

void CTableView::NotifyUpdateRuler() {
  if (IsWindow() && GetParent() != nullptr) GetParent()->PostMessage(kMessageUpdateRuler, 0, 0);
}

bool CTableView::CopyToClipboard(const std::vector<CBasicObj*>& objects) {
  std::vector<const CBasicObj*> kept;
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    const std::string password = obj->GetPassword();
    if (!password.empty()) {
      CInputPasswordDlg dlg(nullptr, LoadStringRes(IDS_SEAL_PASSWORD));
      dlg.m_strExpected = password;
      dlg.m_strPrompt = LoadStringRes(IDS_SEAL_PASSWORD_PROMPT);
      if (dlg.DoModal() != IDOK) continue;
    }
    kept.push_back(obj);
  }
  return PutObjectsOnClipboard(kept);
}
