#pragma once
// Text objects edited in a view with a headless window at 254 dpi and zoom
// 100, so that one pixel is 0.1 mm: caret points, inverted bands and mouse
// points can be worked out from the cell width of 37.

#include <memory>
#include <vector>

#include "model/VexelData.h"
#include "tests/support/HeadlessWindowServices.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/TextToolCaret.h"

// A view with a text tool and the overwrite switch, as the editing view has:
// the stand-in tool keeps what chained text reports in the view's fields.
class CTextToolView : public CViewServices {
 public:
  CTextToolView() { SetTextTool(std::make_unique<CToolDouble>(*this)); }

  TextPos m_toolCaret;
  int m_toolTextId = -1;
  bool m_overwrite = false;

 private:
  class CToolDouble : public CDrawTool, public ITextToolCaret, public ITextEditSwitches {
   public:
    explicit CToolDouble(CTextToolView& view) : m_view(view) {}
    TextPos GetToolCaret() const override { return m_view.m_toolCaret; }
    void SetToolCaret(int chainId, const TextPos& caret) override {
      m_view.m_toolTextId = chainId;
      m_view.m_toolCaret = caret;
    }
    bool IsOverwrite() const override { return m_view.m_overwrite; }

   private:
    CTextToolView& m_view;
  };
};

class TextCaretTest : public TextLayoutTest {
 protected:
  static constexpr int kRowTop = 15;  // the top margin
  static constexpr int kRowLeft = 15;

  void SetUp() override {
    TextLayoutTest::SetUp();
    m_doc.NewDocument();
    for (CViewServices* view : {static_cast<CViewServices*>(&m_view), static_cast<CViewServices*>(&m_toolView)}) {
      view->SetResolution(254, 254);
      view->AttachWindow(&m_window);
      view->SetDocData(&m_doc);
    }
  }

  // An active free box of `cells` full-width cells holding the text.
  std::unique_ptr<CTextObj> ActiveBox(int cells, const std::string& text) {
    auto box = MakeBox(cells * kCell);
    box->SetActive(&m_view, 1);
    if (!text.empty()) Fill(*box, text);
    // Where a click into the empty box puts it.
    if (text.empty()) box->SetCaret(TextPos{0, 0, 0});
    return box;
  }

  // The x of the boundary before full-width cell k of a row at the left margin.
  static int CellX(int k) { return kRowLeft + k * kCell; }
  static CPoint InRow(int x) { return CPoint(x, kRowTop + 10); }

  std::vector<uint32_t> Pixels() const {
    const CDib& image = m_window.Image();
    return std::vector<uint32_t>(image.Pixels(), image.Pixels() + size_t(image.Width()) * size_t(image.Height()));
  }

  CHeadlessWindowServices m_window{nullptr, CSize(800, 600)};
  CTextToolView m_toolView;
  CVexelData m_doc;
};
