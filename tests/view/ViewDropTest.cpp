// What reaches the view from outside: objects and pictures dropped on it,
// bitmaps on the clipboard, picture files; and its repaints while the host
// switches refreshing off and on.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "graphics/Button.h"
#include "graphics/FrameImage.h"
#include "graphics/Line.h"
#include "graphics/WMFFrame.h"
#include "model/DrawTool.h"
#include "model/ObjectClipboard.h"
#include "model/UndoManager.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"
#include "platform/Dib.h"
#include "platform/WinMessages.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/RecordingViewSink.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"

namespace {

// Brings objects, pictures and bitmaps into a shown view through OnDrop, the clipboard and the
// file dialog, then checks what stands on the first page and how many undo steps were made. Every
// test starts with its own document, view and event sink, while the drawing tool's static fields
// are shared by the whole process. The paste and picture tests first choose the selection tool.
// The last test watches the update region instead, so it empties the message loop before it looks.
class ViewDrop : public testing::Test {
 protected:
  ViewDrop() { h.view.SetEventSink(&sink); }
  // These statics outlive the fixture, so a paste point or tool kind left here would carry over
  // into the next test of the process.
  ~ViewDrop() override {
    CDrawTool::s_ptDown = CPoint();
    CDrawTool::s_nKind = 0;
  }
  CTablePage* Page() const { return h.Sheet()->GetPage(0); }
  std::string Packed(const CDib& dib) {
    const std::vector<uint8_t> bytes = dib.WritePacked();
    return std::string(bytes.begin(), bytes.end());
  }
  void PutOnClipboard(unsigned format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    SetClipboardData(format, bytes);
    CloseClipboard();
  }
  // The raw pointer is taken before the move, because the page owns the line afterwards; it is
  // good for as long as the page keeps the object.
  CLine* Place() {
    auto made = std::make_unique<CLine>(h.document.get(), CRect(100, 100, 300, 200));
    CLine* line = made.get();
    Page()->AddObject(&h.view, std::move(made), false);
    return line;
  }
  // The view's current tool and the static kind are separate state, so both are set to the same
  // tool.
  void UseSelectionTool() {
    h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
    CDrawTool::s_nKind = CDrawTool::kSelectTool;
  }

  CScopedConfigFolder config;
  SViewHost h{CSize(600, 400)};
  CRecordingSink sink;
};

// A press and release there would reach the button, which runs its commands.
TEST_F(ViewDrop, ADropOntoAButtonCentresTheObjectsWithoutPressingIt) {
  auto made = std::make_unique<TButton>(h.document.get(), CRect(0, 0, 2000, 2000));
  made->SetFieldName("ok");
  made->SetLock(1);
  TButton* button = made.get();
  Page()->AddObject(&h.view, std::move(made), false);
  // This line stays on the stack and never joins the page: the data source carries its written
  // block, and the view makes a new object from that.
  CLine line(h.document.get(), CRect(100, 100, 300, 200));
  CDataSource data;
  data.CacheData(VexelObjectClipboardFormat(), WriteObjectBlock({&line}));
  const CPoint drop(120, 90);
  sink.events.clear();
  ASSERT_TRUE(h.view.OnDrop(data, drop));
  EXPECT_TRUE(sink.Only({"down", "up", "button"}).empty());
  ASSERT_EQ(Page()->Objects().size(), 2u);
  const CBasicObj* dropped = Page()->Objects()[1].get();
  EXPECT_EQ(dropped->GetRect().CenterPoint(), h.view.ClientToPagePoint(drop, Page()));
  // Adding the button left no undo step, so the one counted here is the whole drop.
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), 1);
  EXPECT_EQ(h.view.Selection(), (std::vector<CBasicObj*>{const_cast<CBasicObj*>(dropped)}));
  EXPECT_EQ(button->GetLock(), 1);

  // Plain text is not taken; a protected document takes nothing.
  CDataSource text;
  text.CacheData(CF_TEXT, "words");
  // The text drop returns true although it adds nothing, so the result alone does not tell whether
  // something was inserted; the object count at the end does.
  EXPECT_TRUE(h.view.OnDrop(text, drop));
  h.document->m_nProtectMode = kProtectReadOnly;
  EXPECT_FALSE(h.view.OnDrop(data, drop));
  h.document->m_nProtectMode = kProtectNone;
  EXPECT_EQ(Page()->Objects().size(), 2u);
}

// The picture's corner comes from s_ptDown and its size from the pixels: 96 pixels become 254
// units and 48 become 127, so the right edge is 500 + 254 = 754 and the bottom 600 + 127 = 727.
TEST_F(ViewDrop, AClipboardBitmapPastesAtItsPixelSizeAndABadOneIsRefused) {
  UseSelectionTool();
  CDrawTool::s_ptDown = CPoint(500, 600);
  PutOnClipboard(CF_DIB, Packed(CDib(96, 48)));
  h.view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  ASSERT_EQ(Page()->Objects().size(), 1u);
  auto* picture = dynamic_cast<CFrameImage*>(Page()->Objects()[0].get());
  ASSERT_NE(picture, nullptr);
  // 96 pixels at 96 dpi are an inch.
  EXPECT_EQ(picture->GetRect(), CRect(500, 600, 754, 727));
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), 1);

  std::string header = Packed(CDib(2, 2));
  const std::string bad[] = {
      header.substr(0, header.size() - 2),  // its last row cut short
      [&] {                                 // one pixel past the decoders' cap
        // Offsets 4 and 8 are the width and height of the bitmap header. Just these two are
        // overwritten, so the header claims 8192 by 8193 pixels while the bytes behind it are
        // still those of a 2 by 2 bitmap.
        std::string big = header;
        const int32_t width = 8192, height = 8193;
        std::memcpy(&big[4], &width, 4);
        std::memcpy(&big[8], &height, 4);
        return big;
      }(),
  };
  ScriptedUiRunner ui;
  for (const std::string& bytes : bad) {
    PutOnClipboard(CF_DIB, bytes);
    // The answer is queued before the paste, because SendMessage returns only after the handler
    // has shown its message.
    ui.ExpectMessage("生成对象失败。");
    h.view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(Page()->Objects().size(), 1u);
  }
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), 1);
}

TEST_F(ViewDrop, PictureFilesGoByTheirLastSuffixInAnyCase) {
  UseSelectionTool();
  const std::vector<uint8_t> bmp = CDib(10, 10).WriteBmp();
  auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = config.Path() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  };
  struct SCase {
    std::string name;
    std::vector<uint8_t> bytes;
    bool inserted;
  };
  const SCase cases[] = {
      {"upper.BMP", bmp, true},
      {"named.wmf.bmp", bmp, true},
      {"not-a-metafile.WMF", bmp, false},  // a metafile by name: it must read as one
      {"garbage.jpg", {1, 2, 3}, false},
  };
  ScriptedUiRunner ui;
  size_t expected = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write(c.name, c.bytes);
    ui.ExpectFileDialog(path);
    // A refused file needs a second scripted answer after the dialog, and the message must name
    // the full path that was chosen.
    if (!c.inserted) ui.ExpectMessage("打开图片文件“" + path + "”失败！");
    h.view.SendMessage(WM_COMMAND, ID_INSERT_PICTURE);
    if (c.inserted) ++expected;
    ASSERT_EQ(Page()->Objects().size(), expected);
    if (c.inserted) {
      EXPECT_NE(dynamic_cast<CFrameImage*>(Page()->Objects().back().get()), nullptr);
    }
  }
  // Two of the four files were inserted with one step for each; the refused ones left none.
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), 2);
  // No embedded objects to make: greyed, and from a host a plain failure.
  ui.ExpectMessage("生成对象失败。");
  h.view.SendMessage(WM_COMMAND, ID_INSERT_OLE_OBJECT);
  EXPECT_EQ(Page()->Objects().size(), expected);
}

TEST_F(ViewDrop, InvalidationOffInvalidatesNothingAndOnRepaintsTheWholeView) {
  CLine* line = Place();
  // Placing the line may leave a repaint pending; it is painted away here, so that an update
  // region found later comes from the calls below.
  RunLoop();
  h.view.SetInvalidationEnabled(false);
  h.view.InvalidateObject(line, 0);
  h.view.InvalidateDocRect(CRect(0, 0, 500, 500));
  EXPECT_FALSE(h.view.GetUpdateRect(nullptr));
  h.view.SetInvalidationEnabled(true);
  CRect pending;
  // What was invalidated while refreshing was off is not pending by itself; the whole client area
  // is marked instead, which covers it.
  ASSERT_TRUE(h.view.GetUpdateRect(&pending));
  EXPECT_EQ(pending, h.view.GetClientRect());
  RunLoop();
  EXPECT_FALSE(h.view.GetUpdateRect(nullptr)) << "painted once, nothing left";
}

}  // namespace
