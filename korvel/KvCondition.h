#pragma once
// A record condition as the database library takes it: terms of a column,
// an operator and a value, joined by And and Or (And binding closer, as in
// SQL). It renders to statement text in which every name is quoted and every
// value is a parameter, so that no value changes what the statement does.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "korvel/KvDate.h"

// What a parameter binds: nothing, an integer, a number or UTF-8 text.
using KvValue = std::variant<std::monostate, int64_t, double, std::string>;

enum class EKvOperator { kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual, kLike };
enum class EKvJoin { kAnd, kOr };

struct SKvTerm {
  EKvJoin join = EKvJoin::kAnd;  // to the term before; ignored on the first
  std::string column;
  EKvOperator op = EKvOperator::kEqual;
  KvValue value;
  friend bool operator==(const SKvTerm&, const SKvTerm&) = default;
};

class CKvCondition {
 public:
  CKvCondition() = default;
  CKvCondition(std::string column, EKvOperator op, KvValue value) { And(std::move(column), op, std::move(value)); }

  CKvCondition& And(std::string column, EKvOperator op, KvValue value);
  CKvCondition& Or(std::string column, EKvOperator op, KvValue value);

  bool IsEmpty() const { return m_terms.empty(); }
  const std::vector<SKvTerm>& Terms() const { return m_terms; }

  // `"column" = ? AND ...`; empty for no terms. The values, in the order of
  // the parameters, go to `values`.
  std::string Sql(std::vector<KvValue>& values) const;

  friend bool operator==(const CKvCondition&, const CKvCondition&) = default;

 private:
  std::vector<SKvTerm> m_terms;
};

// A name in double quotes, inner quotes doubled.
std::string KvQuotedName(const std::string& name);
// A truth value as stored (1 or 0), a date as its ISO text.
KvValue KvBool(bool value);
KvValue KvDate(const SKvDateTime& value);

// Reads a record condition as a program's own expression gives it, for
// example `检查号 = 5 And [姓名] Like '张%'`: names bare or in brackets,
// values as quoted text ('' or "" inside), numbers, True and False, or a
// #date#. Anything else (parentheses, functions, a second operator) is
// refused with the reason in `error`, so no text outside reaches a statement.
bool KvParseRecordCondition(const std::string& text, CKvCondition& condition, std::string& error);
