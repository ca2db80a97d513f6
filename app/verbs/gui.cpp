// The main window as the program's default entry: without a verb, main()
// runs this on its QApplication until the window closes.
#include "verbs.h"

#include "ui/appidentity.h"
#include "ui/guihost.h"
#include "ui/mainwindow.h"

#include <QApplication>

namespace {

int RunMainWindow(const QStringList& args) {
  (void)args;
  hyd::SetUpDesktopIdentity();
  hyd::GuiHost host;
  hyd::TFormExportHYDtoLedgra form(host);
  host.SetParentWidget(&form);
  form.show();
  return QApplication::exec();
}

}  // namespace

static hyd::app::GuiRegistration reg{&RunMainWindow};
