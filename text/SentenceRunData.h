#pragma once
// The run measuring and drawing view of a CSentence. The row supplies where
// the run stands (whether the row is justified, whether the run is its only
// or last run).

#include "text/RunData.h"
#include "text/Sentence.h"

inline CRunData RunDataOf(const CSentence& run, CRunRowPlace place = {}) {
  CRunData data;
  data.rect = run.GetRect();
  data.clip = run.GetClipRect();
  data.text = &run.GetSenText();
  data.format = &run.Format();
  data.singleByte = run.GetSingleByteFlag();
  data.place = place;
  return data;
}
