// Test plan: the Paradox reader on real tables (every field type they hold,
// each code page, both kinds of memo block, format levels 3.0 to 7, empty and
// encrypted tables) against the values their sources give; then tables built
// here and damaged one way each (truncated header, record size 0, a block
// chain that loops or points past the end, no fields, an unknown field type,
// alpha size 0, a memo pointer past the .MB's end, a missing .MB), each a
// clear error naming the file; and the day-number calendar.
#include "db/paradox.h"
#include "paradox_builder.h"
#include "shareddir.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace hyd::paradox {
namespace {

using test::PxBuilder;
using test::PxField;

// Turns a reader Value into the text the expected rows use. Floats take their shortest round-trip
// form and booleans come from the integer member. Binary values show only their byte count, and
// day or millisecond numbers go through the ISO helpers. Decimals keep the reader's own text, so
// digits beyond a double's precision are compared as written.
QString Text(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Null: return QStringLiteral("NULL");
    case Value::Kind::Integer: return QString::number(v.integer);
    case Value::Kind::Float: return QString::number(v.number, 'g', QLocale::FloatingPointShortest);
    case Value::Kind::Boolean: return v.integer ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Text: return v.text;
    case Value::Kind::Bytes: return QStringLiteral("<%1 bytes>").arg(v.bytes.size());
    case Value::Kind::Date: return IsoDate(v.integer);
    case Value::Kind::Time: return IsoTime(v.integer);
    case Value::Kind::Timestamp: return IsoTimestamp(v.integer);
    case Value::Kind::Decimal: return v.text;
  }
  // Reached only for a kind outside the listed ones, which then reads as an empty string.
  return {};
}

// Each record is kept twice: as one "|"-joined line for whole-row comparisons, and as the raw
// values for tests that need lengths, bytes or numbers.
struct ReadTable {
  QStringList rows;  // values joined by "|"
  std::vector<std::vector<Value>> values;
};

// Records arrive through the table's callback in the order the reader delivers them. A
// ParadoxError thrown while reading leaves this function, so ErrorOf can catch it.
ReadTable ReadAll(Table& table) {
  ReadTable out;
  table.ReadRecords([&](const std::vector<Value>& values) {
    QStringList texts;
    for (const Value& v : values) texts.append(Text(v));
    out.rows.append(texts.join(QLatin1Char('|')));
    out.values.push_back(values);
  });
  return out;
}

// Returns the message of the ParadoxError the call throws, or an empty string when it throws none.
// A damage case the reader wrongly accepts therefore fails the later contains() checks. Other
// exception types are not caught here.
QString ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ParadoxError& e) {
    return e.Message();
  }
  return {};
}

// ---- real tables ------------------------------------------------------------------

class RealTables : public ::testing::Test {
 protected:
  // When test::SharedDir finds no folder holding paradox/fixtures, GTEST_SKIP in SetUp skips the
  // test body rather than failing it.
  void SetUp() override {
    const QString shared = test::SharedDir(QStringLiteral("paradox/fixtures"));
    if (shared.isEmpty())
      GTEST_SKIP() << "the shared folder with paradox/fixtures is not beside the source folder (set HYD_SHARED_DIR)";
    m_dir = shared + QStringLiteral("/paradox/fixtures/");
  }
  // Joins the fixture folder and a relative path; m_dir already ends in "/".
  QString Path(const char* relative) const { return m_dir + QLatin1String(relative); }
  QString m_dir;
};

// One real table and what the reader must report for it. A codePage of 0 lets the reader choose,
// and chosenCodePage is what it must end up with either way. `expected` may list fewer rows than
// `rows`, or none when the values are checked in a later test.
struct FixtureCase {
  const char* path;
  int codePage;         // override, 0 = the table's own
  const char* version;  // Header::VersionText
  int keyFields;
  int chosenCodePage;
  const char* fields;   // name:type, joined by ","
  int rows;
  std::vector<const char*> expected;  // the first rows, values joined by "|"
};

// Among these rows, the bcd.db one expects 32 decimals as text, so every digit of the reader's
// decimal text must match. NOTE1251.DB is the only entry with an override, and the entries with 0
// rows check that empty tables give headers and fields but no records.
const FixtureCase kFixtures[] = {
    {"paradoxdriver/areas/STATES.DB", 0, "3.0", 1, 437, "Abv:A2,State:A14,Zip From:A3,Zip To:A3", 53,
     {"AK|Alaska|995|999"}},
    {"paradoxdriver/fields/date35.db", 0, "3.5", 0, 437, "DATE:D", 3, {"2018-01-01", "2018-02-01", "2018-01-02"}},
    {"paradoxdriver/fields/date4.db", 0, "4.x", 0, 850, "DATE:D", 3, {"2018-01-01", "2018-02-01", "2018-01-02"}},
    {"paradoxdriver/fields/date7.db", 0, "5.x", 0, 850, "DATE:D,TIME:T", 5,
     {"2018-01-01|10:00:00", "2018-02-01|10:30:00", "2018-01-02|09:25:25", "NULL|10:00:00", "2018-01-01|NULL"}},
    {"paradoxdriver/fields/logical.db", 0, "5.x", 0, 1252, "BOOL:L", 4, {"true", "false", "true", "true"}},
    {"paradoxdriver/fields/long.db", 0, "5.x", 1, 850, "Id:+,LONG:I", 3, {"1|1", "2|2", "3|NULL"}},
    {"paradoxdriver/fields/time.db", 0, "5.x", 0, 1252, "Time:T", 3, {"01:00:01", "NULL", "03:00:03"}},
    {"paradoxdriver/fields/timestamp.db", 0, "5.x", 0, 850, "Timestamp:@", 2, {"NULL", "2020-02-01 01:00:01"}},
    {"paradoxdriver/fields/bcd.db", 0, "5.x", 0, 850, "A:#2,B:#0,C:#32", 3,
     {"1.23|1|0.12299999999999999800000000000000", "-1.23|-1|-0.12299999999999999800000000000000",
      "0.00|NULL|0.99990000000000001180000000000000"}},
    {"paradoxdriver/fields/bytes.db", 0, "5.x", 0, 850, "BYTES:Y255", 1, {"<255 bytes>"}},
    {"paradoxdriver/fields/memo.db", 0, "5.x", 1, 850, "Id:+,MEMO:M240", 2, {}},
    {"paradoxdriver/fields/fmemo.db", 0, "5.x", 1, 850, "Id:+,FMEMO:F0", 2, {}},
    {"paradoxdriver/fields/graphic240.db", 0, "5.x", 1, 850, "Id:+,Graph:G240", 1, {"1|<20078 bytes>"}},
    {"paradoxdriver/db/ROMAN8.db", 0, "4.x", 0, 1051, "A:A20", 1, {"Š½ƒ¶"}},
    {"paradoxdriver/db/GENERAL.DB", 0, "5.x", 1, 936, "ID:I,NAME:A25,MONEYS:$", 3,
     {"1|Mari|100", "2|Katty|150", "333333333|Elizabet|75"}},
    {"paradoxdriver/db/DECIMAL.DB", 0, "7.x", 0, 1252, "DECIMAL:N", 9,
     {"-200", "-20", "-1", "1", "20", "200", "200.36", "1.37", "-1.387"}},
    {"paradoxdriver/db/AREACODES.DB", 0, "7.x", 1, 1252, "AC:A5,State:A3,Cities:A157", 370,
     {"201|NJ|Hackensack, Jersey City (201/551 overlay)"}},
    {"paradoxdriver/db/CUSTOMER.DB", 0, "7.x", 1, 1252,
     "CustNo:+,FirstName:A51,LastName:A50,EMail:A100,Street:A30,City:A15,State/Prov:A20,Zip/Postal Code:A10,"
     "Comments:M100,DateEntered:D",
     20, {}},
    {"paradoxdriver/db-b90b46f/NOTE1251.DB", 1251, "7.x", 1, 1251, "Id:+,Note:M50", 2, {}},
    {"paradoxdriver/joins/fk1.db", 0, "5.x", 1, 850, "ID:+,FK:I", 0, {}},
    {"paradoxdriver/joins/indexed.db", 0, "7.x", 0, 1252, "Indexed:I", 0, {}},
    {"paradoxdriver/joins/paradox-ascii.db", 0, "4.x", 0, 850, "A:A20", 0, {}},
    {"paradoxReader/HERCULES.DB", 0, "7.x", 1, 1252, "TEMPLATE:A80,HTML:M100", 20, {}},
    {"paradoxReader/AREA-PDX/AREACODE.DB", 0, "4.x", 1, 437, "Area Code:A3,Country:A30,Full State:A21,State:A2", 135,
     {"201|United States|New Jersey|NJ"}},
};

TEST_F(RealTables, HeadersFieldsAndValuesMatchTheirSources) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.path);
    // The second argument is the code-page override; 0 keeps the table's own choice.
    TableFile file(Path(c.path), c.codePage);
    Table& table = file.table();
    EXPECT_EQ(table.header().VersionText(), QLatin1String(c.version));
    EXPECT_EQ(table.header().keyFieldCount, c.keyFields);
    EXPECT_EQ(table.codePage(), c.chosenCodePage);
    QStringList fields;
    for (const Field& f : table.fields()) fields.append(f.name + QLatin1Char(':') + f.TypeText());
    EXPECT_EQ(fields.join(QLatin1Char(',')), QString::fromUtf8(c.fields));
    const ReadTable read = ReadAll(table);
    EXPECT_EQ(read.rows.size(), c.rows);
    // QStringList::value returns an empty string past the end, so a table yielding fewer rows than
    // listed fails the comparison instead of indexing out of range.
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(read.rows.value(static_cast<qsizetype>(i)), QString::fromUtf8(c.expected[i]));
  }
}

TEST_F(RealTables, MemosComeFromTheRecordOrFromBothKindsOfMbBlock) {
  {
    // Id 1: 555 bytes in a shared (suballocated) block; Id 2: held in the record's leader.
    const ReadTable memo = ReadAll(TableFile(Path("paradoxdriver/fields/memo.db")).table());
    // ASSERT ends this block before the [0] and [1] lookups when the record count is wrong.
    ASSERT_EQ(memo.values.size(), 2u);
    EXPECT_EQ(memo.values[0][1].text.size(), 555);
    EXPECT_EQ(memo.values[1][1].text, QStringLiteral("01234567890\n"));
  }
  {
    const ReadTable fmemo = ReadAll(TableFile(Path("paradoxdriver/fields/fmemo.db")).table());
    ASSERT_EQ(fmemo.values.size(), 2u);
    // Lengths are counted in QChars after code-page decoding, not in stored bytes.
    EXPECT_EQ(fmemo.values[0][1].text.size(), 169);
    EXPECT_EQ(fmemo.values[1][1].text.size(), 726);
  }
  {
    // Four memos in the .MB, in single-value and shared blocks.
    const ReadTable customers = ReadAll(TableFile(Path("paradoxdriver/db/CUSTOMER.DB")).table());
    ASSERT_EQ(customers.values.size(), 20u);
    EXPECT_EQ(customers.values[0][3].text, QStringLiteral("luke@fun.com"));
    EXPECT_EQ(customers.values[1][3].text, QStringLiteral("fmallory@freeport.org"));
    EXPECT_EQ(customers.values[2][3].text, QStringLiteral("lpetzold@earthenwear.com"));
    QList<qsizetype> lengths;
    // -1 marks a NULL memo so it stays distinct from an empty text; the sixth customer has none.
    for (const auto& row : customers.values) lengths.append(row[8].kind == Value::Kind::Null ? -1 : row[8].text.size());
    EXPECT_EQ(lengths.mid(0, 6), (QList<qsizetype>{32, 518, 318, 56864, 426, -1}));
  }
  {
    const ReadTable hercules = ReadAll(TableFile(Path("paradoxReader/HERCULES.DB")).table());
    // Checking the first and the last record shows that the reader follows the block chain to its
    // end in order.
    EXPECT_EQ(hercules.values.front()[0].text, QStringLiteral("CUSTTF_HEADER"));
    EXPECT_EQ(hercules.values.back()[0].text, QStringLiteral("SEARCH_LIST2"));
  }
  {
    // The graphic's 8-byte tag is not part of the bitmap.
    const ReadTable graphic = ReadAll(TableFile(Path("paradoxdriver/fields/graphic240.db")).table());
    // A Windows bitmap begins with the bytes "BM", so the value must start right at the bitmap.
    EXPECT_TRUE(graphic.values[0][1].bytes.startsWith("BM"));
  }
}

TEST_F(RealTables, CodePagesDecodeTheirText) {
  const ReadTable areas = ReadAll(TableFile(Path("paradoxdriver/db/AREACODES.DB")).table());
  // Joining all 370 rows lets the check find the accented names wherever they are, without fixing
  // their row numbers.
  const QString all = areas.rows.join(QLatin1Char('\n'));
  for (const char* text : {"Québec, Gaspé", "Montréal", "San José"}) EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;

  // The header says 936 (Chinese); the text is Windows-1251, so the alias names the code page.
  const ReadTable notes = ReadAll(TableFile(Path("paradoxdriver/db-b90b46f/NOTE1251.DB"), 1251).table());
  // The override 1251 passed to TableFile takes precedence over the header's 936.
  EXPECT_EQ(notes.values[1][1].text, QStringLiteral("Удивительное устройство USB-флешки Kingston DataTraveler"));
  EXPECT_TRUE(notes.values[0][1].text.startsWith(QStringLiteral("При разработке электронных сервисов")));

  const QByteArray bytes = ReadAll(TableFile(Path("paradoxdriver/fields/bytes.db")).table()).values[0][0].bytes;
  // A bytes field comes back undecoded; its first six bytes, read as three UTF-16 units, must be
  // "123".
  EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), 3), QStringLiteral("123"));
}

TEST_F(RealTables, BcdValuesAreNumbersToo) {
  const ReadTable bcd = ReadAll(TableFile(Path("paradoxdriver/fields/bcd.db")).table());
  // The BCD values above also carry a double, next to their decimal text.
  EXPECT_DOUBLE_EQ(bcd.values[0][0].number, 1.23);
  EXPECT_DOUBLE_EQ(bcd.values[1][1].number, -1);
  // EXPECT_NEAR is used because the stored value 0.99990000000000001180… is not exactly 0.9999 as
  // a double.
  EXPECT_NEAR(bcd.values[2][2].number, 0.9999, 1e-9);
}

TEST_F(RealTables, EncryptedAndIncompleteTablesAreRefusedByName) {
  for (const char* path : {"paradoxdriver/encrypt/encrypted.db", "paradoxdriver/encrypt/encrypted35.db"}) {
    // Opening an encrypted table and reading its header succeed; the refusal comes only from
    // ReadRecords, which runs inside ErrorOf.
    TableFile file(Path(path));
    EXPECT_TRUE(file.table().header().encrypted) << path;
    const QString error = ErrorOf([&] { ReadAll(file.table()); });
    // The message must carry the fixture's relative path, which the full path contains, and the
    // reason for the refusal.
    EXPECT_TRUE(error.contains(QLatin1String(path)) && error.contains(QLatin1String("password protected"))) << error.toStdString();
  }
  // MEMBRE.DB came without its .MB; its long memo and photo values cannot be read.
  TableFile membre(Path("paradoxReader/MEMBRE.DB"));
  // The header and its code page are still readable without the memo file; only reading records
  // fails.
  EXPECT_EQ(membre.table().codePage(), 437);
  const QString error = ErrorOf([&] { ReadAll(membre.table()); });
  EXPECT_TRUE(error.contains(QLatin1String("MEMBRE.MB")) && error.contains(QLatin1String("missing"))) << error.toStdString();
}

// ---- tables built here, and damaged -------------------------------------------------------

PxBuilder SmallTable() {
  // A builder with four fields, code page 1250 and a memo field, so records point into a separate
  // .MB.
  PxBuilder b({{"Faktura", 'A', 10}, {"Obdobi", 'D'}, {"Castka", '$'}, {"Poznamka", 'M', 8}}, 1250);
  b.Keyed(1);
  b.BlockSizeCode(1);
  // Row i gets Faktura "F" plus i padded to four digits, the first day of month 1 + i % 12 of
  // 2024, the amount i * 10.5, and a memo only when i % 4 == 0. For example, i = 4 gives F0004,
  // 2024-05-01, 42 and a memo ending in " 4".
  for (int i = 1; i <= 40; ++i)
    b.Row({QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')), QDate(2024, 1 + i % 12, 1), i * 10.5,
           i % 4 == 0 ? QVariant(QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy %1").arg(i)) : QVariant()});
  return b;
}

TEST(ParadoxBuilt, ABuiltTableReadsBackWholeAcrossBlocks) {
  PxBuilder b = SmallTable();
  const QByteArray db = b.Db();
  const QByteArray mb = b.Mb();
  // A record is 10 + 4 + 8 + 18 = 40 bytes, the same sum as the memo case below. Each block keeps
  // 6 bytes ahead of its records, so a 1024-byte block holds (1024 − 6) / 40 = 25 records, and the
  // 40 rows need two blocks.
  ASSERT_EQ(db.size(), 2048 + 2 * 1024);  // two blocks
  BufferSource dbSource(db), mbSource(mb);
  // The tables are built over in-memory sources; the paths given here are what the damage test
  // expects in its messages.
  Table table(dbSource, QStringLiteral("/data/SMALL.DB"), &mbSource, QStringLiteral("/data/SMALL.MB"));
  EXPECT_EQ(table.codePage(), 1250);
  const ReadTable read = ReadAll(table);
  ASSERT_EQ(read.rows.size(), 40);
  // Row 1: 1 + 1 % 12 = 2 gives February, the amount is 1 × 10.5 = 10.5, and 1 % 4 ≠ 0 leaves the
  // memo NULL.
  EXPECT_EQ(read.rows[0], QStringLiteral("F0001|2024-02-01|10.5|NULL"));
  EXPECT_EQ(read.rows[3], QStringLiteral("F0004|2024-05-01|42|Žluťoučký kůň úpěl ďábelské ódy 4"));
}

TEST(ParadoxBuilt, EveryWritableTypeRoundTrips) {
  PxBuilder b({{"A", 'A', 12}, {"S", 'S'}, {"I", 'I'}, {"P", '+'}, {"N", 'N'}, {"L", 'L'}, {"T", 'T'}, {"TS", '@'},
               {"B", '#', 2}, {"Y", 'Y', 3}, {"D", 'D'}});
  b.Row({QStringLiteral("Příliš"), -2, 70000, 5, -0.125, false, QTime(23, 59, 59, 250),
         QDateTime(QDate(1999, 12, 31), QTime(8, 0)), QStringLiteral("-12.05"), QByteArray("\x01\x00\x02", 3),
         QDate(1, 1, 1)});
  b.Row({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant()});
  const QByteArray db = b.Db();
  BufferSource source(db);
  Table table(source, QStringLiteral("TYPES.DB"));
  const ReadTable read = ReadAll(table);
  ASSERT_EQ(read.rows.size(), 2);
  EXPECT_EQ(read.rows[0],
            QStringLiteral("Příliš|-2|70000|5|-0.125|false|23:59:59.250|1999-12-31 08:00:00|-12.05|<3 bytes>|0001-01-01"));
  // The second row passes an empty QVariant for every field, so all 11 must read back as NULL.
  EXPECT_EQ(read.rows[1], QStringList(11, QStringLiteral("NULL")).join(QLatin1Char('|')));
}

// Little-endian helpers for damaging a built table.
void Put16(QByteArray& b, qsizetype at, int v) {
  // Stores the low byte of v first, then the next byte; bits above 16 are dropped.
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

struct DamageCase {
  const char* what;
  std::function<void(QByteArray& db, QByteArray& mb)> damage;
  const char* message;  // part of the error
};

TEST(ParadoxBuilt, DamagedInputsAreClearErrorsNamingTheFile) {
  const int headerSize = 2048;
  const int blockSize = 1024;
  // Going by the cases below, byte fieldsAt + 1 holds the first field's size, and fieldsAt + 2 and
  // fieldsAt + 3 hold the second field's type and size.
  const int fieldsAt = 0x78;
  const DamageCase cases[] = {
      {"empty file", [](QByteArray& db, QByteArray&) { db.clear(); }, "too short for a Paradox header"},
      {"truncated header", [](QByteArray& db, QByteArray&) { db.truncate(1000); }, "header size 2048 does not fit"},
      {"record size 0", [](QByteArray& db, QByteArray&) { Put16(db, 0x00, 0); }, "record size is 0"},
      {"record size wrong", [](QByteArray& db, QByteArray&) { Put16(db, 0x00, 44); }, "field sizes add up to 40 bytes, the header says 44"},
      {"field count 0", [](QByteArray& db, QByteArray&) { Put16(db, 0x21, 0); }, "field count 0"},
      {"field count huge", [](QByteArray& db, QByteArray&) { Put16(db, 0x21, 0x7FFF); }, "field count 32767"},
      {"unknown field type", [=](QByteArray& db, QByteArray&) { db[fieldsAt + 2] = 0x33; }, "unknown type code 0x33"},
      {"alpha size 0", [=](QByteArray& db, QByteArray&) { db[fieldsAt + 1] = 0; }, "type A has the size 0"},
      {"date of size 3", [=](QByteArray& db, QByteArray&) { db[fieldsAt + 3] = 3; }, "size 3 instead of 4"},
      {"index file", [](QByteArray& db, QByteArray&) { db[0x04] = 1; }, "not a table's data file"},
      {"unknown version", [](QByteArray& db, QByteArray&) { db[0x39] = 0x0D; }, "unknown format version 13"},
      {"block size code 0", [](QByteArray& db, QByteArray&) { db[0x05] = 0; }, "block size code 0"},
      {"names past the header", [](QByteArray& db, QByteArray&) { Put16(db, 0x02, 0x100); }, "do not fit in the header"},
      {"block chain loop", [=](QByteArray& db, QByteArray&) { Put16(db, headerSize + blockSize, 1); },
       "loops back to block 1"},
      {"block past the last", [=](QByteArray& db, QByteArray&) { Put16(db, headerSize, 99); },
       "points to block 99, past the last block"},
      {"first block past the end of the file",
       [=](QByteArray& db, QByteArray&) {
         // Both header words are moved to block 60, far beyond the two blocks this file has.
         Put16(db, 0x0C, 60);
         Put16(db, 0x0E, 60);
       },
       "block 60 lies past the end of the file"},
      {"truncated data", [=](QByteArray& db, QByteArray&) { db.truncate(headerSize + blockSize + 10); },
       "lies past the end of the file"},
      {"too many records in a block", [=](QByteArray& db, QByteArray&) { Put16(db, headerSize + 4, 0x7000); },
       "do not fit"},
      {"record count differs", [](QByteArray& db, QByteArray&) { db[0x06] = 41; }, "holds 40 records, the header says 41"},
      {"memo pointer past the .MB end",
       [=](QByteArray& db, QByteArray&) {
         // The fourth record's memo reference (after Faktura, Obdobi, Castka and the 8-byte leader).
         const int record = headerSize + 6 + 3 * (10 + 4 + 8 + 18);
         // Row 4 (index 3) is the first with a memo, since 4 % 4 == 0; its record starts at 2048 +
         // 6 + 3 × 40 = 2174. The byte written lies 2 bytes into the memo reference that follows
         // the 8-byte leader, sending the reference past the .MB's end.
         db[record + 10 + 4 + 8 + 8 + 2] = 0x7F;
       },
       "points past the end of /data/SMALL.MB"},
      {"memo length differs from the .MB",
       [](QByteArray&, QByteArray& mb) { mb[4096 + 3] = static_cast<char>(mb[4096 + 3] + 1); }, "differs from the length"},
      {"memo in a free block", [](QByteArray&, QByteArray& mb) { mb[4096] = 4; }, "block of type 4"},
      {"missing .MB", [](QByteArray&, QByteArray& mb) { mb.clear(); }, "kept in the memo file /data/SMALL.MB, which is missing"},
  };
  // Each case damages a freshly built table, so no damage carries over to the next case.
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    PxBuilder b = SmallTable();
    QByteArray db = b.Db();
    QByteArray mb = b.Mb();
    c.damage(db, mb);
    BufferSource dbSource(db), mbSource(mb);
    const QString error = ErrorOf([&] {
      // The Table is built inside the lambda, so errors its constructor throws for a damaged
      // header are caught too. An emptied .MB is passed as nullptr to act as a missing memo file,
      // while its name is still given so the message can name it.
      Table table(dbSource, QStringLiteral("/data/SMALL.DB"), mb.isEmpty() ? nullptr : &mbSource, QStringLiteral("/data/SMALL.MB"));
      ReadAll(table);
    });
    // Every message must name the .DB, memo-file errors included.
    EXPECT_TRUE(error.contains(QLatin1String("/data/SMALL.DB"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
  }
}

TEST(ParadoxBuilt, CodePageComesFromTheOverrideTheHeaderOrTheSortOrder) {
  Header h;
  h.versionId = 12;
  h.codePage = 852;
  // With no override (0), the header's code page is used.
  EXPECT_EQ(ChooseCodePage(h, 0), 852);
  // A nonzero override takes precedence over the header's value.
  EXPECT_EQ(ChooseCodePage(h, 1250), 1250);
  h.codePage = 0;
  h.sortOrderName = QStringLiteral("BLROM800");
  // When the header holds 0, the sort-order name decides.
  EXPECT_EQ(ChooseCodePage(h, 0), 1051);
  h.versionId = 4;  // 3.5: no code page in the header
  h.sortOrder = 0xC0;
  // At versionId 4 the sortOrder byte decides instead.
  EXPECT_EQ(ChooseCodePage(h, 0), 866);
  h.sortOrder = 0x5A;
  // A sort order with no known code page gives 0, that is, no choice.
  EXPECT_EQ(ChooseCodePage(h, 0), 0);

  // A header code page the reader does not know is an error with the way out, unless one is named.
  PxBuilder b({{"A", 'A', 4}}, 1250);
  b.Row({QStringLiteral("x")});
  QByteArray db = b.Db();
  // Writes 4242 at 0x6A, a code page the reader does not know, into an otherwise valid table.
  Put16(db, 0x6A, 4242);
  BufferSource source(db);
  // The constructor itself throws here; no records are read.
  EXPECT_TRUE(ErrorOf([&] { Table(source, QStringLiteral("X.DB")); }).contains(QLatin1String("name the code page")));
  // Naming a known code page lets the same bytes open.
  EXPECT_EQ(Table(source, QStringLiteral("X.DB"), nullptr, {}, 852).codePage(), 852);
  // An unknown override is an error of its own.
  EXPECT_TRUE(ErrorOf([&] { Table(source, QStringLiteral("X.DB"), nullptr, {}, 777); }).contains(QLatin1String("777 is not known")));
}

TEST(ParadoxCalendar, DayNumbersAreProlepticGregorianFromYearOne) {
  struct Case {
    qint64 day;
    const char* iso;
  };
  const Case cases[] = {{1, "0001-01-01"},        {36160, "0100-01-01"}, {719163, "1970-01-01"},
                        {728783, "1996-05-04"},   {736695, "2018-01-01"}, {730179, "2000-02-29"},
                        {0, "0000-12-31"},        {-366, "-0001-12-31"}, {3652059, "9999-12-31"}};
  // Day 1 is 0001-01-01 and day 0 the day before it, in year 0. Year 0 has 366 days, so day −365
  // is 0000-01-01 and day −366 falls on −0001-12-31.
  for (const Case& c : cases) EXPECT_EQ(IsoDate(c.day), QLatin1String(c.iso)) << c.day;
  // A timestamp counts milliseconds, with day number × 86400000 giving that day's midnight; the
  // extra 3601000 ms make 1 h 0 min 1 s.
  EXPECT_EQ(IsoTimestamp(737456LL * 86400000 + 3601000), QStringLiteral("2020-02-01 01:00:01"));
  // −1 ms falls into day −1, which is 0000-12-30, at 23:59:59.999, so the day part rounds down,
  // not toward zero.
  EXPECT_EQ(IsoTimestamp(-1), QStringLiteral("0000-12-30 23:59:59.999"));
}

}  // namespace
}  // namespace hyd::paradox
