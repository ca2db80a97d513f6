// The first-start page and its layout.
#include "firststartpage.h"

#include "checkresultview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hyd {

namespace {

// Each choice button is at least 34 px tall and as wide as its text plus 40 px, so the three
// choices keep room for their labels.
QPushButton* ChoiceButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setMinimumHeight(34);
  button->setMinimumWidth(button->fontMetrics().horizontalAdvance(text) + 40);
  return button;
}

// A word-wrapped label for the explanation beside a choice.
QLabel* Hint(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Stacks the title, the reason, a two-column grid of choices with their explanations (column 1
// stretches) and the check result view. The result view stays hidden and takes spare height with
// stretch 1. The bottom row holds the outcome text and the Continue button, which is also hidden
// at first.
FirstStartPage::FirstStartPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FirstStartPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 10);
  layout->setSpacing(8);

  Title = new QLabel(tr("Where are the HYD data?"), this);
  QFont big = Title->font();
  // The title is six points larger than the default font, and bold.
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  Title->setFont(big);
  layout->addWidget(Title);

  Reason = new QLabel(this);
  Reason->setObjectName(QStringLiteral("FirstStartReason"));
  Reason->setWordWrap(true);
  // The reason can be selected with the mouse, so the error text can be copied.
  Reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(Reason);

  auto* choices = new QGridLayout;
  choices->setHorizontalSpacing(14);
  choices->setVerticalSpacing(6);
  ChooseParadox = ChoiceButton(tr("Folder of Paradox tables…"), this);
  ChooseParadox->setObjectName(QStringLiteral("ChooseParadox"));
  ChooseSqlite = ChoiceButton(tr("SQLite database file…"), this);
  ChooseSqlite->setObjectName(QStringLiteral("ChooseSqlite"));
  MakeDemo = ChoiceButton(tr("Demo data"), this);
  MakeDemo->setObjectName(QStringLiteral("MakeDemo"));
  choices->addWidget(ChooseParadox, 0, 0);
  choices->addWidget(Hint(tr("The folder where the billing program keeps its tables (PROSALDO.DB, ADRESAR.DB, ...); "
                             "they are only read."),
                          this),
                     0, 1);
  choices->addWidget(ChooseSqlite, 1, 0);
  choices->addWidget(Hint(tr("The billing data converted into one SQLite file (hyd_to_ledgra import-paradox)."), this), 1, 1);
  choices->addWidget(MakeDemo, 2, 0);
  choices->addWidget(Hint(tr("Made on the spot, to try the program: six months of invoices of an invented utility."), this),
                     2, 1);
  choices->setColumnStretch(1, 1);
  layout->addLayout(choices);

  Result = new CheckResultView(this);
  Result->hide();
  layout->addWidget(Result, 1);

  auto* bottom = new QHBoxLayout;
  Outcome = new QLabel(this);
  Outcome->setObjectName(QStringLiteral("FirstStartOutcome"));
  Outcome->setWordWrap(true);
  ButtonContinue = new QPushButton(tr("Continue to the periods"), this);
  ButtonContinue->setObjectName(QStringLiteral("ButtonContinue"));
  ButtonContinue->setMinimumHeight(30);
  ButtonContinue->hide();
  bottom->addWidget(Outcome, 1);
  bottom->addWidget(ButtonContinue);
  layout->addLayout(bottom);
  layout->addStretch(0);
}

void FirstStartPage::ShowReason(const QString& reason) {
  // An empty reason clears the label rather than showing the prefix with nothing after it.
  Reason->setText(reason.isEmpty() ? QString() : tr("The billing data cannot be used: %1").arg(reason));
}

}  // namespace hyd
