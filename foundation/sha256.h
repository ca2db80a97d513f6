// The SHA-256 of bytes in memory, as lower-case hex: the fingerprint an export
// file is recorded and checked by.
#pragma once

#include <QByteArray>
#include <QString>

namespace hyd {

QString Sha256Hex(const QByteArray& bytes);

}  // namespace hyd
