// Where a window opens: a position and size restored from the settings store
// may come from a larger screen or a monitor that is gone, so every window is
// placed inside the available area of a screen (moved, and shrunk when it is
// larger), its frame included. Also the stored placement of windows that keep
// it in values of their own (the script window): position, size, whether it
// was maximised and the arrangement of its splitter.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QSplitter;
class QWidget;

namespace hyd {

// `frame` (a window with its frame) moved, and shrunk down to `minimum`, so
// that it lies inside `available`. A window that cannot shrink enough keeps
// its top-left corner, and with it the title bar, on the screen.
QRect FitWithin(const QRect& frame, const QRect& available, const QSize& minimum = {});

// Places the top-level `window` with its frame's top-left corner at
// `position` and the client size `clientSize`, fitted into `available`; when
// that is null, into the available area of the screen that holds most of it
// (the primary screen when none does).
void PlaceWithinScreen(QWidget& window, const QPoint& position, const QSize& clientSize, const QRect& available = {});

// The placement stored under `keyPath` (values "Left", "Top", "Width",
// "Height", "Maximised", "Splitter"): applied to `window` within the screen,
// or, when none is stored, `defaultClientSize` centred on it. `splitter` may be null.
void RestoreWindowPlacement(QWidget& window, const QString& keyPath, QSplitter* splitter, const QSize& defaultClientSize);
// Stores the placement of `window`; a maximised window keeps its last normal
// position and size. Failures of the store are not reported.
void StoreWindowPlacement(const QWidget& window, const QString& keyPath, const QSplitter* splitter) noexcept;

}  // namespace hyd
