// The copy with progress: size pass, copy pass, block copy of one file, and the
// report of the files that were not copied.
#include "filecopy.h"

#include "fileops.h"
#include "foundation/errors.h"
#include "foundation/host.h"
#include "foundation/platformpaths.h"
#include "foundation/writetarget.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace hyd {

namespace {

// This is the threshold for CopyTotalText: totals below one megabyte are given in kilobytes.
constexpr std::int64_t kMegabyte = 1048576;
// At most this many failures are listed; the rest are counted in a closing line.
constexpr int kFailuresListed = 20;

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

bool HasWildcard(const QString& mask) {
  return mask.contains(QLatin1Char('*')) || mask.contains(QLatin1Char('?'));
}

// Masks are split at any character up to the space, including tabs and line ends, and empty pieces
// are dropped. For example, " *.dbf  a.txt" gives "*.dbf" and "a.txt".
QStringList SplitMasks(const QString& masks) {
  QStringList result;
  QString current;
  for (const QChar c : masks) {
    if (c.unicode() <= ' ') {
      if (!current.isEmpty()) result << current;
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.isEmpty()) result << current;
  return result;
}

// A progress display that shows nothing, for hosts that have none.
class SilentProgress final : public CopyProgress {
 public:
  void SetTotals(int, std::int64_t) override {}
  void BeginFile(const QString&, const QString&, std::int64_t) override {}
  void Advance(std::int64_t, std::int64_t) override {}
  bool StopRequested() override { return false; }
};

}  // namespace

QString CopyTotalText(std::int64_t bytes) {
  // Integer division truncates: 1048575 bytes gives "1023 KiloBytů", and 3145728 bytes gives "3
  // Megabytů".
  if (bytes < kMegabyte) return QString::number(bytes / 1024) + QStringLiteral(" KiloBytů");
  return QString::number(bytes / kMegabyte) + QStringLiteral(" Megabytů");
}

QString CopyFailureText(const QList<CopyFailure>& failures) {
  QString text = FileTexts::tr("Some files could not be copied:\n");
  // With 25 failures, the first 20 are listed and the text ends with "… and 5 more files.". A
  // failure with an empty target is shown without the arrow.
  const int listed = qMin(static_cast<int>(failures.size()), kFailuresListed);
  for (int i = 0; i < listed; ++i) {
    const CopyFailure& f = failures.at(i);
    text += QStringLiteral("\n") + f.source;
    if (!f.target.isEmpty()) text += QStringLiteral(" → ") + f.target;
    text += QStringLiteral(": ") + f.reason;
  }
  if (failures.size() > listed)
    text += FileTexts::tr("\n… and %1 more files.").arg(failures.size() - listed);
  return text;
}

VTCopyJob::VTCopyJob(CopyProgress& progress) : m_progress(progress) {}

// Failures accumulate until the next VTCopy clears them. VTCopy returns true only when none were
// recorded.
void VTCopyJob::Fail(const QString& source, const QString& target, const QString& reason) {
  m_failures.append(CopyFailure{source, target, reason});
}

bool VTCopyJob::PollStop() {
  // Once set, Stoped stays true for the rest of the run, even if the display stops asking. Only
  // VTCopy resets it.
  if (!Stoped && m_progress.StopRequested()) Stoped = true;
  return Stoped;
}

bool VTCopyJob::VTCopy(const QString& Source, const QString& Dest) {
  QString dest = Dest;
  m_destWrittenAsFolder = false;
  // Trailing separators are stripped but remembered, so "D:\out\" counts as a folder even before
  // it exists.
  while (!dest.isEmpty() && IsSeparator(dest.back())) {
    dest.chop(1);
    m_destWrittenAsFolder = true;
  }
  // The per-run state is reset here, so one job can run VTCopy more than once.
  Stoped = false;
  CC = 0;
  TBP = 0;
  m_failures.clear();
  m_filesCopied = 0;

  // The source is split after its last separator or drive colon. "C:\data\*.dbf" gives the folder
  // "C:\data\" and the masks "*.dbf". With neither character present, cut stays -1, SC is empty
  // and the current folder is used.
  int cut = -1;
  for (int i = static_cast<int>(Source.size()) - 1; i >= 0; --i) {
    const QChar c = Source.at(i);
    if (IsSeparator(c) || c == QLatin1Char(':')) {
      cut = i;
      break;
    }
  }
  SC = Source.left(cut + 1);
  KontrolujSoubory(Source.mid(cut + 1), dest);
  return m_failures.isEmpty();
}

void VTCopyJob::KontrolujSoubory(const QString& Masks, const QString& Dest) {
  const QStringList masks = SplitMasks(Masks);
  QString folder;
  QString target;
  try {
    folder = SC.isEmpty() ? QStringLiteral(".") : NativePath(SC);
    target = NativePath(Dest);
  } catch (const PathError& e) {
    // A path that cannot be converted ends the run. The display still receives zero totals, and
    // there is one failure for the whole source.
    m_progress.SetTotals(0, 0);
    if (!masks.isEmpty()) Fail(SC + Masks, Dest, e.Message());
    return;
  }

  const QDir dir(folder);
  // Empty masks skip both the folder check and the listing, so such a run ends with no failure and
  // returns true.
  if (!masks.isEmpty() && !dir.exists()) {
    m_progress.SetTotals(0, 0);
    Fail(SC + Masks, Dest, FileTexts::tr("the source folder does not exist"));
    return;
  }

  // Size pass: ordinary files (hidden ones too) of the one folder; no descent.
  const QFileInfoList entries =
      masks.isEmpty() ? QFileInfoList()
                      : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  QFileInfoList files;
  std::int64_t totalBytes = 0;
  for (const QString& mask : masks) {
    if (Stoped) break;
    bool found = false;
    for (const QFileInfo& entry : entries) {
      if (!MatchesMask(entry.fileName(), mask)) continue;
      found = true;
      // A stop request is checked for each matching file, so a long listing can be interrupted in
      // the middle of a mask.
      if (PollStop()) break;
      m_progress.ScanningFile(entry.filePath());
      files.append(entry);
      totalBytes += entry.size();
    }
    // A plain name that matched nothing is a failure. A wildcard that matched nothing is not.
    if (!found && !HasWildcard(mask)) Fail(dir.filePath(mask), Dest, FileTexts::tr("file not found"));
  }
  TBP = 0;
  m_progress.SetTotals(static_cast<int>(files.size()), totalBytes);
  if (Stoped || files.isEmpty()) return;

  // A destination that does not exist yet is a folder when the masks can name
  // several files or when it was written as a folder.
  bool several = masks.size() > 1 || m_destWrittenAsFolder;
  // Any wildcard also makes the destination a folder.
  for (const QString& mask : masks) several = several || HasWildcard(mask);
  // An existing target is left as it is. A missing one is created as a folder only in the
  // several-files case. A single plain name onto a missing target is written as a file of that
  // name.
  if (several && !target.isEmpty() && !QFileInfo::exists(target)) {
    try {
      CheckOutputFolder(target);
      QDir().mkpath(target);
    } catch (const Error& e) {
      Fail(SC + Masks, Dest, e.Message());
      return;
    }
  }

  // Copy pass.
  for (const QFileInfo& file : files) {
    if (PollStop()) break;
    if (CopyFile(file.filePath(), target)) ++m_filesCopied;
  }
}

bool VTCopyJob::CopyFile(const QString& FileName, const QString& DestName) {
  QString source;
  QString target;
  try {
    source = NativePath(FileName);
    target = NativePath(DestName);
  } catch (const PathError& e) {
    LastSource = FileName;
    LastDest = DestName;
    COPY_OK = false;
    Fail(FileName, DestName, e.Message());
    return false;
  }
  // A folder target gets the source's file name appended; otherwise the target itself is the file
  // name.
  if (!target.isEmpty() && QFileInfo(target).isDir())
    target = QDir(target).filePath(QFileInfo(source).fileName());
  LastSource = FileName;
  LastDest = DestName;
  return CopyBlocks(source, target, false);
}

// Unlike CopyFile, this writes to the exact target name without resolving a folder, and it clears
// the flags byte.
bool VTCopyJob::CopyDBFSIPO(const QString& FileName, const QString& DestName) {
  LastSource = FileName;
  LastDest = DestName;
  try {
    return CopyBlocks(NativePath(FileName), NativePath(DestName), true);
  } catch (const PathError& e) {
    COPY_OK = false;
    Fail(FileName, DestName, e.Message());
    return false;
  }
}

bool VTCopyJob::CopyBlocks(const QString& source, const QString& target, bool clearDbfFlags) {
  // COPY_OK stays false on every early return and becomes true only after the commit succeeds.
  COPY_OK = false;
  try {
    RequireRegularFile(source, QCoreApplication::translate("hyd::FileCopy", "the source"));  // a FIFO would never end
  } catch (const Error& e) {
    Fail(source, target, e.Message());
    return false;
  }
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    Fail(source, target, FileTexts::tr("the source cannot be opened: ") + in.errorString());
    return false;
  }
  const QDateTime lastWrite = in.fileTime(QFileDevice::FileModificationTime);
  const QFileInfo targetInfo(target);
  // Comparing canonical paths catches a different spelling of, or a link to, the source before a
  // copy onto itself is attempted.
  if (targetInfo.exists() && targetInfo.canonicalFilePath() == QFileInfo(source).canonicalFilePath()) {
    Fail(source, target, FileTexts::tr("the source and the target are the same file"));
    return false;
  }

  QString written;
  try {
    // An empty target is passed through unchanged, so it fails below with the "cannot be created"
    // text.
    written = target.isEmpty() ? target : WriteTargetPath(target, QCoreApplication::translate("hyd::FileCopy", "the copy"));
  } catch (const Error& e) {
    Fail(source, target, e.Message());
    return false;
  }

  // The display hears of the file only after every check before writing has passed.
  m_progress.BeginFile(source, target, in.size());
  QSaveFile out(written);
  if (target.isEmpty() || !out.open(QIODevice::WriteOnly)) {
    Fail(source, target, FileTexts::tr("the target cannot be created: ") + out.errorString());
    return false;
  }

  const int blockSize = clearDbfFlags ? kDbfBufferSize : kBufferSize;
  const std::unique_ptr<char[]> buffer(new char[blockSize]);
  std::int64_t fileBytes = 0;
  bool firstBlock = true;
  for (;;) {
    const qint64 n = in.read(buffer.get(), blockSize);
    if (n < 0) {
      Fail(source, target, FileTexts::tr("read error: ") + in.errorString());
      out.cancelWriting();
      return false;
    }
    CC += n;
    // CC counts bytes over the whole run and TBP counts kilobytes, rounded down per block. Three
    // blocks of 1500 bytes add 3 to TBP, although the 4500 bytes make 4 kilobytes.
    TBP += n / 1024;
    fileBytes += n;
    m_progress.Advance(fileBytes, CC);
    if (n > 0) {
      // Only the first block is changed, and only when it reaches past the flags byte. A shorter
      // first block is copied unchanged.
      if (clearDbfFlags && firstBlock && n > kDbfFlagsByte) buffer[kDbfFlagsByte] = 0;
      if (out.write(buffer.get(), n) != n) {
        Fail(source, target, FileTexts::tr("write error: ") + out.errorString());
        out.cancelWriting();
        return false;
      }
    }
    firstBlock = false;
    PollStop();
    // A short read marks the end of the file. A file that is an exact multiple of the block size
    // takes one more read returning 0, which still reports progress but writes nothing.
    if (n < blockSize || Stoped) break;
  }

  if (Stoped) {
    // The partial copy is dropped; an older destination file stays as it was.
    out.cancelWriting();
    return false;
  }
  // The time is set on the finished temporary file; the rename keeps it. A
  // file system that cannot take it still gets the copy.
  if (out.flush()) out.setFileTime(lastWrite, QFileDevice::FileModificationTime);
  if (!out.commit()) {
    Fail(source, target, FileTexts::tr("the target cannot be completed: ") + out.errorString());
    return false;
  }
  COPY_OK = true;
  return true;
}

bool CopyWithProgress(Host& host, const QString& Source, const QString& Dest) {
  QList<CopyFailure> failures;
  bool ok = true;
  {
    std::unique_ptr<CopyProgress> progress = host.BeginCopyProgress(QStringLiteral("VT COPY"));
    SilentProgress silent;
    // When the host gives no display, the silent one keeps the job's reference valid until the job
    // is destroyed.
    VTCopyJob job(progress ? *progress : static_cast<CopyProgress&>(silent));
    ok = job.VTCopy(Source, Dest);
    failures = job.Failures();
  }  // the progress display closes before the report is shown
  // The message lists every recorded failure, including the sources that were not found, whether
  // the run copied anything or not.
  if (!failures.isEmpty()) host.ShowError(CopyFailureText(failures));
  return ok;
}

}  // namespace hyd
