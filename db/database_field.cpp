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

// The stored value of the field at `index` of an open data set, as its state
// gives it: the edit buffer, the key buffer or the current row.
QVariant RawOf(TDataSet::Private& d, int index) {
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

QVariant Raw(TDataSet* owner, int index) { return RawOf(Open(owner, index), index); }

}  // namespace

QString TField::FieldName() const { return Open(m_owner, m_index).columns[m_index].name; }

FieldType TField::DataType() const { return Open(m_owner, m_index).columns[m_index].type; }

int TField::Size() const {
  const db::Column& column = Open(m_owner, m_index).columns[m_index];
  return column.type == ftString ? column.size : 0;
}

bool TField::IsNull() const { return db::IsNullStored(Raw(m_owner, m_index)); }

// The readers below check the data set once and take the column's type and
// name (for a message) as they stand, without copies.
QString TField::AsString() const {
  TDataSet::Private& d = Open(m_owner, m_index);
  return db::DisplayText(d.columns[m_index].type, RawOf(d, m_index));
}

QVariant TField::AsVariant() const {
  TDataSet::Private& d = Open(m_owner, m_index);
  return db::TypedValue(d.columns[m_index].type, RawOf(d, m_index));
}

double TField::AsFloat() const {
  TDataSet::Private& d = Open(m_owner, m_index);
  const db::Column& column = d.columns[m_index];
  return db::FloatValue(column.type, RawOf(d, m_index), column.name);
}

int TField::AsInteger() const {
  TDataSet::Private& d = Open(m_owner, m_index);
  const db::Column& column = d.columns[m_index];
  return static_cast<int>(db::IntegerValue(column.type, RawOf(d, m_index), column.name));
}

QDateTime TField::AsDateTime() const {
  TDataSet::Private& d = Open(m_owner, m_index);
  const db::Column& column = d.columns[m_index];
  return db::DateTimeValue(column.type, RawOf(d, m_index), column.name);
}

QDate TField::AsDate() const {
  TDataSet::Private& d = Open(m_owner, m_index);
  const db::Column& column = d.columns[m_index];
  return db::DateValue(column.type, RawOf(d, m_index), column.name);
}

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
