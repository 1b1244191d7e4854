/*
 * Asks the run time's pinyin helper for at most three initials.
 */
#include "reportapp/NameInitials.h"

#include "korvel/KvCore.h"

std::string NameInitials(const std::string& utf8Name) { return KvPinyinInitials(utf8Name, 3); }
