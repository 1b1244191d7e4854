#pragma once
// The string-table numbers of the formula language's messages.

inline constexpr int IDS_FORMULA_SYNTAX = 41454;            // 语法错误: %d
inline constexpr int IDS_FORMULA_DIVIDE_BY_ZERO = 41455;    // 不能除以零!
inline constexpr int IDS_FORMULA_ERROR = 41456;             // 公式存在错误!
inline constexpr int IDS_FORMULA_NO_PARENTHESIS = 41457;    // 缺少一个小括号")"!
inline constexpr int IDS_FORMULA_NO_ABSOLUTE_BAR = 41458;   // 缺少一个绝对值符号"|"!
inline constexpr int IDS_FORMULA_NO_BRACKET = 41459;        // 找不到"]"!
inline constexpr int IDS_FORMULA_RANGE_IN_BRACKET = 41460;  // 在两个中括号之间不能有区域运算符(":")!
inline constexpr int IDS_FORMULA_OUT_OF_DOMAIN = 41461;     // 参数超出函数的定义域!
inline constexpr int IDS_FORMULA_IF_COUNT = 41462;          // If函数里的参数数目不为3！
inline constexpr int IDS_FORMULA_DIGIT_COUNT = 41466;       // DIGIT函数里的参数数目不为2！
inline constexpr int IDS_FORMULA_NO_SUCH_SHEET = 41464;     // 工作表(%s)不存在!
