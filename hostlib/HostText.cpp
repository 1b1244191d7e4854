/*
 * Keeps each converted text in a static deque, whose growth never moves earlier strings.
 */
#include "hostlib/HostText.h"

#include <deque>
#include <string>

#include "platform/Gb2312.h"

const char* ToHostText(const char* utf8) {
  static std::deque<std::string> texts;
  if (utf8 == nullptr || *utf8 == '\0') return utf8;
  texts.push_back(Utf8ToGb2312(utf8));
  return texts.back().c_str();
}
