// A reader of Paradox tables (format levels 3.0 to 7): the header of a .DB
// file, its data block chain and every field type, with long memo and BLOB
// values from the .MB file beside it. It reads every record in block-chain
// order (key order for a keyed table) and hands out typed values; it knows
// nothing of SQL or of the database layer above it.
//
// The reader takes its bytes from a ByteSource, so a file, a buffer in a test
// or a fuzzer's input all go through the same code. Every offset taken from
// the file is checked: a damaged, truncated or encrypted table is a
// ParadoxError naming the file and what is wrong, never a crash or a guess.
#pragma once

#include "foundation/errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hyd::paradox {

// A table that cannot be read as it stands; the message names the file.
class ParadoxError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// A file that is no Paradox table at all (a SQLite file named ".db", a
// "Thumbs.db"): its first bytes name no Paradox format. The message says what it is.
class NotParadoxTableError : public ParadoxError {
 public:
  using ParadoxError::ParadoxError;
};

// Random access to the bytes of one file.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual qint64 Size() const = 0;
  // Copies `length` bytes from `offset` into `out`; false when the range is
  // not inside the source or cannot be read.
  virtual bool Read(qint64 offset, char* out, qint64 length) = 0;
};

// Bytes held by the caller (tests, fuzzing); they must outlive the source.
class BufferSource : public ByteSource {
 public:
  BufferSource(const char* data, qint64 size) : m_data(data), m_size(size) {}
  explicit BufferSource(const QByteArray& bytes) : BufferSource(bytes.constData(), bytes.size()) {}
  qint64 Size() const override { return m_size; }
  bool Read(qint64 offset, char* out, qint64 length) override;

 private:
  const char* m_data;
  qint64 m_size;
};

// A file read with ordinary reads (no mapping: a file that another program
// shortens while it is read must give an error, not a signal).
class FileSource : public ByteSource {
 public:
  // ParadoxError when the file cannot be opened.
  explicit FileSource(const QString& path);
  qint64 Size() const override { return m_size; }
  bool Read(qint64 offset, char* out, qint64 length) override;

 private:
  QFile m_file;
  qint64 m_size = 0;
};

// Paradox field types, by the letters Paradox shows in a table's structure.
enum class FieldType : char {
  Alpha = 'A',
  Date = 'D',
  Short = 'S',
  Long = 'I',
  Money = '$',
  Number = 'N',
  Logical = 'L',
  Memo = 'M',
  Blob = 'B',
  FormattedMemo = 'F',
  Ole = 'O',
  Graphic = 'G',
  Time = 'T',
  Timestamp = '@',
  AutoIncrement = '+',
  Bcd = '#',
  Bytes = 'Y',
};

struct Field {
  QString name;
  FieldType type = FieldType::Alpha;
  int size = 0;      // bytes in the record (a BCD field always takes 17)
  int decimals = 0;  // BCD only
  int offset = 0;    // in the record

  bool IsBlob() const;
  int LeaderSize() const { return IsBlob() ? size - 10 : 0; }
  // Paradox's own notation: "A30", "N", "M240", "#2".
  QString TypeText() const;
};

struct Header {
  int versionId = 0;  // the byte at 0x39: 3 (3.0), 4 (3.5), 5-9 (4.x), 10-11 (5.x), 12 (7.x)
  bool keyed = false;
  int recordSize = 0;
  int headerSize = 0;
  int blockSize = 0;
  quint32 recordCount = 0;
  int totalBlocks = 0;
  int firstBlock = 0;
  int keyFieldCount = 0;  // the leading fields that form the primary key
  int codePage = 0;       // from the header (4.x and later), 0 when none
  int sortOrder = 0;      // the language driver byte
  QString sortOrderName;  // 4.x and later, e.g. "ANSIINTL"
  bool encrypted = false;
  bool needsRebuild = false;  // the writer marked the table as damaged
  quint32 lastAutoIncrement = 0;

  QString VersionText() const;  // "3.0", "3.5", "4.x", "5.x", "7.x"
};

// One value of a record. Dates are day numbers with 1 = 0001-01-01 in the
// proleptic Gregorian calendar (0 and less are dates before year 1).
struct Value {
  enum class Kind { Null, Integer, Float, Boolean, Text, Bytes, Date, Time, Timestamp, Decimal };
  Kind kind = Kind::Null;
  qint64 integer = 0;  // Integer; Boolean 0/1; Date: day number; Time: ms of the day; Timestamp: ms since day 0
  double number = 0;   // Float; Decimal as a double
  QString text;        // Text; Decimal as written, e.g. "-1.23"
  QByteArray bytes;    // Bytes
};

// The year, month and day of a day number (astronomical years: 0 is 1 BC).
struct CivilDate {
  qint64 year;
  int month;
  int day;
};
CivilDate CivilFromDays(qint64 dayNumber);
QString IsoDate(qint64 dayNumber);                 // "2018-01-31", "-0001-12-31"
QString IsoTime(qint64 msOfDay);                   // "10:30:00", "10:30:00.250"
QString IsoTimestamp(qint64 msSinceDayZero);       // "2020-02-01 01:00:01"

// The code page a table's text is read in: an override, else the header's
// code page (4.x and later), else for 3.x tables the DOS code page implied by
// the sort order byte. 0 when none can be told (the caller must set one).
int ChooseCodePage(const Header& header, int overrideCodePage);
// True for code pages this reader can decode (437, 850, 852, ..., 1250 to 1258, 932, 936, ...).
bool KnownCodePage(int codePage);
// `bytes` read in `codePage` (a known one); false when a byte stands for no character there.
bool DecodeCodePage(const QByteArray& bytes, int codePage, QString& out);
// Every code page this reader can decode, in ascending order.
std::vector<int> KnownCodePages();
// True for a known code page of one byte a character (all but 932, 936, 949, 950).
bool SingleByteCodePage(int codePage);

class Table {
 public:
  // Reads and checks the header of `db` (the .DB file); `blob` is the .MB
  // file or null when there is none. `name` (the file as the user knows it)
  // and `blobName` name them in messages. `codePage` overrides the header's
  // code page when not 0. The sources must outlive the table.
  Table(ByteSource& db, const QString& name, ByteSource* blob = nullptr, const QString& blobName = {}, int codePage = 0);

  const Header& header() const { return m_header; }
  const std::vector<Field>& fields() const { return m_fields; }
  int codePage() const { return m_codePage; }
  const QString& name() const { return m_name; }

  // Calls `row` with the values of every record, in block-chain order; the
  // values are valid during the call. ParadoxError for an encrypted or
  // damaged table, a loop or a break in the block chain, a value that needs a
  // missing or damaged .MB file, or a record count that differs from the header's.
  void ReadRecords(const std::function<void(const std::vector<Value>&)>& row);
  // The same for the first `limit` records only (a sample); the record count
  // is not checked against the header's.
  void ReadFirstRecords(quint32 limit, const std::function<void(const std::vector<Value>&)>& row);

 private:
  struct Decoder;
  void CheckSignature(const char* fixed) const;
  void ParseHeader();
  [[noreturn]] void Fail(const QString& what) const;
  void ReadBlock(int number, std::vector<char>& block);
  quint32 ReadChain(quint32 limit, const std::function<void(const std::vector<Value>&)>& row);
  void DecodeField(const Field& field, const char* raw, Value& value, quint32 recordNumber);
  void ReadBlob(const Field& field, const char* raw, quint32 recordNumber, QByteArray& out);
  void DecodeText(const char* bytes, qsizetype length, QString& out) const;

  ByteSource& m_db;
  ByteSource* m_blob;
  QString m_name;
  QString m_blobName;
  Header m_header;
  std::vector<Field> m_fields;
  int m_codePage = 0;
  std::shared_ptr<const Decoder> m_decoder;
};

// A table file opened from disk with its .MB (found without regard to the
// case of its name). The table is read through table().
class TableFile {
 public:
  explicit TableFile(const QString& dbPath, int codePage = 0);
  Table& table() { return *m_table; }
  const QString& blobPath() const { return m_blobPath; }  // "" when the table has no .MB

  // The .MB file beside a .DB file, its name matched without regard to case
  // ("info_societe.DB" beside "INFO_SOCIETE.MB"); "" when there is none.
  static QString FindBlobFile(const QString& dbPath);

 private:
  std::unique_ptr<FileSource> m_db;
  std::unique_ptr<FileSource> m_blob;
  QString m_blobPath;
  std::unique_ptr<Table> m_table;
};

}  // namespace hyd::paradox
