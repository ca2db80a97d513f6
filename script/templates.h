// Tables from a structure template: the column list of an existing table
// ("{:HYD:!-PROSALDO.DB}" in a CREATE TABLE statement) or of an open result
// set ("!CREATEANDINSERT"), with the type texts the database layer reads back
// to the same field types.
#pragma once

#include "db/database.h"

#include <QString>

namespace hyd {

class Host;

// The type text of a field type code; empty for ftUnknown, ftGraphic, ftFmtMemo and later codes.
QString ColumnTypeText(FieldType type, int size);

// The column list of the table a template names: [":" alias ":"] ["!"] ["-"] table.
// "!" adds the types, "-" puts the list in parentheses with the primary key.
// A table that cannot be read is reported in an information box, and the text
// built so far is returned; `error`, when given, receives the reason.
QString TableStructureText(const QString& structureTemplate, Host& host, QString* error = nullptr);

// The alias of a leading ":" alias ":" of a table name (double quotes ignored), else `defaultAlias`.
QString AliasOfTableName(const QString& tableName, const QString& defaultAlias);

// The column list, with types and without parentheses, of an open result set;
// `tableName` only names the table in the failure message.
QString ResultStructureText(TDataSet& resultSet, const QString& tableName, Host& host);

}  // namespace hyd
