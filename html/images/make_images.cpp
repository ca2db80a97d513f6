// Draws the site images that FinishPage writes into a generated site's
// "images" folder: two background tiles (JPEG) and four small pictures (GIF).
// The pictures are committed beside this file and compiled into the program as
// Qt resources (html/site.qrc); this tool only makes them again when their look
// changes. It is not part of the build. Run from this folder:
//
//   g++ -std=c++20 -fPIC make_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_images
//   QT_QPA_PLATFORM=offscreen /tmp/make_images .
//
// Qt writes JPEG but not GIF, so the GIF files are encoded here (GIF89a, one
// frame, LZW, an optional transparent colour).
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

// Page colours: the cream of the tables (#FFF3E6) and a warm dark red for marks.
const QColor kCream(0xFF, 0xF3, 0xE6);
const QColor kMark(0x99, 0x33, 0x00);

class BitWriter {
 public:
  void Put(int code, int width) {
    m_buffer |= static_cast<unsigned long>(code) << m_bits;
    m_bits += width;
    while (m_bits >= 8) {
      m_bytes.push_back(static_cast<char>(m_buffer & 0xFF));
      m_buffer >>= 8;
      m_bits -= 8;
    }
  }
  QByteArray Finish() {
    if (m_bits > 0) m_bytes.push_back(static_cast<char>(m_buffer & 0xFF));
    return m_bytes;
  }

 private:
  QByteArray m_bytes;
  unsigned long m_buffer = 0;
  int m_bits = 0;
};

QByteArray Lzw(const std::vector<int>& pixels, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  BitWriter out;
  std::map<std::pair<int, int>, int> table;
  int next = end + 1;
  int width = minCodeSize + 1;
  out.Put(clear, width);
  int prefix = pixels.front();
  for (size_t i = 1; i < pixels.size(); ++i) {
    const int pixel = pixels[i];
    const auto found = table.find({prefix, pixel});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    out.Put(prefix, width);
    if (next < 4096) {
      table[{prefix, pixel}] = next++;
      if (next > (1 << width) && width < 12) ++width;
    } else {
      out.Put(clear, width);
      table.clear();
      next = end + 1;
      width = minCodeSize + 1;
    }
    prefix = pixel;
  }
  out.Put(prefix, width);
  out.Put(end, width);
  return out.Finish();
}

void PutWord(QByteArray& bytes, int value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

// One-frame GIF89a of `image` (at most 256 colours after conversion);
// `transparent` marks that colour transparent when it occurs.
QByteArray EncodeGif(const QImage& source, const QColor& transparent = QColor()) {
  const QImage image = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  QList<QRgb> colours = image.colorTable();
  int bits = 1;
  while ((1 << bits) < colours.size()) ++bits;
  while (colours.size() < (1 << bits)) colours.append(qRgb(0, 0, 0));

  QByteArray gif("GIF89a");
  PutWord(gif, image.width());
  PutWord(gif, image.height());
  gif.append(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)));
  gif.append('\0');
  gif.append('\0');
  for (QRgb c : colours) {
    gif.append(static_cast<char>(qRed(c)));
    gif.append(static_cast<char>(qGreen(c)));
    gif.append(static_cast<char>(qBlue(c)));
  }
  int transparentIndex = -1;
  if (transparent.isValid())
    for (int i = 0; i < colours.size(); ++i)
      if ((colours[i] & 0xFFFFFF) == (transparent.rgb() & 0xFFFFFF)) transparentIndex = i;
  if (transparentIndex >= 0) {
    gif.append("\x21\xF9\x04\x01", 4);
    PutWord(gif, 0);
    gif.append(static_cast<char>(transparentIndex));
    gif.append('\0');
  }
  gif.append('\x2C');
  PutWord(gif, 0);
  PutWord(gif, 0);
  PutWord(gif, image.width());
  PutWord(gif, image.height());
  gif.append('\0');
  const int minCodeSize = bits < 2 ? 2 : bits;
  gif.append(static_cast<char>(minCodeSize));
  std::vector<int> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixelIndex(x, y));
  const QByteArray data = Lzw(pixels, minCodeSize);
  for (int at = 0; at < data.size(); at += 255) {
    const QByteArray block = data.mid(at, 255);
    gif.append(static_cast<char>(block.size()));
    gif.append(block);
  }
  gif.append('\0');
  gif.append('\x3B');
  return gif;
}

bool Save(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// A quiet paper tile: the cream with a faint diagonal weave.
QImage PaperTile(const QColor& base, const QColor& thread) {
  QImage tile(48, 48, QImage::Format_RGB32);
  tile.fill(base);
  QPainter p(&tile);
  p.setPen(QPen(thread, 1));
  for (int k = -48; k < 96; k += 6) p.drawLine(k, 0, k + 48, 48);
  return tile;
}

QImage Badge(const QString& text, const QColor& fill, const QColor& ink) {
  QImage badge(80, 15, QImage::Format_RGB32);
  badge.fill(fill);
  QPainter p(&badge);
  p.setPen(ink);
  p.drawRect(0, 0, badge.width() - 1, badge.height() - 1);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  font.setBold(true);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.drawText(badge.rect(), Qt::AlignCenter, text);
  return badge;
}

QImage CopyrightMark() {
  QImage mark(15, 15, QImage::Format_RGB32);
  mark.fill(Qt::white);
  QPainter p(&mark);
  p.setPen(QPen(kMark, 1));
  p.drawEllipse(1, 1, 12, 12);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  font.setBold(true);
  font.setStyleStrategy(QFont::NoAntialias);
  p.setFont(font);
  p.drawText(QRect(1, 1, 13, 13), Qt::AlignCenter, QStringLiteral("C"));
  return mark;
}

QImage BackArrow() {
  QImage arrow(24, 20, QImage::Format_RGB32);
  arrow.fill(Qt::white);
  QPainter p(&arrow);
  p.setPen(QPen(kMark, 1));
  p.setBrush(QColor(0xE0, 0x70, 0x20));
  const QPolygonF shape({QPointF(1, 10), QPointF(11, 1), QPointF(11, 6), QPointF(22, 6), QPointF(22, 14),
                         QPointF(11, 14), QPointF(11, 19)});
  p.drawPolygon(shape);
  return arrow;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  bool ok = true;
  ok &= PaperTile(kCream, QColor(0xF8, 0xEA, 0xD8)).save(dir + QStringLiteral("/background.jpg"), "JPG", 85);
  ok &= PaperTile(QColor(0xFF, 0xEE, 0xA8), QColor(0xF7, 0xE2, 0x90))
            .save(dir + QStringLiteral("/background_zluta.jpg"), "JPG", 85);
  ok &= Save(dir + QStringLiteral("/Copyright.gif"), EncodeGif(CopyrightMark(), Qt::white));
  ok &= Save(dir + QStringLiteral("/Tablerix.gif"),
             EncodeGif(Badge(QStringLiteral("Tablerix"), QColor(0x1F, 0x4E, 0x8C), Qt::white)));
  ok &= Save(dir + QStringLiteral("/VARTEK.gif"), EncodeGif(Badge(QStringLiteral("VARTEK"), kCream, kMark)));
  ok &= Save(dir + QStringLiteral("/back_ani.gif"), EncodeGif(BackArrow(), Qt::white));
  return ok ? 0 : 1;
}
