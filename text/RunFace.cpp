/*
 * Checks a face name once its "@" is off, so "@" plus 31 bytes still passes.
 */
#include "text/RunFace.h"

#include <algorithm>

#include "model/ModelTexts.h"

namespace {
// A face record holds 31 bytes and its terminator.
constexpr size_t kMaxFaceBytes = 31;
}  // namespace

std::string CreatableFace(const std::string& face) {
  std::string name = !face.empty() && face[0] == '@' ? face.substr(1) : face;
  // Without the cast, bytes from 128 on could be negative and make double-byte names look like
  // control text.
  const bool control = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
  if (name.empty() || name.size() > kMaxFaceBytes || control) return kSongTypeface;
  return name;
}
