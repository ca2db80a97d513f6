// The Paradox reader on any bytes: the input is a table file (.DB) and the
// memo file beside it (.MB), read and imported into SQLite as an alias's
// cache imports it. A table that cannot be read must be a ParadoxError (or a
// DatabaseError of the import), never a crash, a hang or a huge allocation.
//
// Input: one byte choosing the code page (0: the table's own), four bytes
// (little-endian) giving the length of the .DB part, then the .DB bytes and
// the .MB bytes. With HYD_FUZZ_SEEDS=FOLDER the target writes seed inputs made
// from small tables into FOLDER and ends.
#include "fuzzsupport.h"

#include "db/paradox.h"
#include "db/paradox_import.h"
#include "paradox_builder.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace {

const int kCodePages[] = {0, 1250, 852, 437, 1252, 932};

QByteArray Input(int codePageIndex, const QByteArray& db, const QByteArray& mb) {
  QByteArray input(1, static_cast<char>(codePageIndex));
  const quint32 size = static_cast<quint32>(db.size());
  for (int i = 0; i < 4; ++i) input += static_cast<char>((size >> (8 * i)) & 0xFF);
  return input + db + mb;
}

void WriteSeeds(const QString& folder) {
  using hyd::test::PxBuilder;
  QDir().mkpath(folder);
  auto write = [&folder](const QString& name, const QByteArray& bytes) {
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  };
  PxBuilder invoices({{"Faktura", 'A', 10}, {"Obdobi", 'D'}, {"Castka", '$'}, {"Poznamka", 'M', 8}}, 1250);
  invoices.Keyed(1);
  for (int i = 1; i <= 6; ++i)
    invoices.Row({QStringLiteral("F%1").arg(i), QDate(2024, i, 1), i * 10.5,
                  i % 2 ? QVariant(QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy %1").arg(i)) : QVariant()});
  write(QStringLiteral("invoices"), Input(0, invoices.Db(), invoices.Mb()));
  PxBuilder types({{"A", 'A', 12}, {"S", 'S'}, {"I", 'I'}, {"P", '+'}, {"N", 'N'}, {"L", 'L'}, {"T", 'T'},
                   {"TS", '@'}, {"B", '#', 2}, {"Y", 'Y', 3}, {"D", 'D'}},
                  852);
  types.Row({QStringLiteral("Příliš"), -2, 70000, 5, -0.125, false, QTime(23, 59, 59, 250),
             QDateTime(QDate(1999, 12, 31), QTime(8, 0)), QStringLiteral("-12.05"), QByteArray("\x01\x00\x02", 3),
             QDate(1, 1, 1)});
  types.Row({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), QVariant(), QVariant()});
  write(QStringLiteral("types"), Input(2, types.Db(), types.Mb()));
}

sqlite3* g_db = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  if (const char* seeds = std::getenv("HYD_FUZZ_SEEDS")) {
    WriteSeeds(QString::fromLocal8Bit(seeds));
    std::exit(0);
  }
  sqlite3_open(":memory:", &g_db);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd::paradox;
  if (size < 5) return 0;
  const int codePage = kCodePages[data[0] % std::size(kCodePages)];
  quint32 dbSize = 0;
  for (int i = 0; i < 4; ++i) dbSize |= quint32(data[1 + i]) << (8 * i);
  const size_t rest = size - 5;
  const size_t dbPart = std::min<size_t>(dbSize, rest);
  BufferSource db(reinterpret_cast<const char*>(data + 5), static_cast<qint64>(dbPart));
  BufferSource mb(reinterpret_cast<const char*>(data + 5 + dbPart), static_cast<qint64>(rest - dbPart));
  sqlite3_exec(g_db, "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
  try {
    Table table(db, QStringLiteral("FUZZ.DB"), &mb, QStringLiteral("FUZZ.MB"), codePage);
    for (const Field& field : table.fields()) {
      ColumnType(field);
      field.TypeText();
    }
    ImportTable(g_db, QStringLiteral("main"), QStringLiteral("FUZZ"), table);
  } catch (const hyd::DatabaseError&) {
  }
  sqlite3_exec(g_db, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr);
  return 0;
}
