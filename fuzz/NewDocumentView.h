#pragma once
// A new document's first sheet in a view of its own, which the readers that
// fill a document read into.

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

struct SNewDocumentView {
  SNewDocumentView() {
    if (doc.NewDocument() == 0) __builtin_trap();
    view.SetDocData(&doc);
    view.SetCurrentWorkForm(doc.GetWorkForm(0));
    view.SetCurrentPage(doc.GetWorkForm(0)->GetPage(0), 0);
  }
  CVexelData doc;
  CViewServices view;
};
