// The main window's pages and their layouts.
#include "mainwindow_pages.h"

#include "ui/grid/grid.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hyd {

namespace {

// Every page uses this vertical layout with 6-pixel margins and spacing. SettingsPage widens the
// margins afterwards.
QVBoxLayout* PageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  return layout;
}

// Starts at 0 of 1 so the bar shows empty, not busy. The text is hidden and the height fixed at 16
// pixels.
QProgressBar* ExportProgressBar(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 1);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setFixedHeight(16);
  return bar;
}

// A text page that never wraps, with both scroll bars when needed.
QPlainTextEdit* TextPane(QWidget* parent, bool readOnly) {
  auto* text = new QPlainTextEdit(parent);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  text->setReadOnly(readOnly);
  // Read-only text still lets the person select it, with the mouse or the keys, and copy it.
  if (readOnly) text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Uses the system's fixed-pitch font, one point larger than the parent's but never below 8. For
  // example, a 9-point parent gives 10 points. A parent sized in pixels reports -1, which gives 8.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(std::max(8, parent->font().pointSize() + 1));
  text->setFont(fixed);
  return text;
}

// Draws three 2.4-pixel dots at x 2.5, 6.7 and 10.9, low on a transparent 16×16 pixmap, so they
// read as an ellipsis in the given colour.
QIcon EllipsisIcon(const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  for (int i = 0; i < 3; ++i) painter.drawEllipse(QRectF(2.5 + i * 4.2, 9.5, 2.4, 2.4));
  return QIcon(pixmap);
}

}  // namespace

// The period list takes all spare height. Below it sit the progress bar and the export button, and
// the button starts disabled.
PeriodPage::PeriodPage(QWidget* parent) : QWidget(parent) {
  QVBoxLayout* layout = PageLayout(this);
  LabelInfoEport = new QLabel(QStringLiteral("Doklady dle období"), this);
  QFont bold = LabelInfoEport->font();
  bold.setBold(true);
  LabelInfoEport->setFont(bold);
  layout->addWidget(LabelInfoEport);

  GridOptions options;
  options.columnAutoWidth = true;
  cxGrid1 = new DataGrid(options, this);
  cxGrid1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
  layout->addWidget(cxGrid1, 1);

  auto* bottom = new QHBoxLayout;
  ProgressBar1 = ExportProgressBar(this);
  ButtonVyexportotvat = new QPushButton(QStringLiteral("Vyexportovat"), this);
  ButtonVyexportotvat->setEnabled(false);
  ButtonVyexportotvat->setMinimumWidth(110);
  bottom->addWidget(ProgressBar1, 1);
  bottom->addWidget(ButtonVyexportotvat);
  layout->addLayout(bottom);
}

// The hand-over list allows single-cell selection, so the focused column decides which field a
// double-click repeats.
HandOverPage::HandOverPage(QWidget* parent) : QWidget(parent) {
  QVBoxLayout* layout = PageLayout(this);
  Label1 = new QLabel(
      QStringLiteral("Dvojklik spustí opakovaný export dávky (na trasport za trasport, na odesláno za odesláno, na "
                     "období za období)"),
      this);
  Label1->setWordWrap(true);
  layout->addWidget(Label1);

  GridOptions options;
  options.columnAutoWidth = true;
  options.cellSelection = true;
  cxGrid = new DataGrid(options, this);
  cxGrid->setObjectName(QStringLiteral("cxGridDBTableView1"));
  layout->addWidget(cxGrid, 1);

  ProgressBar2 = ExportProgressBar(this);
  layout->addWidget(ProgressBar2);
}

// The page ends with a stretch that keeps its controls at the top. Whoever adds controls below it
// can take that last item out.
SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
  QVBoxLayout* layout = PageLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  Label2 = new QLabel(QStringLiteral("Kam uložit export:"), this);
  layout->addWidget(Label2);

  // The path starts filled in; the placeholder shows only once the text is cleared.
  cxButtonEditKamUlozitExport = new QLineEdit(QStringLiteral("C:\\export.csv"), this);
  cxButtonEditKamUlozitExport->setPlaceholderText(QStringLiteral("Kam uložit export"));
  // The trailing "…" action is drawn in the palette's window-text colour as it stands at
  // construction. It is kept in EllipsisButton so its trigger can be connected.
  EllipsisButton = cxButtonEditKamUlozitExport->addAction(EllipsisIcon(palette().color(QPalette::WindowText)),
                                                         QLineEdit::TrailingPosition);
  EllipsisButton->setToolTip(QStringLiteral("…"));
  Label2->setBuddy(cxButtonEditKamUlozitExport);
  layout->addWidget(cxButtonEditKamUlozitExport);

  layout->addSpacing(6);
  CheckBoxPridatDatum = new QCheckBox(QStringLiteral("Přidat datum a čas exportu za název exportu"), this);
  layout->addWidget(CheckBoxPridatDatum);
  layout->addStretch(1);
}

ExportTextPage::ExportTextPage(QWidget* parent) : QWidget(parent) {
  QVBoxLayout* layout = PageLayout(this);
  // Read-only, and without undo steps: the text shows the records, the file
  // holds them ("Uložit jako" saves the file's bytes, not this text).
  ME = TextPane(this, true);
  ME->setUndoRedoEnabled(false);
  // This text stands until WalkStarted clears the page for a run's records.
  ME->setPlainText(QStringLiteral("Export is empty"));
  layout->addWidget(ME, 1);
  auto* bottom = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Uložit jako"), this);
  Button1->setMinimumWidth(110);
  Button1->setEnabled(false);  // until an export has made a file to save
  bottom->addStretch(1);
  bottom->addWidget(Button1);
  layout->addLayout(bottom);
}

// The script pane is editable. RunExport splits it into lines and writes it back only when the run
// changed them.
ScriptPage::ScriptPage(QWidget* parent) : QWidget(parent) {
  QVBoxLayout* layout = PageLayout(this);
  Memo2 = TextPane(this, false);
  layout->addWidget(Memo2, 1);
}

// The browse grid lets the person reorder columns.
BrowsePage::BrowsePage(QWidget* parent) : QWidget(parent) {
  QVBoxLayout* layout = PageLayout(this);
  GridOptions options;
  options.columnsMovable = true;
  cxGrid2 = new DataGrid(options, this);
  cxGrid2->setObjectName(QStringLiteral("cxGrid2DBTableView1"));
  cxGrid2->SetAutoColumns();
  layout->addWidget(cxGrid2, 1);
}

// The log is read-only but selectable. Log and LogAdded append to it, and WalkStarted clears it at
// each run.
LogPage::LogPage(QWidget* parent) : QWidget(parent) {
  QVBoxLayout* layout = PageLayout(this);
  L = TextPane(this, true);
  layout->addWidget(L, 1);
}

}  // namespace hyd
