// The shell layer's resolution of names, its commands and their dispatch by
// mode, the desktop launcher and the application hint. The menu and the
// properties dialog are in shellmenu.cpp and shellproperties.cpp.
#include "shell.h"

#include "shellmenu.h"
#include "shellproperties.h"

#include "foundation/errors.h"
#include "foundation/platformpaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace hyd {

namespace {

// True when the running application is a QGuiApplication or a subclass such as QApplication; a
// plain QCoreApplication or no application at all gives false.
bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
// Stricter than HaveGui: menus and input dialogs need a QApplication, so only a widget application
// passes.
bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The hourglass while the shell layer works; the former cursor comes back on
// every path. Nothing happens without a GUI application.
class WaitCursor {
 public:
  // Whether an override was pushed is decided once, so the destructor pops only the override this
  // object pushed and the stacked Qt override cursors stay paired.
  WaitCursor() : m_on(HaveGui()) {
    if (m_on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (m_on) QGuiApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool m_on;
};

class Desktop : public ShellLauncher {
 public:
  // Every path is tried even after one fails, and the result is true only when each one opened; an
  // empty list counts as failure.
  bool OpenWithDefault(const QStringList& paths) override {
    if (paths.isEmpty()) return false;
    bool all = true;
    for (const QString& path : paths) {
      if (HaveGui()) {
        // The call comes before `&& all`, so an earlier failure does not short-circuit and skip
        // opening this path.
        all = QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && all;
        continue;
      }
      // Without a GUI application the desktop is reached through its opener.
      const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
      // When no opener is found on PATH, each path counts as a failure and nothing is started.
      all = !opener.isEmpty() && QProcess::startDetached(opener, {path}) && all;
    }
    return all;
  }

  bool OpenWith(const QString& program, const QStringList& paths) override {
    // The entries are passed as separate arguments, with no shell in between; a program that
    // cannot be started gives false.
    return !program.isEmpty() && QProcess::startDetached(program, paths);
  }

  QString ChooseProgram(const QStringList& paths, QWidget* owner) override {
    // Without a widget application no dialog can be shown, and the empty result reads as a
    // cancelled choice.
    if (!HaveWidgets()) return {};
    const QString shown = paths.size() == 1 ? QFileInfo(paths.first()).fileName()
                                            : QStringLiteral("%1 položek").arg(paths.size());
    bool ok = false;
    const QString program = QInputDialog::getText(
        owner, QStringLiteral("Otevřít v programu"),
        QStringLiteral("Program, kterým se otevře %1:").arg(shown), QLineEdit::Normal, QString(), &ok);
    // Trimmed, so blanks around a typed name do not make the PATH lookup miss.
    return ok ? program.trimmed() : QString();
  }
};

struct CommandText {
  const char* verb;
  const char* caption;
  const char* help;
};

// Rows are indexed by ShellCommand offset, so their order must follow kCommandOpen,
// kCommandOpenWith and kCommandProperties.
const CommandText kCommands[kShellCommandCount] = {
    {"open", "&Otevřít", "Otevře položku výchozím programem"},
    {"openas", "Otevřít &v programu…", "Otevře položku programem, který zvolíte"},
    {"properties", "&Vlastnosti", "Zobrazí vlastnosti položky"},
};

// Guards every lookup in kCommands; for example, -1 and 3 are both rejected.
bool IsCommand(int offset) { return offset >= 0 && offset < kShellCommandCount; }

// A program named by the person: a path to an executable file or a program on PATH.
QString FindProgram(const QString& name) {
  if (name.isEmpty()) return {};
  const QFileInfo direct(name);
  // Only a name containing '/' is tried as a path; a bare name such as "gedit" is always searched
  // for on PATH.
  if (name.contains(QLatin1Char('/')) && direct.isFile() && direct.isExecutable()) return direct.absoluteFilePath();
  return QStandardPaths::findExecutable(name);
}

bool RunCommand(int offset, const QStringList& items, QWidget* owner, ShellLauncher& launcher) {
  switch (offset) {
    case kCommandOpen: {
      const WaitCursor wait;
      return launcher.OpenWithDefault(items);
    }
    case kCommandOpenWith: {
      // A cancelled choice runs nothing: the command did not run.
      const QString program = FindProgram(launcher.ChooseProgram(items, owner));
      if (program.isEmpty()) return false;
      const WaitCursor wait;
      return launcher.OpenWith(program, items);
    }
    case kCommandProperties:
      // The modal dialog runs without the wait cursor; its own result (false without widgets) is
      // the command's result.
      return ShowShellProperties(items, owner);
    default:
      return false;
  }
}

// One hint per process, created on first use and shared by ApplicationHint and SetApplicationHint.
QString& HintStore() {
  static QString hint;
  return hint;
}

}  // namespace

ShellLauncher& DesktopLauncher() {
  // A single launcher for the process; the overloads without a launcher argument all use it.
  static Desktop desktop;
  return desktop;
}

QString ShellCommandVerb(int offset) {
  return IsCommand(offset) ? QString::fromUtf8(kCommands[offset].verb) : QString();
}

QString ShellCommandHelp(int offset) {
  return IsCommand(offset) ? QString::fromUtf8(kCommands[offset].help) : QString();
}

QString ShellCommandCaption(int offset) {
  return IsCommand(offset) ? QString::fromUtf8(kCommands[offset].caption) : QString();
}

QStringList ResolveShellItems(const QString& fileName) {
  QString native;
  try {
    native = NativePath(fileName);
  } catch (const Error&) {
    return {};
  }
  if (native.isEmpty()) return {};
  const int slash = native.lastIndexOf(QLatin1Char('/'));
  const QString folder = slash < 0 ? QStringLiteral(".") : native.left(slash + 1);
  const QString name = native.mid(slash + 1);
  const QFileInfo folderInfo(folder);
  if (!folderInfo.isDir()) return {};

  // An empty name part names the folder itself (a drive root in the old form, "C:\").
  if (name.isEmpty()) return {QDir(folder).absolutePath()};

  // Wildcards count only in the last component; the folder part is used literally.
  if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
    QStringList matches;
    const QDir dir(folder);
    for (const QString& entry :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      if (MatchesMask(entry, name)) matches.append(dir.absoluteFilePath(entry));
    }
    // Case-insensitive order, with a case-sensitive tie-break so equal-folding names keep a fixed
    // order: "a", "B" sorts as a, B, and "A.txt", "a.txt" stay in that order because 'A' < 'a'.
    std::sort(matches.begin(), matches.end(), [](const QString& a, const QString& b) {
      const int folded = a.compare(b, Qt::CaseInsensitive);
      return folded != 0 ? folded < 0 : a < b;
    });
    return matches;
  }

  const QFileInfo entry(folder + name);
  if (!entry.exists()) return {};
  return {entry.absoluteFilePath()};
}

bool ShellItemAction(const QString& fileName, const QStringList& items, std::uint8_t mode, int commandOffset,
                     QWidget* owner, const QPoint& point, ShellLauncher& launcher) {
  // An unknown mode fails before any name is resolved.
  if (mode > kShellCommand) return false;
  // Items the caller passes are used as given; fileName is resolved only when the list is empty.
  QStringList targets = items;
  if (targets.isEmpty()) {
    const WaitCursor wait;
    targets = ResolveShellItems(fileName);
  }
  if (targets.isEmpty()) return false;

  switch (mode) {
    case kShellMenu: {
      const int chosen = PopUpShellMenu(targets, owner, point);
      if (chosen < 0) return false;  // no menu can be shown here
      if (chosen == 0) return true;  // closed without a choice
      // Menu numbers are offset + 1, so 3 runs offset 2, the properties command.
      return RunCommand(chosen - 1, targets, owner, launcher);
    }
    case kShellProperties:
      return RunCommand(kCommandProperties, targets, owner, launcher);
    case kShellDefault:
      return RunCommand(kCommandOpen, targets, owner, launcher);
    case kShellCommand:
      return RunCommand(commandOffset, targets, owner, launcher);
  }
  return false;
}

bool ShellItemAction(const QString& fileName, const QStringList& items, std::uint8_t mode, int commandOffset,
                     QWidget* owner, const QPoint& point) {
  return ShellItemAction(fileName, items, mode, commandOffset, owner, point, DesktopLauncher());
}

void ShellOpenItem(const QString& fileName, QWidget* owner, ShellLauncher& launcher) {
  // The result is dropped; no items are passed, so fileName is resolved, and the point and offset
  // play no part in the default mode.
  ShellItemAction(fileName, {}, kShellDefault, 0, owner, QPoint(0, 0), launcher);
}

void ShellOpenItem(const QString& fileName, QWidget* owner) { ShellOpenItem(fileName, owner, DesktopLauncher()); }

QString ApplicationHint() { return HintStore(); }

void SetApplicationHint(const QString& hint, QWidget* owner) {
  // The hint is stored even without an owner, so ApplicationHint reflects it.
  HintStore() = hint;
  if (!owner) return;
  // The status tip is the text after the first '|': "open|Otevře…" shows "Otevře…", a hint with no
  // bar shows whole, and an empty hint clears the tip.
  const int bar = hint.indexOf(QLatin1Char('|'));
  QStatusTipEvent tip(bar < 0 ? hint : hint.mid(bar + 1));
  // Sent synchronously to the top-level window, where a status bar can pick it up.
  QCoreApplication::sendEvent(owner->window(), &tip);
}

}  // namespace hyd
