/*
 * Maps Windows-style path texts onto this file system. Backslashes become slashes, a leading drive
 * letter is replaced by the folder DriveRoot gives, and ResolveCase then repairs letter case one
 * component at a time against what exists. A drive mapping in the settings store always takes
 * precedence over the built-in C: rule. MatchesMask turns a wildcard mask into an anchored,
 * case-insensitive regular expression.
 */
#include "platformpaths.h"

#include "errors.h"
#include "registry.h"
#include "userfolders.h"

#include <QCoreApplication>
#include "foundation/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace hyd {

namespace {

// The folder a drive letter stands for: "C" is the home folder (an error when
// the process has none); others only when mapped in the settings store.
QString DriveRoot(QChar letter) {
  const QChar upper = letter.toUpper();
  const RegistryKey drives(QStringLiteral("Software\\VARTEK\\Drives"));
  // The value is looked up under the upper-case letter, so "d:" and "D:" reach the same mapping,
  // and even C can be mapped elsewhere.
  const QString mapped = drives.ReadString(QString(upper));
  if (!mapped.isEmpty()) return mapped;
  if (upper == QLatin1Char('C')) {
    const QString home = HomeFolder();
    if (home.isEmpty())
      throw PathError(FileTexts::tr(
          "The drive C: stands for the home folder, and this process has none (HOME is not set); a path on C: "
          "has no place here"));
    return home;
  }
  throw PathError(FileTexts::tr("The drive %1: is not mapped to a folder on this computer "
                                 "(set it under Software\\VARTEK\\Drives in %2)")
                      .arg(upper)
                      .arg(RegistryFilePath()));
}

// Matches each component that does not exist as written against the entries of
// its folder without regard to case; components with no match stay as written.
QString ResolveCase(const QString& path) {
  // A path that exists as written is returned unchanged, without listing any folder.
  if (path.isEmpty() || QFileInfo::exists(path)) return path;
  const bool absolute = path.startsWith(QLatin1Char('/'));
  const bool trailingSlash = path.endsWith(QLatin1Char('/')) && path.size() > 1;
  // SkipEmptyParts folds "//" into one separator. The leading "/" of an absolute path is put back
  // through `absolute`.
  const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString resolved = absolute ? QStringLiteral("/") : QString();
  bool matching = true;
  for (const QString& component : components) {
    QString next = component;
    // "." and ".." are kept as written and are never matched against folder entries.
    if (matching && component != QLatin1String(".") && component != QLatin1String("..")) {
      // A relative path is matched against the current folder.
      const QString base = resolved.isEmpty() ? QStringLiteral(".") : resolved;
      if (!QFileInfo::exists(base + QLatin1Char('/') + component)) {
        const QStringList entries =
            QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        next.clear();
        for (const QString& entry : entries) {
          // When several entries differ only in case, the first one in listing order wins.
          if (entry.compare(component, Qt::CaseInsensitive) == 0) {
            next = entry;
            break;
          }
        }
        if (next.isEmpty()) {
          next = component;
          // After the first miss, every further component is appended as written, with no listing.
          matching = false;  // nothing below a missing folder can exist
        }
      }
    }
    if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/'))) resolved += QLatin1Char('/');
    resolved += next;
  }
  // This example restores the trailing slash: "/home/u/data/" with only "DATA" on disk becomes
  // "/home/u/DATA/".
  if (trailingSlash && !resolved.endsWith(QLatin1Char('/'))) resolved += QLatin1Char('/');
  return resolved;
}

}  // namespace

QString NativePath(const QString& path) {
  if (path.isEmpty()) return path;
  QString result = path;
  result.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Only an ASCII letter followed by ":" counts as a drive, so "é:x" is left alone.
  if (result.size() >= 2 && result.at(1) == QLatin1Char(':') && result.at(0).isLetter() &&
      result.at(0).unicode() < 128) {
    QString root = DriveRoot(result.at(0));
    QString rest = result.mid(2);
    // For example, with D mapped to "/mnt/d/", "D:\X\y.txt" becomes "/mnt/d" + "/X/y.txt".
    // "C:x.txt" gets a "/" in front of "x.txt".
    if (root.endsWith(QLatin1Char('/'))) root.chop(1);
    if (!rest.startsWith(QLatin1Char('/'))) rest.prepend(QLatin1Char('/'));
    result = root + rest;
  }
  return ResolveCase(result);
}

bool MatchesMask(const QString& name, const QString& mask) {
  // Both whole-name masks match any name, including one without a dot, and skip building a regular
  // expression.
  if (mask == QLatin1String("*") || mask == QLatin1String("*.*")) return true;
  QString pattern;
  pattern.reserve(mask.size() * 2 + 4);
  for (const QChar c : mask) {
    if (c == QLatin1Char('*'))
      pattern += QLatin1String(".*");
    else if (c == QLatin1Char('?'))
      pattern += QLatin1Char('.');
    else
      pattern += QRegularExpression::escape(QString(c));
  }
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return re.match(name).hasMatch();
}

}  // namespace hyd
