// The host: everything the engine and the file utilities need from a person or
// from the desktop goes through this one interface. The GUI implements it with
// Qt widgets; the command line and the tests implement it without widgets.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace hyd {

struct ParameterForm;  // the engine's parameter form model (script/parameterform.h)

enum class Answer { Yes, No, Cancel };

// Progress of one copy operation (the "VT COPY" dialog in the GUI).
class CopyProgress {
 public:
  virtual ~CopyProgress() = default;
  // Totals known after the size pass.
  virtual void SetTotals(int fileCount, std::int64_t totalBytes) = 0;
  // A new file starts: its source and target path and its size.
  virtual void BeginFile(const QString& source, const QString& target, std::int64_t size) = 0;
  // Bytes copied so far of the current file and of all files.
  virtual void Advance(std::int64_t fileBytes, std::int64_t totalBytes) = 0;
  // Lets input through; true once the person pressed Stop.
  virtual bool StopRequested() = 0;
  // The size pass counts this file (shown as the current source while counting).
  virtual void ScanningFile(const QString& source) { (void)source; }
};

class Host {
 public:
  virtual ~Host() = default;

  // Information box (OK only).
  virtual void ShowInformation(const QString& text) = 0;
  // Error box.
  virtual void ShowError(const QString& text) = 0;
  // Question; `withCancel` adds Cancel to Yes and No.
  virtual Answer Ask(const QString& text, bool withCancel) = 0;
  // Shows the parameter form and lets the person edit its texts.
  // Returns true when the form was closed with OK.
  virtual bool ShowParameterForm(ParameterForm& form) = 0;
  // The run shows no parameter form (the script has no head lines, or its
  // first line says "NO MESSAGE"): values given from outside have no place.
  virtual void ParameterFormNotShown() {}
  // Starts a copy progress display; lives for one copy call.
  virtual std::unique_ptr<CopyProgress> BeginCopyProgress(const QString& caption) = 0;
  // Lets pending window events through during long work.
  virtual void ProcessEvents() = 0;
  // Opens a file or page with the desktop's default application (not waited for).
  // Returns false when no viewer was started.
  virtual bool OpenDocument(const QString& path) = 0;
  // Starts a viewer program with arguments (not waited for); false when not started.
  virtual bool StartViewer(const QString& program, const QStringList& arguments) = 0;
  // A passing note while the work waits (for another export to end); no answer,
  // nothing to close. Hosts without a place for it say nothing.
  virtual void Notice(const QString& text) { (void)text; }
  // A run wrote a file for people (a page, the generation log): its path on this system.
  virtual void FileWritten(const QString& path) { (void)path; }
};

}  // namespace hyd
