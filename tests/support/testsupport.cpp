/*
 * Keeps one sandbox folder per test process, made on first use and deleted when the process exits.
 * Each FreshDir call adds a numbered subfolder in it. The file helpers create missing parent
 * folders and throw std::runtime_error when a file cannot be opened or fully written.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace hyd::test {

namespace {
QTemporaryDir& Sandbox() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hyd-test-XXXXXX"));
  return dir;
}
}  // namespace

QString SandboxDir() { return Sandbox().path(); }

QString FreshDir(const QString& stem) {
  static std::atomic<int> counter{0};
  // One counter serves every stem and is incremented before use, so FreshDir("src") then
  // FreshDir("dest") gives src1 and dest2.
  const QString path = SandboxDir() + QStringLiteral("/") + stem + QString::number(++counter);
  QDir().mkpath(path);
  return path;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  return file.readAll();
}

}  // namespace hyd::test
