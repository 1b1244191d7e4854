// The record exchange (see the header).

#include "exchange/RecordExchange.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/NumberConvert.h"
#include "base/XmlDocument.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "table/FormulaNamedValues.h"

namespace fs = std::filesystem;

namespace {

// The sheet's field export writes a name that is no XML name this way.
constexpr char kFieldElement[] = "Field";
constexpr char kFieldNameAttribute[] = "name";

// kKeep goes on with the open document, kOpen comes with a resolved path to open first, and
// kRefuse drops the whole record.
enum class TemplateChoice { kKeep, kOpen, kRefuse };

bool HasTemplateExtension(std::string_view name) {
  // The last dot decides: "a.vxf.txt" has the extension "txt" and is refused.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view ext = name.substr(dot + 1);
  return EqualsNoCase(ext, "kdc") || EqualsNoCase(ext, "vxf");
}

// Compares whole path components, not characters: "/data/forms2/a.vxf" is not within
// "/data/forms", since "forms2" differs from "forms". The folder itself does not count as within.
// Both paths must be canonical already, because a ".." would be compared as an ordinary component.
bool IsWithin(const fs::path& path, const fs::path& folder) {
  const auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return inFolder == folder.end() && inPath != path.end();
}

// A record comes from outside: the template it names may only be a document
// file beside (or below) the open one, so that a record cannot make the unit
// open remote names or files elsewhere on the machine.
TemplateChoice ChooseTemplate(const std::string& name, const std::string& documentPath, std::string& resolved) {
  if (name.empty() || name == documentPath) return TemplateChoice::kKeep;
  // A document without a path has no folder to measure the name against, so a named template is
  // refused.
  if (documentPath.empty() || name.find("://") != std::string::npos || !HasTemplateExtension(name))
    return TemplateChoice::kRefuse;
  std::error_code error;
  const fs::path document = fs::weakly_canonical(fs::absolute(documentPath, error), error);
  if (error) return TemplateChoice::kRefuse;
  fs::path candidate(name);
  // A relative name is taken from the document's folder, not from the process's current directory.
  if (candidate.is_relative()) candidate = document.parent_path() / candidate;
  // Links and ".." are resolved before the folder check: "sub/../../x.vxf" looks local but ends
  // outside the folder.
  candidate = fs::weakly_canonical(candidate, error);
  // The extension is tested again because a link with an accepted extension may resolve to a file
  // of another kind.
  if (error || !IsWithin(candidate, document.parent_path()) || !HasTemplateExtension(candidate.string()))
    return TemplateChoice::kRefuse;
  // Catches another spelling of the open file, such as "./a.vxf", which the plain comparison at
  // the top misses.
  if (candidate == document) return TemplateChoice::kKeep;
  resolved = candidate.string();
  return TemplateChoice::kOpen;
}

// Walks a record whose root element is the reader's current element.
class CRecordImport {
 public:
  CRecordImport(CViewServices& view, CXmlDocument& xml) : m_view(view), m_xml(xml) {}

  // The last "TemplateFileName" counts, as each would open in turn.
  std::string TemplateName() {
    std::string name;
    while (m_xml.FindChildElement("TemplateFileName")) name = m_xml.GetChildData();
    return name;
  }

  void ApplyUpdate() {
    // Each FindChildElement moves on from the current child, so several "FieldValue" blocks are
    // applied in order and a later value replaces an earlier one of the same name.
    while (m_xml.FindChildElement("FieldValue")) ForEachField([this](const std::string& name, const std::string& value) {
      Apply(name, value);
    });
  }

  // "TableInfo" has to stand before "Rows": the key's value is recognised by comparing field names
  // with key.name while the rows are read.
  void ApplyTable() {
    SRecordKey& key = CurrentRecordKey();
    key.name.clear();
    key.value.clear();
    while (m_xml.FindChildElement()) {
      const std::string tag = m_xml.GetChildTagName();
      if (tag == "TableInfo") {
        ReadTableInfo(key);
      } else if (tag == "Rows") {
        m_xml.StepIn();
        while (m_xml.FindChildElement("Row")) {
          ForEachField([this, &key](const std::string& name, const std::string& value) {
            // Every row passes here, so the last one wins: with the primary key "ID" and rows
            // holding 7 and then 9, the key value ends as 9, as do the named value and the cell.
            if (name == key.name) key.value = value;
            Apply(name, value);
          });
        }
        m_xml.StepOut();
      }
    }
  }

 private:
  // Over the children of the current child: each field's name and text.
  template <class Visit>
  void ForEachField(Visit visit) {
    // StepIn and StepOut must stay paired, or the caller's loop would go on among the fields
    // instead of among their parents.
    m_xml.StepIn();
    while (m_xml.FindChildElement()) {
      std::string name = m_xml.GetChildTagName();
      if (name == kFieldElement) {
        // A "Field" element carries its real name in the attribute; without one, or with an empty
        // one, the tag "Field" itself is the name.
        if (std::string named = m_xml.GetAttributeAt(m_xml.GetChildPos(), kFieldNameAttribute); !named.empty())
          name = std::move(named);
      }
      visit(name, m_xml.GetChildData());
    }
    m_xml.StepOut();
  }

  void ReadTableInfo(SRecordKey& key) {
    m_xml.StepIn();
    while (m_xml.FindChildElement()) {
      const std::string tag = m_xml.GetChildTagName();
      if (tag == "PrimaryKey") {
        key.name = m_xml.GetChildData();
      } else if (tag == "KeyDataType") {
        key.typeCode = TextToInt(m_xml.GetChildData());
      }
    }
    m_xml.StepOut();
  }

  void Apply(const std::string& name, const std::string& value) {
    FormulaNamedValues()[name] = value;
    // The sheet is asked for at each value and not kept, since opening a template beforehand may
    // have changed the current one. Without a sheet the value still reaches the formulas' named
    // values.
    if (CWorkForm* sheet = m_view.GetCurrentWorkForm()) sheet->SetNamedValue(name, value);
  }

  CViewServices& m_view;
  CXmlDocument& m_xml;
};

// The template choice comes first: no value may be applied before it.
bool OpenRecordTemplateFirst(CViewServices& view, const std::string& text, const OpenRecordTemplate& openTemplate) {
  // A reader of its own: looking for template names moves through the record's children, and the
  // caller's reader must still begin at the root.
  CXmlDocument xml;
  // A "Table" names no template, so it passes here and is applied to the document that is open.
  if (!xml.ParseText(text) || !xml.FindElement("UpdateRecord")) return true;
  const CVexelData* document = view.GetDocData();
  std::string path;
  switch (ChooseTemplate(CRecordImport(view, xml).TemplateName(), document ? document->GetPathName() : "", path)) {
    case TemplateChoice::kRefuse:
      return false;
    case TemplateChoice::kOpen:
      // Without a callback the template cannot be opened, which counts as a refusal.
      return openTemplate && openTemplate(path);
    case TemplateChoice::kKeep:
      break;
  }
  return true;
}

}  // namespace

SRecordKey& CurrentRecordKey() {
  static SRecordKey key;
  return key;
}

bool ApplyRecordXml(CViewServices& view, const std::string& text, const OpenRecordTemplate& openTemplate) {
  CXmlDocument xml;
  // Both checks stand before the clear below, so a refused record leaves the earlier named values
  // as they were.
  if (!xml.ParseText(text) || !OpenRecordTemplateFirst(view, text, openTemplate)) return false;
  FormulaNamedValues().clear();
  CRecordImport import(view, xml);
  if (xml.FindElement("UpdateRecord")) {
    import.ApplyUpdate();
  } else if (xml.FindElement("Table")) {
    import.ApplyTable();
  }
  // Recalculated once after all values are in, so that no formula works from a half-applied
  // record. A root that is neither of the two also gets here, with the named values emptied, and
  // answers true.
  if (CWorkForm* sheet = view.GetCurrentWorkForm()) {
    sheet->RecalculateFormulas(&view);
    view.InvalidateClientRect(nullptr, true);
  }
  return true;
}

std::string ExportFieldValuesXml(CViewServices& view) {
  CWorkForm* sheet = view.GetCurrentWorkForm();
  if (sheet == nullptr) return {};
  CXmlDocument xml;
  xml.ParseText(CXmlDocument::kDeclaration);
  xml.AddElement("UpdateRecord");
  xml.AddElement("FieldValue", {}, XmlPlace::kAfter, XmlLevel::kChild);
  // From the top again, so that the fields go in as elements of "FieldValue".
  xml.ParseText(std::string(xml.GetDocText()));
  xml.FindElement("UpdateRecord");
  // Two steps in make the inside of "FieldValue" the current level, where the sheet's export adds
  // its elements.
  xml.StepIn();
  xml.FindElement("FieldValue");
  xml.StepIn();
  sheet->ExportFieldsXml(xml);
  return xml.GetDocText();
}

std::string GetXmlTagValue(const std::string& xmlText, const std::string& tag) {
  CXmlDocument xml;
  std::string value;
  // An element that is present but empty gives the same answer as a missing one.
  if (!xml.ParseText(xmlText) || !xml.FindValueByTag(tag, value)) return {};
  return value;
}
