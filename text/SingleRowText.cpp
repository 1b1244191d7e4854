#include "text/SingleRowText.h"

#include "model/Alignment.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "text/RunLayout.h"
#include "text/SentenceRunData.h"
#include "text/TextSwitches.h"

IMPLEMENT_SERIAL(CSingleRowText, CTextFrame, 2000)

namespace {
constexpr UINT kKeyEnter = 13;

void ClearMargins(TextBoxAttrib& box) { box.m_nLeftMargin = box.m_nTopMargin = box.m_nRightMargin = 0; }

// The row layout fits and packs the runs of a row only when its alignment is
// not a justified one, as reflow gives those rows their widths. A lone row
// never reflows, and as its paragraph's last row it is never spread, so its
// runs are fitted and packed here.
void PackJustifiedRow(CViewServices* view, CTextRow& row) {
  const int alignment = row.GetAlignment();
  if (row.IsClipped() || (alignment != kAlignJustify && alignment != kAlignDistribute) || row.GetRunCount() == 0)
    return;
  int x = row.GetSentence(0)->GetLeft();
  for (const auto& run : row.Runs()) {
    const CRect fitted = CRunLayout::FitToText(view, RunDataOf(*run), run->GetInlineObject());
    run->SetRectDirect(x, fitted.top, x + fitted.Width(), fitted.bottom);
    x += fitted.Width();
  }
  const CRect r = row.GetRect();
  row.SetRectDirect(r.left, r.top, r.left + x, r.bottom);
}
}  // namespace

CSingleRowText::CSingleRowText() { ClearMargins(EditTextBox()); }

CSingleRowText::CSingleRowText(CVexelData* document, const CRect& rect, CBasicObj* parent)
    : CTextFrame(document, rect, parent) {
  ClearMargins(EditTextBox());
}

CSingleRowText::~CSingleRowText() = default;

void CSingleRowText::CheckSchema(CArchive& ar, const char* what) {
  if (ar.IsStoring()) return;
  if (ar.GetObjectSchema() != kSchema) throw CArchiveException(CArchiveException::badSchema, what);
}

void CSingleRowText::Serialize(CArchive& ar) {
  CheckSchema(ar, "a single-row text box of an unknown schema");
  SerializeBox(ar);
}

void CSingleRowText::SerializeBox(CArchive& ar) {
  CTextObj::Serialize(ar);
  if (ar.IsStoring()) {
    WriteFrameFields(ar, false);
  } else {
    ReadFrameFields(ar, false);
  }
}

std::unique_ptr<CBasicObj> CSingleRowText::Clone() const {
  auto copy = std::make_unique<CSingleRowText>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CSingleRowText::ArrangeRows(CViewServices* view, bool recomputeWidths, int) {
  SetLayoutComplete(true);
  if (GetRowCount() == 0) return;
  CTextRow* row = GetFirstRow();
  // Merge the later rows into the first, keeping the order of the runs.
  while (GetRowCount() > 1) {
    CTextRow* next = GetRow(1);
    for (auto& run : next->TakeRunsFrom(0)) row->AppendRun(std::move(run));
    RemoveRow(next, true);
  }
  if (recomputeWidths) {
    row->SetRowLineSpace(0);
    PackJustifiedRow(view, *row);
    row->LayoutRuns(view, true);
  }

  // Grow the box to the row, then align the row inside it.
  const int w = row->GetRect().Width();
  const int h = row->GetRect().Height();
  if (m_rect.Width() < w) m_rect.right = m_rect.left + w;
  if (m_rect.Height() < h) m_rect.bottom = m_rect.top + h;
  const TextBoxAttrib& box = TextBox();
  int left = box.m_nLeftMargin;
  if (row->GetAlignment() == kAlignCentre) left = (m_rect.Width() - w) / 2;
  if (row->GetAlignment() == kAlignRight) left = m_rect.Width() - box.m_nRightMargin - w;
  const int top = (m_rect.Height() - h) / 2;
  row->SetRectDirect(left, top, left + w, top + h);
  InvalidateRect(view, CRect(0, 0, m_rect.Width(), m_rect.Height()));
}

void CSingleRowText::Reflow(CViewServices* view, int, bool) {
  ArrangeRows(view, true, 0);
  SetDirty(false);
}

void CSingleRowText::OnSizeChanged(CViewServices* view, const CRect& previous) {
  CBasicObj::OnSizeChanged(view, previous);
  ArrangeRows(view, true, 0);
  if (view != nullptr && GetParent() == nullptr) view->InvalidateObject(this, 0);
}

void CSingleRowText::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  if (!IsActive() || key == kKeyEnter) return;
  CTextFrame::OnKeyDown(view, key, repeat, flags);
}
