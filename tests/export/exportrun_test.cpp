// Test plan for the export run on the hand-made billing data
// (tests/fixtures/export/hyd.sql, records worked out by hand in
// export_newest_period.txt and log_newest_period.txt):
// - the newest period through the real preparation script and MultiSQL gives
//   exactly the hand-worked records and log lines: missing customer (items,
//   no header), the cross-check line with "%8.2f" texts, one header and
//   advances once for an invoice of two result rows, advances only, negative
//   amounts, trimmed names, the 123123456 customer code, a short cost-centre
//   code; the file is windows-1250 with CR LF after every line;
// - the observer and the host see the run as the window does;
// - every kind of starting field selects its invoices, through one script
//   used again and again, whose line count never changes;
// - a refused question and a column without a transport change nothing;
// - a script without a result and an unwritable file fail without a file;
// - a document row whose amount is no number stops the walk at the record
//   that needs it, with every record before it reported;
// - billing data and list values are data: a transport that holds an option
//   item selects nothing more; control characters and ";" in a customer's
//   name never split a record, letters windows-1250 lacks become the nearest
//   it holds or "?" (each logged as "Chyba znak"); a scratch database
//   held by another run is waited for, then the export ends clearly.
#include "exportfile.h"
#include "exportrun.h"
#include "preparationscript.h"

#include "db/database.h"
#include "db/scratchlock.h"
#include "foundation/errors.h"
#include "foundation/host.h"
#include "foundation/regional.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace hyd {
namespace {

QStringList FixtureLines(const QString& name) {
  QString text = QString::fromUtf8(test::ReadFileBytes(QStringLiteral(HYD_FIXTURE_DIR "/export/") + name));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.split(QLatin1Char('\n'));
}

void ExecSql(const QString& file, const QByteArray& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
  const std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

// A host without a person: answers from a list, remembers what it was shown.
class RecordingHost : public Host {
 public:
  QList<Answer> answers;
  QStringList questions;
  QStringList information;
  QStringList errors;
  int processEvents = 0;

  void ShowInformation(const QString& text) override { information << text; }
  void ShowError(const QString& text) override { errors << text; }
  Answer Ask(const QString& text, bool) override {
    questions << text;
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
  }
  bool ShowParameterForm(ParameterForm&) override { return true; }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override { ++processEvents; }
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
  QStringList notices;
  void Notice(const QString& text) override { notices << text; }
};

class RecordingObserver : public ExportObserver {
 public:
  QStringList events;
  QStringList records;
  QStringList log;
  int lastPosition = -1;
  int lastMaximum = -1;

  void ScriptRunning(bool running) override { events << (running ? "script" : "script done"); }
  void WalkStarted(int rowCount) override { events << QStringLiteral("walk %1").arg(rowCount); }
  void RecordAdded(const QString& record) override { records << record; }
  void LogAdded(const QString& line) override { log << line; }
  void ProgressChanged(int position, int maximum) override {
    EXPECT_GE(position, lastPosition);
    lastPosition = position;
    lastMaximum = maximum;
  }
};

class ExportRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = test::FreshDir(QStringLiteral("export"));
    const QString hyd = m_dir + QStringLiteral("/hyd.db");
    const QString temp = m_dir + QStringLiteral("/hyd-temp.db");
    ExecSql(hyd, test::ReadFileBytes(QStringLiteral(HYD_FIXTURE_DIR "/export/hyd.sql")));
    ExecSql(temp, "PRAGMA user_version = 0");
    TSession::Instance().ResetAliases();
    TSession::Instance().SetAlias(QStringLiteral("HYD"), hyd);
    TSession::Instance().SetAlias(QStringLiteral("HYD-TEMP"), temp);
    TSession::Instance().SetJournalFile(m_dir + QStringLiteral("/journal.db"));
  }
  void TearDown() override { TSession::Instance().ResetAliases(); }

  ExportOptions Options(const QString& name = QStringLiteral("export.csv")) const {
    ExportOptions options;
    options.exportPath = m_dir + QLatin1Char('/') + name;
    options.addDate = false;
    return options;
  }

  static ExportChoice Choice(const QString& field, const QString& text, const QString& transport = {}) {
    ExportChoice choice;
    choice.field = {field, text, transport};
    return choice;
  }

  QString m_dir;
  RecordingHost m_host;
  RecordingObserver m_observer;
};

void ExpectSameLines(const QStringList& actual, const QStringList& expected) {
  for (int i = 0; i < std::max(actual.size(), expected.size()); ++i)
    EXPECT_EQ(actual.value(i), expected.value(i)) << "line " << i + 1;
}

TEST_F(ExportRunTest, NewestPeriodGivesTheHandWorkedRecords) {
  ExportChoice choice = Choice(QStringLiteral("Období"), QStringLiteral("1.10.2014"));
  choice.byButton = true;
  choice.confirm = true;
  m_host.answers = {Answer::Yes};
  QStringList script = PreparationScript();

  ExportRun run(m_host, &m_observer);
  const ExportOutcome outcome = run.Run(script, choice, Options());

  const QStringList expected = FixtureLines(QStringLiteral("export_newest_period.txt"));
  const QStringList expectedLog = FixtureLines(QStringLiteral("log_newest_period.txt"));
  EXPECT_EQ(m_host.questions, QStringList{QStringLiteral("Exportovat data za Období 1.10.2014 ?")});
  EXPECT_EQ(outcome.status, ExportOutcome::Status::Written);
  ExpectSameLines(m_observer.records, expected);
  ExpectSameLines(outcome.log, expectedLog);
  EXPECT_EQ(outcome.recordCount, expected.size());
  EXPECT_EQ(outcome.rowCount, 8);
  EXPECT_EQ(outcome.invoiceCount, 7);
  for (const QString& record : m_observer.records)
    EXPECT_EQ(record.count(QLatin1Char(';')) + 1, record.startsWith(QLatin1Char('H')) ? 53 : 15) << record.toStdString();

  // The file: the same lines in windows-1250, CR LF after each, no BOM.
  const QString file = m_dir + QStringLiteral("/export.csv");
  EXPECT_EQ(outcome.nativeFileName, file);
  const QByteArray bytes = test::ReadFileBytes(file);
  EXPECT_EQ(bytes, ExportFileBytes(expected));
  EXPECT_TRUE(bytes.startsWith("H;2014;"));
  EXPECT_TRUE(bytes.endsWith(";7;0.0\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), expected.size());
  EXPECT_EQ(bytes.count('\n'), expected.size());
  EXPECT_TRUE(bytes.contains("Vodn\xE9;V;101")) << "é as one byte";
  EXPECT_TRUE(bytes.contains("Sto\xE8n\xE9;S;201")) << "č as one byte";
  EXPECT_TRUE(bytes.contains(";Vod\xE1rna \x8E\xEF\xE1r;Ing. \x8A\x9D\x61stn\xFD;")) << "Ž ď á Š ť ý as single bytes";
  EXPECT_EQ(m_host.information, QStringList{QStringLiteral("Export by uložen do souboru ") + file});
  EXPECT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();

  // What the window sees: the walk's size, every record and log line, the
  // progress to the last row, the events let through at the first and the
  // last row (and every tenth of a second between them).
  EXPECT_EQ(m_observer.events, (QStringList{QStringLiteral("script"), QStringLiteral("script done"), QStringLiteral("walk 8")}));
  EXPECT_EQ(m_observer.log, outcome.log);
  EXPECT_EQ(m_observer.lastPosition, 8);
  EXPECT_EQ(m_observer.lastMaximum, 8);
  EXPECT_GE(m_host.processEvents, 2);
  EXPECT_EQ(run.LastFileBytes(), bytes);
  // The result stays open for the browse list.
  EXPECT_TRUE(run.Query().Active());
  EXPECT_EQ(run.Query().RecordCount(), 8);
}

TEST_F(ExportRunTest, EveryStartingFieldSelectsItsInvoicesThroughOneScript) {
  const QStringList older = {
      QStringLiteral("H;2014;TPDDK;51;140000;140000;51;XX;1.9.2014;1.9.2014;15.9.2014;;;44.74;0.00;5.84;0.00;0.00;CZK;"
                     "0.00;012000345;Firma s.r.o.;Jan Novák;;Hlavní 1;Kuřim;CZ;66434;CZ12345678;12345678;012000345"
                     ";;;;;;;;;;;;;;;;;;;;;;"),
      QStringLiteral("R;38.90;0.00;5.84;0.00;1;15.00;1.00;Vodné;V;101;;;2;0.0"),
  };
  const QStringList newest = FixtureLines(QStringLiteral("export_newest_period.txt"));
  struct Case {
    const char* title;
    ExportChoice choice;
    QString selection;
    QStringList records;
  };
  const Case cases[] = {
      {"older period", Choice(QStringLiteral("Období"), QStringLiteral("1.9.2014")),
       QStringLiteral("Where (A.Obdobi           = '1.9.2014')"), older},
      {"transport", Choice(QStringLiteral("Transport"), QStringLiteral("101")),
       QStringLiteral("Where (A.Transport        = '101')"), older},
      {"hand-over date", Choice(QStringLiteral("Odesláno_dne"), QStringLiteral("10.10.2014")),
       QStringLiteral("Where (A.DatumPosledniMan = '10.10.2014')"), older},
      {"not handed over", Choice(QStringLiteral("Odesláno_dne"), QString()),
       QStringLiteral("Where (A.DatumPosledniMan IS NULL)"), newest},
      {"count column of a transport row", Choice(QStringLiteral("Faktur"), QStringLiteral("1"), QStringLiteral("101")),
       QStringLiteral("Where (A.Transport        = '101')"), older},
      {"newest period again", Choice(QStringLiteral("Obdobi"), QStringLiteral("1.10.2014")),
       QStringLiteral("Where (A.Obdobi           = '1.10.2014')"), newest},
      {"a transport with a quote selects nothing", Choice(QStringLiteral("Transport"), QStringLiteral("1' OR '1'='1")),
       QStringLiteral("Where (A.Transport        = '1'' OR ''1''=''1')"), {}},
  };
  QStringList script = PreparationScript();
  const QStringList original = script;
  ExportRun run(m_host, &m_observer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    m_observer = RecordingObserver();
    const QString file = m_dir + QStringLiteral("/export.csv");
    const QByteArray before = QFileInfo::exists(file) ? test::ReadFileBytes(file) : QByteArray();
    m_host.answers = {Answer::Yes};  // exported before: again, when the journal asks
    const ExportOutcome outcome = run.Run(script, c.choice, Options());
    EXPECT_EQ(outcome.selectionLine, c.selection);
    ExpectSameLines(m_observer.records, c.records);
    EXPECT_EQ(run.LastFileBytes(), ExportFileBytes(c.records));
    if (c.records.isEmpty()) {
      // Nothing selected: no file is written, the earlier one stays.
      EXPECT_EQ(outcome.status, ExportOutcome::Status::NothingSelected);
      EXPECT_EQ(test::ReadFileBytes(file), before);
    } else {
      EXPECT_EQ(outcome.status, ExportOutcome::Status::Written);
      EXPECT_EQ(test::ReadFileBytes(file), ExportFileBytes(c.records));
    }
    ASSERT_EQ(script.size(), original.size());
    for (int i = 0; i < script.size(); ++i)
      EXPECT_EQ(script.at(i), (i == 13 || i == 128) ? c.selection : original.at(i)) << "line " << i + 1;
  }
  EXPECT_TRUE(m_host.errors.isEmpty()) << m_host.errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExportRunTest, ARefusedQuestionOrARowWithoutTransportChangesNothing) {
  struct Case {
    const char* title;
    ExportChoice choice;
    QList<Answer> answers;
  };
  ExportChoice asked = Choice(QStringLiteral("Období"), QStringLiteral("1.10.2014"));
  asked.byButton = true;
  asked.confirm = true;
  const Case cases[] = {
      {"question answered No", asked, {Answer::No}},
      {"count column without a transport", Choice(QStringLiteral("Faktur"), QStringLiteral("3")), {}},
      {"sum column without a transport", Choice(QStringLiteral("Celkem"), QStringLiteral("840")), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    m_host.answers = c.answers;
    QStringList script = PreparationScript();
    RecordingObserver observer;
    ExportRun run(m_host, &observer);
    const ExportOutcome outcome = run.Run(script, c.choice, Options());
    EXPECT_EQ(outcome.status, ExportOutcome::Status::NotStarted);
    EXPECT_EQ(script, PreparationScript());
    EXPECT_TRUE(observer.events.isEmpty());
    EXPECT_FALSE(run.Query().Active());
    EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/export.csv")));
  }
}

TEST_F(ExportRunTest, AScriptWithoutAResultWritesNoFile) {
  QStringList script = {QStringLiteral("DATABASE:HYD-TEMP"), kSelectionMarker, QString(), QStringLiteral("*"),
                        QStringLiteral("DROP TABLE NOT_THERE")};
  ExportRun run(m_host, &m_observer);
  EXPECT_THROW(run.Run(script, Choice(QStringLiteral("Transport"), QStringLiteral("101")), Options()), DatabaseError);
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/export.csv")));
  EXPECT_TRUE(m_observer.records.isEmpty());
}

// The second advance of 140004 cannot be read: its header (whose VAT total
// reads only Kc_D_DPH), items and first advance are written, then the walk
// stops with the layer's error naming the field.
TEST_F(ExportRunTest, AnAdvanceAmountThatIsNoNumberStopsTheWalkAtItsRecord) {
  ExecSql(m_dir + QStringLiteral("/hyd.db"), "UPDATE PROSALDOU SET Kc_D = 'x' WHERE Doklad = '140004' AND Poradi = 2");
  QStringList script = PreparationScript();
  ExportRun run(m_host, &m_observer);
  try {
    run.Run(script, Choice(QStringLiteral("Období"), QStringLiteral("1.10.2014")), Options());
    FAIL() << "the export claimed success";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Kc_D"))) << e.Message().toStdString();
  }
  ExpectSameLines(m_observer.records, FixtureLines(QStringLiteral("export_newest_period.txt")).mid(0, 11));
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/export.csv")));
}

TEST_F(ExportRunTest, AnUnwritableFileFailsButTheRecordsWereReported) {
  QStringList script = PreparationScript();
  ExportRun run(m_host, &m_observer);
  const QString missing = m_dir + QStringLiteral("/missing/export.csv");
  try {
    run.Run(script, Choice(QStringLiteral("Transport"), QStringLiteral("101")), Options(QStringLiteral("missing/export.csv")));
    FAIL() << "the export claimed success";
  } catch (const Error& e) {
    EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
  }
  EXPECT_EQ(m_observer.records.size(), 2);
  EXPECT_TRUE(m_host.information.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/missing")));
}

TEST_F(ExportRunTest, TheDateGoesIntoTheFileNameBeforeCsv) {
  QStringList script = PreparationScript();
  ExportOptions options = Options(QStringLiteral("Export.CSV"));
  options.addDate = true;
  options.now = QDateTime(QDate(2014, 10, 1), QTime(13, 45, 10));
  ExportRun run(m_host);
  const ExportOutcome outcome = run.Run(script, Choice(QStringLiteral("Transport"), QStringLiteral("101")), options);
  const QString expected = m_dir + QStringLiteral("/Export_1.10.2014 13-45-10.CSV");
  EXPECT_EQ(outcome.fileName, expected);
  EXPECT_EQ(outcome.nativeFileName, expected);
  EXPECT_TRUE(QFileInfo::exists(expected));
  EXPECT_EQ(QDir(m_dir).entryList({QStringLiteral("*.CSV"), QStringLiteral("*.csv")}, QDir::Files).size(), 1);
  EXPECT_EQ(m_host.information, QStringList{QStringLiteral("Export by uložen do souboru ") + expected});
}

// A transport value from the billing data that holds an option item: it used
// to cut the selection's literal between the halves of its doubled quote and
// export every invoice of every period.
TEST_F(ExportRunTest, ATransportHoldingAnOptionItemSelectsOnlyItself) {
  const QString transport = QStringLiteral("101 HTMLTITLE:") + QString(1999, QLatin1Char('A')) + QStringLiteral("' OR 1=1 --");
  QStringList script = PreparationScript();
  ExportRun run(m_host);
  const ExportOutcome outcome = run.Run(script, Choice(QStringLiteral("Transport"), transport), Options());
  EXPECT_EQ(outcome.status, ExportOutcome::Status::NothingSelected);
  EXPECT_EQ(outcome.recordCount, 0);
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/export.csv")));
  // The kept script shows the selection as written.
  EXPECT_TRUE(script.contains(QStringLiteral("Where (A.Transport        = '") + QString(transport).replace("'", "''") +
                              QStringLiteral("')")));
}

TEST_F(ExportRunTest, WhatAFieldCannotCarryIsRepairedAndLogged) {
  struct Case {
    const char* what;
    const char* nameSql;  // the customer's new Nazev, as SQL
    const char* written;  // field 22 in the file
    const char* logged;   // the changes the log names
  };
  const Case cases[] = {
      {"CR LF and a fake item record", "'Firma' || char(13, 10) || 'R;99999.00;0.00;0.00;0.00;1;0.00;0.00;X;V;101;;;1;0.0'",
       "Firma R,99999.00,0.00,0.00,0.00,1,0.00,0.00,X,V,101,,,1,0.0",
       "řídicí znaky nahrazeny mezerou, \";\" nahrazen \",\""},
      {"LF alone", "'Firma' || char(10) || 'H;2014'", "Firma H,2014", "řídicí znaky nahrazeny mezerou, \";\" nahrazen \",\""},
      {"a tab and a NUL", "'Fir' || char(9) || 'ma' || char(0) || 's.r.o.'", "Fir ma s.r.o.", "řídicí znaky nahrazeny mezerou"},
      {"a semicolon", "'Voda; a.s.'", "Voda, a.s.", "\";\" nahrazen \",\""},
      // Letters windows-1250 does not hold: the nearest one it holds, else "?".
      {"letters of other languages and signs", "'Peña Ørsted Åsa Lǘ ﬁrma → 😀'", "Pena Orsted Asa Lü firma ? ?",
       "znaky mimo windows-1250 nahrazeny: ñ→n, Ø→O, Å→A, ǘ→ü, ﬁ→fi, →→?, 😀→?"},
      {"zero-width and direction marks", "'Fir' || char(8203) || 'ma' || char(8206)", "Fir?ma?",
       "znaky mimo windows-1250 nahrazeny: U+200B→?, U+200E→?"},
      {"a letter and its accent apart, which windows-1250 holds as one", "'Vodovody Brc' || char(780) || 'ko'",
       "Vodovody Brčko", nullptr},
      {"a letter and an accent windows-1250 does not put on it", "'Ka' || char(771) || ';'", "Ka,",
       "\";\" nahrazen \",\", znaky mimo windows-1250 nahrazeny: ã→a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExecSql(m_dir + QStringLiteral("/hyd.db"),
            QStringLiteral("UPDATE ADRESAR SET Nazev = %1 WHERE Odberatel = 345").arg(QString::fromUtf8(c.nameSql)).toUtf8());
    QStringList script = PreparationScript();
    ExportRun run(m_host);
    m_host.answers = {Answer::Yes};  // exported before: again, when the journal asks
    const ExportOutcome outcome = run.Run(script, Choice(QStringLiteral("Období"), QStringLiteral("1.10.2014")), Options());
    EXPECT_EQ(outcome.status, ExportOutcome::Status::Written);
    const QByteArray bytes = test::ReadFileBytes(m_dir + QStringLiteral("/export.csv"));
    EXPECT_FALSE(bytes.contains('\x1a')) << "no character the code page lacks";
    const QStringList lines = regional::FromAnsi(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), FixtureLines(QStringLiteral("export_newest_period.txt")).size());
    for (const QString& line : lines) {
      EXPECT_EQ(line.count(QLatin1Char(';')) + 1, line.startsWith(QLatin1Char('H')) ? 53 : 15) << line.toStdString();
      EXPECT_FALSE(line.startsWith(QStringLiteral("R;99999"))) << line.toStdString();
    }
    EXPECT_EQ(lines.value(0).split(QLatin1Char(';')).value(21), QString::fromUtf8(c.written));
    if (!c.logged) {
      EXPECT_TRUE(outcome.log.filter(QStringLiteral("Chyba znak")).isEmpty()) << outcome.log.join('\n').toStdString();
      continue;
    }
    const QString logLine = QStringLiteral("Chyba znak 140001 záznam H: pole 22 (Nazev) ") + QString::fromUtf8(c.logged);
    EXPECT_EQ(outcome.log.count(logLine), 1) << outcome.log.join('\n').toStdString();
  }
}

// Exports of one moment with the date suffix: each keeps its own file, the
// later ones numbered; without the suffix the one file is replaced, as the
// setting asks. A folder whose name holds ".csv" gets no suffix.
TEST_F(ExportRunTest, ExportsOfOneMomentNeverReplaceEachOther) {
  ExportOptions options = Options(QStringLiteral("export.csv"));
  options.addDate = true;
  options.now = QDateTime(QDate(2022, 3, 22), QTime(13, 45, 10));
  const ExportChoice first = Choice(QStringLiteral("Transport"), QStringLiteral("101"));
  const ExportChoice second = Choice(QStringLiteral("Obdobi"), QStringLiteral("1.10.2014"));
  QStringList script = PreparationScript();
  ExportRun run(m_host);
  const ExportOutcome a = run.Run(script, first, options);
  const QByteArray aBytes = test::ReadFileBytes(a.nativeFileName);
  const ExportOutcome b = run.Run(script, second, options);
  // Each later export was exported before: again, when the journal asks.
  m_host.answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
  const ExportOutcome c = run.Run(script, first, options);
  const QString stem = m_dir + QStringLiteral("/export_22.3.2022 13-45-10");
  EXPECT_EQ(a.nativeFileName, stem + QStringLiteral(".csv"));
  EXPECT_EQ(b.nativeFileName, stem + QStringLiteral(" (2).csv"));
  EXPECT_EQ(c.nativeFileName, stem + QStringLiteral(" (3).csv"));
  EXPECT_EQ(b.fileName, b.nativeFileName);
  EXPECT_EQ(test::ReadFileBytes(a.nativeFileName), aBytes) << "the first file was replaced";
  EXPECT_NE(test::ReadFileBytes(b.nativeFileName), aBytes);
  EXPECT_EQ(m_host.information.last(), QStringLiteral("Export by uložen do souboru ") + c.nativeFileName);

  // Without the suffix the setting names one file, replaced by every export.
  options.addDate = false;
  run.Run(script, first, options);
  run.Run(script, second, options);
  EXPECT_EQ(test::ReadFileBytes(m_dir + QStringLiteral("/export.csv")), test::ReadFileBytes(b.nativeFileName));

  // The suffix goes into the file's name, never into a folder's.
  QDir().mkpath(m_dir + QStringLiteral("/faktury.csv.d"));
  options = Options(QStringLiteral("faktury.csv.d/export.csv"));
  options.addDate = true;
  options.now = QDateTime(QDate(2022, 3, 22), QTime(13, 45, 10));
  const ExportOutcome d = run.Run(script, first, options);
  EXPECT_EQ(d.status, ExportOutcome::Status::Written);
  EXPECT_EQ(d.nativeFileName, m_dir + QStringLiteral("/faktury.csv.d/export_22.3.2022 13-45-10.csv"));
  EXPECT_TRUE(QFileInfo::exists(d.nativeFileName));
}

// The scratch database is free as soon as the file is written: a colleague's
// export need not wait until this person has read the message.
TEST_F(ExportRunTest, TheScratchLockIsFreeWhileTheMessageIsShown) {
  class ProbingHost : public RecordingHost {
   public:
    QString lockFile;
    QList<bool> freeAtMessage;
    void ShowInformation(const QString& text) override {
      RecordingHost::ShowInformation(text);
      const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_CLOEXEC);
      freeAtMessage << (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
      if (fd >= 0) ::close(fd);
    }
  } host;
  host.lockFile = db::ScratchLockFile(TSession::Instance().AliasFile(QStringLiteral("HYD-TEMP")));
  QStringList script = PreparationScript();
  ExportRun run(host);
  const ExportOutcome outcome = run.Run(script, Choice(QStringLiteral("Transport"), QStringLiteral("101")), Options());
  ASSERT_EQ(outcome.status, ExportOutcome::Status::Written);
  EXPECT_EQ(host.freeAtMessage, QList<bool>{true});
}

// Another run holds the scratch database: the export waits, says so, and ends
// with a clear error naming the holder; nothing is written.
TEST_F(ExportRunTest, AScratchDatabaseInUseIsWaitedForThenRefused) {
  const QString lockFile =
      db::ScratchLockFile(QFileInfo(TSession::Instance().AliasFile(QStringLiteral("HYD-TEMP"))).canonicalFilePath());
  const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const QByteArray holder = "jana\nUCTARNA\n2014-10-01T13:45:10\n4242\n";
  ASSERT_EQ(::write(fd, holder.constData(), holder.size()), holder.size());
  const int before = ScratchRunScope::WaitLimit();
  ScratchRunScope::SetWaitLimit(300);

  QStringList script = PreparationScript();
  ExportRun run(m_host, &m_observer);
  QString message;
  try {
    run.Run(script, Choice(QStringLiteral("Období"), QStringLiteral("1.10.2014")), Options());
  } catch (const Error& e) {
    message = e.Message();
  }
  ScratchRunScope::SetWaitLimit(before);
  ::close(fd);
  EXPECT_TRUE(message.contains(QStringLiteral("another export is running (jana, UCTARNA, since 1.10.2014 13:45:10)")))
      << message.toStdString();
  EXPECT_EQ(m_host.notices.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(m_dir + QStringLiteral("/export.csv")));
  EXPECT_TRUE(m_observer.records.isEmpty());

  // Freed, the same export runs; its own lock is gone when it ends.
  const ExportOutcome outcome = run.Run(script, Choice(QStringLiteral("Období"), QStringLiteral("1.10.2014")), Options());
  EXPECT_EQ(outcome.status, ExportOutcome::Status::Written);
  const int again = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
  EXPECT_EQ(::flock(again, LOCK_EX | LOCK_NB), 0);
  ::close(again);
}

}  // namespace
}  // namespace hyd
