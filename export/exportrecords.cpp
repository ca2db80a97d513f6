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
  bool (*matches)(char32_t c);
  QString (*replacement)(char32_t c);
  bool wholeRun;       // a run of such characters becomes one replacement
  const char* change;  // the log's words for the change; "" when the rule lists its characters
};

bool IsControl(char32_t c) {
  return QChar::category(c) == QChar::Other_Control || c == 0x2028 || c == 0x2029;
}
bool IsFieldSeparator(char32_t c) { return c == kFieldSeparator.unicode(); }
bool IsNotHeld(char32_t c) { return !regional::AnsiHolds(c); }

QString Blank(char32_t) { return QStringLiteral(" "); }
QString Comma(char32_t) { return QStringLiteral(","); }

bool IsCombiningMark(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
         category == QChar::Mark_Enclosing;
}

// Letters that have no decomposition, and the plain letters nearest to them.
struct PlainLetters {
  char16_t letter;
  const char* plain;
};
const PlainLetters kPlainLetters[] = {
    {u'\u00F8', "o"},  {u'\u00D8', "O"},  {u'\u00E6', "ae"}, {u'\u00C6', "AE"}, {u'\u0153', "oe"},
    {u'\u0152', "OE"}, {u'\u00F0', "d"},  {u'\u00D0', "D"},  {u'\u00FE', "th"}, {u'\u00DE', "TH"},
    {u'\u0127', "h"},  {u'\u0126', "H"},  {u'\u0131', "i"},  {u'\u0167', "t"},  {u'\u0166', "T"},
    {u'\u0140', "l"},  {u'\u013F', "L"},  {u'\u014B', "n"},  {u'\u014A', "N"},  {u'\u0138', "k"},
};

// The code point that starts at `i` (a lone surrogate stands for itself) and
// the number of UTF-16 units it takes.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype& units) {
  units = 1;
  if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    units = 2;
    return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
  }
  return text.at(i).unicode();
}

bool AllHeld(QStringView text) {
  qsizetype units = 1;
  for (qsizetype i = 0; i < text.size(); i += units)
    if (!regional::AnsiHolds(CodePointAt(text, i, units))) return false;
  return true;
}

// The nearest text the code page holds: the letter with fewer of its accents
// ("ǘ" → "ü" → "u"), the plain letters of a ligature or a letter without a
// decomposition ("ﬁ" → "fi", "ø" → "o"), else "?". A combining mark that the
// letter before it could not take (the field is composed first) is left out.
QString NearestHeld(char32_t c) {
  if (IsCombiningMark(c)) return {};
  QString text = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
  for (const PlainLetters& entry : kPlainLetters)
    if (entry.letter == c) text = QString::fromUtf8(entry.plain);
  for (;;) {
    const QString composed = text.normalized(QString::NormalizationForm_C);
    if (!composed.isEmpty() && AllHeld(composed)) return composed;
    qsizetype mark = text.size() - 1;
    while (mark >= 0 && !IsCombiningMark(text.at(mark).unicode())) --mark;
    if (mark < 0) return QStringLiteral("?");
    text.remove(mark, 1);
  }
}

const CharacterRule kCharacterRules[] = {
    {IsControl, Blank, true, "řídicí znaky nahrazeny mezerou"},
    {IsFieldSeparator, Comma, false, "\";\" nahrazen \",\""},
    {IsNotHeld, NearestHeld, false, ""},
};

// A character as the log shows it: itself, or "U+200B" when it cannot be seen.
QString ShownCharacter(char32_t c) {
  const QString text = QString::fromUcs4(&c, 1);
  if (QChar::isPrint(c) && !QChar::isSpace(c) && !IsCombiningMark(c)) return text;
  return QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString RepairFieldText(const QString& given, QStringList& changes) {
  // A letter written with a separate accent ("c" and a caron) is the one letter
  // ("č") the code page may hold.
  const bool allHeld = AllHeld(given);
  const QString text = allHeld ? given : given.normalized(QString::NormalizationForm_C);
  QString result;
  result.reserve(text.size());
  QStringList replaced;  // "ñ→n" for each character the code page does not hold
  const CharacterRule* previous = nullptr;
  qsizetype units = 1;
  for (qsizetype i = 0; i < text.size(); i += units) {
    const char32_t c = CodePointAt(text, i, units);
    const CharacterRule* rule = nullptr;
    for (const CharacterRule& candidate : kCharacterRules) {
      if (candidate.matches(c)) {
        rule = &candidate;
        break;
      }
    }
    if (rule) {
      const QString replacement = rule->replacement(c);
      if (*rule->change) {
        const QString change = QString::fromUtf8(rule->change);
        if (!changes.contains(change)) changes.append(change);
      } else {
        const QString shown = ShownCharacter(c) + QStringLiteral("→") + replacement;
        if (!replaced.contains(shown)) replaced.append(shown);
      }
      if (rule != previous || !rule->wholeRun) result += replacement;
    } else {
      result += QStringView(text).mid(i, units);
    }
    previous = rule;
  }
  if (!replaced.isEmpty())
    changes.append(QStringLiteral("znaky mimo %1 nahrazeny: %2")
                       .arg(QString::fromLatin1(regional::AnsiCodePage()), replaced.join(QStringLiteral(", "))));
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
