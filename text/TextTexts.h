#pragma once
// Fixed GB2312 texts of the text engine that are not in the string table.
// Sources are UTF-8, so GB2312 literals are written as their bytes.

// Revision tooltips: user, year, month, day, hour, minute.
inline constexpr char kTipDeletedFormat[] = "%s, %d-%d-%d %d:%d\xC9\xBE\xB3\xFD\xB5\xC4\xC4\xDA\xC8\xDD";   // 删除的内容
inline constexpr char kTipInsertedFormat[] = "%s, %d-%d-%d %d:%d\xB2\xE5\xC8\xEB\xB5\xC4\xC4\xDA\xC8\xDD";  // 插入的内容

// The empty check box and the cell that shows as its checked mark in "Wingdings 2".
inline constexpr char kCheckBoxEmpty[] = "\xA1\xF5";  // □
inline constexpr char kCheckBoxChecked[] = "R";
inline constexpr char kCheckBoxFace[] = "Wingdings 2";
inline constexpr char kCheckBoxPlainFace[] = "Times New Roman";
inline constexpr char kCheckBoxMacro[] = "CHECKBOX()";

// 只能对单个字符“□”设置自动指令“CHECKBOX()”。
inline constexpr char kCheckBoxOnlyMessage[] =
    "\xD6\xBB\xC4\xDC\xB6\xD4\xB5\xA5\xB8\xF6\xD7\xD6\xB7\xFB\xA1\xB0\xA1\xF5\xA1\xB1\xC9\xE8\xD6\xC3\xD7\xD4\xB6"
    "\xAF\xD6\xB8\xC1\xEE\xA1\xB0" "CHECKBOX()" "\xA1\xB1\xA1\xA3";
