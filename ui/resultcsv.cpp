// The result as CSV text, and its file.
#include "resultcsv.h"

#include "foundation/errors.h"
#include "foundation/writetarget.h"

#include <QCoreApplication>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace hyd {

namespace {

// Quotes the field only when it holds ";", a quote, CR or LF, and then doubles each quote inside,
// so `a"b;c` becomes `"a""b;c"`, while an empty field stays empty without quotes.
QString Field(const QString& text) {
  static const QString special = QStringLiteral(";\"\r\n");
  bool quote = false;
  for (QChar c : text) quote = quote || special.contains(c);
  if (!quote) return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void AppendLine(QString& text, const QStringList& fields) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) text += QLatin1Char(';');
    text += Field(fields.at(i));
  }
  // Every line, the last included, ends in CR LF.
  text += QStringLiteral("\r\n");
}

}  // namespace

CsvText ResultCsv(const QStringList& header, const QList<QStringList>& rows, CsvEncoding encoding) {
  QString text;
  AppendLine(text, header);
  for (const QStringList& row : rows) AppendLine(text, row);
  CsvText csv;
  if (encoding == CsvEncoding::Utf8) {
    // The byte-order mark goes in front of the UTF-8 text; in this branch `unencodable` always
    // stays empty.
    csv.bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return csv;
  }
  QStringEncoder encoder("windows-1250");
  csv.bytes = encoder.encode(text);
  // What does not come back the same has no place in the code page.
  if (QStringDecoder("windows-1250").decode(csv.bytes) == text) return csv;
  QHash<char32_t, bool> fits;
  for (const char32_t c : text.toUcs4()) {
    // Characters below 0x80 always come back the same, so only the others are tested, each
    // distinct one once through the `fits` cache, which keeps `unencodable` free of repeats and in
    // order of first appearance.
    if (c < 0x80) continue;
    auto known = fits.constFind(c);
    if (known == fits.constEnd()) {
      const QString one = QString::fromUcs4(&c, 1);
      known = fits.insert(c, QStringDecoder("windows-1250").decode(QStringEncoder("windows-1250").encode(one)) == one);
      if (!known.value()) csv.unencodable += one;
    }
  }
  return csv;
}

void WriteResultFile(const QString& path, const QByteArray& bytes) {
  const QString target = WriteTargetPath(path);
  // QSaveFile writes to a temporary file and replaces the target only on `commit`, so a failed
  // write leaves any old file as it was; the error names the path as given, not the resolved
  // target.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw Error(QCoreApplication::translate("ResultCsv", "The file %1 cannot be written: %2").arg(path, file.errorString()));
}

}  // namespace hyd
