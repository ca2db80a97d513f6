// Field appender, number format and record layouts of the accounting export file.
#include "exportrecords.h"

#include "foundation/regional.h"
#include "foundation/texthelpers.h"

namespace hyd {

QString TrimField(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 0x20) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 0x20) --end;
  return text.mid(begin, end - begin);
}

namespace {

// A kind of character the accounting file cannot carry inside a field, and
// what becomes of it.
struct CharacterRule {
  bool (*matches)(QChar c);
  QChar replacement;
  bool wholeRun;       // a run of such characters becomes one replacement
  const char* change;  // the log's words for the change
};

bool IsControl(QChar c) {
  return c.category() == QChar::Other_Control || c.unicode() == 0x2028 || c.unicode() == 0x2029;
}
bool IsFieldSeparator(QChar c) { return c == kFieldSeparator; }

const CharacterRule kCharacterRules[] = {
    {IsControl, QLatin1Char(' '), true, "řídicí znaky nahrazeny mezerou"},
    {IsFieldSeparator, QLatin1Char(','), false, "\";\" nahrazen \",\""},
};

}  // namespace

QString RepairFieldText(const QString& text, QStringList& changes) {
  QString result;
  result.reserve(text.size());
  const CharacterRule* previous = nullptr;
  for (const QChar c : text) {
    const CharacterRule* rule = nullptr;
    for (const CharacterRule& candidate : kCharacterRules)
      if (candidate.matches(c)) rule = &candidate;
    if (rule) {
      const QString change = QString::fromUtf8(rule->change);
      if (!changes.contains(change)) changes.append(change);
      if (rule != previous || !rule->wholeRun) result += rule->replacement;
    } else {
      result += c;
    }
    previous = rule;
  }
  return result;
}

void RecordBuffer::Start(const QString& kind) {
  m_buffer = kind;
  m_fields = kind.isEmpty() ? 0 : 1;
  m_repairs.clear();
}

void RecordBuffer::Bad(const QString& field, const QString& label) {
  if (m_buffer.isEmpty()) {
    m_buffer = field;
    m_fields = 1;
    return;
  }
  ++m_fields;
  FieldRepair repair{m_fields, label, {}};
  m_buffer += kFieldSeparator + RepairFieldText(TrimField(field), repair.changes);
  if (!repair.changes.isEmpty()) m_repairs.append(repair);
}

QString RepairLogText(const QString& invoice, const QString& kind, const QList<FieldRepair>& repairs) {
  QStringList fields;
  for (const FieldRepair& repair : repairs) {
    const QString label = repair.label.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(repair.label);
    fields.append(QStringLiteral("pole %1%2 %3").arg(repair.field).arg(label, repair.changes.join(QStringLiteral(", "))));
  }
  if (fields.isEmpty()) return {};
  return invoice + QStringLiteral(" záznam ") + kind + QStringLiteral(": ") + fields.join(QStringLiteral("; "));
}

QString MoneyText(double value) {
  return TrimField(ReplaceAll(regional::Fixed8_2(value), QStringLiteral(","), QStringLiteral(".")));
}

QString CustomerCode(const QString& obec, const QString& odberatel) {
  return PadLeft(obec.left(3), QLatin1Char('0'), 3) + PadLeft(odberatel.left(6), QLatin1Char('0'), 6);
}

namespace {
const QString kZero2 = QStringLiteral("0.00");
const QString kZero1 = QStringLiteral("0.0");
}  // namespace

QString HeaderRecord(const HeaderValues& v, QList<FieldRepair>* repairs) {
  RecordBuffer b;
  b.Start(QStringLiteral("H"));
  b.Bad(v.obdobi.right(4), QStringLiteral("Obdobi"));
  b.Bad(QStringLiteral("TPDDK"));
  b.Bad(QStringLiteral("51"));
  b.Bad(v.faktura, QStringLiteral("Faktura"));
  b.Bad(v.faktura, QStringLiteral("Faktura"));
  b.Bad(QStringLiteral("51"));
  b.Bad(QStringLiteral("XX"));
  b.Bad(v.vystaveni, QStringLiteral("Vystaveni"));
  b.Bad(v.vystaveni, QStringLiteral("Vystaveni"));
  b.Bad(v.splatnost, QStringLiteral("Splatnost"));
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(MoneyText(v.kcMD));
  b.Bad(kZero2);
  b.Bad(MoneyText(v.invoiceVatTotal));
  b.Bad(kZero2);
  b.Bad(kZero2);
  b.Bad(QStringLiteral("CZK"));
  b.Bad(kZero2);
  b.Bad(v.customerCode, QStringLiteral("OBEC, Odberatel"));
  b.Bad(v.customer.nazev, QStringLiteral("Nazev"));
  b.Bad(v.customer.kontakt, QStringLiteral("Kontakt"));
  b.Bad(QString());
  b.Bad(v.customer.ulice, QStringLiteral("Ulice"));
  b.Bad(v.customer.obec, QStringLiteral("Obec"));
  b.Bad(QStringLiteral("CZ"));
  b.Bad(v.customer.psc, QStringLiteral("PSC"));
  b.Bad(v.customer.dic, QStringLiteral("DIC"));
  b.Bad(v.customer.ico, QStringLiteral("ICO"));
  b.Bad(v.customerCode, QStringLiteral("OBEC, Odberatel"));
  for (int i = 32; i <= 53; ++i) b.Bad(QString());
  if (repairs) *repairs = b.Repairs();
  return b.Text();
}

QString ItemRecord(ItemKind kind, const ItemValues& v, QList<FieldRepair>* repairs) {
  const bool rounding = kind == ItemKind::Rounding;
  RecordBuffer b;
  b.Start(QStringLiteral("R"));
  b.Bad(MoneyText(v.amount));
  b.Bad(kZero2);
  b.Bad(rounding ? kZero2 : MoneyText(v.vat));
  b.Bad(kZero2);
  b.Bad(rounding ? QStringLiteral("3") : QStringLiteral("1"));
  b.Bad(rounding ? kZero2 : MoneyText(v.rate));
  b.Bad(rounding ? kZero1 : MoneyText(v.quantity));
  switch (kind) {
    case ItemKind::Water:
      b.Bad(QStringLiteral("Vodné"));
      b.Bad(QStringLiteral("V"));
      break;
    case ItemKind::Sewage:
      b.Bad(QStringLiteral("Stočné"));
      b.Bad(QStringLiteral("S"));
      break;
    case ItemKind::Rounding:
      b.Bad(QStringLiteral("HV"));
      b.Bad(QStringLiteral("HV"));
      break;
  }
  const QString costCentre = kind == ItemKind::Water    ? QStringLiteral("Str_vodne")
                             : kind == ItemKind::Sewage ? QStringLiteral("Str_Stocne")
                                                        : QStringLiteral("Str_HV_Naklady");
  b.Bad(v.costCentre.left(3), costCentre);
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(v.costCentre.mid(3, 1), costCentre);
  b.Bad(kZero1);
  if (repairs) *repairs = b.Repairs();
  return b.Text();
}

QString AdvanceRecord(const AdvanceValues& v, QList<FieldRepair>* repairs) {
  RecordBuffer b;
  b.Start(QStringLiteral("R"));
  b.Bad(MoneyText(v.amount));
  b.Bad(kZero2);
  b.Bad(MoneyText(v.vat));
  b.Bad(kZero2);
  b.Bad(v.rate != 0 ? QStringLiteral("1") : QStringLiteral("3"));
  b.Bad(MoneyText(v.rate));
  b.Bad(kZero1);
  b.Bad(QStringLiteral("Záloha"));
  b.Bad(QStringLiteral("Z"));
  b.Bad(v.costCentre, QStringLiteral("Str_Zalohy"));
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(kZero1);
  if (repairs) *repairs = b.Repairs();
  return b.Text();
}

}  // namespace hyd
