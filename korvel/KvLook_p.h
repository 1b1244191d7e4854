#pragma once
// The run time's own look: the visual styles (palette, font and widget style,
// fixed, so that a form looks the same on every machine and its golden image
// holds) and the icons that trees and tool bars show by index.

#include <QIcon>

class QWidget;

// Styles 1 and 3 as the program asks for them; any other number, the plain look.
void KvApplyLook(QWidget* window, int style);
// The icon of an index; an empty icon for a negative one.
const QIcon& KvIcon(int index);
