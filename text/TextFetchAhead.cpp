// Fetching ahead what saving a text object reads. Its rows, runs and
// attribute entries are separate blocks, each found through the one before:
// a save of many objects waits on each in turn unless they are fetched in
// stages, several objects ahead, each stage reading only what the one before
// brought in.

#include "text/TextFetchAhead.h"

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

void CTextFetchAhead::StorageStage(const CTextObj& text, int stage) {
  const auto& rows = text.RowList();
  switch (stage) {
    case 0:
      __builtin_prefetch(rows.data());
      break;
    case 1:
      for (const auto& row : rows) FetchBytes(row.get(), sizeof(CTextRow));
      break;
    case 2:
      for (const auto& row : rows) {
        __builtin_prefetch(row->Runs().data());
        __builtin_prefetch(row->GetParaFormatList().data());
      }
      break;
    case 3:
      for (const auto& row : rows) {
        for (const auto& run : row->Runs()) FetchBytes(run.get(), sizeof(CSentence));
        FetchEntries(row->GetParaFormatList());
      }
      break;
    case 4:
      for (const auto& row : rows)
        for (const auto& run : row->Runs()) __builtin_prefetch(run->GetAttribList().data());
      break;
    case 5:
      for (const auto& row : rows)
        for (const auto& run : row->Runs()) FetchEntries(run->GetAttribList());
      break;
    default: break;
  }
}
