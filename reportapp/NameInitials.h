#pragma once
// The derived columns of an examination: the name initials the name search
// compares with, and the text date that marks its day.

#include <string>

#include "korvel/KvDate.h"

// The pinyin initials of the name's first three characters, in order; a
// shorter name gives fewer. A Latin letter stands for itself.
std::string NameInitials(const std::string& utf8Name);

// The date part of the moment as text: equal for two moments of one day.
inline std::string TextDate(const SKvDateTime& when) { return KvTextDate(when); }
