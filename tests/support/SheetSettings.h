#pragma once
// One group of a work sheet's settings changed the way a command changes it:
// read whole, edited, written back whole. A refusal by the sheet fails the
// test, for a test sheet must be one the file reader would take.

#include <gtest/gtest.h>

#include "model/WorkForm.h"

template <class Edit>
void EditPageSetup(CWorkForm& sheet, Edit edit) {
  SPageSetup setup = sheet.GetPageSetup();
  edit(setup);
  if (!sheet.SetPageSetup(setup)) ADD_FAILURE() << "the sheet refused the page setup";
}

template <class Edit>
void EditColumnSetup(CWorkForm& sheet, Edit edit) {
  SColumnSetup columns = sheet.GetColumnSetup();
  edit(columns);
  if (!sheet.SetColumnSetup(columns)) ADD_FAILURE() << "the sheet refused the columns";
}

template <class Edit>
void EditWatermark(CWorkForm& sheet, Edit edit) {
  SWatermark watermark = sheet.GetWatermark();
  edit(watermark);
  sheet.SetWatermark(watermark);
}

template <class Edit>
void EditPageNumbering(CWorkForm& sheet, Edit edit) {
  SPageNumbering numbering = sheet.GetPageNumbering();
  edit(numbering);
  sheet.SetPageNumbering(numbering);
}
