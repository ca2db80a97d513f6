// The team's shared folder ("shared" beside the source folder, or beside one
// of its parents): format notes, real Paradox tables and their writer. Tests
// that need it skip with a message naming what is missing when it is absent.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace hyd::test {

// The shared folder holding `entry` (e.g. "paradox/fixtures"), or "" when none
// is found. HYD_SHARED_DIR names it explicitly.
inline QString SharedDir(const QString& entry) {
  const QString fromEnvironment = qEnvironmentVariable("HYD_SHARED_DIR");
  if (!fromEnvironment.isEmpty())
    return QFileInfo::exists(fromEnvironment + QLatin1Char('/') + entry) ? fromEnvironment : QString();
#ifdef HYD_SOURCE_DIR
  QDir dir(QStringLiteral(HYD_SOURCE_DIR));
  do {
    const QString candidate = dir.absolutePath() + QStringLiteral("/shared");
    if (QFileInfo::exists(candidate + QLatin1Char('/') + entry)) return candidate;
  } while (dir.cdUp());
#endif
  return {};
}

}  // namespace hyd::test
