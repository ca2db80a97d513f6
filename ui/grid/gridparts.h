// The pieces around our grid's table: the column header with its filter row
// (one edit per column, under the captions), the footer with the column
// summaries, and the record navigator (without insert and delete buttons).
#pragma once

#include <QHeaderView>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace hyd {

// The horizontal header: the captions on top, the filter row below them.
class GridHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit GridHeader(QWidget* parent = nullptr);

  void SetFilterRowVisible(bool visible);
  bool FilterRowVisible() const { return m_filterRowVisible; }

  // The filter edit of a logical column (nullptr when out of range).
  QLineEdit* FilterEditor(int logical) const;
  void SetFilterText(int logical, const QString& text);
  void ClearFilterTexts();
  // Re-reads the built-in texts (placeholder and hint).
  void Retranslate();

  // Height of the caption part.
  int CaptionHeight() const;
  QSize sizeHint() const override;

 Q_SIGNALS:
  void FilterTextChanged(int logical, const QString& text);

 public Q_SLOTS:
  void PositionEditors();

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildEditors();
  int FilterRowHeight() const;

  std::vector<QPointer<QLineEdit>> m_editors;  // by logical index
  bool m_filterRowVisible = true;
};

// The footer: one cell per visible column, aligned with the header's sections.
class GridFooter : public QWidget {
  Q_OBJECT

 public:
  explicit GridFooter(QHeaderView* header, QWidget* parent = nullptr);

  // Texts, the summary's marks ("Σ", "Počet", shown at the cell's left) and hints, by logical column.
  void SetTexts(const QStringList& texts, const QStringList& marks, const QStringList& hints);
  QString Text(int logical) const { return logical >= 0 && logical < m_texts.size() ? m_texts.at(logical) : QString(); }
  QString Mark(int logical) const { return logical >= 0 && logical < m_marks.size() ? m_marks.at(logical) : QString(); }
  int LogicalAt(int x) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 Q_SIGNALS:
  void ContextMenuRequested(int logical, const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QHeaderView* m_header;
  QStringList m_texts;
  QStringList m_marks;
  QStringList m_hints;
};

// The record navigator: first, prior page, prior, next, next page, last,
// refresh, clear filter, and "Record 3 of 45".
class GridNavigator : public QWidget {
  Q_OBJECT

 public:
  enum class Button { First, PriorPage, Prior, Next, NextPage, Last, Refresh, ClearFilter };

  explicit GridNavigator(QWidget* parent = nullptr);

  void SetPosition(int current, int visible, int total);  // current 1-based, 0 = none
  void SetFilterActive(bool active);
  QString RecordInfo() const;
  QToolButton* ButtonWidget(Button button) const;
  void Retranslate();

 Q_SIGNALS:
  void Clicked(hyd::GridNavigator::Button button);

 private:
  std::vector<std::pair<Button, QToolButton*>> m_buttons;
  QLabel* m_info = nullptr;
  int m_current = 0;
  int m_visible = 0;
  int m_total = 0;
};

}  // namespace hyd
