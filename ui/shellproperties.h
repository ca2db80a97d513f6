// The shell layer's properties dialog: name, place, type, size, last change
// and attributes of one entry, or the count, place and total size of several.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace hyd {

struct ShellPropertyRow {
  QString label;
  QString value;
};

// The rows the dialog shows for `items` (absolute paths of existing entries).
QList<ShellPropertyRow> ShellPropertyRows(const QStringList& items);

// Shows the dialog modally, owned by `owner`, until it is closed. False when no
// dialog can be shown (no widget application) or `items` is empty.
bool ShowShellProperties(const QStringList& items, QWidget* owner);

}  // namespace hyd
