// The host of the command line: information goes to standard output, errors to
// standard error (behind the origin of the statement being run, when known),
// questions take the next given answer ("no" when none is left, and the
// question is printed), viewers are never started. Used by the verbs that run
// the engine without a window.
#pragma once

#include "foundation/host.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTextStream>

namespace hyd::app {

class ConsoleHost : public Host {
 public:
  ConsoleHost(QTextStream& out, QTextStream& err);

  // Answers to questions, used in order.
  void SetAnswers(const QList<Answer>& answers) { m_answers = answers; }
  // Values for the parameter form, by parameter name.
  void SetParameters(const QMap<QString, QString>& values) { m_parameters = values; }
  const QMap<QString, QString>& Parameters() const { return m_parameters; }
  // Printed in front of each error ("report.sql:12: ..."); empty for none.
  void SetErrorContext(const QString& context) { m_errorContext = context; }

  void ShowInformation(const QString& text) override;
  void ShowError(const QString& text) override;
  Answer Ask(const QString& text, bool withCancel) override;
  bool ShowParameterForm(ParameterForm& form) override;
  // --param values for a script that asks for none are a mistake, not ignored.
  void ParameterFormNotShown() override;
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString& caption) override;
  void ProcessEvents() override;
  bool OpenDocument(const QString& path) override;
  bool StartViewer(const QString& program, const QStringList& arguments) override;
  // Notes go to standard error.
  void Notice(const QString& text) override;

  // Message texts use CR or CR LF between lines; the console gets LF.
  static QString ConsoleText(const QString& text);

 private:
  QTextStream& m_out;
  QTextStream& m_err;
  QList<Answer> m_answers;
  QMap<QString, QString> m_parameters;
  QString m_errorContext;
};

}  // namespace hyd::app
