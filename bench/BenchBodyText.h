#pragma once
// The long body text the text benchmarks lay out and edit.

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

// Cell text of about `chars` characters: paragraphs of 200 to 2,000
// characters, GB2312 stretches with Latin words and punctuation between.
inline std::string MakeBodyText(size_t chars) {
  std::mt19937 random(12345);
  std::string cells;
  cells.reserve(chars * 2 + 4096);
  size_t count = 0;
  while (count < chars) {
    const size_t paragraph = 200 + random() % 1801;
    if (count > 0) {
      cells.append("\r\0", 2);
      ++count;
    }
    for (size_t n = 0; n < paragraph && count < chars;) {
      if (random() % 4 == 0) {
        const size_t word = 2 + random() % 8;
        for (size_t i = 0; i < word; ++i) {
          cells += char('a' + random() % 26);
          cells += '\0';
        }
        cells.append(" \0", 2);
        n += word + 1;
        count += word + 1;
      } else {
        const size_t stretch = 4 + random() % 30;
        for (size_t i = 0; i < stretch; ++i) {
          cells += char(0xB0 + random() % 0x27);
          cells += char(0xA1 + random() % 0x5E);
        }
        if (random() % 3 == 0) cells.append("\xA3\xAC", 2);  // ，
        n += stretch;
        count += stretch;
      }
    }
  }
  return cells;
}

// The whole text in the column's one row, in runs of one character class
// each (a paragraph mark opens a new one), as a loaded document holds it;
// nothing is laid out.
inline void PutIntoOneRow(CViewServices& view, CTextObj& column, const std::string& cells) {
  auto row = std::make_unique<CTextRow>(&view, &column, CRect(15, 15, 15, 52));
  size_t begin = 0;
  auto cls = [&cells](size_t i) { return IsLeadByte(uint8_t(cells[i])) ? 0 : 1; };
  for (size_t i = 2; i <= cells.size(); i += 2) {
    const bool end = i >= cells.size() || cells[i] == '\r' ||
                     (cls(i) != cls(i - 2) && !(i - 2 == begin && cells[begin] == '\r'));
    if (!end) continue;
    row->AppendRun(std::make_unique<CSentence>(&view, row.get(), CRect(), cells.substr(begin, i - begin), SenAttrib()));
    begin = i;
  }
  column.Rows().push_back(std::move(row));
  column.Rows().back()->SetParent(&column);
}

// A new document's sheet of two-column pages in the view, edited by a text
// tool of its own, holding the cells laid out through the chain.
inline CTextTool* OpenBodyText(CVexelData& document, CViewServices& view, std::unique_ptr<CWorkForm>& form,
                               const std::string& cells) {
  document.NewDocument();
  view.SetResolution(96, 96);
  view.SetDocData(&document);
  form = std::make_unique<CWorkForm>(nullptr, 1, "s");
  SColumnSetup columns = form->GetColumnSetup();
  columns.count = 2;
  form->SetColumnSetup(columns);
  form->Initialize();
  view.SetCurrentWorkForm(form.get());
  view.SetCurrentPage(form->GetPage(0), 0);
  view.SetTextTool(std::make_unique<CTextTool>());
  auto* tool = dynamic_cast<CTextTool*>(view.GetTextTool());
  view.SetCurrentTool(tool);
  PutIntoOneRow(view, *DynamicDowncast<CTextObj>(form->GetColumnById(0)), cells);
  tool->ReflowTexts(&view, true);
  return tool;
}
