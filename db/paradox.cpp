// The Paradox table reader (see paradox.h). Header and block-control integers
// are little-endian; field values are big-endian with the sign bit flipped,
// so that byte-wise comparison sorts them, and all-zero bytes mean blank
// (NULL). Text is decoded from the table's code page through Qt's codecs; for
// the single-byte code pages a table of 256 characters is built once.
#include "paradox.h"
#include "foundation/texts.h"

#include "foundation/writetarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

namespace hyd::paradox {

namespace {

// In a 4.x or later header, this value in the first encryption field means that the value actually
// used is read from offset 0x5C.
constexpr quint32 kEncryptionMarker = 0xFF00FF00u;
// Milliseconds in a day: 24 × 60 × 60 × 1000.
constexpr qint64 kDayMs = 86400000;
// Size of a memo file block; a value in a shared block must end within it.
constexpr int kMbBlockSize = 4096;

// Little-endian: the bytes 0x34 0x12 give 0x1234.
quint16 U16(const char* p) {
  return static_cast<quint16>(static_cast<quint8>(p[0]) | static_cast<quint8>(p[1]) << 8);
}
qint16 I16(const char* p) { return static_cast<qint16>(U16(p)); }
// Two little-endian halves, the lower one first.
quint32 U32(const char* p) { return static_cast<quint32>(U16(p)) | static_cast<quint32>(U16(p + 2)) << 16; }

bool AllZero(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

// A big-endian integer of n bytes with its top bit flipped back.
qint64 FlippedInteger(const char* p, int n) {
  // Worked case with 2 bytes: 0x80 0x05 gives 0x8005, and flipping the top bit leaves 5. The bytes
  // 0x7F 0xFB give 0x7FFB, which flips to 0xFFFB; its top bit is set, so it extends to −5.
  quint64 v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | static_cast<quint8>(p[i]);
  const quint64 top = quint64(1) << (8 * n - 1);
  v ^= top;
  // For n = 8, top << 1 wraps to 0, the mask becomes 0 and nothing changes, which is right because
  // the value already fills 64 bits.
  if (v & top) v |= ~((top << 1) - 1);  // sign extension
  return static_cast<qint64>(v);
}

// An order-preserving double: positives have the sign bit set, negatives are inverted.
double FlippedDouble(const char* p) {
  quint64 bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | static_cast<quint8>(p[i]);
  // A set sign bit marks a stored positive number, and clearing it restores the value. Otherwise
  // every bit was inverted, which restores −1.0 from 0x400FFFFFFFFFFFFF to 0xBFF0000000000000.
  if (bits & (quint64(1) << 63))
    bits &= ~(quint64(1) << 63);
  else
    bits = ~bits;
  double d = 0;
  // memcpy reinterprets the bits without breaking C++'s aliasing rules.
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

struct TypeInfo {
  int code;
  FieldType type;
  // When fixedSize is set, ParseHeader requires the descriptor's size byte to equal it. BCD is the
  // exception: its size byte holds the decimal count.
  int fixedSize;  // 0: the descriptor gives the size
};

const TypeInfo kTypes[] = {
    {0x01, FieldType::Alpha, 0},     {0x02, FieldType::Date, 4},          {0x03, FieldType::Short, 2},
    {0x04, FieldType::Long, 4},      {0x05, FieldType::Money, 8},         {0x06, FieldType::Number, 8},
    {0x09, FieldType::Logical, 1},   {0x0C, FieldType::Memo, 0},          {0x0D, FieldType::Blob, 0},
    {0x0E, FieldType::FormattedMemo, 0}, {0x0F, FieldType::Ole, 0},       {0x10, FieldType::Graphic, 0},
    {0x14, FieldType::Time, 4},      {0x15, FieldType::Timestamp, 8},     {0x16, FieldType::AutoIncrement, 4},
    {0x17, FieldType::Bcd, 17},      {0x18, FieldType::Bytes, 0},
};

// A linear search over a short table; null makes ParseHeader reject the field.
const TypeInfo* TypeOfCode(int code) {
  for (const TypeInfo& t : kTypes)
    if (t.code == code) return &t;
  return nullptr;
}

// Qt's codec name of a code page number; "" when unknown. 1051 is HP Roman-8.
QByteArray CodecName(int codePage) {
  // The result is only a name. Whether Qt can decode it is checked by DecodeCodePage, and
  // ParseHeader asks KnownCodePage only whether a name exists.
  switch (codePage) {
    case 437: case 737: case 775: case 850: case 852: case 855: case 857: case 860:
    case 861: case 862: case 863: case 865: case 866: case 869:
      return "IBM" + QByteArray::number(codePage);
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1051: return "hp-roman8";
    default:
      if (codePage >= 1250 && codePage <= 1258) return "windows-" + QByteArray::number(codePage);
      return {};
  }
}

// These four pages are decoded by a QStringDecoder on each text; every other page uses the
// 256-entry table.
bool MultiByte(int codePage) { return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950; }

// 3.x headers carry no code page; their sort order byte tells the DOS code page.
int CodePageOfSortOrder(int sortOrder) {
  switch (sortOrder) {
    case 0x00:  // "ascii"
    case 0xB7:  // "intl"
    case 0xF0:  // "swedfin"
      return 437;
    case 0x82:
    case 0xE6:  // "nordan"
      return 865;
    case 0xC0:  // "cyrr"
      return 866;
    default:
      return 0;
  }
}

// Pads with zeros to at least width and never truncates: 7 with width 4 gives "0007", and 12345
// gives "12345". Callers pass non-negative values; AppendDate writes the sign itself. Twenty-four
// places hold any qint64.
void AppendDigits(char*& out, qint64 value, int width) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = n; i < width; ++i) *out++ = '0';
  while (n > 0) *out++ = digits[--n];
}

void AppendDate(char*& out, qint64 dayNumber) {
  const CivilDate d = CivilFromDays(dayNumber);
  qint64 year = d.year;
  // Day numbers before 0001-01-01 give year 0 or below, written as "0000" or with a minus sign.
  if (year < 0) {
    *out++ = '-';
    year = -year;
  }
  AppendDigits(out, year, 4);
  *out++ = '-';
  AppendDigits(out, d.month, 2);
  *out++ = '-';
  AppendDigits(out, d.day, 2);
}

// Worked case: 3723004 ms gives "01:02:03.004". Whole seconds leave out the fraction.
void AppendTime(char*& out, qint64 ms) {
  AppendDigits(out, ms / 3600000, 2);
  *out++ = ':';
  AppendDigits(out, ms / 60000 % 60, 2);
  *out++ = ':';
  AppendDigits(out, ms / 1000 % 60, 2);
  if (ms % 1000) {
    *out++ = '.';
    AppendDigits(out, ms % 1000, 3);
  }
}

}  // namespace

// ---- sources ---------------------------------------------------------------------

bool BufferSource::Read(qint64 offset, char* out, qint64 length) {
  // Writing the test as length > size − offset avoids the overflow that offset + length could
  // cause.
  if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset) return false;
  if (length > 0) std::memcpy(out, m_data + offset, static_cast<size_t>(length));
  return true;
}

FileSource::FileSource(const QString& path) : m_file(path) {
  // A FIFO or device in a table's place would block the open or never end.
  try {
    RequireRegularFile(path, QCoreApplication::translate("hyd::Paradox", "the Paradox file"));
  } catch (const Error& e) {
    // The error is rethrown as ParadoxError, so callers of the reader catch a single kind of
    // error.
    throw ParadoxError(e.Message());
  }
  if (!m_file.open(QIODevice::ReadOnly))
    throw ParadoxError(ParadoxTexts::tr("The Paradox file %1 cannot be opened: %2.").arg(path, m_file.errorString()));
  // The size is taken once at open. Growth after that is not seen, and reads past it fail.
  m_size = m_file.size();
}

bool FileSource::Read(qint64 offset, char* out, qint64 length) {
  if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset) return false;
  if (!m_file.seek(offset)) return false;
  qint64 done = 0;
  // QFile::read may return fewer bytes than asked, so the loop continues. A result of 0 or −1 ends
  // it as a failure.
  while (done < length) {
    const qint64 n = m_file.read(out + done, length - done);
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// ---- fields, header, dates --------------------------------------------------------

bool Field::IsBlob() const {
  return type == FieldType::Memo || type == FieldType::Blob || type == FieldType::FormattedMemo ||
         type == FieldType::Ole || type == FieldType::Graphic;
}

// Gives the type letter, followed by the size for Alpha and Bytes, the leader size for blob types,
// or the decimal count for BCD.
QString Field::TypeText() const {
  const QChar letter = QLatin1Char(static_cast<char>(type));
  if (type == FieldType::Alpha || type == FieldType::Bytes) return letter + QString::number(size);
  if (IsBlob()) return letter + QString::number(LeaderSize());
  if (type == FieldType::Bcd) return letter + QString::number(decimals);
  return letter;
}

// Version ids 3 to 12 are the only ones CheckSignature admits; ids 5 to 9 show as 4.x, and 12
// shows as 7.x.
QString Header::VersionText() const {
  if (versionId == 3) return QStringLiteral("3.0");
  if (versionId == 4) return QStringLiteral("3.5");
  if (versionId <= 9) return QStringLiteral("4.x");
  if (versionId <= 11) return QStringLiteral("5.x");
  return QStringLiteral("7.x");
}

CivilDate CivilFromDays(qint64 dayNumber) {
  // Days since 0000-03-01 in the proleptic Gregorian calendar, split into
  // 400-year eras (H. Hinnant's algorithm); day 1 is 0001-01-01.
  const qint64 z = dayNumber + 305;
  // Subtracting 146096 first makes the division round down for negative days, so every era begins
  // on a 1 March.
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const qint64 doe = z - era * 146097;
  const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const qint64 mp = (5 * doy + 2) / 153;
  // Worked case, day 1: z = 306, era = 0, yoe = 0, doy = 306, mp = 10, day = 306 − 306 + 1 = 1 and
  // month = 1. The year below becomes 0 + 1 = 1, which is 0001-01-01.
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // March-based years put January and February in the following calendar year, hence the +1.
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

QString IsoDate(qint64 dayNumber) {
  char buffer[32];
  char* out = buffer;
  AppendDate(out, dayNumber);
  return QString::fromLatin1(buffer, out - buffer);
}

QString IsoTime(qint64 msOfDay) {
  char buffer[32];
  char* out = buffer;
  AppendTime(out, msOfDay);
  return QString::fromLatin1(buffer, out - buffer);
}

QString IsoTimestamp(qint64 msSinceDayZero) {
  // C++ division truncates toward zero, so −1 ms first gives day 0 and −1 ms. The correction below
  // turns this into day −1 at 86399999 ms, that is 23:59:59.999.
  qint64 days = msSinceDayZero / kDayMs;
  qint64 ms = msSinceDayZero % kDayMs;
  if (ms < 0) {
    ms += kDayMs;
    --days;
  }
  char buffer[48];
  char* out = buffer;
  AppendDate(out, days);
  *out++ = ' ';
  AppendTime(out, ms);
  return QString::fromLatin1(buffer, out - buffer);
}

int ChooseCodePage(const Header& header, int overrideCodePage) {
  if (overrideCodePage != 0) return overrideCodePage;
  // Headers of 3.x tables carry no code page field, so an override is their only alternative to
  // the sort order byte.
  if (header.versionId <= 4) return CodePageOfSortOrder(header.sortOrder);
  if (header.codePage == 0 && header.sortOrderName.compare(QLatin1String("BLROM800"), Qt::CaseInsensitive) == 0)
    return 1051;  // the SQL Link ROMAN8 driver writes code page 0
  return header.codePage;
}

bool KnownCodePage(int codePage) { return !CodecName(codePage).isEmpty(); }

bool DecodeCodePage(const QByteArray& bytes, int codePage, QString& out) {
  QStringDecoder decoder(CodecName(codePage).constData());
  if (!decoder.isValid()) return false;
  out = decoder.decode(bytes);
  // Also false when the text holds U+FFFD, which the decoder produces for bytes it cannot map.
  return !decoder.hasError() && !out.contains(QChar::ReplacementCharacter);
}

// Ascending list; no number above 1258 is named in CodecName.
std::vector<int> KnownCodePages() {
  std::vector<int> pages;
  for (int codePage = 1; codePage <= 1258; ++codePage)
    if (KnownCodePage(codePage)) pages.push_back(codePage);
  return pages;
}

bool SingleByteCodePage(int codePage) { return KnownCodePage(codePage) && !MultiByte(codePage); }

// ---- text ----------------------------------------------------------------------------

struct Table::Decoder {
  int codePage = 0;
  bool singleByte = true;
  // For single-byte pages, entry b is the UTF-16 unit for byte b.
  char16_t map[256] = {};
};

void Table::DecodeText(const char* bytes, qsizetype length, QString& out) const {
  if (m_decoder->singleByte) {
    // Writes one UTF-16 unit per byte straight into out's buffer, with no decoder state involved.
    out.resize(length);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < length; ++i) to[i] = m_decoder->map[static_cast<quint8>(bytes[i])];
    return;
  }
  // A new decoder is made for each text because a QStringDecoder keeps state between calls. After
  // ParseHeader, m_codePage equals the cached decoder's page.
  QStringDecoder decoder(CodecName(m_codePage).constData());
  out = decoder.decode(QByteArrayView(bytes, length));
}

// ---- table ---------------------------------------------------------------------------

Table::Table(ByteSource& db, const QString& name, ByteSource* blob, const QString& blobName, int codePage)
    : m_db(db), m_blob(blob), m_name(name), m_blobName(blobName), m_codePage(codePage) {
  if (m_blobName.isEmpty()) {
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "data/CUST.DB" gives "data/CUST.MB". A dot counts only after the last slash, so
    // "dir.x/TABLE" gives "dir.x/TABLE.MB" and not "dir.MB". This name appears in messages even
    // when no memo file exists.
    m_blobName = (dot > slash ? name.left(dot) : name) + QStringLiteral(".MB");
  }
  // A constructed Table always has a checked header, fields and decoder; otherwise the constructor
  // threw.
  ParseHeader();
}

void Table::Fail(const QString& what) const {
  throw ParadoxError(ParadoxTexts::tr("The Paradox table %1 cannot be read: %2.").arg(m_name, what));
}

// Files of another kind throw NotParadoxTableError, not ParadoxError, before any field is parsed,
// so callers can tell a foreign file from a damaged table.
void Table::CheckSignature(const char* fixed) const {
  auto notATable = [&](const QString& what) {
    throw NotParadoxTableError(QCoreApplication::translate("Paradox", "%1 is not a Paradox table: %2.").arg(m_name, what));
  };
  const QByteArray start(fixed, 16);
  if (start == QByteArray("SQLite format 3\0", 16)) notATable(QCoreApplication::translate("Paradox", "it is a SQLite database"));
  if (start.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    notATable(QCoreApplication::translate("Paradox", "it is a Windows compound file (such as the picture cache Thumbs.db)"));
  const int fileType = static_cast<quint8>(fixed[0x04]);
  const int blockCode = static_cast<quint8>(fixed[0x05]);
  const int versionId = static_cast<quint8>(fixed[0x39]);
  if (fileType != 0 && fileType != 2)
    notATable(ParadoxTexts::tr("it is not a table's data file (file type %1; an index or another Paradox file?)").arg(fileType));
  if (versionId < 3 || versionId > 12) notATable(ParadoxTexts::tr("unknown format version %1 (known: 3 to 12)").arg(versionId));
  if (blockCode < 1 || blockCode > 32) notATable(ParadoxTexts::tr("the block size code %1 is not 1 to 32").arg(blockCode));
}

void Table::ParseHeader() {
  Header& h = m_header;
  const qint64 fileSize = m_db.Size();
  // Zero-filled, so a file between 0x58 and 0x78 bytes long reads short and leaves zeros where 4.x
  // fields would be.
  char fixed[0x78] = {};
  if (fileSize < 0x58 || !m_db.Read(0, fixed, std::min<qint64>(fileSize, sizeof fixed)))
    Fail(ParadoxTexts::tr("the file is too short for a Paradox header (%1 bytes)").arg(fileSize));
  CheckSignature(fixed);

  h.recordSize = U16(fixed + 0x00);
  h.headerSize = U16(fixed + 0x02);
  const int fileType = static_cast<quint8>(fixed[0x04]);
  const int blockCode = static_cast<quint8>(fixed[0x05]);
  h.recordCount = U32(fixed + 0x06);
  h.totalBlocks = U16(fixed + 0x0C);
  h.firstBlock = U16(fixed + 0x0E);
  const int fieldCount = I16(fixed + 0x21);
  h.keyFieldCount = I16(fixed + 0x23);
  quint32 encryption = U32(fixed + 0x25);
  h.sortOrder = static_cast<quint8>(fixed[0x29]);
  h.needsRebuild = fixed[0x14] != 0 || fixed[0x2A] != 0;
  h.versionId = static_cast<quint8>(fixed[0x39]);
  h.lastAutoIncrement = U32(fixed + 0x49);

  // Keyed only for file type 0; CheckSignature already allows just 0 or 2.
  h.keyed = fileType == 0;
  // Codes 1 to 32 give blocks of 1 KB to 32 KB.
  h.blockSize = blockCode * 1024;
  const bool v4 = h.versionId >= 5;
  const int variablePart = v4 ? 0x78 : 0x58;
  if (h.headerSize < variablePart || h.headerSize > fileSize)
    Fail(ParadoxTexts::tr("the header size %1 does not fit the file of %2 bytes (truncated?)").arg(h.headerSize).arg(fileSize));
  if (h.recordSize == 0) Fail(ParadoxTexts::tr("the record size is 0"));
  // Each block starts with 6 control bytes (the next block number at 0, the used count at 4), so
  // at least one record must fit after them.
  if (h.recordSize > h.blockSize - 6)
    Fail(ParadoxTexts::tr("the record size %1 does not fit a block of %2 bytes").arg(h.recordSize).arg(h.blockSize));
  if (fieldCount < 1 || fieldCount > 255) Fail(ParadoxTexts::tr("the field count %1 is not 1 to 255").arg(fieldCount));
  if (h.keyFieldCount < 0 || h.keyFieldCount > fieldCount)
    Fail(ParadoxTexts::tr("the key field count %1 does not fit %2 fields").arg(h.keyFieldCount).arg(fieldCount));
  if (v4) {
    h.codePage = U16(fixed + 0x6A);
    if (encryption == kEncryptionMarker) encryption = U32(fixed + 0x5C);
  }
  h.encrypted = encryption != 0;

  // The full header is read again at its stated size; the fixed buffer covered only the first 0x78
  // bytes.
  std::vector<char> header(static_cast<size_t>(h.headerSize));
  if (!m_db.Read(0, header.data(), h.headerSize)) Fail(ParadoxTexts::tr("its header cannot be read"));
  const char* end = header.data() + h.headerSize;
  const char* p = header.data() + variablePart;
  // Compares with end − p, so no pointer past the header is ever formed before a read.
  auto need = [&](qint64 bytes, const char* what) {
    if (bytes > end - p) Fail(ParadoxTexts::tr("the %1 do not fit in the header").arg(QLatin1String(what)));
  };

  need(2 * qint64(fieldCount), "field descriptors");
  int offset = 0;
  // Each descriptor is two bytes: type code, then size. Offsets accumulate, so Alpha 20 followed
  // by Long gives offsets 0 and 20, and recordSize must be 24.
  for (int i = 0; i < fieldCount; ++i, p += 2) {
    const int code = static_cast<quint8>(p[0]);
    const int size = static_cast<quint8>(p[1]);
    const TypeInfo* type = TypeOfCode(code);
    if (!type) Fail(ParadoxTexts::tr("field %1 has the unknown type code 0x%2").arg(i + 1).arg(code, 2, 16, QLatin1Char('0')));
    Field f;
    f.type = type->type;
    f.size = type->fixedSize ? type->fixedSize : size;
    // A BCD value is always 17 bytes, a lead byte and 32 packed digits. Its size byte is the
    // decimal count.
    if (f.type == FieldType::Bcd) {
      f.decimals = size;
      if (size > 32) Fail(ParadoxTexts::tr("BCD field %1 has %2 decimals (at most 32)").arg(i + 1).arg(size));
    } else if (type->fixedSize && size != type->fixedSize) {
      Fail(ParadoxTexts::tr("field %1 of type %2 has the size %3 instead of %4")
               .arg(i + 1).arg(QLatin1Char(static_cast<char>(f.type))).arg(size).arg(type->fixedSize));
    } else if (f.IsBlob() ? size < 10 : size < 1) {
      Fail(ParadoxTexts::tr("field %1 of type %2 has the size %3").arg(i + 1).arg(QLatin1Char(static_cast<char>(f.type))).arg(size));
    }
    f.offset = offset;
    offset += f.size;
    m_fields.push_back(f);
  }
  if (offset != h.recordSize)
    Fail(ParadoxTexts::tr("the field sizes add up to %1 bytes, the header says %2").arg(offset).arg(h.recordSize));

  // Pointers the writer left from its memory, then the table name area.
  const int nameArea = h.versionId >= 12 ? 261 : 79;
  need(4 + 4 * qint64(fieldCount) + nameArea, "field names");
  // Skips the 4 + 4 × fieldCount pointer bytes and the name area, landing on the first field name.
  p += 4 + 4 * fieldCount + nameArea;
  std::vector<std::pair<const char*, qsizetype>> rawNames;
  for (int i = 0; i < fieldCount; ++i) {
    // Names end in NUL, and the search is bounded by the header's end.
    const char* nul = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
    if (!nul) Fail(ParadoxTexts::tr("the name of field %1 runs past the end of the header").arg(i + 1));
    rawNames.emplace_back(p, nul - p);
    p = nul + 1;
  }
  // Only 4.x and later headers have the sort order name, found 2 × fieldCount bytes after the
  // names. A header too short for it leaves the name empty.
  if (v4 && end - p >= 2 * fieldCount) {
    const char* sortName = p + 2 * fieldCount;
    const char* nul = static_cast<const char*>(std::memchr(sortName, 0, static_cast<size_t>(end - sortName)));
    if (nul) h.sortOrderName = QString::fromLatin1(sortName, nul - sortName);
  }

  const int chosen = ChooseCodePage(h, m_codePage);
  if (chosen == 0 || !KnownCodePage(chosen)) {
    const QString told = v4 ? ParadoxTexts::tr("code page %1 in the header, sort order \"%2\"").arg(h.codePage).arg(h.sortOrderName)
                            : ParadoxTexts::tr("a Paradox %1 table with sort order byte 0x%2")
                                  .arg(h.VersionText()).arg(h.sortOrder, 2, 16, QLatin1Char('0'));
    // A named code page that cannot be decoded fails with its own message, ahead of the general
    // hint.
    if (m_codePage != 0) Fail(ParadoxTexts::tr("the code page %1 is not known").arg(m_codePage));
    Fail(ParadoxTexts::tr("the code page of its text cannot be told (%1); name the code page to read it with").arg(told));
  }
  m_codePage = chosen;

  // The cache is shared by every table for the program's life. The mutex makes a table on any
  // thread build each page's decoder once, and shared_ptr keeps a decoder alive for the tables
  // that hold it.
  static std::mutex mutex;
  static std::map<int, std::shared_ptr<const Decoder>> decoders;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    auto& cached = decoders[m_codePage];
    if (!cached) {
      auto decoder = std::make_shared<Decoder>();
      decoder->codePage = m_codePage;
      decoder->singleByte = !MultiByte(m_codePage);
      if (decoder->singleByte) {
        for (int b = 0; b < 256; ++b) {
          QStringDecoder one(CodecName(m_codePage).constData());
          const char byte = static_cast<char>(b);
          const QString c = one.decode(QByteArrayView(&byte, 1));
          // Each byte is decoded on its own with a fresh decoder. A byte that yields anything but
          // exactly one UTF-16 unit becomes U+FFFD.
          decoder->map[b] = c.size() == 1 ? c.at(0).unicode() : u'\uFFFD';
        }
      }
      cached = decoder;
    }
    m_decoder = cached;
  }
  // Names are decoded only now, once the code page is known, which is why their raw bytes were
  // kept.
  for (size_t i = 0; i < m_fields.size(); ++i) DecodeText(rawNames[i].first, rawNames[i].second, m_fields[i].name);
}

void Table::ReadBlock(int number, std::vector<char>& block) {
  // Block 1 starts right after the header. With a 2048-byte header and 2048-byte blocks, block 3
  // lies at 2048 + 2 × 2048 = 6144.
  const qint64 offset = m_header.headerSize + qint64(number - 1) * m_header.blockSize;
  if (!m_db.Read(offset, block.data(), m_header.blockSize))
    Fail(ParadoxTexts::tr("block %1 lies past the end of the file (truncated?)").arg(number));
}

void Table::ReadRecords(const std::function<void(const std::vector<Value>&)>& row) {
  // The maximum limit never stops the chain, so the count can be compared with the header.
  const quint32 count = ReadChain(std::numeric_limits<quint32>::max(), row);
  if (count != m_header.recordCount)
    Fail(ParadoxTexts::tr("its block chain holds %1 records, the header says %2 (the table is being written, or it is "
                        "damaged and needs a rebuild in Paradox)")
             .arg(count).arg(m_header.recordCount));
}

void Table::ReadFirstRecords(quint32 limit, const std::function<void(const std::vector<Value>&)>& row) {
  // Stops early, so no comparison with the header's record count is possible.
  ReadChain(limit, row);
}

quint32 Table::ReadChain(quint32 limit, const std::function<void(const std::vector<Value>&)>& row) {
  const Header& h = m_header;
  if (h.encrypted)
    throw ParadoxError(ParadoxTexts::tr("The Paradox table %1 is password protected (encrypted); open it in Paradox, "
                                      "remove the password and read it again.")
                           .arg(m_name));
  std::vector<char> block(static_cast<size_t>(h.blockSize));
  // Sized totalBlocks + 1 so that block numbers 1 to totalBlocks index it directly; a second visit
  // means the chain loops.
  std::vector<bool> seen(static_cast<size_t>(h.totalBlocks) + 1);
  std::vector<Value> values(m_fields.size());
  quint32 count = 0;
  // Block number 0 ends the chain, so a firstBlock of 0 yields no records.
  for (int number = h.firstBlock; number != 0;) {
    if (number > h.totalBlocks)
      Fail(ParadoxTexts::tr("the block chain points to block %1, past the last block %2").arg(number).arg(h.totalBlocks));
    if (seen[static_cast<size_t>(number)]) Fail(ParadoxTexts::tr("the block chain loops back to block %1").arg(number));
    seen[static_cast<size_t>(number)] = true;
    ReadBlock(number, block);
    const int next = U16(block.data());
    // used is the offset of the last record in the block, and a negative value means an empty
    // block. With recordSize 24, used 48 gives 3 records.
    const int used = I16(block.data() + 4);
    int records = 0;
    if (used >= 0) {
      records = used / h.recordSize + 1;
      if (used % h.recordSize != 0 || 6 + qint64(records) * h.recordSize > h.blockSize)
        Fail(ParadoxTexts::tr("block %1 says it holds %2 bytes of records, which do not fit").arg(number).arg(used + h.recordSize));
    }
    for (int r = 0; r < records; ++r) {
      // Checked before counting, so the function returns with count equal to limit and the row
      // past the limit is not decoded.
      if (count == limit) return count;
      ++count;
      const char* record = block.data() + 6 + qsizetype(r) * h.recordSize;
      // values is reused for every row, so the vector passed to row holds this row only until the
      // next one is decoded. count is the 1-based record number used in messages.
      for (size_t f = 0; f < m_fields.size(); ++f) DecodeField(m_fields[f], record + m_fields[f].offset, values[f], count);
      row(values);
    }
    number = next;
  }
  return count;
}

void Table::DecodeField(const Field& field, const char* raw, Value& value, quint32 recordNumber) {
  auto bad = [&](const QString& what) {
    Fail(ParadoxTexts::tr("field %1 of record %2 %3").arg(field.name).arg(recordNumber).arg(what));
  };
  switch (field.type) {
    case FieldType::Alpha: {
      const char* nul = static_cast<const char*>(std::memchr(raw, 0, static_cast<size_t>(field.size)));
      // Text ends at the first NUL, or at the field's size when the field is full. An empty text
      // is NULL.
      const qsizetype length = nul ? nul - raw : field.size;
      if (length == 0) {
        value.kind = Value::Kind::Null;
        return;
      }
      value.kind = Value::Kind::Text;
      DecodeText(raw, length, value.text);
      return;
    }
    case FieldType::Memo:
    case FieldType::FormattedMemo:
    case FieldType::Blob:
    case FieldType::Ole:
    case FieldType::Graphic:
      ReadBlob(field, raw, recordNumber, value.bytes);
      // ReadBlob leaves a null QByteArray when the stored length is 0, which means blank.
      if (value.bytes.isNull()) {
        value.kind = Value::Kind::Null;
      } else if (field.type == FieldType::Memo || field.type == FieldType::FormattedMemo) {
        value.kind = Value::Kind::Text;
        DecodeText(value.bytes.constData(), value.bytes.size(), value.text);
      } else {
        value.kind = Value::Kind::Bytes;
      }
      return;
    case FieldType::Bytes:
      if (AllZero(raw, field.size)) {
        value.kind = Value::Kind::Null;
        return;
      }
      value.kind = Value::Kind::Bytes;
      value.bytes = QByteArray(raw, field.size);
      return;
    case FieldType::Bcd: {
      // Bit 0x40 of the lead byte marks a value as present, and a clear 0x80 bit marks it
      // negative. For negative values every digit nibble is inverted.
      const quint8 lead = static_cast<quint8>(raw[0]);
      if (!(lead & 0x40)) {
        value.kind = Value::Kind::Null;
        return;
      }
      const bool negative = !(lead & 0x80);
      // 32 packed digits; the writer leaves junk nibbles (above 9) after the
      // last significant digit, which end the number.
      char digits[32];
      bool ended = false;
      for (int i = 0; i < 32; ++i) {
        quint8 byte = static_cast<quint8>(raw[1 + i / 2]);
        if (negative) byte = static_cast<quint8>(~byte);
        const int d = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        if (d > 9) ended = true;
        digits[i] = ended ? '0' : static_cast<char>('0' + d);
      }
      // Leading zeros are cut, keeping at least one whole digit. With 2 decimals, digits ending in
      // 12345 give "123.45". With 32 decimals there is no whole digit, so "0." comes first.
      const int whole = 32 - field.decimals;
      char text[40];
      char* out = text;
      if (negative) *out++ = '-';
      int first = 0;
      while (first < whole - 1 && digits[first] == '0') ++first;
      if (whole == 0) *out++ = '0';
      for (int i = first; i < whole; ++i) *out++ = digits[i];
      if (field.decimals > 0) {
        *out++ = '.';
        for (int i = whole; i < 32; ++i) *out++ = digits[i];
      }
      double number = 0;
      // The double may lose digits; the text keeps every digit for exact output.
      std::from_chars(text, out, number);
      value.kind = Value::Kind::Decimal;
      value.number = number;
      value.text = QString::fromLatin1(text, out - text);
      return;
    }
    default:
      break;
  }

  // For every remaining type, all-zero bytes mean blank.
  if (AllZero(raw, field.size)) {
    value.kind = Value::Kind::Null;
    return;
  }
  switch (field.type) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoIncrement:
      value.kind = Value::Kind::Integer;
      value.integer = FlippedInteger(raw, field.size);
      return;
    case FieldType::Date:
      value.kind = Value::Kind::Date;
      // The day number counts from 0001-01-01 as day 1, as CivilFromDays reads it.
      value.integer = FlippedInteger(raw, 4);
      return;
    case FieldType::Time:
      value.kind = Value::Kind::Time;
      value.integer = FlippedInteger(raw, 4);
      // A time must lie within one day, 0 to 86399999 ms.
      if (value.integer < 0 || value.integer >= kDayMs) bad(ParadoxTexts::tr("holds the time %1 ms, outside a day").arg(value.integer));
      return;
    case FieldType::Money:
    case FieldType::Number:
      value.kind = Value::Kind::Float;
      value.number = FlippedDouble(raw);
      if (!std::isfinite(value.number)) bad(ParadoxTexts::tr("holds no finite number"));
      return;
    case FieldType::Timestamp: {
      const double ms = FlippedDouble(raw);
      // Beyond +-10^17 ms (about 3 million years) a timestamp is damage.
      if (!std::isfinite(ms) || std::fabs(ms) > 1e17) bad(ParadoxTexts::tr("holds no valid timestamp"));
      value.kind = Value::Kind::Timestamp;
      // Milliseconds since day zero, as IsoTimestamp reads them; the 1e17 limit keeps llround
      // within range.
      value.integer = std::llround(ms);
      return;
    }
    case FieldType::Logical: {
      const quint8 b = static_cast<quint8>(raw[0]);
      if (b != 0x80 && b != 0x81) bad(ParadoxTexts::tr("holds the logical byte 0x%1").arg(b, 2, 16, QLatin1Char('0')));
      value.kind = Value::Kind::Boolean;
      // 0x81 is true and 0x80 false; an all-zero byte was already taken as blank.
      value.integer = b == 0x81 ? 1 : 0;
      return;
    }
    default:
      bad(ParadoxTexts::tr("has a type this reader does not decode"));
  }
}

void Table::ReadBlob(const Field& field, const char* raw, quint32 recordNumber, QByteArray& out) {
  out = QByteArray();
  const int leader = field.LeaderSize();
  // A reference and a length follow the leader.
  const quint32 ref = U32(raw + leader);
  const quint32 length = U32(raw + leader + 4);
  if (length == 0) return;
  // A value no longer than the leader lies whole in the record, so no memo file is read for it.
  if (length <= static_cast<quint32>(leader)) {
    out = QByteArray(raw, length);
    return;
  }
  auto bad = [&](const QString& what) {
    Fail(ParadoxTexts::tr("the value of field %1 of record %2 (%3 bytes) %4").arg(field.name).arg(recordNumber).arg(length).arg(what));
  };
  if (!m_blob) bad(ParadoxTexts::tr("is kept in the memo file %1, which is missing").arg(m_blobName));
  // The low byte of the reference is the slot index, and the rest is the block's offset.
  const qint64 offset = ref & 0xFFFFFF00u;
  const int index = static_cast<int>(ref & 0xFF);
  const QString where = ParadoxTexts::tr("in %1 at offset %2").arg(m_blobName).arg(offset);
  char head[9];
  if (offset == 0 || !m_blob->Read(offset, head, 3)) bad(ParadoxTexts::tr("points past the end of %1 (offset %2)").arg(m_blobName).arg(offset));
  const int type = static_cast<quint8>(head[0]);
  qint64 start = 0;
  // A type 2 block holds a single value, so its index must be 0xFF. Its 9-byte head repeats the
  // length at byte 3, and the data follows.
  if (type == 2) {
    if (index != 0xFF) bad(ParadoxTexts::tr("points to slot %1 of a single-value block %2").arg(index).arg(where));
    if (!m_blob->Read(offset, head, 9)) bad(ParadoxTexts::tr("points past the end of %1").arg(m_blobName));
    if (U32(head + 3) != length) bad(ParadoxTexts::tr("differs from the length %1 stored %2").arg(U32(head + 3)).arg(where));
    start = offset + 9;
  } else if (type == 3) {
    if (index > 63) bad(ParadoxTexts::tr("points to slot %1 of a shared block %2").arg(index).arg(where));
    char slot[5];
    if (!m_blob->Read(offset + 12 + 5 * index, slot, 5)) bad(ParadoxTexts::tr("points past the end of %1").arg(m_blobName));
    const int chunkOffset = static_cast<quint8>(slot[0]);
    const int chunks = static_cast<quint8>(slot[1]);
    const int lastChunk = static_cast<quint8>(slot[4]);
    if (chunkOffset == 0 || lastChunk == 0 || chunks == 0) bad(ParadoxTexts::tr("points to a free slot %1").arg(where));
    if (qint64(chunks - 1) * 16 + lastChunk != length)
      bad(ParadoxTexts::tr("differs from the length %1 stored %2").arg(qint64(chunks - 1) * 16 + lastChunk).arg(where));
    start = offset + 16 * chunkOffset;
    // Data in a shared block must end within its 4096 bytes.
    if (start + length > offset + kMbBlockSize) bad(ParadoxTexts::tr("runs past its shared block %1").arg(where));
  } else {
    bad(ParadoxTexts::tr("points to a block of type %1 %2").arg(type).arg(where));
  }
  if (start + length > m_blob->Size()) bad(ParadoxTexts::tr("runs past the end of %1").arg(m_blobName));
  out.resize(static_cast<qsizetype>(length));
  if (!m_blob->Read(start, out.data(), length)) bad(ParadoxTexts::tr("cannot be read from %1").arg(m_blobName));
  // Graphic and OLE values start with 8 bytes of their own: a tag and the payload's length.
  if ((field.type == FieldType::Graphic || field.type == FieldType::Ole) && length >= 8 && U32(out.constData() + 4) == length - 8)
    out.remove(0, 8);
}

// ---- files ---------------------------------------------------------------------------

QString TableFile::FindBlobFile(const QString& dbPath) {
  // The four case forms of the extension are tried first; then the folder is searched without
  // regard to case, including hidden and system files.
  const QFileInfo info(dbPath);
  const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
  for (const char* ext : {".MB", ".mb", ".Mb", ".mB"}) {
    const QString candidate = base + QLatin1String(ext);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  // Old Windows folders mix the case of a table's two names.
  const QString wanted = info.completeBaseName().toUpper() + QStringLiteral(".MB");
  const QDir folder = info.dir();
  for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (file.toUpper() == wanted) return folder.filePath(file);
  return {};
}

TableFile::TableFile(const QString& dbPath, int codePage) {
  m_db = std::make_unique<FileSource>(dbPath);
  m_blobPath = FindBlobFile(dbPath);
  // The memo file is optional: without it Table gets a null blob source and fails only when a
  // value lies in that file.
  if (!m_blobPath.isEmpty()) m_blob = std::make_unique<FileSource>(m_blobPath);
  m_table = std::make_unique<Table>(*m_db, dbPath, m_blob.get(), m_blobPath, codePage);
}

}  // namespace hyd::paradox
