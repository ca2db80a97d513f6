// The main window as the program's default entry: without a verb, main()
// runs this on its QApplication until the window closes. The common options
// may come along ("--aliases FILE": the window opens on that alias file and
// saves its billing-data settings into it).
#include "verbs.h"

#include "ui/appidentity.h"
#include "ui/guihost.h"
#include "ui/mainwindow.h"

#include <QApplication>

namespace {

int RunMainWindow(const QStringList& args) {
  QStringList rest = args;
  hyd::MainWindowOptions options;
  hyd::app::TakeOption(rest, QStringLiteral("--aliases"), options.aliasFile);
  hyd::SetUpDesktopIdentity();
  hyd::GuiHost host;
  hyd::TFormExportHYDtoLedgra form(host, options);
  host.SetParentWidget(&form);
  form.show();
  return QApplication::exec();
}

}  // namespace

static hyd::app::GuiRegistration reg{&RunMainWindow};
