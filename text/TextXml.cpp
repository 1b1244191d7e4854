/*
 * Reads paragraphs and sentences from XML into a text object and inserts plain text at either end
 * of it. Reading goes down from the paragraph array to the sentences, and a sentence appends its
 * text at the current end, so the order in the XML becomes the order in the text. Formats start
 * from defaults and are changed by the keys found. Each StepIn that succeeds is matched by one
 * StepOut, which brings the reader back to the level it came from.
 */
#include "text/TextXml.h"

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
// Values a paragraph starts with and keeps when its XML lacks the key; text in a table cell starts
// from the smaller spacing.
constexpr int kParagraphLineSpace = 20;
constexpr int kCellParagraphLineSpace = 10;
constexpr int kParagraphAlignment = 3;
constexpr int kParagraphVertAlign = 2;
constexpr int kParagraphIndentChars = 2;

}  // namespace

int CTextXml::AppendPlainText(CViewServices* view, const std::string& plain, const RowAttrib* para,
                              const SenAttrib* format) {
  std::string cells = plain;
  TextToCells(cells);
  return Text().InsertString(view, Text().GetEndPos(), cells, para, format);
}

int CTextXml::InsertPlainTextAtStart(CViewServices* view, const std::string& plain, const RowAttrib* para,
                                     const SenAttrib* format) {
  std::string cells = plain;
  TextToCells(cells);
  // Position zero lies before everything already there, so after several calls the text inserted
  // last comes first.
  return Text().InsertString(view, TextPos{0, 0, 0}, cells, para, format);
}

void CTextXml::ImportXml(CViewServices* view, CXmlDocument& xml) {
  Text().SetActive(view, 1);
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "BasicObj") {
      Text().CBasicObj::ImportXml(xml);
    } else if (tag == "ParagraphArray" && xml.StepIn()) {
      for (bool first = true; xml.FindChildElement(); first = false) {
        // Breaks go between children: three paragraphs cause two breaks, and the first one fills
        // the paragraph the object already has.
        if (!first) Text().BreakParagraph(view);
        if (xml.GetChildTagName() != "Paragraph") continue;
        ImportParagraphXml(view, xml);
        Text().SetCaretPosition(Text().GetEndPos());
        Text().Reflow(view, 0, false);
        // Reflow can change the row in which the text ends, so the end is asked for again before
        // the next break.
        Text().SetCaretPosition(Text().GetEndPos());
      }
      xml.StepOut();
    }
  }
  xml.StepOut();
}

void CTextXml::ImportParagraphXml(CViewServices* view, CXmlDocument& xml) {
  RowAttrib para;
  para.m_nLineSpace = Text().IsTableCell() ? kCellParagraphLineSpace : kParagraphLineSpace;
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
        // The last row gets the format before the sentence is added, with the keys read so far; a
        // paragraph key that comes after SentenceArray does not reach its text.
        if (CTextRow* last = Text().GetLastRow()) last->SetParaFormat(para);
        ImportSentenceXml(view, xml, para);
      }
      xml.StepOut();
    }
  }
  xml.StepOut();
}

void CTextXml::ImportSentenceXml(CViewServices* view, CXmlDocument& xml, const RowAttrib& para) {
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
      // Held between 400 and 700: 900 becomes 700 and 100 becomes 400.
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
