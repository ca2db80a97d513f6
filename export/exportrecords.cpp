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

void RecordBuffer::Start(const QString& kind) { m_buffer = kind; }

void RecordBuffer::Bad(const QString& field) {
  if (m_buffer.isEmpty())
    m_buffer = field;
  else
    m_buffer += kFieldSeparator + TrimField(field);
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

QString HeaderRecord(const HeaderValues& v) {
  RecordBuffer b;
  b.Start(QStringLiteral("H"));
  b.Bad(v.obdobi.right(4));
  b.Bad(QStringLiteral("TPDDK"));
  b.Bad(QStringLiteral("51"));
  b.Bad(v.faktura);
  b.Bad(v.faktura);
  b.Bad(QStringLiteral("51"));
  b.Bad(QStringLiteral("XX"));
  b.Bad(v.vystaveni);
  b.Bad(v.vystaveni);
  b.Bad(v.splatnost);
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(MoneyText(v.kcMD));
  b.Bad(kZero2);
  b.Bad(MoneyText(v.invoiceVatTotal));
  b.Bad(kZero2);
  b.Bad(kZero2);
  b.Bad(QStringLiteral("CZK"));
  b.Bad(kZero2);
  b.Bad(v.customerCode);
  b.Bad(v.customer.nazev);
  b.Bad(v.customer.kontakt);
  b.Bad(QString());
  b.Bad(v.customer.ulice);
  b.Bad(v.customer.obec);
  b.Bad(QStringLiteral("CZ"));
  b.Bad(v.customer.psc);
  b.Bad(v.customer.dic);
  b.Bad(v.customer.ico);
  b.Bad(v.customerCode);
  for (int i = 32; i <= 53; ++i) b.Bad(QString());
  return b.Text();
}

QString ItemRecord(ItemKind kind, const ItemValues& v) {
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
  b.Bad(v.costCentre.left(3));
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(v.costCentre.mid(3, 1));
  b.Bad(kZero1);
  return b.Text();
}

QString AdvanceRecord(const AdvanceValues& v) {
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
  b.Bad(v.costCentre);
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(QString());
  b.Bad(kZero1);
  return b.Text();
}

}  // namespace hyd
