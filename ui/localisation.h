// The grid's Czech texts: the "DevExpressCZ" resource compiled into the
// program (one section "[1029]" of key="text" lines, windows-1250, CR LF),
// written once into the user's data folder as the program file's name +
// ".cz.ini" and read back from there, so a table the user edited survives
// every later start. Also the person's language for everything else: our own
// messages (English in the sources, translated by the compiled Qt Linguist
// files hyd_to_ledgra_<language>.qm) and Qt's own texts (dialogs, menus,
// buttons), both chosen by the locale the program runs under.
#pragma once

#include "ui/grid/gridlocalisation.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace hyd {

// The embedded "DevExpressCZ" resource, byte for byte.
QByteArray LocaleResourceBytes();

// The localisation file of a program in `folder`: the program file's name
// followed by ".cz.ini" ("hyd_to_ledgra.cz.ini").
QString LocaleFileName(const QString& folder, const QString& programPath);

// The table `cmake --install` puts into share/hyd_to_ledgra/translations
// beside the program's bin folder; it may be missing.
QString InstalledLocaleTable();

// Writes the table to `fileName` (and its folder) when that file is missing
// (an existing file is never overwritten), from the installed table when there
// is one, else from the resource; then installs its Czech section.
// Any failure gives a beep and false; nothing is shown.
bool CreateLocaleResource(const QString& fileName);

// The folders our compiled translations are looked for in, in order:
// "translations" beside the program (a build folder, a portable copy), then
// share/hyd_to_ledgra/translations beside the program's bin folder (the
// installed package).
QStringList TranslationFolders();

// What InstallTranslations found for a language.
struct InstalledTranslations {
  bool own = false;  // our messages in that language (hyd_to_ledgra_<language>.qm)
  bool qt = false;   // Qt's own texts (qtbase_<language>.qm)
};

// Makes `language` the language of our messages and of Qt's own texts,
// replacing what an earlier call installed. A language without translations
// (LANG=C) gives the English texts of the sources, with their plural forms
// from hyd_to_ledgra_en.qm.
// `extraFolders` are searched first (tests name the build's folder).
InstalledTranslations InstallTranslations(const QLocale& language, const QStringList& extraFolders = {});

// The person's language as the environment gives it (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG): QLocale::system()'s, unaffected by QLocale::setDefault.
QLocale PersonLanguage();

}  // namespace hyd
