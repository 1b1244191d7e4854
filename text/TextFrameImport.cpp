// The text box filled from the XML document form and from one text item of
// the report form. Readers take the element as the reader's current child.

#include "base/ColorNames.h"
#include "base/NumberConvert.h"
#include "base/XmlDocument.h"
#include "model/Alignment.h"
#include "text/TextFrame.h"

namespace {

// Two readers fill a text box from XML by stepping into the current element, walking its children
// by tag name and stepping out again. The document form appends text and can hand a nested element
// to the base text object. The report form sets the frame's fields directly while reading, then
// applies alignment, line spacing and vertical placement once the children are done.
constexpr int kSimpleTextIndent = 2;
constexpr int kPlacementCodes = 9;
constexpr int kPlacementsPerRow = 3;
constexpr int kMinFontSize = 5;
constexpr int kReportLineSpace = 10;

}  // namespace

void CTextFrame::ImportXml(CViewServices* view, CXmlDocument& xml) {
  // A failed step in returns at once, so StepOut is paired with a successful StepIn.
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "SimpleText") {
      SetActive(view, 1);
      SetCaretPosition(GetEndPos());
      // A copy of the default format, so the indent set here stays with the appended text.
      RowAttrib para = GetDefaultParaFormat();
      para.m_nFirstIndent = kSimpleTextIndent;
      AppendPlainText(view, xml.GetChildData(), &para, nullptr);
      SetCaretPosition(GetEndPos());
    } else if (tag == "TextObj") {
      CTextObj::ImportXml(view, xml);
    } else if (tag == "ObjName") {
      SetFieldName(xml.GetChildData());
    }
    // "BorderObj" and anything else are skipped.
  }
  xml.StepOut();
}

void CTextFrame::ImportReportItem(CViewServices* view, CXmlDocument& xml) {
  SetActive(view, 0);
  // Defaults set before the children are read: centred both ways, with no left, top or right
  // margin. They hold when no valid placement code follows.
  m_nFrameVertAlign = kVertAlignCentre;
  TextBoxAttrib& box = EditTextBox();
  box.m_nLeftMargin = box.m_nTopMargin = box.m_nRightMargin = 0;
  int alignment = kAlignCentre;
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    const std::string data = xml.GetChildData();
    const int value = TextToInt(data);
    if (tag == "Left") {
      m_rect.left = value;
    } else if (tag == "Top") {
      m_rect.top = value;
    } else if (tag == "Right") {
      m_rect.right = value;
    } else if (tag == "Bottom") {
      m_rect.bottom = value;
    } else if (tag == "LineType") {
      m_nBorderStyle = value;
    } else if (tag == "LineColor") {
      m_crBorder = ColorFromName(data);
    } else if (tag == "LineWidth") {
      m_nBorderWidth = value;
    } else if (tag == "PrintLocate") {
      // Codes 0 to 8 number a grid of three by three: code 5 gives vertical placement 5 / 3 = 1
      // and alignment 5 % 3 = 2. Other values leave the centring in place.
      if (value >= 0 && value < kPlacementCodes) {
        m_nFrameVertAlign = value / kPlacementsPerRow;
        alignment = value % kPlacementsPerRow;
      }
    } else if (tag == "Content") {
      CTextObj::SetText(view, data);
    } else if (tag == "FontName") {
      SetFontName(view, data);
    } else if (tag == "Weight") {
      SetFontWeight(view, value);
    } else if (tag == "Italic") {
      SetItalic(view, value);
    } else if (tag == "FontSize") {
      // The fraction is cut off before the lower limit applies: 9.5 becomes 9, and 4.8 becomes 4
      // and then 5.
      const int size = int(TextToReal(data));
      SetFontSize(view, size > kMinFontSize - 1 ? size : kMinFontSize);
    } else if (tag == "DeleteLine") {
      SetStrikeOut(view, value);
    } else if (tag == "UnderLine") {
      SetUnderline(view, value);
    } else if (tag == "FontColor") {
      SetFontColor(view, ColorFromName(data));
    }
  }
  xml.StepOut();
  // These wait until the loop ends so that they reach the text whatever the order of the children.
  // Placement comes last because it depends on the finished rows.
  SetAlignment(view, alignment);
  SetLineSpace(view, kReportLineSpace);
  PlaceRowsVertically();
}
