// The demo billing database writer. Six monthly periods of 2014 (May to
// October), four billing batches a period (one per group of municipalities),
// one invoice per customer and period. Amounts are worked out in hundredths of
// a crown: water and sewage by the cubic metre with 15 % VAT, paid advances
// deducted (advance rows "ZA" with negative amounts), the total rounded to
// whole crowns with the difference as rounding ("HV"). Older periods are handed
// over (DatumPosledniMan, Transport), the newest is not. Deliberate problems:
// one customer without an ADRESAR row, one invoice whose KcMD is 10 crowns off
// its items, one invoice with readings of two statistic codes.
#include "demodata.h"

#include "demodata_content.h"
#include "foundation/errors.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace hyd {

namespace {

constexpr int kDemoApplicationId = 0x48594431;  // "HYD1": marks a file written here
// Monthly periods starting with May 2014; sizes perPeriod, and the requested invoice count is
// split across them.
constexpr int kPeriods = 6;
constexpr qint64 kWaterPrice = 3890;   // hundredths of a crown per m3, without VAT
constexpr qint64 kSewagePrice = 3410;
// Used by Vat for the VAT of each reading, by the reverse split of advances into base and VAT, and
// written as Procento_DPH.
constexpr int kVatPercent = 15;

// One CREATE TABLE per entry, run in kTables order; the column count of each must match the count
// its Inserter is created with.
struct Table {
  const char* name;
  const char* columns;  // the column list of CREATE TABLE, with the primary key
};

// SQLite keeps these declared type names verbatim (CHAR(n), MONEY, NUMERIC(10,2), BOOLEAN,
// TIMESTAMP), which are the forms ParseDeclaredType maps to field types. PROSALDO has 20 columns,
// PROSALDOU 10, ODECTY 26, GHISTORY 9, STATISTIKA 15, STREDISK 13 and ADRESAR 11, the counts the
// Inserters below use.
const Table kTables[] = {
    {"PROSALDO",
     "Faktura CHAR(10), Obdobi DATE, Davka SMALLINT, Druh CHAR(2), Obec SMALLINT, Odberatel INTEGER, "
     "Vystaveni DATE, Splatnost DATE, VS CHAR(10), KcMD MONEY, UcetHV CHAR(6), KcHV MONEY, "
     "DatumPosledniMan DATE, Transport INTEGER, ProcPHVodne NUMERIC(10,2), ProcPHStocne NUMERIC(10,2), "
     "ZALOHA1_ZAKLAD_KC MONEY, ZALOHA1_DPH_KC MONEY, Uhrazeno BOOLEAN, Zpusob_platby CHAR(1), "
     "PRIMARY KEY (Faktura)"},
    {"PROSALDOU",
     "Doklad CHAR(10), Obdobi DATE, Typ CHAR(2), Poradi SMALLINT, Kc_D MONEY, Kc_D_DPH MONEY, "
     "Procento_DPH NUMERIC(10,2), Ucet_D CHAR(6), Ucet_D_DPH CHAR(6), Text CHAR(30), "
     "PRIMARY KEY (Doklad, Obdobi, Typ, Poradi)"},
    {"ODECTY",
     "Davka SMALLINT, Obdobi_odectu DATE, Datum_fakturace DATE, Cislo_faktury CHAR(10), Poradi SMALLINT, "
     "Cislo_mista INTEGER, Statistika SMALLINT, Cyklus SMALLINT, Datum_odectu DATE, Stav_od INTEGER, "
     "Stav_do INTEGER, Sazba_PS MONEY, Sazba_V MONEY, Sazba_S MONEY, Fakt_jed_PS NUMERIC(10,2), "
     "Fakt_m3_v NUMERIC(10,2), Fakt_m3_s NUMERIC(10,2), Celkem_PS_Kc MONEY, DPH_PS MONEY, Celkem_V_Kc MONEY, "
     "Celkem_S_Kc MONEY, Dph_V MONEY, Dph_S MONEY, CelkemDPH_VS_Kc MONEY, HaleroveVyrovnani MONEY, "
     "Zaloha_Kc MONEY, PRIMARY KEY (Davka, Obdobi_odectu, Cislo_faktury, Poradi)"},
    {"GHISTORY",
     "Davka SMALLINT, Obdobi DATE, Den_fakturace DATE, Den_zdan_pl DATE, Pocet_faktur INTEGER, "
     "Celkem_Kc MONEY, Zpracoval CHAR(20), Zpracovano TIMESTAMP, Cas_uzaverky TIME, PRIMARY KEY (Davka, Obdobi)"},
    {"STATISTIKA",
     "Kod SMALLINT, Procento_DPH NUMERIC(10,2), Popis CHAR(40), Ucet_MD CHAR(6), Dal_Vodne CHAR(6), "
     "Dal_Vodne_DPH CHAR(6), Dal_Stocne CHAR(6), Dal_Stocne_DPH CHAR(6), Dal_Pronajem_VDM CHAR(6), "
     "Dal_Pronajem_VDM_DPH CHAR(6), Dal_HV CHAR(6), Dal_Vodne_PAUSAL CHAR(6), Dal_Vodne_DPH_PAUSAL CHAR(6), "
     "Dal_Stocne_PAUSAL CHAR(6), Dal_Stocne_DPH_PAUSAL CHAR(6), PRIMARY KEY (Kod, Procento_DPH)"},
    {"STREDISK",
     "Obec SMALLINT, Nazev_obce CHAR(40), Str_Vodne CHAR(6), Str_Vodne_DPH CHAR(6), Str_Stocne CHAR(6), "
     "Str_Stocne_DPH CHAR(6), Str_Pronajem CHAR(6), Str_Pronajem_DPH CHAR(6), Str_HV_Naklady CHAR(6), "
     "Str_HV_Vynosy CHAR(6), Str_Pom CHAR(6), Str_Pom_DPH CHAR(6), Str_Zalohy CHAR(6), PRIMARY KEY (Obec)"},
    {"ADRESAR",
     "Odberatel INTEGER, Nazev CHAR(60), Kontakt CHAR(40), Ulice CHAR(40), Obec CHAR(40), PSC CHAR(6), "
     "DIC CHAR(14), ICO CHAR(10), Telefon CHAR(20), Email CHAR(60), Zalozen DATE, PRIMARY KEY (Odberatel)"},
};

// ---- SQLite helpers -------------------------------------------------------------

class Database {
 public:
  // Opens read-write and creates the file when missing; SQLite normally returns a handle even when
  // opening fails, so the destructor still closes it after Fail throws.
  explicit Database(const QString& file) {
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      Fail(QStringLiteral("open"));
  }
  ~Database() { sqlite3_close_v2(m_db); }
  // Not copyable, so the handle is closed exactly once.
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(const QString& sql) {
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }
  // Adds sqlite3_errmsg of the latest failed call on this handle to the translated message, so
  // each failure carries SQLite's reason.
  [[noreturn]] void Fail(const QString& what) const {
    throw DatabaseError(DatabaseTexts::tr("Writing the demo database failed (%1): %2")
                            .arg(what, QString::fromUtf8(sqlite3_errmsg(m_db))));
  }
  sqlite3* Handle() const { return m_db; }

 private:
  sqlite3* m_db = nullptr;
};

// Prepares one INSERT with a placeholder per column and reuses it for every row, so tables are
// filled without reparsing SQL; values go in by position, in table column order.
class Inserter {
 public:
  Inserter(Database& db, const char* table, int columns) : m_db(db) {
    QString marks;
    // Builds the placeholder list, e.g. 3 columns give "?,?,?".
    for (int i = 0; i < columns; ++i) marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    // The table name is inserted into the SQL as given; callers pass only the constant names of
    // kTables.
    const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QLatin1String(table), marks).toUtf8();
    if (sqlite3_prepare_v2(db.Handle(), sql.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
      db.Fail(QString::fromUtf8(sql));
  }
  ~Inserter() { sqlite3_finalize(m_stmt); }
  Inserter(const Inserter&) = delete;
  Inserter& operator=(const Inserter&) = delete;

  // SQLite parameters count from 1, so the first value binds to index 1. A failed step throws; the
  // reset lets the same statement run again for the next row.
  void Row(std::initializer_list<QVariant> values) {
    int i = 1;
    for (const QVariant& v : values) Bind(i++, v);
    if (sqlite3_step(m_stmt) != SQLITE_DONE) m_db.Fail(QStringLiteral("insert"));
    sqlite3_reset(m_stmt);
    // Counts only rows whose step succeeded; WriteDemoDatabase reads it for the summary.
    ++m_count;
  }
  int Count() const { return m_count; }

 private:
  // Maps a value to a SQLite storage class: null or invalid to NULL, double to REAL (all Money
  // values), int, qlonglong and bool to INTEGER (a bool as 0 or 1), anything else to its string
  // form as TEXT, which covers QString and the ISO date strings.
  void Bind(int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
      sqlite3_bind_null(m_stmt, i);
    } else if (v.typeId() == QMetaType::Double) {
      sqlite3_bind_double(m_stmt, i, v.toDouble());
    } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool) {
      sqlite3_bind_int64(m_stmt, i, v.toLongLong());
    } else {
      const QByteArray text = v.toString().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the text, because `text` is destroyed when this branch
      // ends.
      sqlite3_bind_text(m_stmt, i, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }

  Database& m_db;
  sqlite3_stmt* m_stmt = nullptr;
  int m_count = 0;
};

// ---- values ----------------------------------------------------------------------

QVariant Money(qint64 hundredths) { return static_cast<double>(hundredths) / 100.0; }
// Dates are stored as ISO text; an invalid QDate, such as the hand-over date of the newest period,
// becomes NULL.
QVariant Date(const QDate& d) { return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(); }
// Empty strings are stored as NULL, the rule the values header describes.
QVariant Text(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
// Rounds half up for the non-negative bases passed here, e.g. 3890 * 15 = 58350, plus 50 = 58400,
// divided by 100 gives 584.
qint64 Vat(qint64 base) { return (base * kVatPercent + 50) / 100; }
// Rounds the magnitude half away from zero: 12345 gives 12300, 12350 gives 12400, -12350 gives
// -12400. A negative total occurs when the advance exceeds the items.
qint64 RoundToCrowns(qint64 hundredths) {
  const qint64 magnitude = (std::abs(hundredths) + 50) / 100 * 100;
  return hundredths < 0 ? -magnitude : magnitude;
}

// MakeCustomer picks the kind from a roll of 1 to 100: 82 % households, 11 % firms, 4 % public
// bodies, 3 % farms.
enum class Kind { Household, Firm, Public, Farm };

// Built once per customer and reused in every period; meterState is advanced by each period's
// readings.
struct Customer {
  int number = 0;  // Odberatel
  Kind kind = Kind::Household;
  int town = 0;    // index into Towns()
  QString name;
  QString contact;
  QString street;
  QString phone;
  QString email;
  QString ico;
  // STATISTIKA code: 1 household, 2 firm, 3 public, 4 farm; every reading carries it, apart from
  // the deliberate two-code invoice.
  int statistic = 1;
  bool sewer = true;
  // Number of readings per invoice; the period's m3 is split among them.
  int meters = 1;
  // Bounds of the m3 drawn per period for this customer.
  int minM3 = 2;
  int maxM3 = 12;
  // A multiple of 10000 hundredths (100 crowns) as drawn below; zero means no advance rows.
  qint64 advance = 0;  // gross hundredths paid in advance per period
  // One of 'P', 'S' or 'H', drawn from "PPPSSH", so weighted 3:2:1.
  QChar payment = QLatin1Char('P');
  int place = 0;       // Cislo_mista
  std::vector<int> meterState;
  QDate since;
};

// House number 1 to 420; a town without a street list gets an address of the form "<town> čp.
// <number>".
QString Street(demo::Random& rng, const demo::Town& town) {
  const int number = rng.Between(1, 420);
  if (town.streets.empty()) return QStringLiteral("%1 čp. %2").arg(town.name).arg(number);
  return QStringLiteral("%1 %2").arg(rng.Pick(town.streets)).arg(number);
}

// Weighted pick: draws 1..sum of weights and subtracts weights in order until the draw is used up,
// e.g. weights 5 and 3 with draw 6 give 6-5=1, then 1-3=-2, so index 1. Returns 0 when the loop
// runs through.
int PickTown(demo::Random& rng) {
  int total = 0;
  for (const demo::Town& t : demo::Towns()) total += t.weight;
  int pick = rng.Between(1, total);
  for (size_t i = 0; i < demo::Towns().size(); ++i) {
    pick -= demo::Towns()[i].weight;
    if (pick <= 0) return static_cast<int>(i);
  }
  return 0;
}

// NFD splits an accented letter into its base letter and a combining mark; only ASCII letters and
// digits are kept, lowercased, so "Kořínková" gives "korinkova" and spaces and punctuation vanish.
QString Ascii(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  for (const QChar c : decomposed)
    if (c.unicode() < 128 && (c.isLetterOrNumber())) out += c.toLower();
  return out;
}

// Consumes the random stream in a fixed order, and some draws happen only for some kinds; any
// change in the order or number of draws changes every customer and amount that follows for the
// same seed.
Customer MakeCustomer(demo::Random& rng, int index) {
  Customer c;
  c.number = 101 + index;
  c.town = PickTown(rng);
  const demo::Town& town = demo::Towns()[c.town];
  c.street = Street(rng, town);
  // Index 0 gets a place in 500000..500002, index 1 in 500003..500005; meter m of an invoice uses
  // place + m.
  c.place = 500000 + index * 3 + rng.Between(0, 2);
  c.since = QDate(1995, 1, 1).addDays(rng.Between(0, 6900));
  c.payment = QChar(QStringLiteral("PPPSSH").at(rng.Between(0, 5)));
  // Two meter states for every customer, since the readings index them by m % 2, even for
  // single-meter customers.
  c.meterState = {rng.Between(10, 900), rng.Between(10, 300)};
  const int roll = rng.Between(1, 100);
  if (roll <= 82) {
    c.kind = Kind::Household;
    const bool female = rng.Percent(45);
    const demo::Surname& surname = rng.Pick(demo::Surnames());
    const QString first = female ? rng.Pick(demo::FemaleFirstNames()) : rng.Pick(demo::MaleFirstNames());
    c.name = QStringLiteral("%1 %2").arg(female ? surname.female : surname.male, first);
    c.statistic = 1;
    c.minM3 = 2;
    c.maxM3 = 14;
    if (rng.Percent(45)) c.advance = rng.Between(3, 12) * 10000;
    if (rng.Percent(60)) c.phone = QStringLiteral("+420 %1 %2 %3").arg(rng.Between(601, 799)).arg(rng.Between(100, 999)).arg(rng.Between(100, 999));
    if (rng.Percent(30)) c.email = Ascii(first) + QLatin1Char('.') + Ascii(female ? surname.female : surname.male) + QStringLiteral("@seznam.cz");
  } else if (roll <= 93) {
    c.kind = Kind::Firm;
    const QString form = rng.Pick(demo::FirmForms());
    // trimmed drops the leading or trailing space an empty part would leave.
    c.name = QStringLiteral("%1 %2 %3").arg(rng.Pick(demo::FirmKinds()), rng.Pick(demo::Surnames()).male, form).trimmed();
    const demo::Surname& person = rng.Pick(demo::Surnames());
    c.contact = QStringLiteral("%1 %2").arg(rng.Pick(demo::MaleFirstNames()), person.male);
    c.ico = QStringLiteral("%1").arg(rng.Between(10000000, 99999999));
    c.statistic = 2;
    c.minM3 = 5;
    c.maxM3 = 140;
    c.meters = rng.Percent(25) ? 2 : 1;
    if (rng.Percent(20)) c.advance = rng.Between(10, 40) * 10000;
    c.phone = QStringLiteral("+420 49%1 %2 %3").arg(rng.Between(1, 9)).arg(rng.Between(100, 999)).arg(rng.Between(100, 999));
    // Section 1 is the second space-separated word of the name, lowercased to ASCII for the
    // domain.
    c.email = QStringLiteral("info@") + Ascii(c.name.section(QLatin1Char(' '), 1, 1)) + QStringLiteral(".cz");
  } else if (roll <= 97) {
    c.kind = Kind::Public;
    const QString kind = rng.Pick(demo::PublicKinds());
    // "Obecní úřad" becomes "Obec <town>"; other public kinds are followed by the town name.
    c.name = kind == QLatin1String("Obecní úřad") ? QStringLiteral("Obec %1").arg(town.name)
                                                   : QStringLiteral("%1 %2").arg(kind, town.name);
    c.contact = QStringLiteral("%1 %2").arg(rng.Pick(demo::FemaleFirstNames()), rng.Pick(demo::Surnames()).female);
    c.ico = QStringLiteral("00%1").arg(rng.Between(100000, 999999));
    c.statistic = 3;
    c.minM3 = 3;
    c.maxM3 = 60;
  } else {
    c.kind = Kind::Farm;
    const demo::Surname& surname = rng.Pick(demo::Surnames());
    c.name = rng.Percent(50) ? QStringLiteral("Zemědělské družstvo %1").arg(town.name)
                             : QStringLiteral("Farma %1").arg(surname.male);
    c.contact = QStringLiteral("%1 %2").arg(rng.Pick(demo::MaleFirstNames()), surname.male);
    c.ico = QStringLiteral("%1").arg(rng.Between(10000000, 99999999));
    c.statistic = 4;
    // Farms have no sewage, so their sewage amounts and sewage m3 are zero, and they always read
    // two meters.
    c.sewer = false;
    c.minM3 = 20;
    c.maxM3 = 400;
    c.meters = 2;
  }
  // Only households draw this extra number, after their kind is settled.
  if (c.kind == Kind::Household && rng.Percent(12)) c.sewer = false;  // a cesspit instead of the sewer
  return c;
}

// Billing batch of a municipality: four batches, one per group of municipalities.
int BatchOf(const Customer& c) { return 1 + c.town % 4; }

// STATISTIKA gets two rows per statistic code, for VAT 9 % and 15 %; each account is a prefix, the
// code and a rate digit (1 for 9 %, 2 for 15 %), e.g. code 2 at 15 % gives "311122". STREDISK gets
// one row per town, with centre codes base + t*10 + last, where t is the town index plus 1, e.g.
// town index 0, base 1000, last 1 gives "1011".
void WriteCodeTables(Database& db) {
  Inserter statistics(db, "STATISTIKA", 15);
  for (const demo::Statistic& s : demo::Statistics()) {
    for (const int rate : {9, 15}) {
      const QString r = QString::number(rate == 9 ? 1 : 2);
      const QString k = QString::number(s.code);
      statistics.Row({s.code, static_cast<double>(rate), s.description, QStringLiteral("3111") + k + r,
                      QStringLiteral("6041") + k + r, QStringLiteral("3431") + k + r, QStringLiteral("6042") + k + r,
                      QStringLiteral("3432") + k + r, QStringLiteral("6043") + k + r, QStringLiteral("3433") + k + r,
                      QStringLiteral("6489") + k + r, QStringLiteral("6044") + k + r, QStringLiteral("3434") + k + r,
                      QStringLiteral("6045") + k + r, QStringLiteral("3435") + k + r});
    }
  }
  Inserter centres(db, "STREDISK", 13);
  for (size_t i = 0; i < demo::Towns().size(); ++i) {
    const demo::Town& town = demo::Towns()[i];
    const int t = static_cast<int>(i) + 1;
    auto code = [t](int base, int last) { return QString::number(base + t * 10 + last); };
    centres.Row({town.code, town.name, code(1000, 1), code(1000, 2), code(2000, 1), code(2000, 2), code(4000, 1),
                 code(4000, 2), QStringLiteral("9001"), QStringLiteral("9002"), code(8000, 1), code(8000, 2),
                 QString::number(3040 + t)});
  }
}

}  // namespace

// Opens read-only and reads the header id; a missing file, a failed open or a failed query all
// give false. The handle is closed even when opening failed, and finalizing a null statement does
// nothing.
bool IsDemoDatabase(const QString& file) {
  if (!QFileInfo::exists(file)) return false;
  sqlite3* db = nullptr;
  bool demo = false;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      demo = sqlite3_column_int(stmt, 0) == kDemoApplicationId;
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return demo;
}

namespace {

// True when a file holds no tables at all (so replacing it loses nothing).
bool HoldsNoTables(const QString& file) {
  // A zero-length file is reported empty without opening it. If opening or the query fails the
  // result stays false, so WriteDemoDatabase treats the file as holding data and refuses to
  // replace it.
  if (QFileInfo(file).size() == 0) return true;
  sqlite3* db = nullptr;
  bool empty = false;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      empty = sqlite3_column_int(stmt, 0) == 0;
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return empty;
}

}  // namespace

namespace {

// The write guard's word on a database file the demo data writes: its own
// alias's file, never another one's, nor anything inside a Paradox folder.
void GuardDemoFile(const QString& file) {
  // Any Error from the write guard is rethrown as DatabaseError, so callers of the demo functions
  // catch a single error type.
  try {
    WriteTargetPath(file, QCoreApplication::translate("hyd::DemoData", "the demo database"), file);
  } catch (const Error& e) {
    throw DatabaseError(e.Message());
  }
}

}  // namespace

// An existing file is returned untouched, before the guard is consulted. Creating and dropping a
// table makes SQLite write a database header, so the new file is a valid empty database rather
// than zero bytes.
void EnsureDatabaseFile(const QString& file) {
  if (QFileInfo::exists(file)) return;
  GuardDemoFile(QFileInfo(file).absoluteFilePath());
  QDir().mkpath(QFileInfo(file).absolutePath());
  Database db(file);
  db.Exec(QStringLiteral("CREATE TABLE hyd_init(x); DROP TABLE hyd_init"));
}

DemoDataSummary WriteDemoDatabase(const QString& target, const DemoDataOptions& options) {
  const QString file = QFileInfo(target).absoluteFilePath();
  // Refuses when the file exists, is not a demo database and still holds tables, unless
  // replaceAnyFile is set; missing, empty and demo files go ahead.
  if (!options.replaceAnyFile && QFileInfo::exists(file) && !IsDemoDatabase(file) && !HoldsNoTables(file))
    throw DatabaseError(
        DatabaseTexts::tr("%1 exists and is not a demo database; it is left as it is (--force replaces it).").arg(file));
  GuardDemoFile(file);
  if (!QDir().mkpath(QFileInfo(file).absolutePath()))
    throw DatabaseError(DatabaseTexts::tr("The folder of %1 cannot be created.").arg(file));
  const QString part = file + QStringLiteral(".part");
  QFile::remove(part);

  DemoDataSummary summary;
  summary.file = file;
  demo::Random rng(options.seed);
  // At least one invoice, so every array and customer index below has something to point at.
  const int invoices = std::max(1, options.invoices);
  for (int p = 0; p < kPeriods; ++p) summary.periods.append(QDate(2014, 5 + p, 1));

  int perPeriod[kPeriods];
  // Splits invoices across periods, earlier ones taking the remainder, e.g. 2000 gives 334, 334,
  // 333, 333, 333, 333. Period p bills the first perPeriod[p] customers, so the first period's
  // count is the customer count.
  for (int p = 0; p < kPeriods; ++p) perPeriod[p] = invoices / kPeriods + (p < invoices % kPeriods ? 1 : 0);
  const int customerCount = std::max(1, perPeriod[0]);
  std::vector<Customer> customers;
  customers.reserve(static_cast<size_t>(customerCount));
  for (int i = 0; i < customerCount; ++i) customers.push_back(MakeCustomer(rng, i));

  // The deliberate problems, on customers billed in every period.
  const int newestCount = std::max(1, perPeriod[kPeriods - 1]);
  // Capped at newestCount - 1 so each index is billed in the newest period; with a single invoice
  // per period all three indices are 0.
  const int missingIndex = std::min(3, newestCount - 1);
  const int twoStatisticsIndex = std::min(5, newestCount - 1);
  const int mismatchIndex = std::min(6, newestCount - 1);
  // Two meters, no advance and sewage are set before any invoice is written, so the newest invoice
  // has a second reading that can take a different statistic code.
  Customer& twoCodes = customers[static_cast<size_t>(twoStatisticsIndex)];
  twoCodes.meters = 2;
  twoCodes.advance = 0;
  twoCodes.sewer = true;
  // This customer's ADRESAR row is skipped below, leaving its invoices without an address.
  summary.missingCustomer = QString::number(customers[static_cast<size_t>(missingIndex)].number);

  try {
    // Scoped inside try, so the connection and its statements are closed by unwinding before the
    // catch removes the part file. The Inserters, declared later, are finalized before this handle
    // closes.
    Database db(part);
    // Journaling and syncing are off for speed; a failed write leaves only the part file, which is
    // removed anyway. The application id marks the file for IsDemoDatabase.
    db.Exec(QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA application_id = %1")
                .arg(kDemoApplicationId));
    // One transaction for the whole file, committed at the end.
    db.Exec(QStringLiteral("BEGIN"));
    for (const Table& t : kTables)
      db.Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(t.name), QLatin1String(t.columns)));
    WriteCodeTables(db);

    Inserter addresses(db, "ADRESAR", 11);
    for (size_t i = 0; i < customers.size(); ++i) {
      if (static_cast<int>(i) == missingIndex) continue;
      const Customer& c = customers[i];
      const demo::Town& town = demo::Towns()[static_cast<size_t>(c.town)];
      addresses.Row({c.number, c.name, Text(c.contact), c.street, town.name, town.postcode,
                     c.ico.isEmpty() ? QVariant() : QVariant(QStringLiteral("CZ") + c.ico), Text(c.ico), Text(c.phone),
                     Text(c.email), Date(c.since)});
    }

    Inserter invoicesTable(db, "PROSALDO", 20);
    Inserter documentRows(db, "PROSALDOU", 10);
    Inserter readings(db, "ODECTY", 26);
    Inserter history(db, "GHISTORY", 9);
    // Runs across all periods; invoice numbers are "14" plus six zero-padded digits, e.g. 1 gives
    // "14000001", and also serve as VS.
    int sequence = 0;
    for (int p = 0; p < kPeriods; ++p) {
      const QDate period = summary.periods[p];
      const bool newest = p == kPeriods - 1;
      // Indexed by batch 1..4; element 0 stays unused.
      int batchInvoices[5] = {0, 0, 0, 0, 0};
      qint64 batchTotal[5] = {0, 0, 0, 0, 0};
      for (int ci = 0; ci < perPeriod[p]; ++ci) {
        Customer& c = customers[static_cast<size_t>(ci)];
        const int batch = BatchOf(c);
        // Batch 1 is issued on the first of the month, batch 2 on the 8th, batch 3 on the 15th,
        // batch 4 on the 22nd.
        const QDate issued = period.addDays((batch - 1) * 7);
        const QString invoice = QStringLiteral("14%1").arg(++sequence, 6, 10, QLatin1Char('0'));
        if (newest && ci == twoStatisticsIndex) summary.twoStatisticsInvoice = invoice;
        if (newest && ci == mismatchIndex) summary.mismatchedInvoice = invoice;

        // Readings: one row per meter.
        qint64 water = 0;
        qint64 waterVat = 0;
        qint64 sewage = 0;
        qint64 sewageVat = 0;
        const int m3Total = rng.Between(c.minM3, c.maxM3);
        const int meters = std::max(1, c.meters);
        int m3Left = m3Total;
        struct Reading {
          int m3;
          int statistic;
          qint64 water, waterVat, sewage, sewageVat;
        };
        std::vector<Reading> rows;
        for (int m = 0; m < meters; ++m) {
          // Each meter but the last draws 0..m3Left and the last takes the rest, so the readings
          // add up to m3Total, e.g. 10 m3 over two meters as 4 and 6.
          const int m3 = m + 1 == meters ? m3Left : rng.Between(0, m3Left);
          m3Left -= m3;
          Reading r{m3, c.statistic, m3 * kWaterPrice, 0, c.sewer ? m3 * kSewagePrice : 0, 0};
          // Only in the newest period: the second reading of the chosen customer gets code 1 when
          // the customer's code is 2, otherwise 2.
          if (newest && ci == twoStatisticsIndex && m == 1) r.statistic = c.statistic == 2 ? 1 : 2;
          // VAT is rounded per reading and the rounded values are summed, so the invoice VAT is
          // the sum of the readings' VAT.
          r.waterVat = Vat(r.water);
          r.sewageVat = Vat(r.sewage);
          water += r.water;
          waterVat += r.waterVat;
          sewage += r.sewage;
          sewageVat += r.sewageVat;
          rows.push_back(r);
        }
        // E.g. 10 m3 with sewage: 38900 + 5835 + 34100 + 5115 = 83950, less a 50000 advance gives
        // 33950, rounded to 34000, so rounding is 50.
        const qint64 items = water + waterVat + sewage + sewageVat - c.advance;
        qint64 total = RoundToCrowns(items);
        const qint64 rounding = total - items;
        // Added after rounding is derived, so KcHV and the HV row still match the items while KcMD
        // is 1000 hundredths over.
        if (newest && ci == mismatchIndex) total += 1000;  // ten crowns more than its items

        // Older periods are handed over in the following month, on the 10th for batches 1 and 2
        // and on the 12th for 3 and 4, with transport number 100 + 2p + 1 or + 2; the newest gets
        // NULL for both.
        const QDate handedOver = newest ? QDate() : period.addMonths(1).addDays(batch <= 2 ? 9 : 11);
        const QVariant transport = newest ? QVariant() : QVariant(100 + p * 2 + (batch <= 2 ? 1 : 2));
        // Uhrazeno is 0 in the newest period; older periods draw it as 1 with 96 %, a draw that
        // happens only for them.
        invoicesTable.Row({invoice, Date(period), batch, QStringLiteral("VY"), demo::Towns()[static_cast<size_t>(c.town)].code,
                           c.number, Date(issued), Date(issued.addDays(14)), invoice, Money(total), QVariant(),
                           Money(rounding), Date(handedOver), transport, QVariant(), QVariant(), QVariant(), QVariant(),
                           newest ? 0 : (rng.Percent(96) ? 1 : 0), QString(c.payment)});
        // The batch totals include the deliberate ten-crown difference.
        batchInvoices[batch] += 1;
        batchTotal[batch] += total;

        for (size_t m = 0; m < rows.size(); ++m) {
          const Reading& r = rows[m];
          // Readings continue from the previous period's end state of the same meter, and Stav_do
          // is from + m3.
          const int from = c.meterState[m % 2];
          c.meterState[m % 2] += r.m3;
          // The rounding and the advance go only on the first reading of an invoice; the other
          // readings carry 0 there.
          readings.Row({batch, Date(period), Date(issued), invoice, static_cast<int>(m) + 1, c.place + static_cast<int>(m),
                        r.statistic, 1, Date(issued.addDays(-3)), from, from + r.m3, Money(2150), Money(kWaterPrice),
                        Money(kSewagePrice), 0.0, static_cast<double>(r.m3), c.sewer ? static_cast<double>(r.m3) : 0.0,
                        Money(0), Money(0), Money(r.water), Money(r.sewage), Money(r.waterVat), Money(r.sewageVat),
                        Money(r.water + r.waterVat + r.sewage + r.sewageVat), Money(m == 0 ? rounding : 0),
                        Money(m == 0 ? c.advance : 0)});
        }

        // The water row is written for every invoice; the sewage, rounding and advance rows only
        // when their amount is non-zero.
        documentRows.Row({invoice, Date(period), QStringLiteral("VD"), 1, Money(water), Money(waterVat),
                          static_cast<double>(kVatPercent), QStringLiteral("604100"), QStringLiteral("343115"),
                          QStringLiteral("Vodné")});
        if (sewage != 0)
          documentRows.Row({invoice, Date(period), QStringLiteral("VO"), 1, Money(sewage), Money(sewageVat),
                            static_cast<double>(kVatPercent), QStringLiteral("604200"), QStringLiteral("343115"),
                            QStringLiteral("Stočné")});
        // A positive rounding goes to account 648900, a negative one to 548900.
        if (rounding != 0)
          documentRows.Row({invoice, Date(period), QStringLiteral("HV"), 1, Money(rounding), Money(0), 0.0,
                            rounding > 0 ? QStringLiteral("648900") : QStringLiteral("548900"), QVariant(),
                            QStringLiteral("Haléřové vyrovnání")});
        if (c.advance > 0) {
          // Larger advances were paid in two instalments.
          const std::vector<qint64> parts =
              c.advance >= 100000 ? std::vector<qint64>{c.advance / 2, c.advance - c.advance / 2} : std::vector<qint64>{c.advance};
          for (size_t k = 0; k < parts.size(); ++k) {
            // Base is the gross amount divided by 1.15, rounded to nearest: 50000 gives 5000057 /
            // 115 = 43478, leaving VAT 6522. Both are written negative because the advance is
            // deducted from the invoice.
            const qint64 base = (parts[k] * 100 + (100 + kVatPercent) / 2) / (100 + kVatPercent);
            const qint64 vat = parts[k] - base;
            documentRows.Row({invoice, Date(period), QStringLiteral("ZA"), static_cast<int>(k) + 1, Money(-base),
                              Money(-vat), static_cast<double>(kVatPercent), QStringLiteral("324100"),
                              QStringLiteral("343115"), QStringLiteral("Záloha zaplacená")});
          }
        }
      }
      // One GHISTORY row per batch that issued invoices this period, with the day before issue as
      // Den_zdan_pl and a morning timestamp as text.
      for (int batch = 1; batch <= 4; ++batch) {
        if (batchInvoices[batch] == 0) continue;
        const QDate issued = period.addDays((batch - 1) * 7);
        history.Row({batch, Date(period), Date(issued), Date(issued.addDays(-1)), batchInvoices[batch],
                     Money(batchTotal[batch]), rng.Percent(50) ? QStringLiteral("Jana Kořínková") : QStringLiteral("Petr Šťastný"),
                     issued.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 07:%1:00").arg(rng.Between(10, 59)),
                     QStringLiteral("14:%1:00").arg(rng.Between(10, 59))});
      }
    }
    // Indexes are created after the rows are in; their names contain a dot, so they are quoted.
    db.Exec(QStringLiteral("CREATE INDEX \"ADRESAR.IX_NAZEV\" ON ADRESAR (Nazev)"));
    db.Exec(QStringLiteral("CREATE INDEX \"ODECTY.CISLO_FAKTURY\" ON ODECTY (Cislo_faktury)"));
    db.Exec(QStringLiteral("COMMIT"));
    // The counts come from the Inserters, so the skipped ADRESAR row is missing from the customer
    // count.
    summary.invoices = invoicesTable.Count();
    summary.customers = addresses.Count();
    summary.documentRows = documentRows.Count();
    summary.readings = readings.Count();
  } catch (...) {
    QFile::remove(part);
    throw;
  }
  // Lists the tables in kTables order.
  for (const Table& t : kTables) summary.tables.append(QLatin1String(t.name));

  // On failure the part file is removed and the target is left as it was.
  if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0) {
    QFile::remove(part);
    throw DatabaseError(DatabaseTexts::tr("The demo database cannot be moved to %1.").arg(file));
  }
  return summary;
}

}  // namespace hyd
