// Lists the demo billing data draws its names, places and codes from.
#include "demodata_content.h"

namespace hyd::demo {

// Each Town holds its municipality code, name, postcode, street list and weight. The seven
// weights, 34 + 18 + 12 + 10 + 8 + 9 + 9, add up to 100, so a weight is that town's share out of a
// hundred. Adding a town or changing a weight changes that total.
const std::vector<Town>& Towns() {
  // The function-local static is built on the first call only, and C++ runs that first
  // initialisation once even when several threads call at the same moment. Every later call
  // returns a reference to the same vector, which lives until the program ends. Chomutice and
  // Bašnice have no streets. Hořice and Dobrá Voda u Hořic share the postcode 508 01, so only the
  // code tells those two towns apart.
  static const std::vector<Town> towns = {
      {12, QStringLiteral("Hořice"), QStringLiteral("508 01"),
       {QStringLiteral("Husova"), QStringLiteral("Riegrova"), QStringLiteral("Jablonského"), QStringLiteral("Komenského"),
        QStringLiteral("náměstí Jiřího z Poděbrad"), QStringLiteral("Žižkova"), QStringLiteral("Karla Weise"),
        QStringLiteral("Palackého"), QStringLiteral("Havlíčkova"), QStringLiteral("Sadová"),
        QStringLiteral("Třída Svatopluka Čecha"), QStringLiteral("Dělnická")},
       34},
      {15, QStringLiteral("Lázně Bělohrad"), QStringLiteral("507 81"),
       {QStringLiteral("Pardubická"), QStringLiteral("Lázeňská"), QStringLiteral("Prostřední"),
        QStringLiteral("Fričova"), QStringLiteral("Jiráskova"), QStringLiteral("Zámecká")},
       18},
      {21, QStringLiteral("Miletín"), QStringLiteral("507 71"),
       {QStringLiteral("náměstí K. J. Erbena"), QStringLiteral("Zahradní"), QStringLiteral("Nádražní"),
        QStringLiteral("Jičínská")},
       12},
      {27, QStringLiteral("Ostroměř"), QStringLiteral("507 52"),
       {QStringLiteral("Hlavní"), QStringLiteral("Školní"), QStringLiteral("Polní"), QStringLiteral("Za Tratí")},
       10},
      {34, QStringLiteral("Dobrá Voda u Hořic"), QStringLiteral("508 01"),
       {QStringLiteral("U Kapličky"), QStringLiteral("Lesní")},
       8},
      {41, QStringLiteral("Chomutice"), QStringLiteral("507 53"), {}, 9},
      {108, QStringLiteral("Bašnice"), QStringLiteral("507 51"), {}, 9},
  };
  return towns;
}

// Twenty given names for men, built once like the other lists and returned by reference, so
// callers index into it without copying.
const std::vector<QString>& MaleFirstNames() {
  static const std::vector<QString> names = {
      QStringLiteral("Jan"),     QStringLiteral("Petr"),    QStringLiteral("Josef"),    QStringLiteral("Pavel"),
      QStringLiteral("Jiří"),    QStringLiteral("Martin"),  QStringLiteral("Tomáš"),    QStringLiteral("Jaroslav"),
      QStringLiteral("Miroslav"), QStringLiteral("Zdeněk"), QStringLiteral("Václav"),   QStringLiteral("Karel"),
      QStringLiteral("Milan"),   QStringLiteral("Michal"),  QStringLiteral("František"), QStringLiteral("Lukáš"),
      QStringLiteral("Jakub"),   QStringLiteral("Luboš"),   QStringLiteral("Radek"),    QStringLiteral("Stanislav")};
  return names;
}

// Twenty given names for women, the same count as the male list.
const std::vector<QString>& FemaleFirstNames() {
  static const std::vector<QString> names = {
      QStringLiteral("Jana"),    QStringLiteral("Marie"),   QStringLiteral("Eva"),      QStringLiteral("Hana"),
      QStringLiteral("Anna"),    QStringLiteral("Lenka"),   QStringLiteral("Kateřina"), QStringLiteral("Věra"),
      QStringLiteral("Lucie"),   QStringLiteral("Alena"),   QStringLiteral("Petra"),    QStringLiteral("Jaroslava"),
      QStringLiteral("Zdeňka"),  QStringLiteral("Ludmila"), QStringLiteral("Helena"),   QStringLiteral("Jitka"),
      QStringLiteral("Martina"), QStringLiteral("Michaela"), QStringLiteral("Božena"),  QStringLiteral("Dagmar")};
  return names;
}

// Thirty-two family names, each kept with its male and its female form in one Surname, so one
// index gives both. The female form is written out rather than derived, since pairs such as Němec
// and Němcová or Černý and Černá differ in more than an added ending.
const std::vector<Surname>& Surnames() {
  static const std::vector<Surname> names = {
      {QStringLiteral("Novák"), QStringLiteral("Nováková")},         {QStringLiteral("Svoboda"), QStringLiteral("Svobodová")},
      {QStringLiteral("Novotný"), QStringLiteral("Novotná")},        {QStringLiteral("Dvořák"), QStringLiteral("Dvořáková")},
      {QStringLiteral("Černý"), QStringLiteral("Černá")},            {QStringLiteral("Procházka"), QStringLiteral("Procházková")},
      {QStringLiteral("Kučera"), QStringLiteral("Kučerová")},        {QStringLiteral("Veselý"), QStringLiteral("Veselá")},
      {QStringLiteral("Horák"), QStringLiteral("Horáková")},         {QStringLiteral("Němec"), QStringLiteral("Němcová")},
      {QStringLiteral("Pokorný"), QStringLiteral("Pokorná")},        {QStringLiteral("Marek"), QStringLiteral("Marková")},
      {QStringLiteral("Pospíšil"), QStringLiteral("Pospíšilová")},   {QStringLiteral("Hájek"), QStringLiteral("Hájková")},
      {QStringLiteral("Jelínek"), QStringLiteral("Jelínková")},      {QStringLiteral("Král"), QStringLiteral("Králová")},
      {QStringLiteral("Růžička"), QStringLiteral("Růžičková")},      {QStringLiteral("Beneš"), QStringLiteral("Benešová")},
      {QStringLiteral("Fiala"), QStringLiteral("Fialová")},          {QStringLiteral("Sedláček"), QStringLiteral("Sedláčková")},
      {QStringLiteral("Doležal"), QStringLiteral("Doležalová")},     {QStringLiteral("Zeman"), QStringLiteral("Zemanová")},
      {QStringLiteral("Kolář"), QStringLiteral("Kolářová")},         {QStringLiteral("Navrátil"), QStringLiteral("Navrátilová")},
      {QStringLiteral("Čermák"), QStringLiteral("Čermáková")},       {QStringLiteral("Šťastný"), QStringLiteral("Šťastná")},
      {QStringLiteral("Kříž"), QStringLiteral("Křížová")},           {QStringLiteral("Říha"), QStringLiteral("Říhová")},
      {QStringLiteral("Vlček"), QStringLiteral("Vlčková")},          {QStringLiteral("Šimek"), QStringLiteral("Šimková")},
      {QStringLiteral("Kořínek"), QStringLiteral("Kořínková")},      {QStringLiteral("Žák"), QStringLiteral("Žáková")},
  };
  return names;
}

// Fifteen kinds of trade, held once for the program's life like the other lists.
const std::vector<QString>& FirmKinds() {
  static const std::vector<QString> kinds = {
      QStringLiteral("Pekařství"),     QStringLiteral("Autoservis"),       QStringLiteral("Kamenictví"),
      QStringLiteral("Truhlářství"),   QStringLiteral("Řeznictví"),        QStringLiteral("Stavební firma"),
      QStringLiteral("Kovovýroba"),    QStringLiteral("Zahradnictví"),     QStringLiteral("Pneuservis"),
      QStringLiteral("Cukrárna"),      QStringLiteral("Klempířství"),      QStringLiteral("Penzion"),
      QStringLiteral("Zámečnictví"),   QStringLiteral("Účetní kancelář"),  QStringLiteral("Prádelna")};
  return kinds;
}

// Five entries, with "s.r.o." twice and one empty QString. A pick that gives each entry the same
// chance therefore yields "s.r.o." two times in five, and no legal form at all one time in five.
const std::vector<QString>& FirmForms() {
  static const std::vector<QString> forms = {QStringLiteral("s.r.o."), QStringLiteral("s.r.o."), QStringLiteral("a.s."),
                                             QStringLiteral("v.o.s."), QString()};
  return forms;
}

// Six kinds of public customer, held once like the lists above.
const std::vector<QString>& PublicKinds() {
  static const std::vector<QString> kinds = {QStringLiteral("Obecní úřad"), QStringLiteral("Základní škola"),
                                             QStringLiteral("Mateřská škola"), QStringLiteral("Sokolovna"),
                                             QStringLiteral("Hasičská zbrojnice"), QStringLiteral("Hřbitov")};
  return kinds;
}

// The statistic codes run from 1 to 4 without gaps, each with its Czech description. A code is a
// plain int, so a code and its description must be changed together here.
const std::vector<Statistic>& Statistics() {
  static const std::vector<Statistic> statistics = {
      {1, QStringLiteral("Domácnosti")},
      {2, QStringLiteral("Podnikatelé a právnické osoby")},
      {3, QStringLiteral("Obce a rozpočtové organizace")},
      {4, QStringLiteral("Zemědělci")},
  };
  return statistics;
}

}  // namespace hyd::demo
