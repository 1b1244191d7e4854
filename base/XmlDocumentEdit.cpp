// Editing of a parsed document: every change rewrites the one text in place
// and shifts the offsets of the records that follow it.

#include <cstdio>

#include "base/XmlDocument.h"

// Adds, fills, copies and cuts elements in m_text while each element's record holds four offsets
// into that text. An insertion runs through ChooseParent, LocateNewElement and InsertMarkup; after
// that the new record is made, Link puts it among its siblings and MoveCursorToNew updates the
// saved position. Text and offsets must change as a pair: each ReplaceText is followed by a
// ShiftFrom that takes its offset in the text before the edit. Index 0 stands for the document as
// a parent and for "none" as a sibling or child. ReplaceText itself clamps its range to the end of
// the text.
void CXmlDocument::ReplaceText(size_t offset, size_t length, std::string_view with) {
  if (offset > m_text.size()) offset = m_text.size();
  if (length > m_text.size() - offset) length = m_text.size() - offset;
  m_text.replace(offset, length, with);
}

// Moves every offset at or after `offset` (in the text before the edit) by
// `shift`: the records after the edited place and the end tags around it.
void CXmlDocument::ShiftFrom(size_t offset, int64_t shift, int except) {
  const auto at = int64_t(offset);
  // Record 0 is not shifted here, so passing 0 as `except` leaves no element out.
  for (int i = 1; i < m_nextFree; ++i) {
    if (i == except) continue;
    Element& e = m_elements[size_t(i)];
    // A negative startLeft is the mark set by MarkRemoved; the other offsets of such a record are
    // stale.
    if (e.startLeft < 0) continue;
    for (int32_t* v : {&e.startLeft, &e.startRight, &e.endLeft, &e.endRight})
      if (*v >= at) *v = int32_t(*v + shift);
  }
}

// With linkAfter 0 the record goes to the head of the parent's list, otherwise right after that
// sibling. Its own next is set first, because the following assignment overwrites the link it is
// read from.
void CXmlDocument::Link(int parent, int linkAfter, int index) {
  Element& e = m_elements[size_t(index)];
  e.parent = parent;
  if (linkAfter == 0) {
    e.next = m_elements[size_t(parent)].firstChild;
    m_elements[size_t(parent)].firstChild = index;
  } else {
    e.next = m_elements[size_t(linkAfter)].next;
    m_elements[size_t(linkAfter)].next = index;
  }
}

void CXmlDocument::Unlink(int index) {
  const int parent = m_elements[size_t(index)].parent;
  // The previous sibling has to be looked up while the element is still in the list.
  const int prev = PreviousSibling(index);
  if (prev == 0)
    m_elements[size_t(parent)].firstChild = m_elements[size_t(index)].next;
  else
    m_elements[size_t(prev)].next = m_elements[size_t(index)].next;
  m_elements[size_t(index)].next = 0;
}

// The records of a removed element stay allocated until the next parse;
// marking them keeps a saved position that names one from reading stale offsets.
void CXmlDocument::MarkRemoved(int index) {
  for (int child = m_elements[size_t(index)].firstChild; child != 0; child = m_elements[size_t(child)].next)
    MarkRemoved(child);
  // Only startLeft changes, so the loop above can still read a child's next after that child was
  // marked.
  m_elements[size_t(index)].startLeft = -1;
}

// Checks the tag names of the element and its whole subtree. It follows only the element's own
// child links, so it works on a record that is not yet linked to its parent.
bool CXmlDocument::NamesAreXmlNames(int index) const {
  if (!IsXmlName(GetTagNameAt(index))) return false;
  for (int child = m_elements[size_t(index)].firstChild; child != 0; child = m_elements[size_t(child)].next)
    if (!NamesAreXmlNames(child)) return false;
  return true;
}

// Counts the element and its ancestors: 0 for the document, 1 for the root, 2 for the root's
// children.
int CXmlDocument::Depth(int index) const {
  int depth = 0;
  for (int i = index; i != 0; i = m_elements[size_t(i)].parent) ++depth;
  return depth;
}

// Yields the parent and the sibling to insert next to, where reference 0 means no sibling. At
// kChild level these are the current element and its current child, otherwise the current
// element's parent and the current element.
bool CXmlDocument::ChooseParent(XmlLevel level, int& parent, int& reference) const {
  if (level == XmlLevel::kChild) {
    if (!IsValidIndex(m_currentPos)) return false;
    parent = m_currentPos;
    reference = m_childPos;
  } else {
    parent = m_parentPos;
    reference = m_currentPos;
    // A document has a single root, so a second top-level element is refused.
    if (parent == 0 && HasRootElement()) return false;
    if (parent != 0 && !IsValidIndex(parent)) return false;
  }
  // The saved position may name a record that is gone or hangs under another parent; linking next
  // to it would mix two sibling lists.
  if (reference != 0 && (!IsValidIndex(reference) || m_elements[size_t(reference)].parent != parent)) return false;
  return true;
}

bool CXmlDocument::LocateNewElement(int parent, int reference, XmlPlace place, Placement& where) {
  const bool before = place == XmlPlace::kBefore;
  const Element& p = m_elements[size_t(parent)];
  where.parentEmpty = parent != 0 && IsEmptyElement(p);
  where.parentBare = parent != 0 && !where.parentEmpty && p.startRight + 1 == p.endLeft;
  if (reference != 0) {
    // For a reference with startLeft 10 and endRight 19, kBefore gives offset 10 and any other
    // place gives 20.
    const Element& r = m_elements[size_t(reference)];
    where.offset = before ? size_t(r.startLeft) : size_t(r.endRight) + 1;
    where.linkAfter = before ? PreviousSibling(reference) : reference;
  } else {
    // Without a reference, kBefore means the front of the parent's children and any other place
    // means their end.
    if (parent == 0) {
      // The root goes after the declaration line.
      m_elements[0].endLeft = int32_t(m_text.size());
      where.offset = before ? 0 : m_text.size();
    } else if (where.parentEmpty) {
      where.offset = size_t(p.endLeft);
    } else {
      where.offset = before ? size_t(p.startRight) + 1 : size_t(p.endLeft);
    }
    where.linkAfter = before ? 0 : LastChild(parent);
  }
  // For an empty parent the offset is the slash inside its tag, not a gap between elements, so it
  // stays put.
  if (!where.parentEmpty) where.offset = AfterTrailingSpace(where.offset);
  return true;
}

// Puts the markup in place; answers the offset at which it starts.
size_t CXmlDocument::InsertMarkup(int parent, const Placement& where, const std::string& markup) {
  if (where.parentEmpty) {
    // <p/> becomes <p>, a line break, the markup and </p>: the "/" is replaced
    // and the old ">" closes the new end tag.
    const std::string name(TagToken(parent).View(m_text));
    const std::string insert = ">\r\n" + markup + "</" + name;
    const size_t slash = size_t(m_elements[size_t(parent)].endLeft);
    ReplaceText(slash, 1, insert);
    // The parent is left out of the shift because its last three offsets change their meaning;
    // they are set anew below.
    ShiftFrom(slash + 1, int64_t(insert.size()) - 1, parent);
    Element& p = m_elements[size_t(parent)];
    // For an empty element p at offset 0 and 6 characters of markup, the slash is at 2. This gives
    // startRight 2, endLeft 2 + 3 + 6 = 11 and endRight 11 + 2 + 1 = 14, and the markup starts at
    // 5.
    p.startRight = int32_t(slash);
    p.endLeft = int32_t(slash + 3 + markup.size());
    p.endRight = int32_t(size_t(p.endLeft) + 2 + name.size());
    return slash + 3;
  }
  // A bare parent has nothing between its tags, so a line break goes in first and the answer skips
  // its two characters.
  const std::string insert = (where.parentBare ? "\r\n" : "") + markup;
  ReplaceText(where.offset, 0, insert);
  ShiftFrom(where.offset, int64_t(insert.size()), 0);
  return where.offset + (where.parentBare ? 2 : 0);
}

void CXmlDocument::MoveCursorToNew(XmlLevel level, int parent, int index) {
  if (level == XmlLevel::kChild) {
    m_childPos = index;
  } else {
    m_currentPos = index;
    m_parentPos = parent;
    // The old child position belonged to the element that was current before.
    m_childPos = 0;
  }
  m_currentKind = 1;
}

bool CXmlDocument::AddElement(std::string_view name, std::string_view value, XmlPlace place, XmlLevel level) {
  if (!IsXmlName(name)) return false;
  int parent = 0, reference = 0;
  if (!ChooseParent(level, parent, reference)) return false;
  // Offsets are stored as int32_t, so a text already longer than 1,073,741,823 bytes takes no
  // further element.
  if (m_text.size() > size_t(INT32_MAX) / 2) return false;
  Placement where;
  LocateNewElement(parent, reference, place, where);

  const std::string escaped = EscapeText(value, false);
  std::string markup = "<";
  markup += name;
  if (value.empty()) {
    markup += "/>";
  } else {
    markup += ">" + escaped + "</";
    markup += name;
    markup += ">";
  }
  markup += "\r\n";

  // The text is changed before the record is made; otherwise ShiftFrom would run over the new
  // record too.
  const size_t start = InsertMarkup(parent, where, markup);
  const int index = NewElementRecord();
  Element& e = m_elements[size_t(index)];
  const size_t n = name.size();
  e.startLeft = int32_t(start);
  if (value.empty()) {
    // An empty element keeps the slash in endLeft and the closing bracket in both right offsets:
    // name "ab" at 10 gives 13, 14 and 14.
    e.endLeft = int32_t(start + 1 + n);
    e.startRight = e.endRight = e.endLeft + 1;
  } else {
    // Name "ab" with value "x" at 10 gives startRight 13, endLeft 15 and endRight 19. The escaped
    // length counts, since that is what was written.
    e.startRight = int32_t(start + 1 + n);
    e.endLeft = int32_t(size_t(e.startRight) + 1 + escaped.size());
    e.endRight = int32_t(size_t(e.endLeft) + 2 + n);
  }
  Link(parent, where.linkAfter, index);
  MoveCursorToNew(level, parent, index);
  return true;
}

bool CXmlDocument::AddSubDocument(std::string_view markup, XmlPlace place, XmlLevel level) {
  // Leading declarations, comments and processing instructions are dropped.
  size_t p = 0;
  for (;;) {
    while (p < markup.size() && (markup[p] == ' ' || markup[p] == '\t' || markup[p] == '\r' || markup[p] == '\n')) ++p;
    if (markup.compare(p, 2, "<?") == 0) {
      const size_t end = markup.find("?>", p + 2);
      if (end == std::string_view::npos) return false;
      p = end + 2;
    } else if (markup.compare(p, 4, "<!--") == 0) {
      const size_t end = markup.find("-->", p + 4);
      if (end == std::string_view::npos) return false;
      p = end + 3;
    } else if (markup.compare(p, 2, "<!") == 0 && markup.compare(p, 9, "<![CDATA[") != 0) {
      const size_t end = markup.find('>', p + 2);
      if (end == std::string_view::npos) return false;
      p = end + 1;
    } else {
      break;
    }
  }
  // Trailing white space is cut and one line break added, so the fragment ends as the markup of
  // AddElement does.
  std::string fragment(markup.substr(p));
  while (!fragment.empty() && (fragment.back() == ' ' || fragment.back() == '\t' || fragment.back() == '\r' ||
                               fragment.back() == '\n'))
    fragment.pop_back();
  if (fragment.empty() || fragment[0] != '<') return false;
  fragment += "\r\n";

  int parent = 0, reference = 0;
  if (!ChooseParent(level, parent, reference)) return false;
  if (m_text.size() > size_t(INT32_MAX) / 2) return false;
  const int depth = Depth(parent);

  // A fragment that is not well formed leaves everything as it was.
  const std::string savedText = m_text;
  const std::vector<Element> savedElements(m_elements.begin(), m_elements.begin() + m_nextFree);
  const int savedNextFree = m_nextFree;
  const std::string savedError = m_error;

  Placement where;
  LocateNewElement(parent, reference, place, where);
  const size_t start = InsertMarkup(parent, where, fragment);
  // ParseElement is pointed at the fragment through the parent's endLeft. The real value is saved
  // only now, after InsertMarkup has shifted it, and put back after the parse.
  const int32_t parentScan = m_elements[size_t(parent)].endLeft;
  m_elements[size_t(parent)].endLeft = int32_t(start);
  const int index = ParseElement(parent, depth);
  m_elements[size_t(parent)].endLeft = parentScan;
  // Reading takes any token as a name; what is written must be well formed.
  const bool ok = index > 0 && size_t(m_elements[size_t(index)].startLeft) == start &&
                  size_t(m_elements[size_t(index)].endRight) < start + fragment.size() && NamesAreXmlNames(index);
  if (!ok) {
    m_text = savedText;
    std::copy(savedElements.begin(), savedElements.end(), m_elements.begin());
    m_nextFree = savedNextFree;
    // If the parse gave no index, m_error stays as the parse left it; if only the checks above
    // failed, the earlier text returns.
    if (index > 0) m_error = savedError;
    return false;
  }
  Link(parent, where.linkAfter, index);
  MoveCursorToNew(level, parent, index);
  return true;
}

bool CXmlDocument::SetDataAt(int index, std::string_view text, XmlContent content) {
  if (!IsValidIndex(index)) return false;
  const Element e = m_elements[size_t(index)];
  // Replacing the body would leave the records of child elements pointing into text that is gone.
  if (e.firstChild != 0) return false;
  std::string body;
  // A text holding "]]>" would end the CDATA section early, so it is escaped instead.
  if (content == XmlContent::kCData && text.find("]]>") == std::string_view::npos) {
    body = "<![CDATA[";
    body += text;
    body += "]]>";
  } else {
    body = EscapeText(text, false);
  }
  if (IsEmptyElement(e)) {
    const std::string name(TagToken(index).View(m_text));
    const std::string insert = ">" + body + "</" + name + ">";
    const size_t slash = size_t(e.endLeft);
    ReplaceText(slash, 2, insert);
    ShiftFrom(slash + 2, int64_t(insert.size()) - 2, index);
    Element& n = m_elements[size_t(index)];
    // For an empty element a at offset 0 and the body "x", the slash at 2 gives startRight 2,
    // endLeft 4 and endRight 7.
    n.startRight = int32_t(slash);
    n.endLeft = int32_t(slash + 1 + body.size());
    n.endRight = int32_t(size_t(n.endLeft) + 2 + name.size());
    return true;
  }
  const size_t begin = size_t(e.startRight) + 1;
  const size_t end = size_t(e.endLeft);
  ReplaceText(begin, end - begin, body);
  ShiftFrom(end, int64_t(body.size()) - int64_t(end - begin), 0);
  return true;
}

bool CXmlDocument::SetAttributeAt(int index, std::string_view name, std::string_view value) {
  if (m_currentKind != 1 || !IsValidIndex(index) || !IsXmlName(name)) return false;
  const std::string escaped = EscapeText(value, true);
  Token v;
  if (FindAttribute(index, name, v)) {
    // A quoted value's range lies inside its quotes, which stay; an unquoted value gains quotes,
    // as the escaped text may need them.
    if (v.quoted) {
      ReplaceText(v.begin, v.end - v.begin, escaped);
      ShiftFrom(v.end, int64_t(escaped.size()) - int64_t(v.end - v.begin), 0);
    } else {
      const std::string quoted = "\"" + escaped + "\"";
      ReplaceText(v.begin, v.end - v.begin, quoted);
      ShiftFrom(v.end, int64_t(quoted.size()) - int64_t(v.end - v.begin), 0);
    }
    return true;
  }
  const Element& e = m_elements[size_t(index)];
  // A new attribute goes before the closing bracket, or before the slash of an empty element.
  const size_t at = IsEmptyElement(e) ? size_t(e.startRight) - 1 : size_t(e.startRight);
  std::string insert = " ";
  insert += name;
  insert += "=\"" + escaped + "\"";
  ReplaceText(at, 0, insert);
  ShiftFrom(at, int64_t(insert.size()), 0);
  return true;
}

bool CXmlDocument::SetAttributeAt(int index, std::string_view name, int value) {
  // The longest int, -2147483648, takes 11 characters and the terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  return SetAttributeAt(index, name, std::string_view(buf));
}

int CXmlDocument::RemoveElementAt(int index) {
  if (!IsValidIndex(index)) return 0;
  const int prev = PreviousSibling(index);
  Unlink(index);
  const Element e = m_elements[size_t(index)];
  const size_t begin = size_t(e.startLeft);
  const size_t end = AfterTrailingSpace(size_t(e.endRight) + 1);
  // Marking comes before the shift so that ShiftFrom passes over the removed subtree.
  MarkRemoved(index);
  ReplaceText(begin, end - begin, {});
  ShiftFrom(end, -int64_t(end - begin), 0);
  return prev;
}

bool CXmlDocument::RemoveElement() {
  if (m_currentKind != 1 || !IsValidIndex(m_currentPos)) return false;
  // The previous sibling becomes current, or 0 when the first one was removed.
  m_currentPos = RemoveElementAt(m_currentPos);
  m_childPos = 0;
  return true;
}

bool CXmlDocument::RemoveChildElement() {
  if (!IsValidIndex(m_childPos)) return false;
  m_childPos = RemoveElementAt(m_childPos);
  return true;
}

std::string CXmlDocument::GetElementMarkup(int index) const {
  if (!IsValidIndex(index)) return {};
  const Element& e = m_elements[size_t(index)];
  // The trailing space is included, so the result is the same stretch that RemoveElementAt cuts.
  const size_t end = AfterTrailingSpace(size_t(e.endRight) + 1);
  return m_text.substr(size_t(e.startLeft), end - size_t(e.startLeft));
}
