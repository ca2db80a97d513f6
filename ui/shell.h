// The shell layer: runs a desktop command on a file, the way a file manager
// does. A name (its last component may hold "*" and "?") is resolved to the
// entries it names; then either a small menu (open, open with, properties) pops
// up at a screen point and the chosen command runs, or the properties dialog,
// the default command ("open" with the desktop's default application) or a
// command given by number runs without a menu. The generated pages are opened
// with ShellOpenItem.
//
// The header names no widget class beyond a forward declaration, so the hosts
// of every layer may include it; the menu and the dialog live in shellmenu.cpp
// and shellproperties.cpp.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace hyd {

// What the shell layer does on the desktop. The desktop implementation starts
// the default application or a chosen program; tests put a recording one in.
class ShellLauncher {
 public:
  virtual ~ShellLauncher() = default;
  // Opens each entry with the desktop's default application (not waited for).
  virtual bool OpenWithDefault(const QStringList& paths) = 0;
  // Starts `program` with the entries as its arguments (not waited for).
  virtual bool OpenWith(const QString& program, const QStringList& paths) = 0;
  // Asks for the program of "open with"; empty when the person cancelled.
  virtual QString ChooseProgram(const QStringList& paths, QWidget* owner) = 0;
};

// The desktop: QDesktopServices when a GUI application runs, "xdg-open" otherwise;
// "open with" asks for a program name in a small input dialog.
ShellLauncher& DesktopLauncher();

// Modes of ShellItemAction (one byte, as the callers pass it).
enum ShellMode : std::uint8_t {
  kShellMenu = 0,        // pop the menu up at the point and run the chosen command
  kShellProperties = 1,  // run the verb "properties" (the properties dialog)
  kShellDefault = 2,     // run the menu's default command ("open")
  kShellCommand = 3,     // run the command at the given command offset
};

// The menu's commands by offset; a menu entry's command number is its offset + 1.
enum ShellCommand : int {
  kCommandOpen = 0,        // verb "open": the default application (the default command)
  kCommandOpenWith = 1,    // verb "openas": a program the person names
  kCommandProperties = 2,  // verb "properties": the properties dialog
  kShellCommandCount = 3,
};

// Verb and help text of a command offset ("" for an offset that is no command).
QString ShellCommandVerb(int offset);
QString ShellCommandHelp(int offset);
// The menu entry's caption.
QString ShellCommandCaption(int offset);

// Runs a command on `fileName` (a path as scripts write it; its last component
// may hold wildcards) or, when `items` is not empty, on those already resolved
// paths. Returns true when the command ran without error or (mode 0) when the
// menu closed without a choice; false when nothing matched, a mode or offset is
// unknown, or the command failed. Nothing is shown on failure. `owner` owns the
// menu and the dialogs and receives the hint as a status tip; `point` is in
// global screen coordinates.
bool ShellItemAction(const QString& fileName, const QStringList& items, std::uint8_t mode, int commandOffset,
                     QWidget* owner, const QPoint& point, ShellLauncher& launcher);
bool ShellItemAction(const QString& fileName, const QStringList& items, std::uint8_t mode, int commandOffset,
                     QWidget* owner, const QPoint& point);

// Runs the default command of `fileName` without showing a menu; failures are silent.
void ShellOpenItem(const QString& fileName, QWidget* owner, ShellLauncher& launcher);
void ShellOpenItem(const QString& fileName, QWidget* owner = nullptr);

// The entries `fileName` names: the file or folder itself, every entry of its
// folder that a wildcard name matches (folders included, in name order), or the
// folder itself when the name part is empty ("C:\" and "dir/" name the folder).
// Empty when the folder or the entry does not exist or nothing matches.
QStringList ResolveShellItems(const QString& fileName);

// The application hint: "verb|help text" of the menu entry under the mouse,
// empty once the menu closed. The part before "|" is the short hint, the part
// after it the long hint a status line shows.
QString ApplicationHint();
// Sets the hint and shows its long part as the owner window's status tip.
void SetApplicationHint(const QString& hint, QWidget* owner);

}  // namespace hyd
