// The GUI host: the engine's and the export run's way to the person, with Qt
// widgets — information and error boxes, the Yes/No(/Cancel) question, the
// parameter dialog, the "VT COPY" progress dialog, letting pending events
// through, and opening documents and viewers. Also the default error box that
// shows an error no handler caught, and the guard that puts it around every
// event handler of the window so that the window stays usable.
#pragma once

#include "foundation/host.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace hyd {

class GuiHost : public Host {
 public:
  explicit GuiHost(QWidget* parent = nullptr);

  // The window the boxes and dialogs belong to.
  void SetParentWidget(QWidget* parent) { m_parent = parent; }
  QWidget* ParentWidget() const { return m_parent; }

  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;
  // Yes/No as a warning, Yes/No/Cancel as a confirmation; Esc or closing the box answers No (Cancel).
  Answer Ask(const QString& text, bool withCancel) override;
  bool ShowParameterForm(ParameterForm& form) override;
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString& caption) override;
  void ProcessEvents() override;
  bool OpenDocument(const QString& path) override;
  bool StartViewer(const QString& program, const QStringList& arguments) override;
  // The window's status line: the main window's "StatusText" label, or a main
  // window's status bar; shown at once, since the work then waits.
  void Notice(const QString& text) override;

 private:
  QPointer<QWidget> m_parent;
};

// The text an escaping error shows: hyd::Error's message, a standard
// exception's what(), or a fixed text for anything else. Call only from a catch block.
QString CurrentExceptionMessage();

// Runs `handler`; an error that leaves it is shown through `host.ShowError`
// (the default error box) and goes no further, so the event loop and the
// window carry on.
// Returns false when an error was shown.
bool RunGuarded(Host& host, const std::function<void()>& handler);

// The hourglass cursor for as long as the object lives.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace hyd
