// The XML form of a text object's text: paragraphs of sentences with their
// paragraph and character keys, read into the object; and the export of the
// object's named field value.
//
// Readers follow the cursor convention of the object base's reader: the
// element to read is the reader's current child on entry, and is again when
// the reader returns.

#include <algorithm>

#include "base/CellText.h"
#include "base/ColorNames.h"
#include "base/NumberConvert.h"
#include "base/XmlDocument.h"
#include "text/Sentence.h"
#include "text/TextObj.h"

namespace {

constexpr int kMinWeight = 400;
constexpr int kMaxWeight = 700;
constexpr int kParagraphLineSpace = 20;
constexpr int kCellParagraphLineSpace = 10;
constexpr int kParagraphAlignment = 3;
constexpr int kParagraphVertAlign = 2;
constexpr int kParagraphIndentChars = 2;
// A field whose name cannot be a tag is written under this tag, the name as
// its attribute.
constexpr char kFieldElement[] = "Field";
constexpr char kFieldNameAttribute[] = "name";

}  // namespace

int CTextObj::AppendPlainText(CViewServices* view, const std::string& plain, const RowAttrib* para,
                              const SenAttrib* format) {
  std::string cells = plain;
  TextToCells(cells);
  return InsertString(view, GetEndPos(), cells, para, format);
}

int CTextObj::InsertPlainTextAtStart(CViewServices* view, const std::string& plain, const RowAttrib* para,
                                     const SenAttrib* format) {
  std::string cells = plain;
  TextToCells(cells);
  return InsertString(view, TextPos{0, 0, 0}, cells, para, format);
}

void CTextObj::ImportXml(CViewServices* view, CXmlDocument& xml) {
  SetActive(view, 1);
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "BasicObj") {
      CBasicObj::ImportXml(xml);
    } else if (tag == "ParagraphArray" && xml.StepIn()) {
      for (bool first = true; xml.FindChildElement(); first = false) {
        if (!first) BreakParagraph(view);
        if (xml.GetChildTagName() != "Paragraph") continue;
        ImportParagraphXml(view, xml);
        SetCaretPosition(GetEndPos());
        Reflow(view, 0, false);
        SetCaretPosition(GetEndPos());
      }
      xml.StepOut();
    }
  }
  xml.StepOut();
}

void CTextObj::ImportParagraphXml(CViewServices* view, CXmlDocument& xml) {
  RowAttrib para;
  para.m_nLineSpace = IsTableCell() ? kCellParagraphLineSpace : kParagraphLineSpace;
  para.m_nAlignment = kParagraphAlignment;
  para.m_nVertAlign = kParagraphVertAlign;
  para.m_nFirstIndent = kParagraphIndentChars;
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "LineSpace") {
      para.m_nLineSpace = TextToInt(xml.GetChildData());
    } else if (tag == "Alignment") {
      para.m_nAlignment = TextToInt(xml.GetChildData());
    } else if (tag == "VerAlignment") {
      para.m_nVertAlign = TextToInt(xml.GetChildData());
    } else if (tag == "FirstLineIndent") {
      para.m_nFirstIndent = TextToInt(xml.GetChildData());
    } else if (tag == "SentenceArray" && xml.StepIn()) {
      while (xml.FindChildElement()) {
        if (xml.GetChildTagName() != "Sentence") continue;
        if (CTextRow* last = GetLastRow()) last->SetParaFormat(para);
        ImportSentenceXml(view, xml, para);
      }
      xml.StepOut();
    }
  }
  xml.StepOut();
}

void CTextObj::ImportSentenceXml(CViewServices* view, CXmlDocument& xml, const RowAttrib& para) {
  SenAttrib format;
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    const std::string data = xml.GetChildData();
    if (tag == "FontName") {
      format.m_strFaceName = data;
    } else if (tag == "FontNum") {
      format.m_nFontSize = TextToInt(data);
    } else if (tag == "FontColor") {
      format.m_crTextColor = ColorFromName(data);
    } else if (tag == "Weight") {
      format.m_nWeight = std::clamp(TextToInt(data), kMinWeight, kMaxWeight);
    } else if (tag == "Italic") {
      format.m_nItalic = TextToInt(data);
    } else if (tag == "CharMargin") {
      format.m_nCharSpacing = TextToInt(data);
    } else if (tag == "UnderLine") {
      format.m_nUnderline = TextToInt(data);
    } else if (tag == "DeleteLine") {
      format.m_nStrikeOut = TextToInt(data);
    } else if (tag == "SenType") {
      format.m_nScript = TextToInt(data);
    } else if (tag == "SenMacro") {
      format.m_strMacro = data;
    } else if (tag == "SenGroundColor") {
      format.m_crBackColor = ColorFromName(data);
    } else if (tag == "SenText") {
      // Appended at once: keys after it in the same sentence change nothing.
      AppendPlainText(view, data, &para, &format);
    }
  }
  xml.StepOut();
}

void CTextObj::ExportFieldsXml(CXmlDocument& xml) {
  const std::string& name = m_textBox.m_strFieldName;
  if (name.empty()) {
    VisitEmbedded([&xml](CBasicObj& obj) {
      obj.ExportFieldsXml(xml);
      return false;
    });
    return;
  }
  if (IsXmlName(name)) {
    xml.AddElement(name, GetText());
    return;
  }
  if (xml.AddElement(kFieldElement, GetText())) xml.SetAttributeAt(xml.GetCurrentPos(), kFieldNameAttribute, name);
}
