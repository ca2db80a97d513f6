// Test plan: one language per person.
// - The Czech translation file of the repository has a finished translation
//   for every text, each with the placeholders of its source (%1 ... %9, %n
//   in every plural form), and lupdate finds no text in the sources that it
//   lacks (skipped when lupdate is not installed); the English file has the
//   plural forms of every text that counts.
// - The compiled file beside the build is found: a Czech locale gives Czech
//   texts, and the C locale English ones, ours and Qt's own alike.
#include "ui/localisation.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace hyd {
namespace {

const QString kTsFile = QStringLiteral(HYD_SOURCE_DIR "/translations/hyd_to_ledgra_cs.ts");
const QString kEnglishTsFile = QStringLiteral(HYD_SOURCE_DIR "/translations/hyd_to_ledgra_en.ts");

struct Message {
  QString context;
  QString source;
  QStringList translations;  // one, or the plural forms
  bool unfinished = false;
  bool numerus = false;
};

std::vector<Message> ReadTs(const QString& file) {
  QFile in(file);
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
  std::vector<Message> messages;
  QXmlStreamReader xml(&in);
  QString context;
  Message message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("name")) context = xml.readElementText();
    if (xml.name() == QLatin1String("message"))
      message = Message{context, {}, {}, false, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")};
    if (xml.name() == QLatin1String("source")) message.source = xml.readElementText();
    if (xml.name() == QLatin1String("translation")) {
      message.unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
      // Either text, or <numerusform> children.
      QString text;
      while (!(xml.isEndElement() && xml.name() == QLatin1String("translation")) && !xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) text += xml.text();
        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) message.translations.append(xml.readElementText());
      }
      if (message.translations.isEmpty()) message.translations.append(text);
      messages.push_back(message);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

std::set<QString> Placeholders(const QString& text) {
  static const QRegularExpression marker(QStringLiteral("%[1-9n]"));
  std::set<QString> found;
  for (const auto& match : marker.globalMatch(text)) found.insert(match.captured());
  return found;
}

TEST(Translations, EveryTextIsTranslatedWithItsPlaceholders) {
  std::vector<Message> messages = ReadTs(kTsFile);
  ASSERT_GT(messages.size(), 100u);
  for (const Message& m : ReadTs(kEnglishTsFile)) messages.push_back(m);
  for (const Message& m : messages) {
    const std::string where = m.context.toStdString() + ": " + m.source.toStdString();
    EXPECT_FALSE(m.unfinished) << where;
    for (const QString& translation : m.translations) {
      EXPECT_FALSE(translation.trimmed().isEmpty()) << where;
      EXPECT_EQ(Placeholders(translation), Placeholders(m.source)) << where << " -> " << translation.toStdString();
    }
  }
}

// The engine tells a key violation by "Key " in the database layer's message
// (a DROP or INSERT rule depends on it), in every language.
TEST(Translations, AKeyViolationStaysRecognisable) {
  bool seen = false;
  for (const Message& m : ReadTs(kTsFile)) {
    if (!m.source.startsWith(QLatin1String("Key violation"))) continue;
    seen = true;
    EXPECT_TRUE(m.translations.constFirst().contains(QLatin1String("Key "))) << m.translations.constFirst().toStdString();
  }
  EXPECT_TRUE(seen);
}

TEST(Translations, TheFileHoldsEveryTextOfTheSources) {
  QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"), {QStringLiteral("/usr/lib/qt6/bin")});
  if (lupdate.isEmpty()) GTEST_SKIP() << "lupdate (Debian's qt6-l10n-tools) is not installed";
  const QString fresh = test::FreshDir(QStringLiteral("lupdate")) + QStringLiteral("/fresh_cs.ts");
  QProcess run;
  run.setWorkingDirectory(QStringLiteral(HYD_SOURCE_DIR));
  run.start(lupdate, {QStringLiteral("-I"), QStringLiteral("."), QStringLiteral("-locations"), QStringLiteral("none"),
                      QStringLiteral("foundation"), QStringLiteral("db"), QStringLiteral("fileutil"), QStringLiteral("script"),
                      QStringLiteral("html"), QStringLiteral("export"), QStringLiteral("report"), QStringLiteral("ui"), QStringLiteral("app"),
                      QStringLiteral("-ts"), fresh});
  ASSERT_TRUE(run.waitForFinished(300000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  std::set<std::pair<QString, QString>> known;
  for (const Message& m : ReadTs(kTsFile)) known.insert({m.context, m.source});
  std::set<std::pair<QString, QString>> plurals;
  for (const Message& m : ReadTs(kEnglishTsFile)) plurals.insert({m.context, m.source});
  for (const Message& m : ReadTs(fresh)) {
    EXPECT_TRUE(known.count({m.context, m.source}))
        << "not in translations/hyd_to_ledgra_cs.ts (cmake --build BUILD --target update_translations, then translate): "
        << m.context.toStdString() << ": " << m.source.toStdString();
    if (m.numerus) {
      EXPECT_TRUE(plurals.count({m.context, m.source}))
          << "no English plural forms in translations/hyd_to_ledgra_en.ts: " << m.source.toStdString();
    }
  }
}

TEST(Translations, TheLocaleChoosesTheLanguage) {
  const QStringList build = {QStringLiteral(HYD_TRANSLATIONS_DIR)};
  const InstalledTranslations czech = InstallTranslations(QLocale(QLocale::Czech, QLocale::CzechRepublic), build);
  EXPECT_TRUE(czech.own);
  EXPECT_TRUE(czech.qt) << "Debian's qt6-translations-l10n";
  EXPECT_EQ(QCoreApplication::translate("ScratchLock", "%1, %2, since %3"), QStringLiteral("%1, %2, od %3"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Zrušit"));

  EXPECT_EQ(QCoreApplication::translate("DataCheck", "%n record(s)", nullptr, 3), QStringLiteral("3 záznamy"));

  const InstalledTranslations english = InstallTranslations(QLocale::c(), build);
  EXPECT_FALSE(english.own);
  EXPECT_EQ(QCoreApplication::translate("ScratchLock", "%1, %2, since %3"), QStringLiteral("%1, %2, since %3"));
  EXPECT_EQ(QCoreApplication::translate("DataCheck", "%n record(s)", nullptr, 1), QStringLiteral("1 record"));
  EXPECT_EQ(QCoreApplication::translate("DataCheck", "%n record(s)", nullptr, 5), QStringLiteral("5 records"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace hyd
