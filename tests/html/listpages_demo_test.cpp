// The demo site script (tests/fixtures/html/demo_site.sql) on the demo billing
// data, through MultiSQL: one page per municipality of the demo customers, the
// level's file list page and the home page's directory list. Every link
// between the pages and every picture they refer to must resolve on this file
// system (names are compared exactly, as a browser on it does). The same site
// is loaded in a real browser by scripts/check-site.sh.
#include "pagefixture.h"

#include "db/demodata.h"
#include "foundation/regional.h"
#include "script/multisql.h"
#include "script/substitution.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <set>

namespace hyd::test {
namespace {

QStringList ReadLines(const QString& path) {
  return regional::FromAnsi(ReadFileBytes(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Restores the current folder when the test ends.
class CurrentFolder {
 public:
  explicit CurrentFolder(const QString& folder) : m_old(QDir::currentPath()) { QDir::setCurrent(folder); }
  ~CurrentFolder() { QDir::setCurrent(m_old); }

 private:
  QString m_old;
};

TEST(DemoSite, EveryLinkAndPictureResolves) {
  ResetHtmlSide();
  const QString data = FreshDir(QStringLiteral("demo"));
  DemoDataOptions options;
  options.invoices = 300;
  WriteDemoDatabase(data + QStringLiteral("/HYD.db"), options);
  TSession::Instance().SetAlias(QStringLiteral("HYD"), data + QStringLiteral("/HYD.db"));

  const QString site = FreshDir(QStringLiteral("site"));
  {
    const CurrentFolder inSite(site);
    TQuery query;
    query.SetDatabaseName(QStringLiteral("HYD"));
    RecordingHost host;
    RunOutcome outcome;
    const QStringList script = ReadScriptFile(FixturePath(QStringLiteral("demo_site.sql")), QStringLiteral("script"));
    MultiSQL(query, script, host, RunSettings{}, &outcome);
    EXPECT_EQ(outcome.ending, RunOutcome::Ending::Completed) << outcome.message.toStdString();
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join(QLatin1Char('\n')).toStdString();
    // Only the home page is opened, with its full path.
    EXPECT_EQ(host.opened, QStringList{site + QStringLiteral("/INDEX.HTML")});
  }

  // The site's pages: the home page, the level's index and one page per municipality.
  QStringList pages;
  QDirIterator it(site, {QStringLiteral("*.HTML"), QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pages << QDir(site).relativeFilePath(it.next());
  pages.sort();
  QStringList municipalities = pages.filter(QRegularExpression(QStringLiteral("^obce/obec_\\d+\\.HTML$")));
  EXPECT_EQ(municipalities.size(), 7) << pages.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(pages.contains(QStringLiteral("INDEX.HTML")));
  EXPECT_TRUE(pages.contains(QStringLiteral("obce/INDEX.HTML")));
  EXPECT_TRUE(pages.contains(QStringLiteral("logs/Generated.html")));

  static const QRegularExpression reference(QStringLiteral("(href|src|background) ?= ?\"([^\"]*)\""));
  std::set<QString> linkedPages;
  for (const QString& page : pages) {
    const QString text = regional::FromAnsi(ReadFileBytes(site + QLatin1Char('/') + page));
    const QString folder = QFileInfo(site + QLatin1Char('/') + page).absolutePath();
    for (auto match = reference.globalMatch(text); match.hasNext();) {
      const auto m = match.next();
      const QString target = m.captured(2);
      if (target.startsWith(QLatin1String("http")) || target.startsWith(QLatin1String("javascript:"))) continue;
      const QString resolved = QDir::cleanPath(folder + QLatin1Char('/') + target);
      EXPECT_TRUE(QFileInfo(resolved).isFile()) << page.toStdString() << " -> " << target.toStdString();
      if (m.captured(1) == QLatin1String("href")) linkedPages.insert(QDir(site).relativeFilePath(resolved));
    }
  }
  // Every page but the log is reached by a link of another page.
  for (const QString& page : pages) {
    if (page == QLatin1String("logs/Generated.html")) continue;
    EXPECT_TRUE(linkedPages.count(page) == 1) << "no link leads to " << page.toStdString();
  }
  // The log holds the municipalities' pages, the newest first; index pages are not logged.
  const QStringList log = ReadLines(site + QStringLiteral("/logs/Generated.html"));
  EXPECT_EQ(log.size(), 1 + 7 + 1);
}

}  // namespace
}  // namespace hyd::test
