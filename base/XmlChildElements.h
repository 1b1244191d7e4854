#pragma once
// How the readers of the XML document form walk their element. A walk over
// an element's children hands each reader its element as the current child;
// the reader steps into it, visits its children by tag and text, and steps
// out again, so that the walk that called it goes on after it.

#include <string>

#include "base/XmlDocument.h"

template <class Visit>
void ForEachChildElement(CXmlDocument& xml, Visit visit) {
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) visit(xml.GetChildTagName(), xml.GetChildData());
  xml.StepOut();
}
