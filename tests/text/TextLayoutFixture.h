#pragma once
// Text objects laid out with the fixed-width provider at 254 dpi: a 五号
// Chinese character is 37 (0.1 mm) wide, a Latin one 18.5, "W" 37.

#include <memory>
#include <string>
#include <vector>

#include "platform/Gb2312.h"
#include "tests/support/GbText.h"
#include "tests/text/MetricsFixture.h"
#include "text/TextObj.h"

class TextLayoutTest : public MetricsTest {
 protected:
  static constexpr int kCell = 37;  // a 五号 full-width cell, 0.1 mm

  void SetUp() override {
    MetricsTest::SetUp();
    m_view.SetResolution(254, 254);
  }

  // A free text object whose text width is `cells` full-width cells.
  static std::unique_ptr<CTextObj> MakeBox(int textWidth, int height = 1000) {
    auto obj = std::make_unique<CTextObj>(nullptr, CRect(0, 0, textWidth + 30, height));
    return obj;
  }

  // One unarranged row holding the text in runs of one class each (a
  // paragraph mark opens a new run), then a reflow from row 0.
  void Fill(CTextObj& obj, const std::string& cells, RowAttrib para = RowAttrib(), SenAttrib format = SenAttrib()) {
    obj.DeleteAllRows();
    auto row = std::make_unique<CTextRow>(&m_view, &obj, CRect(15, 15, 15, 52));
    row->SetParaFormat(para);
    size_t begin = 0;
    auto cls = [&cells](size_t i) { return IsLeadByte(uint8_t(cells[i])) ? 0 : 1; };
    for (size_t i = 2; i <= cells.size(); i += 2) {
      const bool end = i >= cells.size() || cells[i] == '\r' ||
                       (cls(i) != cls(i - 2) && !(i - 2 == begin && cells[begin] == '\r'));
      if (!end) continue;
      row->AppendRun(std::make_unique<CSentence>(&m_view, row.get(), CRect(), cells.substr(begin, i - begin), format));
      begin = i;
    }
    obj.Rows().push_back(std::move(row));
    obj.Rows().back()->SetParent(&obj);
    obj.Reflow(&m_view, 0, false);
  }

  // The rows' texts as UTF-8-free GB2312 cell strings.
  static std::vector<std::string> RowTexts(const CTextObj& obj) {
    std::vector<std::string> texts;
    for (int i = 0; i < obj.GetRowCount(); ++i) texts.push_back(obj.GetRow(i)->GetCellText());
    return texts;
  }

  // Cell form of UTF-8 text; "\r" becomes the paragraph mark cell.
  static std::string C(const std::string& utf8) {
    std::string gb = Gb(utf8);
    std::string cells;
    for (size_t i = 0; i < gb.size();) {
      if (IsLeadByte(uint8_t(gb[i])) && i + 1 < gb.size()) {
        cells += gb.substr(i, 2);
        i += 2;
      } else {
        cells += gb[i];
        cells += '\0';
        ++i;
      }
    }
    return cells;
  }
};
