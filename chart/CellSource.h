#pragma once
// How chart values find the cell they come from: by the cell's full
// reference, whatever the case of the letters in the stored source.

#include <string>

class CTableCell;
class CViewServices;

bool SourceNamesCell(CViewServices* view, const std::string& source, const CTableCell& cell);
