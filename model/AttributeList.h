#pragma once
// Lists of attribute objects: a run's or row's stored format, the text-box
// list of a text object, undo snapshots. The list owns its attribute objects,
// never what a CAttrib_FollowObj or CAttrib_Emend merely refers to. Stored as
// an object list: a count, then one object record each.

#include <memory>
#include <vector>

#include "model/Attribute.h"

class CArchive;

// Head first.
using CAttribList = std::vector<std::unique_ptr<CAttribute>>;

// Removes and deletes every attribute whose id equals the low 16 bits of
// `id`; the order of the others is kept.
void RemoveAttrib(CAttribList& list, int id);
// The first attribute of the id, null when none.
CAttribute* FindAttrib(const CAttribList& list, int id);
void AddAttribAtHead(CAttribList& list, std::unique_ptr<CAttribute> attribute);

void WriteAttribList(CArchive& ar, const CAttribList& list);
// Appends the stored entries in order; an entry that is not an attribute
// object fails the load with a bad-class error.
void ReadAttribList(CArchive& ar, CAttribList& list);
