#pragma once
// Conversion of character and paragraph formats to and from their stored
// form, lists of attribute objects holding only the values that differ from
// the default records. Every entry is added at the head, so a stored
// character list holds its entries in the order 36, 32, 31, 29, 19, 11, 10,
// 9, 8, 7, 5, 4, 3, 2, 1 and a paragraph list in the order 35, 6, 14, 15.
// A null list is left alone.

#include "model/AttributeList.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"

void CharFormatToAttribList(const SenAttrib& format, CAttribList* list);
// Replaces the entries of the id with one holding the value, unless the value
// is the default. Answers 1 when an entry was added; ids 29 and 36 refer to
// the object or revision info as it is.
int SetCharAttribInList(CAttribList* list, int id, const CAttribValue& value);
// Sets the fields of the entries' ids, head to tail; other fields keep their
// value. Sizes that older files stored as heights read as points. Entries of
// other ids, and entries whose class does not carry the id's kind of value,
// are ignored. The format keeps its own copy of a revision info and only
// refers to an embedded object.
void AttribListToCharFormat(const CAttribList* list, SenAttrib& format);

void ParaFormatToAttribList(const RowAttrib& format, CAttribList* list);
int SetParaAttribInList(CAttribList* list, int id, int32_t value);
void AttribListToParaFormat(const CAttribList* list, RowAttrib& format);
