/*
 * Checks that revision counts follow the marked runs in the sheets' body text, per sheet and for
 * the document. Sheet names match without regard to case, and an unknown name counts 0.
 */
#include <gtest/gtest.h>

#include "model/VexelData.h"
#include "tests/text/TextLayoutFixture.h"

class RevisionCount : public TextLayoutTest {};

TEST_F(RevisionCount, CountsMarkedRunsOfTheBodyTextPerSheetAndInAll) {
  CVexelData doc;
  doc.NewDocument();
  doc.CreateWorkForm(0xE901, "Two");
  auto* first = dynamic_cast<CTextObj*>(doc.GetWorkForm(0)->GetColumnById(0));
  auto* second = dynamic_cast<CTextObj*>(doc.GetWorkForm(1)->GetColumnById(0));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  SenAttrib marked;
  marked.AddEmend("Lin", 1, 45000.0);
  Fill(*first, C("ab"), RowAttrib(), marked);
  Fill(*second, C("中文ab"), RowAttrib(), marked);
  Fill(*second, C("\xE4\xB8\xAD"), RowAttrib(), SenAttrib());  // replaced by unmarked text
  EXPECT_EQ(doc.GetWorkForm(0)->CountRevisions(), 1);
  EXPECT_EQ(doc.CountRevisionsIn("two"), 0);
  Fill(*second, C("中文ab"), RowAttrib(), marked);
  EXPECT_EQ(doc.CountRevisionsIn("TWO"), 2);  // a Chinese run and a Latin run
  // One run in the first sheet plus two in the second, where the mixed text splits by script.
  EXPECT_EQ(doc.CountRevisions(), 3);
  EXPECT_EQ(doc.CountRevisionsIn("none"), 0);
}
