// The old local SQL dialect and its translation to SQLite. A statement is read
// by a tokenizer (string literals, quoted names, identifiers, numbers,
// punctuation, ":ALIAS:" prefixes) and rewritten token by token, so text inside
// a string literal is never touched. The rules:
//   - ":ALIAS:TABLE" and "':ALIAS:T.DB'" name a table of another alias, which
//     becomes a table of the attached schema named after the alias;
//   - ".DB" endings of table names go; a quoted text (either quote) in a table
//     position is a table name, and so is one before "." (a column qualifier,
//     "facture2.DB".Nfact, which becomes the table's name in the FROM list);
//     a double-quoted text elsewhere is a string literal, except right after
//     "." or AS and where a list of column names
//     stands (CREATE TABLE's column definitions and key lists, the column
//     lists of INSERT INTO T (...) and CREATE INDEX), where it is a column name;
//   - "DROP TABLE/VIEW ... CASCADE/RESTRICT" loses the last word;
//   - "UPDATE T P SET" / "DELETE FROM T P" get their AS;
//   - index names belong to their table: "CREATE INDEX I ON T" creates the
//     SQLite index "T.I", "DROP INDEX T.I" drops it;
//   - an unqualified column that several tables of a FROM list have is the
//     column of the first of them;
//   - a string literal compared with or stored into a DATE, TIMESTAMP or TIME
//     value that reads as one ("1.10.2014", "10/15/2004", ISO) becomes the ISO
//     text, and "NOW", "TODAY", "TOMORROW", "YESTERDAY" the current value; a
//     quoted TRUE, FALSE, T or F against a BOOLEAN value becomes 1 or 0; where
//     the type of the other side is not known, a date-like literal that is
//     compared still becomes an ISO date;
//   - a date or timestamp plus or minus a number is that many days later or
//     earlier, and one minus another is the number of days between them; a
//     date beside *, /, % or a minus sign, or summed, is refused;
//   - CAST to DATE, TIME, TIMESTAMP, CHAR and INTEGER gives the old results;
//     TRIM(BOTH|LEADING|TRAILING c FROM x), SUBSTRING(x FROM a FOR b) and
//     EXTRACT(part FROM x) become SQLite functions; x op ANY/SOME/ALL
//     (sub-select) becomes IN, NOT IN or an EXISTS form; ASCENDING and
//     DESCENDING become ASC and DESC; CURRENT_DATE and its kin are local time;
//   - a result column that the translation changed is named as the statement
//     wrote it;
//   - a top-level SELECT with GROUP BY and without ORDER BY is ordered by its
//     GROUP BY terms, so the rows of one group key come out in that order.
// A form that cannot be given the old meaning refuses the statement with an
// error naming it. Column types come from TranslateOptions::columnType;
// without it every column's type is unknown and the typed rules keep to what
// the statement's literals tell.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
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

// A table a statement names: the alias as written ("" for the statement's own
// database), the SQLite schema it is reached by ("" = main) and its name.
struct TableRef {
  QString alias;
  QString schema;
  QString table;
};

struct ColumnInfo {
  QString name;
  QString declaredType;  // as the table declares it: "DATE", "CHAR(10)", ...
};

// The declared type of a table's column ("" when it declares none); nullopt
// when the table has no such column or cannot be read.
using ColumnTypeLookup = std::function<std::optional<QString>(const TableRef& table, const QString& column)>;
// The columns of a table in their order; empty when the table is not known.
using ColumnListLookup = std::function<std::vector<ColumnInfo>(const TableRef& table)>;

struct TranslateOptions {
  // Aliases (any case) that name the statement's own database: their tables
  // need no attached schema.
  QStringList ownAliases;
  // Column types of the tables a statement names, asked at most once per
  // column and statement and only when a rule needs them; the list only for
  // an INSERT without a column list. Without them, every type is unknown.
  ColumnTypeLookup columnType;
  ColumnListLookup columns;
  // TranslateCondition: the table whose columns the condition names.
  TableRef conditionTable;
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
