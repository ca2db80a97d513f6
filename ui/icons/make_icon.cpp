// Draws the program's icon: a white ledger sheet with ruled lines and a
// blue water drop over its lower left corner, on a dark teal rounded square.
// The PNG files are committed beside this file; the program carries them as
// Qt resources (ui/icons/icons.qrc, the window icon) and `cmake --install`
// puts them into the hicolor icon theme. This tool only makes them again when
// their look changes; it is not part of the build. Run from this folder:
//
//   g++ -std=c++20 -fPIC make_icon.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_icon
//   QT_QPA_PLATFORM=offscreen /tmp/make_icon .
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

// Everything is drawn on a 256-unit square and scaled.
QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);

  // Background: a rounded square, dark teal to blue.
  QLinearGradient background(0, 0, 0, 256);
  background.setColorAt(0, QColor(0x17, 0x6B, 0x87));
  background.setColorAt(1, QColor(0x0E, 0x3F, 0x5C));
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

  // The ledger sheet with a folded corner.
  QPainterPath sheet;
  sheet.moveTo(92, 40);
  sheet.lineTo(184, 40);
  sheet.lineTo(216, 72);
  sheet.lineTo(216, 216);
  sheet.lineTo(92, 216);
  sheet.closeSubpath();
  p.setBrush(QColor(0xFB, 0xFA, 0xF5));
  p.drawPath(sheet);
  QPainterPath fold;
  fold.moveTo(184, 40);
  fold.lineTo(184, 72);
  fold.lineTo(216, 72);
  fold.closeSubpath();
  p.setBrush(QColor(0xC9, 0xD6, 0xDC));
  p.drawPath(fold);

  // Ruled lines: the records; the first is the header, darker.
  p.setBrush(QColor(0x0E, 0x3F, 0x5C));
  p.drawRect(QRectF(110, 88, 88, 14));
  p.setBrush(QColor(0x7A, 0x9C, 0xAB));
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(132, 118 + i * 24, 66, 10));

  // The water drop, with a white rim so it stands off the sheet.
  QPainterPath drop;
  drop.moveTo(82, 92);
  drop.cubicTo(82, 92, 142, 158, 142, 188);
  drop.cubicTo(142, 222, 114, 240, 82, 240);
  drop.cubicTo(50, 240, 22, 222, 22, 188);
  drop.cubicTo(22, 158, 82, 92, 82, 92);
  p.setPen(QPen(QColor(0xFB, 0xFA, 0xF5), 10));
  QLinearGradient water(40, 120, 130, 240);
  water.setColorAt(0, QColor(0x4F, 0xC3, 0xF7));
  water.setColorAt(1, QColor(0x02, 0x77, 0xBD));
  p.setBrush(water);
  p.drawPath(drop);
  // A highlight.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawEllipse(QRectF(46, 176, 18, 30));
  p.end();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString file = QStringLiteral("%1/hyd_to_ledgra-%2.png").arg(folder).arg(size);
    if (!DrawIcon(size).save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
