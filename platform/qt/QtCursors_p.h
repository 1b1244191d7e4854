#pragma once
#include <QCursor>
#include <QImage>
#include <string>

#include "platform/WindowServices.h"

// The Qt cursor of a system or library cursor; library cursors are drawn here.
QCursor ToQCursor(const CCursorId& id);
// The picture of a library cursor (null image for an unknown name).
QImage LibraryCursorImage(const std::string& name, QPoint* hotSpot = nullptr);
