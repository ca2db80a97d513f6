// The SHA-256 of bytes in memory, as lower-case hex: the fingerprint an export
// file is recorded and checked by. OpenSSL's, which uses the processor's SHA
// instructions where it has them, so an export file's hash costs milliseconds.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace hyd {

QString Sha256Hex(QByteArrayView bytes);

}  // namespace hyd
