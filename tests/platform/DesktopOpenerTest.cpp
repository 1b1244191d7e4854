// The desktop opener: only web and mail addresses ever reach the desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DesktopOpener.h"
#include "platform/MessageBox.h"
#include "tests/support/RecordingDesktopOpener.h"

namespace {

// Sends addresses through the opening functions and checks what reaches a recording opener. The
// functions take no opener argument, so the recorder must exist before they are called; it
// collects addresses and beeps in call order. A refused address returns false and adds nothing to
// the list.
TEST(DesktopOpener, OnlyWebAddressesWithAHostOpenAsWebPages) {
  struct Case {
    const char* address;
    bool web;
  };
  const Case cases[] = {
      {"http://example.org", true},        {"HTTPS://example.org/a?b=1#c", true},
      {"https://\xD6\xD0.cn/\xCE\xC4", true},  {"http://", false},
      {"http:///etc/passwd", false},       {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},      {"/usr/bin/xterm", false},
      {"http://a b", false},               {"http://a\tb", false},
      {"http://a\nb", false},              {"ftp://example.org", false},
      {" http://example.org", false},      {"", false},
  };
  CRecordingDesktopOpener opener;
  for (const Case& c : cases) {
    EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
    EXPECT_EQ(OpenWebAddress(c.address), c.web) << c.address;
  }
  // Of the cases only the three web ones were recorded, in table order, so index 1 is the HTTPS
  // address and index 2 the one given in GB2312.
  ASSERT_EQ(opener.opened.size(), 3u);
  EXPECT_EQ(opener.opened[1], "https://example.org/a?b=1#c") << "the scheme in lower case";
  EXPECT_EQ(opener.opened[2], "https://\xE4\xB8\xAD.cn/\xE6\x96\x87") << "handed on as UTF-8";
}

TEST(DesktopOpener, MailGoesToTheAddressAlone) {
  CRecordingDesktopOpener opener;
  EXPECT_TRUE(OpenMailAddress("a.b-c_d~e@example.org"));
  EXPECT_TRUE(OpenMailAddress("x@y.cn?subject=hi&cc=z@w.cn"));
  EXPECT_TRUE(OpenMailAddress("a@b.cn,c@d.cn"));
  EXPECT_FALSE(OpenMailAddress(""));
  // The "?", "=" and "&" are percent-encoded, so they can't start a subject or cc field, and an
  // encoded comma can't separate a second recipient. The "@" stays as it is.
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"mailto:a.b-c_d~e@example.org",
                                                     "mailto:x@y.cn%3Fsubject%3Dhi%26cc%3Dz@w.cn",
                                                     "mailto:a@b.cn%2Cc@d.cn"}));
  MessageBeep(MB_ICONWARNING);
  // The beep goes to the same recorder, with its type unchanged.
  EXPECT_EQ(opener.beeps, std::vector<unsigned>{MB_ICONWARNING});
}

}  // namespace
