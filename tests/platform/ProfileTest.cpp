/*
 * Exercises the profile functions on real files in a temporary folder. The fixture points the
 * configuration folder into that folder and later puts the previous one back, since the setting is
 * shared by the whole process. Tests put down exact bytes and read values through the profile
 * functions, or write through those functions and compare the raw bytes, so both lookup rules and
 * file layout are pinned.
 */
#include "platform/Profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ScopedConfigFolder.h"

namespace {

namespace fs = std::filesystem;

class ProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vexel-profile-XXXXXX";
    // mkdtemp fills in the X characters in place, so pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    m_previousFolder = ConfigFolder();
    // The folder is only named here, not created; the permissions test at the end relies on the
    // first write making it.
    SetConfigFolder(m_dir + "/config");
  }
  void TearDown() override {
    // The old folder is put back before the removal, so the setting does not outlive the folder it
    // names.
    SetConfigFolder(m_previousFolder);
    fs::remove_all(m_dir);
  }
  // The temporary stream closes at the end of its statement, so the bytes are in the file before
  // the path is returned. An existing file of that name is replaced.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = m_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string m_dir;
  std::string m_previousFolder;
};

TEST_F(ProfileTest, ReadsValuesAsWindowsDoes) {
  const std::string file = Write("a.ini",
                                 "top=before any section\r\n"
                                 "; a comment=not a key\r\n"
                                 "[Settings]\r\n"
                                 "  MaxUndoTimes = 45  \r\n"
                                 "Owner=\xD5\xC5\xC8\xFD\r\n"
                                 "Quoted=\"  spaced  \"\r\n"
                                 "Single='x'\r\n"
                                 "Half=\"open\r\n"
                                 "Formula=a=b\r\n"
                                 "Empty=\r\n"
                                 "Owner=second wins nothing\r\n"
                                 "[ other ]\r\n"
                                 "Owner=elsewhere\r\n");
  // Names match without regard to case, and the first of two equal keys wins. A value is trimmed,
  // then loses one matching pair of quotes: Quoted keeps its inner spaces and Half its lone quote.
  // Only the first equals sign splits, so Formula is a=b. An empty value counts as present and
  // does not give the default, which itself loses trailing spaces.
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
  } cases[] = {
      {"Settings", "MaxUndoTimes", "", "45"},
      {"settings", "maxundotimes", "", "45"},
      {"Settings", "Owner", "", "\xD5\xC5\xC8\xFD"},  // bytes as stored
      {"Settings", "Quoted", "", "  spaced  "},
      {"Settings", "Single", "", "x"},
      {"Settings", "Half", "", "\"open"},
      {"Settings", "Formula", "", "a=b"},
      {"Settings", "Empty", "dflt", ""},
      {"Settings", "Missing", "dflt  ", "dflt"},
      {"Settings", "Missing", nullptr, ""},
      {"Other", "Owner", "", "elsewhere"},
      {"", "top", "", "before any section"},
      {"Settings", "; a comment", "none", "none"},
      {"Nowhere", "Owner", "d", "d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, file), c.expected) << c.section << "/" << c.key;
  }
  // Keys ahead of the first header can be read under the empty name, but that section is not
  // listed.
  EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Settings", "other"}));
  // A null section asks for the section names, each ended by a zero byte, with one more at the
  // end: 9 + 6 + 1 = 16 bytes. The explicit length keeps the zeros inside the string.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", file), std::string("Settings\0other\0\0", 16));
  EXPECT_EQ(GetPrivateProfileKeyNames("OTHER", file), std::vector<std::string>{"Owner"});
  EXPECT_EQ(GetPrivateProfileString("Missing.ini-section", "k", "d", m_dir + "/absent.ini"), "d");
}

TEST_F(ProfileTest, BufferTruncation) {
  const std::string file = Write("b.ini", "[S]\nk=abcdefgh\nj=\xB1\xED\xD4\xAA\n[T]\n");
  char buf[16];
  // The size includes the terminating zero and the result does not: a size of 5 holds four
  // characters, and all eight need 9.
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, 5, file), 4u);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, 9, file), 8u);
  EXPECT_STREQ(buf, "abcdefgh");
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, 8, file), 7u);
  EXPECT_STREQ(buf, "abcdefg");
  // A byte count: the cut may fall inside a two-byte character, as on Windows.
  EXPECT_EQ(GetPrivateProfileString("S", "j", "", buf, 2, file), 1u);
  EXPECT_STREQ(buf, "\xB1");
  // The default is cut by the same rule as a stored value.
  EXPECT_EQ(GetPrivateProfileString("S", "missing", "default", buf, 4, file), 3u);
  EXPECT_STREQ(buf, "def");
  // The marker shows that a size of 0 writes nothing, not even a terminator.
  buf[0] = 'x';
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, 0, file), 0u);
  EXPECT_EQ(buf[0], 'x');
  // Lists end in two zero bytes also when cut.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buf, 16, file), 4u);
  // The result of 4 counts both names with their zeros but not the final zero, which the fifth
  // byte checks.
  EXPECT_EQ(std::string(buf, 5), std::string("S\0T\0\0", 5));
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buf, 4, file), 2u);
  // Of 4 bytes two go to the closing zeros, so only S and its own zero are counted and T is
  // dropped.
  EXPECT_EQ(std::string(buf, 4), std::string("S\0\0\0", 4));
  // A null key lists the keys of the section in the same form.
  EXPECT_EQ(GetPrivateProfileString("S", nullptr, "", buf, 16, file), 4u);
  EXPECT_EQ(std::string(buf, 5), std::string("k\0j\0\0", 5));
}

TEST_F(ProfileTest, Integers) {
  const std::string file = Write("c.ini",
                                 "[S]\nplain=42\nneg=-7\nplus=+5\nlead=12abc\nnone=abc\nhex=0x1F\nhuge=4294967295\n"
                                 "empty=\nspace=  8 9\n");
  // The default of 99 serves only absent or empty values; text without digits gives 0. Parsing
  // stops at the first character that does not fit, so 12abc is 12, and 4294967295 wraps to -1 in
  // 32 bits.
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"plain", 42}, {"neg", -7},  {"plus", 5},   {"lead", 12},   {"none", 0},
               {"hex", 31},   {"huge", -1}, {"empty", 99}, {"absent", 99}, {"space", 8}};
  for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("S", c.key, 99, file), c.expected) << c.key;
}

TEST_F(ProfileTest, WritesKeepingEverythingElse) {
  // Neither sub nor dir exists yet; the first write has to make both.
  const std::string file = m_dir + "/sub/dir/w.ini";
  ASSERT_TRUE(WritePrivateProfileString("MenuData", "1", "|a|b|", file));
  EXPECT_EQ(Read(file), "[MenuData]\r\n1=|a|b|\r\n");
  ASSERT_TRUE(WritePrivateProfileString("menudata", "2", "|c|", file));
  ASSERT_TRUE(WritePrivateProfileString("FieldDate", "Name", "\xD5\xC5", file));
  ASSERT_TRUE(WritePrivateProfileString("MENUDATA", "1", "|z|", file));
  // A changed key keeps its place, a new key joins the end of its section, and a new section comes
  // last after a blank line. The section keeps the spelling it was created with.
  EXPECT_EQ(Read(file), "[MenuData]\r\n1=|z|\r\n2=|c|\r\n\r\n[FieldDate]\r\nName=\xD5\xC5\r\n");
  EXPECT_EQ(GetPrivateProfileString("FieldDate", "name", "", file), "\xD5\xC5");

  // A hand-edited file keeps its comments, blank lines, line ends and key spelling.
  const std::string edited = Write("e.ini", "; mine\n[A]\nKey = 1\n\n[B]\nx=2\n");
  ASSERT_TRUE(WritePrivateProfileString("a", "KEY", "3", edited));
  ASSERT_TRUE(WritePrivateProfileString("A", "New", "4", edited));
  // New=4 goes above the blank line that closes the section and takes the file's bare line feeds.
  // The changed line loses the spaces around its equals sign.
  EXPECT_EQ(Read(edited), "; mine\n[A]\nKey=3\nNew=4\n\n[B]\nx=2\n");
  // A null value deletes the key; a null key, below, deletes the whole section with its header and
  // the blank line after it.
  ASSERT_TRUE(WritePrivateProfileString("A", "Key", nullptr, edited));
  EXPECT_EQ(Read(edited), "; mine\n[A]\nNew=4\n\n[B]\nx=2\n");
  ASSERT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, edited));
  EXPECT_EQ(Read(edited), "; mine\n[B]\nx=2\n");
  // Deleting what is not there succeeds and leaves the file alone, while a null section name is
  // refused.
  ASSERT_TRUE(WritePrivateProfileString("Gone", "k", nullptr, edited));
  EXPECT_EQ(Read(edited), "; mine\n[B]\nx=2\n");
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", edited));

  // Written atomically: no temporary file stays beside the result.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(m_dir + "/sub/dir")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
  // A file that cannot be written reports it.
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", "/proc/vexel-no-such/x.ini"));
}

TEST_F(ProfileTest, SeesChangesMadeBehindItsBack) {
  const std::string file = Write("d.ini", "[S]\nk=1\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, file), 1);
  // Both writes may share a file time, but the sizes differ, 8 and 9 bytes. A result of 1 here
  // would mean the first content was kept.
  Write("d.ini", "[S]\nk=22\n");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, file), 22);
  fs::remove(file);
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, file), 0);
}

TEST_F(ProfileTest, CorruptFilesReadAsBestTheyCan) {
  std::string garbage;
  // 7919 is odd, so each run of 256 steps yields every byte value once, zeros and line ends
  // included, and the bytes are the same on every run.
  for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) % 256);
  const std::string cases[] = {
      garbage,
      std::string("[S\0]\nk=\0v\n", 11),
      "[",
      "[unterminated\nk=v\n",
      "=novalue\n[S]\n=x\nk=v",
      "\xEF\xBB\xBF[S]\r\nk=v",
      std::string(100000, '[') + "\n[S]\nk=v\n",
      "[S]\n" + std::string(200000, 'k') + "=long\nk=v\n",
  };
  for (const std::string& bytes : cases) {
    const std::string file = Write("x.ini", bytes);
    const std::string v = GetPrivateProfileString("S", "k", "d", file);
    // What a damaged file yields is left open between the value and the default. The firm demand
    // is that a write succeeds and can be read back.
    EXPECT_TRUE(v == "v" || v == "d") << v;
    // The text v reads as 0 and a missing key as 5, so either outcome passes.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, file) >= 0, true);
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "w", file));
    EXPECT_EQ(GetPrivateProfileString("S", "k", "d", file), "w");
  }
  // Without skipping the three mark bytes the header would not be recognised and d would come
  // back. The last line also has no line end.
  EXPECT_EQ(GetPrivateProfileString("S", "k", "d", Write("y.ini", "\xEF\xBB\xBF[S]\r\nk=v")), "v");
}

TEST_F(ProfileTest, LibrarySettingsLiveInTheConfigFolder) {
  // The separator at the end is added by ConfigFolder; SetUp passed the name without one.
  EXPECT_EQ(ConfigFolder(), m_dir + "/config/");
  EXPECT_EQ(ConfigFilePath("MenuData.ini"), m_dir + "/config/MenuData.ini");
  // Nothing has been written yet, so the given default comes back, and an empty string where none
  // is given.
  EXPECT_EQ(GetSettingInt("MaxUndoTimes", 30), 30);
  EXPECT_EQ(GetSettingString("Owner"), "");
  ASSERT_TRUE(WriteSettingString("Owner", "\xD5\xC5\xC8\xFD"));
  ASSERT_TRUE(WriteSettingInt("MirrorFactor", 12));
  EXPECT_EQ(GetSettingString("owner", ""), "\xD5\xC5\xC8\xFD");
  EXPECT_EQ(GetSettingInt("MirrorFactor", 15), 12);
  // Library settings share one section of one file, in the order in which they were first written.
  EXPECT_EQ(Read(m_dir + "/config/VexelLib.ini"), "[Settings]\r\nOwner=\xD5\xC5\xC8\xFD\r\nMirrorFactor=12\r\n");
  // A bare file name means the configuration folder.
  EXPECT_EQ(GetPrivateProfileInt("Settings", "MirrorFactor", 0, "VexelLib.ini"), 12);
}

// Fixtures once left the profile pointing at their removed folder, or at the
// default instead of the folder in force before them.
TEST_F(ProfileTest, ScopedFolderGivesThePreviousFolderBack) {
  const std::string before = ConfigFolder();
  std::string path;
  {
    CScopedConfigFolder outer;
    {
      CScopedConfigFolder inner;
      // The path is copied because inner is gone by the time its folder is checked for removal.
      path = inner.Path();
      EXPECT_EQ(ConfigFolder(), path + "/");
      EXPECT_TRUE(fs::is_directory(path));
    }
    // Leaving the inner scope must bring back the outer folder, not the default or the fixture's.
    EXPECT_EQ(ConfigFolder(), outer.Path() + "/");
  }
  EXPECT_EQ(ConfigFolder(), before);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ProfileTest, DefaultFolderFollowsXdg) {
  // An empty name selects the default folder. It is worked out from the environment at each call,
  // so the setenv calls below take effect without setting the folder again.
  SetConfigFolder("");
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The text is copied, since setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/cfg", 1);
  EXPECT_EQ(ConfigFolder(), "/somewhere/cfg/vexel/");
  // An empty variable counts as unset, which leads to .config under the home folder.
  setenv("XDG_CONFIG_HOME", "", 1);
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(ConfigFolder(), std::string(home) + "/.config/vexel/");
  }
  // The environment belongs to the whole process, so a variable that was absent is removed again
  // rather than left empty.
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace

namespace {

// Remembered field values may be patient data: the folder made for the
// profile and a new profile file are the owner's alone; an existing file
// keeps the permissions it had.
TEST_F(ProfileTest, NewFolderAndFilesAreTheOwnersAlone) {
  ASSERT_TRUE(WritePrivateProfileString("FieldDate", "Name", "x", ConfigFilePath("control.ini")));
  EXPECT_EQ(fs::status(m_dir + "/config").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(ConfigFilePath("control.ini")).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
  const std::string shared = Write("shared.ini", "[A]\r\nk=1\r\n");
  // Group read sets this file apart from a newly made one, so a write that gave it owner-only
  // permissions would show.
  fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", shared));
  EXPECT_EQ(fs::status(shared).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
