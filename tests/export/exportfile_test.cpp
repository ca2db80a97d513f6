// Test plan for the accounting export file:
// - MoneyText and CustomerCode over the worked examples and the edge values,
//   MoneyText with both regional decimal separators, and over a sweep of
//   amounts with any separator just as "%8.2f" turned into MoneyText writes it;
// - the field appender trims every field but the first and never quotes; it
//   turns control characters inside a field into a blank, ";" into "," and
//   what windows-1250 lacks into the nearest letter or "?", and names the
//   fields it changed; one buffer builds record after record as fresh ones
//   do, gives each field as written, and leaves a text kept of a record before
//   as it was;
// - header, item and advance records reproduce the example lines field by
//   field, with 53 and 15 fields, the rounding and zero-rate rules and short
//   cost-centre codes;
// - the file name's date-time suffix with ".csv", ".CSV" and ".txt";
// - the bytes on disk: windows-1250 without BOM, CR LF after every line, the
//   write replacing an old file whole and leaving nothing behind when it fails,
//   a write the system refuses halfway naming the system's reason;
// - the two stored settings with their text forms.
#include "exportfile.h"
#include "exportrecords.h"
#include "exportsettings.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/registry.h"
#include "foundation/texthelpers.h"
#include "testsupport.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace hyd {
namespace {

// Counts separators plus one, so an empty record counts as one field and "R;x;" as three. This
// works only because the appender never quotes a field, so every ";" separates fields.
int FieldCount(const QString& record) { return record.count(QLatin1Char(';')) + 1; }

// Sets the regional decimal separator for one test and restores the default.
class DecimalSeparator {
 public:
  // Writes the separator into the regional key and flushes it, then reloads the regional settings
  // so that formatting within the test uses the new separator.
  explicit DecimalSeparator(const QString& separator) {
    RegistryKey key(QStringLiteral("Control Panel\\International"));
    key.WriteString(QStringLiteral("sDecimal"), separator);
    key.Flush();
    regional::Reload();
  }
  // Deletes the value rather than writing back an earlier one, so the default separator returns.
  // Being a scoped object, it does so even when an expectation in the test fails.
  ~DecimalSeparator() {
    RegistryKey key(QStringLiteral("Control Panel\\International"));
    key.DeleteValue(QStringLiteral("sDecimal"));
    key.Flush();
    regional::Reload();
  }
};

TEST(MoneyText, FormatsAmountsWithTwoDecimalsAndAPoint) {
  struct Case {
    double value;
    const char* expected;
  };
  // 0.1 + 0.2 is slightly above 0.3 in binary and must still print "0.30". 99999.999 rounds up and
  // carries into a sixth integer digit, giving "100000.00". Whole numbers such as -3 and 0 still
  // get two decimals.
  const Case cases[] = {
      {12.5, "12.50"},           {-3, "-3.00"},         {1234567.891, "1234567.89"}, {0, "0.00"},
      {-1520.4, "-1520.40"},     {0.1 + 0.2, "0.30"},   {123456789.5, "123456789.50"},
      {99999.999, "100000.00"},  {-0.5, "-0.50"},
  };
  // Each separator object lives for one pass of the loop, so the second pass begins after the
  // first pass's value has been deleted and replaced.
  for (const QString& separator : {QStringLiteral(","), QStringLiteral(".")}) {
    DecimalSeparator regionalSeparator(separator);
    for (const Case& c : cases)
      EXPECT_EQ(MoneyText(c.value), QString::fromUtf8(c.expected)) << c.value << " with separator " << separator.toStdString();
  }
}

// The reference is the regional fixed "%8.2f" text with any "," turned into "." and then trimmed.
// Width 8 pads short amounts, for example 12.5 gives "   12.50", and MoneyText must give the same
// digits without those leading blanks.
TEST(MoneyText, IsFixed8_2WithAPointWithoutTheWidthBlanks) {
  // Amounts as the walk meets them, and their shares.
  std::vector<double> values;
  // Walks cents from -2500.00 to 2500.00 in steps of 97, giving 5155 amounts and 15465 values in
  // all.
  for (long long cents = -250000; cents <= 250000; cents += 97) {
    values.push_back(static_cast<double>(cents) / 100);
    // A 15% share leaves a third decimal digit, so rounding is exercised on nearly every value.
    values.push_back(static_cast<double>(cents) / 100 * 0.15);
    // Dividing cents by 800 yields exact binary eighths such as 0.125, so the sweep holds exact
    // half-cent ties that both sides must round alike.
    values.push_back(static_cast<double>(cents) / 800);
  }
  for (const QString& separator : {QStringLiteral(","), QStringLiteral("."), QStringLiteral(";"), QStringLiteral(" ")}) {
    DecimalSeparator regionalSeparator(separator);
    for (const double value : values) {
      const QString expected = TrimField(ReplaceAll(regional::Fixed8_2(value), QStringLiteral(","), QStringLiteral(".")));
      // ASSERT stops at the first mismatch, so one wrong separator reports a single failure
      // instead of thousands.
      ASSERT_EQ(MoneyText(value), expected) << value << " with separator '" << separator.toStdString() << "'";
    }
  }
}

TEST(CustomerCode, PadsAndCutsMunicipalityAndCustomer) {
  struct Case {
    const char* obec;
    const char* odberatel;
    const char* expected;
  };
  // The municipality is left-padded with zeros to three characters and the customer to six. Longer
  // inputs keep only their first three and six characters, so "1234"/"1234567" gives "123123456".
  // Empty inputs give all zeros.
  const Case cases[] = {
      {"12", "345", "012000345"},
      {"1234", "1234567", "123123456"},
      {"123", "123456", "123123456"},
      {"", "", "000000000"},
      {"7", "1", "007000001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CustomerCode(QString::fromUtf8(c.obec), QString::fromUtf8(c.odberatel)), QString::fromUtf8(c.expected))
        << c.obec << "/" << c.odberatel;
}

TEST(RecordBuffer, TrimsEveryFieldButTheFirstAndNeverQuotes) {
  RecordBuffer buffer;
  // Start writes the record type as the first field, and each later call appends ";" and one
  // field.
  buffer.Start(QStringLiteral("R"));
  buffer.Bad(QStringLiteral("  Firma s.r.o.   "));
  buffer.Bad(QStringLiteral("\tHlavní 1\r\n"));
  // A null string still adds a field, which appears as the empty field between ";;".
  buffer.Bad(QString());
  // The inner quotes survive unchanged; only the outer blanks are trimmed.
  buffer.Bad(QStringLiteral(" \"x\" "));
  EXPECT_EQ(buffer.Text(), QStringLiteral("R;Firma s.r.o.;Hlavní 1;;\"x\""));

  // This buffer has no Start, so the first appended text becomes the first field.
  RecordBuffer empty;
  empty.Bad(QStringLiteral(" first "));  // the first text of an empty buffer stands as it is
  empty.Bad(QStringLiteral(" second "));
  EXPECT_EQ(empty.Text(), QStringLiteral(" first ;second"));
}

TEST(RecordBuffer, OneBufferBuildsRecordAfterRecordAsFreshOnesDo) {
  HeaderValues header;
  header.obdobi = QStringLiteral("1.10.2014");
  header.faktura = QStringLiteral("140006");
  header.kcMD = -134.21;
  header.customer.nazev = QStringLiteral("Vodárna Žďár; a.s.");  // repaired: ";" becomes ","
  header.customer.kontakt = QStringLiteral("Ing. Šťastný\n");
  // This copy differs only in its clean name, so it must report no repairs even though the reused
  // buffer last held the repaired header.
  HeaderValues plain = header;
  plain.customer.nazev = QStringLiteral("Obec Lelekovice");
  struct Build {
    const char* name;
    std::function<void(RecordBuffer&)> into;
    std::function<QString(QList<FieldRepair>*)> fresh;
    int fields;
  };
  const ItemValues water{-116.7, -17.51, 15, -3, QStringLiteral("15")};
  const AdvanceValues advance{-200, -30, 15, QStringLiteral("3044")};
  // The list alternates 53-field and 15-field records, so a short record built after a long one
  // shows whether any old fields survive in the buffer.
  const Build builds[] = {
      {"header", [&](RecordBuffer& b) { HeaderRecord(header, b); }, [&](QList<FieldRepair>* r) { return HeaderRecord(header, r); }, 53},
      {"water", [&](RecordBuffer& b) { ItemRecord(ItemKind::Water, water, b); },
       [&](QList<FieldRepair>* r) { return ItemRecord(ItemKind::Water, water, r); }, 15},
      {"plain header", [&](RecordBuffer& b) { HeaderRecord(plain, b); }, [&](QList<FieldRepair>* r) { return HeaderRecord(plain, r); }, 53},
      {"advance", [&](RecordBuffer& b) { AdvanceRecord(advance, b); }, [&](QList<FieldRepair>* r) { return AdvanceRecord(advance, r); }, 15},
      {"rounding", [&](RecordBuffer& b) { ItemRecord(ItemKind::Rounding, {0.5, 0, 0, 0, QStringLiteral("900")}, b); },
       [&](QList<FieldRepair>* r) { return ItemRecord(ItemKind::Rounding, {0.5, 0, 0, 0, QStringLiteral("900")}, r); }, 15},
  };
  RecordBuffer buffer;
  QStringList kept;  // what an observer keeps of each record
  QStringList expected;
  // The second round starts from a buffer that has already held every kind of record.
  for (int round = 0; round < 2; ++round) {
    for (const Build& build : builds) {
      build.into(buffer);
      QList<FieldRepair> repairs;
      const QString fresh = build.fresh(&repairs);
      EXPECT_EQ(buffer.Text(), fresh) << build.name;
      // The header's trailing line feed in the contact is trimmed, not repaired, so the first
      // header counts only the name's repair.
      EXPECT_EQ(buffer.Repairs().size(), repairs.size()) << build.name;
      // ASSERT because the loop below reads exactly this many fields by index.
      ASSERT_EQ(buffer.FieldCount(), build.fields) << build.name;
      const QStringList fields = fresh.split(QLatin1Char(';'));
      // Field numbers start at 1: Field(1) is the record type. Field(0) and any number past the
      // count give an empty text.
      for (int i = 0; i < buffer.FieldCount(); ++i) EXPECT_EQ(buffer.Field(i + 1), fields.at(i)) << build.name << " field " << i + 1;
      EXPECT_TRUE(buffer.Field(0).isEmpty());
      EXPECT_TRUE(buffer.Field(build.fields + 1).isEmpty());
      kept.append(buffer.Text());
      expected.append(fresh);
    }
  }
  // The comparison comes after all ten builds, so a kept text altered by later writes into the
  // buffer would differ from its fresh copy.
  EXPECT_EQ(kept, expected);
  // A null repair list is accepted, and the raw name with its ";" never reaches the record.
  EXPECT_FALSE(builds[0].fresh(nullptr).contains(QStringLiteral("Vodárna Žďár;")));
}

// Fields left unset, such as the contact, come out as empty fields of the record.
HeaderValues ExampleHeader() {
  HeaderValues h;
  h.obdobi = QStringLiteral("1.10.2014");
  h.faktura = QStringLiteral("140001");
  h.vystaveni = QStringLiteral("1.10.2014");
  h.splatnost = QStringLiteral("15.10.2014");
  h.kcMD = 1520;
  h.invoiceVatTotal = 198.26;
  h.customerCode = CustomerCode(QStringLiteral("12"), QStringLiteral("345"));
  h.customer.nazev = QStringLiteral("Firma s.r.o.");
  h.customer.ulice = QStringLiteral("Hlavni 1");
  h.customer.obec = QStringLiteral("Obec");
  h.customer.psc = QStringLiteral("12345");
  return h;
}

// In the expected line, the customer code appears as both field 21 and field 31, and 22 empty
// fields close the record.
TEST(HeaderRecord, ReproducesTheExampleLineWith53Fields) {
  const QString record = HeaderRecord(ExampleHeader());
  EXPECT_EQ(record,
            QStringLiteral("H;2014;TPDDK;51;140001;140001;51;XX;1.10.2014;1.10.2014;15.10.2014;;;1520.00;0.00;198.26;"
                           "0.00;0.00;CZK;0.00;012000345;Firma s.r.o.;;;Hlavni 1;Obec;CZ;12345;;;012000345"
                           ";;;;;;;;;;;;;;;;;;;;;;"));
  EXPECT_EQ(FieldCount(record), 53);
}

TEST(HeaderRecord, PutsEveryCustomerFieldInItsPlaceTrimmed) {
  HeaderValues h = ExampleHeader();
  // The seven customer values are given in declaration order. In the record, index 23 stays empty
  // between contact and street, and index 26 holds a fixed "CZ" between municipality and postcode.
  h.customer = {QStringLiteral("Novák Jiří   "), QStringLiteral(" p. Dvořák"), QStringLiteral("Školní 5 "),
                QStringLiteral("Kuřim"),         QStringLiteral("664 34"),     QStringLiteral("CZ123"),
                QStringLiteral("  4567")};
  // A negative amount keeps its sign and two decimals at index 13, which is field 14.
  h.kcMD = -250.5;
  const QStringList fields = HeaderRecord(h).split(QLatin1Char(';'));
  ASSERT_EQ(fields.size(), 53);
  EXPECT_EQ(fields[13], QStringLiteral("-250.50"));
  EXPECT_EQ(fields[21], QStringLiteral("Novák Jiří"));
  EXPECT_EQ(fields[22], QStringLiteral("p. Dvořák"));
  EXPECT_EQ(fields[23], QString());
  EXPECT_EQ(fields[24], QStringLiteral("Školní 5"));
  EXPECT_EQ(fields[25], QStringLiteral("Kuřim"));
  EXPECT_EQ(fields[26], QStringLiteral("CZ"));
  EXPECT_EQ(fields[27], QStringLiteral("664 34"));
  EXPECT_EQ(fields[28], QStringLiteral("CZ123"));
  EXPECT_EQ(fields[29], QStringLiteral("4567"));
  EXPECT_EQ(fields[20], fields[30]);
}

TEST(HeaderRecord, ANameWithASemicolonKeepsTheRecordWhole) {
  HeaderValues h = ExampleHeader();
  // The name holds a ";", a CR LF and text shaped like an item record. All of it must stay inside
  // field 22.
  h.customer.nazev = QStringLiteral("Voda; a.s.\r\nR;99999.00");
  QList<FieldRepair> repairs;
  const QString record = HeaderRecord(h, &repairs);
  EXPECT_EQ(FieldCount(record), 53);
  EXPECT_EQ(record.split(QLatin1Char(';')).value(21), QStringLiteral("Voda, a.s. R,99999.00"));
  ASSERT_EQ(repairs.size(), 1);
  // Repairs count fields from 1, so index 21 of the split is field 22.
  EXPECT_EQ(repairs.first().field, 22);
  // The log text is the invoice number, the record type, the field number with its label, and the
  // changes joined by ", ". Here the label "Nazev" is supplied by HeaderRecord itself.
  EXPECT_EQ(RepairLogText(h.faktura, QStringLiteral("H"), repairs),
            QStringLiteral("140001 záznam H: pole 22 (Nazev) \";\" nahrazen \",\", řídicí znaky nahrazeny mezerou"));
}

TEST(RecordBuffer, RepairsWhatAFieldCannotCarry) {
  struct Case {
    const char* text;
    const char* written;
    QStringList changes;
  };
  // A run of control or line-separator characters becomes one blank: CR LF, and DEL with U+0085
  // and U+2028, each give a single space. Blanks and controls at the ends are only trimmed and not
  // logged. Each emoji is one character in two UTF-16 units and becomes one "?". A repeated
  // replacement is named once.
  const Case cases[] = {
      {"  plain  ", "plain", {}},
      {"\tkept at the ends\r\n", "kept at the ends", {}},
      {"a\r\nb", "a b", {"řídicí znaky nahrazeny mezerou"}},
      {"a\nb\rc", "a b c", {"řídicí znaky nahrazeny mezerou"}},
      {"a\x7f\u0085\u2028b", "a b", {"řídicí znaky nahrazeny mezerou"}},
      {"a;;b", "a,,b", {"\";\" nahrazen \",\""}},
      {"a;\nb", "a, b", {"\";\" nahrazen \",\"", "řídicí znaky nahrazeny mezerou"}},
      // What windows-1250 lacks: the nearest letter it holds, else one "?" a character.
      {"Peña Ørsted", "Pena Orsted", {"znaky mimo windows-1250 nahrazeny: ñ→n, Ø→O"}},
      {"a😀b😀", "a?b?", {"znaky mimo windows-1250 nahrazeny: 😀→?"}},
      {"Brc\u030Cko", "Brčko", {}},
      {"x\u0303;", "x,", {"\";\" nahrazen \",\"", "znaky mimo windows-1250 nahrazeny: U+0303→"}},
  };
  // Every case uses a fresh buffer. The "x" makes the field under test field 3, because the first
  // field would not be trimmed.
  for (const Case& c : cases) {
    RecordBuffer buffer;
    buffer.Start(QStringLiteral("R"));
    buffer.Bad(QStringLiteral("x"));
    // The label given here comes back in the repair, and the field number counts the record type
    // as field 1.
    buffer.Bad(QString::fromUtf8(c.text), QStringLiteral("Pole"));
    EXPECT_EQ(buffer.Text(), QStringLiteral("R;x;") + QString::fromUtf8(c.written)) << c.text;
    if (c.changes.isEmpty()) {
      EXPECT_TRUE(buffer.Repairs().isEmpty()) << c.text;
    } else {
      ASSERT_EQ(buffer.Repairs().size(), 1) << c.text;
      EXPECT_EQ(buffer.Repairs().first().field, 3);
      EXPECT_EQ(buffer.Repairs().first().label, QStringLiteral("Pole"));
      EXPECT_EQ(buffer.Repairs().first().changes, c.changes) << c.text;
    }
  }
}

TEST(ItemRecord, WritesWaterSewageAndRoundingLayouts) {
  struct Case {
    ItemKind kind;
    ItemValues values;
    const char* expected;
  };
  // The layout is amount, "0.00", VAT, "0.00", marker, rate, quantity, name, letter, the first
  // three characters of the cost-centre code, two empty fields, the code's fourth character and
  // "0.0". So "20156" gives "201" and "5", and its fifth character is dropped.
  const Case cases[] = {
      {ItemKind::Water, {123.45, 18.52, 15, 10, QStringLiteral("1234")}, "R;123.45;0.00;18.52;0.00;1;15.00;10.00;Vodné;V;123;;;4;0.0"},
      {ItemKind::Sewage, {-80, -12, 21, -4.5, QStringLiteral("20156")}, "R;-80.00;0.00;-12.00;0.00;1;21.00;-4.50;Stočné;S;201;;;5;0.0"},
      // Rounding: fixed "3", VAT and rate "0.00", quantity "0.0", whatever the row holds.
      {ItemKind::Rounding, {0.4, 9, 9, 9, QStringLiteral("3041")}, "R;0.40;0.00;0.00;0.00;3;0.00;0.0;HV;HV;304;;;1;0.0"},
      // A cost-centre code shorter than four characters leaves field 14 empty.
      {ItemKind::Water, {10, 1.5, 15, 1, QStringLiteral("12")}, "R;10.00;0.00;1.50;0.00;1;15.00;1.00;Vodné;V;12;;;;0.0"},
      {ItemKind::Sewage, {10, 1.5, 15, 1, QString()}, "R;10.00;0.00;1.50;0.00;1;15.00;1.00;Stočné;S;;;;;0.0"},
  };
  // Every layout must keep 15 fields whatever its values, including an empty cost-centre code.
  for (const Case& c : cases) {
    const QString record = ItemRecord(c.kind, c.values);
    EXPECT_EQ(record, QString::fromUtf8(c.expected));
    EXPECT_EQ(FieldCount(record), 15) << record.toStdString();
  }
}

TEST(AdvanceRecord, WritesTheAdvanceLayout) {
  struct Case {
    AdvanceValues values;
    const char* expected;
  };
  const Case cases[] = {
      {{500, 65.22, 15, QStringLiteral("3044")}, "R;500.00;0.00;65.22;0.00;1;15.00;0.0;Záloha;Z;3044;;;;0.0"},
      // A zero rate marks the advance with "3"; the whole cost-centre text is written.
      {{-200, 0, 0, QStringLiteral("30445 ")}, "R;-200.00;0.00;0.00;0.00;3;0.00;0.0;Záloha;Z;30445;;;;0.0"},
  };
  for (const Case& c : cases) {
    const QString record = AdvanceRecord(c.values);
    EXPECT_EQ(record, QString::fromUtf8(c.expected));
    EXPECT_EQ(FieldCount(record), 15);
  }
}

TEST(ExportFileName, AddsTheDateTimeBeforeTheFirstCsvOfTheFileName) {
  const QDateTime now(QDate(2014, 10, 1), QTime(13, 45, 10));
  struct Case {
    const char* path;
    bool addDate;
    const char* expected;
  };
  // The suffix is d.M.yyyy, a blank and the time with hyphens, inserted before ".csv" in whatever
  // case the name uses. Folders whose names hold ".csv" are untouched, and names without ".csv"
  // come back unchanged.
  const Case cases[] = {
      {"C:\\data\\export.csv", true, "C:\\data\\export_1.10.2014 13-45-10.csv"},
      {"C:\\data\\EXPORT.CSV", true, "C:\\data\\EXPORT_1.10.2014 13-45-10.CSV"},
      {"C:\\data\\export.Csv", true, "C:\\data\\export_1.10.2014 13-45-10.Csv"},
      {"C:\\data\\export.txt", true, "C:\\data\\export.txt"},
      {"C:\\data\\export.csv", false, "C:\\data\\export.csv"},
      {"/srv/x.csv/out.csv", true, "/srv/x.csv/out_1.10.2014 13-45-10.csv"},
      {"C:\\faktury.csv.d\\export.csv", true, "C:\\faktury.csv.d\\export_1.10.2014 13-45-10.csv"},
      {"/srv/x.csv/out.txt", true, "/srv/x.csv/out.txt"},
      {"C:\\export", true, "C:\\export"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExportFileName(QString::fromUtf8(c.path), c.addDate, now), QString::fromUtf8(c.expected)) << c.path;
  // The second and later files of one moment.
  EXPECT_EQ(NumberedExportFileName(QStringLiteral("/srv/x.csv/out_1.10.2014 13-45-10.csv"), 2),
            QStringLiteral("/srv/x.csv/out_1.10.2014 13-45-10 (2).csv"));
  // The number goes before the first ".csv" of the file name in any case, even when another
  // extension follows.
  EXPECT_EQ(NumberedExportFileName(QStringLiteral("C:\\a\\b_1.10.2014 13-45-10.CSV.bak"), 12),
            QStringLiteral("C:\\a\\b_1.10.2014 13-45-10 (12).CSV.bak"));
  // Number 1 leaves the name unchanged, so only the second and later files carry "(n)".
  EXPECT_EQ(NumberedExportFileName(QStringLiteral("/srv/out.csv"), 1), QStringLiteral("/srv/out.csv"));
}

TEST(ExportFile, IsWindows1250WithCrLfAfterEveryLineAndNoBom) {
  const QString dir = test::FreshDir();
  const QString path = dir + QStringLiteral("/export.csv");
  // Both lines, including the last, must end in CR LF, and each accented letter must be exactly
  // one byte.
  WriteExportFile(path, {QStringLiteral("R;1.00;Vodné"), QStringLiteral("R;2.00;Stočné;Záloha")});
  const QByteArray expected = QByteArray("R;1.00;Vodn\xE9\r\nR;2.00;Sto\xE8n\xE9;Z\xE1loha\r\n");
  EXPECT_EQ(test::ReadFileBytes(path), expected);
}

TEST(ExportFile, AnEmptyExportIsAnEmptyFile) {
  const QString path = test::FreshDir() + QStringLiteral("/export.csv");
  // An empty list still creates the file, with zero bytes and no line ending.
  WriteExportFile(path, {});
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(test::ReadFileBytes(path), QByteArray());
}

TEST(ExportFile, ReplacesAnOldFileWholeAndLeavesNoTemporaryFile) {
  const QString dir = test::FreshDir();
  const QString path = dir + QStringLiteral("/export.csv");
  // The old file is far longer than the new one, so any tail left from it would show in the bytes
  // read back.
  test::WriteFileBytes(path, QByteArray(10000, 'x'));
  WriteExportFile(path, {QStringLiteral("H;2014")});
  EXPECT_EQ(test::ReadFileBytes(path), QByteArray("H;2014\r\n"));
  // Hidden entries are listed too, so a leftover dot-named file would also fail this check.
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.csv")});
}

TEST(ExportFile, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
  const QString dir = test::FreshDir();
  // A folder stands where the file should go: the finished file cannot replace it.
  const QString blocked = dir + QStringLiteral("/export.csv");
  // The target path is made a directory, so the finished file cannot take its place.
  QDir().mkpath(blocked);
  try {
    WriteExportFile(blocked, {QStringLiteral("H;2014")});
    FAIL() << "writing over a folder succeeded";
  } catch (const Error& e) {
    EXPECT_TRUE(e.Message().contains(blocked)) << e.Message().toStdString();
  }
  // After the failure, only the blocking folder remains; no partly written file sits beside it.
  EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("export.csv")});
  EXPECT_TRUE(QFileInfo(blocked).isDir());

  const QString missingFolder = dir + QStringLiteral("/missing/export.csv");
  // A missing parent folder must also throw rather than create the folder.
  EXPECT_THROW(WriteExportFile(missingFolder, {QStringLiteral("H")}), Error);
}

// A write the system refuses halfway (here a file-size limit; a full disk
// fails the same way) names the system's reason, and the earlier file stays.
TEST(ExportFile, AWriteThatFailsHalfwayNamesTheSystemsReason) {
  const QString dir = test::FreshDir();
  const QString path = dir + QStringLiteral("/export.csv");
  test::WriteFileBytes(path, "H;earlier\r\n");
  // With SIGXFSZ ignored, going past the size limit makes the write fail with EFBIG instead of
  // ending the test process. The previous handler is kept for restoring.
  const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  // Only the soft limit is lowered and the hard limit stays, so the process can raise the limit
  // back without extra rights. 200000 bytes is far past 4096.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  QString message;
  try {
    WriteExportFileBytes(path, QByteArray(200000, 'x'));
  } catch (const Error& e) {
    message = e.Message();
  }
  // The limit and the signal handler are restored before any expectation, so later tests write
  // without the limit.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousSignal);
  // "File too large" is the system's text for EFBIG, appended after the file name.
  EXPECT_EQ(message, QStringLiteral("The export file %1 cannot be written: File too large").arg(path));
  EXPECT_EQ(test::ReadFileBytes(path), QByteArray("H;earlier\r\n"));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("export.csv")});
}

TEST(ExportSettings, DefaultsToTheDesignPathWithTheDate) {
  // With nothing stored, the path defaults to "C:\export.csv" and the date switch to on. A path
  // given as an argument replaces that default.
  const ExportSettings settings = ReadExportSettings();
  EXPECT_EQ(settings.exportPath, QStringLiteral("C:\\export.csv"));
  EXPECT_TRUE(settings.addDate);
  EXPECT_EQ(ReadExportSettings(QStringLiteral("D:\\x.csv")).exportPath, QStringLiteral("D:\\x.csv"));
}

TEST(ExportSettings, StoresThePathAndTheSwitchAsAnoOrNe) {
  WriteExportPath(QStringLiteral("C:\\účetnictví\\export.csv"));
  WriteAddDate(false);
  ExportSettings settings = ReadExportSettings();
  EXPECT_EQ(settings.exportPath, QStringLiteral("C:\\účetnictví\\export.csv"));
  EXPECT_FALSE(settings.addDate);

  // A read-only key on the same store shows what each write left there.
  const RegistryKey key(QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\FormExportHYDtoLedgra"));
  EXPECT_EQ(key.ReadString(QStringLiteral("PridatDatum")), QStringLiteral("Ne"));
  WriteAddDate(true);
  EXPECT_EQ(key.ReadString(QStringLiteral("PridatDatum")), QStringLiteral("Ano"));
  EXPECT_TRUE(ReadExportSettings().addDate);

  // Only "Ano" adds the date; any other stored text does not.
  RegistryKey writable(QStringLiteral("Software\\VARTEK\\HYD_TO_LEDGRa\\FormExportHYDtoLedgra"));
  // The lowercase "ano" reads as off, so the comparison with "Ano" is case-sensitive.
  writable.WriteString(QStringLiteral("PridatDatum"), QStringLiteral("ano"));
  // Flushed so that the next read of the settings sees the new text.
  writable.Flush();
  EXPECT_FALSE(ReadExportSettings().addDate);
}

}  // namespace
}  // namespace hyd
