// The viewer of a finished page, chosen by HTMLTO: "EXCEL" opens it in a
// spreadsheet program, "WORD" in a word processor (LibreOffice Calc and Writer
// when on PATH), "IE" and "EXPLORER" with the desktop's default application
// (the shell's default command). Every viewer is started through the host,
// which decides whether it really starts; none is waited for.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

struct ScriptRun;

// A viewer program and its arguments; an empty program means no viewer.
struct ViewerCommand {
  QString program;
  QStringList arguments;
};

// The spreadsheet (`spreadsheet` true) or word processor command for a page,
// found on PATH: "localc" / "lowriter", else "libreoffice" or "soffice" with
// "--calc" / "--writer". No program when none is on PATH.
ViewerCommand OfficeViewer(bool spreadsheet, const QString& pageNativePath);

// The viewer step of FinishPage for the page just saved. With "IE" or
// "EXPLORER" (and LOCALVAROFF off) at the site root with HTMLHOME set,
// HTMLNAME becomes HTMLHOME first and the home page is opened instead.
void StartPageViewer(ScriptRun& run);

}  // namespace hyd
