#pragma once
// A work sheet whose body text flows through the column text objects of its
// pages, laid out with the fixed-width provider: the chain's links, its text,
// and every row of every link with its rectangles.

#include <memory>
#include <string>
#include <vector>

#include "model/WorkForm.h"
#include "tests/text/TextLayoutFixture.h"
#include "tests/support/SheetSettings.h"

class ChainTest : public TextLayoutTest {
 protected:
  struct CPageSetup {
    int width;
    int height;
    int columns;
  };

  void TearDown() override {
    m_form.reset();
    TextLayoutTest::TearDown();
  }

  // A sheet with the default margins (200 all round) and one page.
  static std::unique_ptr<CWorkForm> MakeForm(const CPageSetup& setup) {
    auto form = std::make_unique<CWorkForm>(nullptr, 1, "s");
    EditPageSetup(*form, [&](SPageSetup& s) {
      s.width = setup.width;
      s.height = setup.height;
    });
    EditColumnSetup(*form, [&](SColumnSetup& c) { c.count = setup.columns; });
    form->Initialize();
    return form;
  }

  static CTextObj* ColumnOf(const CWorkForm& form, int id) { return DynamicDowncast<CTextObj>(form.GetColumnById(id)); }
  CTextObj* Column(int id) const { return ColumnOf(*m_form, id); }

  // What the text tool does before it shows the caret.
  void ReflowDirtyLinks(CWorkForm& form) {
    for (int id = 0; id <= form.GetMaxColumnId(); ++id) {
      if (CTextObj* c = ColumnOf(form, id); c != nullptr && c->IsDirty()) c->Reflow(&m_view, 0, false);
    }
  }
  void ReflowDirtyLinks() { ReflowDirtyLinks(*m_form); }

  static std::string ChainText(const CWorkForm& form) {
    std::string text;
    for (int id = 0; id <= form.GetMaxColumnId(); ++id) text += ColumnOf(form, id)->GetCellText();
    return text;
  }
  std::string ChainText() const { return ChainText(*m_form); }

  // Every row of every link: its column, text and rectangles.
  static std::vector<std::string> Snapshot(const CWorkForm& form) {
    std::vector<std::string> lines;
    auto rect = [](const CRect& r) {
      return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom);
    };
    for (int id = 0; id <= form.GetMaxColumnId(); ++id) {
      const CTextObj* c = ColumnOf(form, id);
      for (int r = 0; r < c->GetRowCount(); ++r) {
        const CTextRow* row = c->GetRow(r);
        std::string line = std::to_string(id) + ":" + row->GetCellText() + "@" + rect(row->GetRect());
        for (int i = 0; i < row->GetRunCount(); ++i) line += "|" + rect(row->GetSentence(i)->GetRect());
        lines.push_back(line);
      }
    }
    return lines;
  }
  std::vector<std::string> Snapshot() const { return Snapshot(*m_form); }

  static std::string Chinese(int cells) {
    static const char* kChars[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    std::string utf8;
    for (int i = 0; i < cells; ++i) utf8 += kChars[i % 10];
    return C(utf8);
  }

  std::unique_ptr<CWorkForm> m_form;
};
