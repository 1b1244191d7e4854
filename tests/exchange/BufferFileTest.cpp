// The buffered file and the byte stack under the RTF reader.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <numeric>
#include <vector>

#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/ByteStack.h"
#include "platform/File.h"

namespace {

namespace fs = std::filesystem;

// Byte i of the file has the value i modulo 256, so a byte read tells its position within a run of
// 256. The process id in the name keeps test runs going on side by side from sharing a file.
class BufferFileTest : public testing::Test {
 protected:
  void SetUp() override {
    m_path = (fs::temp_directory_path() / ("bufferfile-" + std::to_string(::getpid()) + ".bin")).string();
    m_bytes.resize(1000);
    std::iota(m_bytes.begin(), m_bytes.end(), uint8_t(0));
    WriteFileAtomically(m_path, m_bytes);
  }
  void TearDown() override { fs::remove(m_path); }

  std::string m_path;
  std::vector<uint8_t> m_bytes;
};

// With a buffer of 64 the second read already straddles a fill, covering bytes 37 to 73. 27 reads
// of 37 make 999, so the next one yields a single byte and the one after it 0, which ends the
// loop.
TEST_F(BufferFileTest, ReadsAcrossBufferFillsToTheEndAndAnswersShortThere) {
  CBufferFile file;
  ASSERT_TRUE(file.Open(m_path, CBufferFile::modeRead | CBufferFile::shareDenyNone, nullptr, 64));
  EXPECT_EQ(file.GetLength(), 1000u);
  std::vector<uint8_t> got(1100);
  size_t total = 0;
  // Odd steps, so that reads straddle the fills.
  for (size_t n; (n = file.Read(got.data() + total, 37)) > 0;) total += n;
  got.resize(total);
  EXPECT_EQ(got, m_bytes);
  EXPECT_EQ(file.GetPosition(), 1000u);
}

TEST_F(BufferFileTest, SeeksWithinTheBufferAndBeyondIt) {
  CBufferFile file;
  ASSERT_TRUE(file.Open(m_path, CBufferFile::modeRead, nullptr, 64));
  uint8_t b = 0;
  file.Read(&b, 1);
  // One byte is read, so a step of 9 from the current position leads to byte 10. The step must
  // count from what the caller has read, not from the file's own position after filling the
  // buffer.
  file.Seek(9, CBufferFile::current);
  file.Read(&b, 1);
  EXPECT_EQ(b, 10);
  // Byte 900 lies far outside the 64 bytes buffered, so the buffer has to be filled anew; the
  // value there is 900 - 3 * 256 = 132.
  file.Seek(900, CBufferFile::begin);
  file.Read(&b, 1);
  EXPECT_EQ(b, uint8_t(900 % 256));
  EXPECT_EQ(file.GetPosition(), 901u);
  file.Seek(-1, CBufferFile::end);
  file.Read(&b, 1);
  EXPECT_EQ(b, uint8_t(999 % 256));
}

TEST_F(BufferFileTest, WritesThroughTheBufferAndFlushesOnClose) {
  {
    CBufferFile file;
    ASSERT_TRUE(file.Open(m_path, CBufferFile::modeWrite | CBufferFile::modeCreate, nullptr, 16));
    // 50 bytes are three buffers of 16 and 2 over. The position counts bytes still waiting in the
    // buffer, and the last 2 would be lost if Close did not write them out.
    file.Write(m_bytes.data(), 50);
    EXPECT_EQ(file.GetPosition(), 50u);
    file.Close();
  }
  EXPECT_EQ(ReadFileBytes(m_path), std::vector<uint8_t>(m_bytes.begin(), m_bytes.begin() + 50));
}

TEST_F(BufferFileTest, AMissingFileIsRefusedWithItsCause) {
  CBufferFile file;
  // The error starts out as generic, so fileNotFound can only come from Open.
  CFileException error(CFileException::generic, "", "");
  EXPECT_FALSE(file.Open(m_path + ".missing", CBufferFile::modeRead, &error, 64));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  uint8_t b = 0;
  EXPECT_EQ(file.Read(&b, 1), 0u);
}

TEST(ByteStackTest, PopsInReverseAndRefusesWhatDoesNotFitOrIsNotThere) {
  CByteStack stack;
  ASSERT_TRUE(stack.Init(16));
  const int a = 1;
  const int b = 2;
  EXPECT_EQ(stack.Push(&a, sizeof a), 0);
  EXPECT_EQ(stack.Push(&b, sizeof b), 0);
  // The two ints take 8 of the 16 bytes, so 9 more are one too many. The refused push must leave
  // the stack as it was, which the pops below confirm.
  EXPECT_EQ(stack.Push(std::vector<uint8_t>(9).data(), 9), CByteStack::kFull);
  int out = 0;
  EXPECT_EQ(stack.Pop(&out, sizeof out), 0);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(stack.Pop(&out, sizeof out), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(stack.Pop(&out, sizeof out), CByteStack::kEmpty);
}

TEST(ByteStackTest, StringsCarryTheirLengthAndAShortStackRefusesThem) {
  CByteStack stack;
  ASSERT_TRUE(stack.Init(32));
  EXPECT_EQ(stack.PushString("first"), 0);
  EXPECT_EQ(stack.PushString(""), 0);
  // A string takes its characters, a terminating zero and a length of 4 bytes: 10 for "first" and
  // 5 for the empty one, 15 in all. The 20 characters pushed next would need 25, but only 17 are
  // left.
  EXPECT_EQ(stack.GetUsed(), 6u + 4 + 1 + 4);
  EXPECT_EQ(stack.PushString(std::string(20, 'x')), CByteStack::kFull);
  std::string text = "?";
  EXPECT_EQ(stack.PopString(text), 0);
  EXPECT_EQ(text, "");
  std::vector<uint8_t> block;
  EXPECT_EQ(stack.PopBlock(block), 0);
  // PopBlock returns the bytes as stored, so the terminating zero is among them; PopString drops
  // it.
  EXPECT_EQ(std::string(block.begin(), block.end()), std::string("first", 6));
  EXPECT_EQ(stack.PopString(text), CByteStack::kEmpty);
  // A trailer claiming more than lies below it.
  const uint32_t lie = 100;
  // The bare number sits where a string's length would be. It promises 100 bytes with nothing
  // below, and the pop must refuse instead of reading past the bottom.
  stack.Push(&lie, sizeof lie);
  EXPECT_EQ(stack.PopString(text), CByteStack::kEmpty);
}

}  // namespace
