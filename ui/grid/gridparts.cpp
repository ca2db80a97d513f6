// The grid's header with filter row, its footer and its navigator.
#include "gridparts.h"

#include "gridtexts.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QToolTip>

namespace hyd {

// ---------------------------------------------------------------- header

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // The signals keep the filter editors in step with the sections: a count change rebuilds them,
  // and a resize, move or layout change moves them.
  setSectionsClickable(true);
  setHighlightSections(false);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(this, &QHeaderView::sectionCountChanged, this, &GridHeader::RebuildEditors);
  connect(this, &QHeaderView::sectionResized, this, &GridHeader::PositionEditors);
  connect(this, &QHeaderView::sectionMoved, this, &GridHeader::PositionEditors);
  connect(this, &QHeaderView::geometriesChanged, this, &GridHeader::PositionEditors);
}

// This is the base class's hint, so it gives the caption height alone, without the filter row
// added by sizeHint.
int GridHeader::CaptionHeight() const { return QHeaderView::sizeHint().height(); }

int GridHeader::FilterRowHeight() const {
  // A throwaway editor with the header's font measures the filter row on each call, so the height
  // follows font changes.
  QLineEdit probe;
  probe.setFont(font());
  return probe.sizeHint().height();
}

QSize GridHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  // The extra height makes the view reserve room below the captions for the editors.
  if (m_filterRowVisible) size.rheight() += FilterRowHeight();
  return size;
}

void GridHeader::SetFilterRowVisible(bool visible) {
  if (m_filterRowVisible == visible) return;
  m_filterRowVisible = visible;
  // Clearing the texts makes each editor emit textChanged, which reaches FilterTextChanged, so
  // hidden filters stop filtering.
  if (!visible) ClearFilterTexts();
  updateGeometry();
  // Emitting geometriesChanged makes the view lay out again and makes the footer repaint.
  Q_EMIT geometriesChanged();
  PositionEditors();
  viewport()->update();
}

QLineEdit* GridHeader::FilterEditor(int logical) const {
  // Editors are indexed by logical section; an entry may be null and is checked before use.
  if (logical < 0 || logical >= static_cast<int>(m_editors.size())) return nullptr;
  return m_editors[logical];
}

void GridHeader::SetFilterText(int logical, const QString& text) {
  if (QLineEdit* editor = FilterEditor(logical)) editor->setText(text);
}

void GridHeader::ClearFilterTexts() {
  for (const auto& editor : m_editors)
    if (editor) editor->clear();
}

void GridHeader::Retranslate() {
  for (const auto& editor : m_editors) {
    if (!editor) continue;
    editor->setPlaceholderText(GridText("GridFilterRowPlaceholder"));
    editor->setToolTip(GridText("GridFilterRowHint"));
  }
}

void GridHeader::RebuildEditors() {
  // Editors past the new count are deleted from the end, and new ones are added for the missing
  // sections. For example, going from 3 sections to 5 adds editors 3 and 4. Each new editor
  // forwards its text under the logical index it was created for.
  const int sections = count();
  while (static_cast<int>(m_editors.size()) > sections) {
    delete m_editors.back().data();
    m_editors.pop_back();
  }
  while (static_cast<int>(m_editors.size()) < sections) {
    const int logical = static_cast<int>(m_editors.size());
    // Editors are children of the viewport, so they scroll and clip with the sections.
    auto* editor = new QLineEdit(viewport());
    editor->setClearButtonEnabled(true);
    editor->setObjectName(QStringLiteral("filter%1").arg(logical));
    // The header watches each editor for Escape; see eventFilter.
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textChanged, this, [this, logical](const QString& text) {
      Q_EMIT FilterTextChanged(logical, text);
    });
    m_editors.emplace_back(editor);
  }
  // New editors need their texts and geometry at once; otherwise they show unplaced until the next
  // resize.
  Retranslate();
  PositionEditors();
}

void GridHeader::PositionEditors() {
  const int top = CaptionHeight();
  // The editors fill whatever height remains below the captions.
  const int height = std::max(0, viewport()->height() - top);
  for (int logical = 0; logical < static_cast<int>(m_editors.size()); ++logical) {
    QLineEdit* editor = m_editors[logical];
    if (!editor) continue;
    // An editor is hidden while the filter row is off, while its column is hidden, or while there
    // is no room.
    if (!m_filterRowVisible || isSectionHidden(logical) || height == 0) {
      editor->hide();
      continue;
    }
    // sectionViewportPosition follows horizontal scrolling and column moves.
    editor->setGeometry(sectionViewportPosition(logical), top, sectionSize(logical), height);
    editor->show();
  }
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!m_filterRowVisible) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  QRect caption = rect;
  caption.setHeight(CaptionHeight());
  // Only the caption strip is painted, because the editors cover the rest of the section.
  QHeaderView::paintSection(painter, caption, logicalIndex);
}

void GridHeader::resizeEvent(QResizeEvent* event) {
  QHeaderView::resizeEvent(event);
  PositionEditors();
}

bool GridHeader::event(QEvent* event) {
  // The base handler runs first so that font() already holds the new font.
  const bool handled = QHeaderView::event(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    for (const auto& editor : m_editors)
      if (editor) editor->setFont(font());
    // The filter row's height depends on the font, so the geometry is redone.
    updateGeometry();
    PositionEditors();
  }
  return handled;
}

bool GridHeader::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* editor = qobject_cast<QLineEdit*>(watched);
    // Escape clears a non-empty editor and is consumed. In an empty editor it passes on to the
    // other widgets.
    if (editor && key->key() == Qt::Key_Escape && !editor->text().isEmpty()) {
      editor->clear();
      return true;
    }
  }
  return QHeaderView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- footer

GridFooter::GridFooter(QHeaderView* header, QWidget* parent) : QWidget(parent), m_header(header) {
  // The footer stretches in width and keeps its hinted height.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto repaint = [this] { update(); };
  // Any change to the header's sections repaints the footer so its cells stay under their columns.
  connect(header, &QHeaderView::sectionResized, this, repaint);
  connect(header, &QHeaderView::sectionMoved, this, repaint);
  connect(header, &QHeaderView::geometriesChanged, this, repaint);
  connect(header, &QHeaderView::sectionCountChanged, this, repaint);
}

// The lists are indexed by logical column, like the header's sections.
void GridFooter::SetTexts(const QStringList& texts, const QStringList& marks, const QStringList& hints) {
  m_texts = texts;
  m_marks = marks;
  m_hints = hints;
  update();
}

// The height is one text line plus 10 pixels of margin; the width is nominal because the layout
// stretches it.
QSize GridFooter::sizeHint() const { return {100, fontMetrics().height() + 10}; }

// x is looked up as a header viewport position; -1 where no section lies.
int GridFooter::LogicalAt(int x) const { return m_header->logicalIndexAt(x); }

void GridFooter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Window));
  painter.setPen(pal.color(QPalette::Mid));
  painter.drawLine(0, 0, width(), 0);
  // Sections are painted in visual order. Hidden sections, sections scrolled out of sight and
  // sections with empty text are skipped.
  for (int visual = 0; visual < m_header->count(); ++visual) {
    const int logical = m_header->logicalIndex(visual);
    if (m_header->isSectionHidden(logical)) continue;
    // Each cell is inset 2 pixels on each side and 3 pixels top and bottom inside its section.
    const QRect cell(m_header->sectionViewportPosition(logical) + 2, 3, m_header->sectionSize(logical) - 4, height() - 6);
    if (cell.right() < 0 || cell.left() > width()) continue;
    const QString text = Text(logical);
    if (text.isEmpty()) continue;
    painter.fillRect(cell, pal.color(QPalette::Base));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    // The mark at the left in a quieter colour, the value at the right, where the column's numbers end.
    const QString mark = Mark(logical);
    int markWidth = 0;
    // The mark is drawn only when mark and value fit together with 16 pixels to spare. For
    // example, a cell 80 wide with 70 pixels of text drops the mark.
    if (!mark.isEmpty() && fontMetrics().horizontalAdvance(mark + text) + 16 <= cell.width()) {
      painter.setPen(pal.color(QPalette::Disabled, QPalette::Text));
      painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, mark);
      markWidth = fontMetrics().horizontalAdvance(mark) + 8;
    }
    painter.setPen(pal.color(QPalette::Text));
    // Left elision keeps the number's last digits visible in a narrow column.
    painter.drawText(cell.adjusted(4 + markWidth, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                     fontMetrics().elidedText(text, Qt::ElideLeft, cell.width() - 8 - markWidth));
  }
}

void GridFooter::contextMenuEvent(QContextMenuEvent* event) {
  // A right click outside the sections is still accepted, so it does not travel to the parent.
  const int logical = LogicalAt(event->pos().x());
  if (logical >= 0) Q_EMIT ContextMenuRequested(logical, event->globalPos());
  event->accept();
}

bool GridFooter::event(QEvent* event) {
  // Tooltips come from the hints per logical column. The event is always consumed, so an empty
  // hint hides any shown tooltip.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int logical = LogicalAt(help->pos().x());
    const QString hint = logical >= 0 && logical < m_hints.size() ? m_hints.at(logical) : QString();
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, this);
    return true;
  }
  return QWidget::event(event);
}

// ---------------------------------------------------------------- navigator

namespace {

// Each glyph is drawn on a transparent 16x16 pixmap in the given colour. Refresh draws nothing
// here, because its icon comes from the style. ClearFilter gets a red cross over the funnel.
QIcon NavigatorIcon(GridNavigator::Button button, const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  auto triangle = [&p](qreal x, bool left) {
    QPainterPath path;
    if (left) {
      path.moveTo(x + 5, 3.5);
      path.lineTo(x, 8);
      path.lineTo(x + 5, 12.5);
    } else {
      path.moveTo(x, 3.5);
      path.lineTo(x + 5, 8);
      path.lineTo(x, 12.5);
    }
    path.closeSubpath();
    p.drawPath(path);
  };
  using B = GridNavigator::Button;
  switch (button) {
    case B::First:
      p.drawRect(QRectF(4, 3.5, 1.8, 9));
      triangle(6.5, true);
      break;
    case B::PriorPage:
      triangle(3, true);
      triangle(8, true);
      break;
    case B::Prior:
      triangle(5.5, true);
      break;
    case B::Next:
      triangle(5.5, false);
      break;
    case B::NextPage:
      triangle(3, false);
      triangle(8, false);
      break;
    case B::Last:
      triangle(4.5, false);
      p.drawRect(QRectF(10.2, 3.5, 1.8, 9));
      break;
    case B::ClearFilter: {
      QPainterPath funnel;
      funnel.moveTo(1.5, 2.5);
      funnel.lineTo(11.5, 2.5);
      funnel.lineTo(7.8, 7.5);
      funnel.lineTo(7.8, 13);
      funnel.lineTo(5.2, 11.5);
      funnel.lineTo(5.2, 7.5);
      funnel.closeSubpath();
      p.drawPath(funnel);
      p.setPen(QPen(QColor(190, 40, 40), 1.8));
      p.drawLine(QPointF(10, 9.5), QPointF(14.5, 14));
      p.drawLine(QPointF(14.5, 9.5), QPointF(10, 14));
      break;
    }
    case B::Refresh:
      break;
  }
  return QIcon(pixmap);
}

// The tooltip key for each button, read through GridText; every enumerator has a case.
const char* NavigatorTextKey(GridNavigator::Button button) {
  using B = GridNavigator::Button;
  switch (button) {
    case B::First: return "GridNavigatorFirst";
    case B::PriorPage: return "GridNavigatorPriorPage";
    case B::Prior: return "GridNavigatorPrior";
    case B::Next: return "GridNavigatorNext";
    case B::NextPage: return "GridNavigatorNextPage";
    case B::Last: return "GridNavigatorLast";
    case B::Refresh: return "GridNavigatorRefresh";
    case B::ClearFilter: return "GridNavigatorClearFilter";
  }
  return "";
}

}  // namespace

GridNavigator::GridNavigator(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(0);
  const QColor iconColor(52, 73, 110);
  using B = Button;
  // All eight buttons are created here in this order, so ButtonWidget never returns null for a
  // Button value.
  for (Button button : {B::First, B::PriorPage, B::Prior, B::Next, B::NextPage, B::Last, B::Refresh, B::ClearFilter}) {
    // A gap separates Refresh and ClearFilter from the movement buttons.
    if (button == B::Refresh || button == B::ClearFilter) layout->addSpacing(6);
    auto* tool = new QToolButton(this);
    tool->setAutoRaise(true);
    tool->setIconSize(QSize(16, 16));
    tool->setIcon(button == B::Refresh ? style()->standardIcon(QStyle::SP_BrowserReload) : NavigatorIcon(button, iconColor));
    // With no focus policy, clicks leave the keyboard focus in the list.
    tool->setFocusPolicy(Qt::NoFocus);
    connect(tool, &QToolButton::clicked, this, [this, button] { Q_EMIT Clicked(button); });
    layout->addWidget(tool);
    m_buttons.emplace_back(button, tool);
  }
  layout->addSpacing(10);
  m_info = new QLabel(this);
  layout->addWidget(m_info);
  layout->addStretch(1);
  Retranslate();
  // The ClearFilter button starts disabled until the owner reports a filter.
  SetFilterActive(false);
}

QToolButton* GridNavigator::ButtonWidget(Button button) const {
  for (const auto& [kind, tool] : m_buttons)
    if (kind == button) return tool;
  return nullptr;
}

// current is 1-based and 0 means no row. For example, 1 of 5 disables First, PriorPage and Prior
// and enables the rest; 0 disables all six.
void GridNavigator::SetPosition(int current, int visible, int total) {
  m_current = current;
  m_visible = visible;
  m_total = total;
  using B = Button;
  const bool canGoBack = current > 1;
  const bool canGoOn = current > 0 && current < visible;
  for (Button b : {B::First, B::PriorPage, B::Prior}) ButtonWidget(b)->setEnabled(canGoBack);
  for (Button b : {B::Next, B::NextPage, B::Last}) ButtonWidget(b)->setEnabled(canGoOn);
  m_info->setText(RecordInfo());
}

void GridNavigator::SetFilterActive(bool active) { ButtonWidget(Button::ClearFilter)->setEnabled(active); }

// The filtered text takes current, visible and total, for example 3, 10 and 40; the unfiltered one
// takes current and visible.
QString GridNavigator::RecordInfo() const {
  if (m_visible == 0) return GridText("GridNavigatorNoRecords");
  if (m_visible != m_total)
    return GridText("GridNavigatorRecordInfoFiltered").arg(m_current).arg(m_visible).arg(m_total);
  return GridText("GridNavigatorRecordInfo").arg(m_current).arg(m_visible);
}

void GridNavigator::Retranslate() {
  // The info label is re-set too, because its pattern comes from the translation table.
  for (const auto& [button, tool] : m_buttons) tool->setToolTip(GridText(NavigatorTextKey(button)));
  m_info->setText(RecordInfo());
}

}  // namespace hyd
