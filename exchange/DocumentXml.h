#pragma once
// The Document form: a whole document handed over as XML (its protection,
// work sheets with their page setup and watermark, body paragraphs, text and
// table frames), read into the view's document.

#include <string>

class CViewServices;
class CXmlDocument;

// Shows "XML文件格式有误！" and answers 0 for a text that is not XML; 1
// otherwise: unknown elements are skipped and what earlier elements made
// stays. The first "WorkForm" fills the view's current sheet, each later one
// a new sheet at the end that the frame makes current in a view of its own.
// Every "Paragraph" is appended to the body text and followed by an empty
// paragraph; the text tool ends current with its caret at the end.
int ImportXml(CViewServices& view, const std::string& text);
// The two steps apart, so that a caller can refuse a damaged text before it
// makes room for the document: the parse, with the message on failure, and
// the import of a parsed text whose root element is the reader's current
// one, as the parse leaves it.
bool ParseDocumentXml(const std::string& text, CXmlDocument& xml);
int ImportXml(CViewServices& view, CXmlDocument& xml);
