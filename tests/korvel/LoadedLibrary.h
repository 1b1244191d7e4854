#pragma once
// The component library, loaded once per test process as a host loads it.

#include <gtest/gtest.h>

#include "korvel/HostServices.h"
#include "korvel/SupportLibrary.h"

inline CSupportLibrary& LoadedLibrary() {
  static CSupportLibrary library;
  static const std::string failure = library.Load(KORVEL_LIBRARY, &CHostServices::Notify);
  EXPECT_EQ(failure, "");
  return library;
}
