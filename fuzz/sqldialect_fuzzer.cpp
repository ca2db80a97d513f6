// The old-dialect translator on any statement text: it translates or raises
// DatabaseError, and a condition likewise; once without column types and once
// with every table holding columns of each type the typed rules know.
#include "fuzzsupport.h"

#include "db/sqldialect.h"
#include "foundation/errors.h"

namespace {

// Every table gets the same seven columns, one for each declared type, whatever reference the
// translator passes in, so even table names made from garbled text get typed columns.
std::vector<hyd::sqldialect::ColumnInfo> EveryType(const hyd::sqldialect::TableRef&) {
  static const std::vector<hyd::sqldialect::ColumnInfo> columns = {
      {QStringLiteral("A"), QStringLiteral("CHAR(10)")}, {QStringLiteral("D"), QStringLiteral("DATE")},
      {QStringLiteral("T"), QStringLiteral("TIMESTAMP")}, {QStringLiteral("H"), QStringLiteral("TIME")},
      {QStringLiteral("B"), QStringLiteral("BOOLEAN")},   {QStringLiteral("N"), QStringLiteral("INTEGER")},
      {QStringLiteral("M"), QStringLiteral("MONEY")}};
  return columns;
}

// DatabaseError is how the translator refuses text, so it is swallowed; any other exception leaves
// the fuzzer and counts as a failure.
void TranslateBoth(const QString& text, const hyd::sqldialect::TranslateOptions& options) {
  try {
    hyd::sqldialect::Translate(text, options);
  } catch (const hyd::DatabaseError&) {
  }
  try {
    hyd::sqldialect::TranslateCondition(text, options);
  } catch (const hyd::DatabaseError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = hyd::fuzz::Text(data, size);
  hyd::sqldialect::TranslateOptions options;
  // The first pass sets no column callbacks, so only the untyped paths of the translator run.
  options.ownAliases = {QStringLiteral("HYD-TEMP")};
  TranslateBoth(text, options);
  // The second pass keeps the alias and adds the columns, so the typed rules see each declared
  // type.
  options.columns = EveryType;
  // The column name is matched without case against the same seven columns; any other name gives
  // nullopt, so the case of a column with no known type also runs.
  options.columnType = [](const hyd::sqldialect::TableRef& table, const QString& column) -> std::optional<QString> {
    for (const hyd::sqldialect::ColumnInfo& info : EveryType(table))
      if (info.name.compare(column, Qt::CaseInsensitive) == 0) return info.declaredType;
    return std::nullopt;
  };
  options.conditionTable = {QString(), QString(), QStringLiteral("T")};
  TranslateBoth(text, options);
  // These two calls are outside any try, so any exception from them fails the run; their results
  // are not checked.
  hyd::sqldialect::IsoDateLiteral(text);
  hyd::sqldialect::ParseTableName(text);
  return 0;
}
