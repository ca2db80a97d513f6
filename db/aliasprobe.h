// Looking at what an alias names without the session and without changing
// anything: is it there, which tables it holds with their fields and record
// counts, the largest value of a column, a sample of a text column, and how
// that sample reads in each code page the Paradox reader knows. The checks of
// the billing data (export/datacheck.h) stand on it, for the aliases in use
// and for a choice in the window that is not saved yet.
//
// A SQLite file is opened read-only; a Paradox folder is read through the
// table reader directly (headers for fields and counts, records for a
// sample), never through the alias cache.
#pragma once

#include "database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace hyd {

// One table as found.
struct ProbedTable {
  QString name;      // as the folder or the database spells it
  QString file;      // Paradox: its .DB file; SQLite: the database file
  QStringList fields;
  qint64 records = 0;
  int codePage = 0;  // Paradox: the code page its header gives (3.x: its sort order's); 0 when none
};

// How a sample of text reads in one code page.
struct CodePageReading {
  int codePage = 0;
  double share = 0;      // of the sample's values, those made of Latin letters, digits, blanks and punctuation
  int czechLetters = 0;  // letters with Czech accents (á, č, ř, ů, ...) in the sample
  QStringList sample;    // the values as read
};

class AliasProbe {
 public:
  explicit AliasProbe(const AliasDescription& alias);

  const AliasDescription& alias() const { return m_alias; }
  // Whether the SQLite file or the Paradox folder is there; Problem() tells why not.
  bool Reachable() const { return m_problem.isEmpty(); }
  const QString& Problem() const { return m_problem; }

  // The tables, sorted by name (empty when not reachable).
  QStringList TableNames() const;
  // One table found without regard to case ("ADRESAR", "adresar.db"); none
  // when absent. DatabaseError (Paradox: naming the file) when it cannot be read.
  std::optional<ProbedTable> Table(const QString& name) const;

  // The largest value of a column ("" when the table has no value in it);
  // dates as ISO text "YYYY-MM-DD". DatabaseError when it cannot be read.
  QString MaxValue(const QString& table, const QString& field) const;

  // The first `limit` values of a text column that are not blank, trimmed.
  // A Paradox table's text is decoded with `codePage` (0: the alias's, else
  // the table's own); a SQLite column is read as stored.
  QStringList TextSample(const QString& table, const QString& field, int limit, int codePage = 0) const;

  // The same sample read in every single-byte code page the reader knows,
  // best first (the highest share, then the most Czech letters, then the
  // code page in use, then the usual Czech ones). Paradox only; empty for SQLite.
  std::vector<CodePageReading> ReadInEachCodePage(const QString& table, const QString& field, int limit) const;

 private:
  AliasDescription m_alias;
  QString m_problem;
};

// How one sample reads: the share of its values made of Latin letters (with
// any accent), digits, blanks and common punctuation, and its Czech letters.
CodePageReading ReadingOf(int codePage, const QStringList& sample);

}  // namespace hyd
