/*
 * Checks how a run becomes a font, a colour and drawing calls. CreateRunFont and TextColor are
 * asked directly; Draw mostly runs on a recording DC, whose calls are read back by the position of
 * their arguments, and the last test looks at real pixels. Revision info takes precedence over the
 * run's own italic, strike-out and colour. Draw works from an origin placed at the run and must
 * put the viewport back afterwards. Changes to m_format and m_view carry over from step to step
 * within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "model/BasicObj.h"
#include "model/VexelData.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "tests/text/RunFixture.h"
#include "text/EmendInfo.h"
#include "text/RunDraw.h"

namespace {

using RunDrawTest = RunTest;

// Keeps the calls in the order they were made. The pointers lead into the recording, so they are
// not for use after dc.Clear().
std::vector<const CDCCall*> CallsNamed(const CRecordingDC& dc, const std::string& name) {
  std::vector<const CDCCall*> out;
  for (const CDCCall& c : dc.Calls())
    if (c.name == name) out.push_back(&c);
  return out;
}

TEST_F(RunDrawTest, FontFromTheFormat) {
  CRecordingDC dc(254);
  m_format.m_nFontSize = -3;  // 小一号: 84 pixels here
  m_format.m_nWeight = 700;
  m_format.m_nItalic = 1;
  m_format.m_nUnderline = 1;
  m_format.m_strFaceName = "Arial";
  CFont font;
  ASSERT_EQ(CRunDraw::CreateRunFont(&m_view, dc, Run(Cells("ab")), font, true), 1);
  LOGFONT lf = font.GetLogFont();
  EXPECT_EQ(lf.lfHeight, -84);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(lf.lfFaceName, "Arial");

  // Arial is still set, so it is the double-byte text that brings GB2312. The width of 21 is 84 /
  // 4 here and 42 / 2 for the single-byte run below.
  m_format.m_nCharScale = 50;
  CRunDraw::CreateRunFont(&m_view, dc, Run(Gb("中文")), font, false);
  EXPECT_EQ(font.GetLogFont().lfWidth, 21);  // a quarter of the pixel height
  EXPECT_EQ(font.GetLogFont().lfCharSet, GB2312_CHARSET);
  CRunDraw::CreateRunFont(&m_view, dc, Run(Cells("ab")), font, true);
  EXPECT_EQ(font.GetLogFont().lfWidth, 21);  // half the average width of 42

  m_format.m_nScript = 1;
  m_format.m_nFontSize = -9;
  // Without this the scale of 50 would carry over from above and the width would not be 0. The
  // raised script shrinks the 37-pixel size to 21.
  m_format.m_nCharScale = 0;  // reads as 100
  CRunDraw::CreateRunFont(&m_view, dc, Run(Cells("ab")), font, true);
  EXPECT_EQ(font.GetLogFont().lfHeight, -21);
  EXPECT_EQ(font.GetLogFont().lfWidth, 0);
}

TEST_F(RunDrawTest, RevisionMarksOverrideItalicAndStrikeOut) {
  struct Row {
    int kind;  // -1 no revision info, 0 info without marks
    bool printing;
    BYTE strike, italic;
    int weight;
  } rows[] = {
      {-1, false, 1, 1, 400}, {0, false, 0, 0, 400}, {1, false, 1, 0, 400},
      {2, false, 0, 0, 700},  {2, true, 0, 1, 700},
  };
  // The format starts italic and struck out, so a 0 shows that the revision info has overridden
  // it. A deletion brings its own strike-out, an insertion turns bold and, on paper, italic.
  for (const Row& r : rows) {
    SenAttrib format;
    format.m_nItalic = 1;
    format.m_nStrikeOut = 1;
    if (r.kind >= 0) {
      CEmendInfo none;
      format.SetEmendInfo(&none);
    }
    if (r.kind > 0) format.AddEmend("A", uint16_t(r.kind), 0);
    m_format = format;
    CRecordingDC dc(254, r.printing);
    CFont font;
    CRunDraw::CreateRunFont(&m_view, dc, Run(Cells("ab")), font, true);
    EXPECT_EQ(font.GetLogFont().lfStrikeOut, r.strike) << r.kind;
    EXPECT_EQ(font.GetLogFont().lfItalic, r.italic) << r.kind << r.printing;
    EXPECT_EQ(font.GetLogFont().lfWeight, r.weight) << r.kind;
  }
  // Print preview counts as paper too.
  m_format = SenAttrib();
  // No italic is set on this format, so it can only come from the insertion mark.
  m_format.AddEmend("A", kEmendInserted, 0);
  m_view.SetPrintPreview(true);
  CRecordingDC screen(254);
  CFont font;
  CRunDraw::CreateRunFont(&m_view, screen, Run(Cells("ab")), font, true);
  EXPECT_EQ(font.GetLogFont().lfItalic, 1);
}

TEST_F(RunDrawTest, TextColours) {
  CVexelData doc;
  doc.NewDocument();
  doc.SetEmendDeleteColor("A", RGB(0, 0, 255));
  doc.SetEmendInsertColor("B", RGB(0, 128, 0));
  struct Row {
    int kind;
    const char* user;
    bool withDoc, preview, blackPrint;
    COLORREF expected;
  } rows[] = {
      {-1, "", false, false, false, 0x336699},
      {-1, "", false, true, true, 0},          // black print on paper
      {-1, "", false, false, true, 0x336699},  // ... but not on the screen
      {1, "A", false, false, false, kRevisionColor},
      {1, "A", true, false, false, RGB(0, 0, 255)},
      {2, "B", true, false, false, RGB(0, 128, 0)},
      {0, "", true, false, false, kRevisionColor},
  };
  // Each row sets the document, preview and black print anew, so nothing carries over from the row
  // before. Revision info hides the run's own 0x336699; the reviewer's colour needs both a mark
  // and a document, and otherwise kRevisionColor is used.
  for (const Row& r : rows) {
    m_format = SenAttrib();
    m_format.m_crTextColor = 0x336699;
    if (r.kind == 0) {
      CEmendInfo none;
      m_format.SetEmendInfo(&none);
    }
    if (r.kind > 0) m_format.AddEmend(r.user, uint16_t(r.kind), 0);
    m_view.SetDocData(r.withDoc ? &doc : nullptr);
    m_view.SetPrintPreview(r.preview);
    m_view.SetBlackPrint(r.blackPrint);
    CRecordingDC dc(254);
    EXPECT_EQ(CRunDraw::TextColor(&m_view, dc, Run(Cells("ab"))), r.expected) << r.kind << r.withDoc;
  }
  // The view outlives the local document, so the pointer is dropped before the document goes.
  m_view.SetDocData(nullptr);
}

TEST_F(RunDrawTest, DeletedRunIsStruckOutInTheReviewerColour) {
  CVexelData doc;
  doc.NewDocument();
  doc.SetEmendDeleteColor("A", RGB(0, 0, 255));
  m_view.SetDocData(&doc);
  m_format.AddEmend("A", kEmendDeleted, 0);
  CRecordingDC dc(254);
  CRunDraw::Draw(&m_view, dc, Run(Cells("ab"), CRect(10, 0, 47, 37)), nullptr);
  const auto fonts = CallsNamed(dc, "SelectFont");
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts.front()->args[6], 1);  // strike-out
  const auto colours = CallsNamed(dc, "SetTextColor");
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(COLORREF(colours[0]->args[0]), RGB(0, 0, 255));
  m_view.SetDocData(nullptr);
}

TEST_F(RunDrawTest, Backgrounds) {
  struct Row {
    COLORREF back;
    std::string cells;
    bool filled;
  } rows[] = {
      {kNoBackColor, Cells("ab"), false},
      {RGB(255, 255, 0), Cells("ab"), true},
      {RGB(255, 255, 0), std::string("\r\0", 2), false},
      {RGB(255, 255, 0), MarkCells("ab"), true},
  };
  for (const Row& r : rows) {
    m_format.m_crBackColor = r.back;
    CRecordingDC dc(254);
    CRunDraw::Draw(&m_view, dc, Run(r.cells, CRect(100, 50, 140, 87)), nullptr);
    const auto fills = CallsNamed(dc, "FillRect");
    ASSERT_EQ(fills.size(), r.filled ? 1u : 0u) << r.cells.size();
    if (r.filled) {
      // The fill is relative to the run: 100 to 140 across and 50 to 87 down become 0, 0, 40, 37.
      EXPECT_EQ(std::vector<int>(fills[0]->args.begin(), fills[0]->args.begin() + 4), (std::vector<int>{0, 0, 40, 37}));
      EXPECT_EQ(COLORREF(fills[0]->args[5]), r.back);
    }
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
  }
}

TEST_F(RunDrawTest, PlainRunTextAndAdvances) {
  m_view.SetZoomState(0, 173);
  CRecordingDC dc(254);
  CRunDraw::Draw(&m_view, dc, Run(MarkCells("aWa"), CRect(100, 50, 174, 87)), nullptr);
  const auto texts = CallsNamed(dc, "ExtTextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "aWa");
  const std::vector<int>& a = texts[0]->args;
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], -6);  // the internal leading of a 64-pixel font is lifted out
  EXPECT_EQ(a[2], int(ETO_CLIPPED));
  // Clipped to the run's own area, at the origin that stands at the run.
  EXPECT_EQ(std::vector<int>(a.begin() + 3, a.begin() + 7), (std::vector<int>{0, 0, 128, 64}));
  // The arguments after the clip box are advances, one per byte. At zoom 173 the run of 74 by 37
  // scales to 128 by 64, and the advances must add up to the same 128, so that rounding does not
  // pile up along the run.
  EXPECT_EQ(std::accumulate(a.begin() + 7, a.end(), 0), m_view.ScaleToPixels(74));
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));

  dc.Clear();
  m_view.SetZoomState(0, 100);
  CRunDraw::Draw(&m_view, dc, Run(Gb("中文"), CRect(0, 0, 74, 37)), nullptr);
  const auto chinese = CallsNamed(dc, "ExtTextOut");
  ASSERT_EQ(chinese.size(), 1u);
  EXPECT_EQ(chinese[0]->text, Gb("中文"));
  EXPECT_EQ(chinese[0]->args[1], 0);
  // The two bytes of each character share its 37 pixels as 19 + 18.
  EXPECT_EQ(std::vector<int>(chinese[0]->args.begin() + 7, chinese[0]->args.end()), (std::vector<int>{19, 18, 19, 18}));
}

TEST_F(RunDrawTest, JustifiedRunDrawsAtItsPositions) {
  CRecordingDC dc(254);
  m_format.m_nTextEffect = 0;
  CRunData run = Run(Gb("中文排版"), CRect(0, 0, 161, 37), kJustifiedMiddle);
  run.clip = CRect(-5, 0, 150, 37);
  CRunDraw::Draw(&m_view, dc, run, nullptr);
  const auto texts = CallsNamed(dc, "ExtTextOut");
  ASSERT_EQ(texts.size(), 1u);
  const std::vector<int>& a = texts[0]->args;
  EXPECT_EQ(std::vector<int>(a.begin() + 3, a.begin() + 7), (std::vector<int>{-5, 0, 150, 37}));
  // Four characters of 37 take 148 of the 161 pixels. The 13 left over go into the three gaps as
  // 4, 5 and 4, so the steps are 41, 42 and 41, and the last character keeps 37.
  EXPECT_EQ(std::vector<int>(a.begin() + 7, a.end()), (std::vector<int>{19, 22, 19, 23, 18, 23, 19, 18}));
}

TEST_F(RunDrawTest, UnknownEffectDrawsNoText) {
  m_format.m_nTextEffect = 8;
  m_format.m_crBackColor = RGB(255, 255, 0);
  CRecordingDC dc(254);
  CRunDraw::Draw(&m_view, dc, Run(Cells("ab")), nullptr);
  EXPECT_TRUE(CallsNamed(dc, "ExtTextOut").empty());
  // The effect is looked at for the text alone, so an unknown one costs the run its glyphs but not
  // its fill.
  EXPECT_EQ(CallsNamed(dc, "FillRect").size(), 1u);  // the background still draws
}

// An embedded object that remembers where the origin stood when it drew.
class CProbeObj : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  void Draw(CViewServices*, CDC* dc) override {
    ++draws;
    origin = dc->GetViewportOrg();
  }
  int draws = 0;
  CPoint origin;
};

TEST_F(RunDrawTest, EmbeddedObjectDrawsInsteadOfText) {
  CProbeObj picture(CRect(3, 4, 83, 54));
  m_format.m_pFollowObj = &picture;
  CRecordingDC dc(254);
  dc.SetViewportOrg(1000, 2000);
  CRunDraw::Draw(&m_view, dc, Run(std::string("\x16\0", 2), CRect(30, 10, 110, 60)), &picture);
  EXPECT_EQ(picture.draws, 1);
  // The object draws at its own corner (3, 4), so the origin moves by the run's corner less that
  // one, to (1027, 2006).
  EXPECT_EQ(picture.origin, CPoint(1000 + 30 - 3, 2000 + 10 - 4));
  EXPECT_TRUE(CallsNamed(dc, "ExtTextOut").empty());
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(1000, 2000));
}

TEST_F(RunDrawTest, SuperscriptRunStaysInItsBoxOnTheImage) {
  m_format.m_nScript = 1;
  m_format.m_strFaceName = "Arial";
  const CRect box(20, 10, 20 + 60, 10 + 28);  // the fitted box of a superscript 五号 run
  // The image leaves white on all four sides of the box, so glyphs that spill out of it show up as
  // ink.
  CImageDC dc(120, 60, RGB(255, 255, 255), 254);
  CRunDraw::Draw(&m_view, dc, Run(Cells("Hdp"), box), nullptr);
  // Starts inside out, so the first inked pixel sets all four edges. With no ink at all, right
  // stays below left and the assert fails.
  CRect ink(1000, 1000, -1, -1);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x)
      if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  ASSERT_GT(ink.right, ink.left);
  EXPECT_GE(ink.left, box.left);
  EXPECT_GE(ink.top, box.top);
  EXPECT_LE(ink.right, box.right);
  EXPECT_LE(ink.bottom, box.bottom);
  // Text clipped almost away would also lie inside the box, so a least height is asked for too.
  EXPECT_GE(ink.Height(), 12);  // glyphs of a 21-pixel font
}

}  // namespace
