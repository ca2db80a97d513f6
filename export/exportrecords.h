// The records of the file that the Ledgra accounting system imports: the field
// appender `Bad`, the number format `MoneyText`, the customer code, and the
// header, item and advance records built from plain values. The export run
// reads the values from its data sets; everything here is free of the database.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <vector>

namespace hyd {

// The field separator of the export file.
inline constexpr QChar kFieldSeparator = QLatin1Char(';');

// A field's text with leading and trailing blanks and control characters
// (everything up to U+0020) removed.
QString TrimField(const QString& text);
QStringView TrimField(QStringView text);

// A field whose text the accounting file could not carry as it stood, and the
// changes made to it ("Chyba znak" lines of the log, see RepairLogText).
struct FieldRepair {
  int field = 0;        // 1-based position in its record
  QString label;        // the data field it came from ("Nazev"), "" when none given
  QStringList changes;  // what was changed, one text per kind of change
};

// The changes made to one field: control characters (CR, LF, NUL, …; a run of
// them) become one blank and ";" becomes ",", so that a record always keeps
// its number of fields; a character the file's code page (regional
// AnsiCodePage) cannot hold becomes the nearest one it holds ("ñ" → "n"), else
// "?". `changes` gets one text per kind of change made (the replaced
// characters listed). The kinds are rows of one table in exportrecords.cpp.
QString RepairFieldText(const QString& text, QStringList& changes);

// The record being assembled. A record starts with its kind letter ("H" or
// "R"); every further field is appended trimmed and repaired (RepairFieldText),
// after a ";". Fields are never quoted. One buffer serves record after record:
// Start keeps the memory of the last one.
class RecordBuffer {
 public:
  void Start(QStringView kind);
  // Appends a field: the first text of an empty buffer as it stands, later ones
  // trimmed and repaired; `label` names the data field in the repair log.
  void Bad(QStringView field, const QString& label = {});
  // Appends an amount as MoneyText writes it.
  void BadMoney(double value);
  const QString& Text() const;
  // The record's fields as written, numbered from 1 (the kind is field 1).
  int FieldCount() const { return static_cast<int>(m_starts.size()); }
  QStringView Field(int number) const;
  // The fields of this record that were repaired.
  const QList<FieldRepair>& Repairs() const { return m_repairs; }

 private:
  void Append(QStringView text);

  std::u16string m_chars;           // the record as it is built
  std::vector<qsizetype> m_starts;  // where each field begins in m_chars
  QList<FieldRepair> m_repairs;
  mutable QString m_text;           // m_chars as a string, made when asked for
  mutable bool m_textMade = false;
};

// The text of the log line for the repairs of one record of `invoice`
// (behind the title "Chyba znak"), "" when there are none.
QString RepairLogText(const QString& invoice, const QString& kind, const QList<FieldRepair>& repairs);

// An amount with exactly two decimals, a point as decimal separator, no
// thousands separator and a leading "-" when negative: "%8.2f" in the regional
// number format with every "," turned into ".", without the width blanks.
QString MoneyText(double value);

// The first three characters of the municipality padded with "0" to three,
// followed by the first six of the customer number padded with "0" to six.
QString CustomerCode(const QString& obec, const QString& odberatel);

// The customer's fields from "ADRESAR.DB", as display texts.
struct CustomerValues {
  QString nazev;
  QString kontakt;
  QString ulice;
  QString obec;
  QString psc;
  QString dic;
  QString ico;
};

// The header of one invoice; texts are the display texts of the result row.
struct HeaderValues {
  QString obdobi;     // the period as a date text; its last four characters are the year
  QString faktura;
  QString vystaveni;
  QString splatnost;
  double kcMD = 0;
  double invoiceVatTotal = 0;
  QString customerCode;
  CustomerValues customer;
};

// The 53 fields of an "H" record. The record builders below give the fields
// they repaired in `repairs`, when asked; each also builds into a buffer.
QString HeaderRecord(const HeaderValues& values, QList<FieldRepair>* repairs = nullptr);
void HeaderRecord(const HeaderValues& values, RecordBuffer& record);

enum class ItemKind { Water, Sewage, Rounding };

// One water, sewage or rounding item of a result row. A rounding item writes
// only its amount and cost centre; its VAT, rate and quantity are fixed.
struct ItemValues {
  double amount = 0;
  double vat = 0;
  double rate = 0;
  double quantity = 0;
  QString costCentre;  // split after its third character, the rest after the fourth dropped
};

// The 15 fields of an "R" record for water, sewage or rounding.
QString ItemRecord(ItemKind kind, const ItemValues& values, QList<FieldRepair>* repairs = nullptr);
void ItemRecord(ItemKind kind, const ItemValues& values, RecordBuffer& record);

// One advance row of the document-row table.
struct AdvanceValues {
  double amount = 0;  // Kc_D
  double vat = 0;     // Kc_D_DPH
  double rate = 0;    // Procento_DPH
  QString costCentre; // the whole Str_Zalohy of the result row
};

// The 15 fields of an "R" record for an advance.
QString AdvanceRecord(const AdvanceValues& values, QList<FieldRepair>* repairs = nullptr);
void AdvanceRecord(const AdvanceValues& values, RecordBuffer& record);

}  // namespace hyd
