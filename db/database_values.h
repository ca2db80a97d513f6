// Values of the database layer (internal): how a declared column type maps to
// a field type code, how values are stored in SQLite (dates as ISO text,
// money as REAL, booleans 0/1, empty strings as NULL), how a stored value reads
// back as display text, number or date, and the order SQLite sorts values in.
// A stored ("raw") value is a null QVariant, qlonglong, double, QString or QByteArray.
#pragma once

#include "database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace hyd::db {

struct DeclaredType {
  FieldType type = ftUnknown;
  int size = 0;
};

// "CHAR(10)" -> ftString/10, "MONEY" -> ftCurrency, "NUMERIC(10,2)" -> ftBCD,
// "BLOB(5,1)" -> ftMemo, "AUTOINC" -> ftAutoInc, "" -> ftUnknown ...
DeclaredType ParseDeclaredType(const QString& declared);

// The type of a result column without declared type (SUM, MAX, constants), from its values.
DeclaredType InferredType(FieldType current, int size, const QVariant& raw);

// Converts a value given by a caller to the stored form of a column type;
// DatabaseError naming the field when the value does not fit the type.
QVariant ToStorage(FieldType type, const QVariant& value, const QString& fieldName);

QString DisplayText(FieldType type, const QVariant& raw);
QVariant TypedValue(FieldType type, const QVariant& raw);
double FloatValue(FieldType type, const QVariant& raw, const QString& fieldName);
qint64 IntegerValue(FieldType type, const QVariant& raw, const QString& fieldName);
QDateTime DateTimeValue(FieldType type, const QVariant& raw, const QString& fieldName);
// The date part of DateTimeValue, read without a time zone.
QDate DateValue(FieldType type, const QVariant& raw, const QString& fieldName);

// SQLite's sort order of stored values: NULL < numbers < texts < blobs.
int CompareStored(const QVariant& a, const QVariant& b);

bool IsNullStored(const QVariant& raw);

}  // namespace hyd::db
