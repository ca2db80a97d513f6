// The menu table of a page (see pagemenu.h). Levels count from 0 for the top
// level to n - 1 for the deepest; n = 0 is the site root.
#include "pagemenu.h"

#include "levels.h"
#include "page.h"
#include "pageaddresses.h"

#include "script/options.h"
#include "script/scriptrun.h"

#include "foundation/platformpaths.h"

#include <QFileInfo>

namespace hyd {

namespace {

// M9: the maker cell.
QString MakerCell() {
  return QStringLiteral("<td width=\"1%\" nowrap><a href=\"") + MakerWebAddress() +
         QStringLiteral("\"><img src=\"VARTEK.gif\" border=\"0\"></a></td>");
}

// M3: the home cell, linked to the home page when it exists at the site root.
QString HomeCell(const ScriptRun& run, int n) {
  const OptionValues& o = run.options;
  const bool homeExists = !o.htmlHome.isEmpty() && QFileInfo(NativePath(o.htmlPath + o.htmlHome)).isFile();
  const QString& target = homeExists ? o.htmlHome : o.htmlIndex;
  return QStringLiteral("<td width=\"1%\" nowrap><a href=\"") + UpLevels(n) + target + QStringLiteral("\">") +
         o.htmlHomeAlias + QStringLiteral("</a></td>");
}

// The navigation row below the root: home, the levels above, the current level.
QString LevelRow(const ScriptRun& run, int n, bool index) {
  const OptionValues& o = run.options;
  const QStringList& aliases = run.levels.aliases;
  QString line = HomeCell(run, n);
  for (int i = 0; i < n; ++i) {
    if (i == n - 1 && index) continue;
    if (i < n - 1)
      line += QStringLiteral("<td width=\"1%\" nowrap><a href=\"") + UpLevels(n - 1 - i) + o.htmlIndex +
              QStringLiteral("\">") + aliases.at(i) + QStringLiteral("</a></td>");
    else
      line += QStringLiteral("<td width=\"99%\"><a href=\"") + o.htmlIndex + QStringLiteral("\">") + aliases.at(i) +
              QStringLiteral("</a></td>");
  }
  if (index) line += QStringLiteral("<td width=\"99%\">") + aliases.at(n - 1) + QStringLiteral("</td>");
  return line + MakerCell();
}

// U of M10 and M13: the home page from the top level's index page, else the
// index page one level up.
QString UpTarget(const ScriptRun& run, int n) {
  const OptionValues& o = run.options;
  if (!o.htmlHome.isEmpty() && n == 1 && ExistsFromPageFolder(run, UpLevels(n) + o.htmlHome)) return o.htmlHome;
  return o.htmlIndex;
}

}  // namespace

void WriteMenuTable(ScriptRun& run, QStringList& buffer) {
  const OptionValues& o = run.options;
  const int n = run.levels.Count();
  const bool index = IsIndexPage(o);

  buffer << QStringLiteral("<table ") + o.htmlMenuTableCustom + QStringLiteral(" >") << QStringLiteral("<tr>");
  if (n == 0) {
    buffer << QStringLiteral("<td width=\"99%\" nowrap><p zalign=\"center\"> ") + o.htmlHomeAlias +
                  QStringLiteral(" </p></td>");
    buffer << MakerCell();
  } else {
    buffer << LevelRow(run, n, index);
  }
  buffer << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("<table Width=100%><tr>");

  // Left cell.
  if (!index)
    buffer << QStringLiteral(
        "<td Width=5% valign=\"top\"><a href=\"javascript:top.history.back()\"><img src=\"back_ani.gif\" "
        "align=\"left\" border=\"0\"></a></td>");
  else if (n > 0)
    buffer << QStringLiteral("<td Width=5% valign=\"top\" align=\"left\"><a href=\"../") + UpTarget(run, n) +
                  QStringLiteral("\"><img src=\"back_ani.gif\" align=\"left\" border=\"0\"></a></td>");
  else
    buffer << QString();

  // Middle cell: the picture of the top level, when there is one.
  const QString blank = QStringLiteral("<td Width=90% align=\"center\">&nbsp;</td>");
  if (n > 0) {
    const QString& top = run.levels.names.first();
    if (ExistsFromPageFolder(run, UpLevels(n) + QStringLiteral("IMAGES/DIRS/") + top + QStringLiteral("_all_top.gif")))
      buffer << QStringLiteral("<td Width=90% align=\"center\"><img src=\"DIRS/") + top +
                    QStringLiteral("_all_top.gif\" align=\"center\" border=\"0\"></td>");
    else
      buffer << blank;
  } else if (!index) {
    buffer << blank;
  }

  // Right cell.
  if (!index)
    buffer << QStringLiteral(
        "<td Width=5%  valign=\"top\"><a href=\"javascript:top.history.back()\"><img src=\"back_ani.gif\" "
        "align=\"left\" border=\"0\"></a></td>");
  else if (n > 0)
    buffer << QStringLiteral("<td Width=5% align=\"left\" valign=\"top\"><a href=\"../") + UpTarget(run, n) +
                  QStringLiteral("\"><img src=\"back_ani.gif\" align=\"left\" border=\"0\"></a></td>");
  else
    buffer << QString();

  buffer << QStringLiteral("</tr>");
  const QString stem = LevelImageStem(run.levels);
  if (ExistsFromPageFolder(run, UpLevels(n) + QStringLiteral("IMAGES/") + stem + QStringLiteral("_top.gif")))
    buffer << QStringLiteral("<tr><td align=\"center\"><img src=\"") + stem +
                  QStringLiteral("_top.gif\" align=\"center\" border=\"0\"></td></tr>");
  buffer << QStringLiteral("</table>");
}

}  // namespace hyd
