// A host for engine tests: records every box the engine shows, answers
// questions from a list (No when the list is used up), and confirms the
// parameter form through an optional callback. Header-only so that every test
// of the engine can include it.
#pragma once

#include "foundation/host.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace hyd::test {

class ScriptedHost : public Host {
 public:
  // What the engine showed, in order.
  QStringList informations;
  QStringList errors;
  QStringList questions;
  // Answers given to questions, in order; No when none is left.
  QList<Answer> answers;
  // Called for the parameter form; without it the form is confirmed as it stands.
  std::function<bool(ParameterForm&)> onParameterForm;
  int parameterFormsShown = 0;
  int processEventsCalls = 0;
  QStringList openedDocuments;
  QStringList notices;
  QStringList copiedFiles;  // "source -> target" per file of a copy

  void ShowInformation(const QString& text) override { informations.append(text); }
  void ShowError(const QString& text) override { errors.append(text); }
  Answer Ask(const QString& text, bool) override {
    questions.append(text);
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
  }
  bool ShowParameterForm(ParameterForm& form) override {
    ++parameterFormsShown;
    return onParameterForm ? onParameterForm(form) : true;
  }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString&) override {
    return std::make_unique<Progress>(copiedFiles);
  }
  void ProcessEvents() override { ++processEventsCalls; }
  bool OpenDocument(const QString& path) override {
    openedDocuments.append(path);
    return false;
  }
  bool StartViewer(const QString& program, const QStringList&) override {
    openedDocuments.append(program);
    return false;
  }
  void Notice(const QString& text) override { notices.append(text); }

 private:
  class Progress : public CopyProgress {
   public:
    explicit Progress(QStringList& files) : m_files(files) {}
    void SetTotals(int, std::int64_t) override {}
    void BeginFile(const QString& source, const QString& target, std::int64_t) override {
      m_files.append(source + QStringLiteral(" -> ") + target);
    }
    void Advance(std::int64_t, std::int64_t) override {}
    bool StopRequested() override { return false; }

   private:
    QStringList& m_files;
  };
};

}  // namespace hyd::test
