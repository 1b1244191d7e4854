#pragma once
// Fixed GB2312 texts of the document model that are not in the string table.
// Sources are UTF-8, so GB2312 literals are written as their bytes.

inline constexpr char kSongTypeface[] = "\xCB\xCE\xCC\xE5";    // 宋体
inline constexpr char kDefaultReviewer[] = "\xB9\xDC\xC0\xED\xD4\xB1";  // 管理员
