// A build tool: turns a Markdown page of docs/ into the HTML page the package
// ships (the script window's F1 opens docs/script-language.md so, in the web
// browser). Qt reads the Markdown (GitHub's dialect: tables, code blocks,
// links); the tool gives the page its title, the anchors GitHub gives
// headings (so a link to "…#running-a-script-in-the-window" keeps working),
// a list of the sections at the top and a plain style sheet.
//
// Usage: mdtohtml INPUT.md OUTPUT.html
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

namespace {

// GitHub's anchor of a heading: lower case, letters, digits, "-" and "_"
// kept, blanks made "-", everything else dropped; a repeated one gets "-1", "-2".
QString Anchor(const QString& heading, QSet<QString>& used) {
  QString slug;
  for (const QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
      slug += c;
    else if (c == QLatin1Char(' '))
      slug += QLatin1Char('-');
  }
  QString unique = slug;
  for (int n = 1; used.contains(unique); ++n) unique = slug + QLatin1Char('-') + QString::number(n);
  used.insert(unique);
  return unique;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

const char kStyle[] = R"(<style>
body { font-family: "DejaVu Sans", "Segoe UI", sans-serif; max-width: 60em; margin: 1.5em auto; padding: 0 1em; line-height: 1.45; color: #1f2328; }
pre, code { font-family: "DejaVu Sans Mono", Consolas, monospace; }
pre { background: #f3f4f6; padding: 0.6em 0.8em; overflow-x: auto; }
table { border-collapse: collapse; }
td, th { border: 1px solid #c9ced6; padding: 0.25em 0.5em; vertical-align: top; }
h1, h2, h3, h4 { margin-top: 1.2em !important; margin-bottom: 0.4em !important; }
nav ul { columns: 2; }
</style>
)";

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // fonts for the document; no screen needed
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  QTextStream err(stderr);
  if (args.size() != 3) {
    err << "usage: mdtohtml INPUT.md OUTPUT.html\n";
    return 2;
  }
  QFile input(args.at(1));
  if (!input.open(QIODevice::ReadOnly)) {
    err << "mdtohtml: " << args.at(1) << ": " << input.errorString() << "\n";
    return 1;
  }
  QTextDocument document;
  document.setMarkdown(QString::fromUtf8(input.readAll()), QTextDocument::MarkdownDialectGitHub);

  // Headings get their anchors; the sections (level 2) make the list at the top.
  QSet<QString> used;
  QString title;
  QString sections;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level == 0) continue;
    const QString text = block.text().trimmed();
    const QString anchor = Anchor(text, used);
    if (level == 1 && title.isEmpty()) title = text;
    if (level == 2) sections += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(anchor, Escaped(text));
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat named;
    named.setAnchor(true);
    named.setAnchorNames({anchor});
    cursor.mergeCharFormat(named);
  }
  document.setMetaInformation(QTextDocument::DocumentTitle, title);

  QString html = document.toHtml();
  html.replace(QStringLiteral("</head>"), QString::fromUtf8(kStyle) + QStringLiteral("</head>"));
  // The document's own font and size (the tool's screen's) give way to the browser's.
  static const QRegularExpression bodyStyle(QStringLiteral("<body style=\"[^\"]*\">"));
  html.replace(bodyStyle, QStringLiteral("<body>"));
  if (!sections.isEmpty()) {
    static const QRegularExpression firstHeading(QStringLiteral("</h1>"));
    const QRegularExpressionMatch match = firstHeading.match(html);
    if (match.hasMatch())
      html.insert(match.capturedEnd(), QStringLiteral("\n<nav><ul>\n%1</ul></nav>\n").arg(sections));
  }

  QSaveFile output(args.at(2));
  const QByteArray bytes = html.toUtf8();
  if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
    err << "mdtohtml: " << args.at(2) << ": " << output.errorString() << "\n";
    return 1;
  }
  return 0;
}
