// The generation log of a site, logs/Generated.html.
//
// Plan:
// - A log of 230 lines is cut to the heading, the 200 newest entries and
//   "</body>" once the new entry is in (byte-exact against an expected file).
// - Which pages are entered: the same page twice in a row once, "index.html"
//   in any case never (the literal, not HTMLINDEX), pages of other levels with
//   their own alias, the root's pages with HTMLHOMEALIAS; a page written with
//   HTMLONLYTABLE is logged too. Shades alternate, starting with 2 in a program
//   run, and go on across runs; the last logged page is forgotten between runs.
// - A missing log starts anew; a log without "</body>" gets it.
#include "pagefixture.h"

#include "foundation/regional.h"
#include "html/page.h"
#include "html/pagelog.h"

#include <QFileInfo>

namespace hyd::test {
namespace {

void WritePage(PageRun& r) {
  QStringList buffer;
  WritePageHead(r.run, buffer);
  buffer << QStringLiteral("<table></table>");
  FinishPage(r.run, buffer);
}

QStringList LogLines(const PageRun& r) {
  QStringList lines;
  EXPECT_TRUE(LoadAnsiLines(r.Path("logs/Generated.html"), lines));
  return lines;
}

QString Entry(int shade, const QString& target, const QString& alias) {
  return QStringLiteral("<table ") + LogShadeText(shade) +
         QStringLiteral("><tr><td nowrap>05.03.2024 14:07:30</td><td width=\"100%\"><a href=\"../") + target +
         QStringLiteral("\">") + alias + QStringLiteral("</a></td><td>Ok</td></tr></table>");
}

TEST(GenerationLog, A230LineLogKeepsHeadingTwoHundredEntriesAndBodyEnd) {
  PageRun r;
  QStringList old{QStringLiteral("an old heading")};
  for (int i = 1; i <= 228; ++i) old << QStringLiteral("<table><tr><td>old entry %1</td></tr></table>").arg(i);
  old << QStringLiteral("</body>");
  ASSERT_EQ(old.size(), 230);
  QDir().mkpath(r.Path("logs"));
  SaveAnsiLines(r.Path("logs/Generated.html"), old);

  r.Option(QStringLiteral("HTMLALIAS:Nová stránka; HTMLDIR:praha:Praha; HTMLNAME:nova.html"));
  WritePage(r);
  ExpectFileMatchesFixture(r.Path("logs/Generated.html"), QStringLiteral("generated_after_230.html"));

  const QStringList lines = LogLines(r);
  ASSERT_EQ(lines.size(), 202);
  EXPECT_EQ(lines.at(0), LogHeadingLine());
  EXPECT_EQ(lines.at(1), Entry(2, QStringLiteral("praha/nova.html"), QStringLiteral("Nová stránka")));
  EXPECT_EQ(lines.at(2), old.at(1));
  EXPECT_EQ(lines.at(200), old.at(199));
  EXPECT_EQ(lines.at(201), QStringLiteral("</body>"));
}

TEST(GenerationLog, EntersEachNewPageNewestFirst) {
  PageRun r;
  struct Step {
    QStringList options;
    QString newEntry;  // empty: the page is not entered
  };
  const Step steps[] = {
      {{"HTMLNAME:a.html"}, Entry(2, "a.html", "Home")},
      {{"HTMLNAME:a.html"}, {}},
      {{"HTMLNAME:INDEX.HTML"}, {}},
      {{"HTMLNAME:Index.Html; HTMLINDEX:UVOD.HTML"}, {}},
      {{"HTMLNAME:uvod.html"}, Entry(1, "uvod.html", "Home")},
      {{"HTMLHOMEALIAS:Domů; HTMLALIAS:Bé", "HTMLDIR:x:Iks", "HTMLNAME:b.html"}, Entry(2, "x/b.html", "Bé")},
      {{"HTMLONLYTABLE:ON; HTMLNAME:c.html"}, Entry(1, "x/c.html", "ALIAS nenalezen")},
      {{"HTMLONLYTABLE:OFF", "HTMLDIR:..", "HTMLNAME:a.html"}, Entry(2, "a.html", "Domů")},
  };
  QStringList entries;
  for (const Step& step : steps) {
    for (const QString& line : step.options) r.Option(line);
    WritePage(r);
    if (!step.newEntry.isEmpty()) entries.prepend(step.newEntry);
    EXPECT_EQ(LogLines(r), QStringList{LogHeadingLine()} + entries + QStringList{QStringLiteral("</body>")})
        << step.options.join(QLatin1Char(' ')).toStdString();
  }
}

TEST(GenerationLog, ShadeGoesOnAcrossRunsAndTheLastPageIsForgotten) {
  PageRun first;
  first.Option(QStringLiteral("HTMLNAME:a.html"));
  WritePage(first);
  EXPECT_EQ(PageLog().shade, 2);

  // A new run: the flags of the run start again, the shade does not.
  ResetPageWriterValues();
  TQuery query;
  RecordingHost host;
  ScriptRun second(query, host);
  SetStartOptionValues(second, RunStart());
  second.options.htmlPath = first.run.options.htmlPath;
  second.options.htmlName = QStringLiteral("a.html");
  QStringList buffer;
  WritePageHead(second, buffer);
  FinishPage(second, buffer);
  EXPECT_EQ(PageLog().shade, 1);
  const QStringList lines = LogLines(first);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines.at(1), Entry(1, "a.html", "Home"));
  EXPECT_EQ(lines.at(2), Entry(2, "a.html", "Home"));
}

TEST(GenerationLog, ALogWithoutBodyEndGetsIt) {
  PageRun r;
  QDir().mkpath(r.Path("logs"));
  SaveAnsiLines(r.Path("logs/Generated.html"), {QStringLiteral("heading"), QStringLiteral("<table>x</table>")});
  r.Option(QStringLiteral("HTMLNAME:a.html"));
  WritePage(r);
  EXPECT_EQ(LogLines(r), (QStringList{LogHeadingLine(), Entry(2, "a.html", "Home"), QStringLiteral("<table>x</table>"),
                                      QStringLiteral("</body>")}));
  // Windows-1250 and CR LF, as the pages.
  const QByteArray bytes = ReadFileBytes(r.Path("logs/Generated.html"));
  EXPECT_TRUE(bytes.endsWith("</table>\r\n</body>\r\n"));
}

}  // namespace
}  // namespace hyd::test
