// The revision interface and the reviewer commands as a host drives them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hostlib/CommandTable.h"
#include "model/VexelData.h"
#include "platform/MessageLoop.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"

namespace {

enum Command {
  kAddUser = 224,
  kGetCurUser = 226,
  kSetCurUser = 227,
  kGetState = 260,
  kSetState = 261,
  kGetInsColor = 262,
  kSetInsColor = 263,
  kGetDelColor = 264,
  kSetDelColor = 265,
};

constexpr int32_t kDefaultColor = 255;

class EmendCommands : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    objPtr = unit;
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
  }
  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  SHostArg CallUnit(int command, std::vector<SHostArg> args = {}) {
    args.insert(args.begin(), CTestHost::UnitArg());
    SHostArg result{};
    CommandFunctionTable()[command](&result, int32_t(args.size()), args.data());
    return result;
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  void* objPtr = nullptr;
};

TEST_F(EmendCommands, TrackingFollowsTheFlagTheHostSets) {
  EXPECT_EQ(Call(kGetState).m_int, 0);
  Call(kSetState, {Logical(true)});
  EXPECT_EQ(Call(kGetState).m_int, 1);
  Call(kSetState, {Logical(false)});
  EXPECT_EQ(Call(kGetState).m_int, 0);
}

TEST_F(EmendCommands, EachReviewerKeepsItsOwnColoursThroughSaveAndOpen) {
  const std::string doctor = Gb("张医生");
  for (int command : {kGetInsColor, kGetDelColor}) EXPECT_EQ(Call(command, {Text(doctor)}).m_int, kDefaultColor);
  EXPECT_EQ(CallUnit(kAddUser, {Text(doctor)}).m_int, 1);
  EXPECT_EQ(CallUnit(kAddUser, {Text(doctor)}).m_int, 1);
  Call(kSetInsColor, {Text(doctor), Int(0x00FF00)});
  Call(kSetDelColor, {Text(doctor), Int(0x7F0000FF)});  // stored as given
  Call(kSetInsColor, {Text("other"), Int(0x123456)});
  EXPECT_EQ(Call(kGetInsColor, {Text(doctor)}).m_int, 0x00FF00);

  const std::string path = testing::TempDir() + "/emend-colours.kdc";
  ASSERT_TRUE(unit->SaveFile(path));
  ASSERT_TRUE(unit->OpenFile(path, "", false, false));
  EXPECT_EQ(Call(kGetInsColor, {Text(doctor)}).m_int, 0x00FF00);
  EXPECT_EQ(Call(kGetDelColor, {Text(doctor)}).m_int, 0x7F0000FF);
  EXPECT_EQ(Call(kGetInsColor, {Text("other")}).m_int, 0x123456);
  EXPECT_EQ(Call(kGetDelColor, {Text("other")}).m_int, kDefaultColor);
}

TEST_F(EmendCommands, TheCurrentReviewerIsTheOneTheHostNames) {
  const std::string nurse = Gb("李护士");
  CallUnit(kSetCurUser, {Text(nurse)});
  EXPECT_EQ(ResultText(CallUnit(kGetCurUser)), nurse);
  EXPECT_EQ(Call(kGetInsColor, {Text(nurse)}).m_int, kDefaultColor);
}

TEST_F(EmendCommands, AnEmptyInterfaceIsToldAndAnswersNothing) {
  objPtr = nullptr;
  EXPECT_EQ(Call(kGetInsColor, {Text("x")}).m_int64, 0);
  EXPECT_EQ(host.errors, std::vector<std::string>{Gb("指定的接口为空!")});
}

}  // namespace
