// The parameter pass with the real Qt dialog. Plan: a host that shows the
// real dialog; the test types into it (key events, like a person) while it
// runs modally: a date, a text and a wrong password, OK, the message, the
// dialog again with the typed values kept, the right password, OK; then the
// substituted working copy is checked. Also: a screenshot of the dialog for a
// four-parameter header (written to $HYD_SCREENSHOT_DIR when set).
#include "ui/parameterdialog.h"
#include "script/parameterpass.h"
#include "script/parametersubstitution.h"

#include "foundation/host.h"

#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace hyd {
namespace {

// Types text key by key, also letters outside ASCII.
void Type(QWidget* widget, const QString& text) {
  // Each character goes out as a press and a release whose key code is Qt::Key_unknown and whose
  // text is that character, so the edit inserts it from the event text and needs no key code for
  // it.
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The GUI side of the host: the real dialog for the form; messages are recorded.
class DialogHost : public Host {
 public:
  // Called once the dialog runs, with the dialog and the showing's number.
  std::function<void(ParameterDialog*, int)> onShown;
  // The texts of ShowInformation and ShowError in the order they came, so a test can compare the
  // whole list at once.
  QStringList messages;
  // Counts the calls of ShowParameterForm, that is, how many times the dialog was put up.
  int showings = 0;

  void ShowInformation(const QString& text) override { messages.append(text); }
  void ShowError(const QString& text) override { messages.append(text); }
  // Every question is answered Yes.
  Answer Ask(const QString&, bool) override { return Answer::Yes; }
  bool ShowParameterForm(ParameterForm& form) override {
    ++showings;
    // Copied now, so the callback gets the number this showing had, whatever the form holds once
    // the dialog has run.
    const int showing = form.showing;
    // A zero-delay timer fires only when the event loop turns, which first happens inside the
    // modal loop that ShowParameterDialog starts below; the callback then finds the dialog already
    // running.
    QTimer::singleShot(0, [this, showing] {
      auto* dialog = qobject_cast<ParameterDialog*>(QApplication::activeModalWidget());
      // When the active modal widget is not the parameter dialog, the failure is recorded and any
      // other modal window is closed, so the run still ends.
      if (!dialog) {
        ADD_FAILURE() << "no modal parameter dialog";
        if (QWidget* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      onShown(dialog, showing);
    });
    return ShowParameterDialog(form);
  }
  // No copy progress, no event processing, and opening a document or starting a viewer always
  // reports failure.
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override { return nullptr; }
  void ProcessEvents() override {}
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
};

// The failure names the missing edit but does not stop the test, because a fatal assertion cannot
// be used in a function that returns a value; the pointer is returned as found.
QLineEdit* EditOf(ParameterDialog* dialog, const char* name) {
  auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
  EXPECT_NE(edit, nullptr) << name;
  return edit;
}

// The dialog has exactly one push button; clicking it with the mouse lets the dialog end its modal
// run itself.
void PressOk(ParameterDialog* dialog) {
  auto* button = dialog->findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("&Ok"));
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST(ParameterDialogRun, DateTextAndPasswordWithOneWrongTry) {
  QStringList workingCopy = {
      QStringLiteral("DIALOG [DATUM_OD] Vystaveno od:="),
      QStringLiteral("DIALOG [POZNAMKA] Poznámka obsahuje:="),
      QStringLiteral("DIALOG [HESLO] Heslo:=Tajne"),
      QStringLiteral("SELECT * FROM FAKTURY"),
      QStringLiteral("WHERE VYSTAVENO >= '[DATUM_OD]' AND (POZNAMKA LIKE '[POZNAMKA]')"),
  };
  DialogHost host;
  QString dateOnSecondShowing;
  host.onShown = [&](ParameterDialog* dialog, int showing) {
    if (showing == 1) {
      QLineEdit* date = EditOf(dialog, "DATUM_OD");
      EXPECT_EQ(date->displayText(), QStringLiteral("__.__.____"));
      date->setCursorPosition(0);
      Type(date, QStringLiteral("01102014"));
      Type(EditOf(dialog, "POZNAMKA"), QStringLiteral("voda,kanál"));
      QLineEdit* password = EditOf(dialog, "HESLO");
      EXPECT_EQ(password->placeholderText(), QStringLiteral("?"));
      // Differs from the header's "Tajne" only in case; the test expects one message and a second
      // showing for it.
      Type(password, QStringLiteral("tajne"));  // wrong case
    } else {
      dateOnSecondShowing = EditOf(dialog, "DATUM_OD")->displayText();
      QLineEdit* password = EditOf(dialog, "HESLO");
      // Selecting all first makes the typed password replace whatever the edit holds when the
      // dialog comes back.
      password->selectAll();
      Type(password, QStringLiteral("Tajne"));
    }
    PressOk(dialog);
  };

  ParameterPass pass = ScanParameterHeader(workingCopy);
  ClearParameterPassword(pass);
  // The run puts the dialog up until the password matches; each showing is driven by the onShown
  // callback above.
  ASSERT_TRUE(RunParameterDialog(pass, host));
  DataValues values;
  // Without a form, a null pointer is passed to the substitution.
  SubstitutePlaceholders(workingCopy, pass.form ? &*pass.form : nullptr, values);
  for (QString& line : workingCopy) line = values.Plain(line);

  EXPECT_EQ(host.showings, 2);
  EXPECT_EQ(host.messages, QStringList{QStringLiteral("Špatné heslo pro tuto akci !?")});
  EXPECT_EQ(dateOnSecondShowing, QStringLiteral("01.10.2014"));  // typed values stay
  // The comma in the note splits it into two upper-cased LIKE terms joined by Or.
  EXPECT_EQ(workingCopy.at(4), QStringLiteral("WHERE VYSTAVENO >= '01.10.2014' AND ((POZNAMKA LIKE  '%VODA%') Or "
                                              "(POZNAMKA LIKE  '%KANÁL%'))"));
  EXPECT_EQ(workingCopy.at(3), QStringLiteral("SELECT * FROM FAKTURY"));
}

// A header with only MESSAGE gives a dialog with no edits whose caption is the message text;
// closing its window makes the run return false.
TEST(ParameterDialogRun, ClosingTheWindowEndsTheRun) {
  QStringList workingCopy = {QStringLiteral("MESSAGE Opravdu smazat všechny faktury?"), QStringLiteral("DELETE FROM FAKTURY")};
  DialogHost host;
  QString caption;
  host.onShown = [&](ParameterDialog* dialog, int) {
    caption = dialog->windowTitle();
    EXPECT_TRUE(dialog->findChildren<QLineEdit*>().isEmpty());
    dialog->close();
  };
  ParameterPass pass = ScanParameterHeader(workingCopy);
  EXPECT_FALSE(RunParameterDialog(pass, host));
  EXPECT_EQ(caption, QStringLiteral(" Opravdu smazat všechny faktury?"));
}

TEST(ParameterDialogRun, ScreenshotOfAFourParameterHeader) {
  const QStringList header = {
      QStringLiteral("MESSAGE Export faktur do účetnictví"),
      QStringLiteral("DIALOG [DATUM_OD] Vystaveno od:="),
      QStringLiteral("DIALOG [OBDOBÍ] Zúčtovací období:00/0000;1="),
      QStringLiteral("DIALOG [ODBERATEL] Odběratel obsahuje:="),
      QStringLiteral("DIALOG [HESLO] Heslo:=Tajne"),
  };
  ParameterPass pass = ScanParameterHeader(header);
  ASSERT_TRUE(pass.form.has_value());
  // The dialog entries are built from the scanned header before the dialog is made; the assertion
  // below checks that four came out.
  BuildParameterDialog(pass.tr, *pass.form, pass.password);
  ASSERT_EQ(pass.form->entries.size(), 4);

  ParameterDialog dialog(*pass.form);
  QLineEdit* date = EditOf(&dialog, "DATUM_OD");
  date->setCursorPosition(0);
  // The keys are typed before the dialog is shown, so the screenshot shows filled edits.
  Type(date, QStringLiteral("0110"));
  Type(EditOf(&dialog, "ODBERATEL"), QStringLiteral("Vodárna"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPixmap shot = dialog.grab();
  ASSERT_FALSE(shot.isNull());
  // The grab is measured in device pixels; dividing by the device pixel ratio gives the logical
  // size that the layout computed.
  EXPECT_EQ(shot.size() / shot.devicePixelRatio(), dialog.Layout().clientSize);

  QString folder = qEnvironmentVariable("HYD_SCREENSHOT_DIR");
  // Without the variable, the picture goes into a fresh folder made for this run.
  if (folder.isEmpty()) folder = test::FreshDir(QStringLiteral("screenshot"));
  QDir().mkpath(folder);
  EXPECT_TRUE(shot.save(folder + QStringLiteral("/parameterdialog.png")));
  dialog.close();
}

}  // namespace
}  // namespace hyd
