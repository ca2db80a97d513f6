// The parameter pass: header scan, building of the form, showing it and the
// password check.
#include "parameterpass.h"

#include "editmask.h"
#include "foundation/host.h"
#include "foundation/texthelpers.h"
#include "foundation/texts.h"

#include <QMap>
#include <QRegularExpression>

namespace hyd {

namespace {

// BuildParameterDialog turns on the password check only for the entry whose name is exactly this,
// and PasswordMatches reads only the entries whose control name is exactly this.
const QString kPasswordName = QStringLiteral("HESLO");
// Day, month and four-digit year as digits, the dots kept in the text.
const QString kDateMask = QStringLiteral("99.99.9999;1");

// The old runtime's Copy: `index` from 1 (below 1 counts as 1), a count below
// 1 gives "".
QString CopyText(const QString& text, qsizetype index, qsizetype count) {
  // An index below 1 is raised before the range test. For example, CopyText("abc", 0, 2) reads
  // from position 1 and gives "ab", while an index past the end gives "".
  if (index < 1) index = 1;
  if (count < 1 || index > text.size()) return {};
  return text.mid(index - 1, count);
}

// 1-based position of the first `c`, 0 when there is none.
qsizetype PositionOf(const QString& text, QChar c) { return text.indexOf(c) + 1; }

// The text between two delimiters at 1-based positions (0 = missing).
QString Between(const QString& line, qsizetype start, qsizetype end) {
  // The delimiters are 1-based positions. In "DIALOG [A]" the "[" is at 8 and the "]" at 10, so
  // this copies 1 character from position 9, which gives "A". A missing start (0) copies from the
  // line's start, and a missing end (0) makes the count negative, which gives "".
  return CopyText(line, start + 1, end - start - 1);
}

// Whether an entry asks for a date: its name or prompt (upper-cased) holds one
// of the date words.
bool MatchesDateRule(const QString& name, const QString& prompt) {
  const QString upperName = name.toUpper();
  const QString upperPrompt = prompt.toUpper();
  // The test is "> 0", so a name that begins with "_Z" does not count, while "X_Z" (found at index
  // 1) does.
  if (upperName.indexOf(QStringLiteral("_Z")) > 0) return true;
  static const QStringList kAnywhereInBoth = {
      QStringLiteral("DATUM"),   QStringLiteral("DEN_ODE"), QStringLiteral("ODECET_OD"), QStringLiteral("KDY_FAK"),
      QStringLiteral("_DNE"),    QStringLiteral("OSAZEN_"), QStringLiteral("OBDOBI"),    QStringLiteral("OBDOBÍ"),
  };
  // These words match only at the very front of the name or the prompt.
  static const QStringList kAtStartOfBoth = {QStringLiteral("DEN_"), QStringLiteral("DEN ")};
  static const QStringList kAnywhereInPrompt = {
      QStringLiteral("SPLATNOST"), QStringLiteral("ODESLÁNO"), QStringLiteral("ODESLANO"), QStringLiteral("VYSTAVENO"),
  };
  for (const QString& word : kAnywhereInBoth)
    if (upperName.contains(word) || upperPrompt.contains(word)) return true;
  for (const QString& word : kAtStartOfBoth)
    if (upperName.startsWith(word) || upperPrompt.startsWith(word)) return true;
  for (const QString& word : kAnywhereInPrompt)
    if (upperPrompt.contains(word)) return true;
  return false;
}

// A control name as the old toolkit accepted it: an ASCII letter or "_", then
// letters, digits and "_".
bool IsIdentifier(const QString& name) {
  // The pattern is ASCII only, so a letter that folding left accented fails it.
  static const QRegularExpression kIdentifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return kIdentifier.match(name).hasMatch();
}

QString HeaderLineText(const TR& tr, int k) {
  // lineIndex is 0-based, and the message counts lines from 1.
  return EngineTexts::tr("header line %1 (\"%2\")").arg(tr.lineIndex[k] + 1).arg(tr.lineText[k]);
}

// Control names already given, upper-cased, with the entry that holds each.
using ControlOwners = QMap<QString, int>;

void CheckControlName(const TR& tr, int k, const QString& controlName, ControlOwners& owners) {
  // Messages show the name as the header wrote it, and the folded form only when it differs.
  const QString& name = tr.Jmeno[k];
  if (controlName.isEmpty()) {
    throw ParameterHeaderError(EngineTexts::tr("The parameter on %1 has no name: write it between \"[\" and \"]\".")
                                   .arg(HeaderLineText(tr, k)),
                               tr.lineIndex[k]);
  }
  if (!IsIdentifier(controlName)) {
    const QString folded = controlName == name ? QString() : QStringLiteral(" (\"%1\" without accents)").arg(controlName);
    throw ParameterHeaderError(EngineTexts::tr("The parameter name \"%1\"%2 on %3 cannot name a dialog control: use "
                                              "letters, digits and \"_\" only, and do not begin with a digit.")
                                   .arg(name, folded, HeaderLineText(tr, k)),
                               tr.lineIndex[k]);
  }
  // Each parameter claims two control names, its edit and its label (name + "3"). Both are checked
  // case-insensitively against every earlier claim, so a parameter "A3" collides with the label of
  // a parameter "A".
  const QString labelName = controlName + QLatin1Char('3');
  for (const QString& control : {controlName, labelName}) {
    const auto owner = owners.constFind(control.toUpper());
    if (owner != owners.constEnd()) {
      throw ParameterHeaderError(
          EngineTexts::tr("The parameter name \"%1\" on %2 gives the control name \"%3\", which the parameter \"%4\" "
                         "on %5 already uses; rename one of them.")
              .arg(name, HeaderLineText(tr, k), control, tr.Jmeno[*owner], HeaderLineText(tr, *owner)),
          tr.lineIndex[k]);
    }
  }
  // Names are registered only after both checks passed, so a throw leaves `owners` as it was.
  owners.insert(controlName.toUpper(), k);
  owners.insert(labelName.toUpper(), k);
}

// True when every password edit holds the expected password (exact case).
bool PasswordMatches(const ParameterForm& form, const QString& expected) {
  // An entry compares its text with the expected password only when its control name is "HESLO".
  // With no such entry, the form passes.
  for (const ParameterEntry& entry : form.entries)
    if (entry.controlName == kPasswordName && entry.text != expected) return false;
  return true;
}

}  // namespace

bool IsParameterHeaderLine(const QString& line) {
  const QString upper = line.toUpper();
  // "MESSAGE" may stand anywhere in the line, so a "NO MESSAGE" line also belongs to the header.
  return upper.startsWith(QStringLiteral("DIALOG")) || upper.contains(QStringLiteral("MESSAGE"));
}

ParameterPass ScanParameterHeader(const QStringList& workingCopy) {
  ParameterPass pass;
  ScanParameterHeader(pass, workingCopy, 0, static_cast<int>(workingCopy.size()));
  return pass;
}

void ScanParameterHeader(ParameterPass& pass, const QStringList& workingCopy, int from, int to) {
  TR& tr = pass.tr;
  bool nonModal = pass.form && pass.form->nonModal;
  // Only the line at `from` is tested, and the flag is only ever set, so it outlasts a second
  // scan.
  if (from < to && from < workingCopy.size() && workingCopy.at(from).toUpper().contains(QStringLiteral("NO MESSAGE")))
    pass.noMessage = true;
  for (int index = from; index < to && index < workingCopy.size(); ++index) {
    const QString& line = workingCopy.at(index);
    // The header ends at the first line that is not a header line; header lines after it are not
    // read.
    if (!IsParameterHeaderLine(line)) break;
    const QString upper = line.toUpper();
    if (upper.contains(QStringLiteral("NO MESSAGE"))) continue;
    if (line.startsWith(QLatin1Char(';'))) nonModal = true;
    // The form exists from the first line not skipped, even when that line is only a "MESSAGE"
    // line.
    if (!pass.form) pass.form.emplace();
    if (upper.startsWith(QStringLiteral("MESSAGE"))) {
      // Position 8 is the character after "MESSAGE". For example, "MESSAGE Pick" gives " Pick",
      // with its leading blank, cut to 255 characters.
      pass.form->caption = CopyText(line, 8, 255);
      continue;
    }
    // This runs before the count is raised, so the 21st line throws and Pocet stays at 20.
    if (tr.Pocet == kMaxParameters) {
      throw ParameterHeaderError(
          EngineTexts::tr("The script header asks for more than %1 parameters, the most a parameter dialog holds: "
                         "header line %2 (\"%3\") would be parameter %4.")
              .arg(QString::number(kMaxParameters), QString::number(index + 1), line,
                   QString::number(kMaxParameters + 1)),
          index);
    }
    // The count is raised before use, so the entries fill slots 1 to 20 and slot 0 stays empty.
    const int k = ++tr.Pocet;
    const qsizetype open = PositionOf(line, QLatin1Char('['));
    const qsizetype close = PositionOf(line, QLatin1Char(']'));
    const qsizetype colon = PositionOf(line, QLatin1Char(':'));
    // With no "=", `equals` is 0: the mask becomes "" and the value part is the whole line.
    const qsizetype equals = PositionOf(line, QLatin1Char('='));
    tr.Jmeno[k] = Between(line, open, close).toUpper();
    tr.Hlaska[k] = Between(line, close, colon);
    tr.Maska[k] = Between(line, colon, equals);
    tr.Hodnota[k] = CopyText(line, equals + 1, 255);
    tr.lineText[k] = line;
    tr.lineIndex[k] = index;
  }
  // The flag is written once after the loop, and because it started from the form's old value, a
  // ";" line in an earlier header keeps it set.
  if (pass.form) pass.form->nonModal = nonModal;
}

void ClearParameterPassword(ParameterPass& pass) { pass.password = PasswordCheck{}; }

void BuildParameterDialog(const TR& tr, ParameterForm& form, PasswordCheck& password) {
  // The font and entries are reset on each build, but `password` is only ever set here, never
  // cleared.
  form.fontPointSize = 10;
  form.entries.clear();
  ControlOwners owners;
  for (int k = 1; k <= tr.Pocet; ++k) {
    ParameterEntry entry;
    entry.name = tr.Jmeno[k];
    entry.controlName = FoldAccents(entry.name);
    // This throws before the entry is appended, so the form keeps the entries of the names before
    // it.
    CheckControlName(tr, k, entry.controlName, owners);
    entry.labelName = entry.controlName + QLatin1Char('3');
    entry.labelText = tr.Hlaska[k] + QStringLiteral(" :");
    entry.hint = tr.Hlaska[k];
    entry.declaredMask = tr.Maska[k];
    entry.mask = tr.Maska[k];
    entry.password = entry.controlName == kPasswordName;
    if (entry.name == kPasswordName) {
      // The password edit starts with "?", and its expected value is the line's value part.
      entry.text = QStringLiteral("?");
      password.expected = tr.Hodnota[k];
      password.on = true;
    } else {
      // The date mask is added only where the header gave no mask.
      if (entry.mask.isEmpty() && MatchesDateRule(entry.name, entry.hint)) entry.mask = kDateMask;
      // The initial text is what an untouched edit with this mask reports.
      entry.text = EmptyScriptMaskText(entry.mask);
    }
    form.entries.append(entry);
  }
}

QString WrongPasswordMessage() { return QStringLiteral("Špatné heslo pro tuto akci !?"); }

bool RunParameterDialog(ParameterPass& pass, Host& host) {
  if (!pass.form) {
    // No header line was read: the host is told, and the run goes on to the substitution.
    host.ParameterFormNotShown();
    return true;
  }
  ParameterForm& form = *pass.form;
  BuildParameterDialog(pass.tr, form, pass.password);

  // A non-modal form skips the password check even when it has a "HESLO" entry.
  if (form.nonModal) {
    // Shown without waiting and closed at once; nothing is checked.
    form.showing = 1;
    host.ShowParameterForm(form);
    return true;
  }
  // The host is told once, before the loop, and the loop then never shows the form.
  if (pass.noMessage) host.ParameterFormNotShown();
  // `showing` counts 1, 2 and so on, one for each showing after a wrong password. The loop leaves
  // only by confirmation, by refusal, or by the end of a run whose form is never shown.
  for (int showing = 1;; ++showing) {
    if (!pass.noMessage) {
      form.showing = showing;
      if (!host.ShowParameterForm(form)) return false;
    }
    // With the check off, the first confirmed showing ends the pass.
    if (!pass.password.on || PasswordMatches(form, pass.password.expected)) return true;
    host.ShowInformation(WrongPasswordMessage());
    // A form that is never shown cannot get another password: the run ends.
    if (pass.noMessage) return false;
  }
}

}  // namespace hyd
