// The window's choice of billing data (see datasource.h).
#include "datasource.h"

#include "db/aliasfile.h"
#include "db/aliasprobe.h"
#include "db/paradox_import.h"
#include "foundation/errors.h"
#include "foundation/texts.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace hyd {

namespace {

// Turns a DataSourceChoice into the HYD and HYD-TEMP alias descriptions and back. It also merges a
// choice with the session's other aliases, so the choice can be checked before SaveChoice writes
// it and makes the session reload the file. The status-bar text and the start-up reachability look
// read HYD from the session and turn any Error into text or a false answer.
const QString kBillingAlias = QStringLiteral("HYD");
const QString kScratchAlias = QStringLiteral("HYD-TEMP");
// Appended to the scratch folder, hence the leading slash.
const QString kScratchFile = QStringLiteral("/HYD-TEMP.db");

bool IsAlias(const AliasDescription& alias, const QString& name) {
  return alias.name.compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<AliasDescription> DataSourceChoice::Aliases() const {
  AliasDescription billing;
  billing.name = kBillingAlias;
  if (kind == DataKind::Paradox) {
    billing.paradoxFolder = QFileInfo(path).absoluteFilePath();
    billing.codePage = codePage;
    // A Paradox alias also carries a file: the cache location that FolderCache derives from the
    // alias name and the folder.
    billing.file = paradox::FolderCache::CacheFile(billing.name, billing.paradoxFolder);
  } else {
    billing.file = QFileInfo(path).absoluteFilePath();
  }
  AliasDescription scratch;
  scratch.name = kScratchAlias;
  scratch.file = QFileInfo(scratchFolder + kScratchFile).absoluteFilePath();
  scratch.scratch = true;
  return {billing, scratch};
}

QString DefaultScratchFolder() { return TSession::DefaultAliasFolder(); }

// Starts from the default scratch folder. A later alias with a matching name overwrites an earlier
// one, and without HYD the choice keeps the Paradox kind with an empty path. An Error keeps
// whatever was read before it.
DataSourceChoice CurrentChoice() {
  DataSourceChoice choice;
  choice.scratchFolder = DefaultScratchFolder();
  try {
    TSession& session = TSession::Instance();
    for (const QString& name : session.AliasNames()) {
      const AliasDescription alias = session.Alias(name);
      if (IsAlias(alias, kBillingAlias)) {
        choice.kind = alias.IsParadox() ? DataKind::Paradox : DataKind::Sqlite;
        choice.path = alias.IsParadox() ? alias.paradoxFolder : alias.file;
        choice.codePage = alias.codePage;
      } else if (IsAlias(alias, kScratchAlias)) {
        // The scratch folder is the directory of the alias's file.
        choice.scratchFolder = QFileInfo(alias.file).absolutePath();
      }
    }
  } catch (const Error&) {
    // An alias file that cannot be read offers an empty choice.
  }
  return choice;
}

// The choice's two aliases come first, so HYD precedes the rest. The session's own HYD and
// HYD-TEMP are skipped by name, case-insensitively.
std::vector<AliasDescription> AliasesWithChoice(const DataSourceChoice& choice) {
  std::vector<AliasDescription> aliases = choice.Aliases();
  try {
    TSession& session = TSession::Instance();
    for (const QString& name : session.AliasNames())
      if (name.compare(kBillingAlias, Qt::CaseInsensitive) != 0 && name.compare(kScratchAlias, Qt::CaseInsensitive) != 0)
        aliases.push_back(session.Alias(name));
  } catch (const Error&) {
    // The choice alone, when the others cannot be read.
  }
  return aliases;
}

// Order: the explicit file, made absolute; then the file the session's lookup found; then the
// per-user file.
QString AliasFileToWrite(const QString& explicitFile) {
  if (!explicitFile.isEmpty()) return QFileInfo(explicitFile).absoluteFilePath();
  const QString found = TSession::FoundAliasFile();
  return found.isEmpty() ? TSession::UserAliasFile() : found;
}

void SaveChoice(const DataSourceChoice& choice, const QString& aliasFile) {
  // The per-user folder is ours to make; a folder the person named must be there.
  if (choice.scratchFolder == DefaultScratchFolder()) QDir().mkpath(choice.scratchFolder);
  WriteAliasFile(aliasFile, choice.Aliases());
  TSession::Instance().LoadAliases(aliasFile);
}

QString DataSourceStatusText() {
  try {
    const AliasDescription alias = TSession::Instance().Alias(kBillingAlias);
    if (!alias.IsParadox()) return DatabaseTexts::tr("HYD: %1 (SQLite)").arg(alias.file);
    int codePage = alias.codePage;
    // Without a code page set for the alias, PROSALDO's header supplies one. If the header cannot
    // be read or gives 0, the text names only the folder.
    if (codePage == 0) {
      try {
        if (const std::optional<ProbedTable> table = AliasProbe(alias).Table(QStringLiteral("PROSALDO")))
          codePage = table->codePage;
      } catch (const Error&) {
        codePage = 0;  // the table is named by the check and the export
      }
    }
    if (codePage == 0) return DatabaseTexts::tr("HYD: %1 (Paradox)").arg(alias.paradoxFolder);
    return DatabaseTexts::tr("HYD: %1 (Paradox, %2)").arg(alias.paradoxFolder).arg(codePage);
  } catch (const Error& e) {
    return DatabaseTexts::tr("HYD: not set up (%1)").arg(e.Message());
  }
}

bool BillingDataReachable(QString& problem) {
  try {
    const AliasDescription alias = TSession::Instance().Alias(kBillingAlias);
    const AliasProbe probe(alias);
    if (!probe.Reachable()) {
      problem = probe.Problem();
      return false;
    }
    // An empty optional means the table is absent, so the location is not taken as billing data.
    if (!probe.Table(QStringLiteral("PROSALDO"))) {
      problem = alias.IsParadox()
                    ? DatabaseTexts::tr("The folder %1 holds no table PROSALDO.DB: it is not the billing program's "
                                        "data folder.")
                          .arg(alias.paradoxFolder)
                    : DatabaseTexts::tr("The database %1 holds no table PROSALDO: it is not a HYD billing database.")
                          .arg(alias.file);
      return false;
    }
    return true;
  } catch (const Error& e) {
    problem = e.Message();
    return false;
  }
}

}  // namespace hyd
