// The page setup of a work sheet: margins, paper codes, background and the
// page-setup and watermark elements of the XML document form.

#include <algorithm>
#include <cstdint>

#include "base/XmlChildElements.h"
#include "model/WorkForm.h"
#include "base/ColorNames.h"
#include "base/NumberConvert.h"

namespace {
// Sides are in whole millimetres, while the page setup counts in 0.1 mm.
struct SPaper {
  int widthMm, heightMm, code;
};
// Searched in order; the first match wins, so the second A4 entry is never
// reached.
constexpr SPaper kPapers[] = {
    {297, 420, 8},   {210, 297, 9},   {148, 210, 11},  {182, 257, 13},  {260, 368, 256},
    {184, 260, 256}, {130, 184, 256}, {140, 203, 256}, {176, 110, 256}, {220, 110, 256},
    {324, 229, 256}, {176, 110, 256}, {90, 55, 256},   {55, 90, 256},   {210, 297, 256},
};
// Answers for a size that matches no entry, and is also the code of several entries in the table.
constexpr int kUserDefinedPaper = 256;
// The column spacing's bound in 0.1 mm, like the element's other lengths.
constexpr int kMaxColumnSpacing = 200;
}  // namespace

// Takes the setup whole or not at all. SetPageSize and SetMargins go through here, so a refused
// change leaves every old value in place.
bool CWorkForm::SetPageSetup(const SPageSetup& setup) {
  if (!setup.IsPossible()) return false;
  m_pageSetup = setup;
  return true;
}

bool CWorkForm::SetPageSize(int width, int height) {
  // Working on a copy lets the new size be judged together with the present margins before
  // anything is stored.
  SPageSetup setup = m_pageSetup;
  setup.width = width;
  setup.height = height;
  return SetPageSetup(setup);
}

bool CWorkForm::SetMargins(int left, int top, int right, int bottom) {
  SPageSetup setup = m_pageSetup;
  setup.margins = {left, top, right, bottom};
  return SetPageSetup(setup);
}

bool CWorkForm::SetColumnSetup(const SColumnSetup& columns) {
  if (!columns.IsPossible()) return false;
  m_columns = columns;
  return true;
}

// Takes ownership of the picture; null removes the background. The picture is fitted to the page
// size of this moment, so set the page size first.
void CWorkForm::SetBackground(std::unique_ptr<CBasicObj> picture) {
  m_pBackground = std::move(picture);
  if (m_pBackground) m_pBackground->SetRect(0, 0, m_pageSetup.width, m_pageSetup.height);
}

int CWorkForm::GetPaperCode(int width, int height) {
  for (const SPaper& paper : kPapers) {
    // Both sides must match exactly and in this order: 2100 by 2970 gives 9, but the same sheet
    // turned to 2970 by 2100 matches nothing and gives 256.
    if (paper.widthMm * 10 == width && paper.heightMm * 10 == height) return paper.code;
  }
  return kUserDefinedPaper;
}

void CWorkForm::ImportPageSetupXml(CXmlDocument& xml) {
  // The drafts start from the present values, so an element absent from the XML changes nothing.
  SPageSetup page = m_pageSetup;
  SColumnSetup columns = m_columns;
  ForEachChildElement(xml, [&](const std::string& tag, const std::string& text) {
    const int value = TextToInt(text);
    // Lengths are in 0.1 mm, so a page side is at least 20 mm: a PageWidth of 50 becomes 200.
    // Orientations of zero or below become portrait. ShowPagerMargin goes straight to the member
    // and so holds even if the page setup is refused.
    if (tag == "PageWidth") page.width = std::max(value, 200);
    else if (tag == "PageHeight") page.height = std::max(value, 200);
    else if (tag == "PageOrient") page.orientation = value <= 0 ? int(PrintOrientation::kPortrait) : value;
    else if (tag == "PageLeftMargin") page.margins.left = std::max(value, 0);
    else if (tag == "PageTopMargin") page.margins.top = std::max(value, 0);
    else if (tag == "PageRightMargin") page.margins.right = std::max(value, 0);
    else if (tag == "PageBottomMargin") page.margins.bottom = std::max(value, 0);
    else if (tag == "PageHeadMargin") page.headerDistance = std::max(value, 0);
    else if (tag == "PageFootMargin") page.footerDistance = std::max(value, 0);
    else if (tag == "ShowPagerMargin") m_bShowMargins = value;
    else if (tag == "PageColNum") columns.count = std::clamp(value, 1, kMaxColumnCount);
    else if (tag == "PageColInterval") columns.spacing = std::clamp(value, 0, kMaxColumnSpacing);
    else if (tag == "PageColLineType") columns.lineType = std::clamp(value, 0, 5);
    else if (tag == "PageColLineWidth") columns.lineWidth = std::clamp(value, 0, 10);
    else if (tag == "PageColLineColor") columns.lineColor = ColorFromName(text);
    else if (tag == "PageColOrient") columns.orientation = value;
  });
  // Clamping each value alone can still leave margins wider than the paper;
  // such a paper keeps the sheet's own, for the sheet must open again.
  SetPageSetup(page);
  // Judged apart from the paper, so a refused page setup does not cost the sheet its imported
  // columns.
  SetColumnSetup(columns);
}

void CWorkForm::ImportWatermarkXml(CXmlDocument& xml) {
  ForEachChildElement(xml, [this](const std::string& tag, const std::string& text) {
    // The font size is clamped before it is narrowed to 16 bits: 5 becomes 10, and 40000 becomes
    // 32767 instead of wrapping to a negative size.
    if (tag == "String") m_watermark.text = text;
    else if (tag == "FontName") m_watermark.font = text;
    else if (tag == "FontSize") m_watermark.size = int16_t(std::clamp(TextToInt(text), 10, int(INT16_MAX)));
    else if (tag == "Color") m_watermark.color = ColorFromName(text);
    else if (tag == "HorDraw") m_watermark.direction = TextToInt(text);
  });
}
