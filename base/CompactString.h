#pragma once
// A string that costs one pointer while it is empty, for texts most objects
// of their kind never hold (a cell's formula or note, a text box's field
// name or menu): a table has thousands of cells, and a std::string would
// add 32 bytes to each for every such text. It reads as a const
// std::string; changes go through assignment or `edit()`.

#include <cstddef>
#include <memory>
#include <string>

class CCompactString {
 public:
  CCompactString() = default;
  CCompactString(std::string text) { Assign(std::move(text)); }
  CCompactString(const char* text) : CCompactString(std::string(text)) {}
  CCompactString(const CCompactString& other) : CCompactString(other.str()) {}
  CCompactString(CCompactString&& other) noexcept = default;
  ~CCompactString() = default;

  CCompactString& operator=(const CCompactString& other) {
    if (this != &other) Assign(other.str());
    return *this;
  }
  CCompactString& operator=(CCompactString&& other) noexcept = default;
  CCompactString& operator=(std::string text) {
    Assign(std::move(text));
    return *this;
  }
  CCompactString& operator=(const char* text) { return *this = std::string(text); }

  const std::string& str() const { return m_text ? *m_text : Empty(); }
  operator const std::string&() const { return str(); }
  bool empty() const { return !m_text || m_text->empty(); }
  size_t size() const { return m_text ? m_text->size() : 0; }
  const char* c_str() const { return str().c_str(); }
  // The text to change in place; made when there is none.
  std::string& edit() {
    if (!m_text) m_text = std::make_unique<std::string>();
    return *m_text;
  }

  friend bool operator==(const CCompactString& a, const CCompactString& b) { return a.str() == b.str(); }
  friend bool operator==(const CCompactString& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const CCompactString& a, const char* b) { return a.str() == b; }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  void Assign(std::string text) {
    if (text.empty())
      m_text.reset();
    else if (m_text)
      *m_text = std::move(text);
    else
      m_text = std::make_unique<std::string>(std::move(text));
  }

  std::unique_ptr<std::string> m_text;
};
