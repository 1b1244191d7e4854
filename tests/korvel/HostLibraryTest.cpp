// korvel's host library on the real component: the descriptor read and
// checked, several units on one form, handlers by unit and event, the
// description korvel prints, and the korvel-call probe.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "korvel/CallScript.h"
#include "korvel/HostServices.h"
#include "korvel/KorvelForm.h"
#include "korvel/SupportLibrary.h"
#include "korvel/UiIdle.h"
#include "tests/korvel/LoadedLibrary.h"
#include "tests/korvel/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Hands out LoadedLibrary's own object by reference, so the tests here read one shared descriptor
// and model. A test that needs a changed descriptor has to change a copy.
CSupportLibrary& Library() { return LoadedLibrary(); }

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparisons below need.
// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each case damages one thing in a copy of the real descriptor and offers it to a fresh
// CSupportLibrary. The undamaged row and the older-host row must be accepted, which shows that the
// refusals come from the damage and not from the copying.
TEST(HostLibrary, ADescriptorThatCannotBeReadOrAsksForMoreIsRefused) {
  const SLibInfo& real = Library().Info();
  // The real library has 285 commands, so its last index is 284 and 285 is the first one past the
  // end. The array is static so that the lambda below can name it without a capture.
  static const int32_t kNoCommand[] = {285};
  struct SCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table must stay free of captures to convert
    // to it.
    void (*damage)(SLibInfo&, std::vector<SDataTypeInfo>&);
    bool refused;
  } cases[] = {
      {"as it is", [](SLibInfo&, std::vector<SDataTypeInfo>&) {}, false},
      {"an older host asked for", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_nRqSysMinorVer = 2; }, false},
      {"another format", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_dwLibFormatVer = 20000102; }, true},
      {"a newer host", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_nRqSysMinorVer = 9; }, true},
      {"a newer core library", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_nRqSysKrnlLibMajorVer = 4; }, true},
      {"a negative command count", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_nCmdCount = -1; }, true},
      {"no command records", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_pBeginCmdInfo = nullptr; }, true},
      {"no function table", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_pCmdsFunc = nullptr; }, true},
      {"a type count of garbage", [](SLibInfo& i, std::vector<SDataTypeInfo>&) { i.m_nDataTypeCount = 1 << 30; }, true},
      {"a member past the commands",
       [](SLibInfo&, std::vector<SDataTypeInfo>& t) {
         // Pointer and count change together: the replacement list holds one entry, and with the
         // old count a reader would run past its end.
         t[1].m_pnCmdsIndex = kNoCommand;
         t[1].m_nCmdCount = 1;
       },
       true},
      {"events without records", [](SLibInfo&, std::vector<SDataTypeInfo>& t) { t[0].m_pEventBegin = nullptr; }, true},
      {"a negative element count", [](SLibInfo&, std::vector<SDataTypeInfo>& t) { t[6].m_nElementCount = -4; }, true},
  };
  for (const SCase& c : cases) {
    SLibInfo info = real;
    // Copying SLibInfo copies only its pointers, so the type records get a vector of their own;
    // otherwise the damage would land in the loaded library. The pointers inside each record still
    // lead to the library's data, so a case may replace such a pointer but must not write through
    // it.
    std::vector<SDataTypeInfo> types(real.m_pDataType, real.m_pDataType + real.m_nDataTypeCount);
    // The copy is pointed at its own records before the damage is done, so a case can alter either
    // the header or a record and Use sees both.
    info.m_pDataType = types.data();
    c.damage(info, types);
    CSupportLibrary copy;
    // Use answers with an empty string when it accepts and with a reason when it refuses, so a
    // non-empty answer counts as refused.
    EXPECT_EQ(!copy.Use(info, &CHostServices::Notify).empty(), c.refused) << c.what;
  }
}

// Formats each value, parses the text and expects an equal value back. The samples hold what could
// confuse the parser: quotes, a backslash, commas and braces inside texts, bytes of 0 and 0xff,
// and 2147483647, the largest 32-bit int.
TEST(HostLibrary, ScriptValuesReadAsTheLogWritesThem) {
  const SHostValue values[] = {
      SHostValue::Int(-150),
      SHostValue::Double(1.25),
      SHostValue::Logical(false),
      SHostValue::Text("中文 \"引号\" \\ {x, y}"),
      SHostValue::Bytes({0, 0x7f, 0xff}),
      SHostValue::PageMargin({200, -1, 0, 2147483647}),
      SHostValue::Font({true, false, true, false, 12, "宋, 体"}),
      SHostValue::None(),
  };
  for (const SHostValue& value : values) {
    const std::string text = FormatHostValue(value);
    const std::optional<SHostValue> read = ParseHostValue(text);
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, value) << text;
  }
  // Near misses of the valid forms: #0 is half a byte, {1, 2, 3} is one number short of a margin,
  // the five-part brace lacks the font's name, and 2147483648 is one more than a 32-bit int holds.
  for (const char* wrong : {"", "\"open", "\"a\"b\"", "#0", "#zz", "{1, 2, 3}", "{1, 2, 3, x}", "12a", "2147483648",
                            "{true, false, true, false, 12}", "{yes, false, true, false, 12, \"a\"}", "truth"})
    EXPECT_FALSE(ParseHostValue(wrong).has_value()) << wrong;
}

TEST(HostLibrary, AScriptReadsWholeOrNotAtAll) {
  std::vector<SScriptStatement> statements;
  std::string error;
  ASSERT_TRUE(ParseCallScript("# a probe\nunit design\n\np = call 26\ncall 29 $p  # margins\nclose\n", statements,
                              error));
  // Six script lines give four statements: the comment line and the blank line produce none, and
  // the trailing comment after $p is dropped.
  ASSERT_EQ(statements.size(), 4u);
  EXPECT_TRUE(statements[0].designMode);
  EXPECT_EQ(statements[1].keepAs, "p");
  EXPECT_EQ(statements[2].command, 29);
  ASSERT_EQ(statements[2].args.size(), 1u);
  // The variable is kept without its dollar sign, so it matches the name stored in keepAs by the
  // earlier call.
  EXPECT_EQ(statements[2].args[0].variable, "p");
  EXPECT_EQ(statements[3].kind, SScriptStatement::kClose);
  ASSERT_TRUE(ParseCallScript("key \"Ctrl+B\"\nclick right 20 30\ndrag 1 2 300 400\n", statements, error));
  // The vector still held four statements from the first script; a size of 3 and not 7 shows that
  // parsing replaces the contents.
  ASSERT_EQ(statements.size(), 3u);
  EXPECT_EQ(statements[2].kind, SScriptStatement::kDrag);
  EXPECT_EQ(std::vector<int>({statements[2].x, statements[2].y, statements[2].x2, statements[2].y2}),
            std::vector<int>({1, 2, 300, 400}));
  EXPECT_EQ(statements[0].kind, SScriptStatement::kKey);
  EXPECT_EQ(statements[0].path, "Ctrl+B");
  EXPECT_EQ(statements[1].kind, SScriptStatement::kClick);
  EXPECT_TRUE(statements[1].rightButton);
  EXPECT_EQ(statements[1].x, 20);
  EXPECT_EQ(statements[1].y, 30);
  const std::pair<const char*, const char*> wrong[] = {
      {"key Ctrl+B\n", "line 1: a key takes its keys as a text"},
      {"key \"\"\n", "line 1: a key takes its keys as a text"},
      {"click middle 1 2\n", "line 1: a click takes left or right and a point"},
      {"click left 5\n", "line 1: a click takes left or right and a point"},
      {"click left -1 5\n", "line 1: a click takes left or right and a point"},
      {"drag 1 2 3\n", "line 1: a drag takes the two points it runs between"},
      {"drag 1 2 3 -4\n", "line 1: a drag takes the two points it runs between"},
      {"unit\ncall\n", "line 2: a call needs a command index"},
      {"call 3 \"open\n", "line 1: cannot read the value (unterminated)"},
      {"call 3 {1, 2}\n", "line 1: cannot read the value {1, 2}"},
      {"unit fast\n", "line 1: a unit takes only the word design"},
      {"p = close\n", "line 1: only a call's result can be kept"},
      {"open 3\n", "line 1: expected unit, call, ext or close"},
  };
  for (const auto& [script, message] : wrong) {
    EXPECT_FALSE(ParseCallScript(script, statements, error)) << script;
    EXPECT_EQ(error, message);
    // Statements read before the bad line are dropped too: "unit\ncall\n" has a good first line
    // and still leaves nothing. A caller therefore cannot run half a script by mistake.
    EXPECT_TRUE(statements.empty());
  }
}

// Read through the host: the sixteen types with their member, element,
// event and property counts, and every command a member of exactly one
// type but IsEmpty, which all five interfaces share.
TEST(HostLibrary, TheTypesListEveryCommandOnceButIsEmpty) {
  const SLibraryModel& model = Library().Model();
  ASSERT_EQ(model.types.size(), 16u);
  ASSERT_EQ(model.commands.size(), 285u);
  // The member counts add up to 289, four more than the 285 commands, because command 25 is listed
  // by five types and each other command by one.
  const size_t members[] = {72, 27, 18, 82, 76, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const size_t elements[] = {0, 1, 1, 1, 1, 1, 4, 16, 3, 27, 3, 3, 5, 3, 7, 4};
  // Counts, for each command index, how many types list it. Both a command left out (0) and one
  // listed twice (2) then fail the check below.
  std::vector<int> lists(model.commands.size());
  for (size_t t = 0; t < model.types.size(); ++t) {
    const SLibType& type = model.types[t];
    EXPECT_EQ(type.members.size(), members[t]) << t;
    EXPECT_EQ(type.elements.size(), elements[t]) << t;
    EXPECT_EQ(type.events.size(), t == 0 ? 16u : 0u) << t;
    EXPECT_EQ(type.properties.size(), t == 0 ? 14u : 0u) << t;
    for (int32_t command : type.members) ++lists[size_t(command)];
  }
  for (size_t n = 0; n < lists.size(); ++n) EXPECT_EQ(lists[n], n == 25 ? 5 : 1) << n;
  EXPECT_TRUE(model.commands[282].unitCommand);
  EXPECT_FALSE(model.commands[24].unitCommand);
}

// Two units on one form, the second in design mode: each keeps its own
// mode, hears its own events and answers its own commands.
TEST(HostLibrary, TwoUnitsOnOneFormKeepTheirModesAndTheirEvents) {
  // The services are declared before the form that refers to them, so they are destroyed after it.
  CHostServices services;
  CKorvelForm form(Library(), services);
  form.resize(800, 400);
  form.showMessage = [](const QString&) {};
  ASSERT_TRUE(form.CreateUnit());
  ASSERT_TRUE(form.CreateUnit({}, true));
  form.show();
  WaitUntilIdle();
  CHostUnit& running = *form.UnitAt(0);
  CHostUnit& designed = *form.UnitAt(1);
  EXPECT_EQ(running.UnitId(), 1);
  EXPECT_EQ(designed.UnitId(), 2);
  EXPECT_TRUE(running.Widget()->isEnabled());
  EXPECT_FALSE(designed.Widget()->isEnabled());
  std::vector<std::string> heard;
  // Both units get a handler for event 0 that notes its unit and returns the unit's id, so the
  // text shows who heard an event and the answer shows whose handler replied.
  for (CHostUnit* unit : {&running, &designed})
    unit->On(0, [&heard, unit](const std::vector<SHostValue>&) {
      heard.push_back("unit " + std::to_string(unit->UnitId()));
      return intptr_t(unit->UnitId());
    });
  // The click goes to the inner widget found under the point, since QTest delivers it straight to
  // the widget it is given.
  QWidget* view = running.Widget()->childAt(QPoint(100, 100));
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  WaitUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{"unit 1"});
  // The handler's answer goes back to the raiser through the event code.
  SHostEventRecord record{};
  // Window id and unit id together address the unit. The empty braces zero the other fields, which
  // leaves the record on event 0, the one hooked above; the answer 2 is then the second unit's id.
  record.m_nWindowId = form.WindowId();
  record.m_nUnitId = 2;
  EXPECT_EQ(CHostServices::Notify(kHostEvent, reinterpret_cast<intptr_t>(&record), 0), 2);
  EXPECT_EQ(running.Call(243, {SHostValue::Int(150)}).called, true);
  EXPECT_EQ(running.Call(242).result, SHostValue::Int(150));
  // The first unit was just set to 150, so 100 here shows that the value belongs to the unit and
  // that a unit in design mode still answers commands.
  EXPECT_EQ(designed.Call(242).result, SHostValue::Int(100));
  // The horizontal ruler hidden at run time reads as hidden; in design mode
  // the stored value stays what is read.
  constexpr int kHorRuler = 3;
  EXPECT_TRUE(running.SetProperty(kHorRuler, 0));
  EXPECT_TRUE(designed.SetProperty(kHorRuler, 0));
  EXPECT_EQ(running.Property(kHorRuler), 0);
  EXPECT_EQ(designed.Property(kHorRuler), 0);
  // One unit ending leaves the other's calls going; its own are refused.
  designed.Destroy();
  // Destroy ends the library's unit but not the CHostUnit object, so the reference stays usable:
  // its handle reads null and its calls are refused. The object must also outlast form.close(),
  // because it is read again after that.
  EXPECT_EQ(designed.Handle(), nullptr);
  EXPECT_EQ(designed.Call(242).refusal, "the unit has ended");
  EXPECT_EQ(running.Call(242).result, SHostValue::Int(150));
  form.close();
  EXPECT_EQ(form.Unit(), nullptr);
  EXPECT_EQ(designed.Handle(), nullptr);
}

// Through the real records: variables by reference, a record result, an
// interface first, and the empty interface the library complains of.
TEST(HostLibrary, ThePageInterfaceExchangesItsTypes) {
  CHostServices services;
  CKorvelForm form(Library(), services);
  std::vector<std::string> messages;
  // Collects the messages in place of showing them; the comparison near the end also proves that
  // none of the earlier calls raised one.
  form.showMessage = [&](const QString& text) { messages.push_back(text.toStdString()); };
  ASSERT_TRUE(form.CreateUnit());
  const SHostValue page = form.Call(26).result;
  ASSERT_EQ(page.kind, EHostKind::kInterface);
  EXPECT_EQ(page.object, form.UnitAt(0)->Interface(1));
  // A named vector is needed here because the call writes the by-reference results back into it;
  // slot 0 is the interface and slots 1 and 2 are the variables.
  std::vector<SHostValue> size = {page, SHostValue::Int(0), SHostValue::Int(0)};
  ASSERT_TRUE(form.UnitAt(0)->Call(27, size).called);
  EXPECT_EQ(size[1], SHostValue::Int(2100));
  EXPECT_EQ(size[2], SHostValue::Int(2970));
  // Only the variable given is written.
  size = {page, SHostValue::None(), SHostValue::Int(-1)};
  form.UnitAt(0)->Call(27, size);
  EXPECT_EQ(size[1], SHostValue::None());
  EXPECT_EQ(size[2], SHostValue::Int(2970));
  EXPECT_TRUE(form.UnitAt(0)->Call(30, {page, SHostValue::PageMargin({100, 150, 200, 250})}).called);
  EXPECT_EQ(form.UnitAt(0)->Call(29, {page}).result, SHostValue::PageMargin({100, 150, 200, 250}));
  // An interface value with a null object is not refused by the host: the library is reached,
  // reports the message checked below, and the result is a margin of zeros.
  EXPECT_EQ(form.UnitAt(0)->Call(29, {SHostValue::Interface({1, nullptr, 0, 0})}).result,
            SHostValue::PageMargin({0, 0, 0, 0}));
  EXPECT_EQ(messages, std::vector<std::string>{"指定的接口为空!"});
  EXPECT_EQ(services.BlockCount(), 0u);
}

// Compares the program's whole output with the stored text. On a mismatch the failure prints the
// command that writes the fixture anew, to be used only when the change in the description is
// intended.
TEST(HostLibrary, TheDescriptionEqualsItsFixture) {
  int exitCode = -1;
  const std::string description = RunProgram(KORVEL_EXECUTABLE, {"--describe"}, exitCode);
  EXPECT_EQ(exitCode, 0);
  const fs::path fixture = fs::path(VEXEL_FIXTURES) / "korvel" / "describe.txt";
  EXPECT_EQ(description, Read(fixture)) << "korvel --describe > " << fixture;
}

// The probe opens the fixture, reads the zoom, sets 150 and saves under a
// new name; what it saved reopens and saves again to the same bytes.
TEST(HostLibrary, TheProbeCallsByIndexAndPrintsWhatCameBack) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const fs::path folder = fs::temp_directory_path() / ("korvel-call-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string fixture = (folder / "病例.kdc").string();
  fs::copy_file(fs::path(VEXEL_FIXTURES) / "korvel" / "fixture.kdc", fixture);
  const std::string saved = (folder / "saved.kdc").string();
  const std::string again = (folder / "again.kdc").string();
  // The first unit opens the fixture and saves a copy, the second opens that copy and saves it
  // again. Only the last line is unreadable, so it alone decides whether anything runs.
  const std::string script = "unit\n"
                             "call 0 \"" + fixture + "\" \"\" false\n"
                             "call 242\n"
                             "call 243 150\n"
                             "call 242\n"
                             "call 3 \"" + saved + "\"\n"
                             "call 13\n"
                             "close\n"
                             "unit\n"
                             "call 0 \"" + saved + "\"\n"
                             "call 3 \"" + again + "\"\n"
                             "call 243 nine\n";
  int exitCode = -1;
  EXPECT_EQ(RunProgram(KORVEL_CALL_EXECUTABLE, {"--log-calls", "-"}, exitCode, QByteArray::fromStdString(script)), "");
  EXPECT_EQ(exitCode, 2);  // the last line cannot be read: nothing ran
  // Cuts the script just before its last line, so the second run differs from the first only by
  // the bad line.
  const std::string good = script.substr(0, script.rfind("call 243 nine"));
  const std::string printed =
      RunProgram(KORVEL_CALL_EXECUTABLE, {"--log-calls", "-"}, exitCode, QByteArray::fromStdString(good));
  EXPECT_EQ(exitCode, 0);
  // The password never reaches the log.
  EXPECT_EQ(printed, "call 0 \"" + fixture + "\" *** false -> true\n0 -> true\n"
                     "call 242 -> 100\n242 -> 100\n"
                     "call 243 150 -> none\n243 -> none\n"
                     "call 242 -> 150\n242 -> 150\n"
                     "call 3 \"" + saved + "\" -> none\n3 -> none\n"
                     // Saving a copy leaves the document's path as it was.
                     "call 13 -> \"" + fixture + "\"\n13 -> \"" + fixture + "\"\n"
                     "call 0 \"" + saved + "\" -> true\n0 -> true\n"
                     "call 3 \"" + again + "\" -> none\n3 -> none\n");
  // Two files that could not be read would compare equal as empty strings, so the first must be
  // shown to have content.
  EXPECT_FALSE(Read(saved).empty());
  EXPECT_EQ(Read(saved), Read(again));
  fs::remove_all(folder);
}

}  // namespace
