/*
 * Small text operations. ReplaceAll and PadLeft work on QString alone. FoldAccents works on the
 * ANSI bytes of a text: a 256-entry byte map is built once from kFoldTable through the code page,
 * then applied to each byte of the encoded text before decoding it back.
 */
#include "texthelpers.h"

#include "regional.h"

#include <array>

namespace hyd {

QString ReplaceAll(const QString& text, const QString& from, const QString& to) {
  // An empty pattern would match at every position, so the text is returned unchanged.
  if (from.isEmpty()) return text;
  QString result;
  result.reserve(text.size());
  qsizetype position = 0;
  while (true) {
    const qsizetype found = text.indexOf(from, position, Qt::CaseSensitive);
    if (found < 0) break;
    result += QStringView(text).mid(position, found - position);
    result += to;
    // The search resumes after the match, never inside inserted text. For example,
    // ReplaceAll("aaa", "aa", "a") matches at 0, continues at 2 and gives "aa".
    position = found + from.size();
  }
  result += QStringView(text).mid(position);
  return result;
}

QString PadLeft(const QString& text, QChar fill, int length) {
  if (text.size() >= length) return text;
  // PadLeft("7", '0', 3) gives "007"; a longer text is returned uncut.
  return QString(length - text.size(), fill) + text;
}

namespace {

// Source letter -> target byte, in the order of the old routine's table.
struct FoldPair {
  char16_t source;
  unsigned char target;
};
constexpr std::array<FoldPair, 46> kFoldTable{{
    {u'Č', 'C'},  {u'ü', 0x81}, {u'é', 'e'},  {u'ď', 'd'},  {u'ä', 0x84}, {u'Ď', 'D'},
    {u'Ť', 'T'},  {u'č', 'c'},  {u'ě', 'e'},  {u'Ě', 'E'},  {u'Ĺ', 'L'},  {u'Í', 'I'},
    {u'ľ', 'l'},  {u'ĺ', 'l'},  {u'Ä', 0x8E}, {u'Á', 'A'},  {u'É', 'E'},  {u'ž', 'z'},
    {u'Ž', 'Z'},  {u'ô', 0x93}, {u'ö', 0x94}, {u'Ó', 'O'},  {u'ů', 'u'},  {u'Ú', 'U'},
    {u'ý', 'y'},  {u'Ö', 0x99}, {u'Ü', 0x9A}, {u'Š', 'S'},  {u'Ľ', 'L'},  {u'Ý', 'Y'},
    {u'Ř', 'R'},  {u'ť', 't'},  {u'á', 'a'},  {u'í', 'i'},  {u'ó', 'o'},  {u'ú', 'u'},
    {u'ň', 'n'},  {u'Ň', 'N'},  {u'Ů', 'U'},  {u'Ô', 'U'},  {u'š', 's'},  {u'ř', 'r'},
    {u'ŕ', 'r'},  {u'Ŕ', 'R'},  {u'/', 0xAC}, {u'§', 0xAD},
}};

// Byte-to-byte map built from the table through the code page, first pair wins.
std::array<unsigned char, 256> BuildFoldMap() {
  std::array<unsigned char, 256> map{};
  std::array<bool, 256> set{};
  for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(i);
  for (const auto& pair : kFoldTable) {
    const QByteArray encoded = regional::ToAnsi(QString(QChar(pair.source)));
    // Only letters that encode as a single byte can enter the byte map.
    if (encoded.size() != 1) continue;
    const auto source = static_cast<unsigned char>(encoded[0]);
    // When two letters encode to one byte, the earlier pair in the table decides.
    if (!set[source]) {
      map[source] = pair.target;
      set[source] = true;
    }
  }
  return map;
}

}  // namespace

QString FoldAccents(const QString& text) {
  static const std::array<unsigned char, 256> map = BuildFoldMap();
  // With a single-byte code page, 255 bytes are 255 characters.
  QByteArray bytes = regional::ToAnsi(text).left(255);
  for (char& c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes at or below 0x50 are left as they are.
    if (byte > 0x50) c = static_cast<char>(map[byte]);
  }
  return regional::FromAnsi(bytes);
}

}  // namespace hyd
