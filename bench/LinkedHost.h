#pragma once
// The library linked into a benchmark, used by korvel's host library as if
// loaded: one unit on a form, for commands called by index beside the unit's
// own methods.

#include <QWidget>

#include "hostlib/HostCalls.h"
#include "hostlib/LibraryDescriptor.h"
#include "korvel/HostServices.h"
#include "korvel/HostUnit.h"
#include "korvel/SupportLibrary.h"

struct SLinkedHost {
  explicit SLinkedHost(int width = 640, int height = 480) {
    library.Use(*GetNewInf(), &CHostServices::Notify);
    form.resize(width, height);
    unit.Create(&form, {}, false);
  }
  CHostServices services;
  CSupportLibrary library;
  QWidget form;
  CHostUnit unit{library, services, services.NewWindowId(), 1};
};
