#pragma once
// Test doubles for the seals' services: shapes that keep what the seal sets
// on them (the predefined-shape family is another class's work), a number
// source that counts, and a seal UI answering as queued. Installed for the
// fixture's lifetime.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "graphics/SealDialogValues.h"
#include "graphics/SealServices.h"
#include "model/FilledObj.h"

class CTestSealShape : public CFilledObj {
 public:
  CTestSealShape(SealShape shape, const CRect& rect) : CFilledObj(rect), m_shape(shape) {}
  std::unique_ptr<CBasicObj> Clone() const override {
    auto copy = std::make_unique<CTestSealShape>(m_shape, m_rect);
    copy->CopyFrom(*this);
    copy->m_lineStyle = m_lineStyle;
    copy->m_lineColor = m_lineColor;
    return copy;
  }
  void SetLineStyle(CViewServices*, int style, int) override { m_lineStyle = style; }
  int GetLineStyle(int) const override { return m_lineStyle; }
  void SetLineColor(CViewServices*, COLORREF color, int) override { m_lineColor = color; }
  COLORREF GetLineColor(int) const override { return m_lineColor; }
  SealShape Shape() const { return m_shape; }

 private:
  SealShape m_shape;
  int m_lineStyle = 0;
  COLORREF m_lineColor = 0;
};

class CTestSealServices final : public ISealShapeFactory, public ISealUi {
 public:
  CTestSealServices() : m_previous(SealServices()) {
    s_next = 1;
    InstallSealServices({this, this, &NextNumber});
  }
  ~CTestSealServices() {
    InstallSealServices(m_previous);
    EXPECT_TRUE(passwordAnswers.empty()) << "an answer was not used";
  }

  std::unique_ptr<CFilledObj> MakeSealShape(SealShape shape, const CRect& rect) override {
    return std::make_unique<CTestSealShape>(shape, rect);
  }
  bool AskSealPassword(const std::string& expected, int number) override {
    asked.push_back({expected, number});
    EXPECT_FALSE(passwordAnswers.empty()) << "an unexpected seal-password prompt";
    if (passwordAnswers.empty()) return false;
    const bool ok = passwordAnswers.front();
    passwordAnswers.pop_front();
    return ok;
  }
  void RunSealDialog(CViewServices*, CSeal&, const SSealDialogValues& values) override { dialogs.push_back(values); }

  struct SAsked {
    std::string expected;
    int number;
  };
  std::deque<bool> passwordAnswers;
  std::vector<SAsked> asked;
  std::vector<SSealDialogValues> dialogs;

 private:
  static int NextNumber() { return s_next++; }
  static inline int s_next = 1;
  SSealServices m_previous;
};
