/*
 * Shared setup for the fuzz targets: Initialize builds, once per process, a Qt application, a
 * temporary folder that holds HOME and the XDG config and data folders, and the two aliases on
 * SQLite files in that folder. It must run before a target touches settings or aliases. QuietHost
 * answers every question itself, so a run never waits for a person.
 */
#include "fuzzsupport.h"

#include "db/database.h"
#include "db/demodata.h"
#include "script/parameterform.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace hyd::fuzz {

namespace {

class NoCopyProgress : public CopyProgress {
 public:
  void SetTotals(int, std::int64_t) override {}
  void BeginFile(const QString&, const QString&, std::int64_t) override {}
  void Advance(std::int64_t, std::int64_t) override {}
  // Answers true to every question about stopping.
  bool StopRequested() override { return true; }
};

}  // namespace

QString Text(const uint8_t* data, size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QStringList Lines(const QString& text) {
  // "a\r\nb\n" gives "a", "b" and a last empty line; empty text gives one empty line.
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return lines;
}

void Initialize() {
  // The statics keep the application and the temporary folder alive until the process ends, so the
  // folder stays in place for every input.
  static bool done = false;
  if (done) return;
  done = true;
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static QTemporaryDir folder;
  // Settings and per-user folders inside the temporary folder.
  qputenv("HOME", folder.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toUtf8());
  for (const QString& alias : {QStringLiteral("HYD"), QStringLiteral("HYD-TEMP")}) {
    const QString file = folder.path() + QLatin1Char('/') + alias + QStringLiteral(".db");
    EnsureDatabaseFile(file);
    TSession::Instance().SetAlias(alias, file);
  }
}

// Returns true only while `showing` is at most 1.
bool QuietHost::ShowParameterForm(ParameterForm& form) { return form.showing <= 1; }

std::unique_ptr<CopyProgress> QuietHost::BeginCopyProgress(const QString&) {
  return std::make_unique<NoCopyProgress>();
}

}  // namespace hyd::fuzz
