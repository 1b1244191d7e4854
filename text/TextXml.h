#pragma once
// The XML form of a text object's text, read into the object: paragraphs of
// sentences with their paragraph and character keys.
//
// Readers follow the cursor convention of the object base's reader: the
// element to read is the reader's current child on entry, and is again when
// the reader returns.

#include <string>

#include "text/TextHandle.h"

class CTextObj;
class CViewServices;
class CXmlDocument;
class RowAttrib;
class SenAttrib;

class CTextXml : private CTextHandle {
 public:
  explicit CTextXml(CTextObj& text) : CTextHandle(text) {}

  // The text element, the reader's current child: the common object keys and
  // the paragraphs. The object is left active.
  void ImportXml(CViewServices* view, CXmlDocument& xml);
  // Plain text inserted at the end or the start; null formats as InsertString has them.
  int AppendPlainText(CViewServices* view, const std::string& plain, const RowAttrib* para, const SenAttrib* format);
  int InsertPlainTextAtStart(CViewServices* view, const std::string& plain, const RowAttrib* para,
                             const SenAttrib* format);
  // One paragraph element, the reader's current child, appended at the end.
  void ImportParagraphXml(CViewServices* view, CXmlDocument& xml);

 private:
  void ImportSentenceXml(CViewServices* view, CXmlDocument& xml, const RowAttrib& para);
};
