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

// Empty from load until set.
void SetRecordCondition(const std::string& text);
// The host's condition: "field = value" pairs joined by " And ", a field a
// name (letters, digits, "_" and two-byte characters, not a digit first), a
// value a number, a text in single quotes with its quotes doubled, or a bare
// text up to the next " And ". Stored with every text quoted, so that a value
// stays one value wherever the answering host puts it; anything else is
// refused (false) and keeps the old condition, and an empty text clears it.
bool SetFieldRequestCondition(const std::string& text);
const std::string& GetSharedRecordCondition();
