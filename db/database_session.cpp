// TSession: the alias table and the working directories of the database layer.
// Aliases come from an INI file ("aliases.ini"): one section per alias with a
// "path=" entry (a SQLite file) or a "paradox=" entry (a folder of Paradox
// tables, with an optional "codepage=" and "codepage.TABLE=" per table),
// relative paths counted from the file's folder, and an optional "scratch=yes|no" (default yes for HYD-TEMP, no otherwise). The file is the
// one given to LoadAliases (--aliases FILE), else the one named by
// HYD_TO_LEDGRA_ALIASES, else aliases.ini beside the program, else the
// per-user one the window's settings write (UserAliasFile()); without any,
// "HYD" and "HYD-TEMP" are HYD.db and HYD-TEMP.db in DefaultAliasFolder().
// Two aliases on one database file (the file itself: hard links and symlinks
// are seen through) are refused: a scratch alias on the billing file would let
// the export's DROP TABLE remove the billing tables. So is a database file
// inside a Paradox alias's folder, which the program never writes.
//
// The section "[JOURNAL]" is no alias: its "path=" names a shared export journal,
// which may be no alias's database file.
//
// The session also tells the write guard which files no output may land on
// (ProtectedDatabaseFiles).
#include "database.h"

#include "foundation/environment.h"
#include "database_sqlite.h"
#include "foundation/userfolders.h"
#include "foundation/writetarget.h"
#include "paradox.h"
#include "paradox_import.h"
#include "scratchlock.h"
#include "sqldialect.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

#include <sqlite3.h>

namespace hyd {

namespace {

const char* const kAliasesVariable = "HYD_TO_LEDGRA_ALIASES";
const QString kScratchAliasName = QStringLiteral("HYD-TEMP");

QString ProgramFolder() {
  QString dir = Vtconst().ProgramDir;
  if (dir.isEmpty() && QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  return dir;
}

QString ResolvePath(const QString& path, const QString& baseFolder) {
  QString p = path;
  if (p == QLatin1String("~") || p.startsWith(QLatin1String("~/"))) p = QDir::homePath() + p.mid(1);
  if (QFileInfo(p).isRelative()) p = baseFolder + QLatin1Char('/') + p;
  return QDir::cleanPath(QFileInfo(p).absoluteFilePath());
}

// An alias's description with the defaults that depend on its name only.
AliasDescription DefaultDescription(const QString& name, const QString& file) {
  AliasDescription alias;
  alias.name = name;
  alias.file = file;
  alias.scratch = name.compare(kScratchAliasName, Qt::CaseInsensitive) == 0;
  return alias;
}


// One alias section being read: what its entries set, and where.
struct AliasSection {
  AliasDescription alias;
  int line = 0;          // the "[ALIAS]" line
  int pathLine = 0;      // of "path=", 0 when absent
  int paradoxLine = 0;   // of "paradox=", 0 when absent
  int codePageLine = 0;  // of "codepage=", 0 when absent
  bool hasScratch = false;
};

bool ReadYesNo(const QString& value, bool& result) {
  static const QStringList yes{QStringLiteral("yes"), QStringLiteral("true"), QStringLiteral("on"), QStringLiteral("1")};
  static const QStringList no{QStringLiteral("no"), QStringLiteral("false"), QStringLiteral("off"), QStringLiteral("0")};
  if (yes.contains(value, Qt::CaseInsensitive)) {
    result = true;
    return true;
  }
  if (no.contains(value, Qt::CaseInsensitive)) {
    result = false;
    return true;
  }
  return false;
}

// A line of an alias file as INI users expect: a ";" or "#" at its start, or
// after a blank, starts a comment; blanks around what remains are no part of
// it. A value in double quotes is taken as it stands between them ("a;b.db"),
// and only a comment may follow it. False when a quote is not closed or
// something else follows it.
bool WithoutComment(const QString& text, QString& kept) {
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(QLatin1Char('"'))) {
    const qsizetype close = trimmed.indexOf(QLatin1Char('"'), 1);
    if (close < 0) return false;
    const QString after = trimmed.mid(close + 1).trimmed();
    if (!after.isEmpty() && !after.startsWith(QLatin1Char(';')) && !after.startsWith(QLatin1Char('#'))) return false;
    kept = trimmed.mid(1, close - 1);
    return true;
  }
  qsizetype end = trimmed.size();
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed.at(i);
    if ((c == QLatin1Char(';') || c == QLatin1Char('#')) && (i == 0 || trimmed.at(i - 1).isSpace())) {
      end = i;
      break;
    }
  }
  kept = trimmed.left(end).trimmed();
  return true;
}

// Why a path= or paradox= value does not look like the path it must be, ""
// when it does.
QString PathComplaint(const AliasSection& section, const QString& entry, const QString& value, bool folder) {
  for (const QChar c : value)
    if (c.category() == QChar::Other_Control)
      return DatabaseTexts::tr("the %1 of alias %2 holds a control character, which no file name has").arg(entry, section.alias.name);
  if (folder) return {};
  if (value.endsWith(QLatin1Char('/')) || value.endsWith(QLatin1Char('\\')))
    return DatabaseTexts::tr("the path \"%1\" of alias %2 names a folder, not a database file").arg(value, section.alias.name);
  return {};
}

// One "name=value" entry of a section. Returns the complaint for a value it
// cannot take, "" when the entry is read; names it does not know are kept for
// later use and pass. A new entry of the alias description is one more branch here.
QString ReadAliasEntry(AliasSection& section, int line, const QString& name, const QString& value,
                       const QString& baseFolder) {
  if (name.compare(QLatin1String("path"), Qt::CaseInsensitive) == 0) {
    if (value.isEmpty()) return DatabaseTexts::tr("the path of alias %1 is empty").arg(section.alias.name);
    if (section.paradoxLine)
      return DatabaseTexts::tr("alias %1 names both a Paradox folder (\"paradox=\") and a database file (\"path=\")")
          .arg(section.alias.name);
    if (const QString complaint = PathComplaint(section, QStringLiteral("path"), value, false); !complaint.isEmpty())
      return complaint;
    section.alias.file = ResolvePath(value, baseFolder);
    if (QFileInfo(section.alias.file).isDir())
      return DatabaseTexts::tr("the path \"%1\" of alias %2 names a folder, not a database file").arg(value, section.alias.name);
    section.pathLine = line;
    return {};
  }
  if (name.compare(QLatin1String("paradox"), Qt::CaseInsensitive) == 0) {
    if (value.isEmpty()) return DatabaseTexts::tr("the path of alias %1 is empty").arg(section.alias.name);
    if (section.pathLine)
      return DatabaseTexts::tr("alias %1 names both a database file (\"path=\") and a Paradox folder (\"paradox=\")")
          .arg(section.alias.name);
    if (const QString complaint = PathComplaint(section, QStringLiteral("Paradox folder"), value, true); !complaint.isEmpty())
      return complaint;
    section.alias.paradoxFolder = ResolvePath(value, baseFolder);
    section.paradoxLine = line;
    return {};
  }
  // "codepage=N" for the folder, "codepage.TABLE=N" for one of its tables.
  if (name.startsWith(QLatin1String("codepage"), Qt::CaseInsensitive)) {
    QString table = name.mid(8);
    if (!table.isEmpty() && !table.startsWith(QLatin1Char('.'))) return {};
    table = table.mid(1).trimmed();
    if (table.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) table.chop(3);
    if (name.size() > 8 && table.isEmpty()) return QCoreApplication::translate("Aliases", "\"%1\" names no table").arg(name);
    bool ok = false;
    const int codePage = value.toInt(&ok);
    if (!ok || !paradox::KnownCodePage(codePage))
      return DatabaseTexts::tr("the code page \"%1\" of alias %2 is not known (for example 852, 1250, 437, 850)")
          .arg(value, section.alias.name);
    if (table.isEmpty())
      section.alias.codePage = codePage;
    else
      section.alias.tableCodePages[table.toUpper()] = codePage;
    section.codePageLine = line;
    return {};
  }
  if (name.compare(QLatin1String("scratch"), Qt::CaseInsensitive) == 0) {
    if (!ReadYesNo(value, section.alias.scratch))
      return DatabaseTexts::tr("scratch= of alias %1 takes yes or no, not \"%2\"").arg(section.alias.name, value);
    section.hasScratch = true;
    return {};
  }
  return {};
}

// The rules between the aliases of a file, once all are read: no two on one
// database file (by the file's identity), no database file inside a Paradox
// alias's folder. Returns the complaint and the line it belongs to.
QString CrossAliasComplaint(const std::map<QString, AliasSection>& sections, int& line) {
  std::map<QString, const AliasSection*> byFile;
  for (const auto& [key, read] : sections) {
    const auto [other, added] = byFile.emplace(FileIdentityKey(read.alias.file), &read);
    if (added) continue;
    const AliasSection& first = other->second->line < read.line ? *other->second : read;
    const AliasSection& second = other->second->line < read.line ? read : *other->second;
    line = second.line;
    return QStringLiteral("aliases %1 (line %2) and %3 (line %4) name the same database file %5; "
                          "give each alias a file of its own")
        .arg(first.alias.name).arg(first.line).arg(second.alias.name).arg(second.line).arg(read.alias.file);
  }
  for (const auto& [key, read] : sections) {
    if (read.alias.IsParadox()) continue;
    for (const auto& [otherKey, paradox] : sections) {
      if (!paradox.alias.IsParadox() || !IsInsideFolder(read.alias.file, paradox.alias.paradoxFolder)) continue;
      line = read.pathLine;
      return DatabaseTexts::tr("the database file %1 of alias %2 lies inside the Paradox folder %3 of alias %4, where the program "
                "writes nothing; give it a file elsewhere")
          .arg(read.alias.file, read.alias.name, paradox.alias.paradoxFolder, paradox.alias.name);
    }
  }
  return {};
}

// The section "[JOURNAL]" is no alias: its "path=" names the export journal
// shared by the users of the alias file.
const QString kJournalSection = QStringLiteral("JOURNAL");

// Reads an alias file: "[ALIAS]" sections with "path=" or "paradox=" (and
// "codepage="), and "scratch=" entries, and the export journal's "[JOURNAL]"
// "path=" into `journal`; ";" and "#" start comments at the start of a line or
// after a blank. See CrossAliasComplaint for the rules between aliases.
std::map<QString, AliasDescription> ReadAliasFile(const QString& iniFile, QString& journal) {
  const QFileInfo info(iniFile);
  if (!info.exists()) throw DatabaseError(DatabaseTexts::tr("The alias file %1 does not exist.").arg(iniFile));
  try {
    RequireRegularFile(info.absoluteFilePath(), DatabaseTexts::tr("the alias file"));
  } catch (const Error& e) {
    throw DatabaseError(e.Message());
  }
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly))
    throw DatabaseError(DatabaseTexts::tr("The alias file %1 cannot be read: %2.").arg(iniFile, file.errorString()));
  QString text = QString::fromUtf8(file.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

  std::map<QString, AliasSection> sections;  // key: upper-case alias
  AliasSection* section = nullptr;
  int journalLine = 0;  // of "[JOURNAL]", 0 when absent
  bool inJournal = false;
  journal.clear();
  const QStringList lines = text.split(QLatin1Char('\n'));
  auto fail = [&](int line, const QString& what) {
    throw DatabaseError(DatabaseTexts::tr("The alias file %1, line %2: %3.").arg(info.absoluteFilePath()).arg(line).arg(what));
  };
  for (int i = 0; i < lines.size(); ++i) {
    const QString whole = lines.at(i).trimmed();
    if (whole.isEmpty() || whole.startsWith(QLatin1Char(';')) || whole.startsWith(QLatin1Char('#'))) continue;
    if (whole.startsWith(QLatin1Char('['))) {
      QString line;
      WithoutComment(whole, line);
      if (!line.endsWith(QLatin1Char(']'))) fail(i + 1, DatabaseTexts::tr("\"%1\" is not a section \"[ALIAS]\"").arg(line));
      const QString name = line.mid(1, line.size() - 2).trimmed();
      if (name.isEmpty()) fail(i + 1, DatabaseTexts::tr("the alias name is empty"));
      inJournal = name.compare(kJournalSection, Qt::CaseInsensitive) == 0;
      if (inJournal) {
        if (journalLine)
          fail(i + 1, DatabaseTexts::tr("the section [%1] is there twice (first at line %2)").arg(name).arg(journalLine));
        journalLine = i + 1;
        section = nullptr;
        continue;
      }
      const QString key = name.toUpper();
      if (sections.count(key))
        fail(i + 1, DatabaseTexts::tr("alias %1 is defined twice (first at line %2)").arg(name).arg(sections[key].line));
      section = &sections[key];
      section->alias = DefaultDescription(name, QString());
      section->line = i + 1;
      continue;
    }
    const QString& line = whole;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) fail(i + 1, DatabaseTexts::tr("\"%1\" is neither a section nor a \"name=value\" entry").arg(line));
    if (!section && !inJournal) fail(i + 1, DatabaseTexts::tr("an entry stands before the first \"[ALIAS]\" section"));
    QString value;
    if (!WithoutComment(line.mid(eq + 1), value))
      fail(i + 1, DatabaseTexts::tr("the value of \"%1\" opens a double quote that is not closed, or more follows it than a comment")
                      .arg(line.left(eq).trimmed()));
    if (inJournal) {
      if (line.left(eq).trimmed().compare(QLatin1String("path"), Qt::CaseInsensitive) != 0) continue;
      if (value.isEmpty()) fail(i + 1, DatabaseTexts::tr("the path of the export journal is empty"));
      journal = ResolvePath(value, info.absolutePath());
      continue;
    }
    const QString complaint = ReadAliasEntry(*section, i + 1, line.left(eq).trimmed(), value, info.absolutePath());
    if (!complaint.isEmpty()) fail(i + 1, complaint);
  }

  for (auto& [key, read] : sections) {
    if (!read.pathLine && !read.paradoxLine)
      fail(read.line, DatabaseTexts::tr("alias %1 has no \"path=\" or \"paradox=\" entry").arg(read.alias.name));
    if (read.codePageLine && !read.paradoxLine)
      fail(read.codePageLine, DatabaseTexts::tr("\"codepage=\" of alias %1 applies only to a Paradox folder (\"paradox=\")")
                                  .arg(read.alias.name));
    if (read.alias.IsParadox()) read.alias.file = paradox::FolderCache::CacheFile(read.alias.name, read.alias.paradoxFolder);
  }
  int line = 0;
  if (const QString complaint = CrossAliasComplaint(sections, line); !complaint.isEmpty()) fail(line, complaint);
  if (journalLine && journal.isEmpty()) fail(journalLine, DatabaseTexts::tr("the section [JOURNAL] has no \"path=\" entry"));
  for (const auto& [key, read] : sections) {
    if (journal.isEmpty() || !SameFile(journal, read.alias.file)) continue;
    fail(journalLine, DatabaseTexts::tr("the export journal %1 is the database file of alias %2 (line %3); "
                                     "give the journal a file of its own")
                          .arg(journal, read.alias.name).arg(read.line));
  }
  std::map<QString, AliasDescription> aliases;
  for (const auto& [key, read] : sections) aliases[key] = read.alias;
  return aliases;
}

}  // namespace

struct TSession::Private {
  bool loaded = false;
  bool direct = false;  // aliases set one by one (SetAlias), no file
  QString source;  // alias file, or "" for the defaults
  std::map<QString, AliasDescription> aliases;  // key: upper-case alias
  QString journal;  // the export journal named by the alias file, "" for the default
  QString journalSet;  // named by SetJournalFile; kept until ResetAliases
  QString privateDir;
  QString netFileDir;

  void EnsureLoaded() {
    if (loaded) return;
    const QString found = TSession::FoundAliasFile();
    if (!found.isEmpty()) {
      if (!QFileInfo::exists(found))  // only a file named by the variable may be missing here
        throw DatabaseError(DatabaseTexts::tr("The alias file %1 named by %2 does not exist.")
                                .arg(found, QLatin1String(kAliasesVariable)));
      Load(found);
      return;
    }
    aliases.clear();
    journal.clear();
    direct = false;
    const QString folder = DefaultAliasFolder();
    for (const QString& name : {QStringLiteral("HYD"), QStringLiteral("HYD-TEMP")})
      aliases[name] = DefaultDescription(name, folder + QLatin1Char('/') + name + QStringLiteral(".db"));
    source.clear();
    loaded = true;
  }

  void Load(const QString& iniFile) {
    QString named;
    aliases = ReadAliasFile(iniFile, named);
    journal = named;
    source = QFileInfo(iniFile).absoluteFilePath();
    direct = false;
    loaded = true;
  }
};

namespace {

// The files of the database layer that no output of the program may land on
// (the write guard asks at every check): each alias's database file and the
// SQLite journals beside it, a scratch database's lock, a Paradox alias's
// cache and folder. An alias table that cannot be loaded names none.
QList<ProtectedPath> ProtectedDatabaseFiles() {
  QList<ProtectedPath> paths;
  TSession& session = TSession::Instance();
  std::vector<AliasDescription> aliases;
  try {
    for (const QString& name : session.AliasNames()) aliases.push_back(session.Alias(name));
  } catch (const Error&) {
    return paths;
  }
  for (const AliasDescription& alias : aliases) {
    if (alias.IsParadox()) {
      paths.append({alias.paradoxFolder, DatabaseTexts::tr("the Paradox folder of alias %1").arg(alias.name), true});
      paths.append({alias.file, DatabaseTexts::tr("the Paradox cache of alias %1").arg(alias.name), false});
    } else {
      paths.append({alias.file, DatabaseTexts::tr("the database file of alias %1").arg(alias.name), false});
    }
    for (const char* journal : {"-journal", "-wal", "-shm"})
      paths.append({alias.file + QLatin1String(journal), DatabaseTexts::tr("a journal of the database of alias %1").arg(alias.name), false});
    if (alias.scratch)
      paths.append({db::ScratchLockFile(alias.file), DatabaseTexts::tr("the lock of the scratch database of alias %1").arg(alias.name), false});
  }
  return paths;
}

const bool kProtectedFilesTold = (AddProtectedPathSource(&ProtectedDatabaseFiles), true);

}  // namespace

TSession& TSession::Instance() {
  static TSession session;
  return session;
}

std::shared_ptr<TSession::Private> TSession::d() const {
  if (!m_d) m_d = std::make_shared<Private>();
  return m_d;
}

void TSession::LoadAliases(const QString& iniFile) { d()->Load(iniFile); }

void TSession::ResetAliases() {
  auto p = d();
  p->loaded = false;
  p->direct = false;
  p->aliases.clear();
  p->source.clear();
  p->journal.clear();
  p->journalSet.clear();
}

QString TSession::JournalFile() const {
  auto p = d();
  if (!p->journalSet.isEmpty()) return p->journalSet;
  p->EnsureLoaded();
  return p->journal;
}

void TSession::SetJournalFile(const QString& file) {
  d()->journalSet = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
}

void TSession::SetAlias(const QString& alias, const QString& databaseFile) {
  SetAlias(DefaultDescription(alias.trimmed(), databaseFile));
}

void TSession::SetParadoxAlias(const QString& alias, const QString& folder, int codePage) {
  AliasDescription entry = DefaultDescription(alias.trimmed(), QString());
  entry.paradoxFolder = QFileInfo(folder).absoluteFilePath();
  entry.codePage = codePage;
  entry.file = paradox::FolderCache::CacheFile(entry.name, entry.paradoxFolder);
  SetAlias(entry);
}

void TSession::SetAlias(const AliasDescription& alias) {
  auto p = d();
  if (!p->loaded) {
    // Aliases set directly form the whole table.
    p->aliases.clear();
    p->source.clear();
    p->direct = true;
    p->loaded = true;
  }
  const QString key = alias.name.trimmed().toUpper();
  const QString file = FileIdentityKey(alias.file);
  for (const auto& [otherKey, other] : p->aliases) {
    if (otherKey != key && FileIdentityKey(other.file) == file)
      throw DatabaseError(QStringLiteral("The aliases %1 and %2 would name the same database file %3; "
                                         "give each alias a file of its own.")
                              .arg(other.name, alias.name.trimmed(), alias.file));
  }
  AliasDescription entry = alias;
  entry.name = alias.name.trimmed();
  entry.file = QFileInfo(alias.file).absoluteFilePath();
  p->aliases[key] = entry;
}

QString TSession::AliasFile(const QString& alias) const { return Alias(alias).file; }

AliasDescription TSession::Alias(const QString& alias) const {
  auto p = d();
  p->EnsureLoaded();
  const auto it = p->aliases.find(alias.trimmed().toUpper());
  if (it != p->aliases.end()) return it->second;
  QString where;
  if (p->direct)
    where = DatabaseTexts::tr("the aliases set are: %1").arg(AliasNames().join(QStringLiteral(", ")));
  else if (p->source.isEmpty())
    where = DatabaseTexts::tr("no alias file is in use; the default aliases HYD and HYD-TEMP are files in %1")
                .arg(DefaultAliasFolder());
  else
    where = DatabaseTexts::tr("the alias file %1 defines: %2").arg(p->source, AliasNames().join(QStringLiteral(", ")));
  throw DatabaseError(DatabaseTexts::tr("Unknown database alias \"%1\" (%2).").arg(alias, where));
}

QStringList TSession::AliasNames() const {
  auto p = d();
  p->EnsureLoaded();
  QStringList names;
  for (const auto& [key, entry] : p->aliases) names.append(entry.name);
  return names;
}

QString TSession::AliasSource() const {
  auto p = d();
  p->EnsureLoaded();
  if (p->direct) return DatabaseTexts::tr("aliases set by the program");
  return p->source.isEmpty() ? DefaultAliasFolder() : p->source;
}

QString TSession::DefaultAliasFolder() { return UserDataDir(); }

QString TSession::UserAliasFile() { return UserConfigDir() + QStringLiteral("/aliases.ini"); }

QString TSession::FoundAliasFile() {
  const QString fromEnvironment = qEnvironmentVariable(kAliasesVariable);
  if (!fromEnvironment.isEmpty()) return QFileInfo(fromEnvironment).absoluteFilePath();
  const QString beside = ProgramFolder() + QStringLiteral("aliases.ini");
  if (!ProgramFolder().isEmpty() && QFileInfo::exists(beside)) return beside;
  if (QFileInfo::exists(UserAliasFile())) return UserAliasFile();
  return {};
}

QString TSession::AliasFileInUse() const {
  auto p = d();
  p->EnsureLoaded();
  return p->direct ? QString() : p->source;
}

QString TSession::PrivateDir() const { return d()->privateDir; }

void TSession::SetPrivateDir(const QString& dir) {
  d()->privateDir = dir;
  // SQLite's temporary files (sorting, large results) go to this folder.
  sqlite3_free(sqlite3_temp_directory);
  sqlite3_temp_directory = dir.isEmpty() ? nullptr : sqlite3_mprintf("%s", QDir::toNativeSeparators(dir).toUtf8().constData());
}

QString TSession::NetFileDir() const { return d()->netFileDir; }

// Kept for callers that show it; SQLite needs no shared lock directory.
void TSession::SetNetFileDir(const QString& dir) { d()->netFileDir = dir; }

void TSession::SetTraceFile(const QString& file) { db::SetTraceFile(file); }

DatabaseRun::DatabaseRun() { db::BeginRun(); }
DatabaseRun::~DatabaseRun() { db::EndRun(); }

StatementWatch::StatementWatch(std::function<bool()> poll, int intervalMs) { db::BeginWatch(std::move(poll), intervalMs); }
StatementWatch::~StatementWatch() { db::EndWatch(); }

DatabaseReadScope::DatabaseReadScope() { db::BeginReads(); }
DatabaseReadScope::~DatabaseReadScope() { db::EndReads(); }

}  // namespace hyd
