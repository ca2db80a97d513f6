// TField: one column of the current row of an open data set. Reading converts
// the stored value (database_values.h); writing goes to the edit buffer in Edit
// and Insert state, or to the key buffer after TTable::SetKey.
#include "database_private.h"

#include "database_values.h"
#include "foundation/errors.h"
#include "foundation/texts.h"

namespace hyd {

namespace {

using db::State;

TDataSet::Private& Open(TDataSet* owner, int index) {
  TDataSet::Private& d = owner->d();
  d.CheckStale();
  d.RequireActive();
  if (index < 0 || index >= static_cast<int>(d.columns.size()))
    throw DatabaseError(DatabaseTexts::tr("Field index %1 is out of range (%2).").arg(index).arg(d.DisplayName()));
  return d;
}

QVariant Raw(TDataSet* owner, int index) {
  TDataSet::Private& d = Open(owner, index);
  switch (d.state) {
    case State::Edit:
    case State::Insert:
      return d.buffer.values[index];
    case State::SetKey:
      return index < static_cast<int>(d.keyValues.size()) ? d.keyValues[index] : QVariant();
    default:
      return d.CurrentValue(index);
  }
}

}  // namespace

QString TField::FieldName() const { return Open(m_owner, m_index).columns[m_index].name; }

FieldType TField::DataType() const { return Open(m_owner, m_index).columns[m_index].type; }

int TField::Size() const {
  const db::Column& column = Open(m_owner, m_index).columns[m_index];
  return column.type == ftString ? column.size : 0;
}

bool TField::IsNull() const { return db::IsNullStored(Raw(m_owner, m_index)); }

QString TField::AsString() const { return db::DisplayText(DataType(), Raw(m_owner, m_index)); }

QVariant TField::AsVariant() const { return db::TypedValue(DataType(), Raw(m_owner, m_index)); }

double TField::AsFloat() const { return db::FloatValue(DataType(), Raw(m_owner, m_index), FieldName()); }

int TField::AsInteger() const {
  return static_cast<int>(db::IntegerValue(DataType(), Raw(m_owner, m_index), FieldName()));
}

QDateTime TField::AsDateTime() const { return db::DateTimeValue(DataType(), Raw(m_owner, m_index), FieldName()); }

QDate TField::AsDate() const { return db::DateValue(DataType(), Raw(m_owner, m_index), FieldName()); }

void TField::SetValue(const QVariant& value) {
  TDataSet::Private& d = Open(m_owner, m_index);
  const db::Column& column = d.columns[m_index];
  switch (d.state) {
    case State::Edit:
    case State::Insert:
      if (column.origin.isEmpty())
        throw DatabaseError(DatabaseTexts::tr("Field %1 cannot be modified (%2).").arg(column.name, d.DisplayName()));
      d.buffer.values[m_index] = db::ToStorage(column.type, value, column.name);
      d.changed[m_index] = true;
      return;
    case State::SetKey:
      d.keyValues[m_index] = db::ToStorage(column.type, value, column.name);
      d.keyAssigned[m_index] = true;
      return;
    default:
      throw DatabaseError(
          DatabaseTexts::tr("The data set is not in edit or insert mode (%1, field %2).").arg(d.DisplayName(), column.name));
  }
}

void TField::SetAsString(const QString& value) { SetValue(value); }

}  // namespace hyd
