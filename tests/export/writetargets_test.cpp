// Test plan for the targets of the files the program writes (the export file,
// a copy, a generated page, the statement trace, a converted Paradox folder):
// all share one rule. A symlink is written through to the file it names (the
// link stays a link, also one to a file not yet there); a device or a FIFO,
// named directly or through a link, is refused with an error naming it and
// stays what it was. Devices are made in the test's own folder (never the
// system's /dev); without the right to make them those rows are skipped.
// No output lands on what the program must keep: an alias's database (also
// through a hard link or a symlink), its SQLite journal, the scratch lock, a
// Paradox cache, a file inside a Paradox folder; each refusal names both files
// and leaves everything as it was.
#include "exportfile.h"

#include "copytesthelpers.h"
#include "db/database.h"
#include "db/demodata.h"
#include "db/paradox_import.h"
#include "fileutil/filecopy.h"
#include "foundation/errors.h"
#include "html/page.h"
#include "paradox_builder.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <sys/sysmacros.h>

namespace hyd {
namespace {

using test::FreshDir;
using test::ReadFileBytes;
using test::WriteFileBytes;

// A writer under test: writes "payload" lines to a path; returns the error text, "" on success.
struct Writer {
  const char* name;
  std::function<QString(const QString& target)> write;
};

QString ErrorText(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& e) {
    return e.Message();
  }
  return {};
}

const Writer kWriters[] = {
    {"trace",
     [](const QString& target) {
       return ErrorText([&] {
         TSession::Instance().SetTraceFile(target);
         TSession::Instance().SetTraceFile(QString());
         WriteFileBytes(target, "payload\r\n");  // what the trace wrote is not the point here
       });
     }},
    {"export file",
     [](const QString& target) { return ErrorText([&] { WriteExportFile(target, {QStringLiteral("payload")}); }); }},
    {"page writer",
     [](const QString& target) { return ErrorText([&] { SaveAnsiLines(target, {QStringLiteral("payload")}); }); }},
    {"copy",
     [](const QString& target) {
       const QString src = FreshDir(QStringLiteral("src"));
       WriteFileBytes(src + QStringLiteral("/SOURCE.TXT"), "payload\r\n");
       test::RecordingHost host;
       CopyWithProgress(host, src + QStringLiteral("/SOURCE.TXT"), target);
       return host.errors.join(QLatin1Char('\n'));
     }},
};

bool IsCharacterDevice(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool IsFifo(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A character device like /dev/null (1,3) in `dir`; false when the test may not make one.
bool MakeNullDevice(const QString& path) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

TEST(WriteTargets, DevicesAndFifosAreRefusedDirectlyAndThroughLinks) {
  struct Case {
    const char* what;
    bool device;      // a device node, else a FIFO
    bool throughLink; // the target named is a link to it
  };
  const Case cases[] = {
      {"FIFO", false, false},
      {"link to a FIFO", false, true},
      {"device", true, false},  // skipped from here on without the right to make a device node
      {"link to a device", true, true},
  };
  for (const Writer& writer : kWriters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer.name) + ", " + c.what);
      const QString dir = FreshDir(QStringLiteral("targets"));
      const QString special = dir + QStringLiteral("/special");
      if (c.device) {
        if (!MakeNullDevice(special)) GTEST_SKIP() << "no right to make a device node here";
      } else {
        ASSERT_EQ(::mkfifo(QFile::encodeName(special).constData(), 0666), 0);
      }
      QString target = special;
      if (c.throughLink) {
        target = dir + QStringLiteral("/export.csv");
        ASSERT_TRUE(QFile::link(special, target));
      }
      const QString error = writer.write(target);
      EXPECT_TRUE(error.contains(special)) << error.toStdString();
      EXPECT_TRUE(error.contains(c.device ? QStringLiteral("is a device") : QStringLiteral("is a FIFO")))
          << error.toStdString();
      EXPECT_TRUE(c.device ? IsCharacterDevice(special) : IsFifo(special));
      if (c.throughLink) {
        EXPECT_TRUE(QFileInfo(target).isSymLink());
      }
      // Nothing else was left beside it.
      EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                c.throughLink ? 2 : 1);
    }
  }
}

TEST(WriteTargets, LinksAreWrittenThroughToTheFileTheyName) {
  struct Case {
    const char* what;
    bool fileExists;  // the file the link names exists already
    bool chain;       // a link to a link to the file
  };
  const Case cases[] = {
      {"link to a file", true, false},
      {"link to a link to a file", true, true},
      {"link to a file not yet there", false, false},
  };
  for (const Writer& writer : kWriters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer.name) + ", " + c.what);
      const QString dir = FreshDir(QStringLiteral("targets"));
      QDir().mkpath(dir + QStringLiteral("/real"));
      const QString file = dir + QStringLiteral("/real/export.csv");
      if (c.fileExists) WriteFileBytes(file, "old contents\r\n");
      QString link = dir + QStringLiteral("/link.csv");
      ASSERT_TRUE(QFile::link(file, link));
      if (c.chain) {
        const QString outer = dir + QStringLiteral("/outer.csv");
        ASSERT_TRUE(QFile::link(link, outer));
        link = outer;
      }
      EXPECT_EQ(writer.write(link), QString());
      EXPECT_TRUE(QFileInfo(link).isSymLink());
      EXPECT_TRUE(QFileInfo(file).isFile());
      EXPECT_EQ(ReadFileBytes(file), QByteArray("payload\r\n"));
      // The temporary file went beside the file, and is gone.
      EXPECT_EQ(QDir(dir + QStringLiteral("/real")).entryList(QDir::Files | QDir::Hidden), QStringList{"export.csv"});
    }
  }
}

TEST(WriteTargets, NoOutputLandsOnWhatTheProgramMustKeep) {
  const QString dir = FreshDir(QStringLiteral("kept"));
  const QString billing = dir + QStringLiteral("/HYD.db");
  const QString scratch = dir + QStringLiteral("/HYD-TEMP.db");
  const QString folder = dir + QStringLiteral("/px");
  EnsureDatabaseFile(billing);
  EnsureDatabaseFile(scratch);
  test::PxBuilder table({{"Kod", 'S'}, {"Popis", 'A', 20}}, 1250);
  table.Keyed(1).Row({1, QStringLiteral("Domácnosti")});
  test::WritePxTable(table, folder, QStringLiteral("PROSALDO"));
  const QString source = dir + QStringLiteral("/source");
  test::WritePxTable(table, source, QStringLiteral("CISELNIK"));
  ASSERT_EQ(::link(QFile::encodeName(billing).constData(), QFile::encodeName(dir + QStringLiteral("/hard.csv")).constData()),
            0);
  ASSERT_TRUE(QFile::link(scratch, dir + QStringLiteral("/soft.csv")));
  TSession& session = TSession::Instance();
  session.ResetAliases();
  session.SetAlias(QStringLiteral("HYD"), billing);
  session.SetAlias(QStringLiteral("HYD-TEMP"), scratch);
  session.SetParadoxAlias(QStringLiteral("PX"), folder);
  const QString cache = session.AliasFile(QStringLiteral("PX"));
  EnsureDatabaseFile(cache);

  std::vector<Writer> writers(std::begin(kWriters), std::end(kWriters));
  writers.push_back({"converted Paradox folder", [&](const QString& target) {
                       return ErrorText([&] { paradox::ImportFolder(source, target, 0, true); });
                     }});
  struct Case {
    const char* what;
    QString target;
    QString role;
  };
  const Case cases[] = {
      {"the billing database", billing, QStringLiteral("the database file of alias HYD")},
      {"a hard link to the billing database", dir + QStringLiteral("/hard.csv"),
       QStringLiteral("the database file of alias HYD")},
      {"the scratch database through a symlink", dir + QStringLiteral("/soft.csv"),
       QStringLiteral("the database file of alias HYD-TEMP")},
      {"the billing database's journal", billing + QStringLiteral("-wal"),
       QStringLiteral("a journal of the database of alias HYD")},
      {"the scratch lock", scratch + QStringLiteral(".lock"),
       QStringLiteral("the lock of the scratch database of alias HYD-TEMP")},
      {"the Paradox cache", cache, QStringLiteral("the Paradox cache of alias PX")},
      {"a case twin of a table in the Paradox folder", folder + QStringLiteral("/prosaldo.db"),
       QStringLiteral("the Paradox folder of alias PX")},
      {"a new file in the Paradox folder", folder + QStringLiteral("/export.csv"),
       QStringLiteral("the Paradox folder of alias PX")},
  };
  auto snapshot = [&] {
    QStringList state;
    for (const QString& file : {billing, scratch, cache}) state << QString::fromLatin1(ReadFileBytes(file).toHex());
    state << QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    state << QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return state;
  };
  const QStringList before = snapshot();
  for (const Writer& writer : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer.name) + ", " + c.what);
      const QString error = writer.write(c.target);
      // (A copy's target is matched to the folder's names without regard to case first.)
      EXPECT_TRUE(error.contains(c.target, Qt::CaseInsensitive) && error.contains(c.role)) << error.toStdString();
      EXPECT_EQ(snapshot(), before);
    }
  }

  // The folder being converted is kept so too, alias or none.
  const QString error = ErrorText([&] { paradox::ImportFolder(source, source + QStringLiteral("/ciselnik.db"), 0, true); });
  EXPECT_TRUE(error.contains(QStringLiteral("the Paradox folder being converted"))) << error.toStdString();
  EXPECT_EQ(QDir(source).entryList(QDir::Files), QStringList{QStringLiteral("CISELNIK.DB")});
  session.ResetAliases();
}

}  // namespace
}  // namespace hyd
