#pragma once
// Which property sheet each kind of object shows: its caption, its pages in
// order and what its appearance page offers. Every sheet of a document
// object is composed here, so that the kinds can be read side by side.

#include "model/DocumentUi.h"

enum class ObjectSheetKind {
  kTable,  // while its cells are not being edited
  kCells,  // the cells of the table being edited
  // Text boxes, header and footer bands, square seals, one-line texts; a box
  // with a frame shape has no double lines, picture or sides.
  kTextBox,
  kShapedTextBox,
  kChartPart,  // a chart's title or legend, from the view's command
  kLine,
  kArrowLine,
  kCircle,
  kRectangle,  // and a chart's data bar
  // A shape drawn in a rectangle: only the plain outline (shape 0) takes a
  // picture.
  kPlainShape,
  kShape,
  kPresetShape,  // a text holding shape
  kPicture,      // framed and metafile pictures
  kChartFrame,
  kPolygon,
  kOpenPolyline,
  kRegularPolygon,
  kButton,
  kRoundSeal,
  kBase,  // groups, OLE objects and every object without a sheet of its own
};

const SObjectSheet& ObjectSheetFor(ObjectSheetKind kind);
