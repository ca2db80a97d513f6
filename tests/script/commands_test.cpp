// Commands outside the database: the copy line, "DELETE FILES ON DIR" and "DOS:".
// Plan: the copy line's steps on their own (upper-casing, ":EXE:", ":HYD:"
// twice, "<HTMLPATH>" with its folders, source and target split, one-name and
// empty-HTMLPATH errors); the copy line end to end on a mixed-case tree under
// an upper-cased line, through the run and in a dry run; the delete-files
// statement's folder text and effect; the program statement's command text,
// a real program waited for, shell built-ins, and a missing program.
#include "copytesthelpers.h"
#include "testsupport.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "script/commands.h"
#include "script/scriptrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using hyd::CopyLineParts;
using hyd::PrepareCopyLine;
using hyd::test::FreshDir;
using hyd::test::ReadFileBytes;
using hyd::test::RecordingHost;
using hyd::test::WriteFileBytes;

namespace {

QStringList EntriesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A program folder as ProgramDir gives it, with a mixed-case "Www-Sql" folder.
QString MakeProgramDir() {
  const QString dir = FreshDir(QStringLiteral("Program")) + "/";
  WriteFileBytes(dir + "Www-Sql/Data.txt", "data");
  WriteFileBytes(dir + "Www-Sql/Other.Txt", "other");
  WriteFileBytes(dir + "Www-Sql/skip.sql", "skip");
  return dir;
}

}  // namespace

// Each case goes through PrepareCopyLine with an empty HTMLPATH. Source and target are the first
// two names after COPY. Text after the target, such as "more words", is ignored.
TEST(CopyLine, SourceAndTarget) {
  const QString programDir = QStringLiteral("/opt/Hyd Prog/");
  struct Case {
    QString line;
    QString source;
    QString target;
  };
  // The program folder holds a blank, yet the expected source keeps the whole folder text. The
  // blank in the inserted folder therefore never splits the source name.
  const Case cases[] = {
      {"COPY C:\\A\\*.TXT C:\\B\\", "C:\\A\\*.TXT", "C:\\B\\"},
      // Names keep their case; ":EXE:", ":HYD:" and "<HTMLPATH>" are found in any case.
      {"copy a.txt b.txt", "a.txt", "b.txt"},
      {"   Copy   :exe:www-sql\\data.txt   out\\  more words", programDir + "www-sql\\data.txt", "out\\"},
      {"COPY :hyd:A.TXT :HYD:B.TXT", "A.TXT", "B.TXT"},
      {"COPY :HYD::HYD::HYD:A B", ":HYD:A", "B"},  // ":HYD:" is deleted twice, no more
      {"COPY :EXE:A :EXE:B", programDir + "A", ":EXE:B"},  // only the first ":EXE:"
      {"COPY\tA.TXT\tB.TXT", "A.TXT", "B.TXT"},
      {"COPY čáp.txt Ďábel", "čáp.txt", "Ďábel"},
      // The names follow the word COPY wherever it stands, also behind a ";".
      {";COPY src/keep.txt dst/x.txt", "src/keep.txt", "dst/x.txt"},
      {"   ; Copy a b", "a", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    // None of these lines holds "<HTMLPATH>", so the empty third argument (the HTML path) is never
    // used.
    const CopyLineParts parts = PrepareCopyLine(c.line, programDir, QString());
    EXPECT_EQ(parts.source, c.source);
    EXPECT_EQ(parts.target, c.target);
  }
}

// Lines with fewer than two names, and a "<HTMLPATH>" line with an empty HTML path, must throw a
// ScriptError. Its message must quote the line exactly as written.
TEST(CopyLine, LinesThatCannotBeRunNameTheLine) {
  struct Case {
    QString line;
  };
  // "COPY A.TXT    " shows that trailing blanks do not count as a second name. The last case fails
  // only because the HTML path passed is empty.
  const Case cases[] = {{"COPY ONLYONE"}, {"COPY"}, {"COPY A.TXT    "}, {"   copy"}, {"COPY <HTMLPATH>X.HTML Y"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    try {
      PrepareCopyLine(c.line, QStringLiteral("/p/"), QString());
      ADD_FAILURE() << "no error";
    } catch (const hyd::ScriptError& e) {
      EXPECT_TRUE(e.Message().contains(c.line)) << e.Message().toStdString();
    }
  }
}

// The HTML path mixes "/" with a trailing backslash. It is inserted into the source text as given,
// while its folder is made on disk.
TEST(CopyLine, HtmlPathIsInsertedAndItsFoldersCreated) {
  const QString base = FreshDir(QStringLiteral("html"));
  const QString htmlPath = base + "/Site\\";
  const CopyLineParts parts = PrepareCopyLine(QStringLiteral("copy :hyd:<htmlpath>index.html <HTMLPATH>Copy\\"),
                                              QStringLiteral("/p/"), htmlPath);
  // ":hyd:" is removed and the lower-case "<htmlpath>" is replaced, so the source is the HTML path
  // followed by "index.html".
  EXPECT_EQ(parts.source, htmlPath + "index.html");
  EXPECT_EQ(parts.target, QStringLiteral("<HTMLPATH>Copy\\"));  // only the first occurrence
  EXPECT_EQ(EntriesIn(base), QStringList{"Site"});  // case kept
  // Making the HTML folder also makes an "images" folder inside it.
  EXPECT_EQ(EntriesIn(base + "/Site"), QStringList{"images"});

  // An existing folder is used as it is.
  EXPECT_NO_THROW(PrepareCopyLine(QStringLiteral("COPY <HTMLPATH>A B"), QStringLiteral("/p/"), htmlPath));
  // One level only: the parent must exist.
  const QString deep = base + "/missing/Site\\";
  try {
    PrepareCopyLine(QStringLiteral("COPY <HTMLPATH>A B"), QStringLiteral("/p/"), deep);
    ADD_FAILURE() << "no error";
  } catch (const hyd::Error& e) {
    EXPECT_TRUE(e.Message().contains(QLatin1String("missing/Site"))) << e.Message().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(base + "/missing"));
}

// Each line is written in a case different from the files on disk. A name in any case must still
// find the mixed-case file, and a new target folder must be made in the case the line gives.
TEST(CopyLine, NamesInAnyCaseFindMixedCaseFilesAndNewFoldersKeepTheirCase) {
  // %1 is the program folder written out.
  struct Case {
    const char* line;
    bool ok;
    QStringList outFiles;  // in <program>/OUT
    const char* reported;
  };
  const Case cases[] = {
      {"copy :EXE:WWW-SQL\\*.TXT %1OUT\\", true, {"Data.txt", "Other.Txt"}, nullptr},
      {"COPY :EXE:www-sql\\data.txt %1OUT\\", true, {"Data.txt"}, nullptr},
      {"copy %1www-sql\\data.txt :EXE:OUT\\", true, {"Data.txt"}, nullptr},
      {"COPY :EXE:WWW-SQL\\NONE.TXT %1OUT\\", false, {}, "NONE.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const QString programDir = MakeProgramDir();
    RecordingHost host;
    const QString line = QString::fromLatin1(c.line).arg(programDir);
    EXPECT_EQ(hyd::ExecuteCopyLine(host, line, programDir, QString()), c.ok);
    // Every call, whether it succeeds or fails, shows exactly one copy caption, "VT COPY", on the
    // host.
    EXPECT_EQ(host.copyCaptions, QStringList{"VT COPY"});
    if (!c.outFiles.isEmpty()) {
      // OUT is made in upper case as the line writes it. Copied files keep their source case;
      // "skip.sql" is absent because it does not match "*.TXT".
      EXPECT_EQ(EntriesIn(programDir + "OUT"), c.outFiles);
      EXPECT_EQ(ReadFileBytes(programDir + "OUT/Data.txt"), QByteArray("data"));
    }
    if (c.reported) {
      ASSERT_EQ(host.errors.size(), 1);
      EXPECT_TRUE(host.errors.first().contains(QString::fromLatin1(c.reported)));
    } else {
      EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join("\n").toStdString();
    }
  }
}

// The run overload of ExecuteCopyLine takes the program folder and the HTML path from the run, so
// the line itself holds neither.
TEST(CopyLine, ThroughTheRunWithItsHtmlPathAndProgramDir) {
  struct Case {
    bool dryRun;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.dryRun);
    const QString programDir = MakeProgramDir();
    hyd::TQuery query;
    RecordingHost host;
    hyd::ScriptRun run(query, host);
    run.programDir = programDir;
    run.settings.dryRun = c.dryRun;
    run.options.htmlPath = programDir + "Web\\";
    // The call reports success in a dry run as well.
    EXPECT_TRUE(hyd::ExecuteCopyLine(run, QStringLiteral("COPY :EXE:WWW-SQL\\Data.txt <HTMLPATH>")));
    EXPECT_EQ(QFileInfo::exists(programDir + "Web/Data.txt"), !c.dryRun);
    // In a dry run the "images" folder is not made either, so even the HTML folder's creation is
    // skipped.
    EXPECT_EQ(QFileInfo::exists(programDir + "Web/images"), !c.dryRun);
    EXPECT_TRUE(host.errors.isEmpty());
  }
}

TEST(DeleteFilesStatement, FolderText) {
  struct Case {
    QString line;
    QString folder;
  };
  // Trailing blanks are trimmed while a trailing backslash is kept. A folder text of 300 letters
  // comes back cut to 254.
  const Case cases[] = {
      {"DELETE FILES ON DIR C:\\TEMP\\", "C:\\TEMP\\"},
      {"delete files on dir   /tmp/x  ", "/tmp/x"},
      {"  DELETE FILES ON DIR C:\\TEMP", "C:\\TEMP"},  // the text after the keyword, wherever it starts
      {"DELETE FILES ON DIR " + QString(300, QLatin1Char('a')), QString(254, QLatin1Char('a'))},
  };
  for (const Case& c : cases) EXPECT_EQ(hyd::DeleteFilesFolder(c.line), c.folder) << c.line.toStdString();
}

TEST(DeleteFilesStatement, EmptiesTheFolderButKeepsBatchFilesAndSubFolders) {
  struct Case {
    const char* prefix;
    const char* suffix;
  };
  // Whatever follows the folder (three backslashes, nothing, or a slash with blanks) must still
  // lead to the same folder being emptied.
  const Case cases[] = {
      {"DELETE FILES ON DIR ", "\\\\\\"},
      {"delete files on dir ", ""},
      {"   DELETE FILES ON DIR  ", "/  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    const QString dir = FreshDir(QStringLiteral("Temp"));
    // ".PIF" and ".bat" files survive in either case; "B.TXT" and "a.html" are deleted. The file
    // in "Sub" checks that subfolders are left alone.
    for (const char* name : {"a.html", "B.TXT", "start.bat", "LINK.PIF"}) WriteFileBytes(dir + "/" + name, "x");
    WriteFileBytes(dir + "/Sub/keep.txt", "x");
    hyd::TQuery query;
    RecordingHost host;
    hyd::ScriptRun run(query, host);
    hyd::ExecuteDeleteFilesStatement(run, QString::fromLatin1(c.prefix) + dir + QString::fromLatin1(c.suffix));
    // EntriesIn sorts by name with case counting, so "LINK.PIF" and "Sub" come before "start.bat".
    EXPECT_EQ(EntriesIn(dir), (QStringList{"LINK.PIF", "Sub", "start.bat"}));
    EXPECT_TRUE(QFileInfo::exists(dir + "/Sub/keep.txt"));
  }
}

TEST(DeleteFilesStatement, DryRunDeletesNothing) {
  const QString dir = FreshDir(QStringLiteral("Temp"));
  WriteFileBytes(dir + "/a.txt", "x");
  hyd::TQuery query;
  RecordingHost host;
  hyd::ScriptRun run(query, host);
  run.settings.dryRun = true;
  hyd::ExecuteDeleteFilesStatement(run, "DELETE FILES ON DIR " + dir);
  EXPECT_EQ(EntriesIn(dir), QStringList{"a.txt"});
}

// The "DOS:" prefix is found in any case and the rest is trimmed. A bare "DOS:" gives an empty
// command, and 300 letters are cut to 255, one more than the delete-files folder allows.
TEST(ProgramStatement, CommandText) {
  struct Case {
    QString line;
    QString command;
  };
  const Case cases[] = {
      {"DOS:  echo hi  ", "echo hi"},
      {"dos:x.exe /a", "x.exe /a"},
      {"DOS:", ""},
      {"DOS:" + QString(300, QLatin1Char('a')), QString(255, QLatin1Char('a'))},
  };
  for (const Case& c : cases) EXPECT_EQ(hyd::ProgramStatementCommand(c.line), c.command) << c.line.toStdString();
}

TEST(ProgramStatement, RunsAndWaits) {
  // The folder name holds a blank, so every case quotes the marker path.
  const QString dir = FreshDir(QStringLiteral("dos dir"));
  const QString marker = dir + "/marker.txt";
  struct Case {
    const char* name;
    QString line;
    int exitCode;
    const char* markerText;  // expected content of the marker file afterwards (nullptr: none)
  };
  // The expected exit code is -1 when the program cannot be started at all. Missing paths and
  // commands run through the shell give 127.
  const Case cases[] = {
      // A real program; the file appears only after a pause, so it proves the wait.
      {"program waited for", "DOS:sh -c \"sleep 0.3; echo done > '" + marker + "'\"", 0, "done\n"},
      {"program with an argument holding a blank", "DOS:touch \"" + marker + "\"", 0, ""},
      {"shell built-ins", "DOS:cd / && pwd > '" + marker + "'", 0, "/\n"},
      {"a redirection", "DOS:echo hello > '" + marker + "'", 0, "hello\n"},
      {"exit code of a built-in", "DOS:exit 3", 3, nullptr},
      {"missing program file", "DOS:NOSUCHPROGRAM.EXE /x", -1, nullptr},
      {"missing program path", "DOS:" + dir + "/no-such-tool", 127, nullptr},
      {"missing command through the shell", "DOS:no_such_command_xyz", 127, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The marker is removed before each case, so whether it exists afterwards depends on that case
    // alone.
    QFile::remove(marker);
    EXPECT_EQ(hyd::ExecuteProgramStatement(c.line, QString()), c.exitCode);
    if (c.markerText) {
      ASSERT_TRUE(QFileInfo::exists(marker));
      EXPECT_EQ(ReadFileBytes(marker), QByteArray(c.markerText));
    } else {
      EXPECT_FALSE(QFileInfo::exists(marker));
    }
  }
}

// Through the run, failures are sent to the host's errors instead of being thrown. The last part
// shows that a dry run skips the command and that clearing dryRun on the same run makes it run.
TEST(ProgramStatement, ThroughTheRunAFailedCommandIsReportedAndTheRunGoesOn) {
  const QString dir = FreshDir(QStringLiteral("dos"));
  hyd::TQuery query;
  RecordingHost host;
  hyd::ScriptRun run(query, host);
  EXPECT_NO_THROW(hyd::ExecuteProgramStatement(run, QStringLiteral("DOS:NOSUCHPROGRAM.EXE")));
  EXPECT_NO_THROW(hyd::ExecuteProgramStatement(run, QStringLiteral("DOS:exit 4")));
  EXPECT_EQ(host.errors, (QStringList{QStringLiteral("DOS: \"NOSUCHPROGRAM.EXE\" could not be started."),
                                      QStringLiteral("DOS: \"exit 4\" ended with exit code 4.")}));

  run.settings.dryRun = true;
  hyd::ExecuteProgramStatement(run, "DOS:touch \"" + dir + "/made\"");
  EXPECT_FALSE(QFileInfo::exists(dir + "/made"));
  run.settings.dryRun = false;
  hyd::ExecuteProgramStatement(run, "DOS:touch \"" + dir + "/made\"");
  EXPECT_TRUE(QFileInfo::exists(dir + "/made"));
}
