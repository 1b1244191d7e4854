// Fetching ahead what saving a text object reads. Its rows, runs and
// attribute entries are separate blocks, each found through the one before:
// a save of many objects waits on each in turn unless they are fetched in
// stages, several objects ahead, each stage reading only what the one before
// brought in.

#include "model/Attribute.h"
#include "platform/CacheFetch.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextRow.h"

namespace {
void FetchEntries(const CAttribList& list) {
  for (const auto& entry : list) __builtin_prefetch(entry.get());
}
}  // namespace

void CTextObj::FetchStorageAhead(int stage) const {
  switch (stage) {
    case 0:
      __builtin_prefetch(m_rows.data());
      __builtin_prefetch(m_attribList.data());
      break;
    case 1:
      for (const auto& row : m_rows) FetchBytes(row.get(), sizeof(CTextRow));
      FetchEntries(m_attribList);
      break;
    case 2:
      for (const auto& row : m_rows) {
        __builtin_prefetch(row->Runs().data());
        __builtin_prefetch(row->GetParaFormatList().data());
      }
      break;
    case 3:
      for (const auto& row : m_rows) {
        for (const auto& run : row->Runs()) FetchBytes(run.get(), sizeof(CSentence));
        FetchEntries(row->GetParaFormatList());
      }
      break;
    case 4:
      for (const auto& row : m_rows)
        for (const auto& run : row->Runs()) __builtin_prefetch(run->GetAttribList().data());
      break;
    case 5:
      for (const auto& row : m_rows)
        for (const auto& run : row->Runs()) FetchEntries(run->GetAttribList());
      break;
    default: break;
  }
}
