#pragma once
// The revision marks of one run, oldest first; the newest decides how the run
// is shown. Owned by the character format that refers to it (in practice the
// run); the attribute that carries it in a stored list only refers to it.

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "text/Emend.h"

class CEmendInfo : public CObject {
  DECLARE_SERIAL(CEmendInfo)
 public:
  CEmendInfo() = default;
  // A deep copy: a new mark for every mark, in order.
  CEmendInfo(const CEmendInfo& source);
  CEmendInfo& operator=(const CEmendInfo&) = delete;
  // Deletes the marks, last to first.
  ~CEmendInfo() override;

  // Always written as schema 2, the marks as an object array. Schema 1 held
  // one inline mark (user, kind, date), schema 0 nothing.
  void Serialize(CArchive& ar) override;

  int GetCount() const { return int(m_marks.size()); }
  CEmend* GetAt(int index) const;
  CEmend* GetLastEmend() const { return m_marks.empty() ? nullptr : m_marks.back().get(); }
  CEmend* GetFirstEmend() const { return m_marks.empty() ? nullptr : m_marks.front().get(); }
  CEmend* FindByUser(const std::string& user) const;
  int GetKindByUser(const std::string& user) const;
  double GetDateByUser(const std::string& user) const;
  std::string GetUserAt(int index) const;

  // False for none; else the same number of marks, equal one by one.
  bool IsEqual(const CEmendInfo* other) const;
  // A later change replaces a deletion mark; an insertion keeps its mark.
  void AddEmend(const std::string& user, uint16_t kind, double date);
  // The tooltip of the newest mark, such as "A, 2024-3-5 9:7删除的内容"
  // (no leading zeros); empty without marks or for a mark of another kind.
  std::string GetTipText() const;

 private:
  std::vector<std::unique_ptr<CEmend>> m_marks;
};
