#pragma once
// A run made of a format and a cell text, measured with the fixed-width
// provider; the view draws at 254 dpi, so that at 100 % one pixel is 0.1 mm.

#include <string>

#include "tests/support/GbText.h"
#include "tests/text/MetricsFixture.h"
#include "text/RunData.h"

class RunTest : public MetricsTest {
 protected:
  void SetUp() override {
    MetricsTest::SetUp();
    m_view.SetResolution(254, 254);
  }

  CRunData Run(const std::string& cells, CRect rect = CRect(0, 0, 100, 37), CRunRowPlace place = {}) {
    m_text = cells;
    CRunData run;
    run.rect = rect;
    run.text = &m_text;
    run.format = &m_format;
    run.singleByte = IsSingleByteChar(cells) ? 1 : 0;
    run.place = place;
    return run;
  }

  static constexpr CRunRowPlace kJustifiedMiddle{true, false, false};

  SenAttrib m_format;
  std::string m_text;
};
