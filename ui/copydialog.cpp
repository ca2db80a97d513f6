// The "VT COPY" dialog and its CopyProgress adapter.
#include "copydialog.h"

#include "fileutil/filecopy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <algorithm>
#include <limits>

namespace hyd {

namespace {

// The dialog currently alive, set by the constructor and cleared by its destructor, so Instance()
// returns nullptr when none exists; a newer dialog takes over the slot.
TFormVTcopy* g_instance = nullptr;

// Together these bound the path labels: SetPathLabel elides paths to 402 − 83 = 319 pixels,
// keeping them clear of the Stop button.
constexpr int kPathLabelX = 83;
constexpr int kPathLabelRight = 402;  // left of the Stop button

// Byte counts are 64-bit but the widgets take int, so values are clamped to 0..INT_MAX; a negative
// count shows as 0, and KiB totals beyond about 2 TiB saturate.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// adjustSize sizes the label to its text, since the dialog places its widgets by absolute position
// without a layout.
QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  label->adjustSize();
  return label;
}

// The adapter that the copy reports to.
class FormProgress final : public CopyProgress {
 public:
  // The dialog is centred on the parent's screen, or on the primary screen when there is no
  // parent; processEvents lets it paint before the copy's first blocking step.
  FormProgress(const QString& caption, QWidget* parent) : m_form(new TFormVTcopy(parent)) {
    if (!caption.isEmpty()) m_form->setWindowTitle(caption);
    m_form->setWindowModality(Qt::ApplicationModal);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
      m_form->move(screen->availableGeometry().center() - m_form->rect().center());
    m_form->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) m_form->raise();
    QCoreApplication::processEvents();
  }
  // Deleting the form also clears the global instance through the dialog's destructor.
  ~FormProgress() override {
    m_form->hide();
    delete m_form;
  }

  // The file count is not shown; only the byte total sets the overall slider.
  void SetTotals(int, std::int64_t totalBytes) override { m_form->ShowTotals(totalBytes); }
  void BeginFile(const QString& source, const QString& target, std::int64_t size) override {
    m_form->ShowFile(source, target, size);
  }
  void Advance(std::int64_t fileBytes, std::int64_t totalBytes) override {
    m_form->ShowAdvance(fileBytes, totalBytes);
  }
  void ScanningFile(const QString& source) override { m_form->ShowScanning(source); }

  // Input is let through at most every few milliseconds, so that a fast copy
  // of many small blocks is not slowed down by the event loop.
  bool StopRequested() override {
    // The first call always processes events because the timer starts invalid; after that, polled
    // every millisecond, events run about once per 20 calls.
    if (!m_pumped.isValid() || m_pumped.elapsed() >= 20) {
      QCoreApplication::processEvents();
      m_pumped.start();
    }
    // The flag set by Stop, by closing or by Esc is never reset, so one dialog serves one copy.
    return m_form->Stoped;
  }

 private:
  TFormVTcopy* m_form;
  QElapsedTimer m_pumped;
};

}  // namespace

TFormVTcopy::TFormVTcopy(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormVTcopy"));
  setWindowTitle(QStringLiteral("VT COPY"));
  setFixedSize(515, 200);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(16);
  setFont(font);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Bevel1->setGeometry(12, 13, 490, 69);

  Label1 = MakeLabel(this, QStringLiteral("Zdroj :"), 22, 22);
  Label2 = MakeLabel(this, QStringLiteral("Cíl .... :"), 22, 53);
  LZdroj = MakeLabel(this, QStringLiteral("*.*"), kPathLabelX, 23);
  LCil = MakeLabel(this, QStringLiteral("*.*"), kPathLabelX, 53);
  LZdroj->setObjectName(QStringLiteral("LZdroj"));
  LCil->setObjectName(QStringLiteral("LCil"));
  Label5 = MakeLabel(this, QStringLiteral("Cílový soubor"), 212, 83);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(12, 108, 490, 20);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);

  Label3 = MakeLabel(this, QStringLiteral("0%"), 12, 134);
  Label4 = MakeLabel(this, QStringLiteral("100%"), 463, 134);
  // Keeps the "100%" label at least 4 pixels inside the 515-pixel width when a wider font would
  // push it past the edge.
  Label4->move(std::min(463, width() - 4 - Label4->width()), 134);
  Label6 = MakeLabel(this, QStringLiteral("Celkově zkopírováno"), 140, 137);
  LCC = MakeLabel(this, QStringLiteral("0 Kb"), 293, 137);
  LCC->setObjectName(QStringLiteral("LCC"));
  // A substitute font wider than the original must not run the caption into the total.
  LCC->move(std::max(293, Label6->geometry().right() + 8), 137);

  Button1 = new QPushButton(QStringLiteral("Stop"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(410, 32, 75, 33);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setGeometry(5, 157, 504, 40);
  TrackBar1->setPageStep(4);
  TrackBar1->setFocusPolicy(Qt::NoFocus);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setRange(0, 0);
  TrackBar1->setAttribute(Qt::WA_TransparentForMouseEvents);  // a display, not a control

  g_instance = this;
}

TFormVTcopy::~TFormVTcopy() {
  if (g_instance == this) g_instance = nullptr;
}

TFormVTcopy* TFormVTcopy::Instance() { return g_instance; }

void TFormVTcopy::Button1Click() { Stoped = true; }

// The close is refused, so the dialog stays up until the copy stops and the adapter's destructor
// hides and deletes it.
void TFormVTcopy::closeEvent(QCloseEvent* event) {
  Button1Click();
  event->ignore();
}

// Esc only requests Stop; QDialog's default reject would hide the dialog during the copy.
void TFormVTcopy::reject() { Button1Click(); }

void TFormVTcopy::SetPathLabel(QLabel* label, const QString& path) {
  const int room = kPathLabelRight - kPathLabelX;
  // ElideMiddle keeps both the start of a long path and the file name at its end, while the
  // tooltip holds the whole path.
  label->setText(label->fontMetrics().elidedText(path, Qt::ElideMiddle, room));
  label->setToolTip(path);
  label->adjustSize();
}

void TFormVTcopy::ShowScanning(const QString& source) { SetPathLabel(LZdroj, source); }

void TFormVTcopy::ShowTotals(std::int64_t totalBytes) {
  // The overall slider counts in KiB; a 10 MiB total gives the range 0..10240 with a tick every
  // 102 KiB, while a total under 100 KiB puts a tick on every step.
  const int total = ClampToInt(totalBytes / 1024);
  TrackBar1->setRange(0, total);
  TrackBar1->setTickInterval(std::max(1, total / 100));
  TrackBar1->setValue(0);
}

void TFormVTcopy::ShowFile(const QString& source, const QString& target, std::int64_t size) {
  SetPathLabel(LZdroj, source);
  SetPathLabel(LCil, target);
  // The minimum of 1 keeps the range non-empty for files of zero size or under 1 KiB, which a 0..0
  // range would otherwise turn into a busy indicator.
  ProgressBar1->setRange(0, std::max(1, ClampToInt(size / 1024)));
  ProgressBar1->setValue(0);
}

void TFormVTcopy::ShowAdvance(std::int64_t fileBytes, std::int64_t totalBytes) {
  // Both values are capped at their current maximum, so counts beyond the announced sizes hold the
  // bars at full.
  ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ClampToInt(fileBytes / 1024)));
  TrackBar1->setValue(std::min(TrackBar1->maximum(), ClampToInt(totalBytes / 1024)));
  LCC->setText(CopyTotalText(totalBytes));
  // Sized again because the total's text grows longer as the copy advances.
  LCC->adjustSize();
}

std::unique_ptr<CopyProgress> CreateVTCopyProgress(const QString& caption, QWidget* parent) {
  return std::make_unique<FormProgress>(caption, parent);
}

}  // namespace hyd
