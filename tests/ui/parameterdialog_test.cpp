// Parameter dialog. Plan:
// - the mask translation as tables: script mask -> Qt input mask; mask +
//   keys typed into a real edit -> the text the substitution reads; edit
//   contents <-> text in both directions;
// - the layout rules with a fixed-width font stand-in (numbers worked by hand);
// - the real dialog: names, alignment, masks, password echo with "?", font and
//   size, texts loaded from the form and stored back, untouched edits kept;
//   a form taller than the screen scrolls inside it.
#include "ui/parameterdialog.h"
#include "script/editmask.h"

#include "testsupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// Types text key by key, also letters outside ASCII.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

TEST(ParameterDialogMask, QtInputMasks) {
  struct Case {
    const char* script;
    const char* qt;
  };
  const Case cases[] = {
      {"", ""},
      {"99.99.9999;1", "00.00.0000;_"},        // optional digits: "9" here, "0" in Qt
      {"00.00.0000;0", "99.99.9999;_"},        // required digits: "0" here, "9" in Qt
      {"LlAaCc09#", "AaNnXx90#;_"},
      {">LL<ll<>Cc", ">AA<aa!Xx;_"},           // "<>" ends conversion: Qt's "!"
      {"00/0000;1", "99.9999;_"},              // "/" is the regional date separator
      {"00:00", "99:99;_"},
      {"L_L", "A A;_"},                        // "_" is a literal blank
      {"\\L\\9\\\\;1", "L\\9\\\\;_"},          // "L" is a plain literal in Qt; "9" and "\\" need "\\"
      {"a[b]", "n\\[\\b\\];_"},                // literals that are commands in Qt get "\"
      {"HH-nn", "\\H\\H-\\n\\n;_"},
      {"!999;0;*", "000;*"},                   // "!" has no Qt counterpart; the blank character is kept
      {"(999) 000-0000;1", "(000) 999-9999;_"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtInputMask(QString::fromUtf8(c.script)), QString::fromUtf8(c.qt)) << c.script;
}

TEST(ParameterDialogMask, TypedKeysGiveTheOldEditsText) {
  struct Case {
    const char* mask;
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {"99.99.9999;1", "01102014", "01.10.2014"},
      {"99.99.9999;1", "", "  .  .    "},
      {"99.99.9999;1", "0110", "01.10.    "},
      {"99.99.9999;0", "01102014", "01102014"},
      {"99.99.9999;0", "0110", "0110"},             // unfilled places at the end are cut
      {"99.99.9999;0", "", ""},
      {"00/0000;1", "102014", "10.2014"},
      {"00:00;1", "1230", "12:30"},
      {"999;1", "12", "12 "},                       // literals kept: every place stays
      {"999", "1", "1  "},                          // keeping literals is the default
      {">LLL", "abc", "ABC"},
      {"<LLL", "ABC", "abc"},
      {">L<LL", "aBC", "Abc"},
      {">L<>LL", "aBc", "ABc"},
      {"LLL", "a1b", "ab "},                        // a digit is refused where a letter goes
      {"AAA", "a1-", "a1 "},                        // letter or digit: "-" refused
      {"CCC", "a-1", "a-1"},
      {"000", "1x2", "12 "},
      {"\\99\\0-00;1", "512", "950-12"},            // escaped "9" and "0" are literals
      {"L_L;1", "ab", "a b"},
      {"###;0", "-12", "-12"},
      {"999;1;*", "1", "1  "},                      // another blank character reads as a blank too
  };
  for (const Case& c : cases) {
    const QString mask = QString::fromUtf8(c.mask);
    QLineEdit edit;
    edit.setInputMask(QtInputMask(mask));
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(ScriptMaskText(mask, edit.displayText()), QString::fromUtf8(c.text))
        << c.mask << " keys " << c.keys << " shown " << edit.displayText().toStdString();
  }
}

TEST(ParameterDialogMask, ContentsAndTextBothWays) {
  struct Case {
    const char* mask;
    const char* contents;
    const char* text;
  };
  const Case cases[] = {
      {"", "abc", "abc"},
      {"99.99.9999;1", "01.10.2014", "01.10.2014"},
      {"99.99.9999;1", "_1._1.2014", " 1. 1.2014"},
      {"99.99.9999;1", "__.__.____", "  .  .    "},
      {"99.99.9999;0", "01.10.2014", "01102014"},
      {"99.99.9999;0", "01.1_.____", "011"},
      {"999;0", "_1_", " 1"},
      {"!999;0", "__1", "1"},                  // "!": unfilled places at the front are cut
      {"!999;0", "1__", "1  "},
      {"L_L;0", "a b", "ab"},                  // the literal blank is dropped with the literals
      {"999;1;*", "1**", "1  "},
  };
  for (const Case& c : cases) {
    const QString mask = QString::fromUtf8(c.mask);
    EXPECT_EQ(ScriptMaskText(mask, QString::fromUtf8(c.contents)), QString::fromUtf8(c.text)) << c.mask << " " << c.contents;
    // Back again: the contents that give this text give it once more.
    const QString contents = ScriptMaskContents(mask, QString::fromUtf8(c.text));
    EXPECT_EQ(ScriptMaskText(mask, contents), QString::fromUtf8(c.text)) << c.mask << " " << c.text;
  }
  EXPECT_EQ(ScriptMaskContents(QStringLiteral("!999;0"), QStringLiteral("1")), QStringLiteral("__1"));
  EXPECT_EQ(ScriptMaskContents(QStringLiteral("999;0"), QStringLiteral("1")), QStringLiteral("1__"));
  EXPECT_EQ(EmptyScriptMaskText(QStringLiteral("99.99.9999;1")), QStringLiteral("  .  .    "));
  EXPECT_EQ(EmptyScriptMaskText(QStringLiteral("99.99.9999;0")), QString());
  EXPECT_EQ(EmptyScriptMaskText(QString()), QString());
}

ParameterEntry Entry(const QString& name, const QString& prompt, const QString& declaredMask, const QString& mask = {},
                     const QString& text = {}) {
  ParameterEntry entry;
  entry.name = name;
  entry.controlName = name;
  entry.labelName = name + QLatin1Char('3');
  entry.labelText = prompt + QStringLiteral(" :");
  entry.hint = prompt;
  entry.declaredMask = declaredMask;
  entry.mask = mask.isEmpty() ? declaredMask : mask;
  entry.text = text;
  entry.password = name == QStringLiteral("HESLO");
  return entry;
}

TEST(LayoutParameterDialog, WidthRules) {
  ParameterForm form;
  form.entries = {
      Entry(QStringLiteral("DATUM_OD"), QStringLiteral("Datum od"), QString(), QStringLiteral("99.99.9999;1")),
      Entry(QStringLiteral("CISLO"), QStringLiteral("Číslo"), QStringLiteral("000")),
      Entry(QStringLiteral("X"), QString(), QStringLiteral("0")),
      Entry(QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("00000")),
  };
  // Seven pixels a character; an edit box 22 pixels high.
  const auto width = [](const QString& text) { return 7 * static_cast<int>(text.size()); };
  const ParameterDialogLayout layout = LayoutParameterDialog(form, width, 22);
  // Widest prompt "Datum od": 56, so the edits stand at 96; " : " is 21 wide.
  ASSERT_EQ(layout.rows.size(), 4);
  EXPECT_EQ(layout.rows[0].label, QRect(5, 14, 80, 18));
  EXPECT_EQ(layout.rows[0].edit, QRect(96, 10, 100, 22));  // date edits are measured on the declared (empty) mask
  EXPECT_EQ(layout.rows[1].label, QRect(5, 40, 80, 18));
  EXPECT_EQ(layout.rows[1].edit, QRect(96, 36, 32, 22));   // 1.5 x 21 = 31.5 -> 32 (halves to even)
  EXPECT_EQ(layout.rows[2].label, QRect(5, 66, 100, 18));  // no prompt: 100 wide
  EXPECT_EQ(layout.rows[2].edit, QRect(96, 62, 30, 22));   // 1.5 x 7 = 10.5, at least 30
  EXPECT_EQ(layout.rows[3].edit, QRect(96, 88, 52, 22));   // 1.5 x 35 = 52.5 -> 52 (halves to even)
  // Form: widest edit 100 + 80 + 96; button below the last row.
  EXPECT_EQ(layout.button, QRect(5, 118, 252, 22));
  EXPECT_EQ(layout.formSize, QSize(276, 118 + 2 * 22 + 6));
  EXPECT_EQ(layout.clientSize, QSize(276, 118 + 22 + 6));
}

TEST(LayoutParameterDialog, RowsKeepAdvancingPastSixteen) {
  ParameterForm form;
  for (int i = 1; i <= 20; ++i) form.entries.append(Entry(QStringLiteral("P%1").arg(i), QStringLiteral("p"), QString()));
  const ParameterDialogLayout layout =
      LayoutParameterDialog(form, [](const QString& text) { return 7 * static_cast<int>(text.size()); }, 22);
  ASSERT_EQ(layout.rows.size(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(layout.rows[i].label.top(), 14 + 26 * i) << i;
  EXPECT_EQ(layout.button.top(), 14 + 26 * 20);
}

TEST(LayoutParameterDialog, NoEntriesGivesAButtonOnly) {
  const ParameterDialogLayout layout =
      LayoutParameterDialog(ParameterForm{}, [](const QString& text) { return 7 * static_cast<int>(text.size()); }, 22);
  EXPECT_TRUE(layout.rows.isEmpty());
  EXPECT_EQ(layout.button, QRect(5, 14, 40 + 80 - 24, 22));
}

ParameterForm ThreeEntryForm() {
  ParameterForm form;
  form.caption = QStringLiteral(" Export faktur");
  form.entries = {
      Entry(QStringLiteral("DATUM_OD"), QStringLiteral(" Datum od"), QString(), QStringLiteral("99.99.9999;1"),
            QStringLiteral("  .  .    ")),
      Entry(QStringLiteral("POZN"), QStringLiteral(" Poznámka"), QString(), QString(), QStringLiteral("ahoj")),
      Entry(QStringLiteral("HESLO"), QStringLiteral(" Heslo"), QString(), QString(), QStringLiteral("?")),
  };
  return form;
}

TEST(ParameterDialog, ControlsFollowTheForm) {
  const ParameterForm form = ThreeEntryForm();
  ParameterDialog dialog(form);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Export faktur"));
  EXPECT_EQ(dialog.font().pointSize(), 10);
  EXPECT_EQ(dialog.size(), dialog.Layout().clientSize);

  auto* label = dialog.findChild<QLabel*>(QStringLiteral("DATUM_OD3"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral(" Datum od :"));
  EXPECT_TRUE(label->alignment() & Qt::AlignRight);
  EXPECT_EQ(label->geometry(), dialog.Layout().rows[0].label);

  auto* date = dialog.findChild<QLineEdit*>(QStringLiteral("DATUM_OD"));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->inputMask(), QStringLiteral("00.00.0000;_"));
  EXPECT_EQ(date->displayText(), QStringLiteral("__.__.____"));
  EXPECT_EQ(date->geometry(), dialog.Layout().rows[0].edit);

  auto* note = dialog.findChild<QLineEdit*>(QStringLiteral("POZN"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), QStringLiteral("ahoj"));
  EXPECT_EQ(note->echoMode(), QLineEdit::Normal);

  auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("HESLO"));
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);  // what is typed is hidden
  EXPECT_EQ(password->placeholderText(), QStringLiteral("?"));
  EXPECT_EQ(password->text(), QString());

  const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons.first()->text(), QStringLiteral("&Ok"));
  EXPECT_EQ(buttons.first()->geometry(), dialog.Layout().button);
}

TEST(ParameterDialog, UntouchedEditsKeepTheFormsTexts) {
  ParameterForm form = ThreeEntryForm();
  ParameterDialog dialog(form);
  dialog.StoreTexts(form);
  EXPECT_EQ(form.entries[0].text, QStringLiteral("  .  .    "));
  EXPECT_EQ(form.entries[1].text, QStringLiteral("ahoj"));
  EXPECT_EQ(form.entries[2].text, QStringLiteral("?"));
}

TEST(ParameterDialog, TypedTextsAreStoredInTheOldEditsForm) {
  ParameterForm form = ThreeEntryForm();
  ParameterDialog dialog(form);
  QLineEdit* date = dialog.findChild<QLineEdit*>(QStringLiteral("DATUM_OD"));
  date->setCursorPosition(0);
  QTest::keyClicks(date, QStringLiteral("0110"));
  Type(dialog.findChild<QLineEdit*>(QStringLiteral("POZN")), QStringLiteral(" světe"));
  QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("HESLO")), QStringLiteral("Tajne"));
  dialog.StoreTexts(form);
  EXPECT_EQ(form.entries[0].text, QStringLiteral("01.10.    "));
  EXPECT_EQ(form.entries[1].text, QStringLiteral("ahoj světe"));
  EXPECT_EQ(form.entries[2].text, QStringLiteral("Tajne"));
}

TEST(ParameterDialog, TextsLoadIntoTheirPlaces) {
  struct Case {
    const char* mask;
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"99.99.9999;1", "01.10.2014", "01.10.2014"},
      {"99.99.9999;1", " 1. 1.2014", "_1._1.2014"},
      {"00.00.0000;1", " 1. 1.2014", "_1._1.2014"},  // unfilled required places keep their position
      {"99.99.9999;0", "0110", "01.10.____"},
      {">LLL;1", "ABC", "ABC"},
  };
  for (const Case& c : cases) {
    ParameterForm form;
    form.entries = {Entry(QStringLiteral("A"), QStringLiteral("a"), QString::fromUtf8(c.mask), QString(),
                          QString::fromUtf8(c.text))};
    ParameterDialog dialog(form);
    EXPECT_EQ(dialog.Edit(0)->displayText(), QString::fromUtf8(c.shown)) << c.mask << " " << c.text;
  }
  // A password edit holding a typed value shows it hidden and gives it back.
  ParameterForm form;
  form.entries = {Entry(QStringLiteral("HESLO"), QStringLiteral("Heslo"), QString(), QString(), QStringLiteral("spatne"))};
  ParameterDialog dialog(form);
  EXPECT_EQ(dialog.Edit(0)->text(), QStringLiteral("spatne"));
  EXPECT_EQ(dialog.Edit(0)->placeholderText(), QString());
  QTest::keyClicks(dialog.Edit(0), QStringLiteral("!"));
  dialog.StoreTexts(form);
  EXPECT_EQ(form.entries[0].text, QStringLiteral("spatne!"));
}

TEST(ParameterDialog, ATallFormScrollsInsideTheScreen) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  ParameterForm tall;
  tall.fontPointSize = 20;  // taller than any screen the tests run on, at 20 rows
  for (int i = 1; i <= 20; ++i) tall.entries.append(Entry(QStringLiteral("P%1").arg(i), QStringLiteral("Parametr %1").arg(i), QString()));
  ParameterDialog dialog(tall);
  dialog.show();
  ASSERT_GT(dialog.Layout().clientSize.height(), available.height()) << "the case needs a form taller than the screen";
  EXPECT_LE(dialog.frameGeometry().height(), available.height());
  EXPECT_TRUE(available.contains(dialog.geometry().topLeft()));
  auto* scroll = dialog.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the rows fit across";
  // The last edit and the button are reachable.
  QLineEdit* last = dialog.Edit(19);
  scroll->ensureWidgetVisible(last);
  EXPECT_TRUE(scroll->viewport()->rect().contains(last->mapTo(scroll->viewport(), QPoint(1, 1))));

  ParameterDialog small(ThreeEntryForm());
  small.show();
  EXPECT_EQ(small.size(), small.Layout().clientSize) << "a form that fits keeps its size";
}

TEST(ParameterDialog, NonModalFormIsShownAndClosedAtOnce) {
  ParameterForm form = ThreeEntryForm();
  form.nonModal = true;
  EXPECT_TRUE(ShowParameterDialog(form));
  EXPECT_EQ(form.entries[1].text, QStringLiteral("ahoj"));
}

}  // namespace
}  // namespace hyd
