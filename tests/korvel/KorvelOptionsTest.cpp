/*
 * Feeds a table of argument lists to ParseKorvelOptions and compares the result, the error text
 * and the parsed options with each row's expectations.
 */
#include <gtest/gtest.h>

#include "korvel/KorvelOptions.h"

namespace {

TEST(KorvelOptions, ParsesItsCommandLine) {
  struct SCase {
    std::vector<std::string> args;
    bool ok;
    std::string file;
    int width, height;
    bool log;
    std::string shot;
    // Defaults let rows that leave out these last two members expect both switches off.
    bool calls = false;
    bool describe = false;
  } cases[] = {
      {{}, true, "", 800, 600, false, ""},
      {{"a.kdc"}, true, "a.kdc", 800, 600, false, ""},
      {{"--geometry", "640x480", "--log-events", "--screenshot", "s.png", "b.kdc"}, true, "b.kdc", 640, 480, true, "s.png"},
      {{"--log-calls", "--describe"}, true, "", 800, 600, false, "", true, true},
      {{"--geometry", "640"}, false, "", 0, 0, false, ""},
      {{"--geometry", "0x480"}, false, "", 0, 0, false, ""},
      {{"--geometry", "64ax480"}, false, "", 0, 0, false, ""},
      {{"--geometry"}, false, "", 0, 0, false, ""},
      {{"--screenshot"}, false, "", 0, 0, false, ""},
      {{"--colour"}, false, "", 0, 0, false, ""},
      {{"a.kdc", "b.kdc"}, false, "", 0, 0, false, ""},
  };
  for (const SCase& c : cases) {
    // Fresh for each row, so no option or error text carries over from the row before.
    SKorvelOptions options;
    std::string error;
    const bool ok = ParseKorvelOptions(c.args, options, error);
    // The empty list has no args[0] to name; rows that begin alike share a label, such as
    // "--geometry...".
    const std::string what = c.args.empty() ? "(none)" : c.args[0] + "...";
    EXPECT_EQ(ok, c.ok) << what;
    // An error text must be there exactly when parsing fails.
    EXPECT_EQ(error.empty(), c.ok) << what;
    // After a refusal the options go unchecked, so the zeros in those rows are only fillers.
    if (!ok) continue;
    EXPECT_EQ(options.file, c.file) << what;
    EXPECT_EQ(options.width, c.width) << what;
    EXPECT_EQ(options.height, c.height) << what;
    EXPECT_EQ(options.logEvents, c.log) << what;
    EXPECT_EQ(options.screenshot, c.shot) << what;
    EXPECT_EQ(options.logCalls, c.calls) << what;
    EXPECT_EQ(options.describe, c.describe) << what;
  }
}

}  // namespace
