// The verb "import-paradox": converts a folder of Paradox tables into a SQLite
// database of the user's choice, for people who move their data once (a
// Paradox alias reads the folder itself). A progress bar on standard error
// when it is a terminal; a line per table on standard output (records,
// fields, warnings, or why the table was left out), and one for each ".db"
// file that is no Paradox table, which is skipped. Exit status: 0 when every
// table was converted, 1 when one or more could not be (the others are in the
// file; a table whose file name cannot be read is one of them) or the
// conversion failed, 2 for a command-line mistake.
#include "verbs.h"

#include "db/paradox.h"
#include "db/paradox_import.h"
#include "foundation/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace hyd::app {

namespace {

const char* const kUsage = QT_TRANSLATE_NOOP(
    "Console", "import-paradox FOLDER --out FILE.db [--codepage N] [--force]   convert a folder of Paradox tables into a SQLite file");

int RunImportParadox(const QStringList& arguments) {
  QStringList args = arguments;
  QString out;
  if (!TakeOption(args, QStringLiteral("--out"), out) || out.trimmed().isEmpty())
    throw UsageError{VerbTexts::tr("--out FILE.db is needed: the SQLite database to write")};
  QString value;
  int codePage = 0;
  if (TakeOption(args, QStringLiteral("--codepage"), value)) {
    bool ok = false;
    codePage = value.toInt(&ok);
    if (!ok || !paradox::KnownCodePage(codePage))
      throw UsageError{VerbTexts::tr("--codepage needs a known code page such as 852 or 1250, not '%1'").arg(value)};
  }
  const bool force = TakeSwitch(args, QStringLiteral("--force"));
  if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
    throw UsageError{args.isEmpty() ? VerbTexts::tr("the folder of Paradox tables is missing")
                                    : VerbTexts::tr("unknown argument '%1'").arg(args.value(args.size() > 1 ? 1 : 0))};
  const QString folder = args.first();

  QTextStream stdOut(stdout);
  QTextStream stdErr(stderr);
  const bool bar = isatty(fileno(stderr)) != 0;
  bool barShown = false;
  auto clearBar = [&] {
    if (!barShown) return;
    stdErr << "\r\033[K";
    stdErr.flush();
    barShown = false;
  };
  int lastPercent = -1;
  auto progress = [&](int table, int tables, const QString& name, qint64 rows, qint64 records) {
    if (!bar) return;
    const int percent = records > 0 ? static_cast<int>(100 * rows / records) : 100;
    if (percent == lastPercent && rows != 0 && rows != records) return;
    lastPercent = percent;
    constexpr int kWidth = 30;
    const int filled = kWidth * percent / 100;
    stdErr << "\r\033[K" << table << "/" << tables << " " << name << " [" << QString(filled, QLatin1Char('#'))
           << QString(kWidth - filled, QLatin1Char(' ')) << "] " << rows << "/" << records;
    stdErr.flush();
    barShown = true;
  };
  try {
    const std::vector<paradox::TableImport> imports =
        paradox::ImportFolder(folder, out, codePage, force, progress);
    clearBar();
    int failed = 0;
    int tables = 0;
    qint64 rows = 0;
    for (const paradox::TableImport& t : imports) {
      if (t.notATable) {  // a file that only carries the ending, such as Thumbs.db
        stdOut << QCoreApplication::translate("import-paradox", "%1: skipped: %2").arg(t.table, t.error) << "\n";
        continue;
      }
      ++tables;
      if (!t.error.isEmpty()) {
        ++failed;
        stdOut << t.table << ": not converted: " << t.error << "\n";
        continue;
      }
      rows += t.result.rows;
      stdOut << t.table << ": " << t.result.rows << " records, " << t.result.fields << " fields";
      if (!t.result.warnings.isEmpty()) stdOut << "; warning: " << t.result.warnings.join(QStringLiteral("; "));
      stdOut << "\n";
    }
    stdOut << VerbTexts::tr("Converted %1 of %2 tables (%3 records) into %4")
                  .arg(tables - failed)
                  .arg(tables)
                  .arg(rows)
                  .arg(QDir::toNativeSeparators(QFileInfo(out).absoluteFilePath()))
           << "\n";
    stdOut.flush();
    if (failed > 0) {
      stdErr << "hyd_to_ledgra import-paradox: "
             << VerbTexts::tr("%1 tables could not be converted (see above)").arg(failed) << "\n";
      return 1;
    }
    return 0;
  } catch (const Error& e) {
    clearBar();
    stdOut.flush();
    stdErr << "hyd_to_ledgra import-paradox: " << e.Message() << "\n";
    return 1;
  }
}

const VerbRegistration registration{"import-paradox", kUsage, &RunImportParadox};

}  // namespace

}  // namespace hyd::app
