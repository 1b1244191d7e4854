#pragma once
// A page of the object property sheet: its caption, its controls and the data
// exchange between its members and those controls. The sheet shows its pages
// and exchanges their data when it opens and when it closes with OK.

#include <string>
#include <vector>

#include "platform/DialogTemplate.h"

class CDataExchange;

class CObjPropertyPage {
 public:
  virtual ~CObjPropertyPage() = default;
  // UTF-8, as template texts are.
  virtual std::string GetCaption() const = 0;
  // In dialog units, relative to the page's top-left corner.
  virtual std::vector<SDlgControl> Controls() const = 0;
  virtual CSize GetSize() const = 0;
  virtual void DoDataExchange(CDataExchange& dx) = 0;
};
