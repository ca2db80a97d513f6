// The shell layer's small menu: open, open with, properties. It pops up at a
// screen point, sets the application hint while the mouse is over an entry and
// clears it when it closes.
#pragma once

#include <QPoint>
#include <QStringList>

class QWidget;

namespace hyd {

// Shows the menu for `items` at `point` (global coordinates) and waits until it
// closes. Returns the chosen entry's command number (offset + 1), 0 when it
// closed without a choice, -1 when no menu can be shown (no widget application).
int PopUpShellMenu(const QStringList& items, QWidget* owner, const QPoint& point);

}  // namespace hyd
