#pragma once
// Find and replace inside one text object, as the table's find and replace
// step through their cells: the search from the caret, the replacement of the
// selection, of a range, of every occurrence and of the whole text. Matches
// count only at cell boundaries, so that a two-byte character never matches
// across two characters.

#include <string>

#include "text/TextHandle.h"
#include "text/TextPos.h"

class CTextObj;
class CViewServices;
class RowAttrib;
class SenAttrib;

class CTextFind : private CTextHandle {
 public:
  explicit CTextFind(CTextObj& text) : CTextHandle(text) {}

  // From the end of the highlight, else from the caret, to the end of the
  // text; the occurrence becomes the selection. 1 when found; otherwise the
  // object ends editing and 0.
  int FindText(CViewServices* view, const std::string& text, bool matchCase);
  // 1 when the active object's selection was replaced by the plain text,
  // which then stays selected.
  int ReplaceSelection(CViewServices* view, const std::string& text);
  // Cell text in place of the range; null formats take those at the start.
  // A range that is not valid is left alone. Answers the bytes inserted.
  int ReplaceRange(CViewServices* view, const TextPos& start, const TextPos& end, const std::string& cells,
                   const RowAttrib* para, const SenAttrib* format);
  // Without `wholeText` every occurrence; with it the whole text when it is
  // the text to find. 1 when it replaced (also for an object without rows).
  int ReplaceWholeTextIf(CViewServices* view, const std::string& find, const std::string& replacement,
                         bool matchCase, bool wholeText);

  struct SReplaceResult {
    int replaced = 0;
    // The limit of replacements was reached before the text ran out of matches.
    bool stoppedEarly = false;
  };
  static constexpr int kMaxReplacements = 100;
  SReplaceResult ReplaceAllInObject(CViewServices* view, const std::string& find, const std::string& replace,
                                    bool matchCase);

};
