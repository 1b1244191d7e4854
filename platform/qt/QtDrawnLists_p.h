#pragma once
// Combo boxes and list boxes whose control class draws them: the closed box
// painted by the class, each item of the list drawn by it, and the list's
// opening, highlight and closing handed to the dialog.

#include <QImage>
#include <functional>

class CDialog;
class CDib;
class QComboBox;
class QListWidget;
class QWidget;

QImage ImageOfDib(const CDib& dib);

// A combo box for control `id`, choosing through the dialog.
QComboBox* MakeDrawnComboBox(CDialog& dialog, int id, std::function<void()> afterAction, QWidget* parent);
// Has the control's class draw the list's items.
void DrawListItemsByClass(QListWidget& list, CDialog& dialog, int id);
