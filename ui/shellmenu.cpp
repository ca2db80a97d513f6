// The shell layer's menu. Its entries carry their command numbers; hovering an
// entry sets the application hint to its verb, "|" and its help text.
#include "shellmenu.h"

#include "shell.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace hyd {

int PopUpShellMenu(const QStringList& items, QWidget* owner, const QPoint& point) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
  QMenu menu(owner);
  menu.setObjectName(QStringLiteral("ShellItemMenu"));
  menu.setToolTipsVisible(false);
  for (int offset = 0; offset < kShellCommandCount; ++offset) {
    QAction* action = menu.addAction(ShellCommandCaption(offset));
    action->setData(offset + 1);
    action->setObjectName(ShellCommandVerb(offset));
    if (offset == kCommandOpen) menu.setDefaultAction(action);
    if (offset == kCommandProperties && items.size() > 1)
      action->setText(ShellCommandCaption(offset) + QStringLiteral(" (%1 položek)").arg(items.size()));
  }
  QObject::connect(&menu, &QMenu::hovered, &menu, [owner](QAction* action) {
    const int offset = action->data().toInt() - 1;
    SetApplicationHint(ShellCommandVerb(offset) + QLatin1Char('|') + ShellCommandHelp(offset), owner);
  });
  QAction* chosen = menu.exec(point);
  SetApplicationHint(QString(), owner);
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace hyd
