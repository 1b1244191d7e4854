#include "table/TableCompute.h"

#include <cctype>

#include "base/NumberText.h"
#include "model/CellRef.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"

namespace {
constexpr int IDS_IRREGULAR_FILL = 41475;   // 不能对不规则的表格进行公式填充!
constexpr int IDS_NO_FORMULA = 41480;       // 第一个选中表元没有公式!
constexpr int IDS_NOT_IN_LINE = 41549;      // 选中的表元不在同一行或同一列

void Tell(int textId) { AfxMessageBox(textId, MB_ICONINFORMATION | MB_TASKMODAL); }

// A reference's neighbour that makes it part of a longer name, or of a name
// qualified by a table or sheet.
bool JoinsName(char c) { return c == '@' || std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Replaces every occurrence of `from` that stands as a reference of its own;
// the start and the end of the text are boundaries.
void ReplaceReference(std::string& text, const std::string& from, const std::string& to) {
  int at = FindFrom(0, text, from);
  while (at >= 0) {
    const size_t start = size_t(at), end = start + from.size();
    const bool alone = (start == 0 || !JoinsName(text[start - 1])) && (end == text.size() || !JoinsName(text[end]));
    if (alone) {
      text.replace(start, from.size(), to);
      at = FindFrom(int(start + to.size()), text, from);
    } else {
      at = FindFrom(int(start + 1), text, from);
    }
  }
}
}  // namespace

void CTableCompute::FillFormula(CViewServices* view) {
  if (m_table.CellSelection().Cells().size() < 2) return;
  const CTableCell* first = m_table.CellSelection().Cells()[0];
  if (first->GetFormula().empty()) {
    Tell(IDS_NO_FORMULA);
    return;
  }
  const CRect& head = first->CellRect();
  const bool alongRow = m_table.CellSelection().Cells()[1]->CellRect().top == head.top;
  if (!alongRow && m_table.CellSelection().Cells()[1]->CellRect().left != head.left) {
    Tell(IDS_NOT_IN_LINE);
    return;
  }
  for (const CTableCell* cell : m_table.CellSelection().Cells()) {
    if (alongRow ? cell->CellRect().top != head.top : cell->CellRect().left != head.left) {
      Tell(IDS_IRREGULAR_FILL);
      return;
    }
  }
  const std::vector<CTableCell*> targets(m_table.CellSelection().Cells().begin() + 1, m_table.CellSelection().Cells().end());
  if (CUndoManager* undo = TableUndoOf(view)) {
    std::vector<std::unique_ptr<CBasicObj>> copies;
    for (const CTableCell* cell : targets) copies.push_back(cell->Clone());
    undo->RecordCellContents(UndoMode::NewEdit, AsObjects(targets), std::move(copies), 1);
  }
  int r0 = -1, c0 = -1;
  m_table.GetCellRowCol(first, false, r0, c0);
  const std::string source = UpperCased(first->GetFormula());
  for (CTableCell* cell : targets) {
    int r = -1, c = -1;
    m_table.GetCellRowCol(cell, false, r, c);
    std::string text = source;
    // Only the references above the first cell in its column (left of it in
    // its row) follow the copy.
    const int moved = alongRow ? r0 : c0;
    for (int k = 0; k < moved; ++k) {
      if (alongRow)
        ReplaceReference(text, CellRefName(k, c0), CellRefName(k, c));
      else
        ReplaceReference(text, CellRefName(r0, k), CellRefName(r, k));
    }
    cell->SetFormula(text);
    m_table.Recalculation().ResetEvaluationCount(view);
    cell->EvaluateFormula(view, 1);
  }
  if (view != nullptr) view->SetModified();
  m_table.Invalidate(view, 0);
}
