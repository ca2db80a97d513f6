// Test plan for the write guard (foundation/writetarget.h), the one check
// every file the program writes passes first:
// - identity is the file itself: a hard link and a symlink to a protected
//   file, and a path through a linked folder, are that file; a file not there
//   yet is told by its resolved path;
// - protected files are refused naming both files, and so is anything inside
//   a protected folder (also through a link to the folder); the writer's own
//   protected file is allowed; a scope's protection ends with it;
// - what is not a regular file is refused before it is opened, for writing
//   and for reading, also through a link; a missing file passes the read check.
#include "foundation/errors.h"
#include "foundation/writetarget.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace hyd {
namespace {

using test::FreshDir;
using test::WriteFileBytes;

QString ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.Message();
  }
  return {};
}

TEST(WriteGuard, IdentityIsTheFileItselfThroughLinks) {
  const QString dir = FreshDir(QStringLiteral("identity"));
  const QString file = dir + QStringLiteral("/HYD.db");
  WriteFileBytes(file, "billing");
  QDir().mkpath(dir + QStringLiteral("/sub"));
  ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(dir + QStringLiteral("/hard.db")).constData()), 0);
  ASSERT_TRUE(QFile::link(file, dir + QStringLiteral("/soft.db")));
  ASSERT_TRUE(QFile::link(dir, dir + QStringLiteral("-via")));
  struct Case {
    const char* what;
    QString a;
    QString b;
    bool same;
  };
  const Case cases[] = {
      {"a hard link", file, dir + QStringLiteral("/hard.db"), true},
      {"a symlink", file, dir + QStringLiteral("/soft.db"), true},
      {"through a linked folder", file, dir + QStringLiteral("-via/HYD.db"), true},
      {"with . and ..", file, dir + QStringLiteral("/./sub/../HYD.db"), true},
      {"another file", file, dir + QStringLiteral("/other.db"), false},
      {"not there yet, through a linked folder", dir + QStringLiteral("/new.db"), dir + QStringLiteral("-via/new.db"),
       true},
      {"not there yet, two names", dir + QStringLiteral("/new.db"), dir + QStringLiteral("/new2.db"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(FileIdentityKey(c.a) == FileIdentityKey(c.b), c.same) << c.what;
  }
  EXPECT_TRUE(IsInsideFolder(dir + QStringLiteral("-via/sub/x.db"), dir));
  EXPECT_FALSE(IsInsideFolder(dir + QStringLiteral("x/y.db"), dir));
}

TEST(WriteGuard, ProtectedFilesAndFoldersAreRefusedNamingBoth) {
  const QString dir = FreshDir(QStringLiteral("protected"));
  const QString billing = dir + QStringLiteral("/HYD.db");
  const QString folder = dir + QStringLiteral("/paradox");
  WriteFileBytes(billing, "billing");
  WriteFileBytes(folder + QStringLiteral("/PROSALDO.DB"), "table");
  ASSERT_EQ(::link(QFile::encodeName(billing).constData(), QFile::encodeName(dir + QStringLiteral("/hard.db")).constData()),
            0);
  ASSERT_TRUE(QFile::link(billing, dir + QStringLiteral("/soft.db")));
  ASSERT_TRUE(QFile::link(folder, dir + QStringLiteral("/paradox-link")));
  const ProtectedPathScope file({billing, QStringLiteral("the database file of alias HYD"), false});
  const ProtectedPathScope journal({billing + QStringLiteral("-wal"), QStringLiteral("a journal of alias HYD"), false});
  const ProtectedPathScope tables({folder, QStringLiteral("the Paradox folder of alias PX"), true});

  struct Case {
    const char* what;
    QString target;
    const char* role;  // nullptr: allowed
  };
  const Case cases[] = {
      {"the file", billing, "the database file of alias HYD"},
      {"a hard link to it", dir + QStringLiteral("/hard.db"), "the database file of alias HYD"},
      {"a symlink to it", dir + QStringLiteral("/soft.db"), "the database file of alias HYD"},
      {"its journal, not there yet", billing + QStringLiteral("-wal"), "a journal of alias HYD"},
      {"a table of the folder", folder + QStringLiteral("/PROSALDO.DB"), "the Paradox folder of alias PX"},
      {"a case twin in the folder", folder + QStringLiteral("/prosaldo.db"), "the Paradox folder of alias PX"},
      {"inside through a link", dir + QStringLiteral("/paradox-link/export.csv"), "the Paradox folder of alias PX"},
      {"a new folder inside", folder + QStringLiteral("/sub/export.csv"), "the Paradox folder of alias PX"},
      {"beside them", dir + QStringLiteral("/export.csv"), nullptr},
  };
  for (const Case& c : cases) {
    const QString error = ErrorOf([&] { WriteTargetPath(c.target, QStringLiteral("the export file")); });
    if (!c.role) {
      EXPECT_TRUE(error.isEmpty()) << c.what << ": " << error.toStdString();
      continue;
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("The export file ") + c.target)) << c.what << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.role))) << c.what << ": " << error.toStdString();
  }
  EXPECT_EQ(test::ReadFileBytes(billing), "billing");
  EXPECT_TRUE(ErrorOf([&] { CheckOutputFolder(folder + QStringLiteral("/images")); })
                  .contains(QLatin1String("the Paradox folder of alias PX")));
  // The writer of a protected file may write that one, and no other.
  EXPECT_EQ(ErrorOf([&] { WriteTargetPath(billing, {}, dir + QStringLiteral("/hard.db")); }), QString());
  EXPECT_NE(ErrorOf([&] { WriteTargetPath(billing + QStringLiteral("-wal"), {}, billing); }), QString());
}

TEST(WriteGuard, AProtectionEndsWithItsScope) {
  const QString file = FreshDir(QStringLiteral("scope")) + QStringLiteral("/journal.db");
  {
    const ProtectedPathScope journal({file, QStringLiteral("the export journal"), false});
    EXPECT_TRUE(ErrorOf([&] { WriteTargetPath(file); }).contains(QLatin1String("the export journal")));
    const QList<ProtectedPath> paths = ProtectedPaths();
    EXPECT_TRUE(std::any_of(paths.cbegin(), paths.cend(), [&](const ProtectedPath& p) { return p.path == file; }));
  }
  EXPECT_EQ(ErrorOf([&] { WriteTargetPath(file); }), QString());
}

TEST(WriteGuard, WhatIsNotARegularFileIsRefusedBeforeItIsOpened) {
  const QString dir = FreshDir(QStringLiteral("kinds"));
  const QString fifo = dir + QStringLiteral("/pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(fifo, dir + QStringLiteral("/TABLE.DB")));
  WriteFileBytes(dir + QStringLiteral("/plain.txt"), "x");
  struct Case {
    const char* what;
    QString path;
    const char* kind;  // nullptr: a regular or missing file
  };
  const Case cases[] = {
      {"a FIFO", fifo, "a FIFO (named pipe)"},
      {"a link to a FIFO", dir + QStringLiteral("/TABLE.DB"), "a FIFO (named pipe)"},
      {"a folder", dir, "a folder"},
      {"a regular file", dir + QStringLiteral("/plain.txt"), nullptr},
      {"a missing file", dir + QStringLiteral("/missing.txt"), nullptr},
  };
  for (const Case& c : cases) {
    const QString read = ErrorOf([&] { RequireRegularFile(c.path, QStringLiteral("the alias file")); });
    const QString write = ErrorOf([&] { WriteTargetPath(c.path); });
    if (!c.kind) {
      EXPECT_TRUE(read.isEmpty() && write.isEmpty()) << c.what << read.toStdString() << write.toStdString();
      continue;
    }
    EXPECT_TRUE(read.startsWith(QStringLiteral("The alias file ") + c.path) && read.contains(QString::fromUtf8(c.kind)))
        << c.what << ": " << read.toStdString();
    EXPECT_TRUE(write.contains(QString::fromUtf8(c.kind))) << c.what << ": " << write.toStdString();
  }
}

}  // namespace
}  // namespace hyd
