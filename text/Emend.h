#pragma once
// One revision mark: who inserted or deleted a piece of text, and when.

#include <cstdint>
#include <string>

#include "platform/Object.h"

enum EmendKind : uint16_t { kEmendNone = 0, kEmendDeleted = 1, kEmendInserted = 2 };

class CEmend : public CObject {
  DECLARE_SERIAL(CEmend)
 public:
  CEmend() = default;
  // A copy of another mark, or the initial values for none.
  explicit CEmend(const CEmend* source);
  CEmend(std::string user, uint16_t kind, double date) : m_strUser(std::move(user)), m_nKind(kind), m_date(date) {}
  CEmend(const CEmend&) = delete;
  CEmend& operator=(const CEmend&) = delete;

  // user (text), kind (16 bits), date (the 8 bytes of the double); every
  // stored schema has this form.
  void Serialize(CArchive& ar) override;
  // Same user and kind; the date does not count.
  bool IsEqual(const CEmend& other) const { return m_nKind == other.m_nKind && m_strUser == other.m_strUser; }

  const std::string& GetUser() const { return m_strUser; }
  uint16_t GetKind() const { return m_nKind; }
  // An OLE automation date (platform/OleDate.h).
  double GetDate() const { return m_date; }

 private:
  std::string m_strUser;
  uint16_t m_nKind = kEmendNone;
  double m_date = 0;
};
