#include <gtest/gtest.h>

#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "tests/support/HexFixture.h"

namespace {
using Bytes = std::vector<uint8_t>;
}

TEST(WorkFormRecord, CopyKeepsEverySettingIncludingTheNumberingFlags) {
  CWorkForm source(nullptr, 0xE901, "src");
  source.m_bShowTotal = 1;
  source.m_bNumberBelowFooter = 1;
  source.m_nColumnCount = 3;
  source.m_strWatermark = "W";
  source.SetSheetPassword("pw");
  source.m_pFooter = std::make_unique<CBasicObj>(CRect(0, 0, 10, 10));
  source.Initialize();
  std::unique_ptr<CWorkForm> copy = source.Clone();
  EXPECT_EQ(copy->m_bShowTotal, 1);
  EXPECT_EQ(copy->m_bNumberBelowFooter, 1);
  EXPECT_EQ(copy->m_nColumnCount, 3);
  EXPECT_EQ(copy->m_strWatermark, "W");
  EXPECT_EQ(copy->GetSheetPassword(), "pw");
  EXPECT_EQ(copy->m_pHeader, nullptr);
  ASSERT_NE(copy->m_pFooter, nullptr);
  EXPECT_EQ(copy->m_pFooter->GetRect(), CRect(0, 0, 10, 10));
  EXPECT_EQ(copy->GetPageCount(), 1);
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
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
  }
}

TEST(WorkFormRecord, RemovePageNeverRemovesTheLastOne) {
  CWorkForm sheet;
  sheet.Initialize();
  CTablePage* first = sheet.GetPage(0);
  EXPECT_EQ(sheet.RemovePage(first), nullptr);
  sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect()));
  sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect()));
  CTablePage* third = sheet.GetPage(2);
  CTablePage* second = sheet.GetPage(1);
  EXPECT_EQ(sheet.RemovePage(third), second);
  EXPECT_EQ(sheet.RemovePage(first), second);  // the first goes: the new first page
  EXPECT_EQ(sheet.GetPageCount(), 1);
}

TEST(WorkFormRecord, AddPagesAppendsEachWithItsOwner) {
  CWorkForm sheet;
  sheet.Initialize();
  std::vector<std::unique_ptr<CTablePage>> pages;
  pages.push_back(std::make_unique<CTablePage>(nullptr, CRect()));
  pages.push_back(nullptr);
  pages.push_back(std::make_unique<CTablePage>(nullptr, CRect()));
  const CTablePage* second = pages[0].get();
  sheet.AddPages(std::move(pages));
  ASSERT_EQ(sheet.GetPageCount(), 3);
  EXPECT_EQ(sheet.GetPage(1), second);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.GetPage(i)->GetWorkForm(), &sheet);
    EXPECT_EQ(sheet.GetPage(i)->GetPageIndex(), i);
  }
}
