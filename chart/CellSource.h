#pragma once
// How chart values find the cell they come from: by the cell's full
// reference, whatever the case of the letters in the stored source.

#include <string>
#include <string_view>

class CTableCell;
class CViewServices;

// The full reference of the cell, as sources name it; taken once for all
// the values a change passes.
std::string CellSourceName(CViewServices* view, const CTableCell& cell);
bool SourceNamesCell(std::string_view source, std::string_view cellName);
