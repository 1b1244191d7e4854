/*
 * Builds the table that describes each library command to the host, and a parallel list of the
 * names its functions are registered under. The command number is the index everywhere: in the
 * included name rows, in the records and in the name list. A first pass gives every record its
 * names, state and grade; a second adds the result type and arguments of the commands that declare
 * them. Records hold raw addresses, so argument arrays go into a store that is never emptied. Both
 * public functions build their data on the first call and return the same data afterwards.
 */
#include "hostlib/CommandRecords.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <vector>

#include "hostlib/CommandTable.h"
#include "hostlib/HostText.h"

namespace {

// One row of the included name table. The function member is the text of a registered name, not a
// function pointer.
struct SNames {
  const char* chinese;
  const char* english;
  const char* function;
};
// A row's position is its command number, so inserting or moving a row renumbers the commands
// after it. Those numbers also appear in kFlag4Commands, kGrade2 and MakeDeclared, which must then
// change too.
const SNames kNames[] = {
#include "hostlib/CommandNames.inc"
};
// Catches a missing or surplus row at compile time, but not two rows that changed places.
static_assert(std::size(kNames) == kCommandCount);

// Goes into every record alike.
constexpr int16_t kMemberCategory = -1;
// The basic state word, whose top bit the two variants below keep: 0x8004 adds bit 0x0004 and
// 0x8040 adds bit 0x0040.
constexpr uint16_t kStateCommand = 0x8000;
constexpr uint16_t kStateFlag4 = 0x8004;
constexpr uint16_t kStateReturnsArray = 0x8040;
constexpr int kArrayCommand = 233;
// Searched from end to end, so the order is free. A command listed here gets kStateFlag4 instead
// of the basic state.
constexpr int kFlag4Commands[] = {32, 66, 77, 206, 211, 212, 223, 224, 225, 232, 276, 279};
// Commands of grade 2, as ranges; all others are grade 1.
constexpr std::pair<int, int> kGrade2[] = {{7, 8},     {70, 123},  {125, 134}, {138, 138},
                                           {259, 277}, {281, 281}, {283, 284}};
// One shared text for the explanation fields. Its address is stored in the records, so it has to
// live as long as they do.
const char kEmpty[] = "";

// The data-type words the records use.
constexpr uint32_t kNone = kHostTypeNone;
constexpr uint32_t kLogical = kHostTypeLogical;
constexpr uint32_t kText = kHostTypeText;
constexpr uint32_t kBytes = kHostTypeBytes;
constexpr uint32_t kShort = kHostTypeShort;
constexpr uint32_t kInt = kHostTypeInt;
constexpr uint32_t kDouble = kHostTypeDouble;
constexpr uint32_t kFont = kHostTypeCoreFont;
// The argument is the type's number within this library. The numbers must agree with the library's
// own type list; 7 is skipped because no command here uses that type.
constexpr uint32_t kIPage = LibraryTypeWord(1);
constexpr uint32_t kIWorkSheet = LibraryTypeWord(2);
constexpr uint32_t kIObject = LibraryTypeWord(3);
constexpr uint32_t kITable = LibraryTypeWord(4);
constexpr uint32_t kIEmend = LibraryTypeWord(5);
constexpr uint32_t kPageMargin = LibraryTypeWord(6);
constexpr uint32_t kPosition = LibraryTypeWord(8);
constexpr uint32_t kObjectType = LibraryTypeWord(9);
constexpr uint32_t kTextPos = LibraryTypeWord(10);
constexpr uint32_t kTextType = LibraryTypeWord(11);
constexpr uint32_t kHorAlign = LibraryTypeWord(12);
constexpr uint32_t kVerAlign = LibraryTypeWord(13);
constexpr uint32_t kChartType = LibraryTypeWord(14);
constexpr uint32_t kFillType = LibraryTypeWord(15);

// Argument flags: a default, may be omitted, a variable by reference.
constexpr int32_t kDefault = kArgHasDefault;
constexpr int32_t kOmittable = kArgOptional;
// The two bits are independent: kDefault alone supplies a value without marking the argument as
// omittable, and kOmittable alone allows leaving it out without naming a default.
constexpr int32_t kOmittableDefault = kArgHasDefault | kArgOptional;
constexpr int32_t kOmittableVariable = kArgOptional | kArgByReference;

// Short form of an argument for the tables below, filled by position. With only a name and a type
// the flags are 0, which makes the argument required with no default. When defaultText is set it
// takes precedence over value, so a row with a text default writes 0 as the number before it.
struct SArg {
  const char* name;
  uint32_t type;
  int32_t flags = 0;
  intptr_t value = 0;                   // a number's default
  const char* defaultText = nullptr;    // a text's default
};

// A command's result and its arguments after the object it is called on.
struct SDeclared {
  // Used directly as an index into the records, so it must lie between 0 and kCommandCount - 1.
  int command;
  uint32_t result;
  // In call order; the record's argument count is taken from this size.
  std::vector<SArg> args;
};

// Arguments that recur under the same name and type are shared. Changing one of these changes
// every command that lists it.
const SArg kFileName = {"文件名", kText};
const SArg kObjectName = {"对象名称", kText};
const SArg kCellAlias = {"单元格别名", kText};
const SArg kTableName = {"表格名称", kText};
const SArg kRow = {"行号", kInt};
const SArg kColumn = {"列号", kInt};
const SArg kSealName = {"印章名称", kText};
const SArg kMenuTarget = {"文本框或单元格的名称", kText};
const SArg kReviewer = {"用户名", kText};
const SArg kSheetName = {"工作表名称", kText};
// Left, top, right, bottom. Unlike the single arguments this vector is filled at program start, so
// the first CommandRecords call has to come after this file's static initialisation.
const std::vector<SArg> kCorners = {{"左上角横坐标", kInt}, {"左上角纵坐标", kInt}, {"右下角横坐标", kInt},
                                    {"右下角纵坐标", kInt}};

// Appends to a copy, leaving kCorners as it is. For command 252 the four corners and the two
// rounding sizes give six arguments; for 254 the corners and a picture file name give five.
std::vector<SArg> CornersAnd(std::vector<SArg> more) {
  std::vector<SArg> args = kCorners;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Every command's declared result and arguments, by command. Commands that
// take nothing and return nothing are left out: their records are zero.
std::vector<SDeclared> MakeDeclared() {
  // Each row carries its own number, so rows can stand in any order and are grouped by subject. If
  // a number appeared twice, the later row would replace the earlier one. As an example, command
  // 50 returns a logical and takes four arguments: a file name and a page number, both required,
  // then an output scale defaulting to 100 and a mirror switch defaulting to 0.
  return {
      // ---- files, documents and printing ----
      {0, kLogical,
       {kFileName, {"密码", kText, kOmittable}, {"是否显示打开文件对话框", kLogical, kOmittableDefault, 1},
        {"是否显示密码对话框", kLogical, kOmittableDefault, 1}}},
      {1, kLogical, {kFileName}},
      {3, kNone, {kFileName}},
      {4, kLogical, {kFileName}},
      {5, kLogical,
       {{"FTP服务器地址", kText}, {"用户名", kText, kOmittableDefault, 0, "anonymous"}, {"密码", kText, kOmittable},
        kFileName}},
      {6, kText, {kFileName}},
      {7, kBytes, {}},
      {8, kText, {{"文件内容", kBytes}}},
      {11, kNone, {{"是否已修改", kLogical}}},
      {12, kLogical, {}},
      {13, kText, {}},
      {52, kLogical, {{"保护类型", kInt}}},
      {273, kNone, {{"是否设置打印参数", kLogical, kOmittableDefault, 0}}},
      {276, kNone, {{"是否置为横向", kLogical, kDefault, 1}}},
      // ---- editing, view and format ----
      {15, kNone, {{"欲被替换的文本", kText}, {"用作替换的文本", kText}, {"是否区分大小写", kLogical}}},
      {204, kFont, {}},
      {205, kNone, {{"字体", kFont}}},
      {206, kNone, {{"字体", kFont}}},
      {207, kInt, {}},
      {208, kNone, {{"文本颜色", kInt}}},
      {209, kLogical, {}},
      {210, kNone, {{"是否设置底纹", kLogical}}},
      {211, kLogical, {}},
      {212, kLogical, {}},
      {216, kNone, {{"对象名", kText, kOmittable}, {"插入位置", kTextPos}, {"文本", kText}}},
      {217, kInt, {}},
      {218, kNone, {{"对齐方式", kHorAlign}}},
      {219, kLogical, {}},
      {220, kNone, {{"是否首行缩进", kLogical}}},
      {221, kTextType, {}},
      {222, kTextType, {{"文字类型", kTextType}}},
      {223, kNone,
       {{"行间距", kInt}, {"横行对齐方式", kHorAlign}, {"纵向对齐方式", kVerAlign}, {"左缩进", kInt}}},
      {232, kNone, {{"文本", kText}}},
      // An array of texts: the record's state word says so.
      {233, kText, {}},
      {242, kInt, {}},
      {243, kNone, {{"显示比例", kInt}}},
      {281, kNone, {{"预览文本", kText, kDefault, 0, "zozi Kdc"}}},
      {282, kNone, {{"程序名称", kText}}},
      // The interface getters answer the interface types 1 to 5.
      {26, kIPage, {}},
      {53, kIWorkSheet, {}},
      {70, kIObject, {}},
      {138, kITable, {}},
      {259, kIEmend, {}},
      {25, kLogical, {}},
      // ---- the page interface ----
      {27, kNone, {{"宽度", kInt, kOmittableVariable}, {"高度", kInt, kOmittableVariable}}},
      {28, kNone, {{"宽度", kInt, kOmittable}, {"高度", kInt, kOmittable}}},
      {29, kPageMargin, {}},
      {30, kNone, {{"边距", kPageMargin}}},
      {31, kLogical, {}},
      {32, kNone, {{"是否置为纵向", kLogical, kDefault, 1}}},
      {33, kNone, {{"是否显示", kLogical, kDefault, 1}}},
      {36, kText, {}},
      {37, kNone, {{"页眉文本", kText, kDefault, 0, ""}, {"页眉对齐方式", kInt, kDefault, 0}}},
      {38, kText, {}},
      {39, kNone, {{"页脚文本", kText}, {"页脚对齐方式", kInt, kDefault, 0}}},
      {44, kLogical, {}},
      {45, kInt, {}},
      {46, kNone, {{"页码", kInt}}},
      {47, kNone, {{"页码", kInt}, {"文本框索引", kInt}, {"行", kInt}, {"列", kInt}}},
      {48, kNone, {{"背景色", kInt}}},
      {49, kLogical, {{"图片文件名", kText}, {"图片显示方式", kShort}}},
      {50, kLogical,
       {kFileName, {"页号", kInt}, {"输出比例", kInt, kDefault, 100}, {"是否镜像", kLogical, kDefault, 0}}},
      // ---- the work-sheet interface ----
      {54, kLogical, {{"位置索引", kShort}, {"名称", kText}}},
      {55, kNone, {{"位置", kPosition}}},
      {56, kLogical, {kSheetName}},
      {57, kLogical, {{"原工作表名称", kText}, {"新工作表名称", kText}}},
      {58, kText, {}},
      {59, kLogical, {kSheetName}},
      {61, kText, {}},
      {215, kInt, {}},
      {65, kNone, {{"欲粘贴到的位置", kPosition}}},
      {67, kInt, {}},
      {68, kInt, {kSheetName}},
      {69, kText, {{"工作表索引", kInt}}},
      // ---- the revision interface and the reviewers ----
      {260, kLogical, {}},
      {261, kNone, {{"是否置为修订状态", kLogical}}},
      {262, kInt, {kReviewer}},
      {263, kNone, {kReviewer, {"文字颜色", kInt}}},
      {264, kInt, {kReviewer}},
      {265, kNone, {kReviewer, {"文字颜色", kInt}}},
      {224, kLogical, {kReviewer}},
      {225, kNone, {kReviewer}},
      {226, kText, {}},
      {227, kNone, {kReviewer}},
      // ---- the object interface on the selection ----
      {72, kInt, {}},
      {73, kText, {}},
      {79, kLogical, {}},
      {80, kLogical, {}},
      {81, kLogical, {}},
      {82, kLogical, {}},
      {83, kLogical, {}},
      {84, kLogical, {}},
      {85, kLogical, {}},
      {86, kLogical, {}},
      {87, kLogical, {}},
      {88, kLogical, {}},
      {89, kLogical, {}},
      {90, kLogical, {}},
      {91, kLogical, {}},
      {92, kLogical, {}},
      {93, kLogical, {}},
      {94, kLogical, {}},
      {95, kLogical, {}},
      {113, kLogical, {}},
      {114, kLogical, {}},
      {115, kLogical, {}},
      {279, kLogical, {}},
      {78, kNone, {{"是否显示", kLogical}}},
      {118, kNone, {kObjectName, {"锁定类型", kInt}}},
      {119, kNone, {{"是否锁定", kLogical}}},
      {122, kNone, {kObjectName}},
      {24, kNone, {{"对象种类", kObjectType}}},
      // ---- the object interface on named objects ----
      {71, kLogical, {{"旧名称", kText}, {"新名称", kText}}},
      {74, kNone, {kObjectName, {"宽度", kInt, kOmittableVariable}, {"高度", kInt, kOmittableVariable}}},
      {75, kLogical, {kObjectName, {"宽度", kInt, kOmittable}, {"高度", kInt, kOmittable}}},
      {76, kNone, {kObjectName, {"左边", kInt, kOmittableVariable}, {"顶边", kInt, kOmittableVariable}}},
      {77, kLogical, {kObjectName, {"左边", kInt, kOmittable}, {"顶边", kInt, kOmittable}}},
      {135, kInt, {{"对象名", kText}}},
      {136, kText, {{"文本框名称", kText}}},
      {137, kLogical, {{"文本框名称", kText}, {"欲置的文本", kText}}},
      {244, kText, {kSealName}},
      {245, kLogical, {kSealName, {"印章文本", kText}}},
      {246, kInt, {kSealName}},
      {247, kInt, {kSealName}},
      {248, kText, {kSealName}},
      {249, kText, {kSealName}},
      {253, kNone,
       {{"起始点横坐标", kInt}, {"起始点纵坐标", kInt}, {"结束点横坐标", kInt}, {"结束点纵坐标", kInt}}},
      {280, kNone, kCorners},
      {251, kNone, kCorners},
      {252, kNone, CornersAnd({{"圆角宽度", kInt}, {"圆角高度", kInt}})},
      {250, kNone,
       {{"圆心横坐标", kInt}, {"圆心纵坐标", kInt}, {"半径", kInt}, {"起始角度", kInt}, {"结束角度", kInt},
        {"类型", kInt}}},
      {254, kNone, CornersAnd({{"图片文件名", kText}})},
      {255, kLogical,
       {{"左", kDouble}, {"顶", kDouble}, {"名称", kText}, {"值", kText}, {"分组", kInt}, {"标题", kText},
        {"类型", kInt}, {"示例文字", kText}}},
      {256, kNone, {{"图表名称", kText}, {"类型", kChartType}}},
      {127, kInt, {}},
      {128, kNone, {{"颜色值", kInt}}},
      {129, kFont, {}},
      {130, kNone, {{"字体", kFont}}},
      {131, kLogical, {}},
      // Declared with a logical result, which the command never writes.
      {132, kLogical, {{"是否水平输出", kLogical}}},
      {133, kText, {}},
      {134, kNone, {{"文本", kText}}},
      {236, kLogical, {kMenuTarget, {"菜单项文本", kText}}},
      {237, kLogical, {kMenuTarget, {"欲删除的菜单项索引", kInt}}},
      {238, kInt, {kMenuTarget}},
      // ---- the table interface on the selected table ----
      {139, kLogical, {}},
      {160, kLogical, {}},
      {161, kLogical, {}},
      {162, kLogical, {}},
      {163, kLogical, {}},
      {164, kLogical, {}},
      {165, kLogical, {}},
      {166, kLogical, {}},
      {167, kLogical, {}},
      {168, kLogical, {}},
      {169, kLogical, {}},
      {170, kLogical, {}},
      {171, kLogical, {}},
      {172, kLogical, {}},
      {173, kLogical, {}},
      {278, kLogical, {}},
      {145, kLogical, {}},
      {146, kLogical, {}},
      {153, kNone, {{"插入位置", kPosition, kOmittable}}},
      {154, kNone, {{"插入位置", kPosition, kOmittable}}},
      {184, kInt, {}},
      {188, kNone, {{"线条类型", kInt}}},
      {197, kNone, {{"对齐方式", kInt}}},
      {199, kNone, {{"是否锁定", kLogical}}},
      {241, kNone, {kTableName, kRow, kColumn}},
      {257, kNone, {{"填充类型", kFillType}}},
      // ---- the table interface by name ----
      {140, kInt, {kTableName}},
      {141, kInt, {kTableName}},
      {142, kInt, {kTableName}},
      {143, kNone, {kTableName, {"欲设置的格式", kInt}}},
      {202, kNone, {kTableName, kRow, {"行高", kInt}}},
      {203, kNone, {kTableName, kColumn, {"列宽", kInt}}},
      {186, kText, {kTableName, kRow, kColumn}},
      {239, kText, {{"表格名", kText}, kRow, kColumn}},
      {283, kLogical, {{"所在表格别名", kText}, kRow, kColumn, {"单元格别名", kText}}},
      {284, kNone, {{"所在表格别名", kText}, kRow, kColumn, {"单元格文本", kText}}},
      {181, kText, {kCellAlias}},
      {192, kNone, {kCellAlias, {"文本", kText}}},
      {180, kDouble, {kCellAlias}},
      {191, kNone, {kCellAlias, {"数值", kDouble}}},
      {195, kNone, {kCellAlias, {"图片文件全路径", kText}}},
      {175, kNone, {{"欲添加的别名", kText}}},
      {144, kText, {{"表元名称", kText}}},
      {177, kInt, {kCellAlias}},
      {178, kInt, {kCellAlias}},
      {179, kInt, {kCellAlias}},
      {190, kLogical, {kCellAlias, {"颜色值", kInt}}},
      {194, kLogical, {kCellAlias, {"文本颜色", kInt}}},
      {189, kNone, {kCellAlias, {"字体", kFont}}},
      {182, kText, {kCellAlias}},
      {193, kLogical, {kCellAlias, {"批注文本", kText}}},
      {183, kInt, {kCellAlias}},
      {196, kLogical, {{"单元格别名", kText, kOmittable}, {"对齐方式", kInt}}},
      {200, kInt, {kCellAlias}},
      {201, kNone, {kCellAlias, {"类型", kInt}}},
      {240, kLogical, {{"单元格名称", kText}, {"是否锁定", kLogical}}},
      {185, kText, {kCellAlias}},
      {198, kLogical, {kCellAlias, {"文本", kText}}},
  };
}

int16_t GradeOf(int command) {
  // Both ends of a range are included: 123 and 125 are grade 2, while 124 lies between two ranges
  // and falls through to grade 1.
  for (const auto& [first, last] : kGrade2)
    if (command >= first && command <= last) return 2;
  return 1;
}

uint16_t StateOf(int command) {
  // Tested first because the array command has a state word of its own. So 233 gives 0x8040, 232
  // gives 0x8004 from the list, and 234 gives 0x8000.
  if (command == kArrayCommand) return kStateReturnsArray;
  return std::ranges::find(kFlag4Commands, command) != std::end(kFlag4Commands) ? kStateFlag4 : kStateCommand;
}

// The argument records in host form, alive as long as the library.
std::deque<std::vector<SArgInfo>>& ArgumentStore() {
  // A deque does not move its existing elements when one is appended, and nothing here removes
  // any. The addresses handed to the records therefore stay valid until static destruction.
  static std::deque<std::vector<SArgInfo>> store;
  return store;
}

const SArgInfo* HostArguments(const std::vector<SArg>& args) {
  // A command without arguments gets a null pointer to go with its count of 0, and takes no place
  // in the store.
  if (args.empty()) return nullptr;
  // One new vector for each command that has arguments, filled in place.
  std::vector<SArgInfo>& records = ArgumentStore().emplace_back();
  for (const SArg& arg : args) {
    // The host form has a single field for both kinds of default. A text default is stored as the
    // address of its converted text, as with "anonymous" in command 5; a number is stored as it
    // is, as with 100 in command 50. Arguments without a default carry 0.
    const intptr_t value =
        arg.defaultText != nullptr ? reinterpret_cast<intptr_t>(ToHostText(arg.defaultText)) : arg.value;
    // Filled by position, so the order must follow the members of SArgInfo.
    records.push_back({ToHostText(arg.name), kEmpty, 0, arg.type, value, arg.flags});
  }
  // Taken only after the loop, because push_back may move the array while it grows.
  return records.data();
}

std::array<SCmdInfo, kCommandCount> MakeRecords() {
  // The braces zero all the fields. Commands that MakeDeclared leaves out keep a zero result type,
  // no arguments and a null argument pointer.
  std::array<SCmdInfo, kCommandCount> records{};
  // First pass: what every command has, whether declared or not.
  for (int n = 0; n < kCommandCount; ++n) {
    SCmdInfo& r = records[size_t(n)];
    r.m_szName = ToHostText(kNames[n].chinese);
    r.m_szEgName = ToHostText(kNames[n].english);
    r.m_szExplain = kEmpty;
    r.m_shtCategory = kMemberCategory;
    r.m_wState = StateOf(n);
    r.m_shtGrade = GradeOf(n);
  }
  // Second pass: fills only the three fields the first one left at zero.
  for (const SDeclared& d : MakeDeclared()) {
    SCmdInfo& r = records[size_t(d.command)];
    r.m_dtRetType = d.result;
    // Leaves out the object the command is called on, since the declarations list only what
    // follows it.
    r.m_nArgCount = int32_t(d.args.size());
    r.m_pArgInfo = HostArguments(d.args);
  }
  // The array is returned by value, which is fine because its pointers lead to storage outside it.
  return records;
}

}  // namespace

const CHostBuffer& CommandNameList() {
  // The lambda runs once, on the first call, and the buffer is then shared by all callers.
  static const CHostBuffer list = [] {
    CHostBuffer names;
    // Walks the same table as MakeRecords, so entry n here belongs to record n. The address of the
    // name is appended, not its characters, and the name goes in as written, without the
    // ToHostText step the displayed names take.
    for (const SNames& n : kNames) names.AppendAddress(n.function);
    return names;
  }();
  return list;
}

const SCmdInfo* CommandRecords() {
  // Built once and kept for the rest of the program, so the returned pointer can be held. It leads
  // to kCommandCount records with no end marker, so a caller must bound its loop by that count.
  static const std::array<SCmdInfo, kCommandCount> records = MakeRecords();
  return records.data();
}
