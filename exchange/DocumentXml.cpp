// The Document form (see the header).

#include "exchange/DocumentXml.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "base/NumberConvert.h"
#include "base/XmlDocument.h"
#include "exchange/TableText.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "text/TextFrame.h"
#include "text/TextTool.h"

namespace {

// The frame's command for a new sheet at the end, which becomes current.
constexpr UINT kInsertSheetLast = 33357;

// Placeholders in 0.1 mm: each import takes its real rectangle from its
// "BasicObj" element.
const CRect kTextFramePlace(200, 200, 500, 500);

void ImportObjArrayXml(CViewServices& view, CXmlDocument& xml, CTablePage& page) {
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "TextFrame") {
      auto made = std::make_unique<CTextFrame>(view.GetDocData(), kTextFramePlace);
      CTextFrame* frame = made.get();
      page.AddObject(&view, std::move(made), false);
      frame->ImportXml(&view, xml);
    } else if (tag == "TableFrame") {
      ImportTableElement(view, page, xml);
    }
    // "ImageFrame" and anything else are skipped.
  }
  xml.StepOut();
}

// The paragraph goes to the body text's last link with a paragraph break
// after it, and the text flows on from the first row that changed: the
// rows before it stay as they were.
// Each paragraph stands in a paragraph of its own with an empty one after
// it; the first takes the sheet's empty first paragraph. The text flows on
// from the first row that changed: the rows before it stay as they were.
void AppendBodyParagraph(CViewServices& view, CWorkForm& sheet, CXmlDocument& xml, bool first) {
  auto* body = dynamic_cast<CTextObj*>(sheet.GetLastColumn());
  if (body == nullptr) return;
  const int rowsBefore = body->GetRowCount();
  if (!first) body->AppendText(&view, "\r");
  body->ImportParagraphXml(&view, xml);
  body->AppendText(&view, "\r");
  body->Reflow(&view, std::max(0, rowsBefore - 1), true);
}

// `paragraphs` counts the sheet's paragraphs read so far.
void ImportPageXml(CViewServices& view, CXmlDocument& xml, int& paragraphs) {
  CWorkForm* sheet = view.GetCurrentWorkForm();
  if (sheet == nullptr || !xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "ParagraphArray") {
      if (!xml.StepIn()) continue;
      while (xml.FindChildElement("Paragraph")) AppendBodyParagraph(view, *sheet, xml, paragraphs++ == 0);
      xml.StepOut();
    } else if (tag == "ObjArray") {
      if (CTablePage* last = sheet->GetPage(sheet->GetPageCount() - 1)) ImportObjArrayXml(view, xml, *last);
    }
  }
  xml.StepOut();
}

// The view the sheet was read in: a sheet after the first is made by the
// frame, in a view of its own; null when the frame made none.
CViewServices* ImportWorkFormXml(CViewServices& view, CXmlDocument& xml, int index) {
  CViewServices* target = &view;
  if (index > 0) {
    CWorkForm* before = view.GetCurrentWorkForm();
    target = view.SendFrameCommand(kInsertSheetLast);
    if (target == nullptr || target->GetCurrentWorkForm() == before) return nullptr;
  }
  CWorkForm* sheet = target->GetCurrentWorkForm();
  if (sheet == nullptr || !xml.StepIn()) return target;
  int paragraphs = 0;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "WorkFormName") {
      sheet->SetName(xml.GetChildData());
    } else if (tag == "PageSetup") {
      sheet->ImportPageSetupXml(xml);
      // The pages and their columns take the new paper before text flows in.
      sheet->Repaginate(target);
    } else if (tag == "Watermark") {
      sheet->ImportWatermarkXml(xml);
    } else if (tag == "PageArray") {
      if (!xml.StepIn()) continue;
      while (xml.FindChildElement("Page")) ImportPageXml(*target, xml, paragraphs);
      xml.StepOut();
    }
  }
  xml.StepOut();
  // The text tool is the body text's: its caret ends after the last paragraph.
  if (auto* tool = dynamic_cast<CTextTool*>(target->GetTextTool())) {
    target->SetCurrentTool(tool);
    tool->SetCaretToDocEnd(target);
  }
  target->SetZoom(target->GetZoomMode(), target->GetZoom());
  return target;
}

// Only "WorkForm" children count: a stray element must not add an empty sheet.
void ImportWorkFormArray(CViewServices& view, CXmlDocument& xml) {
  if (!xml.StepIn()) return;
  CViewServices* current = &view;
  for (int index = 0; current != nullptr && xml.FindChildElement("WorkForm"); ++index)
    current = ImportWorkFormXml(*current, xml, index);
  xml.StepOut();
}

}  // namespace

bool ParseDocumentXml(const std::string& text, CXmlDocument& xml) {
  if (xml.ParseText(text) && xml.FindElement()) return true;
  AfxMessageBox(Utf8ToGb2312("XML文件格式有误！"));
  return false;
}

int ImportXml(CViewServices& view, const std::string& text) {
  CXmlDocument xml;
  return ParseDocumentXml(text, xml) ? ImportXml(view, xml) : 0;
}

int ImportXml(CViewServices& view, CXmlDocument& xml) {
  CVexelData* document = view.GetDocData();
  if (document == nullptr) return 0;
  // The protection comes last: a protected document refuses the new sheets.
  std::optional<int> protection;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "CopyRight") {
      document->m_strIdentification = xml.GetChildData();
    } else if (tag == "ProtectType") {
      protection = TextToInt(xml.GetChildData());
    } else if (tag == "OpenPassword") {
      document->SetFilePasswordText(xml.GetChildData());
    } else if (tag == "ModifyPassword") {
      document->m_strProtectPassword = xml.GetChildData();
    } else if (tag == "WorkFormArray") {
      ImportWorkFormArray(view, xml);
    }
    // "DocInfo" and anything else are skipped.
  }
  if (protection && *protection >= kProtectNone && *protection <= kProtectFormFill) document->m_nProtectMode = *protection;
  return 1;
}
