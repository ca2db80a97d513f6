// Structure templates (see templates.h).
#include "templates.h"

#include "db/sqldialect.h"
#include "foundation/host.h"

namespace hyd {

namespace {

// The prefix of the information box text shown when a structure cannot be read; the table name is
// appended to it.
const QString kFailure = QStringLiteral("Sory nelze zjistit skrukturu ");

// A field name as a statement can hold it: a plain word as it stands, any
// other ("Species No", "Datum/Zeit") in double quotes.
QString FieldNameText(const QString& name) {
  return sqldialect::IsPlainName(name) ? name : sqldialect::QuoteIdentifier(name);
}

// One field's entry: name, blank, and with types the type text and a blank.
void AppendField(QString& text, TField field, bool withTypes, bool first) {
  // Entries after the first are separated by ", " and every entry ends in a blank, so fields A
  // INTEGER and B of size 10 with types give "A INTEGER , B CHAR(10) ".
  if (!first) text += QStringLiteral(", ");
  text += FieldNameText(field.FieldName()) + QLatin1Char(' ');
  if (withTypes) text += ColumnTypeText(field.DataType(), field.Size()) + QLatin1Char(' ');
}

}  // namespace

// Several codes share one text: ftInteger and ftWord give INTEGER, ftFloat and ftCurrency give
// MONEY, ftBytes and ftVarBytes give BLOB(5,2); only ftString uses `size`, so size 20 gives
// CHAR(20).
QString ColumnTypeText(FieldType type, int size) {
  switch (type) {
    case ftString: return QStringLiteral("CHAR(%1)").arg(size);
    case ftSmallint: return QStringLiteral("SMALLINT");
    case ftInteger:
    case ftWord: return QStringLiteral("INTEGER");
    case ftBoolean: return QStringLiteral("BOOLEAN");
    case ftFloat:
    case ftCurrency: return QStringLiteral("MONEY");
    case ftBCD: return QStringLiteral("NUMERIC(10,2)");
    case ftDate: return QStringLiteral("DATE");
    case ftTime: return QStringLiteral("TIME");
    case ftDateTime: return QStringLiteral("Timestamp");
    case ftBytes:
    case ftVarBytes: return QStringLiteral("BLOB(5,2)");
    case ftAutoInc: return QStringLiteral("AUTOINC");
    case ftBlob: return QStringLiteral("BLOB(5,3)");
    case ftMemo: return QStringLiteral("BLOB(5,1)");
    default: return {};
  }
}

QString TableStructureText(const QString& structureTemplate, Host& host, QString* error) {
  QString rest = structureTemplate;
  QString alias = QStringLiteral("HYD");
  // The ":alias:" prefix is taken only when a second colon follows; ":HYD:!-PROSALDO.DB" gives
  // alias HYD and rest "!-PROSALDO.DB", while ":X" without a closing colon keeps HYD and leaves
  // ":X" as the table name.
  if (rest.startsWith(QLatin1Char(':'))) {
    const int close = rest.indexOf(QLatin1Char(':'), 1);
    if (close > 0) {
      alias = rest.mid(1, close - 1);
      rest = rest.mid(close + 1);
    }
  }
  // The flags are read in this order only, so "-!T" gives the key form without types and the table
  // name "!T".
  const bool withTypes = rest.startsWith(QLatin1Char('!'));
  if (withTypes) rest.remove(0, 1);
  const bool withKey = rest.startsWith(QLatin1Char('-'));
  if (withKey) rest.remove(0, 1);
  const QString tableName = rest;

  // The opening parenthesis goes in before the table is opened, so a failure returns "(" followed
  // by whatever fields were appended by then.
  QString text = withKey ? QStringLiteral("(") : QString();
  try {
    TTable table;
    table.SetDatabaseName(alias);
    table.SetTableName(tableName);
    table.SetIndexName(QString());
    table.SetExclusive(false);
    table.Open();
    for (int i = 0; i < table.FieldCount(); ++i) AppendField(text, table.Fields(i), withTypes, i == 0);
    if (withKey) {
      if (table.IndexFieldCount() > 0) {
        QStringList keys;
        for (int i = 0; i < table.IndexFieldCount(); ++i) keys.append(FieldNameText(table.IndexFields(i).FieldName()));
        // The key clause follows the blank that ends the last field: fields A and B, key A, no
        // types, give "(A , B ,Primary Key(A))"; without key fields only the ")" is added.
        text += QStringLiteral(",Primary Key(") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
      }
      text += QLatin1Char(')');
    }
  } catch (const Error& e) {
    // The failure does not propagate: the reason goes to `error` and the box, and the partial text
    // is still returned.
    if (error) *error = e.Message();
    host.ShowInformation(kFailure + tableName);
  }
  return text;
}

// Quotes are removed first, so "\":X:T\"" gives X; an empty alias such as in "::T", or no closing
// colon, falls back to `defaultAlias`.
QString AliasOfTableName(const QString& tableName, const QString& defaultAlias) {
  QString name = tableName;
  name.remove(QLatin1Char('"'));
  if (!name.startsWith(QLatin1Char(':'))) return defaultAlias;
  const int close = name.indexOf(QLatin1Char(':'), 1);
  const QString alias = close > 0 ? name.mid(1, close - 1) : QString();
  return alias.isEmpty() ? defaultAlias : alias;
}

QString ResultStructureText(TDataSet& resultSet, const QString& tableName, Host& host) {
  QString text;
  try {
    // A result set always gets types and never parentheses or a key clause.
    for (int i = 0; i < resultSet.FieldCount(); ++i) AppendField(text, resultSet.Fields(i), true, i == 0);
  } catch (const Error&) {
    host.ShowInformation(kFailure + tableName);
  }
  return text;
}

}  // namespace hyd
