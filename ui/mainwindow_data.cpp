// The main window's billing data: the first-start page shown instead of the
// tabs while the data cannot be used, the data section of "Nastavení", and the
// status bar's name of the data. Checks go through export/datacheck.h (the
// same as the verb "check"); a choice is saved into the alias file in use, or
// the per-user one ($XDG_CONFIG_HOME/hyd_to_ledgra/aliases.ini).
#include "mainwindow.h"

#include "checkresultview.h"
#include "datasourcesection.h"
#include "firststartpage.h"
#include "guihost.h"
#include "mainwindow_pages.h"

#include "db/demodata.h"
#include "export/datacheck.h"
#include "foundation/errors.h"
#include "foundation/userfolders.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hyd {

// Creates FirstStart, DataSection and DataSourceText, which ConnectDataHandlers, PrepareDataSource
// and ShowDataSource use, so it runs before them. The tabs move into a stack, the settings tab
// gains the data section inside a scroll area, and the status text gets a neighbour on its right.
void TFormExportHYDtoLedgra::BuildDataControls() {
  // The tabs and the first-start page take turns in the splitter's left place.
  PageStack = new QStackedWidget;
  // The stack takes over the tabs' minimum size, so the splitter cannot squeeze the left place
  // below what the tabs needed before.
  PageStack->setMinimumSize(PageControl1->minimumSize());
  // The stack takes the tabs' place while PageControl1 is still the splitter's child, so indexOf
  // finds it. Adding it to the stack first would reparent it out of the splitter.
  LayoutControl1->replaceWidget(LayoutControl1->indexOf(PageControl1), PageStack);
  PageStack->addWidget(PageControl1);
  FirstStart = new FirstStartPage;
  PageStack->addWidget(FirstStart);
  // The tabs show first; only ShowFirstStart brings the first-start page forward.
  PageStack->setCurrentWidget(PageControl1);
  LayoutControl1->setStretchFactor(LayoutControl1->indexOf(PageStack), 1);  // the replaced place keeps taking the room

  // "Nastavení" grows by the data section, so the page scrolls when the window is small.
  DataSection = new DataSourceSection;
  // The section is placed only when the settings page's layout is a vertical box.
  if (auto* settings = qobject_cast<QVBoxLayout*>(TabSheet3->layout())) {
    // The section takes the room the page's closing stretch kept free.
    if (settings->count() > 0 && settings->itemAt(settings->count() - 1)->spacerItem())
      delete settings->takeAt(settings->count() - 1);
    settings->addSpacing(8);
    // Stretch 1 gives the section the spare height once the closing stretch is gone.
    settings->addWidget(DataSection, 1);
  }
  // removeTab does not delete the page, so TabSheet3 survives to become the scroll area's content.
  // Its caption is kept for the new tab.
  const int index = PageControl1->indexOf(TabSheet3);
  const QString caption = PageControl1->tabText(index);
  PageControl1->removeTab(index);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("SettingsScroll"));
  // A resizable content widens with the viewport. The minimum height set below stops it shrinking
  // under its controls, so a short window scrolls instead.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The size hint is read after the data section joined the layout, so the minimum height includes
  // it.
  TabSheet3->setMinimumHeight(TabSheet3->sizeHint().height());
  scroll->setWidget(TabSheet3);
  // Inserting at the old index keeps the tab order, and with it the page numbers that ShowPage
  // takes.
  PageControl1->insertTab(index, scroll, caption);

  // The status row: what a long action does on the left, the data on the right.
  auto* statusRow = new QWidget(this);
  auto* row = new QHBoxLayout(statusRow);
  row->setContentsMargins(0, 0, 0, 0);
  layout()->replaceWidget(StatusText, statusRow);
  row->addWidget(StatusText, 1);
  DataSourceText = new QLabel(statusRow);
  DataSourceText->setObjectName(QStringLiteral("DataSourceText"));
  // The data's name can be selected and copied from the status bar.
  DataSourceText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(DataSourceText);
}

void TFormExportHYDtoLedgra::ConnectDataHandlers() {
  // Wraps a member function in a slot that runs it inside Guarded, so each of the six handlers
  // below goes through the same wrapper.
  auto guarded = [this](void (TFormExportHYDtoLedgra::*method)()) {
    return [this, method] { Guarded([this, method] { (this->*method)(); }); };
  };
  connect(FirstStart->ChooseParadox, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::FirstStartParadoxClick));
  connect(FirstStart->ChooseSqlite, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::FirstStartSqliteClick));
  connect(FirstStart->MakeDemo, &QPushButton::clicked, this, guarded(&TFormExportHYDtoLedgra::FirstStartDemoClick));
  connect(FirstStart->ButtonContinue, &QPushButton::clicked, this,
          guarded(&TFormExportHYDtoLedgra::FirstStartContinueClick));
  connect(DataSection, &DataSourceSection::CheckRequested, this, guarded(&TFormExportHYDtoLedgra::DataSectionCheck));
  connect(DataSection, &DataSourceSection::SaveRequested, this, guarded(&TFormExportHYDtoLedgra::DataSectionSave));
  // The section browses with the same ChooseDataPath as the first-start buttons, so
  // m_options.chooseDataPath replaces the dialogs in both places.
  DataSection->SetChooser([this](DataKind kind, const QString& current) { return ChooseDataPath(kind, current); });
}

// At creation: the alias file named by --aliases (one that cannot be read is
// told by the first-start page), the section's choice, the status bar.
void TFormExportHYDtoLedgra::PrepareDataSource() {
  // Without an alias file option nothing is loaded here. A load error is kept as text, and
  // ShowDataSource reports it before anything else.
  if (!m_options.aliasFile.isEmpty()) {
    try {
      TSession::Instance().LoadAliases(m_options.aliasFile);
    } catch (const Error& e) {
      m_aliasFileError = e.Message();
    }
  }
  DataSection->ShowChoice(CurrentChoice());
  DataSection->ShowAliasFile(AliasFileToWrite(m_options.aliasFile));
  ShowDataSource();
}

// An alias file error takes precedence. Only when there is none is BillingDataReachable consulted.
// Whatever problem remains lands in m_billingProblem, which ApplyFirstChoice reads, and in the
// tooltip, which is empty when all is well.
void TFormExportHYDtoLedgra::ShowDataSource() {
  QString problem = m_aliasFileError;
  if (problem.isEmpty()) BillingDataReachable(problem);
  m_billingProblem = problem;
  DataSourceText->setText(m_aliasFileError.isEmpty() ? DataSourceStatusText() : tr("HYD: not set up"));
  DataSourceText->setToolTip(problem);
}

bool TFormExportHYDtoLedgra::FirstStartShown() const { return PageStack->currentWidget() == FirstStart; }

void TFormExportHYDtoLedgra::ShowFirstStart(const QString& reason) {
  FirstStart->ShowReason(reason);
  PageStack->setCurrentWidget(FirstStart);
}

void TFormExportHYDtoLedgra::ShowTabs() { PageStack->setCurrentWidget(PageControl1); }

// Empty current paths start at the home folder. A cancelled Qt dialog returns an empty string,
// which every caller treats as no choice.
QString TFormExportHYDtoLedgra::ChooseDataPath(DataKind kind, const QString& current) {
  if (m_options.chooseDataPath) return m_options.chooseDataPath(kind, current);
  const QString start = current.isEmpty() ? QDir::homePath() : current;
  if (kind == DataKind::Paradox) return QFileDialog::getExistingDirectory(this, tr("Folder of Paradox tables"), start);
  return QFileDialog::getOpenFileName(this, tr("SQLite database file"), start,
                                      tr("SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)"));
}

// The choice is checked against the aliases merged with it before anything is saved. Unusable data
// leave the alias file untouched and hide Continue. Usable data are saved, the earlier load error
// is dropped, and the section and status bar are refreshed.
void TFormExportHYDtoLedgra::ApplyFirstChoice(const DataSourceChoice& choice) {
  BusyCursor busy;
  if (choice.scratchFolder == DefaultScratchFolder()) QDir().mkpath(choice.scratchFolder);  // our own folder
  const QString aliasFile = AliasFileToWrite(m_options.aliasFile);
  const DataCheckResult result = CheckData(AliasesWithChoice(choice), aliasFile);
  FirstStart->Result->show();
  FirstStart->Result->ShowResult(result);
  if (!result.dataUsable) {
    FirstStart->Outcome->setText(tr("These data cannot be used (see above); nothing was saved. Choose again."));
    FirstStart->ButtonContinue->hide();
    return;
  }
  SaveChoice(choice, aliasFile);
  m_aliasFileError.clear();
  FirstStart->ShowReason(QString());
  DataSection->ShowChoice(CurrentChoice());
  DataSection->ShowAliasFile(aliasFile);
  ShowDataSource();
  // If the saved data still show a problem, the first-start page stays up with that problem as its
  // reason, and Continue is not offered.
  if (!m_billingProblem.isEmpty()) return ShowFirstStart(m_billingProblem);
  TabSheet1Enter();
  FirstStart->Outcome->setText(tr("Saved into %1. %2").arg(aliasFile, LabelInfoEport->text()));
  // Continue becomes the default button, so Enter moves on to the tabs.
  FirstStart->ButtonContinue->show();
  FirstStart->ButtonContinue->setDefault(true);
}

void TFormExportHYDtoLedgra::FirstStartParadoxClick() {
  const QString folder = ChooseDataPath(DataKind::Paradox, QString());
  if (folder.isEmpty()) return;
  ApplyFirstChoice({DataKind::Paradox, folder, 0, DefaultScratchFolder()});
}

void TFormExportHYDtoLedgra::FirstStartSqliteClick() {
  const QString file = ChooseDataPath(DataKind::Sqlite, QString());
  if (file.isEmpty()) return;
  ApplyFirstChoice({DataKind::Sqlite, file, 0, DefaultScratchFolder()});
}

// The demo database and an empty HYD-TEMP.db go into the default scratch folder. That folder then
// serves as both the SQLite path's folder and the scratch folder.
void TFormExportHYDtoLedgra::FirstStartDemoClick() {
  const QString folder = DefaultScratchFolder();
  {
    BusyCursor busy;
    StatusText->setText(tr("Writing the demo data…"));
    // Repaint now, because writing the demo data holds the thread before the event loop could
    // paint.
    StatusText->repaint();
    WriteDemoDatabase(folder + QStringLiteral("/HYD.db"), DemoDataOptions{});
    EnsureDatabaseFile(folder + QStringLiteral("/HYD-TEMP.db"));
    StatusText->clear();
  }
  // The busy cursor's scope has ended; ApplyFirstChoice sets its own.
  ApplyFirstChoice({DataKind::Sqlite, folder + QStringLiteral("/HYD.db"), 0, folder});
}

void TFormExportHYDtoLedgra::FirstStartContinueClick() {
  ShowTabs();
  ShowPage(0);
}

// Checks the section's current choice without saving anything.
void TFormExportHYDtoLedgra::DataSectionCheck() {
  BusyCursor busy;
  const DataSourceChoice choice = DataSection->Choice();
  DataSection->Result->ShowResult(CheckData(AliasesWithChoice(choice), AliasFileToWrite(m_options.aliasFile)));
}

// Unlike the first-start path, this saves before any check. The result shown comes from
// CheckSessionData on the data as now saved.
void TFormExportHYDtoLedgra::DataSectionSave() {
  BusyCursor busy;
  const DataSourceChoice choice = DataSection->Choice();
  const QString aliasFile = AliasFileToWrite(m_options.aliasFile);
  SaveChoice(choice, aliasFile);
  m_aliasFileError.clear();
  DataSection->ShowAliasFile(aliasFile);
  DataSection->Result->ShowResult(CheckSessionData());
  ShowDataSource();
  StatusText->setText(tr("The billing data were saved into %1.").arg(aliasFile));
}

}  // namespace hyd
