// The parameter form: the engine's model of the dialog that asks for a
// script's parameters. The engine fills it from the script's header; a host
// shows it (the Qt dialog, or a headless host that fills the texts by
// parameter name) and lets the person edit the entries' texts; the placeholder
// substitution then reads the texts back. The control names and hints are the
// only link between the form and the substitution.
//
// This header holds plain data only, so the dialog library can show a form
// without linking the engine.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace hyd {

// One labelled mask edit of the form.
struct ParameterEntry {
  QString name;          // the parameter's name, upper case, as the header wrote it
  QString controlName;   // the edit's name: the name with its accents folded
  QString labelName;     // the label's name: the control name followed by "3"
  QString labelText;     // the prompt followed by " :"
  QString hint;          // the prompt as written; the substitution reads it from here
  QString declaredMask;  // the mask as the header wrote it; the edit's width is measured on it
  QString mask;          // the edit mask in the script's (old toolkit's) syntax; "" for none
  // The edit's text, in the form the old edit reported it: for a mask that
  // keeps its literals an untouched date edit reads "  .  .    ". Hosts
  // replace it with what the person typed.
  QString text;
  bool password = false;  // the "HESLO" edit: what is typed is hidden
};

struct ParameterForm {
  QString caption;       // empty unless a "MESSAGE" header line sets it
  bool nonModal = false; // a header line began with ";": shown without waiting, closed at once
  int fontPointSize = 10;
  QString buttonCaption = QStringLiteral("&Ok");
  QList<ParameterEntry> entries;  // in control order
  // 1 on the first showing of a run; higher after a wrong password sent the
  // form back. A host that cannot change the texts between showings (a
  // headless host) returns false from a repeated showing, which ends the run.
  int showing = 0;
};

// Fills entries' texts by parameter name, the way a headless host "types"
// them: a name matches an entry when its upper-cased, accent-folded form
// equals the entry's control name. Entries without a value keep their text.
// Returns the names (as given) that match no entry, in the map's order; a
// command-line host should report them, since a misspelt name would otherwise
// leave its parameter at the initial text unnoticed.
QStringList FillParameterForm(ParameterForm& form, const QMap<QString, QString>& values);

}  // namespace hyd
