// Edit masks of the parameter dialog: the old syntax read into places, the Qt
// input mask written from them, and the text conversions in both directions.
#include "editmask.h"

#include "foundation/regional.h"

namespace hyd {

namespace {

// The first character of a format that is not a format letter: the separator
// the old toolkit put in place of "/" and ":".
QChar SeparatorOf(const QString& format, QChar fallback) {
  for (const QChar c : format)
    if (!c.isLetter()) return c;
  return fallback;
}

bool IsClassLetter(QChar c) {
  static const QString kClasses = QStringLiteral("09#LlAaCc");
  return kClasses.contains(c);
}

// Characters that Qt's input mask reads as commands; as literals they need "\".
bool IsQtMaskSpecial(QChar c) {
  static const QString kSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
  return kSpecial.contains(c);
}

QChar QtClassFor(QChar scriptClass) {
  switch (scriptClass.unicode()) {
    case '0': return QLatin1Char('9');  // digit required
    case '9': return QLatin1Char('0');  // digit permitted
    case '#': return QLatin1Char('#');  // digit or sign permitted
    case 'L': return QLatin1Char('A');  // letter required
    case 'l': return QLatin1Char('a');  // letter permitted
    case 'A': return QLatin1Char('N');  // letter or digit required
    case 'a': return QLatin1Char('n');  // letter or digit permitted
    case 'C': return QLatin1Char('X');  // any character required
    default: return QLatin1Char('x');   // 'c': any character permitted
  }
}

}  // namespace

ScriptEditMask ParseScriptEditMask(const QString& mask) {
  ScriptEditMask result;
  ScriptEditMask::Case caseMode = ScriptEditMask::Case::Keep;
  qsizetype i = 0;
  // The mask proper, up to the first ";" that is not escaped.
  while (i < mask.size()) {
    const QChar c = mask.at(i);
    if (c == QLatin1Char(';')) break;
    ScriptEditMask::Place place;
    if (c == QLatin1Char('\\')) {
      if (i + 1 >= mask.size()) break;
      place.literal = true;
      place.character = mask.at(i + 1);
      i += 2;
    } else if (c == QLatin1Char('!')) {
      result.trimFront = true;
      ++i;
      continue;
    } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
      if (c == QLatin1Char('<') && i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
        caseMode = ScriptEditMask::Case::Keep;  // "<>": no conversion from here on
        i += 2;
      } else {
        caseMode = c == QLatin1Char('>') ? ScriptEditMask::Case::Upper : ScriptEditMask::Case::Lower;
        ++i;
      }
      continue;
    } else if (IsClassLetter(c)) {
      place.character = c;
      ++i;
    } else {
      place.literal = true;
      if (c == QLatin1Char('/'))
        place.character = SeparatorOf(regional::ShortDateFormat(), QLatin1Char('.'));
      else if (c == QLatin1Char(':'))
        place.character = SeparatorOf(regional::LongTimeFormat(), QLatin1Char(':'));
      else if (c == QLatin1Char('_'))
        place.character = QLatin1Char(' ');
      else
        place.character = c;
      ++i;
    }
    place.caseMode = caseMode;
    result.places.append(place);
  }
  // ";0" drops the literals from the text, anything else keeps them; a third
  // field names the blank character.
  if (i < mask.size()) {
    ++i;
    if (i < mask.size() && mask.at(i) != QLatin1Char(';')) {
      result.saveLiterals = mask.at(i) != QLatin1Char('0');
      ++i;
    }
    if (i < mask.size() && mask.at(i) == QLatin1Char(';') && i + 1 < mask.size()) result.blank = mask.at(i + 1);
  }
  return result;
}

QString QtInputMask(const QString& scriptMask) {
  const ScriptEditMask mask = ParseScriptEditMask(scriptMask);
  if (mask.IsEmpty()) return {};
  QString qt;
  ScriptEditMask::Case current = ScriptEditMask::Case::Keep;
  for (const ScriptEditMask::Place& place : mask.places) {
    if (!place.literal && place.caseMode != current) {
      qt += place.caseMode == ScriptEditMask::Case::Upper   ? QLatin1Char('>')
            : place.caseMode == ScriptEditMask::Case::Lower ? QLatin1Char('<')
                                                            : QLatin1Char('!');
      current = place.caseMode;
    }
    if (place.literal) {
      if (IsQtMaskSpecial(place.character)) qt += QLatin1Char('\\');
      qt += place.character;
    } else {
      qt += QtClassFor(place.character);
    }
  }
  qt += QLatin1Char(';');
  qt += mask.blank;
  return qt;
}

QString ScriptMaskText(const QString& scriptMask, const QString& contents) {
  const ScriptEditMask mask = ParseScriptEditMask(scriptMask);
  if (mask.IsEmpty()) return contents;
  // What stands in each place; a place beyond the contents counts as unfilled.
  auto typedAt = [&](qsizetype index) -> QChar {
    return index < contents.size() ? contents.at(index) : mask.blank;
  };
  QString text;
  if (mask.saveLiterals) {
    // Every place keeps its position; an unfilled place reads as a blank.
    for (qsizetype i = 0; i < mask.places.size(); ++i) {
      const auto& place = mask.places.at(i);
      if (place.literal) {
        text += place.character;
      } else {
        const QChar c = typedAt(i);
        text += c == mask.blank ? QLatin1Char(' ') : c;
      }
    }
    return text;
  }
  // Literals dropped: the typed characters in order, the unfilled places at
  // the end (at the front with "!") cut off, the others read as blanks.
  QString typed;
  for (qsizetype i = 0; i < mask.places.size(); ++i)
    if (!mask.places.at(i).literal) typed += typedAt(i);
  if (mask.trimFront) {
    qsizetype first = 0;
    while (first < typed.size() && typed.at(first) == mask.blank) ++first;
    typed = typed.mid(first);
  } else {
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1) == mask.blank) --end;
    typed.truncate(end);
  }
  for (QChar& c : typed)
    if (c == mask.blank) c = QLatin1Char(' ');
  return typed;
}

QString ScriptMaskContents(const QString& scriptMask, const QString& text) {
  const ScriptEditMask mask = ParseScriptEditMask(scriptMask);
  if (mask.IsEmpty()) return text;
  auto asTyped = [&](QChar c) { return c == QLatin1Char(' ') ? mask.blank : c; };
  QString contents;
  if (mask.saveLiterals) {
    for (qsizetype i = 0; i < mask.places.size(); ++i) {
      const auto& place = mask.places.at(i);
      if (place.literal)
        contents += place.character;
      else
        contents += i < text.size() ? asTyped(text.at(i)) : mask.blank;
    }
    return contents;
  }
  qsizetype inputs = 0;
  for (const auto& place : mask.places)
    if (!place.literal) ++inputs;
  // The text fills the input places from the front, or from the end with "!".
  const QString typed = text.left(inputs);
  qsizetype next = mask.trimFront ? typed.size() - inputs : 0;
  for (const auto& place : mask.places) {
    if (place.literal) {
      contents += place.character;
    } else {
      contents += (next >= 0 && next < typed.size()) ? asTyped(typed.at(next)) : mask.blank;
      ++next;
    }
  }
  return contents;
}

QString EmptyScriptMaskText(const QString& scriptMask) { return ScriptMaskText(scriptMask, QString()); }

}  // namespace hyd
