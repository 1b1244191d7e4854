#pragma once
// Fetching ahead for passes over many text objects. What such a pass reads
// of an object lies in separate blocks, each found through the one before:
// the pass asks for them before it reads them, or waits on each in turn.
// The fields fetched are the objects' own; this class alone reaches them,
// and only to fetch them.

#include <cstddef>
#include <string>

#include "text/Sentence.h"
#include "text/TextObj.h"

class CTextFetchAhead {
 public:
  // What saving an object reads, in stages: stage 0 the lists the object
  // points to, up to kStorageStages - 1 the runs' attribute entries; stage
  // n + 1 reads only what stage n fetched.
  static constexpr int kStorageStages = 6;
  static void StorageStage(const CTextObj& text, int stage);

  // The stamp a pass that keeps what it last read of a text checks first.
  static void TextStamp(const CTextObj& text) { __builtin_prefetch(&text.m_nTextStamp); }

  // A run and its text. The text is read through the run's virtual table,
  // and a short text's characters lie within the string itself.
  static void RunText(const CSentence& run) {
    const char* text = reinterpret_cast<const char*>(&run.m_strText);
    __builtin_prefetch(&run);
    __builtin_prefetch(text);
    __builtin_prefetch(text + sizeof(std::string) - 1);
  }

  // Where the stamp lies in an object of a kind derived from a text object,
  // which may keep what a pass reads with the stamp in the stamp's cache
  // line. Such objects have no standard layout, but while they have no
  // virtual bases the offsets of their fields are fixed.
  template <class Text>
  static constexpr size_t TextStampOffset() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return offsetof(Text, m_nTextStamp);
#pragma GCC diagnostic pop
  }
  static constexpr size_t kTextStampBytes = sizeof(CTextObj::m_nTextStamp);
};
