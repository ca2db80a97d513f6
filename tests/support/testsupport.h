// Shared helpers for the test executables: the per-run sandbox folders that
// stand in for the user's home, config and data folders, and small file helpers.
#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace hyd::test {

// Root of this test process's private sandbox (removed when the process ends).
QString SandboxDir();

// A fresh, empty folder inside the sandbox, unique for each call.
QString FreshDir(const QString& stem = QStringLiteral("case"));

void WriteFileBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadFileBytes(const QString& path);

}  // namespace hyd::test
