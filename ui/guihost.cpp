// The GUI host with Qt widgets, the default error box and the handler guard.
#include "guihost.h"

#include "parameterdialog.h"
#include "copydialog.h"
#include "foundation/errors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include <exception>

namespace hyd {

namespace {

// An empty display name falls back to a fixed title, so no box is shown without a caption.
QString BoxTitle() {
  const QString name = QGuiApplication::applicationDisplayName();
  return name.isEmpty() ? QStringLiteral("hyd_to_ledgra") : name;
}

}  // namespace

GuiHost::GuiHost(QWidget* parent) : m_parent(parent) {}

void GuiHost::ShowInformation(const QString& text) {
  QMessageBox box(QMessageBox::Information, BoxTitle(), text, QMessageBox::Ok, m_parent);
  box.exec();
}

void GuiHost::ShowError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, BoxTitle(), text, QMessageBox::Ok, m_parent);
  box.exec();
}

// The buttons are custom, and the answer is read from which button was clicked rather than from
// the exec() result, because custom buttons carry no standard button code.
Answer GuiHost::Ask(const QString& text, bool withCancel) {
  QMessageBox box(withCancel ? QMessageBox::Question : QMessageBox::Warning, BoxTitle(), text, QMessageBox::NoButton, m_parent);
  QPushButton* yes = box.addButton(QStringLiteral("&Ano"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Ne"), QMessageBox::NoRole);
  QPushButton* cancel = withCancel ? box.addButton(QStringLiteral("&Storno"), QMessageBox::RejectRole) : nullptr;
  box.setDefaultButton(yes);
  // With Cancel present, Esc and closing the box count as Cancel; without it they count as No.
  box.setEscapeButton(cancel ? cancel : no);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (cancel && box.clickedButton() == cancel) return Answer::Cancel;
  // Trace for withCancel=true: if no button was clicked (clickedButton is null), the result is
  // Cancel. For withCancel=false, anything other than Yes is No.
  return withCancel && box.clickedButton() != no ? Answer::Cancel : Answer::No;
}

bool GuiHost::ShowParameterForm(ParameterForm& form) { return ShowParameterDialog(form, m_parent); }

std::unique_ptr<CopyProgress> GuiHost::BeginCopyProgress(const QString& caption) {
  return CreateVTCopyProgress(caption, m_parent);
}

void GuiHost::ProcessEvents() { QCoreApplication::processEvents(); }

void GuiHost::Notice(const QString& text) {
  // Without a parent window nothing is shown, and no events are processed.
  if (!m_parent) return;
  if (auto* label = m_parent->findChild<QLabel*>(QStringLiteral("StatusText")))
    label->setText(text);
  else if (auto* window = qobject_cast<QMainWindow*>(m_parent.data()))
    window->statusBar()->showMessage(text);
  else
    return;
  // Pending events are let through so the new text paints before the caller carries on with its
  // blocking work; when no target was found, the method already returned above.
  ProcessEvents();
}

bool GuiHost::OpenDocument(const QString& path) {
  if (!QFileInfo::exists(path)) return false;
  // The absolute path is built first, so a relative path resolves against the current directory
  // before it becomes a file URL.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool GuiHost::StartViewer(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

QString CurrentExceptionMessage() {
  try {
    // Rethrows the exception currently being handled so that the catch clauses below can sort it.
    // Outside a catch block, throw; ends the program through std::terminate.
    throw;
  } catch (const Error& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QCoreApplication::translate("GuiHost", "Unknown error");
  }
}

bool RunGuarded(Host& host, const std::function<void()>& handler) {
  QString message;
  try {
    handler();
    return true;
  } catch (...) {
    // Only the text is taken inside the catch. The box is shown after the catch block has
    // finished, so its modal event loop does not run while the exception is still being handled.
    message = CurrentExceptionMessage();
  }
  host.ShowError(message);
  return false;
}

// Qt keeps a stack of override cursors. Each constructor pushes one and each destructor pops one,
// so nested BusyCursor objects restore the cursor in order.
BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

// Also on the way out of an error, so a failed handler leaves no hourglass behind.
BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace hyd
