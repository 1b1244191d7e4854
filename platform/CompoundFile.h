#pragma once
// Compound files (the structured storage of embedded objects) held in
// memory: the streams at the root of one are read, and a new one is written
// from streams. Only this file's implementation knows the library that
// parses them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SCompoundStream {
  std::string name;  // as stored: "\x02OlePres000", "\x01Ole", "CONTENTS"
  std::vector<uint8_t> bytes;
};

class CCompoundFile {
 public:
  // The streams at the root, in the file's order; storages below the root
  // are not read. Nothing when the bytes are no compound file, or a stream
  // cannot be read whole.
  static std::optional<std::vector<SCompoundStream>> ReadRootStreams(std::span<const uint8_t> bytes);
  // A compound file holding the streams at its root; empty on failure.
  static std::vector<uint8_t> Write(const std::vector<SCompoundStream>& streams);
};
