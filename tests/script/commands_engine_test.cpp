// Commands outside the database inside a whole MultiSQL run.
// Plan: one script empties a folder, starts a program and waits for it, tries
// a program that does not exist (reported) and goes on, and copies files into
// a folder made as the line writes it; a lost file is reported once and the
// run still ends normally; a one-name copy line ends the run with an error
// naming the line.
#include "copytesthelpers.h"
#include "testsupport.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "script/multisql.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using hyd::test::FreshDir;
using hyd::test::ReadFileBytes;
using hyd::test::RecordingHost;
using hyd::test::WriteFileBytes;

namespace {

QStringList EntriesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(CommandsInARun, DeleteRunCopyInOrder) {
  const QString work = FreshDir(QStringLiteral("Work"));
  const QString src = FreshDir(QStringLiteral("Source"));
  const QString dest = FreshDir(QStringLiteral("Target")) + "/out";  // made as written
  WriteFileBytes(work + "/stale.txt", "old");
  WriteFileBytes(work + "/keep.bat", "rem");
  WriteFileBytes(src + "/Report.txt", "report");
  WriteFileBytes(src + "/Notes.TXT", "notes");
  WriteFileBytes(src + "/image.png", "png");

  const QStringList script = {
      "DELETE FILES ON DIR " + work + "\\",
      "*",
      // A ";" would end the line's SQL text, so the shell line uses "&&".
      "DOS:sh -c \"sleep 0.2 && echo ran > '" + work + "/ran.txt'\"",
      "*",
      "DOS:NOSUCHPROGRAM.EXE /quiet",
      "*",
      "copy " + src + "\\*.txt " + dest + "\\",
  };
  hyd::TQuery query;
  RecordingHost host;
  hyd::RunOutcome outcome;
  hyd::MultiSQL(query, script, host, hyd::RunSettings{}, &outcome);
  EXPECT_EQ(outcome.ending, hyd::RunOutcome::Ending::Completed) << outcome.message.toStdString();
  // The program that does not start is reported; the run goes on.
  EXPECT_EQ(host.errors, QStringList{"DOS: \"NOSUCHPROGRAM.EXE /quiet\" could not be started."});
  EXPECT_EQ(EntriesIn(work), (QStringList{"keep.bat", "ran.txt"}));
  EXPECT_EQ(ReadFileBytes(work + "/ran.txt"), QByteArray("ran\n"));
  EXPECT_EQ(EntriesIn(dest), (QStringList{"Notes.TXT", "Report.txt"}));
  EXPECT_EQ(host.copyCaptions, QStringList{"VT COPY"});
}

TEST(CommandsInARun, LostFileIsReportedAndTheRunGoesOn) {
  const QString src = FreshDir(QStringLiteral("Source"));
  const QString work = FreshDir(QStringLiteral("Work"));
  WriteFileBytes(src + "/A.TXT", "a");
  const QStringList script = {
      "COPY " + src + "\\MISSING.TXT " + work + "\\",
      "*",
      "DOS:touch \"" + work + "/after.txt\"",
  };
  hyd::TQuery query;
  RecordingHost host;
  hyd::RunOutcome outcome;
  hyd::MultiSQL(query, script, host, hyd::RunSettings{}, &outcome);
  EXPECT_EQ(outcome.ending, hyd::RunOutcome::Ending::Completed) << outcome.message.toStdString();
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().contains(QLatin1String("MISSING.TXT")));
  EXPECT_TRUE(QFileInfo::exists(work + "/after.txt"));
}

TEST(CommandsInARun, OneNameCopyLineEndsTheRunNamingTheLine) {
  const QString work = FreshDir(QStringLiteral("Work"));
  const QStringList script = {
      "COPY " + work + "\\A.TXT",
      "*",
      "DOS:touch \"" + work + "/after.txt\"",
  };
  hyd::TQuery query;
  RecordingHost host;
  hyd::RunOutcome outcome;
  EXPECT_THROW(hyd::MultiSQL(query, script, host, hyd::RunSettings{}, &outcome), hyd::ScriptError);
  EXPECT_EQ(outcome.ending, hyd::RunOutcome::Ending::Exception);
  EXPECT_TRUE(outcome.message.contains(QLatin1String("A.TXT"))) << outcome.message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(work + "/after.txt"));
}
