#pragma once
// A unit whose active view's current page the object tests fill with named
// objects, and the object interface's commands called on it by index.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/RectSeal.h"
#include "graphics/Seal.h"
#include "hostlib/CommandTable.h"
#include "model/BasicObj.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "table/TableFrame.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScopedConfigFolder.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

class ObjectCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    view = unit->GetActiveView();
    ASSERT_NE(view, nullptr);
    page = view->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    objPtr = unit;
  }
  void TearDown() override {
    CViewServices::SetShowFieldNames(false);
    CDrawTool::s_nKind = 0;
    if (unit != nullptr) unit->DestroyWindow();
  }

  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  int CallInt(int command, std::vector<SHostArg> args = {}) { return Call(command, std::move(args)).m_int; }
  std::string CallText(int command, std::vector<SHostArg> args = {}) {
    return ResultText(Call(command, std::move(args)));
  }

  // The object on top of the current page, named when a name is given.
  template <class T>
  T* Put(std::unique_ptr<T> obj, const std::string& name = std::string()) {
    T* placed = obj.get();
    if (!name.empty()) placed->SetFieldName(name);
    page->AppendObject(std::move(obj));
    return placed;
  }
  CVexelData* Doc() const { return unit->GetDocData(); }
  // From the bottom of the page up: a table, a text box, a square and a
  // round seal, each named for what it is.
  void PutNamedObjects() {
    table = Put(std::make_unique<CTableFrame>(Doc(), CRect(100, 100, 700, 300), 1, 2), "table");
    box = Put(std::make_unique<CTextFrame>(Doc(), CRect(100, 400, 500, 600)), "box");
    square = Put(std::make_unique<CRectSeal>(Doc(), CRect(600, 400, 800, 630), nullptr, std::string()), "square");
    round = Put(std::make_unique<CSeal>(Doc(), CRect(900, 400, 1290, 790)), "round");
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CTableView* view = nullptr;
  CTablePage* page = nullptr;
  void* objPtr = nullptr;
  CTableFrame* table = nullptr;
  CTextFrame* box = nullptr;
  CRectSeal* square = nullptr;
  CSeal* round = nullptr;
};
