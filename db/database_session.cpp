// TSession: the alias table and the working directories of the database layer.
// Aliases come from an INI file ("aliases.ini"): one section per alias with a
// "path=" entry, relative paths counted from the file's folder. The file is
// the one given to LoadAliases (--aliases FILE), else the one named by
// HYD_TO_LEDGRA_ALIASES, else aliases.ini beside the program; without any,
// "HYD" and "HYD-TEMP" are HYD.db and HYD-TEMP.db in DefaultAliasFolder().
#include "database.h"

#include "foundation/environment.h"
#include "database_sqlite.h"
#include "foundation/userfolders.h"
#include "sqldialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

#include <sqlite3.h>

namespace hyd {

namespace {

const char* const kAliasesVariable = "HYD_TO_LEDGRA_ALIASES";

struct AliasEntry {
  QString name;  // as written
  QString file;  // absolute path
};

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

// Reads an alias file: "[ALIAS]" sections with "path=" entries; ";" and "#" start comments.
std::map<QString, AliasEntry> ReadAliasFile(const QString& iniFile) {
  const QFileInfo info(iniFile);
  if (!info.exists()) throw DatabaseError(QStringLiteral("The alias file %1 does not exist.").arg(iniFile));
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly))
    throw DatabaseError(QStringLiteral("The alias file %1 cannot be read: %2.").arg(iniFile, file.errorString()));
  QString text = QString::fromUtf8(file.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

  std::map<QString, AliasEntry> aliases;
  std::map<QString, int> sectionLine;
  std::map<QString, QString> sectionName;
  QString section;
  const QStringList lines = text.split(QLatin1Char('\n'));
  auto fail = [&](int line, const QString& what) {
    throw DatabaseError(QStringLiteral("The alias file %1, line %2: %3.").arg(info.absoluteFilePath()).arg(line).arg(what));
  };
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines.at(i).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      if (!line.endsWith(QLatin1Char(']'))) fail(i + 1, QStringLiteral("\"%1\" is not a section \"[ALIAS]\"").arg(line));
      section = line.mid(1, line.size() - 2).trimmed();
      if (section.isEmpty()) fail(i + 1, QStringLiteral("the alias name is empty"));
      const QString key = section.toUpper();
      if (sectionLine.count(key))
        fail(i + 1, QStringLiteral("alias %1 is defined twice (first at line %2)").arg(section).arg(sectionLine[key]));
      sectionLine[key] = i + 1;
      sectionName[key] = section;
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) fail(i + 1, QStringLiteral("\"%1\" is neither a section nor a \"name=value\" entry").arg(line));
    if (section.isEmpty()) fail(i + 1, QStringLiteral("an entry stands before the first \"[ALIAS]\" section"));
    const QString name = line.left(eq).trimmed();
    QString value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    if (name.compare(QLatin1String("path"), Qt::CaseInsensitive) != 0) continue;  // other entries are kept for later use
    if (value.isEmpty()) fail(i + 1, QStringLiteral("the path of alias %1 is empty").arg(section));
    aliases[section.toUpper()] = AliasEntry{section, ResolvePath(value, info.absolutePath())};
  }
  for (const auto& [key, line] : sectionLine)
    if (!aliases.count(key))
      fail(line, QStringLiteral("alias %1 has no \"path=\" entry").arg(sectionName[key]));
  return aliases;
}

}  // namespace

struct TSession::Private {
  bool loaded = false;
  bool direct = false;  // aliases set one by one (SetAlias), no file
  QString source;  // alias file, or "" for the defaults
  std::map<QString, AliasEntry> aliases;  // key: upper-case alias
  QString privateDir;
  QString netFileDir;

  void EnsureLoaded() {
    if (loaded) return;
    const QString fromEnvironment = qEnvironmentVariable(kAliasesVariable);
    if (!fromEnvironment.isEmpty()) {
      if (!QFileInfo::exists(fromEnvironment))
        throw DatabaseError(QStringLiteral("The alias file %1 named by %2 does not exist.")
                                .arg(fromEnvironment, QLatin1String(kAliasesVariable)));
      Load(fromEnvironment);
      return;
    }
    const QString beside = ProgramFolder() + QStringLiteral("aliases.ini");
    if (!ProgramFolder().isEmpty() && QFileInfo::exists(beside)) {
      Load(beside);
      return;
    }
    aliases.clear();
    direct = false;
    const QString folder = DefaultAliasFolder();
    for (const QString& name : {QStringLiteral("HYD"), QStringLiteral("HYD-TEMP")})
      aliases[name] = AliasEntry{name, folder + QLatin1Char('/') + name + QStringLiteral(".db")};
    source.clear();
    loaded = true;
  }

  void Load(const QString& iniFile) {
    aliases = ReadAliasFile(iniFile);
    source = QFileInfo(iniFile).absoluteFilePath();
    direct = false;
    loaded = true;
  }
};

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
}

void TSession::SetAlias(const QString& alias, const QString& databaseFile) {
  auto p = d();
  if (!p->loaded) {
    // Aliases set directly form the whole table.
    p->aliases.clear();
    p->source.clear();
    p->direct = true;
    p->loaded = true;
  }
  p->aliases[alias.trimmed().toUpper()] = AliasEntry{alias.trimmed(), QFileInfo(databaseFile).absoluteFilePath()};
}

QString TSession::AliasFile(const QString& alias) const {
  auto p = d();
  p->EnsureLoaded();
  const auto it = p->aliases.find(alias.trimmed().toUpper());
  if (it != p->aliases.end()) return it->second.file;
  QString where;
  if (p->direct)
    where = QStringLiteral("the aliases set are: %1").arg(AliasNames().join(QStringLiteral(", ")));
  else if (p->source.isEmpty())
    where = QStringLiteral("no alias file is in use; the default aliases HYD and HYD-TEMP are files in %1")
                .arg(DefaultAliasFolder());
  else
    where = QStringLiteral("the alias file %1 defines: %2").arg(p->source, AliasNames().join(QStringLiteral(", ")));
  throw DatabaseError(QStringLiteral("Unknown database alias \"%1\" (%2).").arg(alias, where));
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
  if (p->direct) return QStringLiteral("aliases set by the program");
  return p->source.isEmpty() ? DefaultAliasFolder() : p->source;
}

QString TSession::DefaultAliasFolder() { return UserDataDir(); }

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

DatabaseReadScope::DatabaseReadScope() { db::BeginReads(); }
DatabaseReadScope::~DatabaseReadScope() { db::EndReads(); }

}  // namespace hyd
