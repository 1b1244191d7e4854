// Work sheets and their bands read back with the objects they hold.

#include <gtest/gtest.h>

#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/TextFrame.h"

namespace {

using SheetRecordTest = TextLayoutTest;

std::unique_ptr<CTextFrame> Frame(const std::string& name) {
  auto frame = std::make_unique<CTextFrame>(nullptr, CRect(0, 0, 50, 50));
  frame->SetFieldName(name);
  return frame;
}

}  // namespace

// A sheet whose object-name counter is 0 names its unnamed objects when it
// is read. Once it only counted, so the objects of older documents could not
// be found by name.
TEST_F(SheetRecordTest, ReadingASheetThatNeverNamedItsObjectsNamesThem) {
  CWorkForm sheet;
  sheet.Initialize();
  sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect()));
  sheet.GetPage(0)->AppendObject(Frame(""));
  sheet.GetPage(0)->AppendObject(Frame("keep"));
  sheet.GetPage(1)->AppendObject(Frame(""));
  ASSERT_EQ(sheet.GetObjectNameCounter(), 0);

  std::unique_ptr<CWorkForm> read = LoadObject<CWorkForm>(StoreObject(&sheet));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPage(0)->Objects()[0]->GetFieldName(), "Obj1");
  EXPECT_EQ(read->GetPage(0)->Objects()[1]->GetFieldName(), "keep");
  EXPECT_EQ(read->GetPage(1)->Objects()[0]->GetFieldName(), "Obj3");
  EXPECT_EQ(read->GetObjectNameCounter(), 3);
  EXPECT_EQ(read->FindNamedObject("obj3"), read->GetPage(1)->Objects()[0].get());

  // A counter already in use names nothing.
  read->GetPage(0)->Objects()[0]->SetFieldName("");
  std::unique_ptr<CWorkForm> again = LoadObject<CWorkForm>(StoreObject(read.get()));
  EXPECT_EQ(again->GetPage(0)->Objects()[0]->GetFieldName(), "");
  EXPECT_EQ(again->GetObjectNameCounter(), 3);
}
