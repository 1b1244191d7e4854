#pragma once
// The process-wide texts of the field-value request, shared by every unit of
// the library: the reply the host sets while the request's event runs, and
// the record condition the formula language's record lookup sends.

#include <string>

// The host answers a field-value request by setting this during its event;
// no host command sets it yet, so the library's own callers do.
void SetFieldValueReply(const std::string& text);
const std::string& GetFieldValueReply();
void ClearFieldValueReply();

// Empty from load until set; nothing in the library sets it.
void SetRecordCondition(const std::string& text);
const std::string& GetSharedRecordCondition();
