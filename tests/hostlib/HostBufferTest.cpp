// The host buffer and its pool: where blocks come from, how they grow and
// shrink, the edits in place, and the stored and file forms.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostlib/HostBuffer.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"

namespace {

// Exercises a growable byte buffer whose small blocks come from a pool shared by all its
// instances, while other blocks are allocated with 128 bytes to spare. Results are mostly read
// back through Bytes, which takes exactly Length() bytes, so zeros inside the data count. The
// pool's use and mode are static: the pool test therefore measures from the number of blocks
// already in use and switches the mode back when done.
std::string Bytes(const CHostBuffer& b) { return {reinterpret_cast<const char*>(b.Data()), b.Length()}; }

TEST(HostBuffer, SmallBuffersComeFromThePoolUntilItIsFull) {
  const size_t before = CHostBuffer::PoolBlocksInUse();
  // Leaves out blocks already in use, so that this vector fills the pool exactly.
  std::vector<CHostBuffer> held(CHostBuffer::kPoolBlocks - before);
  for (CHostBuffer& b : held) {
    ASSERT_NE(b.Allocate(16), nullptr);
    EXPECT_TRUE(b.IsPooled());
    EXPECT_EQ(b.Capacity(), 512u);
  }
  EXPECT_EQ(CHostBuffer::PoolBlocksInUse(), CHostBuffer::kPoolBlocks);
  CHostBuffer extra;
  extra.Allocate(16);
  EXPECT_FALSE(extra.IsPooled());
  EXPECT_EQ(extra.Capacity(), 16u + 128u);
  // A freed block is the next one handed out.
  const uint8_t* freed = held[3].Data();
  held[3].Free();
  CHostBuffer next;
  EXPECT_EQ(next.Allocate(1), freed);
  // The destructors return the held blocks; next is still in scope and has to be freed by hand.
  // extra never had a pool block, so it does not count.
  held.clear();
  next.Free();
  EXPECT_EQ(CHostBuffer::PoolBlocksInUse(), before);

  struct SCase {
    bool poolMode;
    size_t size;
    bool pooled;
    size_t capacity;
  } cases[] = {{true, 512, true, 512}, {true, 513, false, 641}, {false, 16, false, 144}};
  // 513 is one byte too many for a 512-byte pool block and gets 513 + 128 = 641. With the pool off
  // even 16 bytes get 16 + 128 = 144.
  for (const SCase& c : cases) {
    CHostBuffer::SetPoolMode(c.poolMode);
    CHostBuffer b;
    EXPECT_EQ(b.Allocate(0), nullptr);
    b.Allocate(c.size);
    EXPECT_EQ(b.IsPooled(), c.pooled) << c.size;
    EXPECT_EQ(b.Capacity(), c.capacity) << c.size;
    EXPECT_EQ(b.Length(), c.size);
  }
  // The mode outlives this test, and the next one expects a pooled buffer.
  CHostBuffer::SetPoolMode(true);
}

TEST(HostBuffer, ResizingKeepsTheBytesAndTheSlack) {
  CHostBuffer b;
  b.AppendText("pooled");
  ASSERT_TRUE(b.IsPooled());
  b.Resize(600);  // leaves the pool with what it held
  EXPECT_FALSE(b.IsPooled());
  EXPECT_EQ(b.Capacity(), 728u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.Data())), "pooled");
  b.Resize(500);  // 228 unused: kept
  EXPECT_EQ(b.Capacity(), 728u);
  // 728 - 100 leaves 628 unused, so the block is cut to 100 + 128 = 228.
  b.Resize(100);  // too much unused: the block shrinks
  EXPECT_EQ(b.Capacity(), 228u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.Data())), "pooled");
  b.Resize(0);
  EXPECT_EQ(b.Data(), nullptr);
  EXPECT_EQ(b.Capacity(), 0u);
  // Reserving raises the capacity only; the length stays 0 until something is written.
  b.Reserve(2000);
  EXPECT_GE(b.Capacity(), 2000u);
  EXPECT_EQ(b.Length(), 0u);
  const int32_t* ints = b.AllocateInts(3);
  ASSERT_NE(ints, nullptr);
  EXPECT_EQ(b.Length(), 12u);
  // The OR is 0 only if all three are, so the new integers must come zeroed.
  EXPECT_EQ(ints[0] | ints[1] | ints[2], 0);
}

TEST(HostBuffer, AppendsAndEditsInPlace) {
  CHostBuffer b;
  b.AppendValue(uint8_t('A'));
  // Values are stored low byte first: 0x4342 becomes 42 43, "BC". The four appends give 1 + 2 + 4
  // + 8 = 15 letters.
  b.AppendValue(uint16_t(0x4342));
  b.AppendValue(uint32_t(0x47464544));
  b.AppendValue(uint64_t(0x4F4E4D4C4B4A4948));
  EXPECT_EQ(Bytes(b), "ABCDEFGHIJKLMNO");
  b.Free();
  // AppendText adds the closing zero, for null just that zero, while AppendTextBytes adds none.
  // The lengths are 1 + 3 + 0 + 1 + 2 + 1 = 8, the last being the zero that AppendBytes writes for
  // a null source.
  b.AppendText(nullptr);
  b.AppendText("xy");
  b.AppendTextBytes("");
  b.AppendTextBytes("z");
  b.AppendSpaces(2);
  b.AppendBytes(nullptr, 1);
  EXPECT_EQ(Bytes(b), std::string("\0xy\0z  \0", 8));

  struct SCase {
    const char* name;
    void (*edit)(CHostBuffer&);
    std::string expected;
  } cases[] = {
      {"insert", [](CHostBuffer& x) { x.Insert(2, "--", 2); }, "ab--cdef"},
      {"insert zeros", [](CHostBuffer& x) { x.Insert(0, nullptr, 1); }, std::string("\0abcdef", 7)},
      {"replace longer", [](CHostBuffer& x) { x.Replace(1, 2, "XYZW", 4); }, "aXYZWdef"},
      {"replace shorter", [](CHostBuffer& x) { x.Replace(1, 4, "Q", 1); }, "aQf"},
      {"remove", [](CHostBuffer& x) { x.Remove(1, 2); }, "adef"},
      {"remove from the end", [](CHostBuffer& x) { x.Remove(CHostBuffer::kFromEnd, 2); }, "abcd"},
      {"remove past the end", [](CHostBuffer& x) { x.Remove(4, 10); }, "abcd"},
  };
  for (const SCase& c : cases) {
    CHostBuffer x;
    x.AppendTextBytes("abcdef");
    c.edit(x);
    EXPECT_EQ(Bytes(x), c.expected) << c.name;
  }
  CHostBuffer all;
  all.AppendTextBytes("abc");
  // Removing every byte also gives up the block, as Resize(0) does.
  all.Remove(0, 3);
  EXPECT_EQ(all.Data(), nullptr);

  CHostBuffer other;
  other.AppendTextBytes("other");
  b.Swap(other);
  EXPECT_EQ(Bytes(b), "other");
  EXPECT_EQ(other.Length(), 8u);
}

TEST(HostBuffer, StoresALengthThenTheBytes) {
  CHostBuffer b;
  b.AppendTextBytes("abc");
  CArchive out(CArchive::store);
  b.Save(out);
  const std::vector<uint8_t> stored = out.TakeBytes();
  // The length takes four bytes, low byte first, so three bytes of data make seven stored.
  EXPECT_EQ(stored, (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c'}));
  CHostBuffer loaded;
  CArchive in(stored);
  loaded.Load(in);
  EXPECT_EQ(Bytes(loaded), "abc");
  // A length beyond the data is refused before anything is allocated.
  for (size_t cut = 0; cut < stored.size(); ++cut) {
    // Cuts 0 to 3 end before the length is whole; cuts 4 to 6 promise 3 bytes and hold fewer.
    // Either way the old contents must survive the throw.
    CHostBuffer kept;
    kept.AppendTextBytes("kept");
    CArchive part(std::span(stored.data(), cut));
    EXPECT_THROW(kept.Load(part), CArchiveException) << cut;
    EXPECT_EQ(Bytes(kept), "kept") << cut;
  }
}

TEST(HostBuffer, ReadsAndWritesFiles) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const auto folder = std::filesystem::temp_directory_path() / ("host-buffer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "data.bin").string();
  CHostBuffer b;
  b.AppendTextBytes("0123456789");
  // The second argument caps the bytes written, here 4 of 10; ReadFile takes a similar cap and
  // answers the number read.
  EXPECT_TRUE(b.WriteFile(path, 4));
  CHostBuffer r;
  EXPECT_EQ(r.ReadFile(path), 4);
  EXPECT_EQ(Bytes(r), "0123");
  EXPECT_TRUE(b.WriteFile(path));
  EXPECT_EQ(r.ReadFile(path, 3), 3);
  EXPECT_EQ(Bytes(r), "012");
  std::ofstream(folder / "empty.bin").close();
  EXPECT_EQ(r.ReadFile((folder / "empty.bin").string()), 0);
  // A missing file answers -1, unlike the 0 of an empty one, and leaves the buffer without a
  // block.
  EXPECT_EQ(r.ReadFile((folder / "missing.bin").string()), -1);
  EXPECT_EQ(r.Data(), nullptr);
  EXPECT_FALSE(b.WriteFile((folder / "no" / "such" / "folder.bin").string()));
  std::filesystem::remove_all(folder);
}

}  // namespace
