#pragma once
// Text measured with the fixed-width provider, so that widths can be worked
// out by hand: a single-byte character is half the character height wide (W
// a whole one), the measuring tables start empty.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ViewServices.h"
#include "base/CellText.h"
#include "platform/FontMetricsProvider.h"
#include "tests/support/FixedFontMetricsProvider.h"
#include "text/MeasureRun.h"
#include "text/SenAttrib.h"
#include "text/TextMetrics.h"

class MetricsTest : public testing::Test {
 protected:
  void SetUp() override {
    CFixedFontMetricsProvider::Setup setup;
    setup.perMille['W'] = 1000;
    setup.internalLeadingPerMille = 100;
    SetFontMetricsProvider(std::make_unique<CFixedFontMetricsProvider>(setup));
    CTextMetrics::ResetCache();
    m_view.SetResolution(96, 96);
  }
  void TearDown() override {
    CTextMetrics::ResetCache();
    SetFontMetricsProvider(nullptr);
  }

  static std::string Cells(std::string plain) {
    TextToCells(plain);
    return plain;
  }
  static std::string MarkCells(const std::string& plain) { return std::string("\r\0", 2) + Cells(plain); }

  static CMeasureRun Latin(int lineHeight = 370, const char* face = "Times New Roman") {
    CMeasureRun run;
    run.face = face;
    run.textClass = 1;
    run.lineHeight = lineHeight;
    return run;
  }
  static CMeasureRun Chinese(int lineHeight = 370, int scale = 100, int spacing = 0, const char* face = "\xCB\xCE\xCC\xE5") {
    CMeasureRun run;
    run.face = face;
    run.textClass = 0;
    run.lineHeight = lineHeight;
    run.charScale = scale;
    run.charSpacing = spacing;
    return run;
  }

  CViewServices m_view;
};
