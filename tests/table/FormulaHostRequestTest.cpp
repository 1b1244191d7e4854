/*
 * Checks that GETSUBFIELDVALUE in a formula becomes a GetFieldValue call on the unit host and that
 * the host's answer flows back into the result. A test scripts the recording host, runs formulas
 * through the fixture, then compares the values and the recorded calls. Each run builds a new
 * expression on the same document, view and table, so calls add up within a test.
 */
#include <gtest/gtest.h>

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "tests/support/RecordingUnitHost.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/table/FormulaFixture.h"

namespace {
class FormulaHostRequest : public testing::Test {
 protected:
  void SetUp() override {
    document.CreateWorkForm(kFirstWorkFormId, "S1");
    table = PlaceStandInTable(document, 0, "T1");
    table->Set(0, 0, "4");
    view.SetDocData(&document);
    view.AttachUnitHost(&host);
  }
  SFormulaRun Run(const std::string& text) {
    CExpression expression(&document, &view, table);
    return RunFormula(expression, text);
  }

  // Declared first, so it is constructed before the document and the view and destroyed after
  // them.
  CScopedConfigFolder config;
  CVexelData document;
  CViewServices view;
  CRecordingUnitHost host;
  CStandInTable* table = nullptr;
};
}  // namespace

TEST_F(FormulaHostRequest, SendsTheRequestTextAndReadsTheAnswer) {
  host.answer = "12.5";
  // The index 2.7 is cut to 2 in the request, and the numeric answer joins the sum: 12.5 + 4 from
  // A1 = 16.5.
  const SFormulaRun run = Run("GETSUBFIELDVALUE(\"Tab\",\"Name\",2.7)+A1");
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.value.number, 16.5);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].first, "GetFieldValue");
  EXPECT_EQ(host.calls[0].second,
            "<Input><TableName>Tab</TableName><FieldName>Name</FieldName><SQLWhere></SQLWhere>"
            "<RecordIndex>2</RecordIndex></Input>");
  EXPECT_EQ(host.calls[0].third, "");

  host.answer = Gb("张三");
  const SFormulaRun text = Run("GETSUBFIELDVALUE(\"T\",\"F\",0)");
  EXPECT_EQ(text.value.isNumber, 0);
  EXPECT_EQ(text.value.text, Gb("张三"));
}

TEST_F(FormulaHostRequest, ElementTextsCannotWriteTheQueryCondition) {
  host.recordCondition = "  Id=1 ";
  // Markup in the arguments arrives escaped, so SQLWhere holds only the host's condition, with its
  // outer blanks trimmed.
  Run("GETSUBFIELDVALUE(\"A</TableName><SQLWhere>1=1\",\"x&y\",-1)");
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].second,
            "<Input><TableName>A&lt;/TableName&gt;&lt;SQLWhere&gt;1=1</TableName><FieldName>x&amp;y</FieldName>"
            "<SQLWhere>Id=1</SQLWhere><RecordIndex>-1</RecordIndex></Input>");
}

TEST_F(FormulaHostRequest, EachCallAsksOnce) {
  host.answer = "abc";
  EXPECT_EQ(Run("GETSUBFIELDVALUE(\"T\",\"F\",0)==\"abc\"").value.number, 1);
  host.answer = "7";
  EXPECT_EQ(Run("MAX(GETSUBFIELDVALUE(\"T\",\"F\",0),1)").value.number, 7);
  EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(FormulaHostRequest, NoRequestWithoutAUnitOrWithOtherArguments) {
  // With two arguments the call counts as 0 and asks nothing, so 0 + 1 gives 1.
  EXPECT_EQ(Run("GETSUBFIELDVALUE(\"T\",\"F\")+1").value.number, 1);
  EXPECT_EQ(Run("GETSUBFIELDVALUE 5").value.number, 0);
  view.AttachUnitHost(nullptr);
  EXPECT_EQ(Run("GETSUBFIELDVALUE(\"T\",\"F\",0)+1").value.number, 1);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(FormulaHostRequest, ATableDeletedDuringTheAnswerFailsQuietly) {
  host.answer = "3";
  // The host runs this in the middle of the evaluation, and `table` must not be used once it has
  // run.
  host.duringAnswer = [&] { document.GetWorkForm(0)->GetPage(0)->RemoveObject(nullptr, table, true); };
  // Cells of the deleted table are not read afterwards, and no box is shown
  // even after another failure.
  const SFormulaRun run = Run("1/0+GETSUBFIELDVALUE(\"T\",\"F\",0)+A1+SUM(A1:B2)+[T1@A1]");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(host.calls.size(), 1u);
}
