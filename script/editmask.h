// Edit masks of the parameter dialog. Scripts write masks in the old
// toolkit's syntax ("99.99.9999;1"); the Qt edit takes an input mask whose
// letters partly mean the opposite ("9" is an optional digit there, a required
// one here). This module reads the old syntax, gives the Qt input mask, and
// turns the edit's contents back into the text the old edit reported, which is
// what the placeholder substitution inserts.
//
// The old syntax: "0" digit, "9" optional digit, "#" optional digit or sign,
// "L"/"l" letter, "A"/"a" letter or digit, "C"/"c" any character (upper case
// required, lower case optional), ">" upper-cases and "<" lower-cases what
// follows, "<>" ends case conversion, "\" makes the next character literal,
// "!" trims optional blanks at the front instead of the end, "_" is a literal
// blank, "/" and ":" are the regional date and time separators, anything else
// is a literal. ";1" (the default) keeps the literals in the text, ";0" drops
// them; a third field gives the blank character shown for unfilled places
// (default "_").
//
// No widget headers here: the engine uses the untouched text of a mask.
#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace hyd {

struct ScriptEditMask {
  enum class Case { Keep, Upper, Lower };
  struct Place {
    bool literal = false;
    QChar character;     // the literal, or the old syntax's class letter (0 9 # L l A a C c)
    Case caseMode = Case::Keep;
  };
  QList<Place> places;   // one per character of the edit
  bool saveLiterals = true;
  QChar blank = QLatin1Char('_');
  bool trimFront = false;  // "!": optional blanks are dropped at the front

  bool IsEmpty() const { return places.isEmpty(); }
};

ScriptEditMask ParseScriptEditMask(const QString& mask);

// The Qt input mask for a mask in the script syntax; "" for an empty mask.
QString QtInputMask(const QString& scriptMask);

// The text the old edit reported for the edit's contents, one character per
// place as Qt's displayText() shows them (the blank character where nothing
// was typed). Without a mask the contents are the text.
QString ScriptMaskText(const QString& scriptMask, const QString& contents);

// The contents (one character per place, the blank character where nothing
// stands) that give back `text`; the inverse of ScriptMaskText for the texts
// it produces.
QString ScriptMaskContents(const QString& scriptMask, const QString& text);

// The text of an edit with this mask that nobody typed into.
QString EmptyScriptMaskText(const QString& scriptMask);

}  // namespace hyd
