// The generation log of a site (see pagelog.h).
#include "pagelog.h"

#include "levels.h"
#include "page.h"

#include "script/options.h"
#include "script/scriptrun.h"

#include "foundation/errors.h"
#include "foundation/host.h"
#include "foundation/platformpaths.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDir>

namespace hyd {

namespace {

// Trimming to this count happens before "</body>" may be appended and before the new entry is
// inserted, so the saved log can reach 202 lines.
constexpr int kKeptLines = 200;

std::function<QDateTime()>& ClockStore() {
  // An empty function makes PageNow use the system time. The store is static, so a clock that is
  // set stays for the program run.
  static std::function<QDateTime()> clock;
  return clock;
}

}  // namespace

PageLogState& PageLog() {
  // There is one state for the whole program, so the shade alternation and the status text carry
  // across runs.
  static PageLogState state;
  return state;
}

void SetPageClock(std::function<QDateTime()> clock) { ClockStore() = std::move(clock); }

QDateTime PageNow() { return ClockStore() ? ClockStore()() : QDateTime::currentDateTime(); }

QString LogHeadingLine() {
  // The log is written in the ANSI code page like the pages; its first line says so.
  return QStringLiteral(
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
      "<meta name=\"HTMLALIAS\" content=\"{Tablerix - last 1000 generated pages}\"><style type=\"text/css\">a:hover "
      "{color: #FF0000; font-weight: none; background-color: NONE}table { font-family: Verdana; font-size: 1em; "
      "font-weight: bold}</style><body bgcolor=\"#EAE8E3\" style=\"font-family:verdana,arial,helvetica; "
      "font=weight: none; letter-spacing: 0px;\" ><center><h1>Tablerix - last 1000 generated pages</h1></center>");
}

QString LogShadeText(int shade) {
  // Any shade other than 2 gets the first colour.
  return shade == 2 ? QStringLiteral(
                          "border=\"0\" cellspacing=\"0\" cellpadding=\"1\" bgcolor=\"#FFF3F6\" width=\"100%\" ")
                    : QStringLiteral(
                          "border=\"0\" cellspacing=\"0\" cellpadding=\"1\" bgcolor=\"#FFF3E6\" width=\"100%\" ");
}

void LogGeneratedPage(ScriptRun& run, const QString& pageNativePath) {
  const OptionValues& o = run.options;
  const QString levelFolder = LevelFolder(run.levels);
  // The entry is the page path below HTMLPATH. It is used both to skip a repeated page and as the
  // link target from the logs folder.
  const QString entry = levelFolder + o.htmlName;
  // The literal, not HTMLINDEX: pages named "index.html" in any case are never logged.
  if (o.htmlName.toUpper() == QLatin1String("INDEX.HTML") || entry == Site().lastLoggedPage) return;
  // The page is recorded before the log is written, so if writing raises, the next call for the
  // same page returns early.
  Site().lastLoggedPage = entry;

  const QString folder = NativePath(o.htmlPath + QStringLiteral("logs"));
  try {
    // Guard errors are rethrown as ScriptError. mkpath also succeeds when the folder already
    // exists.
    CheckOutputFolder(folder);
  } catch (const Error& e) {
    throw ScriptError(e.Message());
  }
  if (!QDir().mkpath(folder))
    throw ScriptError(EngineTexts::tr("The log folder \"%1\" cannot be created.").arg(folder));
  const QString logPath = NativePath(o.htmlPath + QStringLiteral("logs/Generated.html"));

  QStringList lines;
  // A missing or unreadable log starts anew.
  if (!LoadAnsiLines(logPath, lines)) lines.clear();
  // The stored first line is taken as the old heading and is replaced by the current one.
  if (!lines.isEmpty()) lines.removeFirst();
  lines.insert(0, LogHeadingLine());
  while (lines.size() > kKeptLines) lines.removeLast();
  // The test runs over the joined text, so "</body>" anywhere, even inside an entry, counts. It is
  // re-added when trimming removed it.
  if (!lines.join(QStringLiteral("\r\n")).contains(QLatin1String("</body>"))) lines.append(QStringLiteral("</body>"));

  // Root-level pages take htmlHomeAlias; other pages take the alias looked up from the saved page
  // file.
  const QString alias = levelFolder.isEmpty() ? o.htmlHomeAlias : LookUpPageAlias(pageNativePath);
  PageLogState& log = PageLog();
  // The shade is toggled before use, so the starting value 1 gives the first entry shade 2.
  log.shade = log.shade == 1 ? 2 : 1;
  const QString stamp = PageNow().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
  // The entry goes at index 1, below the heading, so the newest entry comes first. Its link leaves
  // the logs folder with "../".
  lines.insert(1, QStringLiteral("<table ") + LogShadeText(log.shade) + QStringLiteral("><tr><td nowrap>") + stamp +
                      QStringLiteral("</td>") + QStringLiteral("<td width=\"100%\"><a href=\"../") + entry +
                      QStringLiteral("\">") + alias + QStringLiteral("</a></td><td>") + log.status +
                      QStringLiteral("</td>") + QStringLiteral("</tr></table>"));
  SaveAnsiLines(logPath, lines, QCoreApplication::translate("hyd::PageLog", "the generation log"));
  run.host.FileWritten(logPath);
}

}  // namespace hyd
