// The "VT COPY" dialog: shows the current source and destination, the progress
// of the current file, the running total and the progress over all files, and
// offers Stop. It lives for one copy; the GUI host hands it out as the
// CopyProgress of Host::BeginCopyProgress (CreateVTCopyProgress).
#pragma once

#include "foundation/host.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace hyd {

class TFormVTcopy : public QDialog {
  Q_OBJECT

 public:
  explicit TFormVTcopy(QWidget* parent = nullptr);
  ~TFormVTcopy() override;

  // The dialog while a copy shows it; nullptr otherwise.
  static TFormVTcopy* Instance();

  // Stop: the copy ends after its current block.
  void Button1Click();

  // Display steps, called by the progress adapter.
  void ShowScanning(const QString& source);
  void ShowTotals(std::int64_t totalBytes);
  void ShowFile(const QString& source, const QString& target, std::int64_t size);
  void ShowAdvance(std::int64_t fileBytes, std::int64_t totalBytes);

  bool Stoped = false;

  // Controls, named as on the form.
  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* LZdroj = nullptr;
  QLabel* LCil = nullptr;
  QLabel* Label5 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* LCC = nullptr;
  QPushButton* Button1 = nullptr;
  QSlider* TrackBar1 = nullptr;

 protected:
  // Closing the window or pressing Esc during a copy means Stop.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void SetPathLabel(QLabel* label, const QString& path);
};

// Creates and shows the dialog (application-modal, so that nothing else can be
// started while the copy lets input through) and returns it as the progress of
// one copy; the dialog closes when the returned object is destroyed.
std::unique_ptr<CopyProgress> CreateVTCopyProgress(const QString& caption = QStringLiteral("VT COPY"),
                                                   QWidget* parent = nullptr);

}  // namespace hyd
