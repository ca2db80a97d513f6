// Test doubles for the copy with progress: a progress display that records
// what it was told and can ask for Stop after a given number of blocks, and a
// host that records its boxes and hands out such a display.
#pragma once

#include "foundation/host.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace hyd::test {

struct RecordingProgress : CopyProgress {
  int totalsCalls = 0;
  int totalFiles = -1;
  std::int64_t totalBytes = -1;
  QStringList scanned;
  QStringList begunSources;
  QStringList begunTargets;
  QList<std::pair<std::int64_t, std::int64_t>> advances;  // (file bytes, total bytes)
  int stopAfterAdvances = -1;                            // Stop once this many blocks were reported
  std::function<void()> onTotals;                        // runs between the size pass and the copy pass

  void SetTotals(int fileCount, std::int64_t bytes) override {
    ++totalsCalls;
    totalFiles = fileCount;
    totalBytes = bytes;
    if (onTotals) onTotals();
  }
  void BeginFile(const QString& source, const QString& target, std::int64_t) override {
    begunSources << source;
    begunTargets << target;
  }
  void Advance(std::int64_t fileBytes, std::int64_t total) override { advances.append({fileBytes, total}); }
  bool StopRequested() override { return stopAfterAdvances >= 0 && advances.size() >= stopAfterAdvances; }
  void ScanningFile(const QString& source) override { scanned << source; }
};

// Hands the calls on to a progress the test keeps.
struct ForwardingProgress : CopyProgress {
  explicit ForwardingProgress(CopyProgress& to) : target(to) {}
  CopyProgress& target;
  void SetTotals(int n, std::int64_t b) override { target.SetTotals(n, b); }
  void BeginFile(const QString& s, const QString& t, std::int64_t z) override { target.BeginFile(s, t, z); }
  void Advance(std::int64_t f, std::int64_t t) override { target.Advance(f, t); }
  bool StopRequested() override { return target.StopRequested(); }
  void ScanningFile(const QString& s) override { target.ScanningFile(s); }
};

struct RecordingHost : Host {
  QStringList informations;
  QStringList errors;
  QStringList copyCaptions;
  RecordingProgress progress;
  // When set, makes the progress of each copy (the widget test hands out the dialog).
  std::function<std::unique_ptr<CopyProgress>(const QString&)> progressFactory;

  void ShowInformation(const QString& text) override { informations << text; }
  void ShowError(const QString& text) override { errors << text; }
  Answer Ask(const QString&, bool) override { return Answer::Yes; }
  bool ShowParameterForm(ParameterForm&) override { return true; }
  std::unique_ptr<CopyProgress> BeginCopyProgress(const QString& caption) override {
    copyCaptions << caption;
    if (progressFactory) return progressFactory(caption);
    return std::make_unique<ForwardingProgress>(progress);
  }
  void ProcessEvents() override {}
  bool OpenDocument(const QString&) override { return false; }
  bool StartViewer(const QString&, const QStringList&) override { return false; }
};

inline QByteArray Pattern(int size, char seed = 1) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) & 0xff);
  return bytes;
}

inline void SetLastWrite(const QString& path, const QDateTime& when) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(when, QFileDevice::FileModificationTime))
    throw std::runtime_error("cannot set the time of " + path.toStdString());
}

}  // namespace hyd::test
