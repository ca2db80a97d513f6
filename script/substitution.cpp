// Text substitution of a run (see substitution.h).
#include "substitution.h"

#include "plugpoints.h"
#include "scriptrun.h"
#include "tokenscanners.h"

#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/platformpaths.h"
#include "foundation/regional.h"
#include "foundation/texthelpers.h"
#include "foundation/userfolders.h"
#include "foundation/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <memory>

namespace hyd {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
// Time fields are separated by "~", both in the CAS constant and in the [CAS] token.
const QString kTimeFormat = QStringLiteral("HH~mm~ss");

// Includes nested deeper than this are taken for a file that includes itself.
constexpr int kMaxIncludeDepth = 32;

// Counts the Include origins along the parent chain. A line of a file included from the script
// gives 1; a line of a file included from that file gives 2.
int IncludeDepth(const LineOrigin& origin) {
  int depth = 0;
  for (const LineOrigin* o = &origin; o; o = o->parent.get())
    if (o->kind == LineOrigin::Kind::Include) ++depth;
  return depth;
}

}  // namespace

// Shifts the date by months and years first, then by days. The day is held at 28 so the shifted
// month always has it, and the excess comes back as days. For example, 31.03.2024 minus one month
// gives 28.02.2024 plus 3 days, which is 02.03.2024. An invalid input or result gives the input
// date back.
QDate ShiftDate(int days, int months, int years, const QDate& date) {
  if (!date.isValid()) return date;
  int year = date.year();
  int month = date.month();
  int day = date.day();
  int excess = 0;
  if (day >= 28) {
    excess = day - 28;
    day = 28;
  }
  year += years + months / 12;   // C++ division truncates toward zero: -1 / 12 == 0
  month += months % 12;          // and the remainder keeps the sign: -1 % 12 == -1
  // `months % 12` lies between -11 and 11, so one step of wrapping is enough. For example, January
  // minus one month gives month 0, which becomes December of the year before.
  if (month < 1) {
    month += 12;
    year -= 1;
  } else if (month > 12) {
    month -= 12;
    year += 1;
  }
  const QDate clamped(year, month, day);
  if (!clamped.isValid()) return date;
  const QDate result = clamped.addDays(static_cast<qint64>(days) + excess);
  return result.isValid() ? result : date;
}

QList<QPair<QString, QString>> BuiltInConstants(const QDateTime& now, const QString& programDir,
                                                const QString& programFileName) {
  const QDate today = now.date();
  return {
      {QStringLiteral("INDEX"), QStringLiteral("index.html")},
      {QStringLiteral("DNES"), today.toString(kDateFormat)},
      {QStringLiteral("VCERA"), today.addDays(-1).toString(kDateFormat)},
      {QStringLiteral("DNES_MINUS_7"), today.addDays(-7).toString(kDateFormat)},
      {QStringLiteral("DNES_MINUS_MESIC"), ShiftDate(0, -1, 0, today).toString(kDateFormat)},
      {QStringLiteral("DNES_MINUS_ROK"), ShiftDate(0, 0, -1, today).toString(kDateFormat)},
      {QStringLiteral("CAS"), now.time().toString(kTimeFormat)},
      {QStringLiteral("NOW"), regional::DateTimeText(now)},
      {QStringLiteral("IMAGESDIR"), QStringLiteral("images/")},
      {QStringLiteral("EXEPATH"), programDir},
      {QStringLiteral("EXENAME"), programFileName},
  };
}

BracketValues CurrentBracketValues(const QDateTime& now, const QString& programDir) {
  const Environment& env = Vtconst();
  return {now.date().toString(kDateFormat), now.time().toString(kTimeFormat), env.UserName, env.ComputerName,
          programDir};
}

// The five tokens are replaced in this order. A line without "[" is returned as the same string.
QString ReplaceBracketTokensInLine(const QString& line, const BracketValues& values) {
  if (!line.contains(QLatin1Char('['))) return line;
  QString result = ReplaceAll(line, QStringLiteral("[DNES]"), values.today);
  result = ReplaceAll(result, QStringLiteral("[CAS]"), values.time);
  result = ReplaceAll(result, QStringLiteral("[USER]"), values.user);
  result = ReplaceAll(result, QStringLiteral("[PC]"), values.computer);
  result = ReplaceAll(result, QStringLiteral("[PROGRAMPATH]"), values.programPath);
  return result;
}

void ReplaceBracketTokens(WorkingCopy& copy, const BracketValues& values) {
  // Line by line is the same as over the whole text: no token holds a line break.
  for (int i = 0; i < copy.size(); ++i) {
    const QString& line = copy.at(i);
    // Lines without "[" are skipped, so unchanged lines are not written back.
    if (!line.contains(QLatin1Char('['))) continue;
    copy.set(i, ReplaceBracketTokensInLine(line, values));
  }
}

// Takes the clock at each call, so every include expansion gets the time at which it happened.
void ReplaceBracketTokens(ScriptRun& run) {
  ReplaceBracketTokens(run.workingCopy, CurrentBracketValues(QDateTime::currentDateTime(), run.programDir));
}

// Reads the file as UTF-8 and falls back to the regional ANSI code page if the bytes are not valid
// UTF-8. It drops a leading BOM, splits at "\n", drops the empty piece after a final break and
// strips CRs. For example, "a\r\nb\r\n" gives "a" and "b", and an empty file gives no lines.
QStringList ReadScriptFile(const QString& path, const QString& what) {
  const QFileInfo info(path);
  if (!info.exists())
    throw ScriptError(EngineTexts::tr("The %1 \"%2\" does not exist").arg(what, path));
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly))
    throw ScriptError(EngineTexts::tr("The %1 \"%2\" cannot be read: %3")
                          .arg(what, path, info.isFile() ? file.errorString() : EngineTexts::tr("not a file")));
  const QByteArray bytes = file.readAll();
  // Catches a read failure that happens after a successful open.
  if (file.error() != QFileDevice::NoError)
    throw ScriptError(EngineTexts::tr("The %1 \"%2\" cannot be read: %3").arg(what, path, file.errorString()));
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = regional::FromAnsi(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return lines;
}

// Searches either the folders `ScriptFolders` derives or only the given program folder. It returns
// the first path that exists; otherwise it returns the first candidate, so the caller's "does not
// exist" error names that path.
QString ScriptFolderFile(const ScriptRun& run, const QString& name) {
  const QStringList folders = run.settings.programDir.isEmpty() ? ScriptFolders(run.programDir) : QStringList{run.programDir};
  QString first;
  for (const QString& folder : folders) {
    const QString path = NativePath(folder + QStringLiteral("WWW-SQL\\") + name);
    if (QFileInfo::exists(path)) return path;
    if (first.isEmpty()) first = path;
  }
  return first;
}

// Puts the default file's lines above the script and returns their count, which is the index where
// the script's own lines now begin. It returns 0 when there is no default file.
int MergeDefaultFile(ScriptRun& run) {
  const QString path = ScriptFolderFile(run, QStringLiteral("DEFAULT_VAR.SQL"));
  if (!QFileInfo::exists(path)) return 0;
  const QStringList lines = ReadScriptFile(path, EngineTexts::tr("default file"));
  QList<LineOrigin> origins;
  origins.reserve(lines.size());
  for (int i = 0; i < lines.size(); ++i)
    origins.append(LineOrigin{LineOrigin::Kind::DefaultFile, QStringLiteral("WWW-SQL/DEFAULT_VAR.SQL"), i + 1, 0, {}, path});
  run.workingCopy.insert(0, lines, origins);
  return static_cast<int>(lines.size());
}

bool IsIncludeLine(const QString& line) { return line.startsWith(QLatin1String("{$I ")); }

QString IncludeFileName(const QString& line) {
  return CopyText(line, 5, Pos(QStringLiteral("}"), line) - 5).trimmed();
}

void ExpandInclude(ScriptRun& run, int index) {
  WorkingCopy& copy = run.workingCopy;
  const LineOrigin includeOrigin = copy.origin(index);
  // Checked before the file is read, so a file that includes itself stops at the 32nd level.
  if (IncludeDepth(includeOrigin) >= kMaxIncludeDepth)
    throw ScriptError(EngineTexts::tr("Include files nest more than %1 levels deep (a file that includes itself?): %2")
                          .arg(kMaxIncludeDepth)
                          .arg(copy.at(index)));
  const QString written = IncludeFileName(copy.at(index));
  const QString name = run.dataValues.Plain(written);
  // A value may choose among the files of WWW-SQL, never reach beyond it.
  if (DataValues::HasMarker(written) &&
      (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))))
    throw ScriptError(EngineTexts::tr("The include file name \"%1\" is made with a value that leaves the folder WWW-SQL.")
                          .arg(name));
  const QString path = ScriptFolderFile(run, name);
  const QStringList lines = ReadScriptFile(path, EngineTexts::tr("include file"));

  // One shared parent for all inserted lines, so each line's origin leads back to the include
  // line.
  const auto parent = std::make_shared<const LineOrigin>(includeOrigin);
  const QString shownName = QStringLiteral("WWW-SQL/") + name;
  QStringList inserted;
  QList<LineOrigin> origins;
  inserted.reserve(lines.size() + 1);
  origins.reserve(lines.size() + 1);
  // The inserted "*" line is a separator, so the file's first line begins a statement of its own.
  inserted.append(QStringLiteral("*"));
  origins.append(LineOrigin{LineOrigin::Kind::Engine, {}, 0, 0, parent, {}});
  for (int i = 0; i < lines.size(); ++i) {
    inserted.append(lines.at(i));
    origins.append(LineOrigin{LineOrigin::Kind::Include, shownName, i + 1, 0, parent, path});
  }
  copy.removeAt(index);
  copy.insert(index, inserted, origins);
  // Runs over the whole working copy, not just the inserted lines.
  ReplaceBracketTokens(run);
  // The file's placeholders take the parameter values, as the script's did.
  SubstituteParameters(run, index + 1, static_cast<int>(lines.size()));
  // The include line's place now holds the separator, so the executor goes on from there.
  run.currentLine = index;
}

}  // namespace hyd
