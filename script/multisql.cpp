// The executor of MultiSQL: the start-up of a run, the statement loop with its
// separator and prompt lines, the line chain that decides what each line is,
// the execution of each collected statement, the master loop-back, and every
// way a run ends. The steps themselves live in their own files; this file only
// reads the working copy and dispatches.
#include "multisql.h"

#include "linechain.h"
#include "master.h"
#include "options.h"
#include "plugpoints.h"
#include "statements.h"
#include "substitution.h"
#include "tokenscanners.h"
#include "watermeter.h"

#include "db/database.h"
#include "db/scratchlock.h"
#include "foundation/environment.h"
#include "foundation/errors.h"
#include "foundation/host.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace hyd {

// Block removal of the start-up: among the script's lines 0 to callerLines - 2
// (counted from `first`, where the script starts in the working copy), V is
// the last line beginning with "-", U the last beginning with "+" (0 when
// none); when V > 0 and U <= V the lines U to V are deleted.
void RemoveMarkedBlock(WorkingCopy& copy, int callerLines, int first) {
  const int last = qMin(first + callerLines - 2, copy.size() - 1);
  int minus = first;
  int plus = first;
  for (int i = first; i <= last; ++i) {
    if (copy.at(i).startsWith(QLatin1Char('-'))) minus = i;
    if (copy.at(i).startsWith(QLatin1Char('+'))) plus = i;
  }
  if (minus > first && plus <= minus) copy.remove(plus, minus - plus + 1);
}

namespace {

enum class Step { Advance, Stay, EndRun };

bool IsHeadLine(const QString& line) {
  const QString upper = UpperSameLength(line);
  return upper.startsWith(QLatin1String("DIALOG")) || upper.contains(QLatin1String("MESSAGE"));
}

QString ProgramFolder(const QString& configured) {
  QString dir = configured;
  if (dir.isEmpty()) dir = Vtconst().ProgramDir;
  if (dir.isEmpty() && QCoreApplication::instance()) dir = QCoreApplication::applicationDirPath();
  if (dir.isEmpty()) dir = QStringLiteral(".");
  if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QLatin1Char('/');
  return dir;
}

QString ProgramFileName() {
  const QString name = Vtconst().ProgramFileName;
  if (!name.isEmpty() || !QCoreApplication::instance()) return name;
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
}

bool HasOrigin(const LineOrigin& origin) {
  return origin.kind != LineOrigin::Kind::Engine || origin.parent != nullptr;
}

class Executor {
 public:
  Executor(ScriptRun& run, RunOutcome& outcome) : m_run(run), m_copy(run.workingCopy), m_outcome(outcome) {}

  void Run(const QStringList& script) {
    if (!StartUp(script)) return;
    StatementLoop();
  }

  // An error is leaving the run: note where it came from.
  void RecordFailure(const QString& message) {
    m_outcome.ending = RunOutcome::Ending::Exception;
    m_outcome.message = message;
    if (HasOrigin(m_run.failureOrigin))
      SetOutcomeOrigin(m_run.failureOrigin);
  }

 private:
  void SetOutcomeOrigin(const LineOrigin& origin) {
    m_outcome.origin = OriginText(origin, m_run.settings.scriptName);
    m_outcome.place = origin;
  }

  bool StartUp(const QStringList& script) {
    TQuery& query = m_run.query;
    ResetPageWriterForRun();
    const QDateTime start = QDateTime::currentDateTime();
    for (const auto& [name, value] : BuiltInConstants(start, m_run.programDir, ProgramFileName()))
      m_run.constants.Append(name, value);
    SetStartOptionValues(m_run, start);

    if (query.Active()) query.Close();
    RewriteWaterMeterQueryText(query.SQL());
    query.SetRequestLive(true);
    m_run.liveSwitch = true;
    m_run.resultFlag = true;

    FillWorkingCopy(script);
    // The default file's lines go above the script's; the script starts after them.
    const int scriptStart = MergeDefaultFile(m_run);
    if (scriptStart > 0) ReplaceBracketTokens(m_run);
    ReplaceBracketTokens(m_run);

    ScanParameterHeader(m_run, scriptStart);
    RemoveMarkedBlock(m_copy, script.size(), scriptStart);
    m_run.rememberedWhere.clear();
    m_run.rememberedSet.clear();
    ClearParameterPassword(m_run);
    if (!ShowParametersAndSubstitute(m_run)) {
      m_outcome.ending = RunOutcome::Ending::DialogNotConfirmed;
      return false;
    }

    // The script's own head lines below the default file's lines have served
    // the dialog; statements start after the head lines at the top.
    if (scriptStart > 0) {
      int start = 0;
      while (start < m_copy.size() && m_copy.origin(start).kind == LineOrigin::Kind::DefaultFile) ++start;
      while (start < m_copy.size() && IsHeadLine(m_copy.at(start))) m_copy.removeAt(start);
    }
    int first = 0;
    while (first < m_copy.size() && IsHeadLine(m_copy.at(first))) ++first;
    m_run.currentLine = first;
    return true;
  }

  // The caller's lines, each with its line number; a line holding line breaks
  // becomes several lines, as the script's text would.
  void FillWorkingCopy(const QStringList& script) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    QList<LineOrigin> origins;
    lines.reserve(script.size());
    origins.reserve(script.size());
    for (int i = 0; i < script.size(); ++i) {
      const QString& line = script.at(i);
      const LineOrigin origin{LineOrigin::Kind::Script, {}, m_run.settings.lineNumbers.value(i, i + 1), 0, {}, {}};
      if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
        for (const QString& part : line.split(breaks)) {
          lines.append(part);
          origins.append(origin);
        }
      } else {
        lines.append(line);
        origins.append(origin);
      }
    }
    m_copy.insert(0, lines, origins);
  }

  void StatementLoop() {
    TQuery& query = m_run.query;
    int& current = m_run.currentLine;
    while (current < m_copy.size()) {
      query.Close();
      ResetStatementOptions(m_run);
      m_run.rowAssignment = {};
      m_run.newTableSwitch = false;
      m_run.newTableName.clear();
      m_run.promptText.clear();
      m_run.statementHasOrigin = false;
      m_originFromSql = false;

      if (!SeparatorsAndPrompt()) return;

      query.Close();
      query.SQL().clear();
      RewriteWaterMeterColumns(m_copy);

      while (current < m_copy.size() && !m_copy.at(current).startsWith(QLatin1Char('*'))) {
        const Step step = HandleLine();
        if (step == Step::EndRun) return;
        if (step == Step::Advance) ++current;
      }

      if (!FinishStatement()) return;
      LoopBack();
    }
  }

  // Consumes the separator lines in front of the statement; the last "*!" line
  // gives the prompt. False when the prompt was declined.
  bool SeparatorsAndPrompt() {
    int& current = m_run.currentLine;
    LineOrigin promptOrigin;
    while (current < m_copy.size() && m_copy.at(current).startsWith(QLatin1Char('*'))) {
      const QString& line = m_copy.at(current);
      if (line.size() > 1 && line.at(1) == QLatin1Char('!')) {
        m_run.promptText = line.mid(2, 255);
        promptOrigin = m_copy.origin(current);
      }
      ++current;
    }
    const QString& prompt = m_run.promptText;
    if (prompt.isEmpty()) return true;
    m_run.failureOrigin = promptOrigin;
    if (prompt.endsWith(QLatin1Char('.'))) {
      m_run.host.ShowInformation(prompt);
      return true;
    }
    if (m_run.host.Ask(prompt, true) == Answer::Yes) return true;
    m_run.resultFlag = false;
    m_outcome.ending = RunOutcome::Ending::PromptDeclined;
    SetOutcomeOrigin(promptOrigin);
    return false;
  }

  Step HandleLine() {
    const int index = m_run.currentLine;
    m_run.failureOrigin = m_copy.origin(index);
    QString line = m_copy.at(index);
    if (line.trimmed().isEmpty()) return Step::Advance;
    if (!m_run.statementHasOrigin) {
      m_run.statementOrigin = m_copy.origin(index);
      m_run.statementHasOrigin = true;
    }

    if (!IsCommentLine(line)) {
      QString dispatched = line;
      DispatchOptions(m_run, dispatched, index);
      // A master opening takes the SQL gathered so far; the statement starts anew.
      if (m_originFromSql && m_run.query.SQL().isEmpty()) m_originFromSql = false;
      if (dispatched != line) {
        if (dispatched.trimmed().isEmpty()) {
          m_copy.removeAt(index);
          return Step::Stay;
        }
        m_copy.set(index, dispatched);
        line = dispatched;
      }
    }

    const QString upper = UpperSameLength(line);
    if (upper.contains(QLatin1String("WHERE "))) m_run.rememberedWhere = line;
    if (upper.contains(QLatin1String("SET "))) m_run.rememberedSet = line;

    switch (ClassifyLine(line, !m_run.rememberedWhere.isEmpty(), !m_run.rememberedSet.isEmpty())) {
      case LineKind::WhereDirective:
        AddSql(m_run.rememberedWhere, index);
        break;
      case LineKind::SetDirective:
        AddSql(m_run.rememberedSet, index);
        break;
      case LineKind::OpenDirective:
        // Opens the statement collected so far, at once.
        m_run.dataValues.ExpandSql(m_run.query.SQL());
        NotifyStatement(m_run, m_run.query.SQL().join(QLatin1Char('\n')));
        if (!m_run.settings.dryRun) m_run.query.Open();
        break;
      case LineKind::CloseDirective:
      case LineKind::Browser:
      case LineKind::Txt:
      case LineKind::Graf:
      case LineKind::DisplayOff:
      case LineKind::DisplayOn:
        break;  // consumed, no effect
      // Values in a directive line are page names there (the page writer makes them fit).
      case LineKind::Www:
        RunPageDirective(m_run, PageDirective::Www, line);
        break;
      case LineKind::HtmlDirList:
        RunPageDirective(m_run, PageDirective::HtmlDirList, line);
        break;
      case LineKind::HtmlHtml:
        RunPageDirective(m_run, PageDirective::HtmlHtml, line);
        break;
      case LineKind::HtmlList:
        m_outcome.ending = RunOutcome::Ending::ListDirective;
        return Step::EndRun;
      case LineKind::Include:
        ExpandInclude(m_run, index);  // leaves the current line on the "*" in front of the file
        break;
      case LineKind::Update:
        SetRowAssignment(m_run, line);
        break;
      case LineKind::Copy:
        if (m_run.settings.statementObserver)
          m_run.settings.statementObserver(m_run.dataValues.Plain(line),
                                           OriginText(m_copy.origin(index), m_run.settings.scriptName));
        if (!m_run.settings.dryRun) RunCopyLine(m_run, line);
        break;
      case LineKind::CreateAndInsert:
        SetNewTable(m_run, line);
        break;
      case LineKind::SqlText: {
        bool adds = false;
        const QString text = SqlTextOf(line, adds);
        if (adds) {
          AddSql(text, index);
          m_run.resultFlag = true;
        }
        break;
      }
    }
    return Step::Advance;
  }

  void AddSql(const QString& text, int index) {
    m_run.query.SQL().append(text);
    if (!m_originFromSql) {
      m_run.statementOrigin = m_copy.origin(index);
      m_run.statementHasOrigin = true;
      m_originFromSql = true;
    }
  }

  // Runs the collected statement. False when a reported error ends the run.
  bool FinishStatement() {
    TQuery& query = m_run.query;
    if (m_run.statementHasOrigin) m_run.failureOrigin = m_run.statementOrigin;
    if (m_run.options.htmlGenerate) {
      EndPageStatement(m_run);
      m_run.resultFlag = false;
      return true;
    }
    if (!m_run.resultFlag || query.SQL().isEmpty()) return true;
    PrepareStatement(m_run);
    if (ExecuteStatement(m_run)) return true;
    m_outcome.ending = RunOutcome::Ending::StatementError;
    m_outcome.message = m_run.statementError;
    if (HasOrigin(m_run.failureOrigin))
      SetOutcomeOrigin(m_run.failureOrigin);
    return false;
  }

  // Master loop-back, after every statement, executed or not; a replay puts
  // the recorded block (with its origins) back at the top and moves the
  // current line to 0.
  void LoopBack() { MasterLoopBack(m_run); }

  ScriptRun& m_run;
  WorkingCopy& m_copy;
  RunOutcome& m_outcome;
  bool m_originFromSql = false;
};

}  // namespace

bool MultiSQL(TQuery& query, const QStringList& script, Host& host) {
  return MultiSQL(query, script, host, RunSettings{}, nullptr);
}

bool MultiSQL(TQuery& query, const QStringList& script, Host& host, const RunSettings& settings,
              RunOutcome* outcome) {
  RunOutcome local;
  RunOutcome& out = outcome ? *outcome : local;
  out = RunOutcome{};
  // One connection per database for the whole run.
  const DatabaseRun databaseRun;
  // Everything of the run lives in `run` and goes with it, on every path.
  ScriptRun run(query, host);
  run.settings = settings;
  run.dataValues = settings.values;
  run.programDir = ProgramFolder(settings.programDir);
  Executor executor(run, out);
  auto keepCounts = [&] {
    out.resultFlag = run.resultFlag;
    out.statementsRun = run.statementsRun;
    out.firstError = run.firstError;
    out.failedCopies = run.failedCopies;
  };
  try {
    // The scratch databases are the run's own until it ends.
    const ScratchRunScope scratch([&host](const QString& text) { host.Notice(text); });
    executor.Run(script);
  } catch (const Error& e) {
    executor.RecordFailure(e.Message());
    keepCounts();
    throw;
  } catch (const std::exception& e) {
    executor.RecordFailure(QString::fromLocal8Bit(e.what()));
    keepCounts();
    throw;
  }
  keepCounts();
  return run.resultFlag;
}

}  // namespace hyd
