// The page writer: page head, page end, picture references, saving, the site
// images step and the statement end while HTML generation is on.
#include "page.h"

#include "levels.h"
#include "pagelog.h"
#include "pagemenu.h"
#include "resources.h"
#include "viewers.h"

#include "script/options.h"

#include "db/database.h"
#include "foundation/errors.h"
#include "foundation/host.h"
#include "foundation/platformpaths.h"
#include "foundation/regional.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace hyd {

namespace {

const QString kEmpty;

// Builds a line from its pieces.
QString Line(std::initializer_list<QString> pieces) {
  // Pieces are appended in the given order, and an empty list yields an empty line. For example,
  // {"<title>", "", "</title>"} gives "<title></title>".
  QString line;
  for (const QString& piece : pieces) line += piece;
  return line;
}

// Step 2 of the head: the title and the header stand in for each other.
void FillTitleAndHeader(OptionValues& o) {
  // The title is filled first. When both are empty, neither changes; when only one is set, both
  // end up equal, because the second test then finds the header filled.
  if (o.htmlTitle.isEmpty() && !o.htmlHeader.isEmpty()) o.htmlTitle = o.htmlHeader;
  if (o.htmlHeader.isEmpty() && !o.htmlTitle.isEmpty()) o.htmlHeader = o.htmlTitle;
}

// An index page below the root takes the alias of its deepest level (the last level alias). Every
// other page, the root index page included, uses htmlAlias.
QString PageAlias(const ScriptRun& run) {
  if (IsIndexPage(run.options) && !run.levels.AtRoot()) return run.levels.aliases.last();
  return run.options.htmlAlias;
}

// The site images below HTMLPATH, looked for once per run and root. Every
// failure is swallowed.
void EnsureSiteImages(ScriptRun& run) {
  PageBuffers& pages = Pages(run);
  SiteState& site = Site();
  const QString& root = run.options.htmlPath;
  // A changed HTMLPATH clears the shared flag, so the images are looked for again under the new
  // root. The root is remembered before the flag is tested.
  if (root != pages.imageRoot) site.imagesWritten = false;
  pages.imageRoot = root;
  if (site.imagesWritten) return;
  // Guard refusals and folder creation failures are swallowed. With an empty root, the folders are
  // "." and "images", relative to the current folder.
  try {
    const QString native = root.isEmpty() ? QStringLiteral(".") : NativePath(root);
    const QString images = NativePath(root + QStringLiteral("images"));
    CheckOutputFolder(native);
    CheckOutputFolder(images);
    QDir().mkpath(native);
    QDir().mkpath(images);
  } catch (const std::exception&) {
  }
  // EnsureResourceFile writes only missing files. The flag is set even when some images could not
  // be written, so they are not retried for this root.
  for (const QString& file : SiteImageFiles()) EnsureResourceFile(root + file);
  site.imagesWritten = true;
}

// Step 3 of FinishPage: every picture reference gets the image prefix. The
// inserted blanks keep a second pass from finding the reference again.
void PrefixPictureReferences(QStringList& buffer, const QString& prefix) {
  // For example, with prefix "../images/", img src="a.gif" becomes img src = "../images/a.gif".
  // Matching is case-sensitive, so "IMG SRC=" stays as written.
  const QString background = QStringLiteral("background=\"");
  const QString image = QStringLiteral("img src=\"");
  for (QString& line : buffer) {
    line.replace(background, QStringLiteral("background = \"") + prefix);
    line.replace(image, QStringLiteral("img src = \"") + prefix);
  }
}

}  // namespace

PageBuffers& Pages(ScriptRun& run) {
  // An existing PageBuffers extension is reused. Any other extension, or none, is replaced by
  // fresh empty buffers.
  if (auto* pages = dynamic_cast<PageBuffers*>(run.pageWriter.get())) return *pages;
  run.pageWriter = std::make_unique<PageBuffers>();
  return static_cast<PageBuffers&>(*run.pageWriter);
}

// Only htmlName is upper-cased. For example, "index.html" equals a stored htmlIndex of
// "INDEX.HTML".
bool IsIndexPage(const OptionValues& options) { return options.htmlName.toUpper() == options.htmlIndex; }

QString PagePath(const ScriptRun& run) {
  // The parts are joined as they stand, and no separator is inserted between them.
  return run.options.htmlPath + LevelFolder(run.levels) + run.options.htmlName;
}

QString FromPageFolder(const ScriptRun& run, const QString& relative) {
  // When the joined path is empty (no HTMLPATH, root level, empty relative), it becomes "." so
  // that NativePath gets the current folder.
  const QString path = run.options.htmlPath + LevelFolder(run.levels) + relative;
  return NativePath(path.isEmpty() ? QStringLiteral(".") : path);
}

bool ExistsFromPageFolder(const ScriptRun& run, const QString& relative) {
  // Folders and missing paths give false.
  return QFileInfo(FromPageFolder(run, relative)).isFile();
}

QString ImagePrefix(const ScriptRun& run) { return UpToRoot(run.levels) + run.options.htmlImagesDir; }

void WritePageHead(ScriptRun& run, QStringList& buffer) {
  OptionValues& o = run.options;
  // The buffer is emptied even for htmlOnlyTable, so such a page holds only the top lines and what
  // the directive adds.
  buffer.clear();
  if (!o.htmlOnlyTable) {
    // This writes into run.options, so the filled title and header stay for later pages of the
    // run.
    FillTitleAndHeader(o);
    buffer << QStringLiteral("<html>") << QStringLiteral("<head>")
           << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">")
           << QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"cs\">")
           << Line({QStringLiteral("<meta name=\"HTMLALIAS\" content=\"{"), PageAlias(run), QStringLiteral("}\">")})
           << QStringLiteral("<meta name=\"ProgId\" content=\"VARTEK Tablerix\">");
    // The hover style is left out only when htmlTo is exactly "WINWORD", compared with case.
    if (o.htmlTo != QLatin1String("WINWORD"))
      buffer << QStringLiteral(
          "<style type=\"text/css\">a:hover {color: #FF0000; font-weight: none; background-color: NONE}</style>");
    buffer << Line({QStringLiteral("<title>"), o.htmlTitle, QStringLiteral("</title>")})
           << QStringLiteral("</head>");
    // This attribute is later pointed into the image folder by PrefixPictureReferences.
    const QString background = o.htmlBackground ? QStringLiteral(" background=\"background.jpg\" ") : kEmpty;
    buffer << Line({QStringLiteral("<body "), background,
                    QStringLiteral(" style=\"font-family:verdana,arial,helvetica; font=weight: none; "
                                   "xletter-spacing: -1px;\" xbgcolor=\"#FFF3E6\" "),
                    QStringLiteral(">")});
    if (o.htmlCenter) buffer << QStringLiteral("<center>");
    // The menu table follows the body start and any <center>, and comes before the top lines.
    if (o.htmlBack) WriteMenuTable(run, buffer);
  }
  // These lines are written even for a table-only page.
  if (!o.htmlMasterTop.isEmpty()) buffer << o.htmlMasterTop;
  if (!o.htmlTop.isEmpty()) buffer << o.htmlTop;
}

void FinishPage(ScriptRun& run, QStringList& buffer) {
  OptionValues& o = run.options;
  // The prefix is computed once and serves both the existence test and the rewriting of picture
  // references.
  const QString prefix = ImagePrefix(run);
  if (!o.htmlOnlyTable) {
    if (!o.htmlAdd.isEmpty()) buffer << o.htmlAdd;
    if (!o.htmlMasterAdd.isEmpty()) {
      EnsureSiteImages(run);
      const QString stem = LevelImageStem(run.levels);
      // The test looks for prefix + stem from the page folder, while the written src holds only
      // the stem. PrefixPictureReferences adds the prefix later, so both name the same file.
      if (ExistsFromPageFolder(run, prefix + stem + QStringLiteral("_add.gif")))
        buffer << Line({QStringLiteral("<br><img src=\""), stem,
                        QStringLiteral("_add.gif\" align=\"center\" border=\"0\"><br>")});
      buffer << o.htmlMasterAdd;
    }
    if (o.htmlCenter) buffer << QStringLiteral("</center>");
    buffer << QStringLiteral("</body>") << QStringLiteral("</html>");
  }
  // This runs over the whole buffer, table-only pages included, after the closing lines are added.
  PrefixPictureReferences(buffer, prefix);

  const QString pagePath = NativePath(PagePath(run));
  // This check comes before saving, so a page outside the site raises before anything is written,
  // logged or viewed.
  RequireInsideSite(run, pagePath);
  SaveAnsiLines(pagePath, buffer, QCoreApplication::translate("hyd::PageWriter", "the page"));
  run.host.FileWritten(pagePath);
  // If logging raises, the page is already saved, and the buffer and htmlGenerate stay unchanged.
  LogGeneratedPage(run, pagePath);
  if (o.htmlExplore) StartPageViewer(run);
  // Clearing the buffer and turning generation off come last, so the next page must start with
  // WritePageHead.
  buffer.clear();
  o.htmlGenerate = false;
}

void EndGeneratingStatement(ScriptRun& run) {
  const QString& to = run.options.htmlTo;
  // The comparison is case-sensitive, and any other target leaves the query untouched.
  if (to != QLatin1String("VTBROWSER") && to != QLatin1String("DC")) return;
  TQuery& query = run.query;
  // Nothing happens when no DATABASE option is set or the query already uses it. Otherwise the
  // query is closed before its database name changes.
  if (run.databaseOption.isEmpty() || run.databaseOption == query.DatabaseName()) return;
  query.Close();
  query.SetDatabaseName(run.databaseOption);
}

void ResetPageWriterValues() { ResetSiteRunValues(); }

void SaveAnsiLines(const QString& nativePath, const QStringList& lines, const QString& what) {
  QByteArray bytes;
  // Every line, the last included, ends with CR LF, so an empty list gives an empty file.
  for (const QString& line : lines) {
    bytes += regional::ToAnsi(line);
    bytes += "\r\n";
  }
  QString target;
  try {
    target = WriteTargetPath(nativePath, what);
  } catch (const Error& e) {
    throw ScriptError(EngineTexts::tr("The file \"%1\" cannot be saved: %2").arg(nativePath, e.Message()));
  }
  QSaveFile file(target);
  // QSaveFile replaces the target only on commit. After a short write or a failed commit, the
  // temporary file is dropped and the old content stays.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw ScriptError(EngineTexts::tr("The file \"%1\" cannot be saved: %2").arg(nativePath, file.errorString()));
}

bool LoadAnsiLines(const QString& nativePath, QStringList& lines) {
  // The list is cleared first, so every false return leaves it empty.
  lines.clear();
  try {
    RequireRegularFile(nativePath);  // a FIFO would never end
  } catch (const Error&) {
    return false;
  }
  QFile file(nativePath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString text = regional::FromAnsi(file.readAll());
  // An empty file counts as read, with no lines.
  if (text.isEmpty()) return true;
  // For example, "a\r\nb\r\n" splits into "a\r", "b\r" and "". The last empty piece is removed and
  // the CRs are chopped, giving "a" and "b". A lone CR with no LF after it stays inside its line.
  lines = text.split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();  // the break after the last line
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return true;
}

}  // namespace hyd
