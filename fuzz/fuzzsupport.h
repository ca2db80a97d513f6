// What every fuzz target shares: the input as text (UTF-8, bytes that are not
// UTF-8 become replacement characters, as a script file read from disk does),
// as lines, a host that answers nothing interactively, and a scratch database
// for the targets that need one. Everything stays in a temporary folder.
#pragma once

#include "foundation/host.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace hyd::fuzz {

QString Text(const uint8_t* data, size_t size);
QStringList Lines(const QString& text);  // split at "\n", a "\r" before it removed

// Sets up Qt, the settings store and the aliases "HYD" and "HYD-TEMP" on
// empty SQLite files in a temporary folder (once a process).
void Initialize();

// Says yes to every question, keeps the parameter form as the script made it,
// shows nothing and opens nothing.
class QuietHost : public Host {
 public:
  void ShowInformation(const QString&) override {}
  void ShowError(const QString&) override {}
  Answer Ask(const QString&, bool) override { return Answer::Yes; }
  bool ShowParameterForm(ParameterForm& form) override;
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override;
  void ProcessEvents() override {}
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
};

}  // namespace hyd::fuzz
