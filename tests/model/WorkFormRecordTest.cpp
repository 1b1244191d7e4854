/*
 * Tests copying a sheet, refusing a page record of an unknown schema, and adding and removing
 * pages. A sheet has its first page once Initialize has run, and takes further pages over as
 * unique_ptr. The tests keep plain pointers to tell afterwards which page stands where.
 */
#include <gtest/gtest.h>

#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "tests/support/HexFixture.h"
#include "tests/support/SheetSettings.h"

namespace {
using Bytes = std::vector<uint8_t>;
}

TEST(WorkFormRecord, CopyKeepsEverySettingIncludingTheNumberingFlags) {
  CWorkForm source(nullptr, 0xE901, "src");
  EditPageNumbering(source, [](SPageNumbering& n) {
    n.showTotal = 1;
    n.belowFooter = 1;
  });
  EditColumnSetup(source, [](SColumnSetup& c) { c.count = 3; });
  EditWatermark(source, [](SWatermark& w) { w.text = "W"; });
  source.SetSheetPassword("pw");
  source.SetFooter(std::make_unique<CBasicObj>(CRect(0, 0, 10, 10)));
  source.Initialize();
  std::unique_ptr<CWorkForm> copy = source.Clone();
  EXPECT_EQ(copy->GetPageNumbering(), source.GetPageNumbering());
  EXPECT_EQ(copy->GetColumnSetup(), source.GetColumnSetup());
  EXPECT_EQ(copy->GetWatermark(), source.GetWatermark());
  EXPECT_EQ(copy->GetSheetPassword(), "pw");
  // A band the source lacks stays absent in the copy, while the footer is copied with its
  // rectangle.
  EXPECT_EQ(copy->GetHeader(), nullptr);
  ASSERT_NE(copy->GetFooter(), nullptr);
  EXPECT_EQ(copy->GetFooter()->GetRect(), CRect(0, 0, 10, 10));
  EXPECT_EQ(copy->GetPageCount(), 1);
  // A copied page must point to its new sheet; pointing to the source would dangle once the source
  // is gone.
  EXPECT_EQ(copy->GetPage(0)->GetWorkForm(), copy.get());
}

TEST(WorkFormRecord, PageOfAnUnknownSchemaIsRefused) {
  // A page record claiming schema 2003.
  const Bytes bytes = {0xFF, 0xFF, 0xD3, 0x07, 0x0A, 0x00, 'C', 'T', 'a', 'b', 'l', 'e', 'P', 'a', 'g', 'e',
                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  CArchive ar(bytes);
  try {
    ar.ReadOwned<CTablePage>();
    FAIL() << "read a page of schema 2003";
  } catch (const CArchiveException& e) {
    // The cause matters, because short data or an unknown class raises the same exception type
    // with another cause.
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
  }
}

TEST(WorkFormRecord, RemovePageNeverRemovesTheLastOne) {
  CWorkForm sheet;
  sheet.Initialize();
  CTablePage* first = sheet.GetPage(0);
  // Null tells the caller that the page was kept.
  EXPECT_EQ(sheet.RemovePage(first), nullptr);
  sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect()));
  sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect()));
  // Pointers are taken before any removal, since indexes shift as pages go.
  CTablePage* third = sheet.GetPage(2);
  CTablePage* second = sheet.GetPage(1);
  // When the page at the end goes, the one before it is returned.
  EXPECT_EQ(sheet.RemovePage(third), second);
  EXPECT_EQ(sheet.RemovePage(first), second);  // the first goes: the new first page
  EXPECT_EQ(sheet.GetPageCount(), 1);
}

TEST(WorkFormRecord, AddPagesAppendsEachWithItsOwner) {
  CWorkForm sheet;
  sheet.Initialize();
  std::vector<std::unique_ptr<CTablePage>> pages;
  pages.push_back(std::make_unique<CTablePage>(nullptr, CRect()));
  // A null entry is skipped and leaves no gap: the initial page and two added ones make three,
  // with indexes 0 to 2.
  pages.push_back(nullptr);
  pages.push_back(std::make_unique<CTablePage>(nullptr, CRect()));
  // Taken before the move empties the list; this page comes right after the initial one, at index
  // 1.
  const CTablePage* second = pages[0].get();
  sheet.AddPages(std::move(pages));
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetPage(1), second);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.GetPage(i)->GetWorkForm(), &sheet);
    EXPECT_EQ(sheet.GetPage(i)->GetPageIndex(), i);
  }
}
