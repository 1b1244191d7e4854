#pragma once
// What the document and its objects need from the user interface: the
// password dialogs, the document-information sheet and the objects' property
// sheets. The dialogs layer above the model implements it; it is one of the
// upper services (model/UpperServices.h).
//
// An object's property sheet is made of pages chosen by id. Each page reads
// the object through the attribute interface of CBasicObj when the sheet is
// made and writes it back through the same interface, so that the dialogs
// need no class of an object kind.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBasicObj;
class CDocInfo;
class CViewServices;

enum class ObjectPropertyPage {
  kOther,     // "其它": lock and no-print
  kOtherNamed,  // the same with the object's name, for objects named nowhere else
  kPosition,  // left, top, width, height and the field name
  kOutlook,   // fill, border and ruled lines of a text box
  // The drawing objects' pages.
  kLinePosition,    // a line's start and end points
  kObjOutlook,      // outline, fill and end marks of a drawing object
  kCirclePosition,  // centre, radius and angles of a circle
  // A table's own pages.
  kTablePosition,  // the table's place and name
  kTableOutlook,   // its fill, border and sides
  kOtherTable,     // its lock and print mode
  // The pages of a table's selected cells: read from the current cell,
  // written to every selected one.
  kCellValue,    // the number format
  kCellFont,     // the character attributes
  kCellOutlook,  // the selection's outer and inner lines
  kCellFill,     // the fill
  kCellAlign,    // alignment, line spacing and inner margins
  kCellOther,    // lock, no-print, the Enter flag and the quick-input menu
};

// What an appearance page offers; the object's kind decides (see
// model/ObjectSheets.h).
struct SLookSettings {
  bool noArrows = false;
  bool noFill = false;
  bool noLine = false;
  bool noPicture = false;
  // The text-box page: a box with a frame shape has no double lines and no
  // sides to switch.
  bool noDoubleLines = false;
  bool noSides = false;
  bool operator==(const SLookSettings&) const = default;
};

// A sheet as an object kind composes it.
struct SObjectSheet {
  int captionId = 0;
  std::vector<ObjectPropertyPage> pages;
  SLookSettings look;
  // An arrow line takes the marks of its look page whichever page was last.
  bool marksWhicheverPage = false;
  bool operator==(const SObjectSheet&) const = default;
};

class IObjectPropertySheet {
 public:
  virtual ~IObjectPropertySheet() = default;
  // Runs modally; true when it closed with OK.
  virtual bool DoModal() = 0;
  // The page that was current when the sheet closed; nothing without pages.
  virtual std::optional<ObjectPropertyPage> GetLastPage() const = 0;
  // Writes the values of that page into the object.
  virtual void ApplyLastPage(CViewServices* view) = 0;
  // Writes the end marks of the appearance page, whichever page was last:
  // an arrow line takes them in every case.
  virtual void ApplyEndMarks(CViewServices* view) { (void)view; }
};

class IDocumentUi {
 public:
  // The password prompt with that caption: asks until the typed password
  // equals the expected one (case counts) or the user cancels; true for OK.
  virtual bool PromptForPassword(const std::string& caption, const std::string& expected) = 0;
  // The set-password dialog with that caption on the current password: the
  // new password, empty when the user cleared it; nothing on cancel.
  virtual std::optional<std::string> AskNewPassword(const std::string& caption, const std::string& current) = 0;
  // The document-information sheet on the info; OK copies the fields back
  // and answers true.
  virtual bool EditDocInfo(CDocInfo& info) = 0;
  // The object property sheet with the caption's string id and the pages in
  // order, without an Apply button, on the object.
  virtual std::unique_ptr<IObjectPropertySheet> MakeObjectPropertySheet(const SObjectSheet& sheet, CBasicObj& obj) = 0;
  // The rotated-character dialog on the current character: the typed text
  // on OK, nothing on cancel.
  virtual std::optional<std::string> AskRotateChar(const std::string& current) = 0;

 protected:
  ~IDocumentUi() = default;
};
