// The import of a data source's table through korvel-call by index, as a
// program sends it: without a display its dialog is cancelled unshown, so the
// host reaches the dialog and leaves the document unchanged; a document that
// allows no edits, and a call with no unit, are refused before it.

#include <gtest/gtest.h>

#include "tests/korvel/RunCallScript.h"

namespace {

TEST(ImportDataByIndex, OpensTheImportDialogUnlessTheDocumentOrUnitRefuses) {
  const SCallScriptOutput output = RunCallScript(
      "unit\n"
      "call 230\n"
      "call 12\n"  // 是否已修改 IsModified
      "call 52 1\n"  // 置文档保护类型: no edits
      "call 230\n"
      "close\n"
      "call 230\n");
  EXPECT_EQ(output.out,
            "230 -> none\n"
            "12 -> false\n"
            "52 -> true\n"
            "230 -> none\n"
            "line 7: no unit to call\n");
  EXPECT_EQ(output.dialogs, std::vector<std::string>{"VEXEL_IDD_INPUT_DATA_DLG"});
  EXPECT_TRUE(output.messages.empty());
}

}  // namespace
