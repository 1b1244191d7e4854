#pragma once
// What every collaborator of a text object is built on: a handle that the
// object makes when it hands an operation on, holding nothing but the object,
// so that objects made in bulk (cells) stay as small as they are. A handle
// made of a const object is const itself and answers only what leaves the
// object alone.

class CTextObj;

class CTextHandle {
 protected:
  explicit CTextHandle(CTextObj& text) : m_pText(&text) {}

  // The handle of a const object; only its const members can be called.
  template <class Handle>
  static const Handle Of(const CTextObj& text) {
    return Handle(const_cast<CTextObj&>(text));
  }

  CTextObj& Text() { return *m_pText; }
  const CTextObj& Text() const { return *m_pText; }

 private:
  CTextObj* m_pText;
};
