// The page setup of a work sheet: margins, paper codes, background and the
// page-setup and watermark elements of the XML document form.

#include <algorithm>
#include <cstdint>

#include "base/XmlChildElements.h"
#include "model/WorkForm.h"
#include "base/ColorNames.h"
#include "base/NumberConvert.h"

namespace {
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
constexpr int kUserDefinedPaper = 256;
constexpr int kMinPrintableExtent = 10;
// The column spacing's bound in 0.1 mm, like the element's other lengths.
constexpr int kMaxColumnSpacing = 200;
}  // namespace

CRect CWorkForm::GetPrintRect() const {
  return CRect(m_nLeftMargin, m_nTopMargin, m_nPageWidth - m_nRightMargin, m_nPageHeight - m_nBottomMargin);
}

void CWorkForm::SetMargins(int left, int top, int right, int bottom) {
  if (m_nPageWidth - left - right < kMinPrintableExtent || m_nPageHeight - top - bottom < kMinPrintableExtent) return;
  m_nLeftMargin = left;
  m_nTopMargin = top;
  m_nRightMargin = right;
  m_nBottomMargin = bottom;
}

void CWorkForm::SetBackground(std::unique_ptr<CBasicObj> picture) {
  m_pBackground = std::move(picture);
  if (m_pBackground) m_pBackground->SetRect(0, 0, m_nPageWidth, m_nPageHeight);
}

bool CWorkForm::HasPossiblePageSetup() const {
  if (m_nColumnCount < 1 || m_nColumnCount > kMaxColumnCount) return false;
  if (m_nPageWidth <= 0 || m_nPageHeight <= 0) return false;
  if (m_nLeftMargin < 0 || m_nTopMargin < 0 || m_nRightMargin < 0 || m_nBottomMargin < 0) return false;
  return int64_t(m_nPageWidth) - m_nLeftMargin - m_nRightMargin >= kMinPrintableExtent &&
         int64_t(m_nPageHeight) - m_nTopMargin - m_nBottomMargin >= kMinPrintableExtent;
}

int CWorkForm::GetPaperCode(int width, int height) {
  for (const SPaper& paper : kPapers) {
    if (paper.widthMm * 10 == width && paper.heightMm * 10 == height) return paper.code;
  }
  return kUserDefinedPaper;
}

void CWorkForm::ImportPageSetupXml(CXmlDocument& xml) {
  ForEachChildElement(xml, [this](const std::string& tag, const std::string& text) {
    const int value = TextToInt(text);
    if (tag == "PageWidth") m_nPageWidth = std::max(value, 200);
    else if (tag == "PageHeight") m_nPageHeight = std::max(value, 200);
    else if (tag == "PageOrient") m_nOrientation = value <= 0 ? 1 : value;
    else if (tag == "PageLeftMargin") m_nLeftMargin = std::max(value, 0);
    else if (tag == "PageTopMargin") m_nTopMargin = std::max(value, 0);
    else if (tag == "PageRightMargin") m_nRightMargin = std::max(value, 0);
    else if (tag == "PageBottomMargin") m_nBottomMargin = std::max(value, 0);
    else if (tag == "PageHeadMargin") m_nHeaderDistance = std::max(value, 0);
    else if (tag == "PageFootMargin") m_nFooterDistance = std::max(value, 0);
    else if (tag == "ShowPagerMargin") m_bShowMargins = value;
    else if (tag == "PageColNum") m_nColumnCount = std::clamp(value, 1, kMaxColumnCount);
    else if (tag == "PageColInterval") m_nColumnSpacing = std::clamp(value, 0, kMaxColumnSpacing);
    else if (tag == "PageColLineType") m_nColumnLineType = std::clamp(value, 0, 5);
    else if (tag == "PageColLineWidth") m_nColumnLineWidth = std::clamp(value, 0, 10);
    else if (tag == "PageColLineColor") m_crColumnLine = ColorFromName(text);
    else if (tag == "PageColOrient") m_nColumnOrientation = value;
  });
}

void CWorkForm::ImportWatermarkXml(CXmlDocument& xml) {
  ForEachChildElement(xml, [this](const std::string& tag, const std::string& text) {
    if (tag == "String") m_strWatermark = text;
    else if (tag == "FontName") m_strWatermarkFont = text;
    else if (tag == "FontSize") m_nWatermarkSize = int16_t(std::clamp(TextToInt(text), 10, int(INT16_MAX)));
    else if (tag == "Color") m_crWatermark = ColorFromName(text);
    else if (tag == "HorDraw") m_nWatermarkDirection = TextToInt(text);
  });
}
