// Test entry: points HOME and the XDG folders at a private sandbox before Qt
// starts, so no test ever reads or writes the user's real settings or data.
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const QString sandbox = hyd::test::SandboxDir();
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = sandbox + QStringLiteral("/") + QString::fromLatin1(name).toLower();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv(name, dir.toLocal8Bit());
  }
  const QString home = sandbox + QStringLiteral("/home");
  QDir().mkpath(home);
  qputenv("HOME", home.toLocal8Bit());
  qunsetenv("HYD_TO_LEDGRA_ALIASES");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
