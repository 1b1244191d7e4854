// The property sheets of the plot parts: the scale page of an axis and the
// label page of a pie. Either change is recorded as the part's attributes,
// so that one undo brings back what the sheet replaced.

#include "chart/Axis.h"
#include "chart/ChartUi.h"
#include "chart/PieChart.h"
#include "model/UndoRecorder.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"

namespace {

// A label list ends with its separator, as the axis splits it.
std::string WithListEnd(std::string labels) {
  if (!labels.empty() && labels.back() != CAxis::kListSeparator) labels += CAxis::kListSeparator;
  return labels;
}

IChartUi* SheetFor(CViewServices* view) {
  if (view == nullptr || view->GetProtectMode() != kProtectNone) return nullptr;
  return ChartUi();
}

}  // namespace

void CAxis::ShowProperties(CViewServices* view) {
  IChartUi* ui = SheetFor(view);
  if (ui == nullptr) return;
  SChartScaleValues values{m_strCategoryLabels, m_strValueLabels, m_nGridMode != kGridNone ? 1 : 0,
                           GetFirstShowDataMark()};
  if (!ui->EditChartScale(values)) return;
  if (CUndoRecorder* undo = view->GetUndoManager()) undo->RecordAttributes(UndoMode::NewEdit, {this});
  m_strCategoryLabels = WithListEnd(std::move(values.categoryLabels));
  m_strValueLabels = WithListEnd(std::move(values.valueLabels));
  SetAllShowDataMarks(values.showDataMarks);
  m_nGridMode = values.showGrid;
  Repaint(view);
  view->SetModified();
}

void CPieChart::ShowProperties(CViewServices* view) {
  IChartUi* ui = SheetFor(view);
  if (ui == nullptr) return;
  int mode = m_nLabelMode;
  if (!ui->EditPieLabels(mode)) return;
  if (CUndoRecorder* undo = view->GetUndoManager()) undo->RecordAttributes(UndoMode::NewEdit, {this});
  m_nLabelMode = mode;
  Repaint(view);
  view->SetModified();
}
