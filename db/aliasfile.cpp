// Writing an alias file line by line (see aliasfile.h).
#include "aliasfile.h"

#include "foundation/texts.h"
#include "foundation/writetarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>
#include <optional>

namespace hyd {

namespace {

const char* const kManagedKeys[] = {"path", "paradox", "codepage"};

// The value an entry is written with: quoted when blanks around it or a
// comment character inside it would change how it is read back.
QString EntryValue(const QString& value) {
  if (value.trimmed() != value || value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('#')))
    return QLatin1Char('"') + value + QLatin1Char('"');
  return value;
}

// The value a line holds as the reader takes it (trimmed, one pair of quotes removed).
QString ReadValue(const QString& line) {
  QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
  if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
    value = value.mid(1, value.size() - 2);
  return value;
}

QString KeyOf(const QString& trimmed) {
  const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
  return eq <= 0 ? QString() : trimmed.left(eq).trimmed().toLower();
}

bool IsComment(const QString& trimmed) {
  return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The entries an alias is written with: key -> value, absent keys removed.
std::map<QString, std::optional<QString>> WantedEntries(const AliasDescription& alias) {
  std::map<QString, std::optional<QString>> wanted;
  for (const char* key : kManagedKeys) wanted[QString::fromLatin1(key)] = std::nullopt;
  if (alias.IsParadox()) {
    wanted[QStringLiteral("paradox")] = alias.paradoxFolder;
    if (alias.codePage != 0) wanted[QStringLiteral("codepage")] = QString::number(alias.codePage);
  } else {
    wanted[QStringLiteral("path")] = alias.file;
  }
  return wanted;
}

// Whether `written` (as the file holds it) names the path `wanted`.
bool SamePath(const QString& written, const QString& wanted, const QString& baseFolder) {
  QString path = written;
  if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) path = QDir::homePath() + path.mid(1);
  if (QFileInfo(path).isRelative()) path = baseFolder + QLatin1Char('/') + path;
  return QDir::cleanPath(path) == QDir::cleanPath(wanted);
}

}  // namespace

void WriteAliasFile(const QString& file, const std::vector<AliasDescription>& aliases) {
  const QString target = WriteTargetPath(QFileInfo(file).absoluteFilePath());
  const QString baseFolder = QFileInfo(target).absolutePath();
  QStringList lines;
  QString newline = QStringLiteral("\n");
  bool bom = false;
  if (QFileInfo::exists(target)) {
    QFile in(target);
    if (!in.open(QIODevice::ReadOnly))
      throw Error(DatabaseTexts::tr("The alias file %1 cannot be read: %2.").arg(target, in.errorString()));
    QString text = QString::fromUtf8(in.readAll());
    bom = text.startsWith(QChar(0xFEFF));
    if (bom) text.remove(0, 1);
    if (text.contains(QStringLiteral("\r\n"))) newline = QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (!text.isEmpty()) lines = text.split(QLatin1Char('\n'));
  }

  for (const AliasDescription& alias : aliases) {
    auto wanted = WantedEntries(alias);
    // The alias's section: from its header to the next header.
    qsizetype header = -1;
    qsizetype end = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString trimmed = lines.at(i).trimmed();
      if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']'))) continue;
      if (header >= 0) {
        end = i;
        break;
      }
      if (trimmed.mid(1, trimmed.size() - 2).trimmed().compare(alias.name, Qt::CaseInsensitive) == 0) header = i;
    }
    if (header < 0) {
      if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty()) lines.append(QString());
      lines.append(QLatin1Char('[') + alias.name + QLatin1Char(']'));
      for (const char* key : kManagedKeys) {
        const auto& value = wanted[QString::fromLatin1(key)];
        if (value) lines.append(QString::fromLatin1(key) + QLatin1Char('=') + EntryValue(*value));
      }
      continue;
    }
    // Entries of the section: the first of each managed key is set (or kept
    // when it says the same), later repeats and unwanted keys go.
    qsizetype lastEntry = header;
    std::map<QString, bool> done;
    for (qsizetype i = header + 1; i < end;) {
      const QString trimmed = lines.at(i).trimmed();
      const QString key = KeyOf(trimmed);
      if (trimmed.isEmpty() || IsComment(trimmed) || !wanted.count(key)) {
        if (!trimmed.isEmpty() && !IsComment(trimmed)) lastEntry = i;
        ++i;
        continue;
      }
      const auto& value = wanted[key];
      if (!value || done[key]) {
        lines.removeAt(i);
        --end;
        if (lastEntry >= i) lastEntry = i - 1;
        continue;
      }
      done[key] = true;
      const QString old = ReadValue(trimmed);
      const bool same = key == QLatin1String("codepage") ? old == *value : SamePath(old, *value, baseFolder);
      if (!same) lines[i] = key + QLatin1Char('=') + EntryValue(*value);
      lastEntry = i;
      ++i;
    }
    for (const char* key : kManagedKeys) {
      const QString name = QString::fromLatin1(key);
      const auto& value = wanted[name];
      if (!value || done[name]) continue;
      lines.insert(++lastEntry, name + QLatin1Char('=') + EntryValue(*value));
    }
  }

  if (!QDir().mkpath(baseFolder))
    throw Error(DatabaseTexts::tr("The folder %1 of the alias file cannot be created.").arg(baseFolder));
  QSaveFile out(target);
  QByteArray bytes = (lines.join(newline) + newline).toUtf8();
  if (bom) bytes.prepend("\xEF\xBB\xBF");
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    throw Error(DatabaseTexts::tr("The alias file %1 cannot be written: %2.").arg(target, out.errorString()));
}

}  // namespace hyd
