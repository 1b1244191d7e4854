#pragma once
// A new document's sheet read into from RTF bytes, laid out with the
// fixed-width provider: the body text as plain text (a carriage return for
// each paragraph mark) and the format of the run that holds a text.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfReader.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/FontMetricsProvider.h"
#include "tests/support/FixedFontMetricsProvider.h"
#include "model/TablePage.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/GbText.h"
#include "text/Sentence.h"
#include "text/TextMetrics.h"
#include "text/TextObj.h"
#include "text/TextRow.h"

class RtfTest : public testing::Test {
 protected:
  void SetUp() override {
    SetFontMetricsProvider(std::make_unique<CFixedFontMetricsProvider>(CFixedFontMetricsProvider::Setup{}));
    CTextMetrics::ResetCache();
    m_doc.NewDocument();
    m_form = std::make_unique<CWorkForm>(&m_doc, 1, "s");
    m_form->Initialize();
    m_view.SetResolution(254, 254);
    m_view.SetDocData(&m_doc);
    m_view.SetCurrentWorkForm(m_form.get());
    m_view.SetCurrentPage(m_form->GetPage(0), 0);
  }
  void TearDown() override {
    m_form.reset();
    CTextMetrics::ResetCache();
    SetFontMetricsProvider(nullptr);
  }

  RtfResult Read(const std::string& rtf) {
    CBufferFile file;
    file.OpenBytes(std::vector<uint8_t>(rtf.begin(), rtf.end()));
    CRtfReader reader;
    if (!reader.Init(&file, &m_view)) return kRtfOutOfMemory;
    return reader.Parse();
  }
  // A file from disk, through the buffer the view's import opens it with.
  RtfResult ReadPath(const std::string& path) {
    CBufferFile file;
    if (!file.Open(path, CBufferFile::modeRead | CBufferFile::shareDenyNone, nullptr, 65535)) return kRtfReadError;
    CRtfReader reader;
    if (!reader.Init(&file, &m_view)) return kRtfOutOfMemory;
    return reader.Parse();
  }

  // `whole` cut at every `cutStep`-th byte, then with every `damageStep`-th
  // byte replaced by each of `bad`, each read into a fresh sheet to a normal
  // end; `afterCut` looks at the sheet after each cut.
  void ReadCutsAndDamage(const std::string& whole, size_t cutStep, size_t damageStep, std::initializer_list<char> bad,
                         const std::function<void()>& afterCut = [] {}) {
    for (size_t cut = 0; cut < whole.size(); cut += cutStep) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      SetUp();
      EXPECT_EQ(Read(whole.substr(0, cut)), kRtfOk);
      afterCut();
      TearDown();
    }
    for (size_t at = 0; at < whole.size(); at += damageStep) {
      for (const char byte : bad) {
        SCOPED_TRACE("byte " + std::to_string(at) + " " + byte);
        std::string damaged = whole;
        damaged[at] = byte;
        SetUp();
        EXPECT_EQ(Read(damaged), kRtfOk);
        TearDown();
      }
    }
  }

  CTextObj* Body(int id = 0) const { return dynamic_cast<CTextObj*>(m_form->GetColumnById(id)); }

  // The whole body text; every link of the chain in turn.
  std::string Text() const {
    std::string text;
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) {
      const CTextObj* column = Body(id);
      for (int r = 0; r < column->GetRowCount(); ++r) {
        const CTextRow* row = column->GetRow(r);
        for (int i = 0; i < row->GetRunCount(); ++i) {
          std::string cells = row->GetSentence(i)->GetSenText();
          for (size_t k = 0; k + 1 < cells.size(); k += 2) {
            if (cells[k] == '\r' && cells[k + 1] == 0) {
              text += '\r';
            } else {
              text += cells[k];
              if (cells[k + 1] != 0) text += cells[k + 1];
            }
          }
        }
      }
    }
    // The body text's own first mark is no part of what was read.
    if (!text.empty() && text[0] == '\r') text.erase(0, 1);
    return text;
  }

  // The run holding `plain` (GB2312), and its row.
  const CSentence* RunOf(const std::string& plain, const CTextRow** rowOut = nullptr) const {
    std::string cells;
    for (size_t i = 0; i < plain.size(); ++i) {
      cells += plain[i];
      cells += uint8_t(plain[i]) >= 0x80 && i + 1 < plain.size() ? plain[++i] : '\0';
    }
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) {
      const CTextObj* column = Body(id);
      for (int r = 0; r < column->GetRowCount(); ++r) {
        const CTextRow* row = column->GetRow(r);
        for (int i = 0; i < row->GetRunCount(); ++i) {
          const std::string& text = row->GetSentence(i)->GetSenText();
          for (size_t at = text.find(cells); at != std::string::npos; at = text.find(cells, at + 1)) {
            if (at % 2 != 0) continue;
            if (rowOut != nullptr) *rowOut = row;
            return row->GetSentence(i);
          }
        }
      }
    }
    return nullptr;
  }
  SenAttrib FormatOf(const std::string& plain) const {
    const CSentence* run = RunOf(plain);
    EXPECT_NE(run, nullptr) << plain;
    return run != nullptr ? run->GetCharFormat() : SenAttrib();
  }
  RowAttrib ParaOf(const std::string& plain) const {
    const CTextRow* row = nullptr;
    EXPECT_NE(RunOf(plain, &row), nullptr) << plain;
    return row != nullptr ? row->GetParaFormat() : RowAttrib();
  }

  // Every object the read placed, inline in the body text first (in text
  // order), then those free on the pages.
  std::vector<CBasicObj*> Placed() const {
    std::vector<CBasicObj*> objects;
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) {
      const CTextObj* column = Body(id);
      for (int r = 0; r < column->GetRowCount(); ++r) {
        const CTextRow* row = column->GetRow(r);
        for (int i = 0; i < row->GetRunCount(); ++i) {
          if (CBasicObj* object = row->GetSentence(i)->GetInlineObject()) objects.push_back(object);
        }
      }
    }
    for (int p = 0; p < m_form->GetPageCount(); ++p) {
      for (const auto& object : m_form->GetPage(p)->Objects()) objects.push_back(object.get());
    }
    return objects;
  }
  template <class T>
  std::vector<T*> PlacedOf() const {
    std::vector<T*> found;
    for (CBasicObj* object : Placed()) {
      if (T* typed = dynamic_cast<T*>(object)) found.push_back(typed);
    }
    return found;
  }
  // Whether the object stands in the body text rather than free on a page.
  static bool IsInline(const CBasicObj* object) { return object->IsInTextRun(); }

  CVexelData m_doc;
  std::unique_ptr<CWorkForm> m_form;
  CViewServices m_view;
};
