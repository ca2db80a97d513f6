// The properties dialog of the shell layer and the rows it shows.
#include "shellproperties.h"

#include "foundation/regional.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeDatabase>
#include <QVBoxLayout>

namespace hyd {

namespace {

// Bytes of a file, or of every file below a folder.
qint64 SizeOf(const QFileInfo& info) {
  if (!info.isDir()) return info.size();
  qint64 total = 0;
  // Symbolic links are left out and not descended into; hidden and system files count toward the
  // total.
  QDirIterator it(info.absoluteFilePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    total += it.fileInfo().size();
  }
  return total;
}

QString SizeText(qint64 bytes) {
  QString digits = QString::number(bytes);
  // A no-break space is inserted every three digits from the right: 1234567 becomes "1 234 567".
  // Stopping at 0 avoids a leading separator for 123456.
  for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(0x00A0));
  return digits + QStringLiteral(" bajtů");
}

QString TypeText(const QFileInfo& info) {
  if (info.isDir()) return QStringLiteral("Složka");
  // Built once and reused for every call.
  static const QMimeDatabase mimes;
  const QMimeType type = mimes.mimeTypeForFile(info);
  // The readable description is preferred; the bare MIME name is used when the type has none.
  return type.comment().isEmpty() ? type.name() : type.comment();
}

QString AttributeText(const QFileInfo& info) {
  QStringList parts;
  if (!info.isWritable()) parts.append(QStringLiteral("jen pro čtení"));
  if (info.isHidden()) parts.append(QStringLiteral("skrytý"));
  // A dash marks an entry with neither attribute.
  return parts.isEmpty() ? QStringLiteral("–") : parts.join(QStringLiteral(", "));
}

}  // namespace

QList<ShellPropertyRow> ShellPropertyRows(const QStringList& items) {
  QList<ShellPropertyRow> rows;
  // One entry gets six detail rows; any other count gets a three-row summary. An empty list gives
  // count 0, an empty location and "0 bajtů".
  if (items.size() == 1) {
    const QFileInfo info(items.first());
    // A root such as "/" has an empty file name, so its absolute path is shown instead.
    rows.append({QStringLiteral("Název"), info.fileName().isEmpty() ? info.absoluteFilePath() : info.fileName()});
    rows.append({QStringLiteral("Umístění"), info.absolutePath()});
    rows.append({QStringLiteral("Typ"), TypeText(info)});
    rows.append({QStringLiteral("Velikost"), SizeText(SizeOf(info))});
    rows.append({QStringLiteral("Změněno"), regional::DateTimeText(info.lastModified())});
    rows.append({QStringLiteral("Atributy"), AttributeText(info)});
    return rows;
  }
  qint64 total = 0;
  QString place;
  for (const QString& item : items) {
    const QFileInfo info(item);
    total += SizeOf(info);
    // The first entry sets the location; a different folder replaces it with "různá místa", which
    // no later path equals, so the text stays.
    if (place.isEmpty())
      place = info.absolutePath();
    else if (place != info.absolutePath())
      place = QStringLiteral("různá místa");
  }
  rows.append({QStringLiteral("Položek"), QString::number(items.size())});
  rows.append({QStringLiteral("Umístění"), place});
  rows.append({QStringLiteral("Velikost"), SizeText(total)});
  return rows;
}

bool ShowShellProperties(const QStringList& items, QWidget* owner) {
  // Returning false here makes the properties command count as not run.
  if (items.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("ShellPropertiesDialog"));
  const QString title = items.size() == 1 ? QFileInfo(items.first()).fileName() : QStringLiteral("%1 položek").arg(items.size());
  dialog.setWindowTitle(QStringLiteral("Vlastnosti – ") + title);

  // The layout belongs to the dialog, and the widgets added below are reparented to it, so all of
  // them go when the stack dialog does.
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  const QList<ShellPropertyRow> rows = ShellPropertyRows(items);
  for (int i = 0; i < rows.size(); ++i) {
    auto* value = new QLabel(rows.at(i).value);
    // The names value0, value1 and so on follow the row order.
    value->setObjectName(QStringLiteral("value%1").arg(i));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(rows.at(i).label + QLatin1Char(':'), value);
  }
  layout->addLayout(form);
  if (items.size() > 1) {
    auto* names = new QListWidget;
    names->setObjectName(QStringLiteral("names"));
    for (const QString& item : items) names->addItem(QFileInfo(item).fileName());
    layout->addWidget(names);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  // Modal; true is returned however the dialog was closed.
  dialog.exec();
  return true;
}

}  // namespace hyd
