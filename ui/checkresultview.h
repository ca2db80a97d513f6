// The table of a data check (export/datacheck.h) in the window: one row per
// line of the check with an icon for its result, and under it the verdict
// with what to do. Shown by the data section of "Nastavení" and by the
// first-start page.
#pragma once

#include "export/datacheck.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace hyd {

class CheckResultView : public QWidget {
  Q_OBJECT

 public:
  explicit CheckResultView(QWidget* parent = nullptr);

  void ShowResult(const DataCheckResult& result);
  void Clear();

  QTableWidget* Table;
  QLabel* Verdict;
};

}  // namespace hyd
