// The page directives "!WWW", "!HTMLDIRLIST", "!HTMLHTML" (and their "-"
// forms) and "!HTMLLIST".
//
// Plan:
// - Page names from the fixed positions of each directive, the defaults and
//   the ".HTML" ending.
// - Listings: name order without regard to case, hidden entries out, the
//   folders images, logs and _private out, masks with one or two patterns, a
//   missing folder an error naming it.
// - Byte-exact list pages (D1-D5): a directory list at the root, a file list
//   one level down, HTMLLISTCOUNT of 2 and of 0, against expected files.
// - "!HTMLHTML" with and without a name and the index page left out; a
//   subfolder without its index page ends the run and no page is saved;
//   the "-" forms open no viewer, the plain forms open the page through the host.
// - Through MultiSQL: "!WWW" stops the execution of SQL until a page is
//   finished, sets HTMLHEADER from the name; "!HTMLLIST" ends the run; the
//   statement end switches the database for "DC"; a dry run writes no page.
#include "pagefixture.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "html/listpages.h"
#include "html/page.h"
#include "script/multisql.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace hyd::test {
namespace {

TEST(DirectivePageName, FromTheFixedPositions) {
  struct Case {
    ListDirective directive;
    const char* line;
    const char* expected;  // "" : HTMLNAME stays
  };
  const Case cases[] = {
      {ListDirective::Www, "!WWW ceny", "ceny.HTML"},
      {ListDirective::Www, "!WWW-ceny.html", "ceny.html"},
      {ListDirective::Www, "!WWW", ""},
      {ListDirective::Www, "!WWW    ", ""},
      {ListDirective::Www, "!WWW-", "TEMP.HTML"},
      {ListDirective::Www, "!WWW  mezera.Html  ", "mezera.Html"},
      {ListDirective::Www, "  !WWW ceny", "W ceny.HTML"},  // positions count from the line's start
      {ListDirective::HtmlHtml, "!HTMLHTML", "INDEX.HTML"},
      {ListDirective::HtmlHtml, "!HTMLHTML-", "INDEX.HTML"},
      {ListDirective::HtmlHtml, "!HTMLHTML obce", "obce.HTML"},
      {ListDirective::HtmlHtml, "!HTMLHTML-obce.htm", "obce.htm.HTML"},
      {ListDirective::HtmlDirList, "!HTMLDIRLIST", "INDEX.HTML"},
      {ListDirective::HtmlDirList, "!HTMLDIRLIST- adresare.HTML", "adresare.HTML"},
      {ListDirective::HtmlDirList, "!HTMLDIRLISTx", "INDEX.HTML"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectivePageName(c.directive, QString::fromUtf8(c.line), QStringLiteral("INDEX.HTML")),
              QString::fromUtf8(c.expected))
        << c.line;
  }
  EXPECT_EQ(DirectivePageName(ListDirective::HtmlHtml, QStringLiteral("!HTMLHTML ") + QString(300, QLatin1Char('a')),
                              QStringLiteral("INDEX.HTML")),
            QString(255, QLatin1Char('a')) + QStringLiteral(".HTML"));
}

TEST(Listings, NameOrderWithoutCaseHiddenAndSiteFoldersOut) {
  const QString dir = FreshDir(QStringLiteral("list"));
  for (const char* folder : {"beta", "Alfa", "gama", "IMAGES", "Logs", "_Private", ".skryta", "alfa2"})
    QDir(dir).mkpath(QString::fromUtf8(folder));
  for (const char* file : {"b.html", "A.HTML", "c.htm", ".skryty.html", "d.txt", "INDEX.HTML", "e.Html"})
    WriteFileBytes(dir + QLatin1Char('/') + QString::fromUtf8(file), "x");
  QDir(dir).mkpath(QStringLiteral("slozka.html"));

  EXPECT_EQ(ListSubfolders(dir), (QStringList{"Alfa", "alfa2", "beta", "gama", "slozka.html"}));
  struct Case {
    const char* mask;
    QStringList expected;
  };
  const Case cases[] = {
      {"*.HTML", {"A.HTML", "b.html", "e.Html", "INDEX.HTML"}},
      {"*.htm", {"c.htm"}},
      {"*.htm;*.txt", {"c.htm", "d.txt"}},
      {" *.txt ; ?.html ", {"A.HTML", "b.html", "d.txt", "e.Html"}},
      {"*.zip", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListPageFiles(dir, QString::fromUtf8(c.mask)), c.expected) << c.mask;

  for (auto list : {+[](const QString& d) { ListSubfolders(d); }, +[](const QString& d) { ListPageFiles(d, "*"); }}) {
    try {
      list(dir + QStringLiteral("/nic"));
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_TRUE(e.Message().contains(dir + QStringLiteral("/nic"))) << e.Message().toStdString();
    }
  }
}

// A page with the given alias in its H5 line, as the page writer writes it.
void AliasPage(const QString& path, const QString& alias) {
  WriteFileBytes(path, regional::ToAnsi(QStringLiteral("<html>\r\n<meta name=\"HTMLALIAS\" content=\"{") + alias +
                                        QStringLiteral("}\">\r\n</html>\r\n")));
}

TEST(ListPages, DirectoryListAtTheRootMatchesTheExpectedFile) {
  PageRun r;
  for (const auto& [folder, alias] : {std::pair{"praha", "Praha"}, {"Brno", "Brno-město"}, {"ostrava", "Ostrava"}}) {
    QDir(r.site).mkpath(QString::fromUtf8(folder));
    AliasPage(r.Path(QString::fromUtf8(folder) + "/INDEX.HTML"), QString::fromUtf8(alias));
  }
  QDir(r.site).mkpath(QStringLiteral("logs"));
  QDir(r.site).mkpath(QStringLiteral("_private"));
  r.Option(QStringLiteral("HTMLBACK:ON; HTMLLISTCOUNT:2; HTMLHOMEALIAS:Obce regionu; HTMLTITLE:Obce"));
  RunHtmlDirListDirective(r.run, QStringLiteral("!HTMLDIRLIST"));
  ExpectFileMatchesFixture(r.Path("INDEX.HTML"), QStringLiteral("dirlist_root.html"));
  EXPECT_EQ(r.run.options.htmlName, QStringLiteral("INDEX.HTML"));
  EXPECT_FALSE(r.run.options.htmlGenerate);
  EXPECT_EQ(r.host.opened, QStringList{r.Path("INDEX.HTML")});
  // An index page is not logged.
  EXPECT_FALSE(QFileInfo::exists(r.Path("logs/Generated.html")));
}

TEST(ListPages, FileListOneLevelDownMatchesTheExpectedFile) {
  PageRun r;
  r.Option(QStringLiteral("HTMLBACK:ON; HTMLLISTCOUNT:2; HTMLLISTTD:align=\"left\"; HTMLALIAS:Ulice"));
  r.Option(QStringLiteral("HTMLDIR:praha:Hlavní město Praha"));
  AliasPage(r.Path("praha/vinohradska.html"), QStringLiteral("Vinohradská"));
  AliasPage(r.Path("praha/Karlova.html"), QStringLiteral("Karlova"));
  AliasPage(r.Path("praha/na_prikope.HTML"), QStringLiteral("Na Příkopě"));
  WriteFileBytes(r.Path("praha/bez_aliasu.html"), "<html></html>\r\n");
  AliasPage(r.Path("praha/index.html"), QStringLiteral("Praha"));
  WriteFileBytes(r.Path("praha/poznamky.txt"), "x");
  RunHtmlHtmlDirective(r.run, QStringLiteral("!HTMLHTML- ulice"));
  ExpectFileMatchesFixture(r.Path("praha/ulice.HTML"), QStringLiteral("filelist_level1.html"));
  EXPECT_EQ(r.run.options.htmlTitle, QStringLiteral("Home | Hlavní město Praha"));
  EXPECT_TRUE(r.host.opened.isEmpty());
}

TEST(ListPages, ListCountZeroGivesAnEmptyRowPerEntry) {
  PageRun r;
  AliasPage(r.Path("a.html"), QStringLiteral("A"));
  AliasPage(r.Path("b.html"), QStringLiteral("B"));
  r.Option(QStringLiteral("HTMLLISTCOUNT:0; HTMLONLYTABLE:ON"));
  RunHtmlHtmlDirective(r.run, QStringLiteral("!HTMLHTML- nula"));
  EXPECT_EQ(ReadFileBytes(r.Path("nula.HTML")),
            QByteArray("<table ") + r.run.options.htmlListCustom.toLatin1() +
                QByteArray(" >\r\n<Caption ><font face=\"verdana,arial,helvetica\" size=\"5\">HTMLALIAS je t\xF8" "eba "
                           "vyplnit</font></Caption>\r\n<tr>\r\n</tr>\r\n<tr>\r\n</tr>\r\n</table>\r\n"));
}

TEST(ListPages, FileListWithAndWithoutAName) {
  PageRun r;
  AliasPage(r.Path("a.html"), QStringLiteral("A"));
  // Without a name: the level's index page, which leaves itself out.
  RunHtmlHtmlDirective(r.run, QStringLiteral("!HTMLHTML"));
  RunHtmlHtmlDirective(r.run, QStringLiteral("!HTMLHTML"));
  QString index = regional::FromAnsi(ReadFileBytes(r.Path("INDEX.HTML")));
  EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"a.html\">A</a>")));
  EXPECT_FALSE(index.contains(QStringLiteral("href=\"INDEX.HTML\"")));
  // With a name: that page; its own file is listed once it exists from before.
  RunHtmlHtmlDirective(r.run, QStringLiteral("!HTMLHTML seznam"));
  EXPECT_FALSE(regional::FromAnsi(ReadFileBytes(r.Path("seznam.HTML"))).contains(QStringLiteral("seznam.HTML\"")));
  RunHtmlHtmlDirective(r.run, QStringLiteral("!HTMLHTML seznam"));
  const QString again = regional::FromAnsi(ReadFileBytes(r.Path("seznam.HTML")));
  EXPECT_TRUE(again.contains(QStringLiteral("<a href=\"seznam.HTML\">HTMLALIAS je třeba vyplnit</a>")));
  EXPECT_FALSE(again.contains(QStringLiteral("href=\"INDEX.HTML\"")));
  // The plain form opened each page through the host.
  EXPECT_EQ(r.host.opened.size(), 4);
}

TEST(ListPages, SubfolderWithoutIndexPageEndsTheRunUnsaved) {
  PageRun r;
  QDir(r.site).mkpath(QStringLiteral("bez_indexu"));
  try {
    RunHtmlDirListDirective(r.run, QStringLiteral("!HTMLDIRLIST- obsah"));
    FAIL() << "no error";
  } catch (const ScriptError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("bez_indexu/INDEX.HTML"))) << e.Message().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(r.Path("obsah.HTML")));
}

TEST(ListPages, DirectoryListLeavesOutTheSiteFolders) {
  PageRun r;
  for (const char* folder : {"images", "LOGS", "_private"}) QDir(r.site).mkpath(QString::fromUtf8(folder));
  RunHtmlDirListDirective(r.run, QStringLiteral("!HTMLDIRLIST- obsah"));
  const QString page = regional::FromAnsi(ReadFileBytes(r.Path("obsah.HTML")));
  EXPECT_FALSE(page.contains(QStringLiteral("<td><a")));
  EXPECT_TRUE(r.host.opened.isEmpty());
}

// --- Through MultiSQL ----------------------------------------------------------

// A SQLite file registered as alias `alias` holding `sql`.
void MakeDatabase(const QString& alias, const char* sql) {
  const QString file = FreshDir(QStringLiteral("db")) + QStringLiteral("/") + alias + QStringLiteral(".sqlite");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  TSession::Instance().SetAlias(alias, file);
}

int CountRows(const QString& alias, const QString& table) {
  TQuery query;
  query.SetDatabaseName(alias);
  query.SQL() << QStringLiteral("SELECT COUNT(*) FROM ") + table;
  query.Open();
  return query.Fields(0).AsString().toInt();
}

struct ScriptCase {
  const char* label;
  QStringList script;
  int rowsAfter;       // rows of T after the run
  QStringList pages;   // pages that exist afterwards, below the site
  QString database;    // the query's database afterwards
  RunOutcome::Ending ending;
};

TEST(PageDirectivesInScripts, GenerationStopsSqlUntilAPageIsFinished) {
  const ScriptCase cases[] = {
      {"!WWW: later statements are not executed",
       {"!WWW ceny", "*", "INSERT INTO T VALUES (1)", "*", "INSERT INTO T VALUES (2)"}, 0, {}, "HYD",
       RunOutcome::Ending::Completed},
      {"a finished page turns generation off",
       {"!WWW ceny", "*", "INSERT INTO T VALUES (1)", "*", "!HTMLHTML- ceny", "*", "INSERT INTO T VALUES (2)"}, 1,
       {"ceny.HTML"}, "HYD", RunOutcome::Ending::Completed},
      {"HTMLGENERATE:OFF ends generation too",
       {"HTMLGENERATE:ON", "INSERT INTO T VALUES (1)", "*", "HTMLGENERATE:OFF", "INSERT INTO T VALUES (2)"}, 1, {},
       "HYD", RunOutcome::Ending::Completed},
      {"!HTMLLIST ends the run",
       {"INSERT INTO T VALUES (1)", "*", "!HTMLLIST", "*", "INSERT INTO T VALUES (2)"}, 1, {}, "HYD",
       RunOutcome::Ending::ListDirective},
      {"!HTMLLIST- ends the run as well",
       {"!HTMLLIST-", "INSERT INTO T VALUES (2)"}, 0, {}, "HYD", RunOutcome::Ending::ListDirective},
      {"DC: the statement end switches the query's database",
       {"HTMLTO:DC; DATABASE:HYD-TEMP", "!WWW x", "INSERT INTO T VALUES (1)"}, 0, {}, "HYD-TEMP",
       RunOutcome::Ending::Completed},
      {"IE: the database stays", {"DATABASE:HYD-TEMP", "!WWW x", "INSERT INTO T VALUES (1)"}, 0, {}, "HYD",
       RunOutcome::Ending::Completed},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.label);
    ResetHtmlSide();
    MakeDatabase(QStringLiteral("HYD"), "CREATE TABLE T (N INTEGER);");
    MakeDatabase(QStringLiteral("HYD-TEMP"), "CREATE TABLE T (N INTEGER);");
    const QString site = FreshDir(QStringLiteral("site"));
    QStringList script{QStringLiteral("HTMLPATH:") + site};
    script << c.script;
    TQuery query;
    query.SetDatabaseName(QStringLiteral("HYD"));
    RecordingHost host;
    RunOutcome outcome;
    MultiSQL(query, script, host, RunSettings{}, &outcome);
    EXPECT_EQ(outcome.ending, c.ending);
    EXPECT_EQ(CountRows(QStringLiteral("HYD"), QStringLiteral("T")), c.rowsAfter);
    EXPECT_EQ(query.DatabaseName(), c.database);
    for (const QString& page : c.pages) EXPECT_TRUE(QFileInfo::exists(site + QLatin1Char('/') + page)) << page.toStdString();
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(host.opened.isEmpty());
  }
}

TEST(ListPages, WwwNamesThePageAndItsHeader) {
  PageRun r;
  RunWwwDirective(r.run, QStringLiteral("!WWW- Vodne.Html"));
  EXPECT_EQ(r.run.options.htmlName, QStringLiteral("Vodne.Html"));
  EXPECT_EQ(r.run.options.htmlHeader, QStringLiteral("Vodne"));
  EXPECT_FALSE(r.run.options.htmlExplore);
  EXPECT_TRUE(r.run.options.htmlGenerate);
  // A header already set stays; "!WWW" alone keeps the name.
  RunWwwDirective(r.run, QStringLiteral("!WWW stoky"));
  EXPECT_EQ(r.run.options.htmlName, QStringLiteral("stoky.HTML"));
  EXPECT_EQ(r.run.options.htmlHeader, QStringLiteral("Vodne"));
  EXPECT_TRUE(r.run.options.htmlExplore);
  RunWwwDirective(r.run, QStringLiteral("!WWW"));
  EXPECT_EQ(r.run.options.htmlName, QStringLiteral("stoky.HTML"));
  // Nothing is written by "!WWW".
  EXPECT_EQ(QDir(r.site).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST(PageDirectivesInScripts, ListPagesOfALevel) {
  ResetHtmlSide();
  MakeDatabase(QStringLiteral("HYD"), "CREATE TABLE T (N INTEGER);");
  const QString site = FreshDir(QStringLiteral("site"));
  // The header comes from "!WWW" within its statement; the page directive of
  // the next statement names its own page.
  const QStringList script{QStringLiteral("HTMLPATH:") + site + QStringLiteral("; HTMLBACK:ON"),
                           QStringLiteral("HTMLDIR:obce:Obce regionu"),
                           QStringLiteral("HTMLONLYTABLE:ON"),
                           QStringLiteral("!WWW- Vodne.Html"),
                           QStringLiteral("!HTMLHTML-"),
                           QStringLiteral("*"),
                           QStringLiteral("HTMLONLYTABLE:OFF"),
                           QStringLiteral("!WWW vodne"),
                           QStringLiteral("!HTMLHTML- ceny")};
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD"));
  RecordingHost host;
  EXPECT_TRUE(MultiSQL(query, script, host));
  EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("/obce/INDEX.HTML")));
  const QString page = regional::FromAnsi(ReadFileBytes(site + QStringLiteral("/obce/ceny.HTML")));
  EXPECT_TRUE(page.contains(QStringLiteral("<title>Home | Obce regionu</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"INDEX.HTML\">")));
  EXPECT_TRUE(host.opened.isEmpty());
}

TEST(PageDirectivesInScripts, DryRunWritesNoPage) {
  ResetHtmlSide();
  MakeDatabase(QStringLiteral("HYD"), "CREATE TABLE T (N INTEGER);");
  const QString site = FreshDir(QStringLiteral("site"));
  QStringList seen;
  RunSettings settings;
  settings.dryRun = true;
  settings.statementObserver = [&](const QString& statement, const QString&) { seen << statement; };
  TQuery query;
  query.SetDatabaseName(QStringLiteral("HYD"));
  RecordingHost host;
  MultiSQL(query, {QStringLiteral("HTMLPATH:") + site, QStringLiteral("!HTMLHTML obce"), QStringLiteral("*"),
                   QStringLiteral("!HTMLDIRLIST- adresare"), QStringLiteral("*"), QStringLiteral("SELECT * FROM T")},
           host, settings);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("!HTMLHTML obce"), QStringLiteral("!HTMLDIRLIST- adresare"),
                               QStringLiteral("SELECT * FROM T")}));
  EXPECT_EQ(QDir(site).entryList(QDir::Files), QStringList());
  EXPECT_TRUE(host.opened.isEmpty());
}

}  // namespace
}  // namespace hyd::test
