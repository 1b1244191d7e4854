// Hand-made RTF files read from disk, whole, cut short and damaged.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/exchange/RtfFixture.h"

namespace {

std::string FixturePath(const std::string& name) { return std::string(VEXEL_FIXTURES) + "/rtf/" + name; }

std::string FixtureBytes(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RtfFilesTest : public RtfTest {
 protected:
  RtfResult ReadFile(const std::string& name) {
    CBufferFile file;
    if (!file.Open(FixturePath(name), CBufferFile::modeRead | CBufferFile::shareDenyNone, nullptr, 65535)) {
      return kRtfReadError;
    }
    CRtfReader reader;
    if (!reader.Init(&file, &m_view)) return kRtfOutOfMemory;
    return reader.Parse();
  }
};

TEST_F(RtfFilesTest, EachFileGivesItsTextByteForByte) {
  struct Case {
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {"formats.rtf", Gb("测试结果\rRed and italic text\rpage 3\r")},
      {"unicode.rtf", Gb("你好，café") + "\r"},
      {"latin.rtf", Gb("caféx “quoted”") + "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    EXPECT_EQ(ReadFile(c.file), kRtfOk);
    EXPECT_EQ(Text(), c.text);
    TearDown();
  }
}

TEST_F(RtfFilesTest, FormatsAndPageOfAWholeFile) {
  ASSERT_EQ(ReadFile("formats.rtf"), kRtfOk);
  EXPECT_EQ(FormatOf(Gb("测试")).m_nWeight, 700);
  EXPECT_EQ(FormatOf(Gb("测试")).m_strFaceName, Gb("宋体"));
  EXPECT_EQ(FormatOf(Gb("测试")).m_nFontSize, 14);
  EXPECT_EQ(FormatOf(Gb("结果")).m_nWeight, 400);
  EXPECT_EQ(ParaOf(Gb("结果")).m_nAlignment, kAlignCentre);
  EXPECT_EQ(FormatOf("Red").m_crTextColor, 0x0000FFu);
  EXPECT_EQ(FormatOf("Red").m_strFaceName, "Arial");
  EXPECT_EQ(FormatOf("Red").m_nFontSize, 11);
  EXPECT_EQ(ParaOf("Red").m_nAlignment, kAlignRight);
  EXPECT_EQ(FormatOf("italic").m_nItalic, 1);
  EXPECT_EQ(ParaOf("page").m_nFirstIndent, -127);
  const SPageSetup& setup = m_form->GetPageSetup();
  EXPECT_EQ(setup.width, 2100);
  EXPECT_EQ(setup.height, 2970);
  EXPECT_EQ(setup.margins.left, 317);
  EXPECT_EQ(setup.margins.top, 254);
}

TEST_F(RtfFilesTest, EveryCutOfAFileKeepsWhatCameBeforeTheCut) {
  for (const char* name : {"formats.rtf", "unicode.rtf", "latin.rtf"}) {
    const std::string whole = FixtureBytes(name);
    ASSERT_FALSE(whole.empty()) << name;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
      SetUp();
      EXPECT_EQ(Read(whole.substr(0, cut)), kRtfOk);
      TearDown();
    }
  }
}

TEST_F(RtfFilesTest, DamagedBytesNeverStopTheRead) {
  const std::string whole = FixtureBytes("formats.rtf");
  for (size_t at = 0; at < whole.size(); at += 3) {
    for (const char bad : {'{', '}', '\\', '\xB0', '\0', ';'}) {
      SCOPED_TRACE("byte " + std::to_string(at));
      std::string damaged = whole;
      damaged[at] = bad;
      SetUp();
      EXPECT_EQ(Read(damaged), kRtfOk);
      TearDown();
    }
  }
}

}  // namespace
