/*
 * Keeps one pie slice through storing, loading and copying, and reads its value again when its
 * source cell changes. Clone builds a new slice on the same rectangle and parent and lets CopyFrom
 * fill in the rest, while RefreshFromCell is the one place here that evaluates the source.
 */
#include "chart/PieCell.h"

#include <cmath>

#include "chart/CellSource.h"
#include "model/CellRef.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CPieCell, CBasicObj, CPieCell::kSchema)

void CPieCell::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    ar << uint32_t(m_crColor) << uint32_t(m_crLabel) << m_strSource << m_dValue;
    return;
  }
  // The schema is checked before anything is read, so a mismatch leaves the slice as it was.
  if (ar.GetObjectSchema() != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a pie slice of an unknown schema");
  CBasicObj::Serialize(ar);
  uint32_t color = 0, label = 0;
  ar >> color >> label >> m_strSource >> m_dValue;
  m_crColor = color;
  m_crLabel = label;
  // A value the file cannot give as a number counts as none.
  if (!std::isfinite(m_dValue)) m_dValue = 0.0;
}

std::unique_ptr<CBasicObj> CPieCell::Clone() const {
  auto copy = std::make_unique<CPieCell>(m_rect, m_pParent);
  copy->CopyFrom(*this);
  return copy;
}

void CPieCell::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* slice = DynamicDowncast<CPieCell>(&source);
  if (slice == nullptr || slice == this) return;
  m_crColor = slice->m_crColor;
  m_crLabel = slice->m_crLabel;
  m_strSource = slice->m_strSource;
  m_dValue = slice->m_dValue;
}

int CPieCell::RefreshData(CViewServices*, int) { return 0; }

int CPieCell::RefreshFromCell(CViewServices* view, const std::string& cellName) {
  if (!SourceNamesCell(m_strSource, cellName)) return 0;
  m_dValue = EvalNumberText(view, m_strSource);
  // 1 means that the source matched, even if the new number equals the old one.
  return 1;
}
