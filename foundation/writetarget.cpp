// The write guard (see writetarget.h): targets followed through their links,
// anything but a regular file refused, protected files and folders refused by
// their identity.
#include "writetarget.h"

#include "errors.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace hyd {

namespace {

// WriteTargetPath counts the links it has followed; when the file reached after 40 of them is
// still a link, the chain is refused as endless.
constexpr int kMostLinks = 40;  // as the kernel's own limit for a path

// Process-wide state shared by every check; the mutex guards all of its members. Sources are only
// ever appended, and scoped paths are keyed by an id so that a scope erases only its own entry,
// even when two scopes protect the same path.
struct Registry {
  std::mutex mutex;
  std::vector<ProtectedPathSource> sources;
  std::map<int, ProtectedPath> scoped;
  int nextId = 1;
};

// A function-local static is built on its first use, so a registration made during another file's
// static initialisation still finds it ready.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// stat follows links, so `st` describes the file at the end of them; any failure (missing, no
// permission) returns false, which every caller treats as "does not exist".
bool StatOf(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

// What a file that is not a regular one is, in words.
QString KindOf(const struct stat& st) {
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FileTexts::tr("a device");
  if (S_ISFIFO(st.st_mode)) return FileTexts::tr("a FIFO (named pipe)");
  if (S_ISSOCK(st.st_mode)) return FileTexts::tr("a socket");
  if (S_ISDIR(st.st_mode)) return FileTexts::tr("a folder");
  return FileTexts::tr("not a regular file");
}

// Only the first character is raised: "the export file" becomes "The export file".
QString Capitalized(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

// "the export file /x/a.csv", or the path alone when `what` is not given.
QString Subject(const QString& what, const QString& path) {
  return what.isEmpty() ? path : Capitalized(what) + QLatin1Char(' ') + path;
}

// `device` and `inode` mean something only when `exists` is true; `resolved` is always filled and
// is what is compared for a file that is not there yet.
struct Identity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  QString resolved;
};

Identity IdentityOf(const QString& path) {
  Identity id;
  struct stat st {};
  if (StatOf(path, st)) {
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
  }
  id.resolved = ResolvedPath(path);
  return id;
}

// An existing file never equals a missing one, even when their resolved paths match; two existing
// files are compared by inode alone, so hard links count as the same file.
bool Same(const Identity& a, const Identity& b) {
  if (a.exists != b.exists) return false;
  if (a.exists) return a.device == b.device && a.inode == b.inode;
  return a.resolved == b.resolved;
}

// The folders that hold `resolved` (an absolute resolved path), nearest
// first, that exist: their identities.
std::vector<std::pair<dev_t, ino_t>> HoldingFolders(const QString& resolved) {
  std::vector<std::pair<dev_t, ino_t>> folders;
  QString folder = resolved;
  for (;;) {
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) break;
    folder = slash == 0 ? QStringLiteral("/") : folder.left(slash);
    struct stat st {};
    if (StatOf(folder, st)) folders.emplace_back(st.st_dev, st.st_ino);
    if (folder == QLatin1String("/")) break;
  }
  return folders;
}

// The protected path that `target` would land on, if any: it is that file, or
// lies inside (or is) that folder.
const ProtectedPath* LandsOn(const QList<ProtectedPath>& paths, const QString& target, const QString& ownFile) {
  // For each protected path, the `ownFile` exemption is tested first, so a protected entry that is
  // the writer's own file is skipped even when the target is that very file.
  const Identity id = IdentityOf(target);
  const std::optional<Identity> own = ownFile.isEmpty() ? std::nullopt : std::optional<Identity>(IdentityOf(ownFile));
  std::vector<std::pair<dev_t, ino_t>> holders;
  bool holdersKnown = false;
  for (const ProtectedPath& p : paths) {
    if (p.path.isEmpty()) continue;
    const Identity pid = IdentityOf(p.path);
    if (own && Same(*own, pid)) continue;
    if (Same(id, pid)) return &p;
    if (!p.folder) continue;
    // A protected folder that does not exist yet has no inode, so its resolved path is compared as
    // a prefix; the added "/" keeps "/d/x2" from counting as inside "/d/x".
    if (!pid.exists) {
      if (id.resolved.startsWith(pid.resolved + QLatin1Char('/'))) return &p;
      continue;
    }
    // The target's holding folders are looked up lazily, at most once per call, and only when an
    // existing protected folder needs them.
    if (!holdersKnown) {
      holders = HoldingFolders(id.resolved);
      holdersKnown = true;
    }
    for (const auto& [device, inode] : holders)
      if (device == pid.device && inode == pid.inode) return &p;
  }
  return nullptr;
}

void RefuseProtected(const QList<ProtectedPath>& paths, const QString& target, const QString& what,
                     const QString& ownFile, const QString& shownPath) {
  const ProtectedPath* hit = LandsOn(paths, target, ownFile);
  if (!hit) return;
  const QString subject = Subject(what, shownPath);
  // A folder hit where the target is not the folder itself means the target lies inside it;
  // otherwise the target is the protected path. `shownPath` is the path as the caller gave it,
  // before any link was followed.
  if (hit->folder && !SameFile(target, hit->path))
    throw Error(FileTexts::tr("%1 would lie inside %2 (%3); the program writes nothing there, and nothing was written.")
                    .arg(subject, hit->role, hit->path));
  throw Error(
      FileTexts::tr("%1 is %2 (%3); the program never writes over it, and nothing was written.").arg(subject, hit->role, hit->path));
}

}  // namespace

QString ResolvedPath(const QString& path) {
  // Resolved as the system resolves a path it opens: the longest part that
  // exists through realpath ("." and ".." after links), the rest as written.
  QString existing = QFileInfo(path.isEmpty() ? QStringLiteral(".") : path).absoluteFilePath();
  QString rest;
  for (;;) {
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (!canonical.isEmpty()) {
      if (rest.isEmpty()) return canonical;
      return QDir::cleanPath(canonical + QLatin1Char('/') + rest);
    }
    const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
    // When not even the root canonicalises, the path is only cleaned as written.
    if (slash < 0 || existing == QLatin1String("/")) return QDir::cleanPath(path);
    rest = rest.isEmpty() ? existing.mid(slash + 1) : existing.mid(slash + 1) + QLatin1Char('/') + rest;
    existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
  }
}

// Built from the same Identity that SameFile compares: "dev:" followed by the decimal device and
// inode, or "path:" followed by the resolved path.
QString FileIdentityKey(const QString& path) {
  const Identity id = IdentityOf(path);
  if (id.exists)
    return QStringLiteral("dev:%1:%2").arg(static_cast<qulonglong>(id.device)).arg(static_cast<qulonglong>(id.inode));
  return QStringLiteral("path:") + id.resolved;
}

bool SameFile(const QString& a, const QString& b) { return Same(IdentityOf(a), IdentityOf(b)); }

// A folder does not count as inside itself: HoldingFolders leaves out the path itself, and the
// prefix test needs a "/" after the folder.
bool IsInsideFolder(const QString& path, const QString& folder) {
  const Identity f = IdentityOf(folder);
  const QString resolved = ResolvedPath(path);
  if (!f.exists) return resolved.startsWith(f.resolved + QLatin1Char('/'));
  for (const auto& [device, inode] : HoldingFolders(resolved))
    if (device == f.device && inode == f.inode) return true;
  return false;
}

void AddProtectedPathSource(ProtectedPathSource source) {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  registry.sources.push_back(std::move(source));
}

ProtectedPathScope::ProtectedPathScope(ProtectedPath path) {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  // The counter only grows, so an id is never handed out twice in a process.
  m_id = registry.nextId++;
  registry.scoped.emplace(m_id, std::move(path));
}

ProtectedPathScope::~ProtectedPathScope() {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  registry.scoped.erase(m_id);
}

QList<ProtectedPath> ProtectedPaths() {
  std::vector<ProtectedPathSource> sources;
  QList<ProtectedPath> paths;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // Copied under the lock, so a source added while the sources are being asked is asked only
    // from the next call on. Scoped paths come first, then each source's paths in order of
    // registration.
    sources = registry.sources;
    for (const auto& [id, path] : registry.scoped) paths.append(path);
  }
  // Asked outside the lock: a source may read files (an alias file) on the way.
  for (const ProtectedPathSource& source : sources) paths += source();
  return paths;
}

QString WriteTargetPath(const QString& nativePath, const QString& what, const QString& ownFile) {
  QFileInfo info(nativePath);
  for (int links = 0; info.isSymLink(); ++links) {
    if (links == kMostLinks)
      throw Error(FileTexts::tr("%1 is a chain of links that does not end; nothing was written.").arg(Subject(what, nativePath)));
    // For a dangling link the loop ends on a path that does not exist. Its stat then fails, the
    // type check is skipped, and the protection check compares resolved paths, so the writer
    // creates the file behind the link.
    info.setFile(info.symLinkTarget());
  }
  const QString path = info.filePath();
  struct stat st {};
  if (StatOf(path, st) && !S_ISREG(st.st_mode)) {
    const QString through = path == nativePath ? QString() : FileTexts::tr(" (reached through the link %1)").arg(nativePath);
    throw Error(FileTexts::tr("%1%2 is %3, not a regular file; nothing was written to it.")
                    .arg(Subject(what, path), through, KindOf(st)));
  }
  RefuseProtected(ProtectedPaths(), path, what, ownFile, nativePath);
  return path;
}

// No links are followed here beyond what stat does, so a link to a folder passes the type check. A
// folder that is missing passes that check, and no file is exempt from the protection check.
void CheckOutputFolder(const QString& nativePath, const QString& what) {
  struct stat st {};
  if (StatOf(nativePath, st) && !S_ISDIR(st.st_mode))
    throw Error(FileTexts::tr("%1 is %2, not a folder; nothing was written there.").arg(Subject(what, nativePath), KindOf(st)));
  RefuseProtected(ProtectedPaths(), nativePath, what, QString(), nativePath);
}

void RequireRegularFile(const QString& path, const QString& what) {
  struct stat st {};
  // Returns quietly when stat fails, whether the file is missing or cannot be examined.
  if (!StatOf(path, st) || S_ISREG(st.st_mode)) return;
  throw Error(FileTexts::tr("%1 is %2, not a regular file; it is not read.").arg(Subject(what, path), KindOf(st)));
}

}  // namespace hyd
