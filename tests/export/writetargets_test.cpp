// Test plan for the targets of the files the program writes (the export file,
// a copy, a generated page): all three share one rule. A symlink is written
// through to the file it names (the link stays a link, also one to a file not
// yet there); a device or a FIFO, named directly or through a link, is refused
// with an error naming it and stays what it was. Devices are made in the test's
// own folder (never the system's /dev); without the right to make them those
// rows are skipped.
#include "exportfile.h"

#include "copytesthelpers.h"
#include "fileutil/filecopy.h"
#include "foundation/errors.h"
#include "html/page.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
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

}  // namespace
}  // namespace hyd
