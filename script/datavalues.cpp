// Markers of values from outside the script text, and their expansion as SQL,
// as shell text and as plain text.
#include "datavalues.h"

#include "foundation/errors.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace hyd {

namespace {

// A marker: kOpen, the entry's index as digits kDigit0..kDigit0+9, kClose. The
// code points are noncharacters, which text from outside never needs; they are
// taken out of values before marking so that no value can forge a marker.
constexpr char16_t kOpen = 0xFDD0;
constexpr char16_t kClose = 0xFDD1;
constexpr char16_t kDigit0 = 0xFDE0;

// The test covers the whole block 0xFDD0..0xFDEF, wider than the characters a marker uses, so
// cleaning a value takes out every character of that block.
bool IsMarkerCharacter(QChar c) { return c.unicode() >= 0xFDD0 && c.unicode() <= 0xFDEF; }
bool IsMarkerDigit(QChar c) { return c.unicode() >= kDigit0 && c.unicode() <= kDigit0 + 9; }

// Values are stored only after this pass, so an entry's value never holds a marker character, and
// Plain of a marked value can never bring a marker back.
QString WithoutMarkerCharacters(const QString& value) {
  QString clean = value;
  clean.removeIf(IsMarkerCharacter);
  return clean;
}

// Each decimal digit of the index is shifted onto kDigit0. Index 12, for example, gives kOpen,
// kDigit0+1, kDigit0+2, kClose: four characters. Indices come from the entry count, so no sign
// ever appears.
QString MarkerOf(int index) {
  QString marker(1, QChar(kOpen));
  for (const QChar digit : QString::number(index)) marker += QChar(char16_t(kDigit0 + digit.digitValue()));
  marker += QChar(kClose);
  return marker;
}

// A typed value that may stand outside quotes in SQL: a number, nothing else.
bool IsNumber(const QString& text) {
  // Accepts "5", "-3.", ".5" and "+1.25". Rejects "", ".", exponents such as "1e3", and any inner
  // blank.
  static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
  return number.match(text).hasMatch();
}

// A value from the data comes back exactly as given. A typed value is trimmed first, and a blank
// one inserts nothing at all.
QString SqlOutsideQuotes(const QString& value, DataValues::Source source, const QString& name) {
  if (source == DataValues::Source::Data) return value;
  const QString number = value.trimmed();
  if (number.isEmpty()) return number;
  if (!IsNumber(number)) {
    throw ScriptError(EngineTexts::tr("The value \"%1\" of the parameter %2 stands outside quotes in an SQL statement, "
                                     "where only a number may stand; write the placeholder [%2] between quotes.")
                          .arg(value, name));
  }
  // "- -5" stays a subtraction, "--5" would start a comment.
  return number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? QLatin1Char('(') + number + QLatin1Char(')')
                                                                                    : number;
}

// Each quote becomes '\'', which closes the quoting, adds an escaped quote and opens it again.
// "it's" becomes it'\''s. The caller supplies the outer quotes.
QString ShellSingleQuoted(const QString& value) {
  QString text = value;
  text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
  return text;
}

QString ShellDoubleQuoted(const QString& value) {
  QString text;
  for (const QChar c : value) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('$') || c == QLatin1Char('`'))
      text += QLatin1Char('\\');
    text += c;
  }
  return text;
}

}  // namespace

// The key joins source, name and cleaned value with 0x1F. Marking the same triple again reuses its
// index, so repeated substitution does not grow the entries.
QString DataValues::Mark(const QString& value, Source source, const QString& name) {
  const QString clean = WithoutMarkerCharacters(value);
  const QString key = QString::number(int(source)) + QChar(0x1F) + name + QChar(0x1F) + clean;
  auto found = m_index.constFind(key);
  if (found != m_index.constEnd()) return MarkerOf(*found);
  // The new index equals the entry count before the append. Indices therefore run densely from 0,
  // which EntryAt relies on when it decodes a marker.
  const int index = int(m_entries.size());
  m_entries.append(Entry{clean, source, name});
  m_index.insert(key, index);
  return MarkerOf(index);
}

// Only kOpen is looked for, so a broken marker also counts as a marker here.
bool DataValues::HasMarker(const QString& text) { return text.contains(QChar(kOpen)); }

// With no valid marker in `from`, the result is marked as data with an empty name.
QString DataValues::MarkDerived(const QString& value, const QString& from) {
  Source source = Source::Data;
  QString names;
  // Broken markers yield no entry and are skipped, so they affect neither the source nor the
  // names.
  for (qsizetype i = from.indexOf(QChar(kOpen)); i >= 0; i = from.indexOf(QChar(kOpen), i + 1)) {
    qsizetype end = i;
    const Entry* entry = EntryAt(from, i, end);
    if (!entry) continue;
    if (entry->source == Source::Typed) source = Source::Typed;
    if (!names.contains(entry->name)) names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + entry->name;
  }
  return Mark(value, source, names);
}

// Digits are read only while the index so far is below the entry count. This keeps a long run of
// digits from overflowing. For example, with 5 entries the digits "3" followed by kClose give
// entry 3, and `end` lands just past kClose.
const DataValues::Entry* DataValues::EntryAt(const QString& text, qsizetype at, qsizetype& end) const {
  qsizetype i = at + 1;
  qsizetype index = 0;
  bool digits = false;
  while (i < text.size() && IsMarkerDigit(text.at(i)) && index < m_entries.size()) {
    index = index * 10 + (text.at(i).unicode() - kDigit0);
    digits = true;
    ++i;
  }
  // The count is checked again because the last digit read may have pushed the index past it.
  if (digits && i < text.size() && text.at(i) == QChar(kClose) && index < m_entries.size()) {
    end = i + 1;
    return &m_entries.at(index);
  }
  while (i < text.size() && IsMarkerCharacter(text.at(i)) && text.at(i) != QChar(kOpen)) ++i;
  end = i;
  return nullptr;
}

// Text outside markers is copied. Each valid marker becomes its value, and a broken one
// disappears.
QString DataValues::Plain(const QString& text) const {
  if (!HasMarker(text)) return text;
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    if (text.at(i) != QChar(kOpen)) {
      result += text.at(i++);
      continue;
    }
    qsizetype end = i;
    if (const Entry* entry = EntryAt(text, i, end)) result += entry->value;
    i = end;
  }
  return result;
}

// Separators and control characters in a value become "_". `placed` records each value's range in
// the result for the ".." check that follows.
QString DataValues::PathText(const QString& text, const QString& option) const {
  if (!HasMarker(text)) return text;
  QString result;
  result.reserve(text.size());
  // For each value put in: where it stands in the result, and which it was.
  struct Placed {
    qsizetype from;
    qsizetype to;
    const Entry* entry;
  };
  QList<Placed> placed;
  for (qsizetype i = 0; i < text.size();) {
    if (text.at(i) != QChar(kOpen)) {
      result += text.at(i++);
      continue;
    }
    qsizetype end = i;
    const Entry* entry = EntryAt(text, i, end);
    i = end;
    if (!entry) continue;
    const qsizetype from = result.size();
    for (const QChar c : entry->value) {
      const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
      result += separator || c.category() == QChar::Other_Control ? QLatin1Char('_') : c;
    }
    // An empty value gives from == to, and the check below skips such a range.
    placed.append({from, result.size(), entry});
  }
  // A component made ".." by a value would climb out of its folder: refused.
  qsizetype start = 0;
  // Running i up to result.size() inclusive also checks the last component. Only separators
  // written in the script text split components, because values no longer contain any. A ".."
  // written entirely by the script is kept.
  for (qsizetype i = 0; i <= result.size(); ++i) {
    if (i < result.size() && result.at(i) != QLatin1Char('/') && result.at(i) != QLatin1Char('\\')) continue;
    const QString component = result.mid(start, i - start).trimmed();
    if (component == QLatin1String("..")) {
      for (const Placed& p : placed) {
        // The check throws only when a non-empty value overlaps the component. "out/<m>" with m =
        // ".." throws, and so does "." typed after a literal ".".
        if (p.to <= start || p.from >= i || p.from == p.to) continue;
        throw ScriptError(QCoreApplication::translate("hyd::DataValues",
                                                      "The value \"%1\" of %2 would make \"%3\" a folder of the path "
                                                      "%4 (option %5); a value from the data or a typed one cannot "
                                                      "leave its folder.")
                              .arg(p.entry->value, p.entry->name.isEmpty() ? QStringLiteral("?") : p.entry->name,
                                   component, result, option));
      }
    }
    start = i + 1;
  }
  return result;
}

void DataValues::ExpandSql(QStringList& lines) const {
  bool any = false;
  for (const QString& line : lines) any = any || HasMarker(line);
  if (!any) return;
  enum class State { Outside, Quoted, LineComment, BlockComment };
  State state = State::Outside;
  QChar quote;
  for (QString& line : lines) {
    if (state == State::LineComment) state = State::Outside;  // a "--" comment ends with its line
    QString result;
    result.reserve(line.size());
    for (qsizetype i = 0; i < line.size();) {
      const QChar c = line.at(i);
      if (c == QChar(kOpen)) {
        qsizetype end = i;
        const Entry* entry = EntryAt(line, i, end);
        i = end;
        if (!entry) continue;
        switch (state) {
          case State::Outside: result += SqlOutsideQuotes(entry->value, entry->source, entry->name); break;
          case State::Quoted: result += QString(entry->value).replace(quote, QString(2, quote)); break;
          case State::LineComment:
            result += QString(entry->value).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            break;
          case State::BlockComment: result += QString(entry->value).replace(QStringLiteral("*/"), QStringLiteral("* /")); break;
        }
        continue;
      }
      const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
      switch (state) {
        case State::Outside:
          if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            state = State::Quoted;
            quote = c;
          } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            state = State::LineComment;
          } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            state = State::BlockComment;
            result += c;
            ++i;
            result += line.at(i++);
            continue;
          }
          break;
        case State::Quoted:
          // A doubled quote closes and opens the literal again, which leaves it open.
          if (c == quote) state = State::Outside;
          break;
        case State::LineComment: break;
        case State::BlockComment:
          if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
            state = State::Outside;
            result += c;
            ++i;
            result += line.at(i++);
            continue;
          }
          break;
      }
      result += c;
      ++i;
    }
    line = result;
  }
}

// A single line starts outside quotes and comments.
QString DataValues::ExpandSql(const QString& line) const {
  QStringList lines{line};
  ExpandSql(lines);
  return lines.first();
}

QString DataValues::ExpandShell(const QString& command) const {
  if (!HasMarker(command)) return command;
  enum class State { Outside, Single, Double };
  State state = State::Outside;
  QString result;
  for (qsizetype i = 0; i < command.size();) {
    const QChar c = command.at(i);
    if (c == QChar(kOpen)) {
      qsizetype end = i;
      const Entry* entry = EntryAt(command, i, end);
      i = end;
      if (!entry) continue;
      switch (state) {
        // Outside quotes a value is wrapped in single quotes. Inside '…' only its quotes are
        // escaped, and inside "…" the backslash escapes apply.
        case State::Outside: result += QLatin1Char('\'') + ShellSingleQuoted(entry->value) + QLatin1Char('\''); break;
        case State::Single: result += ShellSingleQuoted(entry->value); break;
        case State::Double: result += ShellDoubleQuoted(entry->value); break;
      }
      continue;
    }
    // The backslash is copied together with the character it escapes. An escaped quote such as \"
    // therefore never changes the state.
    if (c == QLatin1Char('\\') && state != State::Single) {
      // A backslash escapes the next character; before a value it would
      // escape the value's quoting instead, so it is left out there.
      if (i + 1 < command.size() && command.at(i + 1) == QChar(kOpen)) {
        ++i;
        continue;
      }
      result += c;
      if (i + 1 < command.size()) result += command.at(i + 1);
      i += 2;
      continue;
    }
    // Quotes in the command text open and close states. The quote characters themselves are
    // copied.
    if (state == State::Outside && c == QLatin1Char('\''))
      state = State::Single;
    else if (state == State::Outside && c == QLatin1Char('"'))
      state = State::Double;
    else if ((state == State::Single && c == QLatin1Char('\'')) || (state == State::Double && c == QLatin1Char('"')))
      state = State::Outside;
    result += c;
    ++i;
  }
  return result;
}

// A doubled '' inside a literal decodes to one quote in the marked value. ExpandSql doubles it
// again when the value stands between quotes. For example, 'O''Neil' becomes a quote, the marker
// for O'Neil, and a quote.
QString DataValues::MarkLiterals(const QString& sql) {
  QString result;
  for (qsizetype i = 0; i < sql.size();) {
    if (sql.at(i) != QLatin1Char('\'')) {
      result += sql.at(i++);
      continue;
    }
    QString value;
    qsizetype j = i + 1;
    for (; j < sql.size(); ++j) {
      if (sql.at(j) != QLatin1Char('\'')) {
        value += sql.at(j);
      } else if (j + 1 < sql.size() && sql.at(j + 1) == QLatin1Char('\'')) {
        value += QLatin1Char('\'');
        ++j;
      } else {
        break;
      }
    }
    if (j >= sql.size()) {  // an open literal: left as it is
      result += sql.mid(i);
      break;
    }
    // The marker has no name, and i resumes just past the closing quote.
    result += QLatin1Char('\'') + Mark(value, Source::Data) + QLatin1Char('\'');
    i = j + 1;
  }
  return result;
}

}  // namespace hyd
