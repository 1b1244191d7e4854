/*
 * Describes the library's interfaces, its margin record and its enumerations in C++ tables and
 * turns them into the plain records a host reads. MakeTypes lists the types, with their command
 * numbers expanded by Commands, and FillLibraryTypes converts the texts to host form and writes
 * one record for each type. The records keep raw pointers into a store made on the first call and
 * kept until the library ends, so its vectors must not grow or shrink while a host can still read
 * the records.
 */
#include "hostlib/DataTypes.h"

#include <iterator>
#include <vector>

#include "hostlib/HostText.h"

namespace {

const char kEmpty[] = "";
// An enumeration's state is the record's top bit plus one more bit, so testing the top bit alone
// does not tell the two apart.
constexpr uint32_t kRecordState = 0x80000000;
constexpr uint32_t kEnumerationState = 0x80400000;
// A member the host shows before the others of its list.
constexpr int32_t kElementFirst = 2;

// The explanation and the state come last and have defaults, so an entry may stop after its value.
// An entry that needs a state must write the explanation too, even an empty one.
struct SElement {
  const char* name;
  const char* english;
  int32_t value;
  const char* explain = kEmpty;
  int32_t state = 0;
};

// An interface fills members and has the object pointer as its one element; the margin record and
// the enumerations leave members empty and fill elements only.
struct SType {
  const char* name;
  const char* english;
  const char* explain;
  uint32_t state;
  std::vector<int32_t> members;
  std::vector<SElement> elements;
};

// A list of command indices with ranges written as {first, -last}.
std::vector<int32_t> Commands(std::initializer_list<int32_t> items) {
  std::vector<int32_t> out;
  for (int32_t item : items) {
    // A negative item runs on from the last number already written, so it cannot open a list. {25,
    // 27, -51, 121} gives 25, then 27 to 51, then 121, which makes 27 numbers in that order.
    if (item < 0) {
      for (int32_t n = out.back() + 1; n <= -item; ++n) out.push_back(n);
    } else {
      out.push_back(item);
    }
  }
  return out;
}

const SElement kObjPtr = {"对象指针", "ObjPtr", 0, kEmpty, kElementFirst};
const char kTenthMm[] = "以0.1毫米为单位";

// The position in this list decides the record a type gets, so a new type belongs at the end
// unless the numbers of the later ones may shift. The 15 entries fill records 1 to 15; one more
// needs a larger kDataTypeCount, as the filling loop runs to the list's size and not to the
// array's.
std::vector<SType> MakeTypes() {
  return {
      {"页面接口", "IPage", kEmpty, kRecordState, Commands({25, 27, -51, 121}), {kObjPtr}},
      {"工作表接口", "IWorkSheete", kEmpty, kRecordState,
       Commands({25, 54, -61, 215, 62, -69}), {kObjPtr}},
      {"对象接口", "IObject", kEmpty, kRecordState,
       Commands({25, 24, 71, -79, 135, 80, -111, 113, -119, 126, 122, 123, 125, 127, -134, 136, 137, 244, -251, 280,
                 252, -256, 236, 237, 238}),
       {kObjPtr}},
      {"表格接口", "ITable", kEmpty, kRecordState,
       Commands({25, 139, -144, 174, 160, -173, 145, -154, 202, 203, 155, -159, 175, -181, 279, 239, 182, -198, 240,
                 199, 200, 201, 241, 278, 257, 258, 235, 283, 284}),
       {kObjPtr}},
      {"修订接口", "IEmend", kEmpty, kRecordState, Commands({25, 260, -272}), {kObjPtr}},
      {"页面边距", "PageMargin", "参看“zozi”的“取页边距”和“置页边距”成员命令", kRecordState, {},
       {{"左边距", "Left", 0, kTenthMm}, {"上边距", "Top", 0, kTenthMm}, {"右边距", "Right", 0, kTenthMm},
        {"下边距", "Bottom", 0, kTenthMm}}},
      {"中文字号", "CnFontSize", kEmpty, kEnumerationState, {},
       {{"初号", kEmpty, 42}, {"小初", kEmpty, 36}, {"一号", kEmpty, 26}, {"小一", kEmpty, 24},
        {"二号", kEmpty, 22}, {"小二", kEmpty, 18}, {"三号", kEmpty, 16}, {"小三", kEmpty, 15},
        {"四号", kEmpty, 14}, {"小四", kEmpty, 12}, {"五号", kEmpty, 11}, {"小五", kEmpty, 9},
        {"六号", kEmpty, 8}, {"小六", kEmpty, 7}, {"七号", kEmpty, 6}, {"八号", kEmpty, 5}}},
      // The second member's English name repeats the first's, as stored.
      {"位置", "Position", "参看“工作表接口”的“新建”和“粘贴”成员命令", kEnumerationState, {},
       {{"最后", "Last", 0, "所有现有项目之后"},
        {"之前", "Last", 1, "当前项目之前", kElementFirst},
        {"之后", "After", 2, "当前项目项目之后"}}},
      {"对象种类", "ObjectType", "参看“对象接口”的“插入对象”成员命令", kEnumerationState, {},
       {{"按钮", "Button", 0, "自定义按钮", kElementFirst},
        {"圆", "Circle", 1},
        {"圆形印章", "CircleSeal", 2},
        {"圆锥", "Conus", 3},
        {"曲线", "Conic", 4},
        {"折线", "ConLine", 5},
        {"十字多边形", "Cross", 6},
        {"立方体", "Cube", 7},
        {"圆柱", "Cylinder", 8},
        {"椭圆", "Ellipse", 9},
        {"四角星", "FourStar", 10},
        {"图片", "Image", 11, "打开对话框，插入一图片对象"},
        {"直线", "Line", 12},
        {"五角星", "Pentagon", 13},
        {"多边形", "Polygon", 14},
        {"正多边形", "SqrPentagon", 15},
        {"棱锥", "Pyramid", 16},
        {"矩形", "Rectangle", 17},
        {"方形印章", "RectSeal", 18},
        {"旋转字", "RotateChar", 19},
        {"圆角矩形", "RoundRect", 20},
        {"表格", "Table", 21},
        {"文字圆", "CharCircle", 22},
        {"文本框", "TextBox", 23},
        {"水印", "WaterMark", 24},
        {"图表", "Chart", 25},
        {"OLE对象", "OLEObject", 26}}},
      {"文本位置", "TextPos", "参看“zozi”的“插入文本”成员命令", kEnumerationState, {},
       {{"最前", "Head", 0, "现有文字之前"}, {"最后", "Tail", 1, "现有文字之后"},
        {"当前位置", "CurCaret", 2, "当前光标位置"}}},
      {"文字类型", "TextType", "参看“zozi”的“取文字类型”和“置文字类型”成员命令", kEnumerationState, {},
       {{"正常", "Normal", 0}, {"上标", "SuperScript", 1}, {"下标", "SubScript", 2}}},
      {"横向对齐", "HorAlign", kEmpty, kEnumerationState, {},
       {{"左对齐", "LeftAlign", 0}, {"居中", "Center", 1}, {"右对齐", "RightAlign", 2}, {"均齐", "ArvAlign", 3},
        {"全均齐", "AllArvAlign", 4}}},
      {"纵向对齐", "VerAlign", kEmpty, kEnumerationState, {},
       {{"顶边对齐", "TopAlign", 0}, {"居中", "Center", 1}, {"底边对齐", "BottomAlign", 2}}},
      {"图表类型", "ChartType", "参看“zozi”的“置图表类型”成员命令", kEnumerationState, {},
       {{"三维柱型", "3DPillar", 0}, {"柱型", "Pillar", 1}, {"圆柱型", "Column", 2}, {"棱锥型", "Pyramid", 3},
        {"圆锥型", "Taper", 4}, {"折线型", "ConLine", 5}, {"散点型", "DisPoint", 6}}},
      {"填充类型", "FillType", "参看“表格接口”的“填充”成员命令", kEnumerationState, {},
       {{"自动", "Auto", 0}, {"复制", "Copy", 1}, {"等差", "EqualDiff", 2}, {"等比", "EqualScale", 3}}},
  };
}

// The records the descriptor points at; they live as long as the library.
struct SStore {
  // The records point straight at each type's member numbers in here, without a copy.
  std::vector<SType> types = MakeTypes();
  std::vector<std::vector<SElementInfo>> elements;
};

}  // namespace

void FillLibraryTypes(SDataTypeInfo (&records)[kDataTypeCount]) {
  // Static because the caller's records outlive this call and go on pointing into the store.
  static SStore stored;
  SStore* store = &stored;
  // One element vector for each type, at the type's own index; on a later call the size already
  // fits and nothing moves.
  store->elements.resize(store->types.size());
  for (size_t t = 0; t < store->types.size(); ++t) {
    const SType& type = store->types[t];
    std::vector<SElementInfo>& elements = store->elements[t];
    // A repeated call would otherwise append the same elements again. Clearing keeps the capacity,
    // so the refilled array stays at the address that earlier records hold.
    elements.clear();
    // The elements must be complete before the record below takes their address, since a growing
    // vector moves its array.
    for (const SElement& e : type.elements)
      elements.push_back({kHostTypeInt, 0, ToHostText(e.name), ToHostText(e.english), ToHostText(e.explain), e.state,
                          e.value});
    // Shifted by one to leave record 0 to the window unit: the page interface at t = 0 goes to
    // record 1, the fill type at t = 14 to record 15. A type without commands gets a count of 0
    // and a null pointer.
    records[t + 1] = {ToHostText(type.name),
                      ToHostText(type.english),
                      ToHostText(type.explain),
                      int32_t(type.members.size()),
                      type.members.empty() ? nullptr : type.members.data(),
                      type.state,
                      0,
                      0,
                      nullptr,
                      0,
                      nullptr,
                      nullptr,
                      int32_t(elements.size()),
                      elements.data()};
  }
}
