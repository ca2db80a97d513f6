// Field appender, number format and record layouts of the accounting export file.
#include "exportrecords.h"

#include "foundation/regional.h"
#include "foundation/texthelpers.h"

namespace hyd {

QStringView TrimField(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 0x20) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 0x20) --end;
  return text.sliced(begin, end - begin);
}

QString TrimField(const QString& text) {
  const QStringView trimmed = TrimField(QStringView(text));
  return trimmed.size() == text.size() ? text : trimmed.toString();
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

namespace {

// Whether RepairFieldText leaves `text` as it is, told from its UTF-16 units
// alone: printable ASCII but ";", and characters from U+00A0 on that are no
// control character, no surrogate and held by the code page. Nearly every
// field of an export is such a text, and is written without more ado.
bool WrittenAsItStands(QStringView text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F) {
      if (u == kFieldSeparator.unicode()) return false;
    } else if (u < 0xA0 || c.isSurrogate() || u == 0x2028 || u == 0x2029 || !regional::AnsiHolds(u)) {
      return false;
    }
  }
  return true;
}

// MoneyText of `value` into `text`, which holds regional::kFixed2Size
// characters; the number of characters is returned.
qsizetype MoneyChars(double value, char16_t* text) {
  char digits[regional::kFixed2Size];
  const int size = regional::Fixed2Chars(value, digits);
  // The regional separator "%8.2f" writes, where a "," becomes a point again.
  const QChar regionalSeparator = regional::DecimalSeparator();
  const char16_t separator = regionalSeparator == QLatin1Char(',') ? u'.' : regionalSeparator.unicode();
  for (int i = 0; i < size; ++i) text[i] = digits[i] == '.' ? separator : static_cast<char16_t>(digits[i]);
  return size;
}

}  // namespace

void RecordBuffer::Start(QStringView kind) {
  m_chars.clear();  // keeps the memory
  Append(kind);
  m_starts.clear();
  if (!kind.isEmpty()) m_starts.push_back(0);
  m_repairs.clear();
}

void RecordBuffer::Append(QStringView text) {
  m_chars.append(text.utf16(), static_cast<size_t>(text.size()));
  m_textMade = false;
}

void RecordBuffer::Bad(QStringView field, const QString& label) {
  if (m_chars.empty()) {
    Append(field);
    m_starts.assign(1, 0);
    return;
  }
  m_chars.push_back(kFieldSeparator.unicode());
  m_starts.push_back(static_cast<qsizetype>(m_chars.size()));
  const QStringView trimmed = TrimField(field);
  if (WrittenAsItStands(trimmed)) {
    Append(trimmed);
    return;
  }
  FieldRepair repair{FieldCount(), label, {}};
  Append(RepairFieldText(trimmed.toString(), repair.changes));
  if (!repair.changes.isEmpty()) m_repairs.append(repair);
}

void RecordBuffer::BadMoney(double value) {
  char16_t text[regional::kFixed2Size];
  Bad(QStringView(text, MoneyChars(value, text)));
}

const QString& RecordBuffer::Text() const {
  if (!m_textMade) {
    // The string's own memory is used again unless someone keeps the last record.
    m_text.resize(static_cast<qsizetype>(m_chars.size()));
    std::copy(m_chars.begin(), m_chars.end(), reinterpret_cast<char16_t*>(m_text.data()));
    m_textMade = true;
  }
  return m_text;
}

QStringView RecordBuffer::Field(int number) const {
  if (number < 1 || number > FieldCount()) return {};
  const qsizetype begin = m_starts[number - 1];
  const qsizetype end = number < FieldCount() ? m_starts[number] - 1 : static_cast<qsizetype>(m_chars.size());
  return QStringView(m_chars).sliced(begin, end - begin);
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
  char16_t text[regional::kFixed2Size];
  return QStringView(text, MoneyChars(value, text)).toString();
}

QString CustomerCode(const QString& obec, const QString& odberatel) {
  return PadLeft(obec.left(3), QLatin1Char('0'), 3) + PadLeft(odberatel.left(6), QLatin1Char('0'), 6);
}

namespace {
constexpr QStringView kZero2 = u"0.00";
constexpr QStringView kZero1 = u"0.0";
}  // namespace

void HeaderRecord(const HeaderValues& v, RecordBuffer& b) {
  b.Start(u"H");
  b.Bad(QStringView(v.obdobi).right(4), QStringLiteral("Obdobi"));
  b.Bad(u"TPDDK");
  b.Bad(u"51");
  b.Bad(v.faktura, QStringLiteral("Faktura"));
  b.Bad(v.faktura, QStringLiteral("Faktura"));
  b.Bad(u"51");
  b.Bad(u"XX");
  b.Bad(v.vystaveni, QStringLiteral("Vystaveni"));
  b.Bad(v.vystaveni, QStringLiteral("Vystaveni"));
  b.Bad(v.splatnost, QStringLiteral("Splatnost"));
  b.Bad(QStringView());
  b.Bad(QStringView());
  b.BadMoney(v.kcMD);
  b.Bad(kZero2);
  b.BadMoney(v.invoiceVatTotal);
  b.Bad(kZero2);
  b.Bad(kZero2);
  b.Bad(u"CZK");
  b.Bad(kZero2);
  b.Bad(v.customerCode, QStringLiteral("OBEC, Odberatel"));
  b.Bad(v.customer.nazev, QStringLiteral("Nazev"));
  b.Bad(v.customer.kontakt, QStringLiteral("Kontakt"));
  b.Bad(QStringView());
  b.Bad(v.customer.ulice, QStringLiteral("Ulice"));
  b.Bad(v.customer.obec, QStringLiteral("Obec"));
  b.Bad(u"CZ");
  b.Bad(v.customer.psc, QStringLiteral("PSC"));
  b.Bad(v.customer.dic, QStringLiteral("DIC"));
  b.Bad(v.customer.ico, QStringLiteral("ICO"));
  b.Bad(v.customerCode, QStringLiteral("OBEC, Odberatel"));
  for (int i = 32; i <= 53; ++i) b.Bad(QStringView());
}

void ItemRecord(ItemKind kind, const ItemValues& v, RecordBuffer& b) {
  const bool rounding = kind == ItemKind::Rounding;
  b.Start(u"R");
  b.BadMoney(v.amount);
  b.Bad(kZero2);
  if (rounding)
    b.Bad(kZero2);
  else
    b.BadMoney(v.vat);
  b.Bad(kZero2);
  b.Bad(rounding ? u"3" : u"1");
  if (rounding)
    b.Bad(kZero2);
  else
    b.BadMoney(v.rate);
  if (rounding)
    b.Bad(kZero1);
  else
    b.BadMoney(v.quantity);
  switch (kind) {
    case ItemKind::Water:
      b.Bad(u"Vodné");
      b.Bad(u"V");
      break;
    case ItemKind::Sewage:
      b.Bad(u"Stočné");
      b.Bad(u"S");
      break;
    case ItemKind::Rounding:
      b.Bad(u"HV");
      b.Bad(u"HV");
      break;
  }
  const QString costCentre = kind == ItemKind::Water    ? QStringLiteral("Str_vodne")
                             : kind == ItemKind::Sewage ? QStringLiteral("Str_Stocne")
                                                        : QStringLiteral("Str_HV_Naklady");
  b.Bad(QStringView(v.costCentre).left(3), costCentre);
  b.Bad(QStringView());
  b.Bad(QStringView());
  b.Bad(QStringView(v.costCentre).mid(3, 1), costCentre);
  b.Bad(kZero1);
}

void AdvanceRecord(const AdvanceValues& v, RecordBuffer& b) {
  b.Start(u"R");
  b.BadMoney(v.amount);
  b.Bad(kZero2);
  b.BadMoney(v.vat);
  b.Bad(kZero2);
  b.Bad(v.rate != 0 ? u"1" : u"3");
  b.BadMoney(v.rate);
  b.Bad(kZero1);
  b.Bad(u"Záloha");
  b.Bad(u"Z");
  b.Bad(v.costCentre, QStringLiteral("Str_Zalohy"));
  b.Bad(QStringView());
  b.Bad(QStringView());
  b.Bad(QStringView());
  b.Bad(kZero1);
}

namespace {

template <typename Build>
QString BuiltRecord(Build build, QList<FieldRepair>* repairs) {
  RecordBuffer record;
  build(record);
  if (repairs) *repairs = record.Repairs();
  return record.Text();
}

}  // namespace

QString HeaderRecord(const HeaderValues& values, QList<FieldRepair>* repairs) {
  return BuiltRecord([&](RecordBuffer& record) { HeaderRecord(values, record); }, repairs);
}

QString ItemRecord(ItemKind kind, const ItemValues& values, QList<FieldRepair>* repairs) {
  return BuiltRecord([&](RecordBuffer& record) { ItemRecord(kind, values, record); }, repairs);
}

QString AdvanceRecord(const AdvanceValues& values, QList<FieldRepair>* repairs) {
  return BuiltRecord([&](RecordBuffer& record) { AdvanceRecord(values, record); }, repairs);
}

}  // namespace hyd
