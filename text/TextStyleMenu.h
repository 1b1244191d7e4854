#pragma once
// The text-style menu ("VEXEL_IDR_TEXT_STYLE") as data: bold, italic,
// underline, colour, the alignments and the text effects, which the context
// menu of an edited text object offers as its "修饰" popup.

#include "platform/WindowServices.h"

const CMenuData& TextStyleMenu();
