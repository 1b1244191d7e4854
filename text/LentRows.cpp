/*
 * Compares two lists of rows by flattening each into one text plus the offsets where its character
 * and paragraph formats begin. Where rows and runs are divided does not matter, so a passage that
 * was only wrapped or split differently still counts as equal.
 */
#include "text/LentRows.h"

#include <string>

#include "text/RunCompare.h"

namespace {

struct CSignature {
  std::string text;
  std::vector<std::pair<size_t, SenAttrib>> formats;  // where each format starts
  std::vector<std::pair<size_t, RowAttrib>> paragraphs;

  void Add(const CTextRow& row) {
    // The first row records its paragraph format even when it continues a paragraph, so the
    // opening text is compared by format too.
    if (text.empty() || row.StartsParagraph()) paragraphs.emplace_back(text.size(), row.GetParaFormat());
    for (const auto& run : row.Runs()) {
      if (run->GetSenText().empty()) continue;
      if (run->GetInlineObject() != nullptr) {
        // An embedded object never compares equal to its copy.
        formats.emplace_back(std::string::npos, run->Format());
      } else if (formats.empty() || !(formats.back().second == run->Format())) {
        // Only a change of format is recorded: runs "ab" and "cd" in one format give the single
        // entry 0, just as one run "abcd" does.
        formats.emplace_back(text.size(), run->Format());
      }
      text += run->GetSenText();
    }
  }

  bool operator==(const CSignature& o) const {
    if (text != o.text || formats.size() != o.formats.size() || paragraphs.size() != o.paragraphs.size()) return false;
    for (size_t i = 0; i < formats.size(); ++i) {
      if (formats[i].first == std::string::npos || formats[i].first != o.formats[i].first ||
          !(formats[i].second == o.formats[i].second))
        return false;
    }
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      if (paragraphs[i].first != o.paragraphs[i].first || !(paragraphs[i].second == o.paragraphs[i].second))
        return false;
    }
    return true;
  }
};

}  // namespace

bool CLentRows::SameTextAs(const std::vector<const CTextRow*>& rows) const {
  if (!valid || lender == nullptr || copies.empty()) return false;
  CSignature lent, pushed;
  for (const auto& row : copies) lent.Add(*row);
  for (const CTextRow* row : rows) pushed.Add(*row);
  return lent == pushed;
}
