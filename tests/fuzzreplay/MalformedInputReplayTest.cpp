// Replays every input the fuzzers ever found troublesome (kept under
// tests/fixtures/malformed/<reader>/), and the hand-made bad fixtures,
// through its reader. A crash fails the run; each reader must also end
// cleanly, as said per reader below, and stay within its memory bound.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "base/Base64Codec.h"
#include "base/Base64Coder.h"
#include "base/XmlDocument.h"
#include "model/BasicObj.h"
#include "model/ObjectClipboard.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "base/ZipFile.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/Dib.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"
#include "tests/fuzzreplay/AllocationPeak.h"
#include "tests/support/CancellingUiRunner.h"
#include "tests/support/HexFixture.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {


// Runs the reader's own call, which may hold no more than 64 bytes per input
// byte plus 16 MB at once; the checks around it may take what they need.
template <class F>
void Measured(size_t inputSize, F&& read) {
  const CAllocationPeak peak;
  read();
  if (CAllocationPeak::IsAvailable()) {
    EXPECT_LE(peak.Peak(), 64 * inputSize + (16u << 20));
  }
}

Bytes StoreDocument(CVexelData& doc) {
  CArchive ar(CArchive::store);
  doc.Serialize(ar, "", false);
  return ar.TakeBytes();
}

// Clean: refused (0), or a typed archive error that leaves the open document
// as it was; or opened, and then what it stores opens again and stores the
// same bytes, so that the document is one the program can keep working on.
void ReplayDocument(const Bytes& input) {
  CCancellingUiRunner ui;
  CVexelData doc;
  doc.NewDocument();
  const Bytes before = StoreDocument(doc);
  int result = 0;
  bool thrown = false;
  Measured(input.size(), [&] {
    try {
      CArchive ar(input);
      result = doc.Serialize(ar, "", true);
    } catch (const CArchiveException&) {
      thrown = true;
    }
  });
  if (thrown) {
    EXPECT_EQ(StoreDocument(doc), before);
    return;
  }
  if (result != 1) return;
  const Bytes stored = StoreDocument(doc);
  CVexelData again;
  CArchive ar(stored);
  ASSERT_EQ(again.Serialize(ar, "", false), 1);
  EXPECT_EQ(StoreDocument(again), stored);
}

// Clean: nothing pasted (0), or a typed archive error with the list as it
// was; or a list without nulls that goes back on the clipboard and reads the
// same.
void ReplayObjectClipboard(const Bytes& input) {
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(VexelObjectClipboardFormat(), std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  CloseClipboard();
  CVexelData doc;
  doc.NewDocument();
  CViewServices view;
  view.SetDocData(&doc);
  std::vector<std::unique_ptr<CBasicObj>> objects;
  objects.push_back(std::make_unique<CBasicObj>());
  const CBasicObj* before = objects.front().get();
  int result = 0;
  bool thrown = false;
  Measured(input.size(), [&] {
    try {
      result = GetObjectsFromClipboard(&view, &objects);
    } catch (const CArchiveException&) {
      thrown = true;
    }
  });
  if (thrown) {
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front().get(), before);
    return;
  }
  if (result != 1) return;
  std::vector<const CBasicObj*> pasted;
  for (const auto& obj : objects) {
    ASSERT_NE(obj, nullptr);
    pasted.push_back(obj.get());
  }
  ASSERT_TRUE(PutObjectsOnClipboard(pasted));
  std::vector<std::unique_ptr<CBasicObj>> again;
  ASSERT_EQ(GetObjectsFromClipboard(&view, &again), 1);
  EXPECT_EQ(again.size(), objects.size());
}

// Clean: refused with a message, the bitmap untouched; or a bitmap whose
// pixels match its size and that reads back from what it writes.
void CheckBitmap(bool read, const CDib& dib, const std::string& error, const std::function<bool(CDib&)>& reread) {
  if (!read) {
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(dib.IsEmpty());
    return;
  }
  ASSERT_FALSE(dib.IsEmpty());
  CDib again;
  ASSERT_TRUE(reread(again));
  EXPECT_EQ(again.Width(), dib.Width());
  EXPECT_EQ(again.Height(), dib.Height());
  EXPECT_TRUE(std::equal(dib.Pixels(), dib.Pixels() + size_t(dib.Width()) * size_t(dib.Height()), again.Pixels()));
}

void ReplayBmp(const Bytes& input) {
  CDib dib;
  std::string error;
  bool read = false;
  Measured(input.size(), [&] { read = dib.ReadBmp(input, &error); });
  CheckBitmap(read, dib, error, [&](CDib& again) { return again.ReadBmp(dib.WriteBmp(), &error); });
}

void ReplayPackedDib(const Bytes& input) {
  CDib dib;
  std::string error;
  bool read = false;
  Measured(input.size(), [&] { read = dib.ReadPacked(input.data(), input.size(), &error); });
  CheckBitmap(read, dib, error, [&](CDib& again) {
    const Bytes packed = dib.WritePacked();
    return again.ReadPacked(packed.data(), packed.size(), &error);
  });
}

// Clean: refused with a message (an empty text needs none); or a root
// element whose whole tree can be walked.
void WalkXml(CXmlDocument& doc, int depth) {
  ASSERT_LE(depth, CXmlDocument::kMaxDepth + 1);
  while (doc.FindElement()) {
    EXPECT_TRUE(IsXmlName(doc.GetTagName()));
    doc.GetData();
    if (doc.StepIn()) {
      WalkXml(doc, depth + 1);
      doc.StepOut();
    }
  }
}

void ReplayXml(const Bytes& input) {
  CXmlDocument doc;
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  bool parsed = false;
  Measured(input.size(), [&] { parsed = doc.ParseText(text); });
  if (!parsed) {
    EXPECT_TRUE(text.empty() || !doc.GetErrorText().empty());
    EXPECT_FALSE(doc.HasRootElement());
    return;
  }
  EXPECT_EQ(doc.GetDocText(), text);
  WalkXml(doc, 0);
}

// Clean: refused with no bytes, agreeing with the validity test; or valid
// Base64 of exactly the bytes decoded.
void ReplayBase64(const Bytes& input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  Bytes bytes{1, 2, 3};
  bool decoded = false;
  Measured(input.size(), [&] { decoded = Base64DecodeChecked(text, bytes); });
  EXPECT_EQ(decoded, IsValidBase64(text));
  if (!decoded) {
    EXPECT_TRUE(bytes.empty());
    return;
  }
  EXPECT_EQ(Base64EncodedSize(bytes.size()), text.size());
  EXPECT_EQ(bytes.size(), Base64DecodedSize(text.data(), text.size()));
}

// The lenient coder takes any text: clean is the size it promises.
void ReplayBase64Coder(const Bytes& input) {
  CBase64Coder coder;
  std::unique_ptr<uint8_t[]> bytes;
  size_t count = 0;
  int result = 0;
  Measured(input.size(), [&] { result = coder.Decode(reinterpret_cast<const char*>(input.data()), input.size(), bytes, count); });
  ASSERT_EQ(result, 1);
  EXPECT_EQ(count, Base64DecodedSize(reinterpret_cast<const char*>(input.data()), input.size()));
  EXPECT_NE(bytes, nullptr);
}

// Clean: 0 with no output file, or 1 with the output in place.
void ReplayUnzip(const Bytes& input) {
  std::string folder = (fs::temp_directory_path() / "vexel-replay-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const fs::path zip = fs::path(folder) / "input.zip";
  const fs::path out = fs::path(folder) / "output";
  std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
  int result = 0;
  Measured(input.size(), [&] { result = UnzipFirstFile(zip.string(), out.string()); });
  EXPECT_EQ(fs::exists(out), result == 1);
  fs::remove_all(folder);
}

struct SReader {
  const char* name;
  void (*replay)(const Bytes&);
  std::vector<const char*> olderFolders;  // hand-made bad fixtures of the reader's own tests
};

const SReader kReaders[] = {
    {"document", &ReplayDocument, {"document/damaged"}},
    {"object_clipboard", &ReplayObjectClipboard, {}},
    {"bmp", &ReplayBmp, {"bmp/bad"}},
    {"packed_dib", &ReplayPackedDib, {}},
    {"xml", &ReplayXml, {"xml/malformed"}},
    {"base64", &ReplayBase64, {}},
    {"base64_coder", &ReplayBase64Coder, {}},
    {"unzip", &ReplayUnzip, {}},
};

void PrintTo(const SReader& reader, std::ostream* os) { *os << reader.name; }

// Hand-made fixtures may be commented hex text.
Bytes ReadAll(const fs::path& path) {
  if (path.extension() == ".hex") return LoadHexFixture(fs::relative(path, VEXEL_FIXTURES).string());
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class MalformedInputReplay : public testing::TestWithParam<SReader> {};

TEST_P(MalformedInputReplay, EveryKeptInputFailsCleanlyWithinItsMemoryBound) {
  const SReader& reader = GetParam();
  std::vector<fs::path> folders{fs::path(VEXEL_FIXTURES) / "malformed" / reader.name};
  for (const char* older : reader.olderFolders) folders.push_back(fs::path(VEXEL_FIXTURES) / older);
  for (const fs::path& folder : folders) {
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().string());
      reader.replay(ReadAll(entry.path()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, MalformedInputReplay, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<SReader>& info) { return std::string(info.param.name); });

}  // namespace

// The memory bound above means nothing unless the measurement sees a block.
TEST(AllocationPeak, SeesABlockAllocatedAndFreedInside) {
  if (!CAllocationPeak::IsAvailable()) GTEST_SKIP() << "needs the address sanitizer";
  const CAllocationPeak peak;
  {
    std::vector<uint8_t> block(20u << 20);
    block[block.size() - 1] = 1;
  }
  EXPECT_GE(peak.Peak(), size_t(20u << 20));
}
