// Values that come from outside the script text: what a person typed into the
// parameter form (or gave with --param), the fields of master rows and of the
// caller's query, and the values a caller puts into the script (the export's
// selection line). Such a value is data: it never becomes SQL, an option item,
// a constant or bracket token, a placeholder, a line function, a comment or
// shell syntax.
//
// So a value does not enter a line as text. It enters as a marker: a few
// Unicode noncharacters that no pass of the engine reads (no blank, ":", "<",
// "[", ";", quote, letter or digit), and travels through the working copy,
// option values and constants like that. It becomes its text only where the
// line leaves the engine:
// - as SQL (ExpandSql): inside a quoted literal with that quote doubled, in a
//   comment made harmless there; outside both, a typed value only when it is
//   a number, a value from the data as it stands;
// - as a command for the shell (ExpandShell): quoted for the place it stands in;
// - as plain text (Plain): option values and texts;
// - as part of a file or folder name of a site (PathText): never a separator,
//   a drive, a control character or a climb out of its folder.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace hyd {

class DataValues {
 public:
  enum class Source {
    Typed,  // typed by a person: a parameter value
    Data,   // read from the data: master and query fields, selection values
  };

  // The marker that stands for `value` (`name` names it in messages: the
  // parameter or field). The same value, source and name give the same marker.
  QString Mark(const QString& value, Source source, const QString& name = {});

  static bool HasMarker(const QString& text);

  // A marker for `value` made from the values in `from` (a line function's
  // result): typed when any of them was typed, else from the data.
  QString MarkDerived(const QString& value, const QString& from);

  // Every marker replaced by its value as it stands.
  QString Plain(const QString& text) const;

  // Every marker replaced by its value made fit to stand in a page, folder or
  // image name: "/", "\", ":" and control characters (NUL, line breaks, ...)
  // become "_", so "AC/DC s.r.o." stays one name and "../x" cannot climb.
  // Throws ScriptError naming the value (and `option`) when a value still
  // makes a whole component of the path ".." (alone or with blanks).
  QString PathText(const QString& text, const QString& option) const;

  // The lines of one statement, each marker replaced by the SQL for the place it
  // stands in (quotes, "--" and "/* */" comments are followed across the lines).
  // Throws ScriptError naming the parameter for a typed value outside quotes
  // that is not a number.
  void ExpandSql(QStringList& lines) const;
  QString ExpandSql(const QString& line) const;

  // A command line for "/bin/sh -c", each marker replaced by its value quoted
  // for the place it stands in: outside quotes and inside '…' and "…".
  QString ExpandShell(const QString& command) const;

  // `sql` with the text of each '…' literal replaced by a marker of a value
  // from the data (the quotes stay): for lines built outside the engine.
  QString MarkLiterals(const QString& sql);

 private:
  struct Entry {
    QString value;
    Source source;
    QString name;
  };
  // The entry of the marker that starts at `at`, and where it ends (past it);
  // nullptr for a broken marker, which then ends after its digits.
  const Entry* EntryAt(const QString& text, qsizetype at, qsizetype& end) const;

  QList<Entry> m_entries;
  QHash<QString, int> m_index;  // source, name and value -> entry
};

}  // namespace hyd
