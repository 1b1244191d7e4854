// The descriptor the host reads and the library's notify answers.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostlib/CommandTable.h"
#include "hostlib/HostCalls.h"
#include "hostlib/LibraryDescriptor.h"
#include "hostlib/UnitInterface.h"
#include "tests/support/GbText.h"

namespace {

TEST(LibraryDescriptor, IdentifiesTheLibraryAndDescribesTheUnitType) {
  const SLibInfo* info = GetNewInf();
  ASSERT_NE(info, nullptr);
  // A second call must give the same address, so the descriptor is one lasting object and not
  // built anew for its caller.
  EXPECT_EQ(GetNewInf(), info);
  EXPECT_EQ(info->m_dwLibFormatVer, 20000101);
  EXPECT_STREQ(info->m_szGuid, "05B2708EF81049a78EED8531D4A8DFB9");
  EXPECT_EQ(info->m_nMajorVersion, 4);
  EXPECT_EQ(info->m_nRqSysMajorVer, 3);
  EXPECT_EQ(info->m_nRqSysMinorVer, 8);
  EXPECT_EQ(info->m_dwState, 0x80000000u);
  // The command numbers run from 0 to 284; the function table, the command records and the name
  // list are all indexed by them.
  EXPECT_EQ(info->m_nCmdCount, 285);
  EXPECT_EQ(info->m_pCmdsFunc, CommandFunctionTable());
  EXPECT_EQ(info->m_pfnNotify, &vexellib_ProcessNotifyLib);
  for (intptr_t reserved : info->m_reserved) EXPECT_EQ(reserved, 0);

  ASSERT_GE(info->m_nDataTypeCount, 1);
  // The unit is entry 0 of the type list. The other entries are checked in the test of the sixteen
  // types below.
  const SDataTypeInfo& unit = info->m_pDataType[0];
  EXPECT_STREQ(unit.m_szName, "zozi");
  EXPECT_EQ(std::string(info->m_szName), Gb("zozi支持库"));
  EXPECT_EQ(std::string(unit.m_pEventBegin[9].m_pEventArgInfo[0].m_szName), Gb("单元格别名"));  // shared by three events, converted once
  EXPECT_STREQ(unit.m_szEgName, "Vexel");
  EXPECT_EQ(unit.m_nCmdCount, 72);
  // The member list translates a member's position into a command number, and the two differ:
  // position 10 stands for command 52, and the last position, 71, for command 282.
  EXPECT_EQ(unit.m_pnCmdsIndex[10], 52);
  EXPECT_EQ(unit.m_pnCmdsIndex[71], 282);
  EXPECT_EQ(unit.m_dwState, 0x80000040u);
  EXPECT_EQ(unit.m_dwUnitBmpID, 3000u);
  EXPECT_EQ(unit.m_pfnGetInterface, &GetUnitInterface);

  ASSERT_EQ(unit.m_nEventCount, 16);
  const SEventInfo& key = unit.m_pEventBegin[13];
  EXPECT_EQ(std::string(key.m_szName), Gb("组件按下某键"));
  EXPECT_EQ(key.m_dwState, 0xc0000004u);
  // Asserted rather than expected, because the next lines index both arguments and must not run
  // past a shorter list.
  ASSERT_EQ(key.m_nArgCount, 2);
  EXPECT_EQ(key.m_pEventArgInfo[0].m_dtDataType, kHostTypeInt);
  EXPECT_EQ(key.m_pEventArgInfo[1].m_dtDataType, kHostTypeLogical);
  EXPECT_EQ(unit.m_pEventBegin[12].m_dwState, 0xc0000000u);  // the cell click, though it has texts
  EXPECT_EQ(unit.m_pEventBegin[9].m_nArgCount, 2);

  ASSERT_EQ(unit.m_nPropertyCount, 14);
  EXPECT_STREQ(unit.m_pPropertyBegin[7].m_szEgName, "MousePointer");
  EXPECT_EQ(unit.m_pPropertyBegin[7].m_shtType, 1011);
  EXPECT_EQ(unit.m_pPropertyBegin[7].m_szExplain, nullptr);  // standard: zero
  EXPECT_STREQ(unit.m_pPropertyBegin[13].m_szEgName, "PrintSetupDlg");
  EXPECT_EQ(unit.m_pPropertyBegin[13].m_wState, 0x8010);
  EXPECT_STREQ(unit.m_pPropertyBegin[13].m_szzPickStr, "");  // own: empty
}

TEST(LibraryDescriptor, UnitInterfaceOffersItsFourRoutines) {
  for (int code : {kItfCreateUnit, kItfNotifyPropertyChanged, kItfGetAllPropertyData, kItfGetPropertyValue})
    EXPECT_NE(GetUnitInterface(code), nullptr) << code;
  // Codes around the supported ones must give null, so a caller can tell an unsupported request
  // from a routine by the pointer alone.
  for (int code : {0, 2, 3, 7}) EXPECT_EQ(GetUnitInterface(code), nullptr) << code;
}

TEST(LibraryDescriptor, NotifyAnswersByCode) {
  // The answer is a plain integer whose meaning depends on the code: here it is the address of a
  // text, for other codes a number, hence the casts.
  EXPECT_STREQ(reinterpret_cast<const char*>(vexellib_ProcessNotifyLib(kLibNotifyName, 0, 0)),
               "vexellib_ProcessNotifyLib");
  EXPECT_STREQ(reinterpret_cast<const char*>(vexellib_ProcessNotifyLib(kLibStaticLibrary, 0, 0)),
               "VexelLib\\VexelOCX2.lib");
  EXPECT_EQ(vexellib_ProcessNotifyLib(kLibExtension, 0, 0), 0);
  // A code without an answer gives -1, which keeps it apart from the 0 that the extension code
  // gives as its regular answer.
  EXPECT_EQ(vexellib_ProcessNotifyLib(2, 0, 0), -1);
  EXPECT_EQ(vexellib_ProcessNotifyLib(kLibSetHostNotify, 0, 0), 0);
}

TEST(LibraryDescriptor, WithoutTheHostsNotifyFunctionEveryCallAnswersZero) {
  // The library keeps the host's function between calls, so one installed by an earlier test could
  // still be in force. Clearing it here makes the test independent of the order in which tests
  // run.
  vexellib_ProcessNotifyLib(kLibSetHostNotify, 0, 0);
  // An allocation request answered with 0 reads as a null address, and that is why the text
  // helpers below return null.
  EXPECT_EQ(NotifyHost(kHostAlloc, 16, 0), 0);
  EXPECT_EQ(CloneHostText("text"), nullptr);
  // The writer copies five bytes, the terminator included, and returns the length 4. With no block
  // to write to it must not run at all, since strcpy would write through a null pointer.
  EXPECT_EQ(WriteHostText(4, [](char* out) { return std::strlen(std::strcpy(out, "text")); }), nullptr);
  // Nothing is returned that could be checked; the test passes if the call comes back without a
  // host to receive the message.
  RaiseHostError("nobody hears this");
}

TEST(LibraryDescriptor, TheCommandNameListHoldsEveryRegisteredName) {
  // The answer is the address of an array of text pointers, which carries no length of its own
  // here; kCommandCount bounds the loop below.
  const auto* names = reinterpret_cast<const char* const*>(vexellib_ProcessNotifyLib(kLibCommandNames, 0, 0));
  ASSERT_NE(names, nullptr);
  EXPECT_STREQ(names[0], "vexellib_fnVexelOpenFile");
  EXPECT_STREQ(names[25], "vexellib_fnIIsEmpty");
  EXPECT_STREQ(names[70], "vexellib_fnVexelGetIObject");
  EXPECT_STREQ(names[212], "vexellib_fnVexelCanReduceFont");
  EXPECT_STREQ(names[284], "vexellib_fnITableSetTableCellText");
  // The prefix "vexellib_fn" is 11 characters long, so strncmp stops before the part that differs
  // from name to name.
  for (int n = 0; n < kCommandCount; ++n) EXPECT_EQ(std::strncmp(names[n], "vexellib_fn", 11), 0) << n;
}

TEST(LibraryDescriptor, TheSixteenTypesWithTheirMembersAndElements) {
  const SLibInfo* info = GetNewInf();
  ASSERT_EQ(info->m_nDataTypeCount, 16);
  const SDataTypeInfo* types = info->m_pDataType;
  // One row per type, in the order of the list. The position matters beyond this test, because
  // argument and result types refer to a library type by its index plus one.
  struct SCase {
    const char* name;
    const char* english;
    int members;
    uint32_t state;
    int elements;
  } cases[] = {
      {"zozi", "Vexel", 72, 0x80000040, 0},          {"页面接口", "IPage", 27, 0x80000000, 1},
      {"工作表接口", "IWorkSheete", 18, 0x80000000, 1}, {"对象接口", "IObject", 82, 0x80000000, 1},
      {"表格接口", "ITable", 76, 0x80000000, 1},       {"修订接口", "IEmend", 14, 0x80000000, 1},
      {"页面边距", "PageMargin", 0, 0x80000000, 4},    {"中文字号", "CnFontSize", 0, 0x80400000, 16},
      {"位置", "Position", 0, 0x80400000, 3},          {"对象种类", "ObjectType", 0, 0x80400000, 27},
      {"文本位置", "TextPos", 0, 0x80400000, 3},       {"文字类型", "TextType", 0, 0x80400000, 3},
      {"横向对齐", "HorAlign", 0, 0x80400000, 5},      {"纵向对齐", "VerAlign", 0, 0x80400000, 3},
      {"图表类型", "ChartType", 0, 0x80400000, 7},     {"填充类型", "FillType", 0, 0x80400000, 4},
  };
  // Counts how often each command is listed as a member. The member counts add up to 72 + 27 + 18
  // + 82 + 76 + 14 = 289, which is the 285 commands plus four further listings of command 25.
  int listed[kCommandCount] = {};
  for (int t = 0; t < 16; ++t) {
    const SDataTypeInfo& type = types[t];
    const SCase& c = cases[t];
    EXPECT_EQ(std::string(type.m_szName), Gb(c.name)) << t;
    EXPECT_STREQ(type.m_szEgName, c.english) << t;
    // The member and element counts are asserted because the loops below use them as bounds for
    // reading the type's arrays.
    ASSERT_EQ(type.m_nCmdCount, c.members) << t;
    EXPECT_EQ(type.m_dwState, c.state) << t;
    ASSERT_EQ(type.m_nElementCount, c.elements) << t;
    EXPECT_NE(type.m_szExplain, nullptr) << t;
    for (int m = 0; m < type.m_nCmdCount; ++m) {
      // Both bounds are asserted before the number is used as an index, since a bad one would make
      // the tally write outside its array.
      ASSERT_GE(type.m_pnCmdsIndex[m], 0);
      ASSERT_LT(type.m_pnCmdsIndex[m], kCommandCount);
      ++listed[type.m_pnCmdsIndex[m]];
    }
    // Interfaces, the page margin and the enumerations alike declare their elements as int; the
    // unit has none, so the loop does not run for it.
    for (int e = 0; e < type.m_nElementCount; ++e) EXPECT_EQ(type.m_pElementBegin[e].m_dtDataType, kHostTypeInt);
    // Entries 1 to 5 are the interfaces. Each starts its member list with the shared command 25
    // and has a single element for the object pointer. Unlike the unit, they offer no interface
    // function.
    if (t >= 1 && t <= 5) {
      EXPECT_EQ(type.m_pnCmdsIndex[0], 25) << t;
      EXPECT_EQ(std::string(type.m_pElementBegin[0].m_szName), Gb("对象指针"));
      EXPECT_STREQ(type.m_pElementBegin[0].m_szEgName, "ObjPtr");
      EXPECT_EQ(type.m_pElementBegin[0].m_dwState, 2);
      EXPECT_EQ(type.m_pfnGetInterface, nullptr);
    }
  }
  // IsEmpty belongs to the five interfaces; every other command to one type.
  for (int n = 0; n < kCommandCount; ++n) EXPECT_EQ(listed[n], n == 25 ? 5 : 1) << n;
  // The last position of a list is its member count less one: 27 members end at 26, 82 at 81 and
  // 76 at 75.
  EXPECT_EQ(types[1].m_pnCmdsIndex[26], 121);
  EXPECT_EQ(types[3].m_pnCmdsIndex[81], 238);
  EXPECT_EQ(types[4].m_pnCmdsIndex[75], 284);

  const SElementInfo* margin = types[6].m_pElementBegin;
  EXPECT_STREQ(margin[3].m_szEgName, "Bottom");
  EXPECT_EQ(std::string(margin[3].m_szExplain), Gb("以0.1毫米为单位"));
  EXPECT_EQ(types[6].m_pElementBegin[0].m_nDefault, 0);
  EXPECT_EQ(std::string(types[6].m_szExplain), Gb("参看“zozi”的“取页边距”和“置页边距”成员命令"));
  const SElementInfo* position = types[8].m_pElementBegin;
  EXPECT_STREQ(position[0].m_szEgName, "Last");
  EXPECT_STREQ(position[1].m_szEgName, "Last");  // as stored
  EXPECT_EQ(position[1].m_dwState, 2);
  // In an enumeration m_nDefault carries the value of the constant, here 2 for the third position.
  // In the page margin record above the same field is 0.
  EXPECT_EQ(position[2].m_nDefault, 2);
  EXPECT_EQ(std::string(position[2].m_szExplain), Gb("当前项目项目之后"));
  const SElementInfo* kinds = types[9].m_pElementBegin;
  // The state belongs to the single element and not to the whole enumeration: the first kind has
  // 2, while the second, checked below, has 0.
  EXPECT_EQ(kinds[0].m_dwState, 2);
  EXPECT_EQ(std::string(kinds[11].m_szExplain), Gb("打开对话框，插入一图片对象"));
  EXPECT_STREQ(kinds[26].m_szEgName, "OLEObject");
  EXPECT_EQ(kinds[26].m_nDefault, 26);
  EXPECT_EQ(kinds[1].m_dwState, 0);
  const SElementInfo* sizes = types[7].m_pElementBegin;
  // A missing English name is an empty text, not a null pointer, so it can be read without a test.
  EXPECT_STREQ(sizes[0].m_szEgName, "");
  // The values are point sizes and not codes: the first is 42 and the last 5, the same ends that
  // FontSizeCodeToPoints gives for the codes 0 and -14.
  EXPECT_EQ(sizes[0].m_nDefault, 42);
  EXPECT_EQ(std::string(sizes[15].m_szName), Gb("八号"));
  EXPECT_EQ(sizes[15].m_nDefault, 5);
  EXPECT_STREQ(types[14].m_pElementBegin[0].m_szEgName, "3DPillar");
  EXPECT_STREQ(types[15].m_pElementBegin[3].m_szEgName, "EqualScale");
}

TEST(LibraryDescriptor, TableHasAnEntryForEveryCommand) {
  const PFN_HOST_COMMAND* table = CommandFunctionTable();
  for (int n = 0; n < kCommandCount; ++n) EXPECT_NE(table[n], nullptr) << n;
  // Non-null entries could still all be one shared function; two different neighbours rule that
  // out.
  EXPECT_NE(table[0], table[1]);
}

}  // namespace

namespace {

TEST(LibraryDescriptor, CommandRecordsCarryNamesFlagsAndTheBuiltArguments) {
  const SCmdInfo* records = GetNewInf()->m_pBeginCmdInfo;
  ASSERT_NE(records, nullptr);
  // Checking the first and the last record shows that the list is complete and in command order; a
  // record dropped or inserted between them would shift the last one.
  EXPECT_EQ(std::string(records[0].m_szName), Gb("打开文件"));
  EXPECT_STREQ(records[0].m_szEgName, "OpenFile");
  EXPECT_EQ(std::string(records[284].m_szName), Gb("置表格单元格文本"));
  // Names stored as they are, repeats and all.
  EXPECT_STREQ(records[70].m_szEgName, "GetIPagey");
  EXPECT_STREQ(records[138].m_szEgName, "GetIPagey");
  EXPECT_STREQ(records[243].m_szEgName, "SeDispScale");
  EXPECT_EQ(std::string(records[52].m_szEgName), Gb("成功返回真，失败返回假"));
  // State and grade are independent of each other: commands 32 and 276 share the state 0x8004 but
  // have the grades 1 and 2.
  struct {
    int command;
    uint16_t state;
    int16_t grade;
  } flags[] = {{0, 0x8000, 1}, {7, 0x8000, 2}, {32, 0x8004, 1}, {124, 0x8000, 1}, {233, 0x8040, 1},
               {276, 0x8004, 2}, {278, 0x8000, 1}, {284, 0x8000, 2}};
  for (const auto& f : flags) {
    EXPECT_EQ(records[f.command].m_wState, f.state) << f.command;
    EXPECT_EQ(records[f.command].m_shtGrade, f.grade) << f.command;
    EXPECT_EQ(records[f.command].m_shtCategory, -1) << f.command;
  }
  const SCmdInfo& open = records[0];
  EXPECT_EQ(open.m_dtRetType, kHostTypeLogical);
  ASSERT_EQ(open.m_nArgCount, 4);
  // Argument 1 may be omitted but has no default of its own, while argument 2 carries both flags
  // and the default 1.
  EXPECT_EQ(open.m_pArgInfo[1].m_dwState, kArgOptional);
  EXPECT_EQ(open.m_pArgInfo[2].m_nDefault, 1);
  EXPECT_EQ(open.m_pArgInfo[2].m_dwState, kArgHasDefault | kArgOptional);
  EXPECT_EQ(records[13].m_dtRetType, kHostTypeText);
  EXPECT_EQ(std::string(records[3].m_pArgInfo[0].m_szName), Gb("文件名"));  // shared with command 1, converted once

  // The declared results and arguments, field by field.
  struct SArg {
    int command;
    int arg;
    const char* name;
    uint32_t type;
    int32_t flags;
  } args[] = {
      {5, 0, "FTP服务器地址", kHostTypeText, 0},
      {5, 1, "用户名", kHostTypeText, kArgHasDefault | kArgOptional},
      {5, 2, "密码", kHostTypeText, kArgOptional},
      {8, 0, "文件内容", kHostTypeBytes, 0},
      {52, 0, "保护类型", kHostTypeInt, 0},
      {276, 0, "是否置为横向", kHostTypeLogical, kArgHasDefault},
  };
  for (const SArg& a : args) {
    // Guards the access on the next line: the argument's index has to lie below the count.
    ASSERT_GT(records[a.command].m_nArgCount, a.arg) << a.command;
    const SArgInfo& info = records[a.command].m_pArgInfo[a.arg];
    EXPECT_EQ(std::string(info.m_szName), Gb(a.name)) << a.command;
    EXPECT_EQ(info.m_dtDataType, a.type) << a.command;
    EXPECT_EQ(info.m_dwState, a.flags) << a.command;
  }
  // For a text argument the integer default holds the address of the text, so it is cast back
  // before comparing. The logical default on the next line is the number itself.
  EXPECT_STREQ(reinterpret_cast<const char*>(records[5].m_pArgInfo[1].m_nDefault), "anonymous");
  EXPECT_EQ(records[276].m_pArgInfo[0].m_nDefault, 1);
  // The small numbers are the library's own types, each one more than its index in the type list:
  // command 70 gives 4, which is entry 3, the object interface.
  const std::pair<int, uint32_t> results[] = {{4, kHostTypeLogical}, {6, kHostTypeText}, {7, kHostTypeBytes},
                                              {11, kHostTypeNone}, {25, kHostTypeLogical}, {26, 2},
                                              {53, 3}, {70, 4}, {138, 5}, {259, 6}};
  for (const auto& [command, type] : results) EXPECT_EQ(records[command].m_dtRetType, type) << command;
}

// Across the unit's and the interfaces' commands, each kind of argument and
// result the records carry, as the commands declare them.
TEST(LibraryDescriptor, TheCommandsDeclareTheirArgumentsAndResults) {
  const SCmdInfo* records = GetNewInf()->m_pBeginCmdInfo;
  // Each word is the type's index in the descriptor's list plus one: the page margin is entry 6
  // and so 7, the fill type entry 15 and so 16. The bare 13 and 14 further down are the two
  // alignments, entries 12 and 13. Reordering the types would change all of them.
  constexpr uint32_t kPageMarginWord = 7, kPositionWord = 9, kObjectTypeWord = 10, kTextPosWord = 11,
                     kTextTypeWord = 12, kChartTypeWord = 15, kFillTypeWord = 16;
  // The flags are bits: 1 for a default, 2 for an argument that may be omitted, 4 for one passed
  // by reference. So 3 is an omittable argument with a default, and 6 an omittable variable.
  struct SArg {
    const char* name;
    uint32_t type;
    int32_t flags;
    intptr_t value;
  };
  // An empty argument list is a check too: the record must then declare a count of 0.
  struct SCommand {
    int command;
    uint32_t result;
    std::vector<SArg> args;
  } commands[] = {
      // by reference, may be omitted
      {27, kHostTypeNone, {{"宽度", kHostTypeInt, 6, 0}, {"高度", kHostTypeInt, 6, 0}}},
      {74, kHostTypeNone, {{"对象名称", kHostTypeText, 0, 0}, {"宽度", kHostTypeInt, 6, 0}, {"高度", kHostTypeInt, 6, 0}}},
      // defaults, with and without the right to omit
      {50, kHostTypeLogical,
       {{"文件名", kHostTypeText, 0, 0}, {"页号", kHostTypeInt, 0, 0}, {"输出比例", kHostTypeInt, 1, 100},
        {"是否镜像", kHostTypeLogical, 1, 0}}},
      {273, kHostTypeNone, {{"是否设置打印参数", kHostTypeLogical, 3, 0}}},
      {32, kHostTypeNone, {{"是否置为纵向", kHostTypeLogical, 1, 1}}},
      // enumerations
      {24, kHostTypeNone, {{"对象种类", kObjectTypeWord, 0, 0}}},
      {153, kHostTypeNone, {{"插入位置", kPositionWord, 2, 0}}},
      {216, kHostTypeNone,
       {{"对象名", kHostTypeText, 2, 0}, {"插入位置", kTextPosWord, 0, 0}, {"文本", kHostTypeText, 0, 0}}},
      {222, kTextTypeWord, {{"文字类型", kTextTypeWord, 0, 0}}},
      {256, kHostTypeNone, {{"图表名称", kHostTypeText, 0, 0}, {"类型", kChartTypeWord, 0, 0}}},
      {257, kHostTypeNone, {{"填充类型", kFillTypeWord, 0, 0}}},
      {223, kHostTypeNone,
       {{"行间距", kHostTypeInt, 0, 0}, {"横行对齐方式", 13, 0, 0}, {"纵向对齐方式", 14, 0, 0},
        {"左缩进", kHostTypeInt, 0, 0}}},
      // the page-margin record
      {29, kPageMarginWord, {}},
      {30, kHostTypeNone, {{"边距", kPageMarginWord, 0, 0}}},
      // the core library's font record
      {204, kHostTypeCoreFont, {}},
      {189, kHostTypeNone, {{"单元格别名", kHostTypeText, 0, 0}, {"字体", kHostTypeCoreFont, 0, 0}}},
      // a byte set, shorts and doubles
      {8, kHostTypeText, {{"文件内容", kHostTypeBytes, 0, 0}}},
      {49, kHostTypeLogical, {{"图片文件名", kHostTypeText, 0, 0}, {"图片显示方式", kHostTypeShort, 0, 0}}},
      {54, kHostTypeLogical, {{"位置索引", kHostTypeShort, 0, 0}, {"名称", kHostTypeText, 0, 0}}},
      {180, kHostTypeDouble, {{"单元格别名", kHostTypeText, 0, 0}}},
      {191, kHostTypeNone, {{"单元格别名", kHostTypeText, 0, 0}, {"数值", kHostTypeDouble, 0, 0}}},
      {255, kHostTypeLogical,
       {{"左", kHostTypeDouble, 0, 0}, {"顶", kHostTypeDouble, 0, 0}, {"名称", kHostTypeText, 0, 0},
        {"值", kHostTypeText, 0, 0}, {"分组", kHostTypeInt, 0, 0}, {"标题", kHostTypeText, 0, 0},
        {"类型", kHostTypeInt, 0, 0}, {"示例文字", kHostTypeText, 0, 0}}},
      // the one array result: texts
      {233, kHostTypeText, {}},
      {132, kHostTypeLogical, {{"是否水平输出", kHostTypeLogical, 0, 0}}},
      {196, kHostTypeLogical, {{"单元格别名", kHostTypeText, 2, 0}, {"对齐方式", kHostTypeInt, 0, 0}}},
      {284, kHostTypeNone,
       {{"所在表格别名", kHostTypeText, 0, 0}, {"行号", kHostTypeInt, 0, 0}, {"列号", kHostTypeInt, 0, 0},
        {"单元格文本", kHostTypeText, 0, 0}}},
      {19, kHostTypeNone, {}},
  };
  for (const SCommand& c : commands) {
    const SCmdInfo& record = records[c.command];
    EXPECT_EQ(record.m_dtRetType, c.result) << c.command;
    // Stops before the loop reads arguments the record does not have. The cast gives both sides
    // the same signed type.
    ASSERT_EQ(record.m_nArgCount, int32_t(c.args.size())) << c.command;
    for (size_t a = 0; a < c.args.size(); ++a) {
      const SArgInfo& info = record.m_pArgInfo[a];
      EXPECT_EQ(std::string(info.m_szName), Gb(c.args[a].name)) << c.command << " " << a;
      EXPECT_EQ(info.m_dtDataType, c.args[a].type) << c.command << " " << a;
      EXPECT_EQ(info.m_dwState, c.args[a].flags) << c.command << " " << a;
      // A text's default is an address and cannot be compared with a number. For the other types
      // the value must match even without the default flag, where the rows expect 0.
      if (c.args[a].type != kHostTypeText) {
        EXPECT_EQ(info.m_nDefault, c.args[a].value) << c.command << " " << a;
      }
    }
  }
  // The result type of this command is plain kHostTypeText, the same as for a single text, so the
  // type alone does not show that an array comes back.
  EXPECT_EQ(records[233].m_wState, 0x8040);
  EXPECT_STREQ(reinterpret_cast<const char*>(records[281].m_pArgInfo[0].m_nDefault), "zozi Kdc");
}

}  // namespace
