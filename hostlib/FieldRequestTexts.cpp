#include "hostlib/FieldRequestTexts.h"

namespace {

std::string& Reply() {
  static std::string reply;
  return reply;
}

std::string& RecordCondition() {
  static std::string condition;
  return condition;
}

}  // namespace

void SetFieldValueReply(const std::string& text) { Reply() = text; }

const std::string& GetFieldValueReply() { return Reply(); }

void ClearFieldValueReply() { Reply().clear(); }

void SetRecordCondition(const std::string& text) { RecordCondition() = text; }

const std::string& GetSharedRecordCondition() { return RecordCondition(); }
