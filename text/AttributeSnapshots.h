#pragma once
// The formats that the format undo records keep: the character format of one
// run or the paragraph format of one row, with the extent it covered as
// linear indexes over the body-text chain. Never stored in a file.

#include "platform/Object.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"

class CUndoSenAttribData : public CObject {
  DECLARE_SERIAL(CUndoSenAttribData)
 public:
  CUndoSenAttribData() = default;
  CUndoSenAttribData(int start, int end, const SenAttrib& format) : m_nStart(start), m_nEnd(end), m_format(format) {}

  int m_nStart = 0;
  int m_nEnd = 0;
  SenAttrib m_format;
};

class CUndoRowAttribData : public CObject {
  DECLARE_SERIAL(CUndoRowAttribData)
 public:
  CUndoRowAttribData() = default;
  CUndoRowAttribData(int start, int end, const RowAttrib& format) : m_nStart(start), m_nEnd(end), m_format(format) {}

  int m_nStart = 0;
  int m_nEnd = 0;
  RowAttrib m_format;
};
