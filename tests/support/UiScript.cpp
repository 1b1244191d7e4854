/*
 * Turns a script text into expectations on a ScriptedUiRunner in stages. Each line is split into
 * words, a reader then parses the lines into a list of expectations, and the list goes to the
 * runner last. A fault in either parsing stage returns before the runner is touched. The reader
 * moves through the lines with one shared cursor, so the steps of a dialog, and dialogs nested in
 * it, use up the lines after their head until their own "end".
 */
#include "tests/support/UiScript.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace {

// The quoted flag separates a keyword from a text of the same spelling: file cancel dismisses the
// dialog, file "cancel" answers it with a path.
struct SWord {
  std::string text;
  bool quoted = false;
};

// Holds at least one word once it reaches the reader, which looks at words[0] unchecked. The
// number counts from 1 and includes blank and comment lines.
struct SLine {
  int number = 0;
  std::vector<SWord> words;
};

// Words and quoted texts; false with the reason when a quote is left open.
bool SplitWords(const std::string& line, std::vector<SWord>& words, std::string& why) {
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    // A carriage return counts as a blank, so scripts with CRLF line ends read the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Also reached directly after a word, as a bare word stops at "#". Inside quotes the sign is
      // ordinary text.
      break;
    } else if (c == '"') {
      SWord word{{}, true};
      for (++i;; ++i) {
        if (i >= line.size()) {
          why = "a text without its closing quote";
          return false;
        }
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word.text += line[i];
      }
      ++i;
      words.push_back(std::move(word));
    } else {
      // The character at i is no delimiter, so the word has at least one character and the loop
      // moves on.
      const size_t end = line.find_first_of(" \t\r\"#", i);
      words.push_back({line.substr(i, end == std::string::npos ? std::string::npos : end - i), false});
      i = end == std::string::npos ? line.size() : end;
    }
  }
  return true;
}

// The whole word must be a number: "-2" reads, while "12x", "+5" and a value too large for int do
// not. On false the value may already be overwritten, as "12x" stores 12.
bool ReadInt(const SWord& word, int& value) {
  if (word.quoted) return false;
  const char* end = word.text.data() + word.text.size();
  const auto [at, ec] = std::from_chars(word.text.data(), end, value);
  return ec == std::errc() && at == end;
}

bool ReadAnswer(const SWord& word, int& answer) {
  // The order follows the consecutive button ids from IDOK, so the index is the offset: "yes" at 5
  // gives IDOK + 5, which is IDYES. Reordering the names would change the answers.
  static const char* const kAnswers[] = {"ok", "cancel", "abort", "retry", "ignore", "yes", "no"};
  for (int i = 0; i < int(std::size(kAnswers)); ++i) {
    if (!word.quoted && word.text == kAnswers[i]) {
      answer = IDOK + i;
      return true;
    }
  }
  return false;
}

// One interaction the script expects, before it goes to the runner or to
// the dialog it is shown from.
struct SExpected {
  enum class Kind { kMessage, kDialog, kModeless, kFile, kColour, kMenu } kind = Kind::kMessage;
  std::string text;  // the message, the dialog's name or the file's path
  int answer = IDOK;
  ScriptedDialog script;
  // False stands for a cancelled colour dialog, and the colour is then not used.
  bool chosen = false;
  COLORREF colour = 0;
  int menu = 0;

  void AddTo(ScriptedUiRunner& runner) const {
    switch (kind) {
      case Kind::kMessage: runner.ExpectMessage(text, answer); break;
      // The runner returns the script of the new expectation, which is filled by assigning the
      // steps already read.
      case Kind::kDialog: runner.ExpectDialog(text) = script; break;
      case Kind::kModeless: runner.ExpectModeless(text) = script; break;
      case Kind::kFile: runner.ExpectFileDialog(text); break;
      case Kind::kColour: chosen ? runner.ExpectColourDialog(colour) : runner.ExpectColourDialogCancel(); break;
      case Kind::kMenu: runner.ExpectMenu(UINT(menu)); break;
    }
  }
  void AddTo(ScriptedDialog& dialog) const {
    switch (kind) {
      case Kind::kMessage: dialog.ExpectMessage(text, answer); break;
      case Kind::kDialog: dialog.ExpectDialog(text, script); break;
      case Kind::kFile: dialog.ExpectFileDialog(text); break;
      case Kind::kColour: chosen ? dialog.ExpectColourDialog(colour) : dialog.ExpectColourDialogCancel(); break;
      case Kind::kModeless:
      case Kind::kMenu: break;  // not read inside a dialog
    }
  }
};

// Owns the lines and never changes them after construction, so references to a line stay valid
// while nested dialogs are read.
class CScriptReader {
 public:
  explicit CScriptReader(std::vector<SLine> lines) : m_lines(std::move(lines)) {}

  bool ReadAll(std::vector<SExpected>& all) {
    while (m_next < m_lines.size()) {
      // The cursor moves on before the line is parsed, so ReadSteps starts at the line after the
      // head.
      const SLine& line = m_lines[m_next++];
      SExpected expected;
      // Menu and modeless are read here and not in ReadExpected, because that one also serves the
      // steps inside a dialog, where neither is allowed.
      if (line.words[0].text == "menu" && !line.words[0].quoted) {
        if (line.words.size() != 2 || !ReadInt(line.words[1], expected.menu)) return Fault(line, "menu takes a command id");
        expected.kind = SExpected::Kind::kMenu;
      } else if (line.words[0].text == "modeless" && !line.words[0].quoted) {
        if (line.words.size() != 2) return Fault(line, "modeless takes a name");
        expected.kind = SExpected::Kind::kModeless;
        expected.text = line.words[1].text;
        if (!ReadSteps(line, expected.script)) return false;
      } else if (!ReadExpected(line, expected)) {
        return false;
      }
      all.push_back(std::move(expected));
    }
    return true;
  }

  const std::string& Error() const { return m_error; }

 private:
  // Returns false so that a caller can record the reason and leave in one statement.
  bool Fault(const SLine& line, const std::string& why) {
    m_error = "line " + std::to_string(line.number) + ": " + why;
    return false;
  }

  // message, dialog, file or colour; the statements after a dialog up to
  // its "end" when it gives no answer.
  bool ReadExpected(const SLine& line, SExpected& out) {
    const std::vector<SWord>& w = line.words;
    // A quoted first word is no verb: it becomes empty here, matches nothing and ends in the fault
    // at the bottom.
    const std::string& verb = w[0].quoted ? std::string() : w[0].text;
    if (verb == "message") {
      out.kind = SExpected::Kind::kMessage;
      if (w.size() < 2 || w.size() > 3 || !w[1].quoted) return Fault(line, "message takes a quoted text and an answer");
      out.text = w[1].text;
      if (w.size() == 3 && !ReadAnswer(w[2], out.answer)) return Fault(line, "no answer named " + w[2].text);
      return true;
    }
    if (verb == "dialog") {
      out.kind = SExpected::Kind::kDialog;
      if (w.size() < 2 || w.size() > 3) return Fault(line, "dialog takes a name and an answer");
      out.text = w[1].text;
      // An answer makes the dialog a single line whose only step is the click; no "end" may follow
      // it.
      if (w.size() == 3) {
        int button = 0;
        if (!ReadAnswer(w[2], button)) return Fault(line, "no answer named " + w[2].text);
        out.script.Click(button);
        return true;
      }
      return ReadSteps(line, out.script);
    }
    if (verb == "file") {
      out.kind = SExpected::Kind::kFile;
      const bool cancel = w.size() == 2 && !w[1].quoted && w[1].text == "cancel";
      if (w.size() != 2 || (!w[1].quoted && !cancel)) return Fault(line, "file takes a quoted path or cancel");
      out.text = cancel ? std::string() : w[1].text;
      return true;
    }
    if (verb == "colour") {
      out.kind = SExpected::Kind::kColour;
      if (w.size() == 2 && !w[1].quoted && w[1].text == "cancel") return true;
      int r = 0, g = 0, b = 0;
      // The sign bit of r | g | b is set when one of them is negative, so a single comparison
      // covers all three: 255, -1, 0 gives -1.
      if (w.size() != 4 || !ReadInt(w[1], r) || !ReadInt(w[2], g) || !ReadInt(w[3], b) || (r | g | b) < 0 ||
          r > 255 || g > 255 || b > 255)
        return Fault(line, "colour takes red, green and blue (0 to 255) or cancel");
      out.chosen = true;
      out.colour = RGB(r, g, b);
      return true;
    }
    return Fault(line, "no statement named " + w[0].text);
  }

  // Reads steps into the script up to the matching "end". A nested dialog comes back through
  // ReadExpected and consumes its own "end" first, so the next one closes this level.
  bool ReadSteps(const SLine& head, ScriptedDialog& script) {
    while (m_next < m_lines.size()) {
      const SLine& line = m_lines[m_next++];
      const std::vector<SWord>& w = line.words;
      const std::string& verb = w[0].quoted ? std::string() : w[0].text;
      int id = 0, value = 0;
      const bool idGiven = w.size() >= 2 && ReadInt(w[1], id);
      if (verb == "end") {
        if (w.size() != 1) return Fault(line, "end takes nothing");
        return true;
      } else if (verb == "set") {
        if (w.size() != 3 || !idGiven || !w[2].quoted) return Fault(line, "set takes a control id and a quoted text");
        script.SetText(id, w[2].text);
      } else if (verb == "check" || verb == "select" || verb == "spin" || verb == "pick") {
        if (w.size() != 3 || !idGiven || !ReadInt(w[2], value)) return Fault(line, verb + " takes a control id and a number");
        if (verb == "check") script.SetCheck(id, value);
        else if (verb == "select") script.Select(id, value);
        else if (verb == "pick") script.Pick(id, value);
        else script.Spin(id, value);
      } else if (verb == "click" || verb == "double") {
        // A number is taken as the control id; otherwise an answer name supplies it, so "click
        // cancel" clicks IDCANCEL.
        if (w.size() != 2 || (!idGiven && !ReadAnswer(w[1], id))) return Fault(line, verb + " takes a control id");
        verb == "click" ? script.Click(id) : script.DoubleClick(id);
      } else if (verb == "close") {
        if (w.size() != 1) return Fault(line, "close takes nothing");
        script.Close();
      } else if (verb == "menu") {
        return Fault(line, "a popup menu is not shown from a dialog");
      } else if (verb == "modeless") {
        return Fault(line, "a modeless dialog is not shown from a dialog");
      } else {
        // Whatever is no step must be an interaction the dialog opens; ReadExpected reports an
        // unknown verb.
        SExpected nested;
        if (!ReadExpected(line, nested)) return false;
        nested.AddTo(script);
      }
    }
    // The lines ran out, so the fault names the line that opened the dialog. Both callers have
    // checked that it has a second word.
    return Fault(head, "dialog " + head.words[1].text + " without its end");
  }

  std::vector<SLine> m_lines;
  size_t m_next = 0;
  std::string m_error;
};

}  // namespace

bool ReadUiScript(const std::string& script, ScriptedUiRunner& runner, std::string& error) {
  std::vector<SLine> lines;
  std::istringstream in(script);
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    SLine line{++number, {}};
    std::string why;
    if (!SplitWords(text, line.words, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    // Lines without words are dropped only after they were counted, so later faults still give the
    // right line number.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  CScriptReader reader(std::move(lines));
  std::vector<SExpected> all;
  if (!reader.ReadAll(all)) {
    error = reader.Error();
    return false;
  }
  // Reached only when the whole script has been read; the list order becomes the order of the
  // expectations.
  for (const SExpected& expected : all) expected.AddTo(runner);
  return true;
}
