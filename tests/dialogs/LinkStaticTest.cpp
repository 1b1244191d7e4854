// The hyperlink static: what a click opens and what it refuses, hovering by
// the mouse's entering and leaving, and how its target and text start.

#include <gtest/gtest.h>

#include "dialogs/controls/LinkStatic.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "tests/support/RecordingDesktopOpener.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Plays scripted mouse messages into a dialog that holds a single link, then looks at the link's
// state and at what the desktop was asked to open. The script is queued with ExpectDialog first
// and runs inside DoModal, so its expectations must be complete before that call. A
// CRecordingDesktopOpener stands in for the desktop in the click tests and keeps the addresses and
// beeps it receives. Control texts are GB2312 while the literals here are UTF-8, hence the
// conversions on the way in and out.
constexpr int kLink = 142;
constexpr char kTemplateName[] = "TEST_IDD_LINK";

class CLinkDlg : public CDialog {
 public:
  // The target is only stored here; OnInitDialog hands it to the link once the base class has set
  // up the dialog.
  explicit CLinkDlg(std::string text, std::string target = {}) : CDialog(Template(std::move(text))), m_target(std::move(target)) {}
  static SDialogTemplate Template(std::string text) {
    SDialogTemplate t;
    t.name = kTemplateName;
    t.size = CSize(160, 40);
    t.controls = {DlgCustom(kLink, "CLinkStatic", std::move(text), DlgRect(7, 7, 140, 10))};
    return t;
  }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    // An empty target must not reach SetURL: the link then takes its own text as the target, which
    // the last test relies on.
    if (!m_target.empty()) Link().SetURL(Utf8ToGb2312(m_target));
    return true;
  }
  CLinkStatic& Link() const { return *GetDlgControlAs<CLinkStatic>(kLink); }

 private:
  std::string m_target;
};

// Relative to the link, which is why CPoint(-5, 2) further down lies to the left of it.
const CPoint kInside(2, 2);
const std::string kRefusedPrefix = "无法打开超级链接:\n\n";

TEST(LinkStatic, AClickOpensWebAndMailAddressesOnlyAndMarksThemVisited) {
  struct SCase {
    const char* target;
    bool desktopTakes;
    const char* opened;  // what the desktop is asked for; null: nothing
    const char* reason;  // after the message's first line; null: no message
  };
  const char* kOnlyWebAndMail = "只能打开以 http://、https:// 或 mailto: 开头的地址。";
  // The scheme is matched without regard to case and passed on in lower case. In the mail row "?"
  // becomes %3F and "=" becomes %3D, so no cc field is left for the mail program to read.
  // "mailto:" with no address after it is refused like a foreign scheme.
  const SCase cases[] = {
      {"https://example.org/a", true, "https://example.org/a", nullptr},
      {"HTTP://example.org", true, "http://example.org", nullptr},
      // Nothing rides along a mail address: its query is part of the address.
      {"mailto:someone@example.org?cc=x@y", true, "mailto:someone@example.org%3Fcc%3Dx@y", nullptr},
      {"https://example.org", false, "https://example.org", "系统没有打开这个地址的程序。"},
      {"file:///etc/passwd", true, nullptr, kOnlyWebAndMail},
      {"javascript:alert(1)", true, nullptr, kOnlyWebAndMail},
      {"/usr/bin/xterm", true, nullptr, kOnlyWebAndMail},
      {"report.htm", true, nullptr, kOnlyWebAndMail},
      {"mailto:", true, nullptr, kOnlyWebAndMail},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.target);
    // Made anew for each row, so that opened and beeps start out empty.
    CRecordingDesktopOpener desktop(c.desktopTakes);
    ScriptedUiRunner ui;
    ScriptedDialog& script = ui.ExpectDialog(kTemplateName)
                                 .Mouse(kLink, WM_LBUTTONDOWN, kInside)
                                 .Mouse(kLink, WM_LBUTTONUP, kInside);
    // Queued after the button-up, since the release is what tries to open the address.
    if (c.reason != nullptr) script.ExpectMessage(kRefusedPrefix + c.reason);
    script.Inspect([&](CDialog& d) {
      // Visited means that the desktop took the address. In the row where it declines, the address
      // was asked for but the link stays unvisited.
      EXPECT_EQ(static_cast<CLinkDlg&>(d).Link().GetVisited(), c.reason == nullptr);
    });
    script.Close();
    CLinkDlg dialog("链接", c.target);
    dialog.DoModal();
    EXPECT_EQ(desktop.opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    if (c.reason == nullptr) {
      EXPECT_TRUE(desktop.beeps.empty());
      continue;
    }
    EXPECT_EQ(desktop.beeps, std::vector<unsigned>{MB_ICONWARNING});
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].flags, MB_ICONWARNING | MB_TASKMODAL);
  }
}

TEST(LinkStatic, APressReleasedElsewhereOpensNothing) {
  CRecordingDesktopOpener desktop;
  ScriptedUiRunner ui;
  // Two ways to call off a press: releasing outside the link, and leaving it before a release
  // inside. In the second the release point alone would pass, so leaving has to cancel the press.
  ui.ExpectDialog(kTemplateName)
      .Mouse(kLink, WM_LBUTTONDOWN, kInside)
      .Mouse(kLink, WM_LBUTTONUP, CPoint(-5, 2))
      .Mouse(kLink, WM_LBUTTONDOWN, kInside)
      .Mouse(kLink, WM_MOUSELEAVE, CPoint())
      .Mouse(kLink, WM_LBUTTONUP, kInside)
      .Close();
  CLinkDlg dialog("https://example.org");
  dialog.DoModal();
  EXPECT_TRUE(desktop.opened.empty());
}

TEST(LinkStatic, HoversBetweenEnteringAndLeavingWithoutTheCapture) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(kTemplateName)
      .Mouse(kLink, WM_MOUSEMOVE, kInside)
      .Inspect([](CDialog& d) {
        const CLinkStatic& link = static_cast<CLinkDlg&>(d).Link();
        EXPECT_TRUE(link.IsHovering());
        // -1 means that no control holds the mouse capture; the end of hovering comes from
        // WM_MOUSELEAVE instead.
        EXPECT_EQ(d.GetCaptureId(), -1);
        EXPECT_EQ(link.GetHoverColour(), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(link.CursorName(), CLinkStatic::kHandCursor);
      })
      .Mouse(kLink, WM_MOUSELEAVE, CPoint())
      .Inspect([](CDialog& d) { EXPECT_FALSE(static_cast<CLinkDlg&>(d).Link().IsHovering()); })
      .Close();
  CLinkDlg dialog("https://example.org");
  dialog.DoModal();
}

TEST(LinkStatic, TheTextAndTheTargetStandForEachOther) {
  struct SCase {
    const char* text;
    const char* target;
    const char* shownText;
    const char* tip;
  };
  // Whichever of the two is missing is taken from the other. With both given, the text is shown
  // and the target appears only in the tooltip.
  const SCase cases[] = {
      {"https://example.org", "", "https://example.org", "https://example.org"},
      {"", "https://example.org", "https://example.org", "https://example.org"},
      {"主页", "https://example.org", "主页", "https://example.org"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.shownText);
    ScriptedUiRunner ui;
    ui.ExpectDialog(kTemplateName)
        .Inspect([&](CDialog& d) {
          EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(kLink)), c.shownText);
          EXPECT_EQ(Gb2312ToUtf8(static_cast<CLinkDlg&>(d).Link().ToolTipText()), c.tip);
        })
        .Close();
    CLinkDlg dialog(c.text, c.target);
    dialog.DoModal();
  }
}

}  // namespace
