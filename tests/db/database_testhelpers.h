// Small helpers for the database layer's tests: fresh alias files in the test
// sandbox, running statements, reading a data set as texts, catching an
// error's message, and the structure text of a table (the column list a
// structure template "{:HYD:!-PROSALDO.DB}" stands for).
#pragma once

#include "db/database.h"
#include "db/demodata.h"
#include "foundation/errors.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace hyd::test {

// A new, empty database file named after the alias in a fresh folder, set as the alias's file.
inline QString NewDatabase(const QString& alias, const QString& folder = {}) {
  const QString dir = folder.isEmpty() ? FreshDir(QStringLiteral("db")) : folder;
  const QString file = dir + QLatin1Char('/') + alias + QStringLiteral(".db");
  EnsureDatabaseFile(file);
  TSession::Instance().SetAlias(alias, file);
  return file;
}

inline void Exec(const QString& alias, const QString& sql) {
  TQuery q;
  q.SetDatabaseName(alias);
  q.SQL().append(sql.split(QLatin1Char('\n')));
  q.ExecSQL();
}

inline std::unique_ptr<TQuery> OpenQuery(const QString& alias, const QString& sql, bool live = false) {
  auto q = std::make_unique<TQuery>();
  q->SetDatabaseName(alias);
  q->SetParamCheck(false);
  q->SetRequestLive(live);
  q->SQL().append(sql.split(QLatin1Char('\n')));
  q->Open();
  return q;
}

// All rows from the first, each as the display texts of its fields joined by "|".
inline QStringList RowTexts(TDataSet& data) {
  QStringList rows;
  for (data.First(); !data.Eof(); data.Next()) {
    QStringList fields;
    for (int i = 0; i < data.FieldCount(); ++i) fields.append(data.Fields(i).AsString());
    rows.append(fields.join(QLatin1Char('|')));
  }
  return rows;
}

inline QStringList Column(TDataSet& data, const QString& field) {
  QStringList values;
  for (data.First(); !data.Eof(); data.Next()) values.append(data.FieldByName(field).AsString());
  return values;
}

inline QString Scalar(const QString& alias, const QString& sql) {
  auto q = OpenQuery(alias, sql);
  q->First();
  return q->Eof() ? QString() : q->Fields(0).AsString();
}

// The message of the DatabaseError the call raises; "" when it raises none.
inline QString ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DatabaseError& e) {
    return e.Message();
  }
  return {};
}

// Runs `call`, which must not open the FIFO `fifo`: should it open it and
// block, a writer lets it go after 3 s, so the test never hangs. Returns how
// long the call took, in milliseconds.
inline qint64 MillisecondsBesideFifo(const QString& fifo, const std::function<void()>& call) {
  std::atomic<bool> done{false};
  std::thread rescue([&] {
    for (int i = 0; i < 30 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  QElapsedTimer timer;
  timer.start();
  call();
  const qint64 took = timer.elapsed();
  done = true;
  rescue.join();
  return took;
}

// The type text a structure template writes for a field type.
inline QString TypeText(FieldType type, int size) {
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

// "(NAME TYPE , ... ,Primary Key(K1, K2))" of a table, read through TTable.
inline QString StructureText(const QString& alias, const QString& table) {
  TTable t;
  t.SetDatabaseName(alias);
  t.SetTableName(table);
  t.Open();
  QString text = QStringLiteral("(");
  for (int i = 0; i < t.FieldCount(); ++i) {
    if (i > 0) text += QStringLiteral(", ");
    TField f = t.Fields(i);
    text += f.FieldName() + QLatin1Char(' ') + TypeText(f.DataType(), f.Size()) + QLatin1Char(' ');
  }
  if (t.IndexFieldCount() > 0) {
    QStringList keys;
    for (int i = 0; i < t.IndexFieldCount(); ++i) keys.append(t.IndexFields(i).FieldName());
    text += QStringLiteral(",Primary Key(") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return text + QLatin1Char(')');
}

}  // namespace hyd::test
