// The demo billing data as a folder of Paradox tables, written by the tests'
// table builder (no Python needed): every table of a demo SQLite database
// becomes NAME.DB with the same fields and rows. Text is written in
// `codePage`; `headerCodePage` (when not 0) is what the headers claim, so a
// folder written with the wrong code page can be made. Keyed tables keep
// their key when the key fields lead; ODECTY's do not, so it is written
// unkeyed, which the reader and the cache take as well.
#pragma once

#include "paradox_builder.h"

#include "db/database.h"
#include "db/demodata.h"
#include "testsupport.h"

#include <QDir>

namespace hyd::test {

inline char ParadoxType(FieldType type) {
  switch (type) {
    case ftSmallint: return 'S';
    case ftInteger: case ftWord: return 'I';
    case ftAutoInc: return '+';
    case ftCurrency: return '$';
    case ftFloat: case ftBCD: return 'N';
    case ftBoolean: return 'L';
    case ftDate: return 'D';
    case ftTime: return 'T';
    case ftDateTime: return '@';
    default: return 'A';
  }
}

// Writes every table of the SQLite `database` into `folder` (made when
// missing). `skip` names tables left out. Returns the folder.
inline QString WriteParadoxFolder(const QString& database, const QString& folder, int codePage = 1250,
                                  int headerCodePage = 0, const QStringList& skip = {}) {
  QDir().mkpath(folder);
  const QString alias = QStringLiteral("PXSOURCE");
  TSession& session = TSession::Instance();
  session.SetAlias(alias, database);
  TQuery names;
  names.SetDatabaseName(alias);
  names.SQL() << QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  names.Open();
  QStringList tables;
  for (names.First(); !names.Eof(); names.Next()) tables << names.Fields(0).AsString();
  names.Close();
  for (const QString& name : tables) {
    if (skip.contains(name, Qt::CaseInsensitive)) continue;
    TTable table;
    table.SetDatabaseName(alias);
    table.SetTableName(name);
    table.Open();
    std::vector<PxField> fields;
    for (int i = 0; i < table.FieldCount(); ++i) {
      TField field = table.Fields(i);
      const char type = ParadoxType(field.DataType());
      fields.push_back({field.FieldName().toUtf8(), type, type == 'A' ? std::max(1, field.Size()) : 0});
    }
    bool keyLeads = table.IndexFieldCount() > 0;
    for (int k = 0; k < table.IndexFieldCount(); ++k)
      keyLeads = keyLeads && table.IndexFields(k).FieldName() == table.Fields(k).FieldName();
    PxBuilder builder(fields, codePage);
    if (headerCodePage) builder.HeaderCodePage(headerCodePage);
    if (keyLeads) builder.Keyed(table.IndexFieldCount());
    builder.BlockSizeCode(4);
    for (table.First(); !table.Eof(); table.Next()) {
      QVariantList row;
      for (int i = 0; i < table.FieldCount(); ++i) {
        TField field = table.Fields(i);
        if (field.IsNull()) {
          row << QVariant();
          continue;
        }
        switch (fields[static_cast<size_t>(i)].type) {
          case 'D': row << field.AsDate(); break;
          case '@': row << field.AsDateTime(); break;
          case 'T': row << field.AsDateTime().time(); break;
          case 'S': case 'I': case '+': row << field.AsInteger(); break;
          case '$': case 'N': row << field.AsFloat(); break;
          case 'L': row << (field.AsInteger() != 0); break;
          default: row << field.AsVariant().toString(); break;
        }
      }
      builder.Row(row);
    }
    table.Close();
    WritePxTable(builder, folder, name.toUpper());
  }
  session.ResetAliases();
  return folder;
}

// Demo billing data (`invoices` invoices) as Paradox tables in `folder`.
inline QString WriteDemoParadoxFolder(const QString& folder, int invoices = 120, int codePage = 1250,
                                      int headerCodePage = 0, const QStringList& skip = {}) {
  const QString database = folder + QStringLiteral(".source.db");
  DemoDataOptions options;
  options.invoices = invoices;
  WriteDemoDatabase(database, options);
  return WriteParadoxFolder(database, folder, codePage, headerCodePage, skip);
}

}  // namespace hyd::test
