// Site levels: the level keys, the folder preparation, the relative path
// operations and the alias look-up of saved pages.
#include "levels.h"

#include "script/datavalues.h"
#include "script/optionsitem.h"
#include "script/options.h"
#include "script/scriptrun.h"

#include "foundation/errors.h"
#include "foundation/platformpaths.h"
#include "foundation/regional.h"
#include "foundation/userfolders.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hyd {

namespace {


// Creates `path` (Windows form) with its missing parents, unless the write
// guard refuses it; any failure is swallowed.
void PrepareFolderQuietly(const QString& path) {
  try {
    const QString native = NativePath(path);
    if (QFileInfo(native).isDir()) return;
    CheckOutputFolder(native);
    QDir().mkpath(native);
  } catch (const std::exception&) {
  }
}

// Creates the folder of the current level when missing: the last folder only,
// its parent must exist, and it must lie inside the site. Failures are errors
// that end the run. A dry run creates nothing.
void CreateLevelFolder(const ScriptRun& run) {
  if (run.settings.dryRun) return;
  const QString path = run.options.htmlPath + LevelPath(run.levels);
  const QString native = NativePath(path);
  RequireInsideSite(run, native);
  if (QFileInfo(native).isDir()) return;
  try {
    CheckOutputFolder(native, EngineTexts::tr("the folder of a site level"));
  } catch (const Error& e) {
    throw ScriptError(e.Message());
  }
  if (!QDir().mkdir(native))
    throw ScriptError(EngineTexts::tr("The folder of the site level \"%1\" cannot be created.").arg(native));
}

// Step 1 and 2 of ChangeLevel: the site root and the engine's script folder,
// each prepared once per program run (not by a dry run, which creates nothing).
void PrepareSiteFolders(const ScriptRun& run) {
  if (run.settings.dryRun) return;
  SiteState& site = Site();
  const QString& root = run.options.htmlPath;
  if (!site.rootPrepared && !root.isEmpty() && !root.contains(QStringLiteral("-TEMP"))) {
    site.rootPrepared = true;
    PrepareFolderQuietly(root);
    PrepareFolderQuietly(root + QStringLiteral("images\\"));
  }
  if (!site.scriptFolderPrepared) {
    site.scriptFolderPrepared = true;
    // The program folder the caller gave the run, else the user's own script
    // folder (the program's folder may not be writable), when there is one.
    if (!run.settings.programDir.isEmpty())
      PrepareFolderQuietly(run.programDir + QStringLiteral("WWW-SQL"));
    else if (HasXdgBase("XDG_DATA_HOME"))
      PrepareFolderQuietly(UserDataDir() + QStringLiteral("/WWW-SQL"));
  }
}

bool IsUpName(const QString& name) {
  if (name == QStringLiteral("..") || name == QStringLiteral("down") || name.isEmpty()) return true;
  QString compact = name;
  compact.remove(QLatin1Char(' '));
  return compact == QStringLiteral("cd..");
}

bool IsRootName(const QString& name) {
  return name == QStringLiteral("root") || name == QStringLiteral("\\") ||
         name == QStringLiteral("\\\\") || name == QStringLiteral("/") || name == QStringLiteral("//");
}

}  // namespace

SiteState& Site() {
  static SiteState state;
  return state;
}

void ResetSiteRunValues() {
  Site().imagesWritten = false;
  Site().lastLoggedPage.clear();
}

void ResetSiteStateForTests() { Site() = SiteState{}; }

bool TakePairOption(QString& line, const QString& key, QString& name, QString& alias, bool gateOpen,
                    const DataValues* values) {
  if (!TakeTextOption(line, key, name, gateOpen)) return false;
  // The pair is split on the script's own ":" or "="; values in it stay
  // whole. The name is a folder's: its values cannot add or climb folders.
  auto plain = [values](const QString& text) { return values ? values->Plain(text) : text; };
  auto folderName = [values, &key](const QString& text) { return values ? values->PathText(text, key) : text; };
  int separator = name.indexOf(QLatin1Char(':'));
  if (separator < 0) separator = name.indexOf(QLatin1Char('='));
  if (separator < 0) {
    name = folderName(name);
    return true;
  }
  alias = plain(name.mid(separator + 1)).trimmed().left(255);
  name = folderName(name.left(separator)).trimmed();
  return true;
}

void ChangeLevel(ScriptRun& run, QString& line) {
  PrepareSiteFolders(run);

  const bool gateOpen = run.options.GateOpen();
  LevelList& levels = run.levels;
  const QString stay = QStringLiteral(".");
  QString name = stay;
  QString alias;

  TakePairOption(line, QStringLiteral("LASTHTML"), name, alias, gateOpen, &run.dataValues);
  bool replace = name != stay && !levels.AtRoot();
  if (replace && levels.names.last() == name.trimmed().toLower()) return;

  for (const QString& key : {QStringLiteral("HTML"), QStringLiteral("HTMLDIR"), QStringLiteral("HTMLSUBDIR")}) {
    if (name != stay) break;
    TakePairOption(line, key, name, alias, gateOpen, &run.dataValues);
  }
  if (name == stay) return;

  name = name.trimmed().toLower();
  if (IsUpName(name)) {
    if (!levels.AtRoot()) {
      levels.names.removeLast();
      levels.aliases.removeLast();
    }
    return;
  }
  if (IsRootName(name)) {
    levels.names.clear();
    levels.aliases.clear();
    return;
  }
  const QString shown = alias.isEmpty() ? name : alias;
  if (replace) {
    levels.names.last() = name;
    levels.aliases.last() = shown;
    CreateLevelFolder(run);
    return;
  }
  if (levels.names.contains(name)) return;
  levels.names.append(name);
  levels.aliases.append(shown);
  CreateLevelFolder(run);
}

QString SiteRoot(const ScriptRun& run) {
  const QString& root = run.options.htmlPath;
  return QDir::cleanPath(QFileInfo(root.isEmpty() ? QStringLiteral(".") : NativePath(root)).absoluteFilePath());
}

void RequireInsideSite(const ScriptRun& run, const QString& nativePath) {
  const QString root = SiteRoot(run);
  const QString path = QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath());
  if (path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))) return;
  throw ScriptError(EngineTexts::tr("%1 would lie outside the site folder %2 (HTMLNAME \"%3\", levels \"%4\"); nothing was "
                       "written there.")
                        .arg(nativePath, root, run.options.htmlName, LevelPath(run.levels)));
}

QString LevelPath(const LevelList& levels) { return levels.names.join(QLatin1Char('/')).left(255); }

QString LevelFolder(const LevelList& levels) {
  const QString path = LevelPath(levels);
  return path.isEmpty() ? QString() : path + QLatin1Char('/');
}

QString LevelImageStem(const LevelList& levels) {
  return levels.AtRoot() ? QString() : QStringLiteral("DIRS/") + levels.names.last();
}

QString UpLevels(int k) { return k > 0 ? QStringLiteral("../").repeated(k) : QString(); }

QString UpToRoot(const LevelList& levels) { return UpLevels(levels.Count()); }

QString LookUpPageAlias(const QString& filePath) {
  const QString native = NativePath(filePath);
  try {
    RequireRegularFile(native, EngineTexts::tr("the page"));
  } catch (const Error& e) {
    throw ScriptError(e.Message());
  }
  QFile file(native);
  if (!file.open(QIODevice::ReadOnly))
    throw ScriptError(EngineTexts::tr("The page \"%1\" cannot be opened: %2").arg(native, file.errorString()));
  const QString text = regional::FromAnsi(file.readAll());
  const QString marker = QStringLiteral("\"HTMLALIAS\"");
  for (QStringView lineView : QStringView(text).split(QLatin1Char('\n'))) {
    if (!lineView.contains(marker)) continue;
    const QString line = lineView.toString();
    // The positions as the old code counted them (1-based, 0 = absent).
    const int open = line.indexOf(QLatin1Char('{')) + 1;
    const int close = line.indexOf(QLatin1Char('}')) + 1;
    return optionitem::CopyAt(line, open + 1, close - open - 1);
  }
  return QStringLiteral("ALIAS nenalezen");
}

}  // namespace hyd
