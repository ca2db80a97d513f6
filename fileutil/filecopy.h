// The copy with progress, without widgets: every file of one source folder
// that matches one or more wildcard masks is copied into a destination folder
// (or onto one destination file) in 8192-byte blocks, reporting through a
// CopyProgress and stopping when the person asks. Files that cannot be copied
// are collected and reported once at the end instead of being passed over in
// silence. The "VT COPY" dialog that shows the progress is ui/copydialog.h.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace hyd {

class CopyProgress;
class Host;

// A file that was not copied, and why.
struct CopyFailure {
  QString source;
  QString target;
  QString reason;
};

// The running-total text: whole kilobytes and " KiloBytů" below 1048576 bytes,
// whole megabytes and " Megabytů" from there on.
QString CopyTotalText(std::int64_t bytes);

// The warning that lists the files that were not copied (at most a screenful;
// the rest is counted).
QString CopyFailureText(const QList<CopyFailure>& failures);

// One copy operation: the state and the steps of the "VT COPY" dialog.
class VTCopyJob {
 public:
  static constexpr int kBufferSize = 8192;     // CopyFile's block
  static constexpr int kDbfBufferSize = 8192;  // CopyDBFSIPO's block
  static constexpr int kDbfFlagsByte = 28;     // table-flags byte of a dBASE header

  explicit VTCopyJob(CopyProgress& progress);

  // The whole copy. `Source` is a folder (with its final "\", "/" or ":") and
  // one or more masks separated by blanks; without a folder the masks are
  // looked for in the current folder. `Dest` is a folder or a file name; final
  // "\" are removed. A destination that does not exist is taken as a folder
  // (and created) when it was written with a final "\", when there are several
  // masks or when a mask holds a wildcard; otherwise it is a file name.
  // Returns false when a file could not be copied (see Failures()); a Stop is
  // no failure.
  bool VTCopy(const QString& Source, const QString& Dest);

  // Size pass, then copy pass, over the masks (separated by blanks) in the
  // folder SC, into `Dest`.
  void KontrolujSoubory(const QString& Masks, const QString& Dest);

  // Copies one file. A destination that is a folder receives the file under
  // its own name; anything else is the destination file itself. The copy is
  // written beside the destination and renamed over it when complete, so an
  // existing destination survives a Stop or a failure unchanged. The copy gets
  // the source's last-write time. False when stopped or failed.
  bool CopyFile(const QString& FileName, const QString& DestName);

  // Copies one dBASE table file onto `DestName` (used as it stands), clearing
  // the table-flags byte (production index mark) in the copy; files shorter
  // than 29 bytes are copied unchanged.
  bool CopyDBFSIPO(const QString& FileName, const QString& DestName);

  // The files that were not copied in this VTCopy call.
  const QList<CopyFailure>& Failures() const { return m_failures; }
  int FilesCopied() const { return m_filesCopied; }

  // The dialog's fields. Counts are 64-bit so that totals past 2 GiB stay right.
  std::int64_t TBP = 0;  // kilobytes copied in this call (whole kilobytes per block)
  QString SC;            // the source folder as written, with its final separator
  bool Stoped = false;   // the person pressed Stop
  std::int64_t CC = 0;   // bytes copied in this call
  bool COPY_OK = false;  // the latest single-file copy completed
  QString LastSource;    // source handed to the latest single-file copy
  QString LastDest;      // destination handed to the latest single-file copy, as passed

 private:
  bool CopyBlocks(const QString& source, const QString& target, bool clearDbfFlags);
  void Fail(const QString& source, const QString& target, const QString& reason);
  bool PollStop();

  CopyProgress& m_progress;
  QList<CopyFailure> m_failures;
  int m_filesCopied = 0;
  bool m_destWrittenAsFolder = false;  // the destination ended with "\" or "/"
};

// Runs one copy with the host's progress display ("VT COPY"), then, when files
// were not copied, shows one error box listing them. True when every matching
// file was copied (or the person stopped the copy), false otherwise.
bool CopyWithProgress(Host& host, const QString& Source, const QString& Dest);

}  // namespace hyd
