/*
 * Parses a null text on construction, so ParseText has run before first use.
 */
#include "base/XmlStyleDocument.h"

CXmlStyleDocument::CXmlStyleDocument() { ParseText(nullptr); }

CXmlStyleDocument::~CXmlStyleDocument() = default;
