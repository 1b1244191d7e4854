#pragma once
// The sample the font page previews, set by the host for the whole library
// (GB2312 bytes); empty until the host sets one.

#include <string>

const std::string& GetFontPreviewText();
void SetFontPreviewText(std::string textGb);
