// Parameter pass. Plan:
// - header scan: a table of header lines -> TR fields (delimiters at their
//   first occurrence, missing delimiters, "NO MESSAGE", "MESSAGE", ";"), and
//   where the header ends;
// - building the form: control and label names, hints, the date rule table,
//   "HESLO", names that cannot name a control, more than 20 parameters;
// - showing: a scripted host that fills the edits by parameter name and
//   presses OK: confirmation, closing without OK, the password loop, "NO
//   MESSAGE" with and without a password, the non-modal flag;
// - substitution: a table of lines and typed values -> substituted lines
//   (a value is data: nothing in it is substituted again), a table of values
//   as statements get them (quotes doubled inside literals, lists, numbers
//   only outside quotes), a value with a line break refused.
#include "script/parameterpass.h"
#include "script/parametersubstitution.h"

#include "foundation/errors.h"
#include "foundation/host.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QMap>

namespace hyd {
namespace {

// A host without a person: on each showing it fills the edits from the next
// table of values (the last one again when the tables run out) and presses OK;
// it refuses a repeated showing when told to, as a command-line host does.
class ScriptedHost : public Host {
 public:
  QList<QMap<QString, QString>> valuesPerShowing;
  bool confirm = true;
  bool refuseRepeatedShowing = false;
  int showings = 0;
  QList<int> showingNumbers;
  QList<bool> nonModalShowings;
  QStringList messages;

  void ShowInformation(const QString& text) override { messages.append(text); }
  void ShowError(const QString& text) override { messages.append(text); }
  Answer Ask(const QString&, bool) override { return Answer::Yes; }
  bool ShowParameterForm(ParameterForm& form) override {
    ++showings;
    showingNumbers.append(form.showing);
    nonModalShowings.append(form.nonModal);
    if (refuseRepeatedShowing && form.showing > 1) return false;
    if (!valuesPerShowing.isEmpty())
      FillParameterForm(form, valuesPerShowing.at(qMin<qsizetype>(showings - 1, valuesPerShowing.size() - 1)));
    return confirm;
  }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override {}
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
};

QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList result;
  for (const char* line : lines) result.append(QString::fromUtf8(line));
  return result;
}

// The whole pass on a script, as the executor runs it.
struct PassResult {
  bool confirmed = false;
  QStringList workingCopy;
};
PassResult RunPass(const QStringList& script, Host& host) {
  PassResult result;
  result.workingCopy = script;
  ParameterPass pass = ScanParameterHeader(result.workingCopy);
  ClearParameterPassword(pass);
  result.confirmed = RunParameterDialog(pass, host);
  if (result.confirmed) {
    DataValues values;
    SubstitutePlaceholders(result.workingCopy, pass.form ? &*pass.form : nullptr, values);
    for (QString& line : result.workingCopy) line = values.Plain(line);
  }
  return result;
}

// --- header scan ------------------------------------------------------------

TEST(ScanParameterHeader, EntryFields) {
  struct Case {
    const char* line;
    const char* name;
    const char* prompt;
    const char* mask;
    const char* value;
  };
  const Case cases[] = {
      {"DIALOG [Datum_od] Datum od:99.99.9999;1=1.1.2024", "DATUM_OD", " Datum od", "99.99.9999;1", "1.1.2024"},
      {"DIALOG [ob] Období:=", "OB", " Období", "", ""},
      {"dialog [Název zboží] text:", "NÁZEV ZBOŽÍ", " text", "", "dialog [Název zboží] text:"},
      // Without "=": the mask is empty and the value is the whole line.
      {"DIALOG [A] prompt:mask", "A", " prompt", "", "DIALOG [A] prompt:mask"},
      // Without ":": empty prompt, the mask runs from the line's start to "=".
      {"DIALOG [A] prompt=v", "A", "", "DIALOG [A] prompt", "v"},
      // Delimiters at their first occurrence: an "=" in the prompt ends the mask before it starts.
      {"DIALOG [A] a=b:00=x", "A", " a=b", "", "b:00=x"},
      // A "]" before the "[": the name is empty; the prompt runs from that "]".
      {"DIALOG x] [A] p:=", "", " [A] p", "", ""},
      // No "[": the name runs from the line's start to the first "]".
      {"DIALOG A] p:=", "DIALOG A", " p", "", ""},
      // No "]": empty name; the prompt runs from the line's start to ":".
      {"DIALOG [A p:=", "", "DIALOG [A p", "", ""},
      // A "]" behind the ":": the prompt is empty, the mask runs from the first ":".
      {"DIALOG [A:B] p:=v", "A:B", "", "B] p:", "v"},
      // Blanks inside the brackets stay.
      {"DIALOG [ a b ]p:=", " A B ", "p", "", ""},
      // A line that holds "MESSAGE" but does not begin with it is a parameter line.
      {"DIALOG [A] MESSAGE p:=", "A", " MESSAGE p", "", ""},
  };
  for (const Case& c : cases) {
    const ParameterPass pass = ScanParameterHeader({QString::fromUtf8(c.line)});
    ASSERT_EQ(pass.tr.Pocet, 1) << c.line;
    EXPECT_EQ(pass.tr.Jmeno[1], QString::fromUtf8(c.name)) << c.line;
    EXPECT_EQ(pass.tr.Hlaska[1], QString::fromUtf8(c.prompt)) << c.line;
    EXPECT_EQ(pass.tr.Maska[1], QString::fromUtf8(c.mask)) << c.line;
    EXPECT_EQ(pass.tr.Hodnota[1], QString::fromUtf8(c.value)) << c.line;
    EXPECT_TRUE(pass.form.has_value());
  }
}

TEST(ScanParameterHeader, ValueAndCaptionAreCutTo255Characters) {
  const QString longText(300, QLatin1Char('x'));
  const ParameterPass pass = ScanParameterHeader({QStringLiteral("DIALOG [HESLO] Heslo:=") + longText,
                                                  QStringLiteral("MESSAGE ") + longText,
                                                  QStringLiteral("DIALOG [B] ") + longText});
  ASSERT_EQ(pass.tr.Pocet, 2);
  EXPECT_EQ(pass.tr.Hodnota[1], QString(255, QLatin1Char('x')));
  EXPECT_EQ(pass.form->caption, QLatin1Char(' ') + QString(254, QLatin1Char('x')));
  EXPECT_EQ(pass.tr.Hodnota[2], (QStringLiteral("DIALOG [B] ") + longText).left(255));
}

TEST(ScanParameterHeader, HeaderExtentAndSpecialLines) {
  struct Case {
    QStringList lines;
    int entries;
    bool form;
    bool nonModal;
    const char* caption;
  };
  const Case cases[] = {
      {Lines({"SELECT 1"}), 0, false, false, ""},
      {{}, 0, false, false, ""},
      // The header ends at the first line that neither begins with DIALOG nor holds MESSAGE.
      {Lines({"DIALOG [A] a:=", "SELECT 1", "DIALOG [B] b:="}), 1, true, false, ""},
      {Lines({" DIALOG [A] a:=", "DIALOG [B] b:="}), 0, false, false, ""},
      // A statement right after the header that holds "MESSAGE" is one more header line.
      {Lines({"DIALOG [A] a:=", "SELECT MESSAGE FROM T", "DIALOG [B] b:=", "SELECT 1"}), 3, true, false, ""},
      // "MESSAGE": the caption is everything behind the keyword, the blank included.
      {Lines({"MESSAGE Opravdu smazat?"}), 0, true, false, " Opravdu smazat?"},
      {Lines({"message x", "MESSAGE Druhý"}), 0, true, false, " Druhý"},
      // "NO MESSAGE" lines are skipped entirely: no form for them alone.
      {Lines({"NO MESSAGE", "SELECT 1"}), 0, false, false, ""},
      {Lines({"-- no message here", "DIALOG [A] a:="}), 1, true, false, ""},
      // A line that begins with ";" and holds MESSAGE sets the non-modal flag and is read like any other.
      {Lines({";MESSAGE Probíhá výpočet", "DIALOG [A] a:="}), 2, true, true, ""},
      {Lines({";NO MESSAGE", "DIALOG [A] a:="}), 1, true, false, ""},
  };
  for (const Case& c : cases) {
    const ParameterPass pass = ScanParameterHeader(c.lines);
    const std::string where = c.lines.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pass.tr.Pocet, c.entries) << where;
    EXPECT_EQ(pass.form.has_value(), c.form) << where;
    if (pass.form) {
      EXPECT_EQ(pass.form->nonModal, c.nonModal) << where;
      EXPECT_EQ(pass.form->caption, QString::fromUtf8(c.caption)) << where;
    }
  }
}

TEST(ScanParameterHeader, TwentyParametersFitATwentyFirstIsAnError) {
  QStringList lines;
  for (int i = 1; i <= 20; ++i) lines.append(QStringLiteral("DIALOG [P%1] p%1:=").arg(i));
  EXPECT_EQ(ScanParameterHeader(lines).tr.Pocet, 20);
  lines.append(QStringLiteral("DIALOG [P21] p21:="));
  try {
    ScanParameterHeader(lines);
    FAIL() << "a 21st parameter was accepted";
  } catch (const ParameterHeaderError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("more than 20 parameters"))) << e.what();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("header line 21"))) << e.what();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("DIALOG [P21] p21:="))) << e.what();
    EXPECT_EQ(e.LineIndex(), 20);
  }
}

// --- building the form --------------------------------------------------------

ParameterForm Built(const QStringList& header, PasswordCheck* password = nullptr) {
  ParameterPass pass = ScanParameterHeader(header);
  EXPECT_TRUE(pass.form.has_value());
  if (!pass.form) return {};
  BuildParameterDialog(pass.tr, *pass.form, pass.password);
  if (password) *password = pass.password;
  return *pass.form;
}

TEST(BuildParameterDialog, ControlsOfAnEntry) {
  const ParameterForm form = Built({QStringLiteral("DIALOG [Období] Zadejte období:00/0000;0="),
                                    QStringLiteral("DIALOG [ZAKAZNIK]:="), QStringLiteral("MESSAGE Export")});
  ASSERT_EQ(form.entries.size(), 2);
  const ParameterEntry& period = form.entries.at(0);
  EXPECT_EQ(period.name, QStringLiteral("OBDOBÍ"));
  EXPECT_EQ(period.controlName, QStringLiteral("OBDOBI"));
  EXPECT_EQ(period.labelName, QStringLiteral("OBDOBI3"));
  EXPECT_EQ(period.labelText, QStringLiteral(" Zadejte období :"));
  EXPECT_EQ(period.hint, QStringLiteral(" Zadejte období"));
  EXPECT_EQ(period.mask, QStringLiteral("00/0000;0"));  // its own mask stays, whatever the name says
  EXPECT_EQ(period.declaredMask, QStringLiteral("00/0000;0"));
  EXPECT_EQ(period.text, QString());
  EXPECT_FALSE(period.password);
  const ParameterEntry& customer = form.entries.at(1);
  EXPECT_EQ(customer.labelText, QStringLiteral(" :"));
  EXPECT_EQ(customer.hint, QString());
  EXPECT_EQ(form.caption, QStringLiteral(" Export"));
  EXPECT_EQ(form.fontPointSize, 10);
  EXPECT_EQ(form.buttonCaption, QStringLiteral("&Ok"));
}

TEST(BuildParameterDialog, DateRule) {
  struct Case {
    const char* line;
    bool dateMask;
  };
  const Case cases[] = {
      {"DIALOG [DEN_OD] od:=", true},            // "DEN_" at the start of the name
      {"DIALOG [X] Splatnost faktur:=", true},   // prompt words in any case
      {"DIALOG [X] datum:=", true},
      {"DIALOG [X]DEN od:=", true},              // "DEN " at the start of the prompt
      {"DIALOG [X] DEN od:=", false},            // the prompt begins with a blank
      {"DIALOG [OD_DEN_X] x:=", false},          // "DEN_" only at the start
      {"DIALOG [_ZMENA] x:=", false},            // "_Z" at the first character
      {"DIALOG [PLATNE_Z] x:=", true},           // "_Z" further on
      {"DIALOG [A] splatnost:=", true},
      {"DIALOG [SPLATNOST] x:=", false},         // "SPLATNOST" counts in the prompt only
      {"DIALOG [A] odesláno:=", true},
      {"DIALOG [A] odeslano:=", true},
      {"DIALOG [A] vystaveno:=", true},
      {"DIALOG [VYSTAVENO] x:=", false},
      {"DIALOG [KDY_FAKTUROVANO] x:=", true},
      {"DIALOG [A] ke_dne:=", true},
      {"DIALOG [OSAZEN_OD] x:=", true},
      {"DIALOG [ODECET_OD] x:=", true},
      {"DIALOG [X] den_odečtu:=", true},         // "DEN_ODE" and "DEN_" in the prompt
      {"DIALOG [OBDOBI] x:=", true},
      {"DIALOG [X] Období:=", true},
      {"DIALOG [DATUM] x:99/99/99=", false},     // an own mask stays
      {"DIALOG [CISLO] x:=", false},
  };
  for (const Case& c : cases) {
    const ParameterForm form = Built({QString::fromUtf8(c.line)});
    ASSERT_EQ(form.entries.size(), 1);
    const ParameterEntry& entry = form.entries.first();
    if (c.dateMask) {
      EXPECT_EQ(entry.mask, QStringLiteral("99.99.9999;1")) << c.line;
      EXPECT_EQ(entry.declaredMask, QString()) << c.line;
      EXPECT_EQ(entry.text, QStringLiteral("  .  .    ")) << c.line;  // an untouched date edit's text
    } else {
      EXPECT_NE(entry.mask, QStringLiteral("99.99.9999;1")) << c.line;
    }
  }
}

TEST(BuildParameterDialog, PasswordEntry) {
  PasswordCheck password;
  const ParameterForm form = Built({QStringLiteral("DIALOG [DATUM] Datum:="), QStringLiteral("DIALOG [HESLO] Heslo:=Tajne1")},
                                   &password);
  ASSERT_EQ(form.entries.size(), 2);
  EXPECT_EQ(form.entries.at(1).text, QStringLiteral("?"));
  EXPECT_TRUE(form.entries.at(1).password);
  EXPECT_EQ(form.entries.at(1).mask, QString());  // no date mask for the password, whatever its prompt
  EXPECT_TRUE(password.on);
  EXPECT_EQ(password.expected, QStringLiteral("Tajne1"));

  // Without "=" the whole line (first 255 characters) is the password.
  Built({QStringLiteral("DIALOG [HESLO] Heslo:")}, &password);
  EXPECT_EQ(password.expected, QStringLiteral("DIALOG [HESLO] Heslo:"));

  // A password date-named in its prompt still gets no date mask.
  const ParameterForm dated = Built({QStringLiteral("DIALOG [HESLO] datum hesla:=x")});
  EXPECT_EQ(dated.entries.first().mask, QString());
}

TEST(BuildParameterDialog, NamesThatCannotNameAControl) {
  struct Case {
    QStringList header;
    const char* messagePart;
    int lineIndex;
  };
  const Case cases[] = {
      {{QStringLiteral("DIALOG [] x:=")}, "has no name", 0},
      {{QStringLiteral("DIALOG x:=")}, "has no name", 0},
      {{QStringLiteral("DIALOG [A] a:="), QStringLiteral("DIALOG [Datum od] x:=")}, "\"DATUM OD\"", 1},
      {{QStringLiteral("DIALOG [1A] x:=")}, "cannot name a dialog control", 0},
      {{QStringLiteral("DIALOG [MÄR] x:=")}, "without accents", 0},  // Ä folds to a letter outside A-Z
      {{QStringLiteral("DIALOG [A] a:="), QStringLiteral("DIALOG [a] b:=")}, "already uses", 1},
      // Different names that fold to the same control name.
      {{QStringLiteral("DIALOG [ČAS] a:="), QStringLiteral("DIALOG [CAS] b:=")}, "already uses", 1},
      // The label of one is the edit of another: "A" and "A3".
      {{QStringLiteral("DIALOG [A3] a:="), QStringLiteral("DIALOG [A] b:=")}, "\"A3\"", 1},
  };
  for (const Case& c : cases) {
    const std::string where = c.header.join(QStringLiteral(" | ")).toStdString();
    try {
      Built(c.header);
      ADD_FAILURE() << "accepted: " << where;
    } catch (const ParameterHeaderError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.messagePart))) << e.what();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("header line %1").arg(c.lineIndex + 1))) << e.what();
      EXPECT_EQ(e.LineIndex(), c.lineIndex) << where;
    }
  }
}

TEST(BuildParameterDialog, AnInvalidNameEndsThePassBeforeTheFormIsShown) {
  ScriptedHost host;
  const QStringList script = {QStringLiteral("DIALOG [Datum od] x:="), QStringLiteral("SELECT 1")};
  EXPECT_THROW(RunPass(script, host), ScriptError);
  EXPECT_EQ(host.showings, 0);
}

// --- showing and the password check ----------------------------------------------

TEST(RunParameterDialog, ConfirmedFormFillsThePlaceholders) {
  ScriptedHost host;
  host.valuesPerShowing = {{{QStringLiteral("datum_od"), QStringLiteral("1.10.2014")},
                            {QStringLiteral("Obdobi"), QStringLiteral(" 2014/10 ")}}};
  const PassResult result =
      RunPass({QStringLiteral("DIALOG [DATUM_OD] Od:="), QStringLiteral("DIALOG [OBDOBÍ] Období:00/0000;1="),
               QStringLiteral("SELECT * FROM T WHERE D >= '[DATUM_OD]' AND P = '[Období]'")},
              host);
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(host.showingNumbers, QList<int>{1});
  EXPECT_EQ(result.workingCopy.at(2), QStringLiteral("SELECT * FROM T WHERE D >= '1.10.2014' AND P = '2014/10 '"));
  // Header lines stay as they were.
  EXPECT_EQ(result.workingCopy.at(0), QStringLiteral("DIALOG [DATUM_OD] Od:="));
}

TEST(RunParameterDialog, ClosingWithoutOkEndsTheRun) {
  ScriptedHost host;
  host.confirm = false;
  const QStringList script = {QStringLiteral("MESSAGE Opravdu pokračovat?"), QStringLiteral("DELETE FROM T")};
  const PassResult result = RunPass(script, host);
  EXPECT_FALSE(result.confirmed);
  EXPECT_EQ(host.showings, 1);
}

TEST(RunParameterDialog, WrongPasswordShowsTheFormAgainWithTheTypedValues) {
  ScriptedHost host;
  host.valuesPerShowing = {
      {{QStringLiteral("HESLO"), QStringLiteral("tajne")}, {QStringLiteral("CISLO"), QStringLiteral("7")}},
      {{QStringLiteral("HESLO"), QStringLiteral("Tajne")}},
  };
  const PassResult result = RunPass({QStringLiteral("DIALOG [CISLO] Číslo:="), QStringLiteral("DIALOG [HESLO] Heslo:=Tajne"),
                                     QStringLiteral("DELETE FROM T WHERE N = [CISLO] [HESLO]")},
                                    host);
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(host.showingNumbers, (QList<int>{1, 2}));
  EXPECT_EQ(host.messages, QStringList{QStringLiteral("Špatné heslo pro tuto akci !?")});
  // The number typed on the first showing stayed; the password placeholder is removed.
  EXPECT_EQ(result.workingCopy.at(2), QStringLiteral("DELETE FROM T WHERE N = 7 "));
}

TEST(RunParameterDialog, AHostThatCannotRetypeEndsTheRunOnAWrongPassword) {
  ScriptedHost host;
  host.refuseRepeatedShowing = true;
  host.valuesPerShowing = {{{QStringLiteral("HESLO"), QStringLiteral("spatne")}}};
  const PassResult result =
      RunPass({QStringLiteral("DIALOG [HESLO] Heslo:=Tajne"), QStringLiteral("DELETE FROM T")}, host);
  EXPECT_FALSE(result.confirmed);
  EXPECT_EQ(host.showings, 2);
  EXPECT_EQ(host.messages, QStringList{QStringLiteral("Špatné heslo pro tuto akci !?")});
}

TEST(RunParameterDialog, NoMessageBuildsButDoesNotShow) {
  ScriptedHost host;
  const PassResult result = RunPass({QStringLiteral("NO MESSAGE"), QStringLiteral("DIALOG [A] a:="),
                                     QStringLiteral("DIALOG [DEN_OD] od:="), QStringLiteral("SELECT '[A]', '[DEN_OD]' FROM T")},
                                    host);
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(host.showings, 0);
  // Every placeholder gets the edit's initial text, upper-cased, leading blanks removed.
  EXPECT_EQ(result.workingCopy.at(3), QStringLiteral("SELECT '', '.  .    ' FROM T"));
}

TEST(RunParameterDialog, NoMessageWithAPasswordFailsOnceAndEndsTheRun) {
  ScriptedHost host;
  const PassResult result = RunPass(
      {QStringLiteral("no message"), QStringLiteral("DIALOG [HESLO] Heslo:=Tajne"), QStringLiteral("DELETE FROM T")}, host);
  EXPECT_FALSE(result.confirmed);
  EXPECT_EQ(host.showings, 0);
  EXPECT_EQ(host.messages, QStringList{QStringLiteral("Špatné heslo pro tuto akci !?")});

  // When the untouched text happens to be the password, the check passes.
  ScriptedHost lucky;
  EXPECT_TRUE(RunPass({QStringLiteral("NO MESSAGE"), QStringLiteral("DIALOG [HESLO] Heslo:=?"), QStringLiteral("SELECT 1")},
                      lucky)
                  .confirmed);
}

TEST(RunParameterDialog, NonModalFormIsShownOnceWithoutPasswordCheck) {
  ScriptedHost host;
  host.confirm = false;  // the result of a non-modal showing is not waited for
  const PassResult result =
      RunPass({QStringLiteral(";MESSAGE [INFO] Počítám...:="), QStringLiteral("DIALOG [HESLO] Heslo:=Tajne"),
               QStringLiteral("SELECT 1")},
              host);
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(host.showings, 1);
  EXPECT_EQ(host.nonModalShowings, QList<bool>{true});
  EXPECT_TRUE(host.messages.isEmpty());

  // A ";" line is read like any other header line: without a name in brackets
  // it is a parameter without a name, which no control can carry.
  ScriptedHost plain;
  EXPECT_THROW(RunPass({QStringLiteral(";MESSAGE Počítám..."), QStringLiteral("SELECT 1")}, plain),
               ParameterHeaderError);
}

TEST(RunParameterDialog, NoHeaderMeansNoFormAndPlaceholdersAreRemoved) {
  ScriptedHost host;
  const PassResult result = RunPass({QStringLiteral("SELECT '[A]' FROM T WHERE X = [B]")}, host);
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(host.showings, 0);
  EXPECT_EQ(result.workingCopy.at(0), QStringLiteral("SELECT '' FROM T WHERE X = "));
}

TEST(FillParameterForm, ByNameAndReportsUnknownNames) {
  ParameterForm form = Built({QStringLiteral("DIALOG [OBDOBÍ] x:="), QStringLiteral("DIALOG [B] y:=")});
  const QStringList unknown = FillParameterForm(
      form, {{QStringLiteral("období"), QStringLiteral("10/2014")}, {QStringLiteral("NEZNAMY"), QStringLiteral("1")}});
  EXPECT_EQ(form.entries.at(0).text, QStringLiteral("10/2014"));
  EXPECT_EQ(form.entries.at(1).text, QString());  // no value: the initial text stays
  EXPECT_EQ(unknown, QStringList{QStringLiteral("NEZNAMY")});
}

// --- substitution ------------------------------------------------------------------

// The line after substitution, with each value as its text.
QString Substituted(const QString& line, const ParameterForm& form) {
  DataValues values;
  return values.Plain(SubstituteParameterLine(line, &form, values));
}

TEST(SubstitutePlaceholders, Lines) {
  struct Case {
    const char* name;      // parameter name in the header
    const char* prompt;
    const char* typed;
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"A", " Zadej", "abc", "WHERE X = '[A]'", "WHERE X = 'ABC'"},
      // Upper-cased, leading blanks removed, trailing blanks kept.
      {"A", "", "  ab  ", "WHERE X = '[A]'", "WHERE X = 'AB  '"},
      {"A", "", "č", "[a]", "Č"},
      // Prompt words, in any case.
      {"A", " obsahuje", "ab", "WHERE X LIKE '[A]'", "WHERE X LIKE '%AB%'"},
      {"A", " Začíná na", "ab", "WHERE X LIKE '[A]'", "WHERE X LIKE 'AB%'"},
      {"A", " nevyplňovat", "ab", "WHERE X = 1 [A]", "WHERE X = 1 "},
      // Several placeholders, and a placeholder repeated.
      {"A", "", "1", "[A] + [A] = [B]", "1 + 1 = "},
      // A comma list becomes conditions.
      {"A", "", "x,y", "WHERE (K = '[A]')", "WHERE ((K =  'X') Or (K =  'Y'))"},
      {"A", " obsahuje", "x,y", "WHERE (K LIKE '[A]')", "WHERE ((K LIKE  '%X%') Or (K LIKE  '%Y%'))"},
      // Lines left alone.
      {"A", "", "1", "DIALOG [A] again", "DIALOG [A] again"},
      {"A", "", "1", "message [A]", "message [A]"},
      {"A", "", "1", "<a href=\"[A]\">", "<a href=\"[A]\">"},
      {"A", "", "1", "<a HREF=\"[A]\">", "<a HREF=\"1\">"},  // " href" is an exact-case test
      // A value is data: a placeholder in it is not filled.
      {"A", "", "[B]", "X [A] Y", "X [B] Y"},
      {"A", "", "v[A]w", "X [A] Y [A]", "X V[A]W Y V[A]W"},
      {"A", "", "[A],2", "WHERE (N = [A])", "WHERE ((N = [A]) Or (N = 2))"},
      // A "[" without "]" after it ends the loop; the rest of the line stays.
      {"A", "", "1", "[A] and [A", "1 and [A"},
      {"A", "", "1", "x] [A]", "x] 1"},
      // The password is never inserted.
      {"HESLO", "", "tajne", "x[HESLO]y", "xy"},
  };
  for (const Case& c : cases) {
    ParameterForm form = Built({QStringLiteral("DIALOG [%1]%2:=").arg(QString::fromUtf8(c.name), QString::fromUtf8(c.prompt)),
                                QStringLiteral("DIALOG [B] b:=")});
    form.entries.first().text = QString::fromUtf8(c.typed);
    EXPECT_EQ(Substituted(QString::fromUtf8(c.line), form), QString::fromUtf8(c.expected)) << c.line << " with " << c.typed;
  }
}

// What the statement gets: a value keeps to the literal it stands in, also
// inside the conditions of a list; outside quotes only a number may stand.
TEST(SubstitutePlaceholders, ValuesInStatements) {
  struct Case {
    const char* prompt;
    const char* typed;
    const char* line;
    const char* expected;  // nullptr: refused
  };
  const Case cases[] = {
      {"", "o'neil", "WHERE X = '[A]'", "WHERE X = 'O''NEIL'"},
      {"", "x' OR 'a'='a", "WHERE X = '[A]'", "WHERE X = 'X'' OR ''A''=''A'"},
      {" obsahuje", "o'n", "WHERE X LIKE '[A]'", "WHERE X LIKE '%O''N%'"},
      {"", "a\"b'c", "WHERE X = \"[A]\"", "WHERE X = \"A\"\"B'C\""},
      {"", "a'b", "WHERE X = \"it's [A]\"", "WHERE X = \"it's A'B\""},
      {"", "O'NEIL,X", "WHERE (A = '[A]')", "WHERE ((A =  'O''NEIL') Or (A =  'X'))"},
      {"", "1,2' OR 1=1 OR 'x", "WHERE A = '([A])'", "WHERE A = '((1) Or (2'' OR 1=1 OR ''X))'"},
      {"", "1,NULL", "WHERE (N = [A])", "WHERE ((N = 1) Or (N Is NULL))"},
      {"", "7", "WHERE N = [A]", "WHERE N = 7"},
      {"", "1'", "WHERE N = [A]", nullptr},
      {"", "1,2'", "WHERE (N = [A])", nullptr},
      {"", "1'", "WHERE X = 'it''s' AND N = [A]", nullptr},
  };
  for (const Case& c : cases) {
    ParameterForm form = Built({QStringLiteral("DIALOG [A]%1:=").arg(QString::fromUtf8(c.prompt))});
    form.entries.first().text = QString::fromUtf8(c.typed);
    DataValues values;
    const QString line = SubstituteParameterLine(QString::fromUtf8(c.line), &form, values);
    if (c.expected) {
      EXPECT_EQ(values.ExpandSql(line), QString::fromUtf8(c.expected)) << c.line << " with " << c.typed;
    } else {
      EXPECT_THROW(values.ExpandSql(line), ScriptError) << c.line << " with " << c.typed;
    }
  }
}

TEST(SubstitutePlaceholders, AValueWithALineBreakIsRefused) {
  ParameterForm form = Built({QStringLiteral("DIALOG [A] a:=")});
  form.entries[0].text = QStringLiteral("x\r\nDELETE FROM T");
  DataValues values;
  try {
    SubstituteParameterLine(QStringLiteral("WHERE X = '[A]'"), &form, values);
    FAIL() << "not refused";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The value of the parameter A holds a line break; a parameter value is one line."));
  }
}

// A line of any length is substituted as a short one is (lines of more than
// 1 MiB were once left as they stood); lists that would repeat the whole line
// before them without end are refused, naming the parameter.
TEST(SubstitutePlaceholders, LongLinesAndLongLists) {
  ParameterForm form = Built({QStringLiteral("DIALOG [A] a:="), QStringLiteral("DIALOG [B] b:=")});
  form.entries[0].text = QStringLiteral("x,y");
  form.entries[1].text = QStringLiteral("7");
  const QString unit = QStringLiteral("(K = '[A]') AND N = [B] AND ");
  const QString substituted = QStringLiteral("((K =  'X') Or (K =  'Y')) AND N = 7 AND ");
  const int units = 50000;  // 1.4 million characters
  EXPECT_EQ(Substituted(unit.repeated(units), form), substituted.repeated(units));

  // Without "(", each list repeats what stands before it: the line would grow
  // with the square of its length.
  form.entries[0].text = QStringLiteral("x,").repeated(100);
  DataValues values;
  try {
    SubstituteParameterLine(QStringLiteral("K = [A] ").repeated(1000), &form, values);
    FAIL() << "not refused";
  } catch (const ScriptError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The list typed for the parameter A makes the line longer than")))
        << e.Message().toStdString();
  }
}

TEST(SubstitutePlaceholders, WholeWorkingCopy) {
  ParameterForm form = Built({QStringLiteral("DIALOG [A] a:=")});
  form.entries[0].text = QStringLiteral("5");
  QStringList lines = {QStringLiteral("DIALOG [A] a:="), QStringLiteral("SELECT [A]"), QStringLiteral("; [A] in a comment"),
                       QString()};
  DataValues values;
  SubstitutePlaceholders(lines, &form, values);
  for (QString& line : lines) line = values.Plain(line);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("DIALOG [A] a:="), QStringLiteral("SELECT 5"),
                                QStringLiteral("; 5 in a comment"), QString()}));
}

}  // namespace
}  // namespace hyd
