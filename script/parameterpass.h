// The parameter pass of a run: the header scan that reads the script's
// "DIALOG" / "MESSAGE" lines into the parameter record `TR`, the building of
// the parameter form from it, and the showing of the form through the host
// with the password check. The placeholder substitution that follows is in
// parametersubstitution.h.
//
// The executor calls, on its working copy:
//   start-up, after the bracket tokens:   ScanParameterHeader
//   after the block removal:              ClearParameterPassword
//   then:                                 RunParameterDialog, and when it
//                                         returns true, SubstitutePlaceholders
#pragma once

#include "parameterform.h"

#include "foundation/errors.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace hyd {

class Host;

inline constexpr int kMaxParameters = 20;

// The parameter record of one run. The arrays are indexed 1 to 20 like the
// record they stand for; element 0 is not used.
struct TR {
  int Pocet = 0;            // number of parameter entries, 0 to 20
  QString NazevFormulare;   // name of the form; the pass never fills it
  std::array<QString, kMaxParameters + 1> Jmeno;    // names, upper case
  std::array<QString, kMaxParameters + 1> Hlaska;   // prompts, as written
  std::array<QString, kMaxParameters + 1> Maska;    // edit masks, as written
  std::array<QString, kMaxParameters + 1> Hodnota;  // value part; only the password entry uses it
  // Where each entry came from, for error messages: the header line as
  // written and its 0-based index in the working copy at the scan.
  std::array<QString, kMaxParameters + 1> lineText;
  std::array<int, kMaxParameters + 1> lineIndex{};
};

struct PasswordCheck {
  bool on = false;
  QString expected;  // the value part of the script's "HESLO" line
};

// The pass's part of the run state.
struct ParameterPass {
  TR tr;
  std::optional<ParameterForm> form;  // exists from the first header line not skipped
  PasswordCheck password;
  bool noMessage = false;  // the first line of a scanned header holds "NO MESSAGE": the form is not shown
};

// A header the form cannot be built from: more than 20 parameters, or a
// parameter name that cannot name a control (empty, not an identifier once
// its accents are folded, or the same as another control's).
class ParameterHeaderError : public ScriptError {
 public:
  ParameterHeaderError(const QString& message, int lineIndex) : ScriptError(message), m_lineIndex(lineIndex) {}
  // 0-based index of the header line at fault, in the working copy as scanned.
  int LineIndex() const noexcept { return m_lineIndex; }

 private:
  int m_lineIndex;
};

// A line that belongs to the header while the header lasts: it begins with
// "DIALOG" or holds "MESSAGE" (upper-cased).
bool IsParameterHeaderLine(const QString& line);

// Reads the header lines at the top of the working copy into a fresh record.
// Throws ParameterHeaderError for a 21st parameter.
ParameterPass ScanParameterHeader(const QStringList& workingCopy);

// Reads one more header into `pass`: the header lines from line `from` on, up
// to line `to` (excluded). A run whose default file is merged above the
// script has two: the default file's and the script's.
void ScanParameterHeader(ParameterPass& pass, const QStringList& workingCopy, int from, int to);

// The expected password is cleared and the check switched off.
void ClearParameterPassword(ParameterPass& pass);

// Fills the form's entries from the record: control and label names, hints,
// masks (a date mask for date-like parameters), initial texts; sets the
// password check when an entry is named "HESLO". Throws ParameterHeaderError
// for a name that cannot name a control.
void BuildParameterDialog(const TR& tr, ParameterForm& form, PasswordCheck& password);

// Builds the form (when the run has one), shows it through the host and checks
// the password. The form is not shown when the first line of a scanned header
// holds "NO MESSAGE"; a form that is not shown (none, or "NO MESSAGE") is said
// to the host (Host::ParameterFormNotShown).
// True: go on with the substitution. False: the form was not confirmed (or the
// password could not be checked) and the run ends without a statement.
bool RunParameterDialog(ParameterPass& pass, Host& host);

// The message shown for a wrong password.
QString WrongPasswordMessage();

}  // namespace hyd
