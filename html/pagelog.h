// The generation log of a site: "logs/Generated.html" below the site root,
// a heading line, the newest entries first (at most 200 kept) and "</body>".
// The entries alternate between two shades; the shade and the status text of
// the entries live for the program run.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace hyd {

struct ScriptRun;

// Values of the log that outlive a run.
struct PageLogState {
  int shade = 1;                          // 1 or 2; the first entry of a program run uses 2
  QString status = QStringLiteral("Ok");  // text of an entry's status cell
};
PageLogState& PageLog();

// The clock of the log entries; an empty function restores the system clock.
void SetPageClock(std::function<QDateTime()> clock);
QDateTime PageNow();

// The heading line of the log file.
QString LogHeadingLine();
// The table attributes of an entry of shade 1 or 2.
QString LogShadeText(int shade);

// Enters the page just saved at `pageNativePath` in the log when it is not an
// "INDEX.HTML" page and differs from the last logged page. A log that cannot
// be read starts anew; an error while writing it raises ScriptError.
void LogGeneratedPage(ScriptRun& run, const QString& pageNativePath);

}  // namespace hyd
