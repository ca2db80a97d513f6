// Windows placed inside the screen (see windowplacement.h).
#include "windowplacement.h"

#include "foundation/registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace hyd {

namespace {

// Value names under the placement key. RestoreWindowPlacement reads the same names that
// StoreWindowPlacement writes, so changing one of them orphans every placement already stored.
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMaximised = QStringLiteral("Maximised");
const QString kSplitter = QStringLiteral("Splitter");

// The frame the window manager puts around `window`: known once it has been
// shown, before that a typical desktop's title bar and border.
QMargins FrameMargins(const QWidget& window) {
  // A window with no native handle yet, or one whose margins are still zero, has no known frame,
  // so both cases fall through to the estimate.
  if (const QWindow* handle = window.windowHandle()) {
    const QMargins known = handle->frameMargins();
    if (!known.isNull()) return known;
  }
  return QMargins(4, 30, 4, 4);
}

// The available area of the screen that holds most of `frame`, else the primary screen's.
QRect AvailableAreaFor(const QRect& frame) {
  // Picks the screen whose available area overlaps `frame` most. The product is qint64 so that
  // large areas cannot overflow int. The strict `>` keeps the earlier screen on a tie.
  QRect best;
  qint64 bestArea = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->availableGeometry().intersected(frame);
    const qint64 area = qint64(common.width()) * common.height();
    if (area > bestArea) {
      bestArea = area;
      best = screen->availableGeometry();
    }
  }
  // A frame that touches no screen leaves every overlap at 0 and `best` null. With no primary
  // screen either, the null rect makes FitWithin return the frame unchanged.
  if (best.isNull() && QGuiApplication::primaryScreen()) best = QGuiApplication::primaryScreen()->availableGeometry();
  return best;
}

}  // namespace

QRect FitWithin(const QRect& frame, const QRect& available, const QSize& minimum) {
  if (available.isEmpty()) return frame;
  // The minimum is applied last and wins, so `size` can still exceed `available`. For example,
  // frame (1500,100) 1000x800 in available (0,0) 1920x1040 keeps 1000x800, and left becomes max(0,
  // min(1500, 920)) = 920 while top stays 100.
  const QSize size = frame.size().boundedTo(available.size()).expandedTo(minimum);
  // When `size` is wider than the area, the inner bound falls left of `available.left()` and the
  // outer max pins the corner there.
  const int left = std::max(available.left(), std::min(frame.left(), available.left() + available.width() - size.width()));
  const int top = std::max(available.top(), std::min(frame.top(), available.top() + available.height() - size.height()));
  return QRect(QPoint(left, top), size);
}

void PlaceWithinScreen(QWidget& window, const QPoint& position, const QSize& clientSize, const QRect& available) {
  const QMargins margins = FrameMargins(window);
  const QRect frame(position, clientSize.grownBy(margins));
  const QRect area = available.isNull() ? AvailableAreaFor(frame) : available;
  // The widget's minimum is a client size, so it is grown by the margins to compare frame with
  // frame.
  const QRect fitted = FitWithin(frame, area, window.minimumSize().grownBy(margins));
  window.move(fitted.topLeft());
  window.resize(fitted.size().shrunkBy(margins));
}

void RestoreWindowPlacement(QWidget& window, const QString& keyPath, QSplitter* splitter, const QSize& defaultClientSize) {
  const RegistryKey key(keyPath);
  QSize size = defaultClientSize;
  QPoint position;
  // Only a stored width and height count as a stored placement. A missing "Left" or "Top" then
  // reads as ReadInteger's default.
  if (key.ValueExists(kWidth) && key.ValueExists(kHeight)) {
    size = QSize(key.ReadInteger(kWidth, size.width()), key.ReadInteger(kHeight, size.height()));
    position = QPoint(key.ReadInteger(kLeft), key.ReadInteger(kTop));
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize frame = size.grownBy(FrameMargins(window));
    const QRect area = screen->availableGeometry();
    // For example, a 1920x1040 area and an 800x600 client with the fallback margins (808x634) give
    // (556,203). The max(0, …) puts an oversized window at the area's corner.
    position = area.topLeft() + QPoint(std::max(0, (area.width() - frame.width()) / 2),
                                       std::max(0, (area.height() - frame.height()) / 2));
  }
  PlaceWithinScreen(window, position, size);
  // Maximising after the placement leaves the fitted geometry as the one the window returns to.
  if (key.ReadBool(kMaximised, false)) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  // A missing value decodes to an empty array.
  if (splitter) splitter->restoreState(QByteArray::fromHex(key.ReadString(kSplitter).toLatin1()));
}

void StoreWindowPlacement(const QWidget& window, const QString& keyPath, const QSplitter* splitter) noexcept {
  try {
    RegistryKey key(keyPath);
    const bool maximised = window.isMaximized();
    if (!maximised) {
      // x() and y() are the frame's corner and width() and height() the client size, the same pair
      // that RestoreWindowPlacement hands to PlaceWithinScreen.
      key.WriteInteger(kLeft, window.x());
      key.WriteInteger(kTop, window.y());
      key.WriteInteger(kWidth, window.width());
      key.WriteInteger(kHeight, window.height());
    }
    key.WriteBool(kMaximised, maximised);
    if (splitter) key.WriteString(kSplitter, QString::fromLatin1(splitter->saveState().toHex()));
    // Flush sits inside the try, so its failure is swallowed like the writes'.
    key.Flush();
  } catch (...) {
    // A placement that cannot be stored costs only the placement.
  }
}

}  // namespace hyd
