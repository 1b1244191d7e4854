/*
 * Checks packing a file into a zip, unpacking the first entry, and carrying files as Base64 text.
 * Each fixture test works in a folder of its own, compares whole files byte for byte, and often
 * ends by counting the files to catch leftovers. On failure the two directions differ: unpacking
 * leaves no output file, even if one existed, while decoding Base64 keeps the old one. The final
 * test chains all four functions into the full path from a document to text and back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "base/Base64Codec.h"
#include "base/Base64File.h"
#include "base/ZipFile.h"

namespace {

namespace fs = std::filesystem;

// Read in binary so the comparison sees the exact bytes; a missing file gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when the function returns, so the bytes are on file before the code under test
// opens it.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Gives each test an empty folder and deletes it afterwards. The folder name joins the process id
// and the test name, so tests running side by side do not count each other's files.
class ZipBase64Test : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("vexel-zip-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was broken off may have left a folder of the same name, which would upset the
    // file counts.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Path(const char* name) const { return (m_dir / name).string(); }
  // Nothing but the expected files: temporary files never stay behind.
  size_t FileCount() const { return size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator())); }

  fs::path m_dir;
};

std::string SampleBytes(size_t n) {
  // The fixed seed gives the same bytes on every run. One byte in three is random and the others
  // follow a pattern, so the data shrinks when packed but is not trivial.
  std::mt19937 rng(7);
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char(i % 3 == 0 ? rng() : 'a' + i % 7);
  return s;
}

TEST_F(ZipBase64Test, ZipRoundTrip) {
  const std::string content = SampleBytes(300000);
  WriteAll(Path("doc.vxf"), content);
  ASSERT_EQ(ZipOneFile(Path("doc.zip"), Path("doc.vxf")), 1);
  EXPECT_LT(fs::file_size(Path("doc.zip")), content.size());
  ASSERT_EQ(UnzipFirstFile(Path("doc.zip"), Path("out.vxf")), 1);
  EXPECT_EQ(ReadAll(Path("out.vxf")), content);
  // The source, the archive and the unpacked copy.
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(ZipBase64Test, ZipFailures) {
  WriteAll(Path("old.zip"), "old");
  EXPECT_EQ(ZipOneFile(Path("old.zip"), Path("missing.vxf")), 0);
  EXPECT_FALSE(fs::exists(Path("old.zip")));  // the target is deleted first, whatever follows
  EXPECT_EQ(ZipOneFile("", Path("x")), 0);
  EXPECT_EQ(ZipOneFile(Path("a.zip"), ""), 0);
  WriteAll(Path("src"), "x");
  EXPECT_EQ(ZipOneFile(Path("nofolder/a.zip"), Path("src")), 0);
  // The old archive was deleted and the missing folder was not created, so src alone remains.
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ZipBase64Test, ReadsAZipMadeElsewhere) {
  ASSERT_EQ(UnzipFirstFile(VEXEL_FIXTURES "/helpers/one-entry.zip", Path("out.vxf")), 1);
  std::string want;
  for (int i = 0; i < 20; ++i) want += "Vexel fixture line\r\n";
  EXPECT_EQ(ReadAll(Path("out.vxf")), want);
}

TEST_F(ZipBase64Test, CorruptZipFailsCleanly) {
  const std::string good = ReadAll(VEXEL_FIXTURES "/helpers/one-entry.zip");
  std::vector<std::string> bad;
  // The cuts run from an empty file, through the headers and the data, to an archive that lacks
  // the last ten bytes of its closing record.
  for (size_t cut : {size_t(0), size_t(10), size_t(40), good.size() / 2, good.size() - 10}) bad.push_back(good.substr(0, cut));
  std::string flipped = good;
  flipped[60] = char(flipped[60] ^ 0x55);  // inside the compressed data: a checksum or inflate error
  bad.push_back(flipped);
  bad.push_back("PK\x03\x04 not really a zip");
  bad.push_back(std::string(1000, 'Z'));
  // The first round has this file to delete; the later rounds show that a failed unpack does not
  // create one.
  WriteAll(Path("out.vxf"), "previous");
  for (size_t i = 0; i < bad.size(); ++i) {
    WriteAll(Path("bad.zip"), bad[i]);
    EXPECT_EQ(UnzipFirstFile(Path("bad.zip"), Path("out.vxf")), 0) << i;
    EXPECT_FALSE(fs::exists(Path("out.vxf"))) << i;
  }
  EXPECT_EQ(UnzipFirstFile(Path("absent.zip"), Path("out.vxf")), 0);
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ZipBase64Test, Base64FileRoundTrip) {
  // 100001 bytes leave two over after groups of three, so the last Base64 group needs padding.
  const std::string content = SampleBytes(100001);
  WriteAll(Path("a.bin"), content);
  const std::string text = FileToBase64(Path("a.bin"));
  // The encoded text has no line breaks, or it would be longer than this.
  EXPECT_EQ(text.size(), Base64EncodedSize(content.size()));
  ASSERT_EQ(Base64ToFile(text, Path("b.bin")), 1);
  EXPECT_EQ(ReadAll(Path("b.bin")), content);
  EXPECT_EQ(FileToBase64(Path("missing")), "");
}

TEST_F(ZipBase64Test, BadBase64IsRefusedAndKeepsTheFile) {
  WriteAll(Path("keep.bin"), "keep");
  // In order: padding missing, a character outside the alphabet, a last group cut short behind a
  // line break, a control character, and padding in the middle.
  for (const char* bad : {"Zm9vYg", "Zm9v*mFy", "Zm9v\r\nYmF", "Zm9v\x01YmFy", "Zm9v=YmFy"}) {
    EXPECT_EQ(Base64ToFile(bad, Path("keep.bin")), 0) << bad;
    EXPECT_EQ(ReadAll(Path("keep.bin")), "keep");
  }
  EXPECT_EQ(Base64ToFile("Zm9v", ""), 0);
  EXPECT_EQ(Base64ToFile("Zm9v", Path("nofolder/x.bin")), 0);
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ZipBase64Test, WrappedBase64IsReadAsHostsWrapIt) {
  // White space may stand anywhere, even inside a group of four, as the last text shows; all five
  // decode to the same six bytes.
  for (const char* wrapped : {"Zm9vYmFy", "Zm9v\r\nYmFy\r\n", " Zm9v\tYmFy ", "Zm9v\nYmFy", "Zm\r\n9vYm\r\nFy"}) {
    ASSERT_EQ(Base64ToFile(wrapped, Path("out.bin")), 1) << wrapped;
    EXPECT_EQ(ReadAll(Path("out.bin")), "foobar") << wrapped;
  }
}

// The central directory's and the local header's record of the first
// entry's unpacked size, both rewritten.
std::string WithDeclaredSize(std::string zip, uint32_t size) {
  // ASSERT_NE returns from the function it stands in without a value, so it needs this void
  // lambda; the enclosing function returns a string.
  auto patch = [&](const std::string& signature, size_t offset) {
    const size_t at = zip.find(signature);
    ASSERT_NE(at, std::string::npos);
    // Zip stores its numbers with the lowest byte first.
    for (int k = 0; k < 4; ++k) zip[at + offset + size_t(k)] = char(size >> (8 * k));
  };
  patch(std::string("PK\x03\x04", 4), 22);
  patch(std::string("PK\x01\x02", 4), 24);
  return zip;
}

TEST_F(ZipBase64Test, AnEntryBeyondTheLimitIsRefused) {
  const std::string content = SampleBytes(300000);
  WriteAll(Path("doc.vxf"), content);
  ASSERT_EQ(ZipOneFile(Path("doc.zip"), Path("doc.vxf")), 1);
  // The limit is inclusive: one byte less refuses the entry, its exact size lets it through.
  EXPECT_EQ(UnzipFirstFile(Path("doc.zip"), Path("out.vxf"), content.size() - 1), 0);
  EXPECT_FALSE(fs::exists(Path("out.vxf")));
  ASSERT_EQ(UnzipFirstFile(Path("doc.zip"), Path("out.vxf"), content.size()), 1);
  EXPECT_EQ(ReadAll(Path("out.vxf")), content);

  // An archive that understates its entry is stopped by what it writes.
  WriteAll(Path("lying.zip"), WithDeclaredSize(ReadAll(Path("doc.zip")), 100));
  EXPECT_EQ(UnzipFirstFile(Path("lying.zip"), Path("out.vxf"), 1000), 0);
  EXPECT_FALSE(fs::exists(Path("out.vxf")));
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(ZipBase64Test, PackedDocumentPath) {
  // Saved file -> zip -> Base64 one way, Base64 -> zip -> file the other.
  const std::string content = SampleBytes(5000);
  WriteAll(Path("TempVexel.vxf"), content);
  ASSERT_EQ(ZipOneFile(Path("TempVexel.zip"), Path("TempVexel.vxf")), 1);
  const std::string packed = FileToBase64(Path("TempVexel.zip"));
  ASSERT_FALSE(packed.empty());
  // With both files gone, what follows can come only from the Base64 text.
  fs::remove(Path("TempVexel.zip"));
  fs::remove(Path("TempVexel.vxf"));
  ASSERT_EQ(Base64ToFile(packed, Path("TempVexel.zip")), 1);
  ASSERT_EQ(UnzipFirstFile(Path("TempVexel.zip"), Path("TempVexel.vxf")), 1);
  EXPECT_EQ(ReadAll(Path("TempVexel.vxf")), content);
}

}  // namespace
