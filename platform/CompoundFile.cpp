#include "platform/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-utils.h>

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
    return true;
  }();
  (void)initialised;
}

}  // namespace

std::optional<std::vector<SCompoundStream>> CCompoundFile::ReadRootStreams(std::span<const uint8_t> bytes) {
  EnsureGsf();
  if (bytes.empty()) return std::nullopt;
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
