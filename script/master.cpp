// The master loop (opening, row step, recording, loop-back) and the field tokens
// of the master result set and of the caller's query.
#include "master.h"

#include "optionsitem.h"
#include "tokenscanners.h"
#include "scriptrun.h"

#include "foundation/host.h"

namespace hyd {

namespace {

// One marker serves two tests: MasterLoopBack compares options.master with it, and MasterRowStep
// compares nextMarker with it.
const QString kNext = QStringLiteral("NEXT");

// Replaces every "<FIELD>" token of `data`'s fields in `text` by a marker of
// `fieldText` of the field: what the data holds stays data (datavalues.h).
template <typename FieldText>
void ReplaceFieldTokens(DataValues& values, TDataSet& data, QString& text, FieldText fieldText) {
  if (!text.contains(QLatin1Char('<'))) return;
  // Tokens are searched in an upper-cased copy so any case matches. The positions found there are
  // applied to `text`, which relies on both having the same length.
  QString upper = UpperSameLength(text);
  for (int i = 0; i < data.FieldCount(); ++i) {
    TField field = data.Fields(i);
    const QString token = QLatin1Char('<') + field.FieldName().toUpper() + QLatin1Char('>');
    int p = upper.indexOf(token);
    if (p < 0) continue;
    // One marker is made per field, before the loop, and reused for every occurrence of its token.
    const QString replacement = values.Mark(fieldText(field), DataValues::Source::Data, field.FieldName());
    for (; p >= 0; p = upper.indexOf(token, p + replacement.size())) {
      text.replace(p, token.size(), replacement);
      // The copy takes the same replacement so later positions still line up. The search resumes
      // after the replacement, so its text is not searched again for this token.
      upper.replace(p, token.size(), replacement);
    }
  }
}

// A field's text with every ":" written as "x~x".
QString MarkedColonText(TField& field) {
  // For example, "12:30" becomes "12x~x30".
  return field.AsString().replace(QLatin1Char(':'), QStringLiteral("x~x"));
}

}  // namespace

void OpenMaster(ScriptRun& run) {
  MasterState& master = run.master;
  master.recording = true;
  // The result set is created on the first opening, then reused and closed before its SQL is
  // replaced.
  if (!master.resultSet) master.resultSet = std::make_unique<TQuery>();
  TQuery& set = *master.resultSet;
  // Without a DATABASE option the master reads the database the script runs on.
  set.SetDatabaseName(run.databaseOption.isEmpty() ? run.query.DatabaseName() : run.databaseOption);
  set.SetRequestLive(run.liveSwitch);
  set.Close();
  // The SQL this statement gathered so far moves to the master, and the caller's query is emptied.
  // MASTERSQL is used, as a single line, only when nothing was gathered.
  if (!run.query.SQL().isEmpty()) {
    set.SQL() = run.query.SQL();
    run.query.SQL().clear();
  } else {
    set.SQL() = QStringList{run.options.masterSql};
  }
  run.dataValues.ExpandSql(set.SQL());
  set.Open();
  master.active = true;
  run.masterRow = 1;
  // This is set here so the row step of DispatchOptions, which runs right after on the same line,
  // fires at once.
  master.nextMarker = kNext;
  run.options.master.clear();
}

void MasterRowStep(ScriptRun& run) {
  // The step fires once per opening or move, since the marker is cleared after it.
  if (run.master.nextMarker != kNext) return;
  run.host.ProcessEvents();
  run.master.nextMarker.clear();
}

void RecordMasterLine(ScriptRun& run, const QString& line, int lineIndex) {
  if (!run.master.recording) return;
  run.master.recordedLines.append(line);
  run.master.hasRecordedLines = true;
  // An index outside the working copy gets an empty origin, so recordedOrigins stays as long as
  // recordedLines.
  const bool known = lineIndex >= 0 && lineIndex < run.workingCopy.size();
  run.recordedOrigins.append(known ? run.workingCopy.origin(lineIndex) : LineOrigin{});
}

bool MasterLoopBack(ScriptRun& run) {
  MasterState& master = run.master;
  if (!master.active || run.options.master != kNext) return false;
  // Recording ends at the first loop-back, so replayed lines are not recorded a second time.
  master.recording = false;
  master.resultSet->Next();
  if (master.resultSet->Eof()) {
    master.active = false;
    master.resultSet->Close();
    master.resultSet.reset();
    master.recordedLines.clear();
    master.hasRecordedLines = false;
    run.recordedOrigins.clear();
    return false;
  }
  ++run.masterRow;
  if (!master.hasRecordedLines) return false;
  // This drops the lines already run, clamped to the copy: with currentLine 7 and five lines in
  // the copy, all five go.
  run.workingCopy.remove(0, qBound(0, run.currentLine, run.workingCopy.size()));
  run.currentLine = 0;
  QList<LineOrigin> origins;
  origins.reserve(master.recordedLines.size());
  for (int i = 0; i < master.recordedLines.size(); ++i) {
    LineOrigin origin;
    origin.kind = LineOrigin::Kind::MasterReplay;
    origin.replayRow = run.masterRow;
    // Each replayed line names the row and keeps its recorded origin as parent. A line without a
    // recorded origin gets no file or line.
    if (i < run.recordedOrigins.size()) {
      const LineOrigin& recorded = run.recordedOrigins.at(i);
      origin.file = recorded.file;
      origin.line = recorded.line;
      origin.parent = std::make_shared<const LineOrigin>(recorded);
    }
    origins.append(origin);
  }
  run.workingCopy.insert(0, master.recordedLines, origins);
  master.nextMarker = kNext;
  return true;
}

void ReplaceMasterFieldTokens(ScriptRun& run, QString& line) {
  TQuery* set = run.master.resultSet.get();
  if (!set || !set->Active()) return;
  // A master without rows gives its fields empty texts.
  const bool noRow = set->Eof();
  ReplaceFieldTokens(run.dataValues, *set, line,
                     [noRow](TField& field) { return noRow ? QString() : MarkedColonText(field); });
}

void ResolveQueryFieldTokens(ScriptRun& run, QString& value) {
  TQuery& query = run.query;
  bool openedHere = false;
  try {
    if (!run.databaseOption.isEmpty() && run.databaseOption != query.DatabaseName()) {
      query.Close();
      query.SetDatabaseName(run.databaseOption);
    }
    if (!query.Active()) {
      openedHere = true;
      run.dataValues.ExpandSql(query.SQL());
      query.Open();
    }
    ReplaceFieldTokens(run.dataValues, query, value, [](TField& field) {
      // Float and currency texts get only their first "," as "." (for example, "1,5" gives "1.5"),
      // and they keep any ":".
      if (field.DataType() == ftFloat || field.DataType() == ftCurrency) {
        QString text = field.AsString();
        const int comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0) text[comma] = QLatin1Char('.');
        return text;
      }
      return MarkedColonText(field);
    });
  } catch (const std::exception&) {
    // A failing lookup leaves the value with the replacements made so far.
  }
  // Only a query opened for this lookup is closed again, and errors of that close are dropped.
  if (openedHere) {
    try {
      query.Close();
    } catch (const std::exception&) {
    }
  }
}

}  // namespace hyd
