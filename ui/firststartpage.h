// The page the main window shows instead of its tabs while it has no usable
// billing data (a first start, a folder that went away): "Where are the HYD
// data?" with why the data cannot be used, and three ways on: a folder of
// Paradox tables, a SQLite file, or demo data made on the spot. After a
// choice the window shows the check here; a choice that passes is saved and
// "Continue" leads to the period list.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace hyd {

class CheckResultView;

class FirstStartPage : public QWidget {
  Q_OBJECT

 public:
  explicit FirstStartPage(QWidget* parent = nullptr);

  // Why the data cannot be used (the error as the layer tells it).
  void ShowReason(const QString& reason);

  QLabel* Title;
  QLabel* Reason;
  QPushButton* ChooseParadox;
  QPushButton* ChooseSqlite;
  QPushButton* MakeDemo;
  CheckResultView* Result;
  QLabel* Outcome;  // after a choice: saved where, how many periods
  QPushButton* ButtonContinue;
};

}  // namespace hyd
