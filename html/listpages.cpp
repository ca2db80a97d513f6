// The page directives and the listings behind the list pages (see listpages.h).
#include "listpages.h"

#include "levels.h"
#include "page.h"

#include "script/options.h"
#include "script/scriptrun.h"
#include "script/statements.h"

#include "foundation/errors.h"
#include "foundation/platformpaths.h"
#include "foundation/texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace hyd {

namespace {

// Names are sorted without case, and names equal without case fall back to a case-sensitive
// compare, so the order is total and stable from run to run: "b", "a", "A" sort as "A", "a", "b".
void SortWithoutCase(QStringList& names) {
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
}

// An empty folder means the current folder; a folder that does not exist raises ScriptError naming
// its absolute, cleaned path.
QDir ExistingFolder(const QString& nativeFolder) {
  const QString folder = nativeFolder.isEmpty() ? QStringLiteral(".") : nativeFolder;
  if (!QFileInfo(folder).isDir())
    throw ScriptError(EngineTexts::tr("The site folder \"%1\" does not exist.").arg(QDir::cleanPath(QDir(folder).absolutePath())));
  return QDir(folder);
}

// HTMLHOMEALIAS followed by " | " and the alias of each level from the top.
QString LevelTitle(const ScriptRun& run) {
  // With the home alias "Home" and the level aliases "Water" and "Meters", the title is "Home |
  // Water | Meters"; at the root it is the home alias alone.
  QString title = run.options.htmlHomeAlias;
  for (const QString& alias : run.levels.aliases) title += QStringLiteral(" | ") + alias;
  return title;
}

QString CaptionLine(const QString& caption) {
  return QStringLiteral("<Caption ><font face=\"verdana,arial,helvetica\" size=\"5\">") + caption +
         QStringLiteral("</font></Caption>");
}

// The rows of a list table, `perRow` cells to a row; with 0 or less every
// entry gets an empty row.
void AppendRows(QStringList& buffer, const QStringList& cells, int perRow) {
  // The cells are dropped here: three cells with perRow 0 give three empty "<tr></tr>" rows.
  if (perRow <= 0) {
    for (int i = 0; i < cells.size(); ++i) buffer << QStringLiteral("<tr>") << QStringLiteral("</tr>");
    return;
  }
  // With five cells and perRow 2 the rows hold 2, 2 and 1 cells; the last row is not padded.
  for (int first = 0; first < cells.size(); first += perRow) {
    buffer << QStringLiteral("<tr>");
    for (int i = first; i < qMin(first + perRow, cells.size()); ++i) buffer << cells.at(i);
    buffer << QStringLiteral("</tr>");
  }
}

// The steps every directive begins with: the viewer switch (off for the "-"
// form), HTML generation on, the page name (values in it made fit for a name:
// DataValues::PathText keeps every value's length, so the name's position holds).
void BeginDirective(ScriptRun& run, ListDirective directive, const QString& word, const QString& line) {
  OptionValues& o = run.options;
  // The "-" form is found anywhere in the upper-cased line, so "!WWW- page" and "!www-" both turn
  // the viewer off.
  o.htmlExplore = !line.toUpper().contains(word + QLatin1Char('-'));
  o.htmlGenerate = true;
  const QString name = DirectivePageName(directive, run.dataValues.PathText(line, word), o.htmlIndex);
  // An empty name keeps the previous HTMLNAME; only the WWW directive with nothing after its first
  // four characters gives one.
  if (!name.isEmpty()) o.htmlName = name;
}

// A dry run reports a list page in place of writing it.
bool DryRunReported(ScriptRun& run, const QString& line) {
  if (!run.settings.dryRun) return false;
  // Reporting the line and switching generation off means nothing is written, and the caller
  // returns before any folder is listed.
  NotifyStatement(run, run.dataValues.Plain(line).trimmed());
  run.options.htmlGenerate = false;
  return true;
}

}  // namespace

// The name is read from a fixed position that assumes the directive word starts the line and one
// character follows it: "!HTMLHTML list" gives "list.HTML".
QString DirectivePageName(ListDirective directive, const QString& line, const QString& htmlIndex) {
  int from = 0;  // 0-based position of the name
  QString fallback = htmlIndex;
  switch (directive) {
    case ListDirective::Www:
      if (line.mid(4).trimmed().isEmpty()) return {};
      from = 5;
      // An empty name falls back to "TEMP.HTML" for WWW and to HTMLINDEX for the other two
      // directives.
      fallback = QStringLiteral("TEMP.HTML");
      break;
    case ListDirective::HtmlDirList:
      from = 13;
      break;
    case ListDirective::HtmlHtml:
      from = 10;
      break;
  }
  QString name = line.mid(from, 255).trimmed();
  if (name.isEmpty()) name = fallback;
  // Any ".HTML" in the name, in any case, counts: "page.html" stays as it is, while "x.htm"
  // becomes "x.htm.HTML".
  if (!name.toUpper().contains(QLatin1String(".HTML"))) name += QStringLiteral(".HTML");
  return name;
}

QStringList ListSubfolders(const QString& nativeFolder) {
  const QDir dir = ExistingFolder(nativeFolder);
  QStringList folders;
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString lower = name.toLower();
    // The site's own folders (images, logs, _private, in any case) are left out of the listing.
    if (lower == QLatin1String("images") || lower == QLatin1String("logs") || lower == QLatin1String("_private"))
      continue;
    folders.append(name);
  }
  SortWithoutCase(folders);
  return folders;
}

QStringList ListPageFiles(const QString& nativeFolder, const QString& mask) {
  const QDir dir = ExistingFolder(nativeFolder);
  QStringList patterns;
  // Blank patterns are dropped after trimming, so an empty mask matches no file.
  for (const QString& pattern : mask.split(QLatin1Char(';')))
    if (!pattern.trimmed().isEmpty()) patterns.append(pattern.trimmed());
  QStringList files;
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (std::any_of(patterns.cbegin(), patterns.cend(), [&](const QString& p) { return MatchesMask(name, p); }))
      files.append(name);
  }
  SortWithoutCase(files);
  return files;
}

void RunWwwDirective(ScriptRun& run, const QString& line) {
  Pages(run);
  BeginDirective(run, ListDirective::Www, QStringLiteral("!WWW"), line);
  OptionValues& o = run.options;
  if (o.htmlHeader.isEmpty()) {
    // Without ".HTML" in the name, indexOf gives -1 and left(-1) keeps the whole name as the
    // header; "REPORT.HTML" gives "REPORT".
    const int html = o.htmlName.indexOf(QLatin1String(".HTML"), 0, Qt::CaseInsensitive);
    o.htmlHeader = o.htmlName.left(html);
  }
}

void RunHtmlDirListDirective(ScriptRun& run, const QString& line) {
  QStringList& buffer = Pages(run).b;
  BeginDirective(run, ListDirective::HtmlDirList, QStringLiteral("!HTMLDIRLIST"), line);
  if (DryRunReported(run, line)) return;
  OptionValues& o = run.options;
  const QStringList folders = ListSubfolders(FromPageFolder(run, QString()));
  // At the root the page title is left as it was; below the root it becomes the level title.
  if (!run.levels.AtRoot()) o.htmlTitle = LevelTitle(run);

  WritePageHead(run, buffer);
  buffer << QStringLiteral("<table  ") + o.htmlListCustom + QStringLiteral(" >");
  buffer << CaptionLine(run.levels.AtRoot() ? o.htmlHomeAlias : run.levels.aliases.last());
  QStringList cells;
  for (const QString& folder : folders) {
    // Each subfolder's index page must exist and be readable: LookUpPageAlias raises ScriptError
    // otherwise, which ends the listing before anything is written.
    const QString alias = LookUpPageAlias(o.htmlPath + LevelFolder(run.levels) + folder + QLatin1Char('/') + o.htmlIndex);
    cells << QStringLiteral("<td><a href=\"") + folder + QLatin1Char('/') + o.htmlIndex + QStringLiteral("\">") +
                 alias + QStringLiteral("</a>") + QStringLiteral("</td>");
  }
  AppendRows(buffer, cells, o.htmlListCount);
  buffer << QStringLiteral("</table>");
  FinishPage(run, buffer);
}

void RunHtmlHtmlDirective(ScriptRun& run, const QString& line) {
  QStringList& buffer = Pages(run).a;
  BeginDirective(run, ListDirective::HtmlHtml, QStringLiteral("!HTMLHTML"), line);
  if (DryRunReported(run, line)) return;
  OptionValues& o = run.options;
  QStringList files = ListPageFiles(FromPageFolder(run, QString()), o.htmlDirMask);
  // This directive uses HTMLALIAS at the root, where the folder list uses HTMLHOMEALIAS.
  o.htmlTitle = run.levels.AtRoot() ? o.htmlAlias : LevelTitle(run);

  WritePageHead(run, buffer);
  buffer << QStringLiteral("<table ") + o.htmlListCustom + QStringLiteral(" >");
  buffer << CaptionLine(run.levels.AtRoot() ? o.htmlAlias : run.levels.aliases.last());
  const QString index = o.htmlIndex.toUpper();
  // The folder's index page is removed from its own listing; the match ignores case.
  files.removeIf([&](const QString& file) { return file.toUpper() == index; });
  QStringList cells;
  for (const QString& file : files) {
    const QString alias = LookUpPageAlias(o.htmlPath + LevelFolder(run.levels) + file);
    cells << QStringLiteral("<td ") + o.htmlListTd + QStringLiteral(">") + QStringLiteral("<a href=\"") + file +
                 QStringLiteral("\">") + alias + QStringLiteral("</a>") + QStringLiteral("</td>");
  }
  AppendRows(buffer, cells, o.htmlListCount);
  buffer << QStringLiteral("</table>");
  FinishPage(run, buffer);
}

}  // namespace hyd
