// The parameter dialog: layout by the form's width rules, the controls, the
// loading of the form's texts into the mask edits and the reading back.
#include "parameterdialog.h"

#include "script/editmask.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace hyd {

namespace {

constexpr int kFirstTop = 14;
constexpr int kLabelLeft = 5;

// 1.5 × width, rounded to the nearest integer with halves to even.
int OneAndAHalf(int width) {
  const int floor = (3 * width) / 2;
  if ((3 * width) % 2 == 0) return floor;
  return floor % 2 == 0 ? floor : floor + 1;
}

// The contents of an edit, one character per mask place, also for a password edit.
QString EditContents(QLineEdit* edit) {
  if (edit->echoMode() == QLineEdit::Normal) return edit->displayText();
  const QLineEdit::EchoMode echo = edit->echoMode();
  edit->setEchoMode(QLineEdit::Normal);
  const QString contents = edit->displayText();
  edit->setEchoMode(echo);
  return contents;
}

// Puts the form's text into a mask edit place by place: Qt's setText would
// let an unfilled required place swallow the places after it.
void LoadMaskedText(QLineEdit* edit, const QString& scriptMask, const QString& text) {
  const ScriptEditMask mask = ParseScriptEditMask(scriptMask);
  const QString contents = ScriptMaskContents(scriptMask, text);
  edit->clear();
  for (qsizetype i = 0; i < mask.places.size() && i < contents.size(); ++i) {
    if (mask.places.at(i).literal || contents.at(i) == mask.blank) continue;
    edit->setCursorPosition(static_cast<int>(i));
    edit->insert(QString(contents.at(i)));
  }
  edit->setCursorPosition(0);
}

}  // namespace

ParameterDialogLayout LayoutParameterDialog(const ParameterForm& form,
                                            const std::function<int(const QString&)>& textWidth, int editHeight) {
  ParameterDialogLayout layout;
  int widestPrompt = 0;
  for (const ParameterEntry& entry : form.entries) widestPrompt = qMax(widestPrompt, textWidth(entry.hint));
  const int editLeft = widestPrompt + 40;
  const int separatorWidth = textWidth(QStringLiteral(" : "));

  int top = kFirstTop;
  int widestEdit = 0;
  for (const ParameterEntry& entry : form.entries) {
    ParameterDialogLayout::Row row;
    const int labelWidth = entry.hint.isEmpty() ? 100 : 5 + editLeft - separatorWidth;
    row.label = QRect(kLabelLeft, top, labelWidth, qMax(1, editHeight - 4));
    const int editWidth =
        entry.declaredMask.isEmpty() ? 100 : qMax(30, OneAndAHalf(textWidth(entry.declaredMask)));
    row.edit = QRect(editLeft, top - 4, editWidth, editHeight);
    widestEdit = qMax(widestEdit, editWidth);
    top += editHeight + 4;
    layout.rows.append(row);
  }
  const int formWidth = widestEdit + 80 + editLeft;
  layout.button = QRect(kLabelLeft, top, formWidth - 24, editHeight);
  layout.formSize = QSize(formWidth, layout.button.top() + 2 * layout.button.height() + 6);
  layout.clientSize = QSize(formWidth, layout.formSize.height() - layout.button.height());
  return layout;
}

ParameterDialog::ParameterDialog(const ParameterForm& form, QWidget* parent) : QDialog(parent) {
  setWindowTitle(form.caption);
  QFont dialogFont = font();
  dialogFont.setPointSize(form.fontPointSize);
  setFont(dialogFont);

  const QFontMetrics metrics(dialogFont);
  int editHeight = 0;
  {
    QLineEdit probe;
    probe.setFont(dialogFont);
    editHeight = probe.sizeHint().height();
  }
  m_layout = LayoutParameterDialog(
      form, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); }, editHeight);

  // The controls sit on a page of the form's size; a form taller (or wider)
  // than the screen scrolls inside the dialog instead of running off it.
  auto* page = new QWidget;
  page->setFixedSize(m_layout.clientSize);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  scroll->setWidgetResizable(false);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(scroll);

  QPalette black = palette();
  black.setColor(QPalette::WindowText, Qt::black);
  black.setColor(QPalette::Text, Qt::black);

  for (qsizetype i = 0; i < form.entries.size(); ++i) {
    const ParameterEntry& entry = form.entries.at(i);
    const ParameterDialogLayout::Row& row = m_layout.rows.at(i);

    auto* label = new QLabel(entry.labelText, page);
    label->setObjectName(entry.labelName);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setPalette(black);
    label->setGeometry(row.label);

    auto* edit = new QLineEdit(page);
    edit->setObjectName(entry.controlName);
    edit->setPalette(black);
    edit->setGeometry(row.edit);
    const QString inputMask = QtInputMask(entry.mask);
    if (!inputMask.isEmpty()) edit->setInputMask(inputMask);
    if (entry.password) edit->setEchoMode(QLineEdit::Password);
    if (entry.password && inputMask.isEmpty() && entry.text == QStringLiteral("?")) {
      // The untouched password edit shows "?" without making the person delete it.
      edit->setPlaceholderText(entry.text);
    } else if (inputMask.isEmpty()) {
      edit->setText(entry.text);
    } else {
      LoadMaskedText(edit, entry.mask, entry.text);
    }
    edit->setModified(false);
    m_masks.append(entry.mask);
    m_edits.append(edit);
  }

  auto* button = new QPushButton(form.buttonCaption, page);
  button->setDefault(true);
  button->setGeometry(m_layout.button);
  connect(button, &QPushButton::clicked, this, &QDialog::accept);

  QSize size = m_layout.clientSize;
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    // Room for the title bar and the frame the window manager adds, and for a scroll bar.
    const QRect available = screen->availableGeometry();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize room(available.width() - 16, available.height() - 48);
    if (size.height() > room.height()) size = QSize(size.width() + scrollBar, room.height());
    if (size.width() > room.width()) size.setWidth(room.width());
    resize(size);
    move(available.center() - QPoint(width() / 2, height() / 2));
  } else {
    resize(size);
  }
  if (!m_edits.isEmpty()) m_edits.first()->setFocus();
}

void ParameterDialog::StoreTexts(ParameterForm& form) const {
  for (qsizetype i = 0; i < m_edits.size() && i < form.entries.size(); ++i) {
    QLineEdit* edit = m_edits.at(i);
    if (!edit->isModified()) continue;
    form.entries[i].text = m_masks.at(i).isEmpty() ? edit->text() : ScriptMaskText(m_masks.at(i), EditContents(edit));
  }
}

bool ShowParameterDialog(ParameterForm& form, QWidget* parent) {
  ParameterDialog dialog(form, parent);
  if (form.nonModal) {
    dialog.show();
    dialog.close();
    return true;
  }
  dialog.setModal(true);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.StoreTexts(form);
  return true;
}

}  // namespace hyd
