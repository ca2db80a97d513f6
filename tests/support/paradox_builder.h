// Writes small Paradox 7 tables in memory for the tests: a .DB file (keyed or
// not, any block size) and, for memo values longer than their leader, a .MB
// file with one single-value block per memo. Values are given as QVariant
// (QString, int, double, bool, QDate, QTime, QDateTime, QByteArray; a null
// QVariant is blank). The layout follows the real files the reader is checked
// against; the tests damage the result byte by byte.
#pragma once

#include "testsupport.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <QVariant>

#include <cstdio>
#include <cstring>
#include <vector>

namespace hyd::test {

// For types other than A, Y, M and #, size is ignored: FieldBytes fixes their width.
struct PxField {
  QByteArray name;
  char type;     // Paradox letter: A D S I $ N L M T @ + # Y
  int size = 0;  // A and Y: bytes; M: leader; #: decimals
};

// Build runs only once, at the first Db() or Mb() call, so Row, Keyed, HeaderCodePage or
// BlockSizeCode called after that do not change either result.
class PxBuilder {
 public:
  explicit PxBuilder(std::vector<PxField> fields, int codePage = 1250) : m_fields(std::move(fields)), m_codePage(codePage) {}

  // A nonzero count is written at header offset 0x23 and makes header byte 0x04 zero instead of 2.
  PxBuilder& Keyed(int keyFields) {
    m_keyFields = keyFields;
    return *this;
  }
  // The code page the header names, when it is not the one the text is written in.
  PxBuilder& HeaderCodePage(int codePage) {
    m_headerCodePage = codePage;
    return *this;
  }
  // The code counts KiB, so the default 2 gives 2048-byte data blocks.
  PxBuilder& BlockSizeCode(int code) {
    m_blockCode = code;
    return *this;
  }
  // Values go to fields by position; row.value(i) turns a missing trailing value into a null
  // QVariant, which is written blank.
  PxBuilder& Row(const QVariantList& values) {
    m_rows.push_back(values);
    return *this;
  }

  // These are the bytes a field takes in a record. M is its leader plus 10: a 4-byte block
  // reference, a 4-byte length and a 2-byte modification number, as Encode writes them. # is one
  // sign-and-decimals byte plus 16 bytes of packed digits.
  static int FieldBytes(const PxField& f) {
    switch (f.type) {
      case 'A': case 'Y': return f.size;
      case 'D': case 'I': case 'T': case '+': return 4;
      case 'S': return 2;
      case '$': case 'N': case '@': return 8;
      case 'L': return 1;
      case 'M': return f.size + 10;
      case '#': return 17;
      default: return 0;
    }
  }
  // This is the type byte written into the header's field list; an unknown letter gives 0.
  static int TypeCode(char type) {
    switch (type) {
      case 'A': return 0x01; case 'D': return 0x02; case 'S': return 0x03; case 'I': return 0x04;
      case '$': return 0x05; case 'N': return 0x06; case 'L': return 0x09; case 'M': return 0x0C;
      case 'T': return 0x14; case '@': return 0x15; case '+': return 0x16; case '#': return 0x17;
      case 'Y': return 0x18; default: return 0;
    }
  }

  int RecordSize() const {
    int n = 0;
    for (const PxField& f : m_fields) n += FieldBytes(f);
    return n;
  }
  int HeaderSize() const { return 2048; }
  int BlockSize() const { return m_blockCode * 1024; }
  // Each block spends 6 bytes on its own header. For example, with block code 2 and 20-byte
  // records, (2048 - 6) / 20 = 102 records fit in a block.
  int RecordsPerBlock() const { return (BlockSize() - 6) / RecordSize(); }

  QByteArray Db() {
    Build();
    return m_db;
  }
  QByteArray Mb() {
    Build();
    return m_mb;
  }

 private:
  // Values are stored low byte first.
  static void Put16(QByteArray& b, int at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  static void Put32(QByteArray& b, int at, quint32 v) {
    Put16(b, at, static_cast<int>(v & 0xFFFF));
    Put16(b, at + 2, static_cast<int>(v >> 16));
  }
  // The top bit of the n-byte value is flipped and the bytes are written high byte first; only the
  // low n bytes of u are kept. FlipInt(1, 2) gives 80 01, and FlipInt(-1, 2) gives 7F FF.
  static QByteArray FlipInt(qint64 v, int n) {
    quint64 u = static_cast<quint64>(v) ^ (quint64(1) << (8 * n - 1));
    QByteArray out(n, '\0');
    for (int i = n - 1; i >= 0; --i, u >>= 8) out[i] = static_cast<char>(u & 0xFF);
    return out;
  }
  // A negative number has all its bits inverted, while any other gets its sign bit set; the result
  // is then written high byte first. For example, 0.0 becomes 80 00 00 00 00 00 00 00, which
  // differs from an all-zero blank.
  static QByteArray FlipDouble(double d) {
    quint64 bits = 0;
    std::memcpy(&bits, &d, 8);
    bits = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
    QByteArray out(8, '\0');
    for (int i = 7; i >= 0; --i, bits >>= 8) out[i] = static_cast<char>(bits & 0xFF);
    return out;
  }
  // Code pages from 1250 up are named "windows-N" and lower ones "IBM N"; for example, 852 gives
  // "IBM852".
  QByteArray Text(const QString& s) const {
    const QByteArray codec = (m_codePage >= 1250 ? "windows-" : "IBM") + QByteArray::number(m_codePage);
    QStringEncoder encoder(codec.constData());
    return encoder.encode(s);
  }

  QByteArray Encode(const PxField& f, const QVariant& v) {
    const int size = FieldBytes(f);
    // A null value gives all-zero bytes of the field's full width.
    if (v.isNull()) return QByteArray(size, '\0');
    switch (f.type) {
      // The encoded text is padded with NULs to the field size, or cut to it.
      case 'A': return Text(v.toString()).leftJustified(size, '\0', true);
      case 'Y': return v.toByteArray().leftJustified(size, '\0', true);
      // Days are counted so that 1 January of year 1 is day 1.
      case 'D': return FlipInt(v.toDate().toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1, 4);
      case 'T': return FlipInt(v.toTime().msecsSinceStartOfDay(), 4);
      case '@': {
        const QDateTime dt = v.toDateTime();
        const qint64 days = dt.date().toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1;
        // For example, 1 January of year 1 at midnight gives days = 1, which is stored as
        // 86400000.
        return FlipDouble(static_cast<double>(days * 86400000 + dt.time().msecsSinceStartOfDay()));
      }
      case 'S': return FlipInt(v.toInt(), 2);
      case 'I': case '+': return FlipInt(v.toLongLong(), 4);
      case '$': case 'N': return FlipDouble(v.toDouble());
      // True is stored as 0x81 and false as 0x80.
      case 'L': return QByteArray(1, v.toBool() ? '\x81' : '\x80');
      case '#': {
        // Sign and "value present" bits, decimals, then 32 packed digits.
        QString digits = v.toString();
        const bool negative = digits.startsWith(QLatin1Char('-'));
        if (negative) digits.remove(0, 1);
        QString whole = digits.section(QLatin1Char('.'), 0, 0);
        // For example, with 2 decimals "-12.5" gives whole "12" and fraction "50". That becomes 30
        // zero-padded whole digits plus "50", with first byte 0x42 and every digit byte inverted;
        // a positive value would give 0xC2.
        QString fraction = digits.section(QLatin1Char('.'), 1).leftJustified(f.size, QLatin1Char('0'), true);
        const QString all = whole.rightJustified(32 - f.size, QLatin1Char('0')) + fraction;
        QByteArray out(17, '\0');
        out[0] = static_cast<char>((negative ? 0x00 : 0x80) | 0x40 | f.size);
        for (int i = 0; i < 16; ++i) {
          int byte = (all.at(2 * i).digitValue() << 4) | all.at(2 * i + 1).digitValue();
          if (negative) byte = ~byte & 0xFF;
          out[1 + i] = static_cast<char>(byte);
        }
        return out;
      }
      case 'M': {
        const QByteArray text = Text(v.toString());
        // The leader holds the first f.size bytes of the text. The reference stays 0 when the
        // whole text fits in the leader.
        QByteArray out(size, '\0');
        std::memcpy(out.data(), text.constData(), static_cast<size_t>(qMin<qsizetype>(text.size(), f.size)));
        quint32 ref = 0;
        if (text.size() > f.size) {
          // A single-value block: type 2, size in 4 KiB units, length, modification number, data.
          if (m_mb.isEmpty()) m_mb = QByteArray(4096, '\0');
          // The 9 header bytes plus the text are rounded up to whole 4 KiB units. For example,
          // 5000 bytes gives (9 + 5000 + 4095) / 4096 = 2 units.
          const int units = static_cast<int>((9 + text.size() + 4095) / 4096);
          QByteArray block(units * 4096, '\0');
          block[0] = 2;
          Put16(block, 1, units);
          Put32(block, 3, static_cast<quint32>(text.size()));
          Put16(block, 7, 1);
          std::memcpy(block.data() + 9, text.constData(), static_cast<size_t>(text.size()));
          // Block offsets are multiples of 4096, so their low byte is free and gets 0xFF. For
          // example, the first memo block at 4096 is referenced as 0x10FF.
          ref = static_cast<quint32>(m_mb.size()) | 0xFF;
          m_mb += block;
        }
        Put32(out, f.size, ref);
        Put32(out, f.size + 4, static_cast<quint32>(text.size()));
        Put16(out, f.size + 8, 1);
        return out;
      }
      default: return QByteArray(size, '\0');
    }
  }

  // Build encodes every row, then writes the 2048-byte header, then the data blocks in order,
  // filling each block before the next.
  void Build() {
    if (m_built) return;
    m_built = true;
    const int n = static_cast<int>(m_fields.size());
    std::vector<QByteArray> records;
    for (const QVariantList& row : m_rows) {
      QByteArray record;
      for (int i = 0; i < n; ++i) record += Encode(m_fields[static_cast<size_t>(i)], row.value(i));
      records.push_back(record);
    }
    const int perBlock = RecordsPerBlock();
    // This rounds up; 250 records at 102 per block need 3 blocks, and no rows give no blocks at
    // all.
    const int blocks = static_cast<int>((records.size() + perBlock - 1) / perBlock);

    QByteArray h(HeaderSize(), '\0');
    Put16(h, 0x00, RecordSize());
    Put16(h, 0x02, HeaderSize());
    h[0x04] = static_cast<char>(m_keyFields ? 0 : 2);
    h[0x05] = static_cast<char>(m_blockCode);
    Put32(h, 0x06, static_cast<quint32>(records.size()));
    Put16(h, 0x0A, blocks);
    Put16(h, 0x0C, blocks);
    // The first block is numbered 1 when any block exists, and 0 otherwise.
    Put16(h, 0x0E, blocks ? 1 : 0);
    Put16(h, 0x10, blocks);
    Put16(h, 0x21, n);
    Put16(h, 0x23, m_keyFields);
    Put32(h, 0x25, 0xFF00FF00u);
    h[0x39] = 0x0C;
    Put16(h, 0x58, 0x010C);
    Put16(h, 0x5A, 0x010C);
    Put16(h, 0x64, n + 1);
    Put16(h, 0x6A, m_headerCodePage ? m_headerCodePage : m_codePage);
    // One type byte and one size byte per field start at 0x78.
    int p = 0x78;
    for (const PxField& f : m_fields) {
      h[p++] = static_cast<char>(TypeCode(f.type));
      // The size byte holds the decimals for #, the leader plus 10 for M, and the byte width for
      // all other types.
      h[p++] = static_cast<char>(f.type == '#' ? f.size : f.type == 'M' ? f.size + 10 : FieldBytes(f));
    }
    p += 4 + 4 * n;
    const QByteArray tableName = "TEST.DB";
    std::memcpy(h.data() + p, tableName.constData(), static_cast<size_t>(tableName.size()));
    // The table name takes 261 bytes.
    p += 261;
    // Field names are encoded in the table's code page; each is followed by a NUL, which the
    // zeroed header already holds.
    for (const PxField& f : m_fields) {
      const QByteArray name = Text(QString::fromUtf8(f.name));
      std::memcpy(h.data() + p, name.constData(), static_cast<size_t>(name.size()));
      p += static_cast<int>(name.size()) + 1;
    }
    // The field numbers run from 1 to n, 2 bytes each.
    for (int i = 0; i < n; ++i, p += 2) Put16(h, p, i + 1);
    std::memcpy(h.data() + p, "anczech", 7);

    m_db = h;
    for (int b = 0; b < blocks; ++b) {
      QByteArray block(BlockSize(), '\0');
      const int first = b * perBlock;
      const int count = qMin(perBlock, static_cast<int>(records.size()) - first);
      // Each block links to the next by its 1-based number, and the last links to 0; with 3 blocks
      // the links are 2, 3 and 0. The second value is the block's own 0-based index.
      Put16(block, 0, b + 1 < blocks ? b + 2 : 0);
      Put16(block, 2, b);
      // This is the offset of the block's last record; for example, 48 records of 20 bytes give
      // 940.
      Put16(block, 4, (count - 1) * RecordSize());
      for (int r = 0; r < count; ++r)
        std::memcpy(block.data() + 6 + r * RecordSize(), records[static_cast<size_t>(first + r)].constData(),
                    static_cast<size_t>(RecordSize()));
      m_db += block;
    }
  }

  std::vector<PxField> m_fields;
  int m_codePage;
  // 0 means the header names m_codePage.
  int m_headerCodePage = 0;
  int m_keyFields = 0;
  int m_blockCode = 2;
  std::vector<QVariantList> m_rows;
  bool m_built = false;
  QByteArray m_db;
  // This stays empty until a memo longer than its leader is encoded.
  QByteArray m_mb;
};

// Writes a built table as NAME.DB (and NAME.MB when it has one) into `folder`.
// A file whose name is given as the bytes the file system holds (a name that
// is not UTF-8, as an unpacked Windows archive leaves it).
// True when it was written.
inline bool WriteRawNamedFile(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
  // Only the folder is converted with QFile::encodeName; the name bytes are appended unchanged and
  // passed to fopen, so a name that is not UTF-8 reaches the file system as given.
  const QByteArray path = QFile::encodeName(folder) + '/' + name;
  std::FILE* file = std::fopen(path.constData(), "wb");
  if (!file) return false;
  // The result is true only when every byte was written and fclose succeeded, since a failed flush
  // is only reported by fclose.
  const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file) ==
                       static_cast<size_t>(bytes.size());
  return std::fclose(file) == 0 && written;
}

// Db() builds the table first, so Mb() is filled only when some memo was longer than its leader;
// only then is a .MB file written.
inline void WritePxTable(PxBuilder& builder, const QString& folder, const QString& name) {
  WriteFileBytes(folder + QLatin1Char('/') + name + QStringLiteral(".DB"), builder.Db());
  const QByteArray mb = builder.Mb();
  if (!mb.isEmpty()) WriteFileBytes(folder + QLatin1Char('/') + name + QStringLiteral(".MB"), mb);
}

}  // namespace hyd::test
