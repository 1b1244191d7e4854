#pragma once

#include <stdexcept>
#include <string>

// Raised by the archive for bytes that do not form a valid record. Readers of
// documents, clipboard data and downloads catch it where the command runs.
class CArchiveException : public std::runtime_error {
 public:
  enum Cause {
    generic,
    endOfFile,   // the data ends inside a record, or a count or length exceeds it
    badIndex,    // a reference to an object or class that was never read
    badClass,    // an unknown class, or an object of a class the reader did not expect
    badSchema,   // a schema the reader does not know
    tooDeep,     // objects nested deeper than any document holds
  };

  CArchiveException(Cause cause, const std::string& detail)
      : std::runtime_error(detail), m_cause(cause) {}

  Cause m_cause;
};
