// Rows handed out of a text object and back whole, so that a record of an
// edit keeps the very rows the edit replaced instead of copies of them.

#include "text/TextObj.h"

namespace {
std::vector<std::unique_ptr<CTextRow>> Unparented(std::vector<std::unique_ptr<CTextRow>> rows) {
  for (const auto& row : rows) row->SetParent(nullptr);
  return rows;
}
}  // namespace

std::vector<std::unique_ptr<CTextRow>> CTextObj::TakeText(CViewServices* view) {
  if (m_rows.empty()) return {};
  const CTextRow* first = m_rows.front().get();
  const CSentence* run = first->GetSentence(0);
  SenAttrib format = run != nullptr ? run->GetCharFormat() : TypingFormat();
  format.m_pFollowObj = nullptr;
  const int alignment = first->GetAlignment();
  const int lineSpace = first->GetLineSpace();
  std::vector<std::unique_ptr<CTextRow>> taken = SwapRows({});
  InvalidateSelf(view);
  StoreTypingFormat(format);
  m_defaultPara.m_nAlignment = alignment;
  m_defaultPara.m_nLineSpace = lineSpace;
  return taken;
}

std::vector<std::unique_ptr<CTextRow>> CTextObj::SwapRows(std::vector<std::unique_ptr<CTextRow>> rows) {
  m_pCurrentRow = nullptr;
  std::swap(m_rows, rows);
  for (const auto& row : m_rows) row->SetParent(this);
  NoteTextChanged();
  return Unparented(std::move(rows));
}
