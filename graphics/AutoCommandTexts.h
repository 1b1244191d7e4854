#pragma once
// Fixed GB2312 texts of the auto commands that are not in the string table.
// Sources are UTF-8, so GB2312 literals are written as their bytes.

// 只能打开文档文件: %s
inline constexpr char kOnlyDocumentsMessage[] = "\xD6\xBB\xC4\xDC\xB4\xF2\xBF\xAA\xCE\xC4\xB5\xB5\xCE\xC4\xBC\xFE: %s";
// 要打开下面的地址吗?\n%s
inline constexpr char kOpenAddressQuestion[] =
    "\xD2\xAA\xB4\xF2\xBF\xAA\xCF\xC2\xC3\xE6\xB5\xC4\xB5\xD8\xD6\xB7\xC2\xF0?\n%s";
