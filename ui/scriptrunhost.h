// The GUI host of a script run, for the script window and for
// `run-script --gui`: GuiHost's boxes and dialogs (the parameter dialog,
// questions, information and error boxes, the "VT COPY" dialog), plus what a
// person watching a run needs: a call before every box, so that the time of
// the statement that just ran stops there; the files the run wrote (pages, the
// generation log, copies); and pages opened in their viewer only when the
// setting asks for it (as `run-script --open-pages` does).
#pragma once

#include "guihost.h"

#include <functional>

namespace hyd {

class ScriptRunHost : public GuiHost {
 public:
  explicit ScriptRunHost(QWidget* parent = nullptr) : GuiHost(parent) {}

  // Called before each box or dialog the run shows.
  std::function<void()> beforeBox;
  // Called with the path of every file the run wrote.
  std::function<void(const QString& path)> fileWritten;

  void SetOpenPages(bool open) { m_openPages = open; }
  bool OpenPages() const { return m_openPages; }

  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;
  Answer Ask(const QString& text, bool withCancel) override;
  bool ShowParameterForm(ParameterForm& form) override;
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString& caption) override;
  bool OpenDocument(const QString& path) override;
  bool StartViewer(const QString& program, const QStringList& arguments) override;
  void FileWritten(const QString& path) override;

 private:
  void BeforeBox() const;
  bool m_openPages = false;
};

}  // namespace hyd
