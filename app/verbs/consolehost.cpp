// The command line's host (see consolehost.h).
#include "consolehost.h"

#include "script/parameterform.h"

#include "foundation/errors.h"
#include "verbs.h"

#include <QCoreApplication>

namespace hyd::app {

namespace {

// Copy progress on the console: one line per file; a console copy is never stopped.
class ConsoleCopyProgress : public CopyProgress {
 public:
  // Holds a reference to the host's output stream, so that stream must outlive this object.
  explicit ConsoleCopyProgress(QTextStream& out) : m_out(out) {}
  void SetTotals(int, std::int64_t) override {}
  // Only file starts are printed; totals and byte progress are ignored. The flush makes the line
  // appear before the copy of that file begins.
  void BeginFile(const QString& source, const QString& target, std::int64_t) override {
    m_out << VerbTexts::tr("Copy %1 -> %2").arg(source, target) << "\n";
    m_out.flush();
  }
  void Advance(std::int64_t, std::int64_t) override {}
  // Always false, so a console copy is never stopped.
  bool StopRequested() override { return false; }

 private:
  QTextStream& m_out;
};

// Plain untranslated words for the printed question line. An empty string comes back for a value
// outside the enumeration.
QString AnswerText(Answer answer) {
  switch (answer) {
    case Answer::Yes: return QStringLiteral("yes");
    case Answer::No: return QStringLiteral("no");
    case Answer::Cancel: return QStringLiteral("cancel");
  }
  return {};
}

}  // namespace

ConsoleHost::ConsoleHost(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

QString ConsoleHost::ConsoleText(const QString& text) {
  QString result = text;
  // Each CR LF must become LF before any lone CR is replaced; in the other order a CR LF would
  // become two line breaks. For example, "a\r\nb\r" becomes "a\nb", because trailing breaks are
  // dropped and each caller adds its own.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  while (result.endsWith(QLatin1Char('\n'))) result.chop(1);
  return result;
}

void ConsoleHost::ShowInformation(const QString& text) {
  m_out << ConsoleText(text) << "\n";
  m_out.flush();
}

void ConsoleHost::ShowError(const QString& text) {
  // Standard output is flushed first, so on a shared terminal the error comes after the
  // information already written.
  m_out.flush();
  if (!m_errorContext.isEmpty()) m_err << m_errorContext << ": ";
  m_err << ConsoleText(text) << "\n";
  m_err.flush();
}

Answer ConsoleHost::Ask(const QString& text, bool withCancel) {
  Answer answer = Answer::No;
  // Answers are used up in order, and No is taken when none is left. For example, with answers
  // [Cancel, Yes], a yes/no question gets No (Cancel is not allowed there) and the next question
  // gets Yes.
  if (!m_answers.isEmpty()) answer = m_answers.takeFirst();
  if (answer == Answer::Cancel && !withCancel) answer = Answer::No;
  m_out << VerbTexts::tr("Question: %1 -> %2").arg(ConsoleText(text), AnswerText(answer)) << "\n";
  m_out.flush();
  return answer;
}

bool ConsoleHost::ShowParameterForm(ParameterForm& form) {
  // A second showing follows a wrong password, which cannot be typed again here.
  if (form.showing > 1) return false;
  // Any --param name that the form does not know becomes a ScriptError.
  const QStringList unknown = FillParameterForm(form, m_parameters);
  if (!unknown.isEmpty())
    throw ScriptError(VerbTexts::tr("--param names no parameter of the script: %1").arg(unknown.join(QStringLiteral(", "))));
  return true;
}

void ConsoleHost::ParameterFormNotShown() {
  // A script without a parameter dialog is fine as long as no --param was given.
  if (m_parameters.isEmpty()) return;
  throw ScriptError(VerbTexts::tr("--param names no parameter of the script: %1 (the script shows no parameter dialog)")
                        .arg(m_parameters.keys().join(QStringLiteral(", "))));
}

std::unique_ptr<CopyProgress> ConsoleHost::BeginCopyProgress(const QString&) {
  return std::make_unique<ConsoleCopyProgress>(m_out);
}

void ConsoleHost::ProcessEvents() { QCoreApplication::processEvents(); }

// Returning false tells the caller that nothing was opened.
bool ConsoleHost::OpenDocument(const QString& path) {
  m_out << VerbTexts::tr("Not opened (no viewer on the command line): %1").arg(path) << "\n";
  m_out.flush();
  return false;
}

// Unlike ShowError, a notice gets no error context in front.
void ConsoleHost::Notice(const QString& text) {
  m_err << ConsoleText(text) << "\n";
  m_err.flush();
}

bool ConsoleHost::StartViewer(const QString& program, const QStringList& arguments) {
  m_out << VerbTexts::tr("Not started (no viewer on the command line): %1").arg(program + QLatin1Char(' ') +
                                                                               arguments.join(QLatin1Char(' ')))
        << "\n";
  m_out.flush();
  return false;
}

}  // namespace hyd::app
