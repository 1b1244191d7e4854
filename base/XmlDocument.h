#pragma once
// The component's XML reader and writer. The whole text is kept as one GB2312
// string and parsed once into a flat array of element records holding byte
// offsets into it; a cursor (parent, current element, current child) walks
// the tree, and edits change the text in place and shift the offsets instead
// of parsing again. No namespaces, validation or DOCTYPE processing: a
// document type declaration is skipped, and no entity other than the five
// predefined ones and character references is ever expanded.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where AddElement and AddSubDocument put the new element relative to the
// reference element (the current element, or the current child).
enum class XmlPlace { kAfter, kBefore };
// Whether the new element is a sibling of the current element or a child of it.
enum class XmlLevel { kSibling, kChild };
// How SetDataAt writes the content.
enum class XmlContent { kText, kCData };

// What the parser reads back as one tag name ("1号床" included).
bool IsXmlName(std::string_view name);

class CXmlDocument {
 public:
  // The declaration line that a new document starts from.
  static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";
  // Deeper documents are refused rather than parsed.
  static constexpr int kMaxDepth = 256;

  CXmlDocument();
  virtual ~CXmlDocument();
  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;

  // Replaces the text (null is empty) and parses it; true when a root element
  // was found. The text is kept even when parsing fails.
  bool ParseText(const char* text);
  bool ParseText(std::string_view text);
  bool HasRootElement() const;
  bool LoadFile(const std::string& path);
  bool SaveFile(const std::string& path) const;
  const std::string& GetDocText() const { return m_text; }
  // The message of the last parse error.
  const std::string& GetErrorText() const { return m_error; }
  // The other document's text, records and cursor; not its saved positions.
  void CopyFrom(const CXmlDocument& other);

  // Navigation. An empty name matches any element. A failed call leaves the
  // cursor unchanged.
  bool FindElement(std::string_view name = {});
  // The next child of the current element; with an empty name the next-child step.
  virtual bool FindChildElement(std::string_view name = {});
  bool StepIn();
  bool StepOut();
  bool SavePosition(std::string_view name);
  bool RestorePosition(std::string_view name);
  int GetParentPos() const { return m_parentPos; }
  int GetCurrentPos() const { return m_currentPos; }
  int GetChildPos() const { return m_childPos; }

  // Reading.
  std::string GetTagName() const { return GetTagNameAt(m_currentPos); }
  std::string GetChildTagName() const { return GetTagNameAt(m_childPos); }
  std::string GetTagNameAt(int index) const;
  std::string GetData() const { return GetDataAt(m_currentPos); }
  std::string GetChildData() const { return GetDataAt(m_childPos); }
  std::string GetDataAt(int index) const;
  std::string GetAttributeAt(int index, std::string_view name) const;
  std::string GetAttributeName(int n) const;
  bool FindValueByTag(std::string_view tag, std::string& value);
  bool FindElementByChildValue(std::string_view tag, std::string_view childTag, std::string_view value);
  bool FindChildOfMatchingElement(std::string_view tag, std::string_view childTag, std::string_view value,
                                  std::string_view otherChildTag);

  // Writing. Names must be XML names; values are escaped.
  bool AddElement(std::string_view name, std::string_view value = {}, XmlPlace place = XmlPlace::kAfter,
                  XmlLevel level = XmlLevel::kSibling);
  bool AddSubDocument(std::string_view markup, XmlPlace place = XmlPlace::kAfter,
                      XmlLevel level = XmlLevel::kSibling);
  bool SetDataAt(int index, std::string_view text, XmlContent content = XmlContent::kText);
  bool SetAttributeAt(int index, std::string_view name, std::string_view value);
  bool SetAttributeAt(int index, std::string_view name, int value);
  bool RemoveElement();
  bool RemoveChildElement();
  // Unlinks the element and deletes its markup; answers its previous sibling.
  int RemoveElementAt(int index);
  std::string GetElementMarkup(int index) const;

  static std::string EscapeText(std::string_view text, bool forAttribute);
  // Decodes entity references in the text between two offsets, both included.
  std::string UnescapeText(int from, int to) const;

 private:
  struct Element {
    int32_t startLeft = 0;   // "<" of the start tag
    int32_t startRight = 0;  // ">" of the start tag
    int32_t endLeft = 0;     // "<" of the end tag; the "/" of an empty element
    int32_t endRight = 0;    // ">" of the end tag; startRight for an empty element
    int32_t parent = 0;
    int32_t firstChild = 0;
    int32_t next = 0;
  };
  struct Token {
    size_t begin = 0;
    size_t end = 0;
    bool quoted = false;
    std::string_view View(const std::string& text) const { return std::string_view(text).substr(begin, end - begin); }
  };
  struct Cursor {
    int parent = 0;
    int current = 0;
    int child = 0;
  };
  struct Placement {
    size_t offset = 0;
    int linkAfter = 0;  // 0: first child of the parent
    bool parentEmpty = false;
    bool parentBare = false;  // nothing between the parent's tags
  };

  // Scanning.
  size_t CharLength(size_t pos) const;
  bool FindChar(size_t& pos, char c) const;
  bool SkipWhitespace(size_t& pos) const;
  bool NextToken(size_t& pos, Token& token) const;
  // The end of the node that starts with "<" at pos, or 0 when malformed.
  size_t SkipNode(size_t pos) const;

  // Parsing.
  int NewElementRecord();
  int ParseElement(int parent, int depth);
  int Fail(int record, const char* message, std::string_view name);

  // Records.
  // A live record: in use and not removed with its element.
  bool IsValidIndex(int index) const;
  bool IsEmptyElement(const Element& e) const { return e.startRight == e.endLeft + 1; }
  Token TagToken(int index) const;
  bool TagMatches(int index, std::string_view name) const;
  int NextMatching(int from, std::string_view name) const;
  int PreviousSibling(int index) const;
  int LastChild(int parent) const;
  // The offset after the whitespace that follows pos, when that whitespace
  // runs to a "<" or the end of the text; pos otherwise.
  size_t AfterTrailingSpace(size_t pos) const;
  bool FindAttribute(int index, std::string_view name, Token& value) const;

  // Editing.
  void ReplaceText(size_t offset, size_t length, std::string_view with);
  void ShiftFrom(size_t offset, int64_t shift, int except);
  bool LocateNewElement(int parent, int reference, XmlPlace place, Placement& where);
  void Link(int parent, int linkAfter, int index);
  void Unlink(int index);
  void MarkRemoved(int index);
  size_t InsertMarkup(int parent, const Placement& where, const std::string& markup);
  bool ChooseParent(XmlLevel level, int& parent, int& reference) const;
  void MoveCursorToNew(XmlLevel level, int parent, int index);
  int Depth(int index) const;
  // The element's name and those of all its descendants.
  bool NamesAreXmlNames(int index) const;
  bool FindChildOfCurrent(std::string_view name);

  std::string m_text;
  std::string m_error;
  std::vector<Element> m_elements;
  int m_parentPos = 0;
  int m_currentPos = 0;
  int m_childPos = 0;
  int m_nextFree = 1;
  int m_currentKind = 0;
  std::unordered_map<std::string, Cursor> m_saved;
};
