// The host's answer to a record formula's request: the text whose address
// its event handler answers, and the record condition that travels with the
// request, which a host answering from a database binds value by value.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "hostlib/FieldRequestTexts.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "view/TableView.h"

namespace {

using SEvent = CTestHost::SEvent;
// Formula requests and cell clicks share this event index; a request is told apart by its first
// text, "GetFieldValue".
constexpr int kCellClickEvent = 12;

// A host's records in SQLite, asked with the request's condition: its
// "field = value" pairs become a statement of placeholders, each value bound.
class CRecordHost {
 public:
  // A ":memory:" database belongs to its connection, so each CRecordHost has its own two rows,
  // gone when the destructor closes it.
  CRecordHost() {
    sqlite3_open(":memory:", &m_db);
    Exec("CREATE TABLE Staff(Name TEXT, Age INTEGER)");
    Exec("INSERT INTO Staff VALUES('Zhang', 41), ('Li', 37)");
  }
  ~CRecordHost() { sqlite3_close(m_db); }

  // The Age of the first row the request's condition selects; empty for none.
  std::string Answer(const std::string& request) const {
    std::vector<std::pair<std::string, std::string>> terms;
    // The condition travels escaped inside the request, so it is unescaped before its quotes and
    // separators are read.
    if (!ParseCondition(Unescaped(Element(request, "SQLWhere")), terms)) return {};
    std::string sql = "SELECT Age FROM Staff";
    // The terms (Name, Li) and (Age, 37) give SELECT Age FROM Staff WHERE "Name" = ? AND "Age" =
    // ?. With no terms there is no WHERE and the first row of the table answers.
    for (size_t i = 0; i < terms.size(); ++i) sql += (i == 0 ? " WHERE \"" : " AND \"") + terms[i].first + "\" = ?";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return "bad statement";
    // SQLite numbers parameters from 1, hence the + 1. Values are bound as text; the INTEGER
    // column makes SQLite compare "37" as a number.
    for (size_t i = 0; i < terms.size(); ++i)
      sqlite3_bind_text(statement, int(i) + 1, terms[i].second.c_str(), -1, SQLITE_TRANSIENT);
    std::string age;
    // The column's text belongs to the statement and must be copied before sqlite3_finalize.
    // Without a row, age stays empty.
    if (sqlite3_step(statement) == SQLITE_ROW) age = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return age;
  }

 private:
  void Exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
  static std::string Element(const std::string& text, const std::string& name) {
    const size_t open = text.find("<" + name + ">");
    const size_t close = text.find("</" + name + ">");
    if (open == std::string::npos || close == std::string::npos) return {};
    // Steps over the name and its two angle brackets: 10 characters for <SQLWhere>.
    const size_t from = open + name.size() + 2;
    return text.substr(from, close - from);
  }
  static std::string Unescaped(std::string text) {
    // &amp; comes last so that "&amp;lt;" ends as "&lt;" and not as "<". Searching on from at + 1
    // keeps a character just put in from being read as the start of another entity.
    for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
      for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
        text.replace(at, std::string(entity).size(), c);
    }
    return text;
  }
  // The stored form: texts in single quotes with doubled quotes, numbers bare.
  static bool ParseCondition(const std::string& text, std::vector<std::pair<std::string, std::string>>& terms) {
    size_t at = 0;
    while (at < text.size()) {
      // Whatever stands before " = " is the field; if no separator is left the whole condition is
      // refused.
      const size_t equals = text.find(" = ", at);
      if (equals == std::string::npos) return false;
      std::string field = text.substr(at, equals - at);
      at = equals + 3;
      std::string value;
      if (text[at] == '\'') {
        for (++at; at < text.size(); ++at) {
          // A quote followed by another is one quote of the value, and a lone one ends it: 'a''b'
          // gives a'b. The step after the loop passes the closing quote.
          if (text[at] == '\'' && (at + 1 >= text.size() || text[at + 1] != '\'')) break;
          if (text[at] == '\'') ++at;
          value += text[at];
        }
        ++at;
      } else {
        // The last bare value has no space after it; find then answers npos, which min cuts back
        // to the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        value = text.substr(at, end - at);
        at = end;
      }
      terms.emplace_back(std::move(field), std::move(value));
      if (text.compare(at, 5, " And ") == 0) at += 5;
    }
    return true;
  }

  sqlite3* m_db = nullptr;
};

class FieldValueReply : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    view = unit->GetActiveView();
    ASSERT_NE(view, nullptr);
    auto table = std::make_unique<CTableFrame>(unit->GetDocData(), CRect(200, 300, 800, 400), 1, 2);
    // The pointer is taken before the table moves to the page. Moving the unique_ptr changes the
    // owner, not the table's address, so cell stays good while the page keeps the table.
    cell = table->GetCell(0, 0);
    view->GetCurrentPage()->AppendObject(std::move(table));
    cell->SetFormula("=GETSUBFIELDVALUE(\"Staff\",\"Age\",0)");
  }
  // The condition and the reply are set through free functions and are not fixture members, so
  // they are cleared here to keep them out of the next test.
  void TearDown() override {
    SetRecordCondition({});
    SetFieldValueReply({});
    if (unit != nullptr) unit->DestroyWindow();
  }
  std::string Evaluate() {
    unit->GetDocData()->Evaluation().BeginUserAction();
    cell->EvaluateFormula(view, 1);
    return cell->GetTextString();
  }
  // The handler's answer to a request: the address of its own text.
  void AnswerWith(std::function<std::string(const SEvent&)> answer) {
    // The handler returns only an address, so the text is kept in a member; a local string would
    // be gone before the caller reads it. Other events get 0.
    host.answerEvent = [this, answer](const SEvent& event) -> intptr_t {
      if (event.index != kCellClickEvent || event.texts[0] != "GetFieldValue") return 0;
      answered = answer(event);
      return reinterpret_cast<intptr_t>(answered.c_str());
    };
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CTableView* view = nullptr;
  CTableCell* cell = nullptr;
  std::string answered;
};

TEST_F(FieldValueReply, TheAnswerIsTheTextWhoseAddressTheHandlerGives) {
  AnswerWith([](const SEvent&) { return Gb("张三"); });
  EXPECT_EQ(Evaluate(), Gb("张三"));
  // 0 leaves what the handler set meanwhile.
  host.answerEvent = [](const SEvent&) -> intptr_t {
    SetFieldValueReply("set");
    return 0;
  };
  EXPECT_EQ(Evaluate(), "set");
  // A click's event takes no answer: whatever the handler gives is not read.
  host.answerEvent = [](const SEvent&) -> intptr_t { return 1; };
  // Reading address 1 as text would fault, so getting past this call shows the answer was left
  // alone.
  unit->FireCellClick("Name", "text");
  EXPECT_EQ(host.events.back().index, kCellClickEvent);
}

TEST_F(FieldValueReply, AConditionsValueStaysOneValueForAHostThatBindsIt) {
  const CRecordHost records;
  AnswerWith([&records](const SEvent& event) { return records.Answer(event.texts[1]); });
  struct SCase {
    const char* condition;
    const char* age;
  };
  // With no matching row Answer is empty and the cell shows "0". The last three would select a row
  // if their quotes were read as SQL; bound, each is just a long name nobody has.
  const SCase cases[] = {
      {"Name = Zhang", "41"},
      {"Name = 'Li' And Age = 37", "37"},
      {"Name = 'Li' And Age = 41", "0"},
      {"Name = x' Or '1'='1", "0"},
      {"Name = Zhang' Or Name = 'Li' --", "0"},
      {"Name = 'Zhang'' Or ''1''=''1'", "0"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.condition);
    ASSERT_TRUE(SetFieldRequestCondition(c.condition));
    EXPECT_EQ(Evaluate(), c.age);
  }
}

}  // namespace
