/*
 * Returns "xcb" only when qpaPlatform is unset or empty and display is set.
 */
#include "platform/Application.h"

std::string PreferredQtPlatform(const char* qpaPlatform, const char* display) {
  if (qpaPlatform != nullptr && *qpaPlatform != '\0') return std::string();
  if (display == nullptr || *display == '\0') return std::string();
  return "xcb";
}
