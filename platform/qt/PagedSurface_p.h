#pragma once
// A printer's target: pages drawn one after another into a print job.

#include <QString>

#include "platform/DCSurface_p.h"

class CPagedSurface : public CDCSurface {
 public:
  bool IsPrinter() const override { return true; }
  // The document's name, given before the job begins.
  virtual void SetTitle(const QString& title) = 0;
  virtual bool Begin() = 0;
  virtual bool NewPage() = 0;
  // Writes what was drawn; false when the job could not be written whole.
  virtual bool End() = 0;
  // Ends the job so that none of it is printed.
  virtual void Abort() { End(); }
  virtual bool Active() const = 0;
};
