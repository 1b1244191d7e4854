/*
 * Runs modal dialogs and puts their results into the view or its current sheet. The date and
 * symbol paths end in InsertPlainText, which hands the text to the view piece by piece. The
 * watermark path copies the sheet's settings into the dialog and writes them back unless it is
 * cancelled.
 */
#include "view/DocumentCommands.h"

#include "base/CellText.h"
#include "dialogs/DateDlg.h"
#include "dialogs/SymbolDlg.h"
#include "dialogs/WatermarkDlg.h"
#include "model/WorkForm.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

BEGIN_MESSAGE_MAP(CDocumentCommands, CViewCommandGroup)
  ON_COMMAND(ID_INSERT_DATE_TIME, &CDocumentCommands::OnInsertDateTime)
  ON_COMMAND(ID_WATERMARK, &CDocumentCommands::OnWatermark)
END_MESSAGE_MAP()

void CDocumentCommands::InsertPlainText(std::string text) {
  TextToCells(text);
  // Each step hands over two bytes, one cell as TextToCells lays them out; an empty text inserts
  // nothing.
  for (size_t at = 0; at + 1 < text.size(); at += 2) m_view.InsertText(text.substr(at, 2));
}

void CDocumentCommands::OnInsertDateTime() {
  if (m_view.GetProtectMode() != 0) return;
  CDateDlg dlg(&m_view);
  if (dlg.DoModal() != IDOK) return;
  InsertPlainText(dlg.m_strText);
}

void CDocumentCommands::InsertSymbol() {
  CSymbolDlg dlg(&m_view);
  if (dlg.DoModal() != IDOK) return;
  InsertPlainText(dlg.m_strSymbol);
}

void CDocumentCommands::OnWatermark() {
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  if (sheet == nullptr) return;
  SWatermark watermark = sheet->GetWatermark();
  CWatermarkDlg dlg(&m_view);
  dlg.m_strText = watermark.text;
  dlg.m_strFont = watermark.font;
  dlg.m_nSize = watermark.size;
  dlg.m_nOrientation = watermark.direction != 0 ? 1 : 0;
  // Only IDCANCEL leaves the sheet alone; another closing code than IDOK still applies.
  if (dlg.DoModal() == IDCANCEL) return;
  // An empty text is no watermark: "删除" ends with one.
  watermark.text = dlg.m_strText;
  watermark.font = dlg.m_strFont;
  watermark.size = int16_t(dlg.m_nSize);
  watermark.direction = dlg.m_nOrientation;
  sheet->SetWatermark(watermark);
  m_view.Invalidate();
  m_view.SetModified();
}
