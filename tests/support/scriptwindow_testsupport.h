// Helpers for the script window's tests: a person who answers the dialogs a
// run shows (fills the parameter dialog, answers message boxes, closes other
// dialogs through a callback, and acts when no dialog is up), and a window on
// two fresh databases with a five-row table T in a clean settings store.
#pragma once

#include "mainwindow_testsupport.h"
#include "ui/copydialog.h"
#include "ui/localisation.h"
#include "ui/parameterdialog.h"
#include "ui/scriptwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hyd::test {

// Plays the person while a run holds the thread: whatever dialog is up when
// events are let through is handled once.
class Person : public QObject {
 public:
  QMap<QString, QString> parameters;  // edit name -> keys to type
  Answer answer = Answer::Yes;
  QStringList boxes;                  // texts of the message boxes seen
  int parameterDialogs = 0;
  bool copyDialogSeen = false;
  std::function<void()> onIdle;       // called when no dialog is up
  // Called with any other modal dialog (a file or input dialog); it must close it.
  std::function<void(QWidget* dialog)> onDialog;

  Person() {
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Act(); });
    m_timer.start();
  }

 private:
  void Act() {
    if (m_busy) return;
    m_busy = true;
    if (TFormVTcopy* copy = TFormVTcopy::Instance(); copy && copy->isVisible()) copyDialogSeen = true;
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<ParameterDialog*>(modal)) {
      ++parameterDialogs;
      for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        auto* edit = dialog->findChild<QLineEdit*>(it.key());
        if (!edit) continue;
        edit->setFocus();
        QTest::keyClicks(edit, it.value());
      }
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxes << box->text();
      QAbstractButton* chosen = box->buttons().value(0);
      for (QAbstractButton* button : box->buttons()) {
        const QString text = button->text();
        if ((answer == Answer::Yes && text == QStringLiteral("&Ano")) || (answer == Answer::No && text == QStringLiteral("&Ne")))
          chosen = button;
      }
      QTest::mouseClick(chosen, Qt::LeftButton);
    } else if (modal && onDialog) {
      onDialog(modal);
    } else if (onIdle) {
      onIdle();
    }
    m_busy = false;
  }

  QTimer m_timer;
  bool m_busy = false;
};

// Types a text as key presses, Czech letters included (QTest::keyClicks takes ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class ScriptWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TSession::Instance().ResetAliases();
    m_dir = FreshDir(QStringLiteral("scriptwin"));
    NewAliasFile(QStringLiteral("HYD"), m_dir);
    NewAliasFile(QStringLiteral("HYD-TEMP"), m_dir);
    ExecSql(QStringLiteral("HYD"), QStringLiteral("CREATE TABLE T (N INTEGER, NAZEV CHAR(20))"));
    ExecSql(QStringLiteral("HYD"), QStringLiteral("INSERT INTO T VALUES (1, 'jedna'), (2, 'dva'), (3, 'tři'), "
                                                         "(4, 'čtyři'), (5, 'pět')"));
    ClearSettingsStore();
    Localisation::Instance().Clear();
    m_window = std::make_unique<TScriptWindow>();
    m_window->resize(1100, 700);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());  // its shortcuts (F5) work
  }
  void TearDown() override {
    m_window.reset();
    TSession::Instance().ResetAliases();
  }

  // Puts a script into a file and opens it.
  ScriptEditor* Open(const QString& name, const QStringList& lines) {
    const QString path = m_dir + QLatin1Char('/') + name;
    WriteFileBytes(path, lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    EXPECT_TRUE(m_window->OpenScript(path));
    return m_window->Editor();
  }

  int Count(const QString& table) {
    TQuery q;
    q.SetDatabaseName(QStringLiteral("HYD"));
    q.SQL() << QStringLiteral("SELECT COUNT(*) AS C FROM ") + table;
    q.Open();
    return q.Fields(0).AsInteger();
  }

  QStringList MessageColumn(int column) const {
    QStringList texts;
    for (int i = 0; i < m_window->Messages->topLevelItemCount(); ++i) texts << m_window->Messages->topLevelItem(i)->text(column);
    return texts;
  }

  QString m_dir;
  std::unique_ptr<TScriptWindow> m_window;
};

}  // namespace hyd::test
