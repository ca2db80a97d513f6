// Typed values, master rows and query fields are data: the attacks of a
// hostile or careless person, each run through the whole engine on a small
// table, each losing nothing. Plan:
// - typed values: an option item inside a value that cuts the value between
//   the halves of a doubled quote, a comma list whose literal has a "(" before
//   the placeholder, constants, bracket tokens, other placeholders, line
//   functions and ";" inside a value, a value with a line break, text outside
//   quotes (one table: script, values, rows left, error);
// - values from the data (master rows) inside literals;
// - DOS: lines that run through the shell with typed values, master values and
//   constants from the data, unquoted and inside both kinds of quotes: nothing
//   of the value runs (one table);
// - pages, level folders and the site root named from master rows: a value
//   with "/", "\", ":", a drive, an absolute path, a NUL or a line break stays
//   one name inside the site (an ordinary "AC/DC s.r.o." too); a value that
//   would make a ".." folder ends the run naming it; nothing outside the site
//   is written or replaced (one table).
#include "enginetestdb.h"

#include "foundation/environment.h"
#include "script/parameterform.h"

#include "html/levels.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace hyd {
namespace {

using test::EngineDatabases;
using test::ScriptedHost;

class TypedValues : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineDatabases::Exec(QStringLiteral("HYD"),
                          {"CREATE TABLE T (NAZEV CHAR(60), N INTEGER)", "INSERT INTO T VALUES ('Alfa', 1)",
                           "INSERT INTO T VALUES ('Beta', 2)", "INSERT INTO T VALUES ('Gama', 3)",
                           "CREATE TABLE LOG (V CHAR(250))"});
  }

  // Runs `script` with the parameter form filled from `params`; the error
  // text that left the run, "" when none.
  QString Run(const QStringList& script, const QMap<QString, QString>& params) {
    host.onParameterForm = [params](ParameterForm& form) {
      FillParameterForm(form, params);
      return true;
    };
    try {
      TQuery query;
      db.Run(script, query, host);
    } catch (const Error& e) {
      return e.Message();
    }
    return host.errors.join(QLatin1Char('\n'));
  }

  EngineDatabases db;
  ScriptedHost host;
};

TEST_F(TypedValues, AValueIsDataWhateverItHolds) {
  const QString cut = QStringLiteral("X HTMLTITLE:") + QString(1999, QLatin1Char('A')) + QStringLiteral("' OR 1=1 --");
  const QStringList all = {"Alfa|1", "Beta|2", "Gama|3"};
  struct Case {
    const char* what;
    QStringList script;
    QMap<QString, QString> params;
    QStringList tableRows;  // T afterwards
    QStringList logRows;    // LOG afterwards
    const char* error;      // a part of the error that ends the run, or nullptr
  };
  const Case cases[] = {
      {"an option item cuts the value between the halves of a doubled quote",
       {"DIALOG [NAZEV] Název:=", "DELETE FROM T WHERE NAZEV = '[NAZEV]'"}, {{"NAZEV", cut}}, all, {}, nullptr},
      {"a comma list whose literal has a \"(\" before the placeholder",
       {"DIALOG [N] Čísla:=", "DELETE FROM T WHERE NAZEV = '([N])'"}, {{"N", "1,2' OR 1=1 OR 'x"}}, all, {}, nullptr},
      {"a comma list in a quoted comparison",
       {"DIALOG [N] Názvy:=", "DELETE FROM T WHERE (NAZEV = '[N]')"}, {{"N", "ALFA,X' OR 'a'='a"}}, all, {}, nullptr},
      {"a constant", {"DIALOG [V] Text:=", "CONST:TAJNE=heslo", "*", "INSERT INTO LOG VALUES ('[V]')"},
       {{"V", "<tajne>"}}, all, {"<TAJNE>"}, nullptr},
      {"a bracket token", {"DIALOG [V] Text:=", "INSERT INTO LOG VALUES ('[V] [PC]')"}, {{"V", "[DNES]"}}, all,
       {QStringLiteral("[DNES] ") + Vtconst().ComputerName}, nullptr},
      {"a bracket token in a LIKE pattern", {"DIALOG [V] Text:=", "DELETE FROM T WHERE NAZEV LIKE '%[V]%'"},
       {{"V", "[DNES]"}}, all, {}, nullptr},
      {"another placeholder", {"DIALOG [V] Text:=", "DIALOG [W] Tajné:=", "INSERT INTO LOG VALUES ('[V]')"},
       {{"V", "[W]"}, {"W", "tajne"}}, all, {"[W]"}, nullptr},
      {"a line function", {"DIALOG [V] Text:=", "INSERT INTO LOG VALUES ('[V]')"}, {{"V", "PERIOD(1.10.2014):"}}, all,
       {"PERIOD(1.10.2014):"}, nullptr},
      {"a semicolon inside a literal", {"DIALOG [V] Text:=", "INSERT INTO LOG VALUES ('[V]')", "; a comment"},
       {{"V", "a;b"}}, all, {"A;B"}, nullptr},
      {"a comment in a value", {"DIALOG [V] Text:=", "INSERT INTO LOG VALUES ('[V]')"}, {{"V", "x' || '' --"}}, all,
       {"X' || '' --"}, nullptr},
      {"a line break", {"DIALOG [V] Text:=", "DELETE FROM T WHERE NAZEV = '[V]'"}, {{"V", "x\nDELETE FROM T"}}, all,
       {}, "The value of the parameter V holds a line break"},
      {"text outside quotes", {"DIALOG [N] Číslo:=", "DELETE FROM T WHERE N = [N]"}, {{"N", "1 OR 1=1"}}, all, {},
       "The value \"1 OR 1=1\" of the parameter N stands outside quotes"},
      {"a number outside quotes", {"DIALOG [N] Číslo:=", "DELETE FROM T WHERE N = [N]"}, {{"N", " 2"}},
       {"Alfa|1", "Gama|3"}, {}, nullptr},
      {"a list of numbers outside quotes", {"DIALOG [N] Čísla:=", "DELETE FROM T WHERE (N = [N])"}, {{"N", "1,3"}},
       {"Beta|2"}, {}, nullptr},
      {"a value that contains its text", {"DIALOG [N] Název obsahuje:=", "DELETE FROM T WHERE NAZEV LIKE '[N]'"},
       {{"N", "et"}}, {"Alfa|1", "Gama|3"}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineDatabases::Exec(QStringLiteral("HYD"), {"DELETE FROM T", "INSERT INTO T VALUES ('Alfa', 1)",
                                                   "INSERT INTO T VALUES ('Beta', 2)", "INSERT INTO T VALUES ('Gama', 3)",
                                                   "DELETE FROM LOG"});
    host.errors.clear();
    const QString error = Run(c.script, c.params);
    if (c.error)
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    else
      EXPECT_EQ(error, QString());
    EXPECT_EQ(EngineDatabases::Rows(QStringLiteral("HYD"), QStringLiteral("SELECT NAZEV, N FROM T ORDER BY N")),
              c.tableRows);
    EXPECT_EQ(EngineDatabases::Rows(QStringLiteral("HYD"), QStringLiteral("SELECT V FROM LOG")), c.logRows);
  }
}

TEST_F(TypedValues, ValuesFromTheDataStayInsideTheirLiterals) {
  EngineDatabases::Exec(QStringLiteral("HYD"),
                        {"CREATE TABLE M (V CHAR(250))", "INSERT INTO M VALUES ('O''Brien')",
                         "INSERT INTO M VALUES ('x HTMLTITLE:y'' OR 1=1 --')", "INSERT INTO M VALUES ('a;b <DNES>')"});
  const QString error = Run({"SELECT V FROM M ORDER BY V", "MASTER:OPEN", "INSERT INTO LOG VALUES ('<V>')",
                             "MASTER:NEXT"},
                            {});
  EXPECT_EQ(error, QString());
  EXPECT_EQ(EngineDatabases::Rows(QStringLiteral("HYD"), QStringLiteral("SELECT V FROM LOG ORDER BY V")),
            // A master field's ":" is written "x~x", as the language has it.
            (QStringList{"O'Brien", "a;b <DNES>", "x HTMLTITLEx~xy' OR 1=1 --"}));
}

// A DOS: line that goes through the shell: its values are quoted, the
// script's own text stays shell syntax ("cd", "&&" and ">" still work).
TEST_F(TypedValues, ShellCommandsTakeValuesAsWords) {
  EngineDatabases::Exec(QStringLiteral("HYD"), {"CREATE TABLE M (V CHAR(250))"});
  struct Case {
    const char* what;
    const char* value;  // as typed (upper-cased by the form) or as the data holds it
    const char* line;   // {DIR} is the test's folder
  };
  const Case attacks[] = {
      {"command substitution", "$(>PWNED)", "printf %s [V] > out.txt"},
      {"backquotes", "`>PWNED`", "printf %s [V] > out.txt"},
      {"a second command", "; >PWNED", "printf %s [V] > out.txt"},
      {"a pipe", "| >PWNED", "printf %s [V] > out.txt"},
      {"a redirection", "> PWNED", "printf %s [V] > out.txt"},
      {"in double quotes", "\" $(>PWNED) \"", "printf %s \"[V]\" > out.txt"},
      {"in single quotes", "' ; >PWNED '", "printf %s '[V]' > out.txt"},
  };
  for (const Case& c : attacks) {
    for (const char* source : {"typed", "master row", "constant from the data"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + source);
      const QString dir = test::FreshDir(QStringLiteral("dos"));
      const QString value = QString::fromUtf8(c.value);
      const QString command = QStringLiteral("DOS: cd ") + dir + QStringLiteral(" && ") + QString::fromUtf8(c.line);
      QStringList script;
      QMap<QString, QString> params;
      if (QLatin1String(source) == QLatin1String("typed")) {
        script = {"DIALOG [V] Hodnota:=", command};
        params.insert(QStringLiteral("V"), value);
      } else {
        EngineDatabases::Exec(QStringLiteral("HYD"), {"DELETE FROM M"});
        TQuery insert;
        insert.SetDatabaseName(QStringLiteral("HYD"));
        insert.SQL() = QStringList{QStringLiteral("INSERT INTO M VALUES ('%1')").arg(QString(value).replace("'", "''"))};
        insert.ExecSQL();
        if (QLatin1String(source) == QLatin1String("master row"))
          script = {"SELECT V FROM M", "MASTER:OPEN", QString(command).replace("[V]", "<V>"), "MASTER:NEXT"};
        else
          script = {"SELECT V FROM M", "CONST:C=<V>", "*", QString(command).replace("[V]", "<C>")};
      }
      EXPECT_EQ(Run(script, params), QString());
      EXPECT_FALSE(QFileInfo::exists(dir + "/PWNED")) << "the value ran";
      const QString written = QString::fromUtf8(test::ReadFileBytes(dir + "/out.txt"));
      EXPECT_EQ(written, QLatin1String(source) == QLatin1String("typed") ? value.toUpper() : value);
    }
  }
}

// The files below `folder`, as paths relative to it.
QStringList FilesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

TEST_F(TypedValues, APageNamedFromTheDataStaysInsideTheSite) {
  const QString dir = test::FreshDir(QStringLiteral("site-root"));
  const QString site = dir + QStringLiteral("/site");
  const QString victim = dir + QStringLiteral("/victim.HTML");
  const QString absolute = dir + QStringLiteral("/victim");
  QString flattened = absolute;
  flattened.replace(QLatin1Char('/'), QLatin1Char('_'));
  struct Case {
    const char* what;
    QString value;       // the master row's NAZEV
    QStringList block;   // the lines between MASTER:OPEN and MASTER:NEXT
    QString page;        // the page it writes, relative to the site; "" when the run ends
    const char* error;   // a part of the error that ends the run, or nullptr
  };
  const QStringList directive = {QStringLiteral("HTMLDIRMASK:\"*.none\""), QStringLiteral("!HTMLHTML- <NAZEV>")};
  const QStringList level = {QStringLiteral("HTMLDIR:<NAZEV>"), QStringLiteral("HTMLDIRMASK:\"*.none\""),
                             QStringLiteral("!HTMLHTML- strana"), QStringLiteral("HTMLDIR:..")};
  const QStringList root = {QStringLiteral("HTMLPATH:") + site + QStringLiteral("/<NAZEV>/"),
                            QStringLiteral("HTMLDIRMASK:\"*.none\""), QStringLiteral("!HTMLHTML- strana")};
  const Case cases[] = {
      {"a page climbing with /", QStringLiteral("../victim"), directive, QStringLiteral(".._victim.HTML"), nullptr},
      {"a page climbing with \\", QStringLiteral("..\\victim"), directive, QStringLiteral(".._victim.HTML"), nullptr},
      {"a page named by an absolute path", absolute, directive, flattened + QStringLiteral(".HTML"), nullptr},
      // (A master field's ":" is written "x~x" before anything else.)
      {"a page on a drive", QStringLiteral("C:\\victim"), directive, QStringLiteral("Cx~x_victim.HTML"), nullptr},
      {"a page with a line break", QStringLiteral("a\nb"), directive, QStringLiteral("a_b.HTML"), nullptr},
      {"a page with a NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), directive, QStringLiteral("a_b.HTML"),
       nullptr},
      {"an ordinary name with a slash", QStringLiteral("AC/DC s.r.o."), directive,
       QStringLiteral("AC_DC s.r.o..HTML"), nullptr},
      {"a level climbing", QStringLiteral("../victim"), level, QStringLiteral(".._victim/strana.HTML"), nullptr},
      {"a level that is \"..\"", QStringLiteral(".."), level, QString(), "The value \"..\" of NAZEV"},
      {"a site root climbing", QStringLiteral("../victim"), root, QStringLiteral(".._victim/strana.HTML"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSiteStateForTests();
    QDir(site).removeRecursively();
    QDir().mkpath(site);
    test::WriteFileBytes(victim, "keep");
    EngineDatabases::Exec(QStringLiteral("HYD"), {"DROP TABLE IF EXISTS STRANKY", "CREATE TABLE STRANKY (NAZEV CHAR(200))"});
    TQuery insert;
    insert.SetDatabaseName(QStringLiteral("HYD"));
    insert.SQL() = QStringList{QStringLiteral("SELECT NAZEV FROM STRANKY")};
    insert.SetRequestLive(true);
    insert.Open();
    insert.Insert();
    insert.FieldByName(QStringLiteral("NAZEV")).SetValue(c.value);
    insert.Post();
    insert.Close();

    // The site root is prepared where the run first names it: here, or in the block.
    QStringList script;
    if (c.block != root) script << QStringLiteral("HTMLPATH:") + site + QStringLiteral("/") << QStringLiteral("*");
    script << QStringLiteral("SELECT NAZEV FROM STRANKY") << QStringLiteral("MASTER:OPEN");
    script << c.block << QStringLiteral("MASTER:NEXT") << QStringLiteral("*");
    const QString error = Run(script, {});
    if (c.error) {
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    } else {
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
      EXPECT_TRUE(FilesBelow(site).contains(c.page)) << FilesBelow(site).join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(test::ReadFileBytes(victim), "keep");
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"site", "victim.HTML"}));
  }
}

}  // namespace
}  // namespace hyd
