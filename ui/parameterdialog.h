// The parameter dialog: the Qt window that shows a parameter form (one
// right-aligned label and one mask edit per parameter, and an "&Ok" button),
// sized by the form's width rules measured with the dialog's font and centred
// on the screen. The GUI host calls ShowParameterDialog from its
// Host::ShowParameterForm.
#pragma once

#include "script/parameterform.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QSize>

#include <functional>

class QLineEdit;

namespace hyd {

// Where the controls of a form go, in pixels of the dialog's client area.
struct ParameterDialogLayout {
  struct Row {
    QRect label;
    QRect edit;
  };
  QList<Row> rows;  // one per entry, in entry order
  QRect button;
  // The form's outer size as the rules give it; its height counts one button
  // height for the title bar, which the window manager adds around the client.
  QSize formSize;
  QSize clientSize;
};

// The layout of a form: `textWidth` measures a text with the dialog's font,
// `editHeight` is the height of an edit box. Every entry gets a row of its own;
// the running top keeps advancing past the 16th row.
ParameterDialogLayout LayoutParameterDialog(const ParameterForm& form,
                                            const std::function<int(const QString&)>& textWidth, int editHeight);

class ParameterDialog : public QDialog {
  Q_OBJECT

 public:
  // Builds the controls from the form; the edits start with the form's texts.
  explicit ParameterDialog(const ParameterForm& form, QWidget* parent = nullptr);

  // Writes the texts of the edits back into the form, in the form the old edit
  // reported them. An edit nobody typed into keeps the form's text.
  void StoreTexts(ParameterForm& form) const;

  const ParameterDialogLayout& Layout() const { return m_layout; }
  QLineEdit* Edit(int index) const { return m_edits.at(index); }

 private:
  QList<QString> m_masks;
  QList<QLineEdit*> m_edits;
  ParameterDialogLayout m_layout;
};

// Shows the form: modally, returning true when it was closed with OK (the
// edited texts are then in the form); with the form's non-modal flag, shown
// and closed at once, returning true with the texts unchanged.
bool ShowParameterDialog(ParameterForm& form, QWidget* parent = nullptr);

}  // namespace hyd
