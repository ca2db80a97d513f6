// DispatchOptions: cuts the option items out of a script line, step by step in
// the fixed order scripts rely on (MASTER before any replacement, tokens replaced
// before most items are read, the gate keys read twice, ...).
#include "options.h"

#include "constants.h"
#include "master.h"
#include "scriptrun.h"

#include "html/levels.h"
#include "html/linefunctions.h"

namespace hyd {

namespace {

// The item keys read together in one step, each with its parser and its field.
void TakeHtmlListItems(ScriptRun& run, QString& line) {
  OptionValues& o = run.options;
  // GateOpen() is evaluated anew for each key, so it reflects the gate items already taken from
  // this line at step 12.
  TakeSwitchOption(line, QStringLiteral("HTMLEXPLORE"), o.htmlExplore, o.GateOpen());
  TakeSwitchOption(line, QStringLiteral("HTMLGENERATE"), o.htmlGenerate, o.GateOpen());
  TakeIntegerOption(line, QStringLiteral("HTMLLISTCOUNT"), o.htmlListCount, o.GateOpen(), &run.dataValues);
  TakeIntegerOption(line, QStringLiteral("HTMLMAXROWS"), o.htmlMaxRows, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLINSERTPOS"), o.htmlInsertPos, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLDIRMASK"), o.htmlDirMask, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLINSERTHTML"), o.htmlInsertHtml, o.GateOpen(), &run.dataValues);
}

void TakePageLookItems(ScriptRun& run, QString& line) {
  OptionValues& o = run.options;
  TakeSwitchOption(line, QStringLiteral("HTMLONLYTABLE"), o.htmlOnlyTable, o.GateOpen());
  TakeSwitchOption(line, QStringLiteral("HTMLSQL"), o.htmlSql, o.GateOpen());
  TakeTextOption(line, QStringLiteral("HTMLTO"), o.htmlTo, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLMTABLECUSTOM"), o.htmlMTableCustom, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLTABLECUSTOM"), o.htmlTableCustom, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLMENUTABLECUSTOM"), o.htmlMenuTableCustom, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLLISTCUSTOM"), o.htmlListCustom, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLDIRECTADD"), o.htmlDirectAdd, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("DETAILSQL"), o.detailSql, o.GateOpen(), &run.dataValues);
  TakeSwitchOption(line, QStringLiteral("HTMLCENTER"), o.htmlCenter, o.GateOpen());
  TakePathOption(line, QStringLiteral("HTMLPATH"), o.htmlPath, o.GateOpen(), &run.dataValues);
  TakePathOption(line, QStringLiteral("HTMLIMAGESDIR"), o.htmlImagesDir, o.GateOpen(), &run.dataValues);
}

void TakePageItems(ScriptRun& run, QString& line) {
  OptionValues& o = run.options;
  TakeTextOption(line, QStringLiteral("HTMLALIAS"), o.htmlAlias, o.GateOpen(), &run.dataValues);
  TakeNameOption(line, QStringLiteral("HTMLNAME"), o.htmlName, o.GateOpen(), &run.dataValues);
  TakeSwitchOption(line, QStringLiteral("HTMLNEXT"), o.htmlNext, o.GateOpen());
  TakeSwitchOption(line, QStringLiteral("HTMLBACK"), o.htmlBack, o.GateOpen());
  TakeSwitchOption(line, QStringLiteral("HTMLNOEXPLORE"), o.htmlNoExplore, o.GateOpen());
  TakeSwitchOption(line, QStringLiteral("HTMLNOERRORDLG"), o.htmlNoErrorDlg, o.GateOpen());
  TakeSwitchOption(line, QStringLiteral("HTMLBACKGROUND"), o.htmlBackground, o.GateOpen());
  TakeNameOption(line, QStringLiteral("HTMLHOME"), o.htmlHome, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLHOMEALIAS"), o.htmlHomeAlias, o.GateOpen(), &run.dataValues);
  // REQUESTLIVE and REQUEST both write run.liveSwitch, which OpenMaster passes to the master
  // result set. DATABASE feeds OpenMaster and ResolveQueryFieldTokens.
  TakeSwitchOption(line, QStringLiteral("REQUESTLIVE"), run.liveSwitch, o.GateOpen());
  TakeSwitchOption(line, QStringLiteral("REQUEST"), run.liveSwitch, o.GateOpen());
  TakeTextOption(line, QStringLiteral("DATABASE"), run.databaseOption, o.GateOpen(), &run.dataValues);
  TakeNameOption(line, QStringLiteral("HTMLINDEX"), o.htmlIndex, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLMIDLE"), o.htmlMidle, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLFOOTER"), o.htmlFooter, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLTOP"), o.htmlTop, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLADD"), o.htmlAdd, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLMASTERTOP"), o.htmlMasterTop, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLMASTERADD"), o.htmlMasterAdd, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLHEADER"), o.htmlHeader, o.GateOpen(), &run.dataValues);
  TakeTextOption(line, QStringLiteral("HTMLTITLE"), o.htmlTitle, o.GateOpen(), &run.dataValues);
}

// The gate keys themselves are always stored; read twice so that either order
// of the two items on one line takes effect.
void TakeGateItems(ScriptRun& run, QString& line) {
  OptionValues& o = run.options;
  for (int pass = 0; pass < 2; ++pass) {
    TakeSwitchOption(line, QStringLiteral("LOCALVAR"), o.localVar);
    TakeSwitchOption(line, QStringLiteral("LOCALVAROFF"), o.localVarOff);
  }
}

void TakeMasterItem(ScriptRun& run, QString& line) {
  // The value lands in options.master, which step 3 compares with "OPEN" and MasterLoopBack
  // compares with "NEXT".
  TakeUpperOption(line, QStringLiteral("MASTER"), run.options.master, run.options.GateOpen(), &run.dataValues);
}

}  // namespace

void DispatchOptions(ScriptRun& run, QString& line, int lineIndex) {
  OptionValues& o = run.options;
  // A blank line is left untouched: it gets no MASTER read, no row step and no recording.
  if (line.trimmed().isEmpty()) return;                                   // 1
  // MASTER is read before any token is replaced, so its item is taken as the line writes it.
  TakeMasterItem(run, line);                                              // 2
  // The master opens at once, taking the SQL this statement gathered before this line.
  if (o.master == QStringLiteral("OPEN")) OpenMaster(run);                // 3
  // This runs after a possible opening, so the opening line itself lets pending events through.
  MasterRowStep(run);                                                     // 4
  // Recording comes before every replacement and before the other items are cut. A replayed line
  // therefore still carries its "<FIELD>" tokens and items, and each row fills them anew.
  RecordMasterLine(run, line, lineIndex);                                 // 5
  // A line with neither ":" nor "<" leaves here, after the MASTER read and recording, with nothing
  // else taken.
  if (!line.contains(QLatin1Char(':')) && !line.contains(QLatin1Char('<'))) return;  // 6
  TakeUpperOption(line, QStringLiteral("DETAIL"), o.detail, o.GateOpen(), &run.dataValues);  // 7
  // A DETAIL value of "OPEN" is not kept.
  if (o.detail == QStringLiteral("OPEN")) o.detail.clear();
  // Each emptiness check stops the dispatch once the items taken so far have used up the line.
  if (line.isEmpty()) return;                                             // 8
  // These replacements run before DETAILADD and MASTERSQL are read, so the values of those items
  // may hold constant and master field tokens.
  ReplaceConstantTokens(run.constants, line);                             // 9
  ReplaceMasterFieldTokens(run, line);
  ReplaceNoAnsi(line, &run.dataValues);
  ReplacePeriods(line, &run.dataValues);
  QString detailAdd;                                                      // 10: kept nowhere
  TakeTextOption(line, QStringLiteral("DETAILADD"), detailAdd, o.GateOpen());
  // MASTERSQL is kept for a later opening, which uses it only when the statement has gathered no
  // SQL.
  TakeTextOption(line, QStringLiteral("MASTERSQL"), o.masterSql, o.GateOpen());
  if (line.isEmpty()) return;                                             // 11
  // Gate items are read before every gated item that follows, so they govern the rest of this
  // line.
  TakeGateItems(run, line);                                               // 12
  if (line.isEmpty()) return;                                             // 13
  // Constants are replaced again after the gate items, before ChangeLevel reads the line.
  ReplaceConstantTokens(run.constants, line);                             // 14
  ChangeLevel(run, line);
  if (line.isEmpty()) return;                                             // 15
  TakeHtmlListItems(run, line);                                           // 16
  if (line.isEmpty()) return;                                             // 17
  TakePageLookItems(run, line);                                           // 18
  if (line.isEmpty()) return;                                             // 19
  // CONST is read before CONST+, both after the HTML items and before the page items.
  DefineConstant(run, line, QStringLiteral("CONST"));                     // 20
  DefineConstant(run, line, QStringLiteral("CONST+"));
  TakePageItems(run, line);                                               // 21
  if (line.isEmpty()) return;                                             // 22
  // This is a third constant replacement and a second master one, made after CONST and CONST+ were
  // read at step 20.
  ReplaceConstantTokens(run.constants, line);                             // 23
  ReplaceMasterFieldTokens(run, line);
  if (line.isEmpty()) return;                                             // 24
  // Gate items are read once more, for any that the replacements of step 23 brought into the line.
  TakeGateItems(run, line);                                               // 25
  TakeTextOption(line, QStringLiteral("HTMLLISTTD"), o.htmlListTd, o.GateOpen(), &run.dataValues);  // 26
  // MASTER is read again at the end, and its value is what MasterLoopBack tests after the
  // statement.
  TakeMasterItem(run, line);                                              // 27
  if (!line.isEmpty()) {                                                  // 28
    // The last replacements run only on what remains of a non-empty line.
    ReplaceNoAnsi(line, &run.dataValues);
    ReplacePeriods(line, &run.dataValues);
  }
}

}  // namespace hyd
