#include "platform/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <memory>

namespace {

struct SUnref {
  void operator()(void* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <class T>
using GsfRef = std::unique_ptr<T, SUnref>;

// The library keeps process-wide type data; set it up once, on first use.
void EnsureGsf() {
  static const bool initialised = [] {
    gsf_init();
    // Damaged storages are refused with a result; the library's own
    // complaints about them would only litter the terminal.
    g_log_set_handler("libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
                      [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    return true;
  }();
  (void)initialised;
}

constexpr size_t kHeaderSize = 512;
constexpr uint8_t kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint16_t kByteOrderMark = 0xFFFE;
constexpr uint16_t kVersion3 = 3;
constexpr uint16_t kVersion4 = 4;
constexpr uint16_t kVersion3Shift = 9;   // 512-byte sectors
constexpr uint16_t kVersion4Shift = 12;  // 4096-byte sectors
constexpr uint16_t kMiniSectorShift = 6;

uint16_t Le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t Le32(std::span<const uint8_t> b, size_t at) { return uint32_t(Le16(b, at) | uint32_t(Le16(b, at + 2)) << 16); }

// The file's sector table, read through the header's and the extra sector
// lists; nothing when a list points outside the file or loops.
std::optional<std::vector<uint32_t>> ReadFat(std::span<const uint8_t> bytes, uint64_t sector, uint64_t sectors) {
  constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
  constexpr uint32_t kFree = 0xFFFFFFFF;
  constexpr size_t kHeaderListEntries = 109;
  const uint64_t fatSectors = Le32(bytes, 44);
  std::vector<uint32_t> fatSectorIds;
  for (size_t i = 0; i < kHeaderListEntries && fatSectorIds.size() < fatSectors; ++i)
    fatSectorIds.push_back(Le32(bytes, 76 + 4 * i));
  uint32_t next = Le32(bytes, 68);
  for (uint64_t guard = 0; fatSectorIds.size() < fatSectors; ++guard) {
    if (next == kEndOfChain || next == kFree || next >= sectors || guard > sectors) return std::nullopt;
    const size_t at = size_t(kHeaderSize + next * sector);
    for (size_t i = 0; i + 1 < sector / 4 && fatSectorIds.size() < fatSectors; ++i)
      fatSectorIds.push_back(Le32(bytes, at + 4 * i));
    next = Le32(bytes, at + size_t(sector) - 4);
  }
  std::vector<uint32_t> fat;
  fat.reserve(size_t(fatSectors * sector / 4));
  for (uint32_t id : fatSectorIds) {
    if (id >= sectors) return std::nullopt;
    const size_t at = size_t(kHeaderSize + id * sector);
    for (size_t i = 0; i < sector / 4; ++i) fat.push_back(Le32(bytes, at + 4 * i));
  }
  return fat;
}

// The directory as the format draws it: entry 0 is the root, and every
// entry is reached once from it through the sibling and child links, or not
// at all. A link out of the directory, a loop or an entry reached twice
// makes the library lose entries (and the memory they hold).
bool DirectoryIsATree(std::span<const uint8_t> bytes, const std::vector<size_t>& entries) {
  constexpr uint32_t kNoEntry = 0xFFFFFFFF;
  constexpr uint8_t kRootEntry = 5;
  if (entries.empty() || bytes[entries[0] + 66] != kRootEntry) return false;
  std::vector<bool> seen(entries.size(), false);
  std::vector<uint32_t> pending{0};
  while (!pending.empty()) {
    const uint32_t index = pending.back();
    pending.pop_back();
    if (index == kNoEntry) continue;
    if (index >= entries.size() || seen[index]) return false;
    seen[index] = true;
    for (size_t link : {68, 72, 76}) pending.push_back(Le32(bytes, entries[index] + link));
  }
  return true;
}

// The header's own promises and every stream's size, checked before the
// library trusts them: a sector size other than the format's two, tables
// larger than the file or a stream claiming more bytes than the file holds
// would have it allocate for what is not there.
bool HeaderFits(std::span<const uint8_t> bytes) {
  constexpr size_t kEntrySize = 128;
  constexpr uint8_t kStreamEntry = 2;
  constexpr uint8_t kRootEntry = 5;  // its size is the mini stream's
  if (bytes.size() < kHeaderSize || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return false;
  const uint16_t version = Le16(bytes, 26);
  const uint16_t shift = Le16(bytes, 30);
  if (Le16(bytes, 28) != kByteOrderMark || Le16(bytes, 32) != kMiniSectorShift) return false;
  if (!((version == kVersion3 && shift == kVersion3Shift) || (version == kVersion4 && shift == kVersion4Shift)))
    return false;
  const uint64_t sector = uint64_t(1) << shift;
  // Only whole sectors count: a cut last sector holds nothing to read.
  const uint64_t sectors = (bytes.size() - kHeaderSize) / sector;
  if (uint64_t(Le32(bytes, 44)) + Le32(bytes, 64) + Le32(bytes, 72) > sectors) return false;
  const std::optional<std::vector<uint32_t>> fat = ReadFat(bytes, sector, sectors);
  if (!fat) return false;
  std::vector<size_t> entries;  // the offsets of the directory entries, in order
  uint32_t id = Le32(bytes, 48);
  for (uint64_t walked = 0; id < sectors; ++walked) {
    if (walked > sectors) return false;  // a loop
    const size_t at = size_t(kHeaderSize + id * sector);
    for (size_t entry = 0; entry + kEntrySize <= sector; entry += kEntrySize) {
      entries.push_back(at + entry);
      const uint8_t type = bytes[at + entry + 66];
      if (type != kStreamEntry && type != kRootEntry) continue;
      const uint64_t size = version == kVersion3 ? Le32(bytes, at + entry + 120)
                                                 : Le32(bytes, at + entry + 120) | uint64_t(Le32(bytes, at + entry + 124)) << 32;
      if (size > bytes.size()) return false;
    }
    id = id < fat->size() ? (*fat)[id] : 0xFFFFFFFE;
  }
  return DirectoryIsATree(bytes, entries);
}

}  // namespace

std::optional<std::vector<SCompoundStream>> CCompoundFile::ReadRootStreams(std::span<const uint8_t> bytes) {
  EnsureGsf();
  if (!HeaderFits(bytes)) return std::nullopt;
  GsfRef<GsfInput> input(gsf_input_memory_new(bytes.data(), gsf_off_t(bytes.size()), FALSE));
  if (!input) return std::nullopt;
  GError* error = nullptr;
  GsfRef<GsfInfile> root(gsf_infile_msole_new(input.get(), &error));
  if (error != nullptr) g_error_free(error);
  if (!root) return std::nullopt;
  std::vector<SCompoundStream> streams;
  const int count = gsf_infile_num_children(root.get());
  for (int i = 0; i < count; ++i) {
    GsfRef<GsfInput> child(gsf_infile_child_by_index(root.get(), i));
    if (!child) return std::nullopt;
    // A storage below the root holds no stream of ours.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) continue;
    const gsf_off_t size = gsf_input_size(child.get());
    // No stream of a file can hold more than the file itself.
    if (size < 0 || size_t(size) > bytes.size()) return std::nullopt;
    SCompoundStream stream;
    const char* name = gsf_infile_name_by_index(root.get(), i);
    stream.name = name != nullptr ? name : "";
    stream.bytes.resize(size_t(size));
    if (size > 0 && gsf_input_read(child.get(), size_t(size), stream.bytes.data()) == nullptr) return std::nullopt;
    streams.push_back(std::move(stream));
  }
  return streams;
}

std::vector<uint8_t> CCompoundFile::Write(const std::vector<SCompoundStream>& streams) {
  EnsureGsf();
  GsfRef<GsfOutput> memory(gsf_output_memory_new());
  if (!memory) return {};
  {
    GsfRef<GsfOutfile> root(gsf_outfile_msole_new(memory.get()));
    if (!root) return {};
    for (const SCompoundStream& stream : streams) {
      GsfRef<GsfOutput> child(gsf_outfile_new_child(root.get(), stream.name.c_str(), FALSE));
      if (!child) return {};
      if (!stream.bytes.empty() && !gsf_output_write(child.get(), stream.bytes.size(), stream.bytes.data())) return {};
      if (!gsf_output_close(child.get())) return {};
    }
    if (!gsf_output_close(GSF_OUTPUT(root.get()))) return {};
  }
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  const gsf_off_t size = gsf_output_size(memory.get());
  if (data == nullptr || size <= 0) return {};
  return {data, data + size};
}
