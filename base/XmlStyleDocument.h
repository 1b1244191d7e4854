#pragma once

#include "base/XmlDocument.h"

// The reviewer-style table and the remote record exchange use the XML
// document under this name; it behaves the same.
class CXmlStyleDocument : public CXmlDocument {
 public:
  CXmlStyleDocument();
  ~CXmlStyleDocument() override;
};
