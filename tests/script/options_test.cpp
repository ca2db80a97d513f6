// Option items: the five parsers on single lines (table per kind), the option
// gate, the start values and the per-statement reset, every key of the
// dispatcher reaching its value, and the dispatcher's order and edge cases.
#include "optionsfixture.h"

#include "foundation/errors.h"
#include "script/options.h"

#include <functional>

namespace hyd::test {
namespace {

// --- Parsers ---------------------------------------------------------------

struct SwitchCase {
  // Each row presets the value to before, calls TakeSwitchOption with line and key, and expects
  // the return found, the value after and the line reduced to rest.
  const char* line;
  const char* key;
  bool before;
  // False when no valid item stands in the line. The value then keeps before and the line stays as
  // given, as in the HTMLCENTER:maybe and HTMLCENTER=OFF rows.
  bool found;
  bool after;
  const char* rest;
};

// The rows show the accepted forms. The key matches in any case. ":" or ":=" works with blanks
// around it, and a closing ";" goes with the item. ON/OFF, TRUE/FALSE and LIVE/NOLIVE are the
// accepted words. A key glued to a letter (XHTMLCENTER) is no item. In "x HTMLCENTER:TRUE y" the
// cut leaves "x y", and in "1;HTMLCENTER:OFF" the ";" before the item stays.
const SwitchCase kSwitchCases[] = {
    {"HTMLCENTER : off;", "HTMLCENTER", true, true, false, ""},
    {"HTMLCENTER:ON", "HTMLCENTER", false, true, true, ""},
    {"htmlcenter:true;SELECT 1", "HTMLCENTER", false, true, true, "SELECT 1"},
    {"HTMLCENTER:=FALSE", "HTMLCENTER", true, true, false, ""},
    {"HTMLCENTER := on ;", "HTMLCENTER", false, true, true, ""},
    {"REQUESTLIVE:NOLIVE", "REQUESTLIVE", true, true, false, ""},
    {"REQUESTLIVE:LIVE", "REQUESTLIVE", false, true, true, ""},
    {"REQUEST:=NOLIVE", "REQUEST", true, true, false, ""},
    {"x HTMLCENTER:TRUE y", "HTMLCENTER", false, true, true, "x y"},
    {"HTMLCENTER:maybe", "HTMLCENTER", true, false, true, "HTMLCENTER:maybe"},
    {"HTMLCENTER=OFF", "HTMLCENTER", true, false, true, "HTMLCENTER=OFF"},
    {"SELECT 1", "HTMLCENTER", true, false, true, "SELECT 1"},
    {"XHTMLCENTER:OFF", "HTMLCENTER", true, false, true, "XHTMLCENTER:OFF"},
    {"1;HTMLCENTER:OFF", "HTMLCENTER", true, true, false, "1;"},
    // The later of two keys sharing a prefix is cut where its own item stands.
    {"LOCALVAROFF:ON LOCALVAR:ON", "LOCALVAR", false, true, true, "LOCALVAROFF:ON "},
};

// SCOPED_TRACE puts the row's input line into any failure message, so one loop covers every row.
TEST(SwitchOption, ReadsCutsAndStores) {
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    bool value = c.before;
    EXPECT_EQ(TakeSwitchOption(line, QString::fromUtf8(c.key), value), c.found);
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(line, QString::fromUtf8(c.rest));
  }
}

// A false fourth argument closes the gate. The item is still cut from the line and the call still
// reports it found, but the value is left alone. The text parser under a closed gate reports false
// instead.
TEST(SwitchOption, ClosedGateCutsButKeepsTheValue) {
  QString line = QStringLiteral("HTMLCENTER:OFF;");
  bool value = true;
  EXPECT_TRUE(TakeSwitchOption(line, QStringLiteral("HTMLCENTER"), value, false));
  EXPECT_TRUE(value);
  EXPECT_EQ(line, QString());
}

// Here the return reports whether the stored value changed, not whether an item was found.
// Rewriting TEMP.HTML with TEMP.HTML cuts the item and returns false.
struct TextCase {
  const char* line;
  const char* key;
  const char* before;
  const char* after;
  const char* rest;
  // True whenever the value ends up different from before, including a change to the empty string
  // by a quoted "".
  bool changed;
};

// The rows fix these cases. The text runs to ";" or the line's end. A value starting with "+" is
// appended without the "+", so Sales plus "+ 2026" gives "Sales 2026". The a=+b row expects X
// followed by the whole text "a=+b". A key must be followed by ":" to match, so HTML does not
// match HTMLINSERTHTML. An opening quote with no close leaves the value empty and the text after
// the quote in the line.
const TextCase kTextCases[] = {
    {"HTMLNAME:page.html", "HTMLNAME", "TEMP.HTML", "page.html", "", true},
    {"HTMLTITLE:Report;HTMLNAME:r.html", "HTMLTITLE", "", "Report", "HTMLNAME:r.html", true},
    {"HTMLNAME := x.html;", "HTMLNAME", "", "x.html", "", true},
    {"htmlname:x.html;;;SELECT", "HTMLNAME", "", "x.html", "SELECT", true},
    // Blanks before the value go with the item, blanks after it stay in it.
    {"HTMLNAME:  a.html  ;x", "HTMLNAME", "", "a.html  ", "x", true},
    {"SELECT 1 HTMLNAME:a.html", "HTMLNAME", "", "a.html", "SELECT 1 ", true},
    // Quoted values keep their ";"; without a closing quote the value is empty.
    {"HTMLTITLE:\"A; B\";rest", "HTMLTITLE", "", "A; B", "rest", true},
    {"HTMLTITLE:\"\";rest", "HTMLTITLE", "old", "", "rest", true},
    {"HTMLTITLE:\"open end", "HTMLTITLE", "old", "", "open end", true},
    // Append rules.
    {"HTMLTITLE:+ 2026", "HTMLTITLE", "Sales", "Sales 2026", "", true},
    {"HTMLTITLE:=+ 2026", "HTMLTITLE", "Sales", "Sales 2026", "", true},
    {"HTMLTITLE:a=+b", "HTMLTITLE", "X", "Xa=+b", "", true},
    {"HTMLNAME:TEMP.HTML", "HTMLNAME", "TEMP.HTML", "TEMP.HTML", "", false},
    // "=" alone is not an item; nor is an unknown key.
    {"HTMLNAME=x.html", "HTMLNAME", "TEMP.HTML", "TEMP.HTML", "HTMLNAME=x.html", false},
    {"HTMLNAMES:x", "HTMLNAME", "TEMP.HTML", "TEMP.HTML", "HTMLNAMES:x", false},
    {"HTMLINSERTHTML:x", "HTML", ".", ".", "HTMLINSERTHTML:x", false},
    {"HTML NAME:x", "HTMLNAME", "TEMP.HTML", "TEMP.HTML", "HTML NAME:x", false},
    // A key starts a word: at the line's start or after a blank, a tab or ";".
    {"MY_HTMLNAME:x", "HTMLNAME", "TEMP.HTML", "TEMP.HTML", "MY_HTMLNAME:x", false},
    {"A.HTMLNAME:x", "HTMLNAME", "TEMP.HTML", "TEMP.HTML", "A.HTMLNAME:x", false},
    {"SELECT 1\tHTMLNAME:a.html", "HTMLNAME", "", "a.html", "SELECT 1\t", true},
    // A key that also stands inside an earlier word is cut where its item is.
    {"HTMLMASTERTOP:<b>x</b>; MASTER:OPEN", "MASTER", "", "OPEN", "HTMLMASTERTOP:<b>x</b>; ", true},
    {"HTMLHOMEALIAS:Domů; HTMLHOME:home.html", "HTMLHOME", "", "home.html",
     "HTMLHOMEALIAS:Domů; ", true},
};

// Same row walk as the switch test: every row gets a fresh line and value, and then the return,
// the stored value and the remaining line are checked.
TEST(TextOption, ReadsCutsAndStores) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    QString value = QString::fromUtf8(c.before);
    // Compared with changed, which is the change report described at the TextCase struct, not a
    // found flag.
    EXPECT_EQ(TakeTextOption(line, QString::fromUtf8(c.key), value), c.changed);
    EXPECT_EQ(value, QString::fromUtf8(c.after));
    EXPECT_EQ(line, QString::fromUtf8(c.rest));
  }
}

// With no ";" to end it, the value stops after 2000 characters. Of the 2500 letters, the first
// 2000 become the value and the last 500 stay in the line.
TEST(TextOption, UnterminatedValueTakesAtMost2000Characters) {
  QString line = QStringLiteral("HTMLTOP:") + QString(2500, QLatin1Char('a'));
  QString value;
  EXPECT_TRUE(TakeTextOption(line, QStringLiteral("HTMLTOP"), value));
  // Exactly the first 2000 letters, with nothing of the key or ":" left in them.
  EXPECT_EQ(value, QString(2000, QLatin1Char('a')));
  EXPECT_EQ(line, QString(500, QLatin1Char('a')));
}

// Under a closed gate the item and its ";" are still cut, leaving "SELECT". The value keeps
// TEMP.HTML, so the call returns false because nothing changed.
TEST(TextOption, ClosedGateCutsButKeepsTheValue) {
  QString line = QStringLiteral("HTMLNAME:x.html;SELECT");
  QString value = QStringLiteral("TEMP.HTML");
  EXPECT_FALSE(TakeTextOption(line, QStringLiteral("HTMLNAME"), value, false));
  EXPECT_EQ(value, QStringLiteral("TEMP.HTML"));
  EXPECT_EQ(line, QStringLiteral("SELECT"));
}

// TakeUpperOption stores the changed value upper-cased, so "open" becomes "OPEN". It returns true
// because the value moved from empty.
TEST(UpperOption, UpperCasesAChangedValue) {
  QString line = QStringLiteral("MASTER:open");
  QString value;
  EXPECT_TRUE(TakeUpperOption(line, QStringLiteral("MASTER"), value));
  EXPECT_EQ(value, QStringLiteral("OPEN"));
}

// before is the value preset ahead of the call and after is the value expected after it. The
// return and the remaining line are not checked by this table.
struct IntegerCase {
  const char* line;
  int before;
  int after;
};

// A leading "+" and a leading "-" are both read, and blanks around the number are allowed. An
// empty value leaves the preset 7 as it was. The largest int, 2147483647, is still accepted.
const IntegerCase kIntegerCases[] = {
    {"HTMLLISTCOUNT:3", 1, 3},         {"HTMLLISTCOUNT:+4", 1, 4},
    {"HTMLLISTCOUNT:-1;", 1, -1},      {"HTMLLISTCOUNT: 12 ;", 1, 12},
    {"HTMLLISTCOUNT:", 7, 7},          {"SELECT 1", 7, 7},
    {"HTMLLISTCOUNT:2147483647", 1, 2147483647},
};

// Only the stored value is checked here. A failing read is covered by the next test.
TEST(IntegerOption, ReadsDecimalIntegers) {
  for (const IntegerCase& c : kIntegerCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    int value = c.before;
    TakeIntegerOption(line, QStringLiteral("HTMLLISTCOUNT"), value);
    EXPECT_EQ(value, c.after);
  }
}

// Letters, trailing letters, a hex prefix and a number past the int range (99999999999 is above
// 2147483647) each throw ScriptError.
TEST(IntegerOption, TextThatIsNoDecimalIntegerIsAnError) {
  for (const char* text : {"HTMLLISTCOUNT:abc", "HTMLLISTCOUNT:3x", "HTMLLISTCOUNT:0x10",
                           "HTMLLISTCOUNT:99999999999"}) {
    SCOPED_TRACE(text);
    QString line = QString::fromUtf8(text);
    int value = 1;
    try {
      TakeIntegerOption(line, QStringLiteral("HTMLLISTCOUNT"), value);
      // Reached only if the call returned normally, which counts as a failure for every text in
      // the list.
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      // The message must name the key so the script line at fault can be found.
      EXPECT_TRUE(e.Message().contains(QStringLiteral("HTMLLISTCOUNT"))) << e.what();
    }
    // A failed read leaves the preset value, 1, as it was.
    EXPECT_EQ(value, 1);
  }
}

// before is the stored path ahead of the call and after the path expected once the parser has run.
// Every row expects the whole line to be consumed.
struct PathCase {
  const char* line;
  const char* before;
  const char* after;
};

// A final backslash is added unless the value already ends with one, and a value already in place
// comes back the same. A forward slash does not count, so "img/" becomes "img/\\". An empty value
// such as "HTMLPATH:;" gets no backslash.
const PathCase kPathCases[] = {
    {"HTMLPATH:C:\\web", "", "C:\\web\\"},
    {"HTMLPATH:C:\\web\\", "", "C:\\web\\"},
    {"HTMLPATH:C:\\web", "C:\\web\\", "C:\\web\\"},
    {"HTMLIMAGESDIR:img/", "images/", "img/\\"},
    {"HTMLPATH:;", "C:\\web\\", ""},
};

TEST(PathOption, AddsAFinalBackslash) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.line);
    QString line = QString::fromUtf8(c.line);
    QString value = QString::fromUtf8(c.before);
    // The key is the text before the first ":". For "HTMLPATH:C:\\web" that is HTMLPATH, since the
    // drive's colon comes later.
    const QString key = line.left(line.indexOf(QLatin1Char(':')));
    TakePathOption(line, key, value);
    EXPECT_EQ(value, QString::fromUtf8(c.after));
    EXPECT_EQ(line, QString());
  }
}

// --- Start values and reset --------------------------------------------------

TEST(OptionValues, StartValues) {
  // A fixture built with no database name, so only the start values set up by the fixture's run
  // are seen.
  RunFixture f;
  const OptionValues& o = f.run.options;
  EXPECT_EQ(o.master, QString());
  EXPECT_EQ(o.masterSql, QString());
  EXPECT_FALSE(o.localVar);
  EXPECT_FALSE(o.localVarOff);
  EXPECT_FALSE(o.htmlExplore);
  EXPECT_FALSE(o.htmlGenerate);
  EXPECT_EQ(o.htmlListCount, 1);
  EXPECT_EQ(o.htmlMaxRows, -1);
  EXPECT_EQ(o.htmlDirMask, QStringLiteral("*.HTML"));
  EXPECT_FALSE(o.htmlOnlyTable);
  EXPECT_TRUE(o.htmlSql);
  EXPECT_EQ(o.htmlTo, QStringLiteral("IE"));
  EXPECT_EQ(o.htmlMenuTableCustom,
            QStringLiteral("border=\"4\" cellspacing=\"1\" cellpadding=\"2\" bgcolor=\"#FFF3E6\" "
                           "background=\"background_zluta.jpg\" style=\"font-family: Verdana; font-weight: bold\""));
  EXPECT_EQ(o.htmlListCustom,
            QStringLiteral("border=\"2\" cellspacing=\"0\" cellpadding=\"2\" bgcolor=\"#FFF3E6\" width=\"95%\" "
                           "style=\"font-family: Verdana; font-weight: bold\""));
  EXPECT_EQ(o.htmlTableCustom,
            QStringLiteral("border=\"2\" cellspacing=\"0\" cellpadding=\"2\" bgcolor=\"#FFF3E6\" width=\"95%\" "));
  EXPECT_EQ(o.htmlMTableCustom,
            QStringLiteral("border=\"2\" cellspacing=\"0\" cellpadding=\"2\" bgcolor=\"#FFF3E6\" width=\"-1\" "));
  EXPECT_TRUE(o.htmlCenter);
  EXPECT_EQ(o.htmlPath, QString());
  EXPECT_EQ(o.htmlImagesDir, QStringLiteral("images/"));
  EXPECT_EQ(o.htmlAlias, QStringLiteral("HTMLALIAS je třeba vyplnit"));
  EXPECT_EQ(o.htmlName, QStringLiteral("TEMP.HTML"));
  EXPECT_FALSE(o.htmlNext);
  EXPECT_FALSE(o.htmlBack);
  EXPECT_FALSE(o.htmlNoExplore);
  EXPECT_FALSE(o.htmlNoErrorDlg);
  EXPECT_TRUE(o.htmlBackground);
  EXPECT_EQ(o.htmlHome, QString());
  EXPECT_EQ(o.htmlHomeAlias, QStringLiteral("Home"));
  EXPECT_EQ(o.htmlIndex, QStringLiteral("INDEX.HTML"));
  // Only that the footer is not empty is checked; its exact text is not fixed here.
  EXPECT_FALSE(o.htmlFooter.isEmpty());
  EXPECT_EQ(o.htmlHeader, QString());
  EXPECT_EQ(o.htmlTitle, QString());
  // The live switch starts on. REQUESTLIVE and REQUEST both turn it off, as the key table shows.
  EXPECT_TRUE(f.run.liveSwitch);
  EXPECT_EQ(f.run.databaseOption, QString());
}

TEST(OptionValues, MasterAddFooterCarriesTheRunStart) {
  // A fixed moment makes the stamp at the footer's end predictable. It is written as
  // day.month.year hours:minutes:seconds, each part zero-padded.
  const QString footer = MasterAddStartValue(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9)));
  // Only the start, a middle piece and the end are checked. The text between these pieces is left
  // open.
  EXPECT_TRUE(footer.startsWith(QStringLiteral("<br><small><small><b>Generated by <a href=\"")));
  EXPECT_TRUE(footer.contains(QStringLiteral(
      "\"><img src=\"Tablerix.gif\" border=\"0\" align=\"middle\"></a> <img src=\"Copyright.gif\" "
      "align=\"middle\" border=\"0\"> <a href=\"")));
  EXPECT_TRUE(footer.endsWith(QStringLiteral(
      "\"><img src=\"VARTEK.gif\" align=\"middle\" border=\"0\"></a> on 05.03.2026 07:08:09</b></small></small>")));
}

// ResetStatementOptions is the per-statement reset. It clears title, header and insert position
// but keeps page name and top text, which carry on to later statements.
TEST(OptionValues, StatementResetClearsOnlyThePerStatementValues) {
  RunFixture f;
  // One line sets all five values through the dispatcher, so the reset is seen acting on values
  // that really were stored.
  QString line = QStringLiteral("HTMLTITLE:T;HTMLHEADER:H;HTMLINSERTPOS:P;HTMLNAME:n.html;HTMLTOP:top");
  DispatchOptions(f.run, line, 0);
  ResetStatementOptions(f.run);
  EXPECT_EQ(f.run.options.htmlTitle, QString());
  EXPECT_EQ(f.run.options.htmlHeader, QString());
  EXPECT_EQ(f.run.options.htmlInsertPos, QString());
  EXPECT_EQ(f.run.options.htmlName, QStringLiteral("n.html"));
  EXPECT_EQ(f.run.options.htmlTop, QStringLiteral("top"));
}

// --- Every key through the dispatcher -----------------------------------------

struct KeyCase {
  const char* line;
  // Checks that the row's item reached its field. A row that only needs its item cut, such as
  // DETAILADD:x, returns true.
  std::function<bool(const ScriptRun&)> holds;
};

// Notable rows: DETAIL is upper-cased ("x" becomes "X"), yet DETAIL:open leaves detail empty. The
// mixed-case HTMLNOErrorDLG still matches its key. REQUESTLIVE and REQUEST both drive the live
// switch. CONST and CONST+ both define K.
const KeyCase kKeyCases[] = {
    {"MASTERSQL:SELECT 1", [](const ScriptRun& r) { return r.options.masterSql == "SELECT 1"; }},
    {"DETAIL:x", [](const ScriptRun& r) { return r.options.detail == "X"; }},
    {"DETAIL:open", [](const ScriptRun& r) { return r.options.detail.isEmpty(); }},
    {"DETAILADD:x", [](const ScriptRun&) { return true; }},
    {"LOCALVAR:ON", [](const ScriptRun& r) { return r.options.localVar; }},
    {"LOCALVAROFF:ON", [](const ScriptRun& r) { return r.options.localVarOff; }},
    {"HTMLEXPLORE:ON", [](const ScriptRun& r) { return r.options.htmlExplore; }},
    {"HTMLGENERATE:ON", [](const ScriptRun& r) { return r.options.htmlGenerate; }},
    {"HTMLLISTCOUNT:4", [](const ScriptRun& r) { return r.options.htmlListCount == 4; }},
    {"HTMLMAXROWS:10", [](const ScriptRun& r) { return r.options.htmlMaxRows == 10; }},
    {"HTMLINSERTPOS:p", [](const ScriptRun& r) { return r.options.htmlInsertPos == "p"; }},
    {"HTMLDIRMASK:*.TXT", [](const ScriptRun& r) { return r.options.htmlDirMask == "*.TXT"; }},
    {"HTMLINSERTHTML:<hr>", [](const ScriptRun& r) { return r.options.htmlInsertHtml == "<hr>"; }},
    {"HTMLONLYTABLE:ON", [](const ScriptRun& r) { return r.options.htmlOnlyTable; }},
    {"HTMLSQL:OFF", [](const ScriptRun& r) { return !r.options.htmlSql; }},
    {"HTMLTO:EXCEL", [](const ScriptRun& r) { return r.options.htmlTo == "EXCEL"; }},
    {"HTMLMTABLECUSTOM:m", [](const ScriptRun& r) { return r.options.htmlMTableCustom == "m"; }},
    {"HTMLTABLECUSTOM:t", [](const ScriptRun& r) { return r.options.htmlTableCustom == "t"; }},
    {"HTMLMENUTABLECUSTOM:u", [](const ScriptRun& r) { return r.options.htmlMenuTableCustom == "u"; }},
    {"HTMLLISTCUSTOM:l", [](const ScriptRun& r) { return r.options.htmlListCustom == "l"; }},
    {"HTMLDIRECTADD:d", [](const ScriptRun& r) { return r.options.htmlDirectAdd == "d"; }},
    {"DETAILSQL:s", [](const ScriptRun& r) { return r.options.detailSql == "s"; }},
    {"HTMLCENTER:OFF", [](const ScriptRun& r) { return !r.options.htmlCenter; }},
    {"HTMLPATH:C:\\web", [](const ScriptRun& r) { return r.options.htmlPath == "C:\\web\\"; }},
    {"HTMLIMAGESDIR:pics", [](const ScriptRun& r) { return r.options.htmlImagesDir == "pics\\"; }},
    {"HTMLALIAS:Prodej", [](const ScriptRun& r) { return r.options.htmlAlias == "Prodej"; }},
    {"HTMLNAME:a.html", [](const ScriptRun& r) { return r.options.htmlName == "a.html"; }},
    {"HTMLNEXT:ON", [](const ScriptRun& r) { return r.options.htmlNext; }},
    {"HTMLBACK:ON", [](const ScriptRun& r) { return r.options.htmlBack; }},
    {"HTMLNOEXPLORE:ON", [](const ScriptRun& r) { return r.options.htmlNoExplore; }},
    {"HTMLNOErrorDLG:ON", [](const ScriptRun& r) { return r.options.htmlNoErrorDlg; }},
    {"HTMLBACKGROUND:OFF", [](const ScriptRun& r) { return !r.options.htmlBackground; }},
    {"HTMLHOME:home.html", [](const ScriptRun& r) { return r.options.htmlHome == "home.html"; }},
    {"HTMLHOMEALIAS:Domů", [](const ScriptRun& r) { return r.options.htmlHomeAlias == QStringLiteral("Domů"); }},
    {"REQUESTLIVE:OFF", [](const ScriptRun& r) { return !r.liveSwitch; }},
    {"REQUEST:FALSE", [](const ScriptRun& r) { return !r.liveSwitch; }},
    {"DATABASE:HYD-TEMP", [](const ScriptRun& r) { return r.databaseOption == "HYD-TEMP"; }},
    {"HTMLINDEX:index.htm", [](const ScriptRun& r) { return r.options.htmlIndex == "index.htm"; }},
    {"HTMLMIDLE:m", [](const ScriptRun& r) { return r.options.htmlMidle == "m"; }},
    {"HTMLFOOTER:f", [](const ScriptRun& r) { return r.options.htmlFooter == "f"; }},
    {"HTMLTOP:<p>", [](const ScriptRun& r) { return r.options.htmlTop == "<p>"; }},
    {"HTMLADD:<p>", [](const ScriptRun& r) { return r.options.htmlAdd == "<p>"; }},
    {"HTMLMASTERTOP:mt", [](const ScriptRun& r) { return r.options.htmlMasterTop == "mt"; }},
    {"HTMLMASTERADD:ma", [](const ScriptRun& r) { return r.options.htmlMasterAdd == "ma"; }},
    {"HTMLHEADER:h", [](const ScriptRun& r) { return r.options.htmlHeader == "h"; }},
    {"HTMLTITLE:t", [](const ScriptRun& r) { return r.options.htmlTitle == "t"; }},
    {"HTMLLISTTD:td", [](const ScriptRun& r) { return r.options.htmlListTd == "td"; }},
    {"CONST:K=v", [](const ScriptRun& r) { return r.constants.ValueOf("K") == "v"; }},
    {"CONST+:K=v", [](const ScriptRun& r) { return r.constants.ValueOf("K") == "v"; }},
};

// A fresh fixture per row keeps one row's stored value from showing up in the next.
TEST(DispatchOptions, EveryKeyIsCutOutAndStored) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.line);
    RunFixture f;
    QString line = QString::fromUtf8(c.line);
    DispatchOptions(f.run, line, 0);
    // Each row is a single item, so the dispatcher must leave nothing of it in the line.
    EXPECT_EQ(line, QString());
    EXPECT_TRUE(c.holds(f.run));
  }
}

// --- Dispatcher edge cases ----------------------------------------------------

TEST(DispatchOptions, TwoItemsOnOneLineLeaveItBlank) {
  // Two items joined by ";" are both read. The text value keeps its inner blank ("Report 2026")
  // because it runs to the ";".
  RunFixture f;
  QString line = QStringLiteral("HTMLTITLE:Report 2026;HTMLNAME:report.html");
  DispatchOptions(f.run, line, 0);
  EXPECT_EQ(f.run.options.htmlTitle, QStringLiteral("Report 2026"));
  EXPECT_EQ(f.run.options.htmlName, QStringLiteral("report.html"));
  // Only blanks may remain, which the statement loop treats as a blank line.
  EXPECT_TRUE(line.trimmed().isEmpty());
}

// The dispatcher alone never clears the title, so the "+" on the second line appends to what the
// first stored.
TEST(DispatchOptions, TitleAppendsAcrossLines) {
  RunFixture f;
  for (const QString& text : {QStringLiteral("HTMLTITLE:Sales"), QStringLiteral("HTMLTITLE:+ 2026")}) {
    QString line = text;
    DispatchOptions(f.run, line, 0);
  }
  EXPECT_EQ(f.run.options.htmlTitle, QStringLiteral("Sales 2026"));
}

struct UntouchedCase {
  const char* line;
};

// Lines with no item must come back character for character. That includes a lone "=" form and a
// line of blanks, which is not trimmed.
const UntouchedCase kUntouchedCases[] = {
    {"SELECT * FROM FAKTURY WHERE ROK = 2026"},
    {"SELECT PERIOD(15.11.2026) FROM T"},  // no ":" and no "<": line functions not reached
    {"HTMLNAME=x.html"},
    {"   "},
};

TEST(DispatchOptions, LinesWithoutItemsComeBackUnchanged) {
  for (const UntouchedCase& c : kUntouchedCases) {
    SCOPED_TRACE(c.line);
    RunFixture f;
    QString line = QString::fromUtf8(c.line);
    DispatchOptions(f.run, line, 0);
    EXPECT_EQ(line, QString::fromUtf8(c.line));
    // The start name still standing shows nothing was stored.
    EXPECT_EQ(f.run.options.htmlName, QStringLiteral("TEMP.HTML"));
  }
}

// LOCALVAR:ON together with LOCALVAROFF:ON closes the gate in either order on the line. While it
// is closed, items of every kind, including DATABASE, switches and CONST, are cut but not stored.
// LOCALVAR:OFF reopens it, and the HTMLNAME after it on the same line is stored.
TEST(DispatchOptions, GateFreezesValuesInEitherOrder) {
  for (const QString& gate : {QStringLiteral("LOCALVAR:ON LOCALVAROFF:ON"), QStringLiteral("LOCALVAROFF:ON LOCALVAR:ON")}) {
    SCOPED_TRACE(gate.toStdString());
    RunFixture f;
    QString line = gate;
    DispatchOptions(f.run, line, 0);
    EXPECT_TRUE(line.trimmed().isEmpty());
    ASSERT_TRUE(f.run.options.localVar);
    ASSERT_TRUE(f.run.options.localVarOff);

    QString frozen = QStringLiteral("HTMLNAME:x.html;DATABASE:OTHER;HTMLCENTER:OFF;CONST:K=1");
    DispatchOptions(f.run, frozen, 0);
    EXPECT_TRUE(frozen.trimmed().isEmpty());
    EXPECT_EQ(f.run.options.htmlName, QStringLiteral("TEMP.HTML"));
    EXPECT_EQ(f.run.databaseOption, QString());
    EXPECT_TRUE(f.run.options.htmlCenter);
    // The closed gate also keeps CONST from defining anything.
    EXPECT_EQ(f.run.constants.Count(), 0);

    QString reopen = QStringLiteral("LOCALVAR:OFF;HTMLNAME:y.html");
    DispatchOptions(f.run, reopen, 0);
    EXPECT_EQ(f.run.options.htmlName, QStringLiteral("y.html"));
  }
}

// LOCALVAROFF:ON without LOCALVAR:ON leaves the gate open, so the name is stored.
TEST(DispatchOptions, LocalVarOffAloneLeavesTheGateOpen) {
  RunFixture f;
  QString line = QStringLiteral("LOCALVAROFF:ON;HTMLNAME:x.html");
  DispatchOptions(f.run, line, 0);
  EXPECT_EQ(f.run.options.htmlName, QStringLiteral("x.html"));
}

// A constant token in an item's value is replaced before the value is stored. The lower-case
// <report> matches the constant REPORT.
TEST(DispatchOptions, ItemValuesMayHoldConstantTokens) {
  RunFixture f;
  DefineConstant(f.run.constants, QStringLiteral("REPORT"), QStringLiteral("prodej"));
  QString line = QStringLiteral("HTMLNAME:<report>.html");
  DispatchOptions(f.run, line, 0);
  EXPECT_EQ(f.run.options.htmlName, QStringLiteral("prodej.html"));
}

// A CONST line is consumed entirely. A later line gets its <rok> token replaced with the defined
// value.
TEST(DispatchOptions, ConstantDefinedOnALineServesLaterLines) {
  RunFixture f;
  QString define = QStringLiteral("CONST:ROK=2026");
  DispatchOptions(f.run, define, 0);
  EXPECT_EQ(define, QString());
  QString sql = QStringLiteral("SELECT * FROM T WHERE ROK = <rok>");
  DispatchOptions(f.run, sql, 1);
  EXPECT_EQ(sql, QStringLiteral("SELECT * FROM T WHERE ROK = 2026"));
}

// The "<>" in the WHERE clause is enough for the line functions to run, and it survives them
// unchanged. PERIOD and NOANSI are replaced even inside quoted SQL text.
TEST(DispatchOptions, LineFunctionsRunOnLinesWithItemsOrTokens) {
  RunFixture f;
  QString line = QStringLiteral("SELECT 'PERIOD(15.11.2026)' AS P, 'NOANSI(Žluťoučký)' AS N FROM T WHERE X<>1");
  DispatchOptions(f.run, line, 0);
  EXPECT_EQ(line, QStringLiteral("SELECT '2026.11' AS P, 'Z~lut~ouc~ky~' AS N FROM T WHERE X<>1"));
}

// The integer parser's ScriptError passes through the dispatcher uncaught.
TEST(DispatchOptions, IntegerItemThatIsNoNumberEndsTheRun) {
  RunFixture f;
  QString line = QStringLiteral("HTMLLISTCOUNT:three");
  EXPECT_THROW(DispatchOptions(f.run, line, 0), ScriptError);
}

// MASTER:NEXT standing after another item on the line still reaches options.master, and both items
// are cut, leaving only blanks.
TEST(DispatchOptions, MasterNextIsReadBeforeAndAfterTheOtherItems) {
  RunFixture f;
  QString line = QStringLiteral("HTMLNAME:a.html; MASTER:NEXT");
  DispatchOptions(f.run, line, 0);
  EXPECT_EQ(f.run.options.master, QStringLiteral("NEXT"));
  EXPECT_EQ(f.run.options.htmlName, QStringLiteral("a.html"));
  EXPECT_TRUE(line.trimmed().isEmpty());
}

}  // namespace
}  // namespace hyd::test
