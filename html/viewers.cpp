// The viewer step of the page writer (see viewers.h).
#include "viewers.h"

#include "page.h"

#include "script/options.h"
#include "script/scriptrun.h"

#include "foundation/host.h"
#include "foundation/platformpaths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace hyd {

namespace {

// Viewers get the page's full path: they do not share the program's current folder.
QString AbsolutePagePath(const ScriptRun& run) { return QFileInfo(NativePath(PagePath(run))).absoluteFilePath(); }

}  // namespace

ViewerCommand OfficeViewer(bool spreadsheet, const QString& pageNativePath) {
  const QString own = spreadsheet ? QStringLiteral("localc") : QStringLiteral("lowriter");
  const QString option = spreadsheet ? QStringLiteral("--calc") : QStringLiteral("--writer");
  if (const QString program = QStandardPaths::findExecutable(own); !program.isEmpty())
    return {program, {pageNativePath}};
  for (const QString& suite : {QStringLiteral("libreoffice"), QStringLiteral("soffice")}) {
    if (const QString program = QStandardPaths::findExecutable(suite); !program.isEmpty())
      return {program, {option, pageNativePath}};
  }
  return {};
}

void StartPageViewer(ScriptRun& run) {
  OptionValues& o = run.options;
  const QString to = o.htmlTo.toUpper();
  const bool excel = to == QLatin1String("EXCEL") || to == QLatin1String("EXCEL.EXE");
  const bool word = to == QLatin1String("WORD") || to == QLatin1String("WINWORD") ||
                    to == QLatin1String("WORD.EXE") || to == QLatin1String("WINWORD.EXE");
  if (excel || word) {
    const ViewerCommand viewer = OfficeViewer(excel, AbsolutePagePath(run));
    if (!viewer.program.isEmpty()) run.host.StartViewer(viewer.program, viewer.arguments);
    return;
  }
  if ((to == QLatin1String("IE") || to == QLatin1String("EXPLORER")) && !o.localVarOff) {
    // At the root the site's home page is shown in place of the page just written.
    if (run.levels.AtRoot() && !o.htmlHome.isEmpty()) o.htmlName = o.htmlHome;
    if (!o.htmlNoExplore) run.host.OpenDocument(AbsolutePagePath(run));
  }
}

}  // namespace hyd
