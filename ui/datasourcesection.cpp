// The billing-data section of "Nastavení".
#include "datasourcesection.h"

#include "checkresultview.h"

#include "db/aliasprobe.h"
#include "db/paradox.h"
#include "export/datacheck.h"
#include "foundation/errors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hyd {

namespace {

// How many names the section lists (the verdict reads kNameSampleSize).
constexpr int kNamesShown = 8;

// Gives a readable name to each code page number for the combo box; an unlisted number yields an
// empty name, so its entry shows only the number followed by a dash.
QString CodePageName(int codePage) {
  switch (codePage) {
    case 437: return DataSourceSection::tr("DOS US");
    case 737: return DataSourceSection::tr("DOS Greek");
    case 775: return DataSourceSection::tr("DOS Baltic");
    case 850: return DataSourceSection::tr("DOS Western European");
    case 852: return DataSourceSection::tr("DOS Central European");
    case 855: return DataSourceSection::tr("DOS Cyrillic");
    case 857: return DataSourceSection::tr("DOS Turkish");
    case 860: return DataSourceSection::tr("DOS Portuguese");
    case 861: return DataSourceSection::tr("DOS Icelandic");
    case 862: return DataSourceSection::tr("DOS Hebrew");
    case 863: return DataSourceSection::tr("DOS French Canadian");
    case 865: return DataSourceSection::tr("DOS Nordic");
    case 866: return DataSourceSection::tr("DOS Russian");
    case 869: return DataSourceSection::tr("DOS Greek 2");
    case 874: return DataSourceSection::tr("Thai");
    case 932: return DataSourceSection::tr("Japanese");
    case 936: return DataSourceSection::tr("Chinese (simplified)");
    case 949: return DataSourceSection::tr("Korean");
    case 950: return DataSourceSection::tr("Chinese (traditional)");
    case 1051: return DataSourceSection::tr("HP Roman-8");
    case 1250: return DataSourceSection::tr("Windows Central European");
    case 1251: return DataSourceSection::tr("Windows Cyrillic");
    case 1252: return DataSourceSection::tr("Windows Western European");
    case 1253: return DataSourceSection::tr("Windows Greek");
    case 1254: return DataSourceSection::tr("Windows Turkish");
    case 1255: return DataSourceSection::tr("Windows Hebrew");
    case 1256: return DataSourceSection::tr("Windows Arabic");
    case 1257: return DataSourceSection::tr("Windows Baltic");
    case 1258: return DataSourceSection::tr("Windows Vietnamese");
    default: return {};
  }
}

// share is a fraction from 0 to 1; for example 0.874 rounds to 87 and gives "87 %".
QString Percent(double share) { return QString::number(qRound(share * 100)) + QStringLiteral(" %"); }

}  // namespace

DataSourceSection::DataSourceSection(QWidget* parent) : QGroupBox(tr("Billing data (HYD)"), parent) {
  setObjectName(QStringLiteral("DataSourceSection"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

  auto* kinds = new QHBoxLayout;
  ParadoxKind = new QRadioButton(tr("Folder of Paradox tables"), this);
  SqliteKind = new QRadioButton(tr("SQLite database file"), this);
  // The group makes the two radio buttons exclusive and is the one source of buttonToggled for
  // KindChanged.
  m_kinds = new QButtonGroup(this);
  m_kinds->addButton(ParadoxKind);
  m_kinds->addButton(SqliteKind);
  // Checked before the signals are connected at the end of the constructor, so this triggers no
  // refresh.
  ParadoxKind->setChecked(true);
  kinds->addWidget(ParadoxKind);
  kinds->addWidget(SqliteKind);
  kinds->addStretch(1);
  form->addRow(tr("Kind:"), kinds);

  auto* where = new QHBoxLayout;
  PathEdit = new QLineEdit(this);
  PathEdit->setObjectName(QStringLiteral("DataPathEdit"));
  ChoosePath = new QPushButton(tr("Choose…"), this);
  where->addWidget(PathEdit, 1);
  where->addWidget(ChoosePath);
  form->addRow(tr("Location:"), where);

  CodePageBox = new QComboBox(this);
  CodePageBox->setObjectName(QStringLiteral("CodePageBox"));
  // Item data is the code page number; 0 means taking it from the table headers, which Choice and
  // SelectCodePage rely on, and RefreshSample later rewrites this item's text with the header's
  // actual value.
  CodePageBox->addItem(tr("From the table headers"), 0);
  for (int codePage : paradox::KnownCodePages())
    CodePageBox->addItem(QStringLiteral("%1 – %2").arg(codePage).arg(CodePageName(codePage)), codePage);
  form->addRow(tr("Code page:"), CodePageBox);

  NameSample = new QListWidget(this);
  NameSample->setObjectName(QStringLiteral("NameSample"));
  // The height fits half of kNamesShown text lines plus a margin; with top-to-bottom flow and
  // wrapping, eight names fill two columns of four.
  NameSample->setFixedHeight(NameSample->fontMetrics().height() * (kNamesShown / 2) + 10);
  NameSample->setFlow(QListView::TopToBottom);
  NameSample->setWrapping(true);
  NameSample->setResizeMode(QListView::Adjust);
  NameSample->setSelectionMode(QAbstractItemView::NoSelection);
  SampleVerdict = new QLabel(this);
  SampleVerdict->setObjectName(QStringLiteral("SampleVerdict"));
  SampleVerdict->setWordWrap(true);
  auto* sample = new QVBoxLayout;
  sample->addWidget(NameSample);
  sample->addWidget(SampleVerdict);
  form->addRow(tr("Customers (ADRESAR):"), sample);

  auto* scratch = new QHBoxLayout;
  ScratchEdit = new QLineEdit(this);
  ScratchEdit->setObjectName(QStringLiteral("ScratchEdit"));
  ScratchEdit->setToolTip(tr("The folder of the scratch database HYD-TEMP.db, rebuilt by every export"));
  ChooseScratch = new QPushButton(tr("Choose…"), this);
  scratch->addWidget(ScratchEdit, 1);
  scratch->addWidget(ChooseScratch);
  form->addRow(tr("Scratch location:"), scratch);
  layout->addLayout(form);

  auto* buttons = new QHBoxLayout;
  ButtonVyzkouset = new QPushButton(tr("Test"), this);
  ButtonVyzkouset->setObjectName(QStringLiteral("ButtonVyzkouset"));
  ButtonVyzkouset->setToolTip(tr("Checks the data chosen here without saving them"));
  ButtonSave = new QPushButton(tr("Save"), this);
  ButtonSave->setObjectName(QStringLiteral("ButtonSaveData"));
  AliasFileLabel = new QLabel(this);
  AliasFileLabel->setObjectName(QStringLiteral("AliasFileLabel"));
  AliasFileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  buttons->addWidget(ButtonVyzkouset);
  buttons->addWidget(ButtonSave);
  buttons->addWidget(AliasFileLabel, 1);
  layout->addLayout(buttons);

  Result = new CheckResultView(this);
  Result->setMinimumHeight(160);
  layout->addWidget(Result, 1);

  // buttonToggled fires for both the button turned off and the one turned on; reacting only to the
  // one turned on runs KindChanged once per switch.
  connect(m_kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
    if (on) KindChanged();
  });
  connect(ChoosePath, &QPushButton::clicked, this, &DataSourceSection::ChoosePathClicked);
  connect(ChooseScratch, &QPushButton::clicked, this, &DataSourceSection::ChooseScratchClicked);
  // The data are probed when editing finishes, not on every keystroke, since each refresh opens
  // the tables.
  connect(PathEdit, &QLineEdit::editingFinished, this, &DataSourceSection::RefreshSample);
  // m_filling suppresses refreshes while ShowChoice sets the widgets; ShowChoice then does a
  // single refresh at its end.
  connect(CodePageBox, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_filling) RefreshSample();
  });
  connect(ButtonVyzkouset, &QPushButton::clicked, this, &DataSourceSection::CheckRequested);
  connect(ButtonSave, &QPushButton::clicked, this, &DataSourceSection::SaveRequested);
}

void DataSourceSection::ShowChoice(const DataSourceChoice& choice) {
  m_filling = true;
  (choice.kind == DataKind::Paradox ? ParadoxKind : SqliteKind)->setChecked(true);
  PathEdit->setText(choice.path);
  ScratchEdit->setText(choice.scratchFolder);
  SelectCodePage(choice.codePage);
  m_filling = false;
  // The previous check's table belongs to the earlier choice and is cleared.
  Result->Clear();
  RefreshSample();
}

DataSourceChoice DataSourceSection::Choice() const {
  DataSourceChoice choice;
  choice.kind = SqliteKind->isChecked() ? DataKind::Sqlite : DataKind::Paradox;
  choice.path = PathEdit->text().trimmed();
  // SQLite text needs no code page, so 0 is stored for it whatever the box shows.
  choice.codePage = choice.kind == DataKind::Paradox ? CodePageBox->currentData().toInt() : 0;
  choice.scratchFolder = ScratchEdit->text().trimmed();
  // An empty scratch field falls back to DefaultScratchFolder instead of being saved empty.
  if (choice.scratchFolder.isEmpty()) choice.scratchFolder = DefaultScratchFolder();
  return choice;
}

void DataSourceSection::ShowAliasFile(const QString& file) {
  AliasFileLabel->setText(tr("Saves into %1").arg(file));
}

void DataSourceSection::SelectCodePage(int codePage) {
  // A code page that is not in the list makes findData return -1, and the header entry at index 0
  // is selected instead.
  const int index = CodePageBox->findData(codePage);
  CodePageBox->setCurrentIndex(index < 0 ? 0 : index);
}

void DataSourceSection::KindChanged() {
  const bool paradox = ParadoxKind->isChecked();
  CodePageBox->setEnabled(paradox);
  PathEdit->setPlaceholderText(paradox ? tr("the folder of PROSALDO.DB, ADRESAR.DB, ...") : tr("the file HYD.db"));
  if (!m_filling) RefreshSample();
}

void DataSourceSection::ChoosePathClicked() {
  if (!m_chooser) return;
  // Without a chooser the button does nothing, and an empty answer leaves the path as it was.
  const QString chosen = m_chooser(SqliteKind->isChecked() ? DataKind::Sqlite : DataKind::Paradox, PathEdit->text());
  if (chosen.isEmpty()) return;
  PathEdit->setText(chosen);
  SelectCodePage(0);  // new tables: their own headers first
  RefreshSample();
}

void DataSourceSection::ChooseScratchClicked() {
  if (!m_chooser) return;
  // The chooser is asked with the Paradox kind, the kind whose location is a folder, since the
  // scratch location is a folder.
  const QString chosen = m_chooser(DataKind::Paradox, ScratchEdit->text());
  if (!chosen.isEmpty()) ScratchEdit->setText(chosen);
}

void DataSourceSection::RefreshSample() {
  NameSample->clear();
  SampleVerdict->clear();
  const DataSourceChoice choice = Choice();
  const bool paradox = choice.kind == DataKind::Paradox;
  // Enabling here as well covers ShowChoice when the kind button was already checked, so no toggle
  // reached KindChanged.
  CodePageBox->setEnabled(paradox);
  if (choice.path.isEmpty()) return;
  try {
    // Only the first alias of the choice is probed, and ADRESAR is looked for there.
    const AliasProbe probe(choice.Aliases().front());
    if (!probe.Reachable()) {
      SampleVerdict->setText(probe.Problem());
      return;
    }
    const std::optional<ProbedTable> customers = probe.Table(QStringLiteral("ADRESAR"));
    if (!customers) {
      SampleVerdict->setText(tr("No table ADRESAR here: no customer names to show."));
      return;
    }
    // The header's code page is remembered and shown in item 0, so "from the table headers" names
    // the page it stands for; 0 means the header gives none.
    m_headerCodePage = customers->codePage;
    CodePageBox->setItemText(0, m_headerCodePage ? tr("From the table headers (%1)").arg(m_headerCodePage)
                                                 : tr("From the table headers (none given)"));
    // An explicit choice wins over the header: choosing 1250 reads with 1250 even when the header
    // says 852, while the header entry reads with 852.
    const int inUse = choice.codePage != 0 ? choice.codePage : m_headerCodePage;
    // For SQLite inUse may be 0 and the sample is still read, because its text is Unicode.
    if (paradox && inUse == 0) {
      SampleVerdict->setText(tr("The header of ADRESAR gives no code page: choose one."));
      return;
    }
    // kNameSampleSize names are read for the statistics, but only the first kNamesShown of them
    // are listed.
    const QStringList names = probe.TextSample(QStringLiteral("ADRESAR"), QStringLiteral("Nazev"), kNameSampleSize, inUse);
    for (const QString& name : names.mid(0, kNamesShown)) NameSample->addItem(name);
    if (!paradox) {
      SampleVerdict->setText(tr("SQLite keeps text as Unicode: no code page applies."));
      return;
    }
    // share is the fraction of the sampled names that read as Czech or Latin letters in code page
    // inUse.
    const CodePageReading reading = ReadingOf(inUse, names);
    QString verdict = tr("%1 of %n name(s) read as Czech or Latin letters in code page %2.", nullptr,
                         static_cast<int>(names.size()))
                          .arg(Percent(reading.share))
                          .arg(inUse);
    // The same sample is read in each code page and the front entry is taken as the best reading;
    // it is mentioned only when it is a different page that reads strictly more of the names.
    const std::vector<CodePageReading> readings =
        probe.ReadInEachCodePage(QStringLiteral("ADRESAR"), QStringLiteral("Nazev"), kNameSampleSize);
    if (!readings.empty() && readings.front().codePage != inUse && readings.front().share > reading.share)
      verdict += QLatin1Char(' ') + tr("Code page %1 reads %2 of them.").arg(readings.front().codePage).arg(Percent(readings.front().share));
    SampleVerdict->setText(verdict);
  } catch (const Error& e) {
    SampleVerdict->setText(e.Message());
  }
}

}  // namespace hyd
