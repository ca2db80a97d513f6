// The tokenizer of the old SQL dialect, and the small spelling helpers that
// the translator and the database layer share (quoting, table names, dates).
#include "sqldialect.h"

#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/texts.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace hyd::sqldialect {

namespace {

// "line L, column C" of a 0-based offset, as a person counts them.
QString Where(const QString& text, int offset) {
  int line = 1;
  int column = 1;
  for (int i = 0; i < offset && i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('\n')) {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return DatabaseTexts::tr("line %1, column %2").arg(line).arg(column);
}

// Raises DatabaseError with the message, its position and the whole statement, so a failed
// tokenize never returns a partial token list.
[[noreturn]] void Unreadable(const QString& text, int offset, const QString& what) {
  throw DatabaseError(DatabaseTexts::tr("Cannot read the SQL statement: %1 at %2.\nStatement:\n%3")
                          .arg(what, Where(text, offset), text));
}

bool IsWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

// Digits, marks, '$' and '#' may continue a word but cannot start one (IsWordStart), so "1a" reads
// as the number "1" followed by the word "a".
bool IsWordPart(QChar c) {
  return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
         c == QLatin1Char('#');
}

// Characters that end an alias name inside ":ALIAS:".
bool EndsAlias(QChar c) {
  return c.isSpace() || c == QLatin1Char(':') || c == QLatin1Char('\'') || c == QLatin1Char('"') ||
         c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',') || c == QLatin1Char(';');
}

// Two-character operators are tried before single ones so that "<=" stays one token instead of "<"
// then "=". A lone "!" is in neither set, so it is refused.
const QString kTwoCharPunct[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                 QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("||"),
                                 QStringLiteral("<<"), QStringLiteral(">>")};
const QString kOneCharPunct = QStringLiteral("(),.;+-*/%=<>&|~");

}  // namespace

std::vector<Token> Tokenize(const QString& s) {
  std::vector<Token> tokens;
  const int n = static_cast<int>(s.size());
  int i = 0;
  // Each token keeps its raw source slice, its processed value and its start offset, which later
  // messages can use to point back into the statement.
  auto push = [&](TokenKind kind, int start, int end, const QString& value) {
    tokens.push_back(Token{kind, s.mid(start, end - start), value, start});
  };
  while (i < n) {
    const int start = i;
    const QChar c = s.at(i);
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    // A run of blanks becomes one Space token with an empty value. Comments also become Space
    // tokens, but with the value " ", so removing a comment still keeps the words around it apart.
    if (c.isSpace()) {
      while (i < n && s.at(i).isSpace()) ++i;
      push(TokenKind::Space, start, i, {});
    } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
      while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
      push(TokenKind::Space, start, i, QStringLiteral(" "));
    } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      const int end = static_cast<int>(s.indexOf(QLatin1String("*/"), i + 2));
      if (end < 0) Unreadable(s, start, DatabaseTexts::tr("a comment \"/*\" is not closed"));
      i = end + 2;
      push(TokenKind::Space, start, i, QStringLiteral(" "));
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      QString value;
      int j = i + 1;
      bool closed = false;
      while (j < n) {
        if (s.at(j) == c) {
          if (j + 1 < n && s.at(j + 1) == c) {
            value += c;
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        value += s.at(j++);
      }
      if (!closed)
        Unreadable(s, start,
                   c == QLatin1Char('\'') ? DatabaseTexts::tr("a string literal is not closed")
                                          : DatabaseTexts::tr("a double-quoted text is not closed"));
      // Moves past the closing quote.
      i = j + 1;
      push(c == QLatin1Char('\'') ? TokenKind::String : TokenKind::QuotedName, start, i, value);
    } else if (c == QLatin1Char(':')) {
      int j = i + 1;
      while (j < n && !EndsAlias(s.at(j))) ++j;
      // An alias prefix needs at least one character before a second ':'. ":WORK:T" gives
      // AliasPrefix "WORK" and then the word "T", while ":x " or a lone ":" is refused as a
      // parameter.
      if (j < n && s.at(j) == QLatin1Char(':') && j > i + 1) {
        i = j + 1;
        push(TokenKind::AliasPrefix, start, i, s.mid(start + 1, j - start - 1));
      } else {
        Unreadable(s, start,
                   DatabaseTexts::tr("\"%1\" is neither an alias prefix \":ALIAS:\" nor supported (parameters are not)")
                       .arg(s.mid(start, j - start)));
      }
    } else if (IsWordStart(c)) {
      while (i < n && IsWordPart(s.at(i))) ++i;
      push(TokenKind::Word, start, i, s.mid(start, i - start));
    } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
      while (i < n && s.at(i).isDigit()) ++i;
      if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && s.at(i).isDigit()) ++i;
      }
      if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-'))) ++j;
        if (j < n && s.at(j).isDigit()) {
          i = j;
          while (i < n && s.at(i).isDigit()) ++i;
        }
      }
      push(TokenKind::Number, start, i, s.mid(start, i - start));
    } else {
      bool matched = false;
      for (const QString& p : kTwoCharPunct) {
        if (s.mid(i, 2) == p) {
          i += 2;
          matched = true;
          break;
        }
      }
      if (!matched) {
        // Any other character, such as '?' or '[', stops tokenizing.
        if (!kOneCharPunct.contains(c)) Unreadable(s, start, DatabaseTexts::tr("unexpected character '%1'").arg(c));
        ++i;
      }
      push(TokenKind::Punct, start, i, s.mid(start, i - start));
    }
  }
  return tokens;
}

// Strips matching outer quotes, then a ":ALIAS:" prefix, then a ".DB" suffix. For example
// "':WORK:Orders.db'" gives alias "WORK" and name "Orders". "close > 1" keeps an empty "::" prefix
// as part of the name.
TableName ParseTableName(const QString& text) {
  TableName result;
  QString name = text.trimmed();
  if (name.size() >= 2 && (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\''))) &&
      name.endsWith(name.at(0)))
    name = name.mid(1, name.size() - 2).trimmed();
  if (name.startsWith(QLatin1Char(':'))) {
    const qsizetype close = name.indexOf(QLatin1Char(':'), 1);
    if (close > 1) {
      result.alias = name.mid(1, close - 1).trimmed();
      name = name.mid(close + 1).trimmed();
    }
  }
  // The size check keeps a bare ".DB" as the name rather than emptying it.
  if (name.size() > 3 && name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) name.chop(3);
  result.name = name;
  return result;
}

// Uses the same rules as the tokenizer's words, so a plain name reads back as a single Word token.
bool IsPlainName(const QString& name) {
  if (name.isEmpty() || !IsWordStart(name.front())) return false;
  for (const QChar c : name)
    if (!IsWordPart(c)) return false;
  return true;
}

QString QuoteIdentifier(const QString& name) {
  QString quoted = name;
  // Embedded double quotes are doubled: a"b becomes "a""b".
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SchemaName(const QString& alias) { return alias.trimmed().toUpper(); }

QString QualifiedTable(const QString& schema, const QString& table) {
  if (schema.isEmpty()) return QuoteIdentifier(table);
  return QuoteIdentifier(schema) + QLatin1Char('.') + QuoteIdentifier(table);
}

// Table and index are upper-cased and joined by '.', so "orders" with "byDate" gives
// "ORDERS.BYDATE".
QString IndexObjectName(const QString& table, const QString& index) {
  return table.toUpper() + QLatin1Char('.') + index.toUpper();
}

QString IsoDateLiteral(const QString& text) {
  const QString trimmed = text.trimmed();
  // Returns "" whenever the text is not a readable date. The date part runs up to the first blank
  // and any time part follows it.
  if (trimmed.isEmpty()) return {};
  const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
  const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
  const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();

  QDate date;
  static const QRegularExpression usDate(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const QRegularExpressionMatch us = usDate.match(datePart);
  // The m/d/yyyy form is tried first, and its first number is the month. Otherwise, text of at
  // least six characters that begins with a digit goes to the regional short-date parser.
  if (us.hasMatch()) {
    date = QDate(us.captured(3).toInt(), us.captured(1).toInt(), us.captured(2).toInt());
  } else if (datePart.size() >= 6 && datePart.at(0).isDigit()) {
    date = regional::ParseShortDate(datePart);
  }
  if (!date.isValid()) return {};
  QString iso = date.toString(QStringLiteral("yyyy-MM-dd"));
  if (!timePart.isEmpty()) {
    QTime time;
    // The regional long time format is tried first, then H:mm:ss, then H:mm, and the first valid
    // result is used. The output is always HH:mm:ss, so "9:05" gives "09:05:00". An unreadable
    // time part empties the whole result, date included.
    for (const QString& format : {regional::LongTimeFormat(), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
      time = QTime::fromString(timePart, format);
      if (time.isValid()) break;
    }
    if (!time.isValid()) return {};
    iso += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
  }
  return iso;
}

}  // namespace hyd::sqldialect
