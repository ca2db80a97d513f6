// The old local SQL dialect and its translation to SQLite. A statement is read
// by a tokenizer (string literals, quoted names, identifiers, numbers,
// punctuation, ":ALIAS:" prefixes) and rewritten token by token, so text inside
// a string literal is never touched. The rules:
//   - ":ALIAS:TABLE" and "':ALIAS:T.DB'" name a table of another alias, which
//     becomes a table of the attached schema named after the alias;
//   - ".DB" endings of table names go; a quoted text (either quote) in a table
//     position is a table name; a double-quoted text elsewhere is a string
//     literal, except right after "." or AS and where a list of column names
//     stands (CREATE TABLE's column definitions and key lists, the column
//     lists of INSERT INTO T (...) and CREATE INDEX), where it is a column name;
//   - "DROP TABLE/VIEW ... CASCADE/RESTRICT" loses the last word;
//   - "UPDATE T P SET" / "DELETE FROM T P" get their AS;
//   - index names belong to their table: "CREATE INDEX I ON T" creates the
//     SQLite index "T.I", "DROP INDEX T.I" drops it;
//   - a string literal compared with something (=, <>, <, >, <=, >=, BETWEEN,
//     IN) that reads as a date in the short date format ("1.10.2014") or as
//     m/d/yyyy ("01/10/1996") becomes an ISO date, optionally with a time;
//   - a top-level SELECT with GROUP BY and without ORDER BY is ordered by its
//     GROUP BY terms, so the rows of one group key come out in that order;
//   - SUBSTRING(x FROM a FOR b) and EXTRACT(part FROM x) become SQLite functions.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace hyd::sqldialect {

enum class TokenKind {
  Space,        // blanks, line ends and comments
  Word,         // identifier or keyword
  Number,
  String,       // '...'; value without quotes, '' undoubled
  QuotedName,   // "..."; value without quotes, "" undoubled
  AliasPrefix,  // ":ALIAS:"; value = ALIAS
  Punct,
};

struct Token {
  TokenKind kind;
  QString text;   // as written
  QString value;  // Word: text; String/QuotedName: content; AliasPrefix: alias
  int offset;     // 0-based position in the statement
};

// Splits a statement into tokens; DatabaseError naming line and column when a
// literal is not closed or a character cannot be read.
std::vector<Token> Tokenize(const QString& statement);

// A table name as the old programs write it: optional ":ALIAS:" prefix,
// optional quotes, optional ".DB" ending. alias is "" when none was written.
struct TableName {
  QString alias;
  QString name;
};
TableName ParseTableName(const QString& text);

enum class StatementKind { Select, Insert, Update, Delete, CreateTable, DropTable, CreateIndex, DropIndex, Other };

struct TranslateOptions {
  // Aliases (any case) that name the statement's own database: their tables
  // need no attached schema.
  QStringList ownAliases;
};

struct Translation {
  StatementKind kind = StatementKind::Other;
  QString sql;  // the SQLite statement
  // INSERT only: the same statement as INSERT OR IGNORE, to keep the rows
  // that do not violate a key.
  QString sqlIgnoringKeyViolations;
  // Other aliases the statement names; each must be attached under its
  // upper-case name (SchemaName) while the statement runs.
  QStringList attachAliases;

  // SELECT from exactly one table without grouping, joins or aggregates: its
  // result can be edited. liveSql selects the table's rowid as first column.
  bool singleTable = false;
  QString liveSql;

  // Target of CREATE TABLE / CREATE INDEX / DROP INDEX, and the live table:
  // schema ("" = main), table, index (the name as written, without table).
  QString schema;
  QString table;
  QString index;
};

// Translates one statement; DatabaseError for a statement that cannot be read
// (the message shows the statement as written).
Translation Translate(const QString& statement, const TranslateOptions& options = {});

// Translates a condition (a table filter such as "TYP='ZA'") by the same rules.
QString TranslateCondition(const QString& condition, const TranslateOptions& options = {});

// True when the tokenizer reads `name` as one word (a letter or "_", then
// letters, digits, "_", "$", "#"): it can stand in a statement unquoted.
bool IsPlainName(const QString& name);

// SQLite spelling helpers.
QString QuoteIdentifier(const QString& name);   // "name" with inner quotes doubled
QString SchemaName(const QString& alias);       // the schema an alias is attached as
QString QualifiedTable(const QString& schema, const QString& table);  // schema."table" or "table"
QString IndexObjectName(const QString& table, const QString& index);  // "TABLE.INDEX"

// A date written as the old engine read it: the short date format or m/d/yyyy,
// optionally followed by a time; returns the ISO text, or "" when not a date.
QString IsoDateLiteral(const QString& text);

}  // namespace hyd::sqldialect
