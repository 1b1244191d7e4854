// The descriptor the host reads and the library's notify answers.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hostlib/CommandTable.h"
#include "hostlib/LibraryDescriptor.h"
#include "hostlib/UnitInterface.h"
#include "tests/support/GbText.h"

namespace {

TEST(LibraryDescriptor, IdentifiesTheLibraryAndDescribesTheUnitType) {
  const SLibInfo* info = GetNewInf();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(GetNewInf(), info);
  EXPECT_EQ(info->m_dwLibFormatVer, 20000101);
  EXPECT_STREQ(info->m_szGuid, "05B2708EF81049a78EED8531D4A8DFB9");
  EXPECT_EQ(info->m_nMajorVersion, 4);
  EXPECT_EQ(info->m_nRqSysMajorVer, 3);
  EXPECT_EQ(info->m_nRqSysMinorVer, 8);
  EXPECT_EQ(info->m_dwState, 0x80000000u);
  EXPECT_EQ(info->m_nCmdCount, 285);
  EXPECT_EQ(info->m_pCmdsFunc, CommandFunctionTable());
  EXPECT_EQ(info->m_pfnNotify, &vexellib_ProcessNotifyLib);
  for (intptr_t reserved : info->m_reserved) EXPECT_EQ(reserved, 0);

  ASSERT_GE(info->m_nDataTypeCount, 1);
  const SDataTypeInfo& unit = info->m_pDataType[0];
  EXPECT_STREQ(unit.m_szName, "zozi");
  EXPECT_EQ(std::string(info->m_szName), Gb("zozi支持库"));
  EXPECT_EQ(std::string(unit.m_pEventBegin[9].m_pEventArgInfo[0].m_szName), Gb("单元格别名"));  // shared by three events, converted once
  EXPECT_STREQ(unit.m_szEgName, "Vexel");
  EXPECT_EQ(unit.m_nCmdCount, 72);
  EXPECT_EQ(unit.m_pnCmdsIndex[10], 52);
  EXPECT_EQ(unit.m_pnCmdsIndex[71], 282);
  EXPECT_EQ(unit.m_dwState, 0x80000040u);
  EXPECT_EQ(unit.m_dwUnitBmpID, 3000u);
  EXPECT_EQ(unit.m_pfnGetInterface, &GetUnitInterface);

  ASSERT_EQ(unit.m_nEventCount, 16);
  const SEventInfo& key = unit.m_pEventBegin[13];
  EXPECT_EQ(std::string(key.m_szName), Gb("组件按下某键"));
  EXPECT_EQ(key.m_dwState, 0xc0000004u);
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
  for (int code : {0, 2, 3, 7}) EXPECT_EQ(GetUnitInterface(code), nullptr) << code;
}

TEST(LibraryDescriptor, NotifyAnswersByCode) {
  EXPECT_STREQ(reinterpret_cast<const char*>(vexellib_ProcessNotifyLib(kLibNotifyName, 0, 0)),
               "vexellib_ProcessNotifyLib");
  EXPECT_STREQ(reinterpret_cast<const char*>(vexellib_ProcessNotifyLib(kLibStaticLibrary, 0, 0)),
               "VexelLib\\VexelOCX2.lib");
  EXPECT_EQ(vexellib_ProcessNotifyLib(kLibCommandNames, 0, 0), 0);  // no names registered yet
  EXPECT_EQ(vexellib_ProcessNotifyLib(kLibExtension, 0, 0), 0);
  EXPECT_EQ(vexellib_ProcessNotifyLib(2, 0, 0), -1);
  EXPECT_EQ(vexellib_ProcessNotifyLib(kLibSetHostNotify, 0, 0), 0);
}

TEST(LibraryDescriptor, TableHasAnEntryForEveryCommand) {
  const PFN_HOST_COMMAND* table = CommandFunctionTable();
  for (int n = 0; n < kCommandCount; ++n) EXPECT_NE(table[n], nullptr) << n;
  EXPECT_NE(table[0], table[1]);
}

}  // namespace

namespace {

TEST(LibraryDescriptor, CommandRecordsCarryNamesFlagsAndTheBuiltArguments) {
  const SCmdInfo* records = GetNewInf()->m_pBeginCmdInfo;
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(std::string(records[0].m_szName), Gb("打开文件"));
  EXPECT_STREQ(records[0].m_szEgName, "OpenFile");
  EXPECT_EQ(std::string(records[284].m_szName), Gb("置表格单元格文本"));
  // Names stored as they are, repeats and all.
  EXPECT_STREQ(records[70].m_szEgName, "GetIPagey");
  EXPECT_STREQ(records[138].m_szEgName, "GetIPagey");
  EXPECT_STREQ(records[243].m_szEgName, "SeDispScale");
  EXPECT_EQ(std::string(records[52].m_szEgName), Gb("成功返回真，失败返回假"));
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
  EXPECT_EQ(open.m_pArgInfo[1].m_dwState, kArgOptional);
  EXPECT_EQ(open.m_pArgInfo[2].m_nDefault, 1);
  EXPECT_EQ(open.m_pArgInfo[2].m_dwState, kArgHasDefault | kArgOptional);
  EXPECT_EQ(records[13].m_dtRetType, kHostTypeText);
  EXPECT_EQ(std::string(records[3].m_pArgInfo[0].m_szName), Gb("文件名"));  // shared with command 1, converted once
}

}  // namespace
