#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include "platform/Gb2312.h"

namespace {

TEST(StringTable, KnownTextsAreCodePage936Bytes) {
  EXPECT_EQ(LoadStringRes(41668), "\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3!");  // 密码错误!
  EXPECT_EQ(LoadStringRes(41669), "\xCE\xC4\xBC\xFE\xC3\xDC\xC2\xEB");   // 文件密码
  // Two lines, joined by a line feed.
  EXPECT_EQ(LoadStringRes(41654),
            "\xB5\xCD\xB0\xE6\xB1\xBE" "zozi" "\xB2\xBB\xC4\xDC\xB4\xF2\xBF\xAA\xB8\xDF\xB0\xE6\xB1\xBE"
            "zozi" "\xD7\xF6\xB5\xC4\xCE\xC4\xBC\xFE\xA3\xA1\n"
            "zozi" "\xBD\xAB\xD7\xD4\xB6\xAF\xB9\xD8\xB1\xD5\xA1\xA3");
  EXPECT_EQ(LoadStringRes(41446), "\xB9\xA4\xD7\xF7\xB1\xED");  // 工作表
  EXPECT_EQ(LoadStringRes(57344), "zozi");
  EXPECT_EQ(Gb2312ToUtf8(LoadStringRes(41543)), "找不到字符串\"%s\"!");
  EXPECT_EQ(Gb2312ToUtf8(LoadStringRes(41553)), "提示:\r\n    双击函数名称,即可输入\r\n函数。\r\n");
  EXPECT_EQ(Gb2312ToUtf8(LoadStringRes(41564)), "不显示页号|1|- 1 -|1.|( 1 )|第 1 页|·1·|");
  // The cotangent once read as the arc cotangent.
  EXPECT_NE(Gb2312ToUtf8(LoadStringRes(41485)).find("|ctan(number)\r\n计算指定弧度的余切值。|"), std::string::npos);
}

TEST(StringTable, UnknownNumbersAreEmptyAndTextsAreKept) {
  EXPECT_EQ(LoadStringRes(0), "");
  EXPECT_EQ(LoadStringRes(41721), "");  // named by a menu, but never in the table
  EXPECT_EQ(&LoadStringRes(41668), &LoadStringRes(41668));
}

TEST(StringTable, EveryTextConvertsWithoutLoss) {
  const std::vector<int> ids = StringResIds();
  EXPECT_GT(ids.size(), 150u);
  for (int id : ids) {
    const std::string& gb = LoadStringRes(id);
    EXPECT_FALSE(gb.empty()) << id;
    // No text holds a question mark, so one here is a character that code
    // page 936 could not take.
    EXPECT_EQ(gb.find('?'), std::string::npos) << id << ": " << Gb2312ToUtf8(gb);
    EXPECT_EQ(Gb2312ToUtf8(gb).find("\uFFFD"), std::string::npos) << id;
  }
}

TEST(StringTable, FormatString) {
  struct Case {
    std::string format;
    std::vector<CFormatArg> args;
    std::string expected;
  };
  const Case cases[] = {
      {"第 %d 页", {3}, "第 3 页"},
      {"%5d|%-3d|%x", {42, 7, 255}, "   42|7  |ff"},
      {"圆心:(%.1f, %.1f), 半径:%.1f 毫米", {12.34, 5.0, 2.25}, "圆心:(12.3, 5.0), 半径:2.2 毫米"},
      {"工作表(%s)不存在!", {std::string("Sheet2")}, "工作表(Sheet2)不存在!"},
      // Missing arguments leave their conversions; unknown ones stay as written.
      {"%d and %d", {1}, "1 and %d"},
      {"百分号(%)输出", {}, "百分号(%)输出"},
      {"100%%", {}, "100%"},
      {"%s", {5}, "5"},
      {"%d", {std::string("x")}, "x"},
      {"%.1f", {3}, "3.0"},
      {"end %", {1}, "end %"},
  };
  for (const Case& c : cases) {
    std::string out;
    switch (c.args.size()) {
      case 0: out = FormatString(Utf8ToGb2312(c.format), {}); break;
      case 1: out = FormatString(Utf8ToGb2312(c.format), {c.args[0]}); break;
      case 2: out = FormatString(Utf8ToGb2312(c.format), {c.args[0], c.args[1]}); break;
      default: out = FormatString(Utf8ToGb2312(c.format), {c.args[0], c.args[1], c.args[2]}); break;
    }
    EXPECT_EQ(Gb2312ToUtf8(out), c.expected) << c.format;
  }
  // A text argument goes in as bytes, two-byte characters whole.
  EXPECT_EQ(FormatString(41543, {std::string("\xB1\xED\xD4\xAA")}),
            "\xD5\xD2\xB2\xBB\xB5\xBD\xD7\xD6\xB7\xFB\xB4\xAE\"\xB1\xED\xD4\xAA\"!");
}

}  // namespace
