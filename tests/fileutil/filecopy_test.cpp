// Copy with progress, without widgets.
// Plan: masks select the files of one folder (wildcards, several masks, none,
// hidden files, no descent); blocks of 8192 bytes with the extra empty read;
// destination forms (folder, trailing "\", missing folder or file, existing
// file overwritten with the source's time); Stop after the first block; every
// kind of lost file reported (unreadable, vanished, not creatable, same file,
// named file missing, folder missing); the totals text; a source without
// folder; the dBASE copy; the attribute test.
#include "copytesthelpers.h"
#include "testsupport.h"

#include "fileutil/fileops.h"
#include "fileutil/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using hyd::CopyTotalText;
using hyd::VTCopyJob;
using hyd::test::FreshDir;
using hyd::test::Pattern;
using hyd::test::ReadFileBytes;
using hyd::test::RecordingHost;
using hyd::test::RecordingProgress;
using hyd::test::WriteFileBytes;

namespace {

// Only files are listed, hidden ones too, sorted by name without regard to case; that order is why
// the expected lists put ".h.txt" before "A.TXT" and "b.txt" before "C.DAT", and why "sub" never
// shows up.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

// A source folder with files of several kinds and a sub-folder.
QString MakeSourceTree() {
  // The tree mixes upper- and lower-case names, a hidden file, a file larger than one 8192-byte
  // block (C.DAT) and a file one folder down (sub/E.TXT) that no mask may reach.
  const QString src = FreshDir(QStringLiteral("src"));
  WriteFileBytes(src + "/A.TXT", Pattern(100, 1));
  WriteFileBytes(src + "/b.txt", Pattern(3000, 2));
  WriteFileBytes(src + "/.h.txt", Pattern(10, 3));
  WriteFileBytes(src + "/C.DAT", Pattern(9000, 4));
  WriteFileBytes(src + "/D.LOG", Pattern(5, 5));
  WriteFileBytes(src + "/sub/E.TXT", Pattern(7, 6));
  return src;
}

}  // namespace

TEST(VTCopy, MasksSelectTheFilesOfOneFolder) {
  struct Case {
    const char* masks;
    QStringList expected;
  };
  // Matching ignores case ("a.txt" finds A.TXT, "*.TXT" finds b.txt and .h.txt), "?" stands for
  // one character, two blanks between masks still split them, and an empty mask list copies
  // nothing yet still succeeds.
  const Case cases[] = {
      {"*.TXT", {".h.txt", "A.TXT", "b.txt"}},
      {"*.TXT *.DAT", {".h.txt", "A.TXT", "b.txt", "C.DAT"}},
      {"*.*", {".h.txt", "A.TXT", "b.txt", "C.DAT", "D.LOG"}},
      {"a.txt", {"A.TXT"}},
      {"?.DAT  D.*", {"C.DAT", "D.LOG"}},
      {"", {}},
  };
  const QString src = MakeSourceTree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.masks);
    const QString dest = FreshDir(QStringLiteral("dest"));
    RecordingProgress progress;
    VTCopyJob job(progress);
    // The masks follow the source folder in the same string, separated by blanks.
    EXPECT_TRUE(job.VTCopy(src + "/" + QString::fromLatin1(c.masks), dest));
    EXPECT_EQ(FilesIn(dest), c.expected);
    EXPECT_FALSE(QFileInfo::exists(dest + "/sub"));
    // The sum of the chosen source sizes must match the reported totals and the job's byte count
    // alike.
    std::int64_t bytes = 0;
    for (const QString& name : c.expected) {
      EXPECT_EQ(ReadFileBytes(dest + "/" + name), ReadFileBytes(src + "/" + name)) << name.toStdString();
      bytes += QFileInfo(src + "/" + name).size();
    }
    // Totals are reported exactly once, before copying, also when no file matches.
    EXPECT_EQ(progress.totalsCalls, 1);
    EXPECT_EQ(progress.totalFiles, c.expected.size());
    EXPECT_EQ(progress.totalBytes, bytes);
    EXPECT_EQ(job.CC, bytes);
    EXPECT_EQ(job.FilesCopied(), c.expected.size());
    EXPECT_TRUE(job.Failures().isEmpty());
  }
}

TEST(VTCopy, BlocksOf8192BytesWithOneEmptyReadAfterAnExactMultiple) {
  struct Case {
    int size;
    QList<std::int64_t> fileBytesPerBlock;
    std::int64_t kilobytes;
  };
  // Traced: 16384 bytes give two full reads and then an empty read that still reports progress
  // (8192, 16384, 16384); 8193 bytes end on the short second read; 0 bytes give one empty read.
  // The kilobyte column is the size divided by 1024, rounded down in every row (8193 gives 8, 1500
  // gives 1).
  const Case cases[] = {
      {16384, {8192, 16384, 16384}, 16},
      {8193, {8192, 8193}, 8},
      {1500, {1500}, 1},
      {0, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const QString src = FreshDir(QStringLiteral("src"));
    const QString dest = FreshDir(QStringLiteral("dest"));
    WriteFileBytes(src + "/F.BIN", Pattern(c.size));
    RecordingProgress progress;
    VTCopyJob job(progress);
    ASSERT_TRUE(job.VTCopy(src + "/F.BIN", dest));
    QList<std::int64_t> perBlock;
    // Each advance is a pair; only the bytes of the current file so far are compared, not the
    // running total.
    for (const auto& [fileBytes, total] : progress.advances) perBlock << fileBytes;
    EXPECT_EQ(perBlock, c.fileBytesPerBlock);
    EXPECT_EQ(job.TBP, c.kilobytes);
    EXPECT_EQ(ReadFileBytes(dest + "/F.BIN"), Pattern(c.size));
    EXPECT_TRUE(job.COPY_OK);
  }
}

TEST(VTCopy, DestinationForms) {
  struct Case {
    const char* name;
    const char* masks;    // in the source folder holding A.TXT and B.TXT
    const char* dest;     // below a fresh folder; "" is the fresh folder itself
    bool destExists;      // created as a folder before the copy
    QStringList expectedFiles;  // relative to the fresh folder
  };
  // The C literal "out\\\\\\" is "out" followed by three backslashes and "new\\" is "new" followed
  // by one; backslashes count as separators. A missing destination becomes a folder, nested ones
  // included, except when a single file is named, where it becomes the new file name.
  const Case cases[] = {
      {"existing folder", "*.TXT", "out", true, {"out/A.TXT", "out/B.TXT"}},
      {"trailing backslashes", "*.TXT", "out\\\\\\", true, {"out/A.TXT", "out/B.TXT"}},
      {"missing folder for a wildcard", "*.TXT", "new/deeper", false, {"new/deeper/A.TXT", "new/deeper/B.TXT"}},
      {"missing folder for several masks", "A.TXT B.TXT", "new", false, {"new/A.TXT", "new/B.TXT"}},
      {"missing folder written with a backslash", "A.TXT", "new\\", false, {"new/A.TXT"}},
      {"missing file name for one file", "A.TXT", "renamed.txt", false, {"renamed.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString src = FreshDir(QStringLiteral("src"));
    WriteFileBytes(src + "/A.TXT", "aaa");
    WriteFileBytes(src + "/B.TXT", "bbb");
    const QString base = FreshDir(QStringLiteral("base"));
    if (c.destExists) QDir().mkpath(base + "/out");
    RecordingProgress progress;
    VTCopyJob job(progress);
    // An empty dest yields the fresh folder with a trailing "/".
    EXPECT_TRUE(job.VTCopy(src + "/" + QString::fromLatin1(c.masks), base + "/" + QString::fromLatin1(c.dest)));
    for (const QString& file : c.expectedFiles) EXPECT_TRUE(QFileInfo(base + "/" + file).isFile()) << file.toStdString();
    EXPECT_TRUE(job.Failures().isEmpty());
  }
}

TEST(VTCopy, ExistingDestinationIsOverwrittenAndGetsTheSourceTime) {
  const QString src = FreshDir(QStringLiteral("src"));
  const QString dest = FreshDir(QStringLiteral("dest"));
  // 20000 bytes span three blocks, so the overwrite is checked past the first block.
  WriteFileBytes(src + "/DATA.TXT", Pattern(20000));
  WriteFileBytes(dest + "/DATA.TXT", "an older and different text");
  // The time carries 789 milliseconds, so the check below requires the copy to keep the source
  // time to the millisecond.
  const QDateTime sourceTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789));
  hyd::test::SetLastWrite(src + "/DATA.TXT", sourceTime);

  RecordingProgress progress;
  VTCopyJob job(progress);
  ASSERT_TRUE(job.VTCopy(src + "/DATA.TXT", dest + "/"));
  EXPECT_EQ(ReadFileBytes(dest + "/DATA.TXT"), Pattern(20000));
  EXPECT_EQ(QFileInfo(dest + "/DATA.TXT").lastModified(), sourceTime);
  EXPECT_EQ(FilesIn(dest), QStringList{"DATA.TXT"});  // no temporary file left behind
  // LastSource is the full source file path, while LastDest is the destination folder without the
  // trailing "/" passed in.
  EXPECT_EQ(job.LastSource, src + "/DATA.TXT");
  EXPECT_EQ(job.LastDest, dest);
}

TEST(VTCopy, StopAfterTheFirstBlockDropsThePartialCopyAndCopiesNoFurtherFile) {
  const QString src = FreshDir(QStringLiteral("src"));
  const QString dest = FreshDir(QStringLiteral("dest"));
  WriteFileBytes(src + "/A.BIN", Pattern(20000, 1));
  WriteFileBytes(src + "/B.BIN", Pattern(100, 2));
  WriteFileBytes(src + "/C.BIN", Pattern(30000, 3));
  // dest is shared by both cases; C.BIN must still hold "older C" after the first case for the
  // second to test replacement.
  WriteFileBytes(dest + "/C.BIN", "older C");  // the file being replaced when Stop comes

  struct Case {
    const char* name;
    const char* masks;
    QStringList left;
  };
  const Case cases[] = {
      {"first file of the copy", "*.BIN", {"C.BIN"}},
      {"replacing an existing file", "C.BIN A.BIN", {"C.BIN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingProgress progress;
    // The progress object asks to stop right after the first block is reported.
    progress.stopAfterAdvances = 1;
    VTCopyJob job(progress);
    // VTCopy still returns true when stopped; Stoped and COPY_OK carry the outcome, and a stop is
    // not recorded as a failure.
    EXPECT_TRUE(job.VTCopy(src + "/" + QString::fromLatin1(c.masks), dest));
    EXPECT_TRUE(job.Stoped);
    EXPECT_FALSE(job.COPY_OK);
    // Only one target is begun and one block read, and nothing new is left in dest: the stopped
    // file is dropped and the old C.BIN keeps its content.
    EXPECT_EQ(progress.advances.size(), 1);
    EXPECT_EQ(progress.begunTargets.size(), 1);
    EXPECT_EQ(FilesIn(dest), c.left);
    EXPECT_EQ(ReadFileBytes(dest + "/C.BIN"), QByteArray("older C"));
    EXPECT_EQ(job.FilesCopied(), 0);
    EXPECT_TRUE(job.Failures().isEmpty());
  }
}

TEST(VTCopy, LostFilesAreReportedOnceAndTheOthersAreCopied) {
  struct Case {
    const char* name;
    std::function<void(const QString& src, RecordingProgress& progress)> arrange;
    const char* masks;
    const char* dest;  // below a fresh folder
    const char* reportedName;
    int copied;
  };
  // Every case loses exactly one file, which must be named once, while GOOD1 and GOOD2 are still
  // copied where the destination allows it.
  const Case cases[] = {
      {"read error",
       [](const QString& src, RecordingProgress&) {
         // The link is listed like any file, but reading process memory from its start fails, so
         // the loss happens during the read.
         ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), src + "/BAD.DAT"));
       },
       "*.DAT", "out\\", "BAD.DAT", 2},
      {"source gone before the copy pass",
       [](const QString& src, RecordingProgress& progress) {
         WriteFileBytes(src + "/GONE.DAT", "x");
         // The hook runs after totals are counted, so GONE.DAT was selected and then vanishes
         // before its copy.
         progress.onTotals = [src] { QFile::remove(src + "/GONE.DAT"); };
       },
       "*.DAT", "out\\", "GONE.DAT", 2},
      {"target cannot be created", [](const QString&, RecordingProgress&) {}, "GOOD1.DAT", "blocker/GOOD1.DAT",
       "GOOD1.DAT", 0},
      {"named file missing", [](const QString&, RecordingProgress&) {}, "GOOD1.DAT MISSING.DAT GOOD2.DAT", "out\\",
       "MISSING.DAT", 2},
      {"source folder missing", [](const QString&, RecordingProgress&) {}, "../no-such-folder/*.DAT", "out\\",
       "no-such-folder", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString src = FreshDir(QStringLiteral("src"));
    const QString base = FreshDir(QStringLiteral("base"));
    WriteFileBytes(src + "/GOOD1.DAT", Pattern(10000, 1));
    WriteFileBytes(src + "/GOOD2.DAT", Pattern(10, 2));
    WriteFileBytes(base + "/blocker", "a file where a folder would be needed");
    RecordingHost host;
    // The arrangement sees the host's own progress object, so hooks set here fire inside
    // CopyWithProgress.
    c.arrange(src, host.progress);

    const bool ok = hyd::CopyWithProgress(host, src + "/" + QString::fromLatin1(c.masks),
                                          base + "/" + QString::fromLatin1(c.dest));
    // Any lost file makes the whole copy report false.
    EXPECT_FALSE(ok);
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_TRUE(host.errors.first().contains(QString::fromLatin1(c.reportedName))) << host.errors.first().toStdString();
    EXPECT_FALSE(host.errors.first().contains(QLatin1String("GOOD2"))) << host.errors.first().toStdString();
    if (c.copied > 0) {
      EXPECT_EQ(ReadFileBytes(base + "/out/GOOD1.DAT"), Pattern(10000, 1));
      EXPECT_EQ(ReadFileBytes(base + "/out/GOOD2.DAT"), Pattern(10, 2));
      EXPECT_FALSE(QFileInfo::exists(base + "/out/" + QString::fromLatin1(c.reportedName)));
      // The count equals the copied files, so the lost file left no partial or temporary file
      // behind.
      EXPECT_EQ(FilesIn(base + "/out").size(), c.copied);  // no partial or temporary file
    }
  }
}

TEST(VTCopy, UnreadableSourceIsReported) {
  // The super-user reads files whatever their permissions, so the loss could not be provoked.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the super-user";
  const QString src = FreshDir(QStringLiteral("src"));
  const QString dest = FreshDir(QStringLiteral("dest"));
  WriteFileBytes(src + "/LOCKED.TXT", "secret");
  WriteFileBytes(src + "/OPEN.TXT", "open");
  // An empty permission set removes reading for everyone.
  QFile::setPermissions(src + "/LOCKED.TXT", QFileDevice::Permissions());
  RecordingHost host;
  EXPECT_FALSE(hyd::CopyWithProgress(host, src + "/*.TXT", dest));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().contains(QLatin1String("LOCKED.TXT")));
  EXPECT_EQ(FilesIn(dest), QStringList{"OPEN.TXT"});
}

TEST(VTCopy, WildcardMatchingNothingIsNoFailure) {
  const QString src = FreshDir(QStringLiteral("src"));
  RecordingHost host;
  EXPECT_TRUE(hyd::CopyWithProgress(host, src + "/*.NONE", FreshDir(QStringLiteral("dest"))));
  EXPECT_TRUE(host.errors.isEmpty());
  // The caption is shown once even though nothing is copied.
  EXPECT_EQ(host.copyCaptions, QStringList{"VT COPY"});
  EXPECT_EQ(host.progress.totalBytes, 0);
}

TEST(VTCopy, CopyOntoItselfIsRefusedAndTheSourceKept) {
  const QString src = FreshDir(QStringLiteral("src"));
  WriteFileBytes(src + "/SELF.TXT", Pattern(5000));
  RecordingHost host;
  // Copying into the source's own folder targets the same file; it must be refused before the
  // source is touched.
  EXPECT_FALSE(hyd::CopyWithProgress(host, src + "/SELF.TXT", src));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().contains(QLatin1String("SELF.TXT")));
  EXPECT_EQ(ReadFileBytes(src + "/SELF.TXT"), Pattern(5000));
}

TEST(VTCopy, SourceWithoutFolderSearchesTheCurrentFolder) {
  const QString src = FreshDir(QStringLiteral("src"));
  const QString dest = FreshDir(QStringLiteral("dest"));
  WriteFileBytes(src + "/HERE.TXT", "here");
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(src));
  RecordingProgress progress;
  VTCopyJob job(progress);
  const bool ok = job.VTCopy(QStringLiteral("*.TXT"), dest);
  // The current folder is restored before any check, so later tests run in the folder they expect.
  QDir::setCurrent(previous);
  EXPECT_TRUE(ok);
  // A mask without folder leaves the source folder part empty and is resolved against the current
  // folder.
  EXPECT_TRUE(job.SC.isEmpty());
  EXPECT_EQ(ReadFileBytes(dest + "/HERE.TXT"), QByteArray("here"));
}

TEST(VTCopy, TotalTextSwitchesToMegabytesAt1048576Bytes) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  // Below 1048576 bytes the text gives kilobytes rounded down (1023 gives 0, 1048575 gives 1023);
  // from there megabytes rounded down (3*1048576-1 gives 2). The last row, 5368709120 bytes, needs
  // 64-bit arithmetic to give 5120.
  const Case cases[] = {
      {0, "0 KiloBytů"},
      {1023, "0 KiloBytů"},
      {1024, "1 KiloBytů"},
      {1048575, "1023 KiloBytů"},
      {1048576, "1 Megabytů"},
      {3 * 1048576 - 1, "2 Megabytů"},
      {5LL * 1024 * 1048576, "5120 Megabytů"},  // past 2 GiB
  };
  for (const Case& c : cases) EXPECT_EQ(CopyTotalText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(VTCopy, FailureTextListsAScreenfulAndCountsTheRest) {
  QList<hyd::CopyFailure> failures;
  for (int i = 0; i < 25; ++i)
    failures.append({QStringLiteral("/src/F%1.TXT").arg(i), QStringLiteral("/dest"), QStringLiteral("why")});
  // Of 25 failures the first 20 (F0 to F19) are listed and the remaining five are counted.
  const QString text = hyd::CopyFailureText(failures);
  EXPECT_TRUE(text.contains(QLatin1String("/src/F19.TXT")));
  EXPECT_FALSE(text.contains(QLatin1String("/src/F20.TXT")));
  EXPECT_TRUE(text.contains(QLatin1String("5")));
}

TEST(VTCopy, DbaseCopyClearsTheTableFlagsByteOfTheFirstBlockOnly) {
  struct Case {
    int size;
  };
  // 28 bytes end just before offset 28, 29 bytes just include it, and 20000 bytes span several
  // blocks of which only the first may change.
  const Case cases[] = {{28}, {29}, {20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const QString dir = FreshDir(QStringLiteral("dbf"));
    // Filling with 0x7f makes the one cleared byte stand out.
    QByteArray bytes(c.size, '\x7f');
    WriteFileBytes(dir + "/T.DBF", bytes);
    RecordingProgress progress;
    VTCopyJob job(progress);
    ASSERT_TRUE(job.CopyDBFSIPO(dir + "/T.DBF", dir + "/COPY.DBF"));
    QByteArray expected = bytes;
    // Offset 28 is cleared only when the file reaches it; the source stays untouched.
    if (c.size > 28) expected[28] = 0;
    EXPECT_EQ(ReadFileBytes(dir + "/COPY.DBF"), expected);
    EXPECT_EQ(ReadFileBytes(dir + "/T.DBF"), bytes);
  }
}

TEST(FileOps, HasAttributes) {
  const QString dir = FreshDir(QStringLiteral("attr"));
  WriteFileBytes(dir + "/FILE.TXT", "x");
  WriteFileBytes(dir + "/.hidden", "x");
  struct Case {
    QString path;
    std::uint16_t mask;
    bool expected;
  };
  // A dot name counts as hidden and a plain file as archive; a trailing backslash and a name in
  // another case still find the entry; a missing path never matches, even with an empty mask.
  const Case cases[] = {
      {dir, hyd::faDirectory, true},
      {dir + "\\", hyd::faDirectory, true},
      {dir + "/FILE.TXT", hyd::faDirectory, false},
      {dir + "/FILE.TXT", hyd::faArchive, true},
      {dir + "/file.txt", hyd::faArchive, true},  // found without regard to case
      {dir + "/.hidden", hyd::faHidden | hyd::faArchive, true},
      {dir + "/FILE.TXT", hyd::faHidden, false},
      {dir + "/MISSING", hyd::faDirectory, false},
      {dir + "/MISSING", 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(hyd::HasAttributes(c.path, c.mask), c.expected) << c.path.toStdString() << " " << c.mask;
}
