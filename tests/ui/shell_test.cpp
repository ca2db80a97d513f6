// Tests of the shell layer.
//
// Plan:
// - ResolveShellItems: one file, a folder, a wildcard with no match, one with
//   several matches (folders included, name order without regard to case), an
//   empty name part (the folder itself), a missing folder or file, a path
//   written the Windows way in another case.
// - ShellItemAction by mode, with a recording launcher (nothing is started):
//   the default command, a command by number, an unknown mode or offset, a
//   wildcard with several matches running one command for all of them, a
//   failing launcher, resolved items used in place of the name.
// - The menu (offscreen): closed without a choice gives true and runs
//   nothing; hovering sets the application hint, closing clears it; choosing
//   an entry runs its command.
// - The properties dialog (offscreen) and its rows.
#include "ui/shell.h"
#include "ui/shellproperties.h"

#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace hyd {
namespace {

using test::FreshDir;
using test::WriteFileBytes;

// Stands in for the launcher, so no program is ever started: each call records what it was asked
// to open, and `succeed` decides what both open calls return. ChooseProgram ignores its arguments
// and returns `chosenProgram`; the "choice cancelled" case sets this to an empty string.
class RecordingLauncher : public ShellLauncher {
 public:
  bool OpenWithDefault(const QStringList& paths) override {
    opened.append(paths);
    return succeed;
  }
  bool OpenWith(const QString& program, const QStringList& paths) override {
    programs.append(program);
    openedWith.append(paths);
    return succeed;
  }
  QString ChooseProgram(const QStringList&, QWidget*) override { return chosenProgram; }

  bool succeed = true;
  QString chosenProgram;
  // The "one command for all matches" rule is checked here: a wildcard run must add a single entry
  // that holds every match, not one entry per file.
  QList<QStringList> opened;      // one entry per OpenWithDefault call
  QStringList programs;
  QList<QStringList> openedWith;  // one entry per OpenWith call
};

// A folder with: b.html, A.html, c.txt, sub/ (folder), .hidden.html
QString MakeFolder() {
  const QString dir = FreshDir(QStringLiteral("shell"));
  for (const char* name : {"b.html", "A.html", "c.txt", ".hidden.html"})
    WriteFileBytes(dir + QLatin1Char('/') + QLatin1String(name), "x");
  QDir(dir).mkdir(QStringLiteral("sub"));
  // A folder whose name fits `*.html`, so the wildcard cases show that folders are matched
  // alongside files.
  QDir(dir).mkdir(QStringLiteral("Sub2.html"));
  return dir;
}

// Runs `action` once the next modal loop (menu or dialog) has started.
void WhenShown(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

TEST(ResolveShellItems, NamesTheEntriesANameStandsFor) {
  const QString dir = MakeFolder();
  const QString d = dir + QLatin1Char('/');
  struct Case {
    const char* name;
    QStringList expected;
  };
  // Results come in name order without regard to case. So for `*.HTML`, ".hidden.html" sorts
  // before "A.html", then "b.html", then the folder "Sub2.html". `?.*` takes only the one-letter
  // names. "sub/" loses its trailing slash, and an empty name part gives the folder itself.
  const Case cases[] = {
      {"b.html", {d + "b.html"}},
      {"sub", {d + "sub"}},
      {"*.zip", {}},
      {"*.HTML", {d + ".hidden.html", d + "A.html", d + "b.html", d + "Sub2.html"}},
      {"?.*", {d + "A.html", d + "b.html", d + "c.txt"}},
      {"sub/", {d + "sub"}},
      {"", {dir}},
      {"missing.html", {}},
      {"nofolder/x.html", {}},
      {"nofolder/*.html", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveShellItems(d + QString::fromUtf8(c.name)), c.expected) << c.name;
  }
  // Written the Windows way, in another case: found all the same.
  QString windows = dir;
  // Backslashes plus an upper-case name must still resolve to the real entry, written with forward
  // slashes and in its stored case.
  windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
  EXPECT_EQ(ResolveShellItems(windows + QStringLiteral("\\SUB\\")), QStringList{d + "sub"});
  EXPECT_EQ(ResolveShellItems(windows + QStringLiteral("\\B.HTML")), QStringList{d + "b.html"});
  // An empty path gives an empty list rather than the current folder.
  EXPECT_EQ(ResolveShellItems(QString()), QStringList());
}

TEST(ResolveShellItems, DriveRootNamesTheHomeFolder) {
  // A drive root resolves to the absolute path of the home folder.
  EXPECT_EQ(ResolveShellItems(QStringLiteral("C:\\")), QStringList{QFileInfo(QDir::homePath()).absoluteFilePath()});
}

TEST(ShellItemAction, ModesWithoutAMenu) {
  const QString dir = MakeFolder();
  const QString d = dir + QLatin1Char('/');
  struct Case {
    const char* label;
    QString name;
    int mode;
    int offset;
    QString chosenProgram;
    bool launcherSucceeds;
    bool expected;
    QList<QStringList> opened;
    QList<QStringList> openedWith;
  };
  // Expected lists are compared as whole lists. An empty `opened` or `openedWith` therefore proves
  // that no launcher call was made, for example when a wildcard finds nothing or when the command
  // offset is unknown.
  const Case cases[] = {
      {"default command", d + "b.html", kShellDefault, 0, {}, true, true, {{d + "b.html"}}, {}},
      {"default command fails", d + "b.html", kShellDefault, 0, {}, false, false, {{d + "b.html"}}, {}},
      {"wildcard with several matches: one command for all", d + "?.html", kShellDefault, 0, {}, true, true, {{d + "A.html", d + "b.html"}}, {}},
      {"wildcard without a match", d + "*.zip", kShellDefault, 0, {}, true, false, {}, {}},
      {"missing file", d + "none.html", kShellDefault, 0, {}, true, false, {}, {}},
      {"command 0 by number", d + "c.txt", kShellCommand, kCommandOpen, {}, true, true, {{d + "c.txt"}}, {}},
      {"open with a program on PATH", d + "c.txt", kShellCommand, kCommandOpenWith, "sh", true, true, {},
       {{d + "c.txt"}}},
      {"open with, choice cancelled", d + "c.txt", kShellCommand, kCommandOpenWith, "", true, false, {}, {}},
      {"open with an unknown program", d + "c.txt", kShellCommand, kCommandOpenWith, "no-such-program-here", true,
       false, {}, {}},
      {"unknown command offset", d + "c.txt", kShellCommand, 7, {}, true, false, {}, {}},
      {"negative command offset", d + "c.txt", kShellCommand, -1, {}, true, false, {}, {}},
      {"unknown mode", d + "c.txt", 4, 0, {}, true, false, {}, {}},
      {"mode 255", d + "c.txt", 255, 0, {}, true, false, {}, {}},
  };
  for (const Case& c : cases) {
    RecordingLauncher launcher;
    launcher.succeed = c.launcherSucceeds;
    launcher.chosenProgram = c.chosenProgram;
    // The mode goes through `std::uint8_t`, so the case with mode 255 reaches the function as 255.
    // Modes 4 and 255 both have to be rejected as unknown.
    EXPECT_EQ(ShellItemAction(c.name, {}, static_cast<std::uint8_t>(c.mode), c.offset, nullptr, QPoint(), launcher),
              c.expected)
        << c.label;
    EXPECT_EQ(launcher.opened, c.opened) << c.label;
    EXPECT_EQ(launcher.openedWith, c.openedWith) << c.label;
    // When "open with" succeeds, the recorded program must be an executable file path. So the name
    // "sh" has been looked up on PATH before it reaches the launcher.
    if (!c.openedWith.isEmpty()) {
      ASSERT_EQ(launcher.programs.size(), 1) << c.label;
      EXPECT_TRUE(QFileInfo(launcher.programs.first()).isExecutable()) << c.label;
    }
  }
}

TEST(ShellItemAction, ResolvedItemsTakeThePlaceOfTheName) {
  const QString dir = MakeFolder();
  RecordingLauncher launcher;
  const QStringList items{dir + QStringLiteral("/A.html"), dir + QStringLiteral("/c.txt")};
  // The name cannot be resolved, yet the call succeeds, because a non-empty item list is used in
  // its place and is opened in one call.
  EXPECT_TRUE(ShellItemAction(QStringLiteral("/nowhere/at/all"), items, kShellDefault, 0, nullptr, QPoint(), launcher));
  EXPECT_EQ(launcher.opened, QList<QStringList>{items});
}

TEST(ShellOpenItem, RunsTheDefaultCommandSilently) {
  const QString dir = MakeFolder();
  RecordingLauncher launcher;
  // ShellOpenItem returns nothing. A missing file must leave no record, while the existing one is
  // opened with the default command.
  ShellOpenItem(dir + QStringLiteral("/b.html"), nullptr, launcher);
  ShellOpenItem(dir + QStringLiteral("/none.html"), nullptr, launcher);
  EXPECT_EQ(launcher.opened, QList<QStringList>{{dir + QStringLiteral("/b.html")}});
}

// A window that keeps the status tips the shell layer sends it.
class TipWindow : public QWidget {
 public:
  QStringList tips;

 protected:
  // Collects each status tip sent to the window and still passes the event on, so normal handling
  // is kept.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::StatusTip) tips.append(static_cast<QStatusTipEvent*>(e)->tip());
    return QWidget::event(e);
  }
};

TEST(ShellMenu, ClosedWithoutAChoiceGivesTrueAndRunsNothing) {
  const QString dir = MakeFolder();
  RecordingLauncher launcher;
  TipWindow owner;
  QString hintWhileOpen;
  QStringList entries;
  // Queued before the call because ShellItemAction blocks inside the menu's own loop. The lambda
  // runs inside that loop and is the only way to inspect or close the menu.
  WhenShown([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) entries.append(action->text());
    // Making entry 1 active stands for hovering over "Open with" without triggering it. The hint
    // is read while the menu is still open, in the form key, a bar, then the long text.
    menu->setActiveAction(menu->actions().at(1));
    hintWhileOpen = ApplicationHint();
    menu->close();
  });
  // Closing with no choice still returns true, and the owner at (10, 10) receives the status tips.
  EXPECT_TRUE(ShellItemAction(dir + QStringLiteral("/b.html"), {}, kShellMenu, 0, &owner, QPoint(10, 10), launcher));
  EXPECT_TRUE(launcher.opened.isEmpty());
  EXPECT_TRUE(launcher.openedWith.isEmpty());
  EXPECT_EQ(entries, (QStringList{QStringLiteral("&Otevřít"), QStringLiteral("Otevřít &v programu…"),
                                  QStringLiteral("&Vlastnosti")}));
  EXPECT_EQ(hintWhileOpen, QStringLiteral("openas|Otevře položku programem, který zvolíte"));
  EXPECT_EQ(ApplicationHint(), QString());
  // The owner's status line got the long hint, then nothing.
  EXPECT_EQ(owner.tips, (QStringList{QStringLiteral("Otevře položku programem, který zvolíte"), QString()}));
}

TEST(ShellMenu, ChoosingAnEntryRunsItsCommandForAllItems) {
  const QString dir = MakeFolder();
  RecordingLauncher launcher;
  WhenShown([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->setActiveAction(menu->actions().at(0));
    EXPECT_EQ(ApplicationHint(), QStringLiteral("open|Otevře položku výchozím programem"));
    // Return triggers the active entry, "Open", which runs the default command once for both
    // `?.html` matches. Once the menu is gone the hint must be empty again.
    QTest::keyClick(menu, Qt::Key_Return);
  });
  EXPECT_TRUE(ShellItemAction(dir + QStringLiteral("/?.html"), {}, kShellMenu, 0, nullptr, QPoint(), launcher));
  const QList<QStringList> expected{{dir + QStringLiteral("/A.html"), dir + QStringLiteral("/b.html")}};
  EXPECT_EQ(launcher.opened, expected);
  EXPECT_EQ(ApplicationHint(), QString());
}

TEST(ShellMenu, WildcardWithoutAMatchShowsNoMenu) {
  const QString dir = MakeFolder();
  RecordingLauncher launcher;
  bool shown = false;
  WhenShown([&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      shown = true;
      popup->close();
    }
  });
  EXPECT_FALSE(ShellItemAction(dir + QStringLiteral("/*.zip"), {}, kShellMenu, 0, nullptr, QPoint(), launcher));
  // Runs the queued timer here, because no menu loop did. `shown` can then only be true if a popup
  // exists at that moment.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
}

TEST(ShellProperties, DialogShowsTheEntryAndGivesTrue) {
  const QString dir = MakeFolder();
  test::WriteFileBytes(dir + QStringLiteral("/big.txt"), QByteArray(1234, 'a'));
  RecordingLauncher launcher;
  QStringList values;
  QString title;
  WhenShown([&] {
    // The properties dialog runs modally, so it is reached through the active modal widget. Its
    // value labels are named value0, value1 and so on, and the loop stops at the first name that
    // is missing.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    for (int i = 0;; ++i) {
      auto* label = dialog->findChild<QLabel*>(QStringLiteral("value%1").arg(i));
      if (!label) break;
      values.append(label->text());
    }
    dialog->accept();
  });
  // The upper-case name still finds big.txt. The title and first row show the stored name, and the
  // size row groups digits with a no-break space, as in 1 234.
  EXPECT_TRUE(ShellItemAction(dir + QStringLiteral("/BIG.TXT"), {}, kShellProperties, 0, nullptr, QPoint(), launcher));
  EXPECT_EQ(title, QStringLiteral("Vlastnosti – big.txt"));
  ASSERT_EQ(values.size(), 6);
  EXPECT_EQ(values.at(0), QStringLiteral("big.txt"));
  EXPECT_EQ(values.at(1), dir);
  EXPECT_EQ(values.at(3), QStringLiteral("1\u00A0234 bajtů"));
  EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST(ShellProperties, RowsOfAFolderAndOfSeveralEntries) {
  const QString dir = MakeFolder();
  test::WriteFileBytes(dir + QStringLiteral("/sub/inner.txt"), QByteArray(10, 'a'));
  // The folder's size row counts its contents: inner.txt, 10 bytes, gives "10 bajtů".
  const QList<ShellPropertyRow> folder = ShellPropertyRows({dir + QStringLiteral("/sub")});
  ASSERT_EQ(folder.size(), 6);
  EXPECT_EQ(folder.at(2).value, QStringLiteral("Složka"));
  EXPECT_EQ(folder.at(3).value, QStringLiteral("10 bajtů"));

  const QList<ShellPropertyRow> several =
      ShellPropertyRows({dir + QStringLiteral("/A.html"), dir + QStringLiteral("/b.html"), dir + QStringLiteral("/sub")});
  ASSERT_EQ(several.size(), 3);
  EXPECT_EQ(several.at(0).value, QStringLiteral("3"));
  EXPECT_EQ(several.at(1).value, dir);
  EXPECT_EQ(several.at(2).value, QStringLiteral("12 bajtů"));
}

}  // namespace
}  // namespace hyd
