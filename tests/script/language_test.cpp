// The script language by example: every script under tests/language/ runs
// through "hyd_to_ledgra run-script" beside its expected outcome, one test per
// outcome file. tests/language/README.md tells how a case is written; in short,
// FEATURE/NAME.sql is run with FEATURE/NAME.out (or each FEATURE/NAME.*.out)
// as its expected outcome: exit code, standard output and error, rows of
// tables, files written and files not written.
#include "programrun.h"
#include "testsupport.h"

#include "db/database.h"
#include "db/demodata.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace hyd {
namespace {

// Root of the language cases, taken from the source folder fixed at build time rather than from
// the current folder.
const QString kLanguage = QStringLiteral(HYD_SOURCE_DIR "/tests/language");

struct Case {
  QString feature;   // the folder
  QString script;    // NAME.sql
  QString outcome;   // NAME.out or NAME.VARIANT.out
};

// GoogleTest names: letters, digits and "_" only.
std::string TestName(const Case& c) {
  // completeBaseName drops only the ".out", so "x.yes.out" in feature "prompt" gives
  // "prompt_x_yes" after the dot becomes "_"; any other character that is neither letter nor digit
  // is replaced too.
  QString name = c.feature + QLatin1Char('_') + QFileInfo(c.outcome).completeBaseName();
  for (QChar& ch : name)
    if (!ch.isLetterOrNumber()) ch = QLatin1Char('_');
  return name.toStdString();
}

// GoogleTest prints a parameter through this function, so failures name the outcome file as
// FEATURE/NAME.out.
void PrintTo(const Case& c, std::ostream* os) { *os << (c.feature + QLatin1Char('/') + c.outcome).toStdString(); }

// Features and outcome files are listed by name, so the order of the tests stays the same from run
// to run. Each .out file gives one case, and several variants share one script.
std::vector<Case> Discover() {
  std::vector<Case> cases;
  QDir root(kLanguage);
  for (const QString& feature : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    QDir folder(root.filePath(feature));
    for (const QString& outcome : folder.entryList({QStringLiteral("*.out")}, QDir::Files, QDir::Name)) {
      // The script name is everything before the first dot plus ".sql": both "x.out" and
      // "x.yes.out" give "x.sql".
      const QString script = outcome.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".sql");
      cases.push_back({feature, script, outcome});
    }
  }
  return cases;
}

// One "== NAME argument" section of an outcome file and the lines under it.
struct Section {
  QString name;
  QString argument;
  QStringList lines;
};

// {DIR} and {HOME} are replaced in the whole text before it is split, so they work in headings as
// well as in expected lines. Lines above the first "== " heading belong to no section and are
// dropped.
QList<Section> ReadSections(const QString& path, const QString& dir) {
  QString text = QString::fromUtf8(test::ReadFileBytes(path));
  text.replace(QStringLiteral("{DIR}"), dir);
  text.replace(QStringLiteral("{HOME}"), QDir::homePath());
  QList<Section> sections;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("== "))) {
      // "== rows SELECT A FROM T" gives the name "rows" and the argument "SELECT A FROM T"; a
      // heading with no blank, such as "== stdout", has an empty argument.
      const QString head = line.mid(3);
      const qsizetype blank = head.indexOf(QLatin1Char(' '));
      sections.append({blank < 0 ? head : head.left(blank), blank < 0 ? QString() : head.mid(blank + 1), {}});
    } else if (!sections.isEmpty()) {
      sections.last().lines.append(line);
    }
  }
  // The line break that ends the file belongs to no section.
  for (Section& section : sections)
    while (!section.lines.isEmpty() && section.lines.last().isEmpty()) section.lines.removeLast();
  return sections;
}

// "\r\n" becomes "\n" and trailing empty lines go, so an output with or without a final line break
// compares the same; empty text gives an empty list.
QStringList LinesOf(const QString& text) {
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = normal.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// setup.sql goes straight through sqlite3_exec, which runs every statement in the file, so it does
// not depend on the program being tested.
void ExecFile(const QString& databaseFile, const QString& sqlFile) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(databaseFile.toUtf8().constData(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, test::ReadFileBytes(sqlFile).constData(), nullptr, nullptr, &message);
  // The message is copied before sqlite3_free releases it, so the assertion can still print it.
  const std::string error = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << sqlFile.toStdString() << ": " << error;
}

// Copies files recursively and keeps their paths relative to the source folder, making each
// target's folders first.
void CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
    QDir().mkpath(QFileInfo(target).path());
    QFile::copy(file, target);
  }
}

class Language : public ::testing::TestWithParam<Case> {};

TEST_P(Language, ScriptGivesItsExpectedOutcome) {
  const Case& c = GetParam();
  const QString feature = kLanguage + QLatin1Char('/') + c.feature;
  // Each case gets a fresh folder, so files written by one script cannot be seen by another.
  const QString dir = test::FreshDir(QStringLiteral("language"));

  // The run's world: two empty databases (the feature's setup.sql fills HYD),
  // the feature's WWW-SQL as the program's, the script and the files of its
  // NAME.files folder in the current folder.
  EnsureDatabaseFile(dir + QStringLiteral("/hyd.db"));
  // The file names here must match the paths written to aliases.ini below.
  EnsureDatabaseFile(dir + QStringLiteral("/hyd-temp.db"));
  if (QFileInfo::exists(feature + QStringLiteral("/setup.sql")))
    ExecFile(dir + QStringLiteral("/hyd.db"), feature + QStringLiteral("/setup.sql"));
  // The alias paths are relative, which works because the program runs with dir as its current
  // folder.
  test::WriteFileBytes(dir + QStringLiteral("/aliases.ini"), "[HYD]\npath=hyd.db\n[HYD-TEMP]\npath=hyd-temp.db\n");
  QDir().mkpath(dir + QStringLiteral("/program/WWW-SQL"));
  CopyFolder(feature + QStringLiteral("/WWW-SQL"), dir + QStringLiteral("/program/WWW-SQL"));
  // The files of NAME.files land in the current folder itself, beside the script.
  CopyFolder(feature + QLatin1Char('/') + QFileInfo(c.script).completeBaseName() + QStringLiteral(".files"), dir);
  ASSERT_TRUE(QFile::copy(feature + QLatin1Char('/') + c.script, dir + QLatin1Char('/') + c.script)) << c.script.toStdString();

  const QList<Section> sections = ReadSections(feature + QLatin1Char('/') + c.outcome, dir);
  // The fixed arguments come first, and each "== args" section's argument is split like a command
  // line and appended after them.
  QStringList args{QStringLiteral("run-script"), c.script, QStringLiteral("--aliases"), QStringLiteral("aliases.ini"),
                   QStringLiteral("--program-dir"), QStringLiteral("program")};
  for (const Section& section : sections)
    if (section.name == QLatin1String("args")) args += QProcess::splitCommand(section.argument);

  const test::ProgramResult run = test::RunProgram(args, dir);
  const QStringList out = LinesOf(run.out);
  const QStringList err = LinesOf(run.err);

  // Standard output and error are compared always: a missing section means empty.
  QStringList expectedOut;
  QStringList expectedErr;
  int expectedExit = 0;
  // The test loads the same aliases.ini, so "rows" sections read the very databases the program
  // wrote. The aliases are reset after the checks so that other tests do not see them.
  TSession::Instance().ResetAliases();
  TSession::Instance().LoadAliases(dir + QStringLiteral("/aliases.ini"));
  for (const Section& section : sections) {
    // Names the outcome file and section in failure messages.
    const std::string where = (c.outcome + QStringLiteral(", == ") + section.name + QLatin1Char(' ') + section.argument).toStdString();
    if (section.name == QLatin1String("exit")) {
      expectedExit = section.argument.toInt();
    } else if (section.name == QLatin1String("stdout")) {
      expectedOut = section.lines;
    } else if (section.name == QLatin1String("stderr")) {
      expectedErr = section.lines;
    } else if (section.name == QLatin1String("rows")) {
      TQuery query;
      query.SetDatabaseName(QStringLiteral("HYD"));
      query.SQL() = QStringList{section.argument};
      query.Open();
      QStringList rows;
      // Each row becomes its field texts joined by "|", the same form in which expected rows are
      // written.
      for (query.First(); !query.Eof(); query.Next()) {
        QStringList fields;
        for (int i = 0; i < query.FieldCount(); ++i) fields.append(query.Fields(i).AsString());
        rows.append(fields.join(QLatin1Char('|')));
      }
      EXPECT_EQ(rows, section.lines) << where;
    } else if (section.name == QLatin1String("file")) {
      const QString path = dir + QLatin1Char('/') + section.argument;
      if (!QFileInfo(path).isFile())
        ADD_FAILURE() << where << ": no such file";
      else
        EXPECT_EQ(LinesOf(QString::fromUtf8(test::ReadFileBytes(path))), section.lines) << where;
    } else if (section.name == QLatin1String("absent")) {
      EXPECT_FALSE(QFileInfo::exists(dir + QLatin1Char('/') + section.argument)) << where;
    } else if (section.name != QLatin1String("args")) {
      // An unknown heading fails the test, so a misspelt section is reported instead of being
      // skipped; "args" was handled before the run.
      ADD_FAILURE() << c.outcome.toStdString() << ": unknown section \"== " << section.name.toStdString() << "\"";
    }
  }
  TSession::Instance().ResetAliases();
  // Standard error is shown on an exit code mismatch, since it usually tells why.
  EXPECT_EQ(run.exitCode, expectedExit) << err.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(out, expectedOut);
  EXPECT_EQ(err, expectedErr);
}

// Test names come from TestName, so each outcome file shows up as its own named test.
INSTANTIATE_TEST_SUITE_P(Scripts, Language, ::testing::ValuesIn(Discover()),
                         [](const ::testing::TestParamInfo<Case>& info) { return TestName(info.param); });

}  // namespace
}  // namespace hyd
