// The script run's GUI host.
#include "scriptrunhost.h"

namespace hyd {

namespace {

// The copy dialog's progress, telling the host each file it copies to.
class ReportingCopyProgress : public CopyProgress {
 public:
  // Wraps the progress the dialog shows: `BeginFile` reports the target first and then passes the
  // call on; every other call is forwarded unchanged.
  ReportingCopyProgress(std::unique_ptr<CopyProgress> shown, std::function<void(const QString&)> report)
      : m_shown(std::move(shown)), m_report(std::move(report)) {}
  void SetTotals(int fileCount, std::int64_t totalBytes) override { m_shown->SetTotals(fileCount, totalBytes); }
  void BeginFile(const QString& source, const QString& target, std::int64_t size) override {
    // An empty `report` only skips the reporting.
    if (m_report) m_report(target);
    m_shown->BeginFile(source, target, size);
  }
  void Advance(std::int64_t fileBytes, std::int64_t totalBytes) override { m_shown->Advance(fileBytes, totalBytes); }
  bool StopRequested() override { return m_shown->StopRequested(); }
  void ScanningFile(const QString& source) override { m_shown->ScanningFile(source); }

 private:
  std::unique_ptr<CopyProgress> m_shown;
  std::function<void(const QString&)> m_report;
};

}  // namespace

void ScriptRunHost::BeforeBox() const {
  // `beforeBox` may be left empty; then the boxes simply show.
  if (beforeBox) beforeBox();
}

void ScriptRunHost::ShowInformation(const QString& text) {
  BeforeBox();
  GuiHost::ShowInformation(text);
}

void ScriptRunHost::ShowError(const QString& text) {
  BeforeBox();
  GuiHost::ShowError(text);
}

Answer ScriptRunHost::Ask(const QString& text, bool withCancel) {
  BeforeBox();
  return GuiHost::Ask(text, withCancel);
}

bool ScriptRunHost::ShowParameterForm(ParameterForm& form) {
  BeforeBox();
  return GuiHost::ShowParameterForm(form);
}

std::unique_ptr<CopyProgress> ScriptRunHost::BeginCopyProgress(const QString& caption) {
  BeforeBox();
  // `fileWritten` is copied into the wrapper here, so assigning a new callback later does not
  // reach a copy already under way.
  return std::make_unique<ReportingCopyProgress>(GuiHost::BeginCopyProgress(caption), fileWritten);
}

bool ScriptRunHost::OpenDocument(const QString& path) {
  // With the setting off, nothing is opened and false is returned without asking GuiHost.
  return m_openPages && GuiHost::OpenDocument(path);
}

bool ScriptRunHost::StartViewer(const QString& program, const QStringList& arguments) {
  return m_openPages && GuiHost::StartViewer(program, arguments);
}

void ScriptRunHost::FileWritten(const QString& path) {
  if (fileWritten) fileWritten(path);
}

}  // namespace hyd
