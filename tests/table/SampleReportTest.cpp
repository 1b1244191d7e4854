// The committed sample report as a reader meets it: it loads, stores back to
// its own bytes, and the host finds each cell it fills by the cell's alias.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/GbText.h"

namespace {

std::vector<uint8_t> SampleBytes() {
  const auto path = std::filesystem::path(VEXEL_FIXTURES).parent_path().parent_path() / "samples" / "sample.kdc";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first cell of the sheet's tables with that alias, in any letter case.
const CTableCell* CellByAlias(const CWorkForm& sheet, const std::string& alias) {
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    for (const auto& object : sheet.GetPage(i)->Objects()) {
      const auto* table = dynamic_cast<const CTableFrame*>(object.get());
      if (table == nullptr) continue;
      if (const CTableCell* cell = table->FindCellByFieldName(alias)) return cell;
    }
  }
  return nullptr;
}

TEST(SampleReport, LoadsStoresItsOwnBytesAndNamesEveryFilledCell) {
  const std::vector<uint8_t> bytes = SampleBytes();
  ASSERT_FALSE(bytes.empty());
  CVexelData doc;
  CArchive in(bytes);
  ASSERT_EQ(doc.Serialize(in, "", false), 1);
  CArchive out(CArchive::store);
  ASSERT_EQ(doc.Serialize(out, "", false), 1);
  EXPECT_EQ(out.TakeBytes(), bytes);

  const CWorkForm& sheet = *doc.GetWorkForm(0);
  const struct {
    const char* alias;
    const char* text;
  } cells[] = {
      {"xm", "张示例"}, {"xb", "男"},     {"nl", "45岁"},           {"jch", "1024"},  {"ks", "内科"},
      {"bf", "三病区"}, {"ch", "12"},     {"zyh", "200123"},        {"jcrq", "2026年12月27日"},
      {"zd", "头痛待查"}, {"zz", "样本路1号"}, {"yx", "颅脑CT平扫未见明显异常。"}, {"XM", "张示例"},
  };
  for (const auto& c : cells) {
    const CTableCell* cell = CellByAlias(sheet, c.alias);
    ASSERT_NE(cell, nullptr) << c.alias;
    EXPECT_EQ(cell->GetTextString(), Gb(c.text)) << c.alias;
  }
  const CTableCell* findings = CellByAlias(sheet, "bx");
  ASSERT_NE(findings, nullptr);
  EXPECT_EQ(findings->GetTextString().substr(0, 4), "    ");
}

}  // namespace
