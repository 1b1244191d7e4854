// The command table as a host meets it: every entry answers, a cleared
// result whatever fails, the commands not built yet say so by name, and an
// interface reaches its unit only while the unit lives.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hostlib/CommandRecords.h"
#include "hostlib/CommandTable.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"

namespace {

constexpr int kIsEmpty = 25;
constexpr int kGetIPage = 26;
constexpr int kInterfaceGetters[] = {26, 53, 70, 138, 259};
constexpr int64_t kStale = 0x5a5a5a5a5a5a5a5a;

std::string NotYetText(int command) {
  return Gb("命令“") + CommandRecords()[command].m_szName + Gb("”尚未提供。");
}

// An interface argument over a host block holding the ObjPtr.
struct SInterface {
  void* objPtr = nullptr;
  SHostArg Arg() {
    SHostArg arg{};
    arg.m_pBlock = &objPtr;
    arg.m_dtDataType = LibraryTypeWord(1);
    return arg;
  }
};

// Calls every entry with the arguments: nothing crashes, the result is
// cleared (IsEmpty answers `emptyAnswer`), and each error the host hears is
// the command's own not-yet text or the empty-interface text.
void CallEveryEntry(CTestHost& host, int32_t count, SHostArg* args, int32_t emptyAnswer) {
  const std::string emptyInterface = Gb("指定的接口为空!");
  for (int n = 0; n < kCommandCount; ++n) {
    host.errors.clear();
    SHostArg result{};
    result.m_int64 = kStale;
    CommandFunctionTable()[n](&result, count, args);
    EXPECT_EQ(result.m_int64, n == kIsEmpty ? emptyAnswer : 0) << n;
    ASSERT_LE(host.errors.size(), 1u) << n;
    if (!host.errors.empty()) {
      EXPECT_TRUE(host.errors[0] == NotYetText(n) || host.errors[0] == emptyInterface) << n;
    }
  }
}

TEST(HostCommands, NoEntryIsNullAndTheUnbuiltOnesNameThemselves) {
  CTestHost host;
  for (int n = 0; n < kCommandCount; ++n) ASSERT_NE(CommandFunctionTable()[n], nullptr) << n;
  // Without a unit every built command does nothing; one not built says so.
  int unbuilt = 0;
  for (int n = 0; n < kCommandCount; ++n) {
    host.errors.clear();
    SHostArg result{};
    result.m_int64 = kStale;
    CommandFunctionTable()[n](&result, 0, nullptr);
    if (host.errors.empty() || host.errors[0] != NotYetText(n)) continue;
    ++unbuilt;
    EXPECT_EQ(result.m_int64, 0) << n;
    EXPECT_EQ(host.errors.size(), 1u) << n;
    // A host that passes no result record loses nothing.
    CommandFunctionTable()[n](nullptr, 0, nullptr);
  }
  if (unbuilt == 0) GTEST_SKIP() << "every command is built";
  EXPECT_EQ(NotYetText(4), Gb("命令“另存为文本文件”尚未提供。"));
}

TEST(HostCommands, EveryEntryToleratesMissingEmptyAndDeadObjects) {
  CTestHost host;
  CallEveryEntry(host, 0, nullptr, 1);

  SInterface empty;
  SHostArg emptyArgs[] = {empty.Arg()};
  CallEveryEntry(host, 1, emptyArgs, 1);

  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  SInterface dead{unit};
  unit->DestroyWindow();
  // The host still answers the unit's ids with the address it was given.
  host.units[{1, 1}] = dead.objPtr;
  SHostArg deadInterface[] = {dead.Arg()};
  CallEveryEntry(host, 1, deadInterface, 1);
  SHostArg deadUnit[] = {CTestHost::UnitArg()};
  CallEveryEntry(host, 1, deadUnit, 1);
}

TEST(HostCommands, TheGettersNameTheUnitAndIsEmptyTellsLiveFromGone) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  SHostArg unitArgs[] = {CTestHost::UnitArg()};
  for (int getter : kInterfaceGetters) {
    SHostArg result{};
    CommandFunctionTable()[getter](&result, 1, unitArgs);
    ASSERT_NE(result.m_pBlock, nullptr) << getter;
    void* objPtr = nullptr;
    std::memcpy(&objPtr, result.m_pBlock, sizeof objPtr);
    EXPECT_EQ(objPtr, unit) << getter;
  }

  int stranger = 0;
  struct SCase {
    void* objPtr;
    int32_t empty;
  } cases[] = {{unit, 0}, {nullptr, 1}, {&stranger, 1}};
  for (const SCase& c : cases) {
    SInterface itf{c.objPtr};
    SHostArg args[] = {itf.Arg()};
    SHostArg result{};
    CommandFunctionTable()[kIsEmpty](&result, 1, args);
    EXPECT_EQ(result.m_bool, c.empty) << c.objPtr;
    EXPECT_EQ(FindInterfaceUnit(1, args), c.empty ? nullptr : unit);
  }
  // IsEmpty never complains; every other interface command on an empty one does.
  EXPECT_EQ(host.errors, (std::vector<std::string>(2, Gb("指定的接口为空!"))));

  unit->DestroyWindow();
  SInterface gone{unit};
  SHostArg goneArgs[] = {gone.Arg()};
  SHostArg result{};
  CommandFunctionTable()[kIsEmpty](&result, 1, goneArgs);
  EXPECT_EQ(result.m_bool, 1);
  CommandFunctionTable()[kGetIPage](&result, 1, unitArgs);
  EXPECT_EQ(result.m_pBlock, nullptr);
}

}  // namespace
