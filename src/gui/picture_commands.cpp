/*
 * Gives a window the commands to export its picture to a file and to print it. The picture comes
 * from a callback run only once the user has accepted the dialog, so it shows the state of that
 * moment. AskPictureFile sees to the file name's ending, and ExportPicture chooses the format by
 * that ending alone.
 */
#include "gui/picture_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "gui/dialogs/error_box.h"
#include "gui/vector_painting.h"
#include "platform/error.h"
#include "platform/svg_file.h"

namespace vandrel {

void AddPictureCommands(QMenu* menu, QWidget& window, std::function<VectorPicture()> picture) {
  auto* exportItem = new QAction(QCoreApplication::translate("vandrel::PictureCommands", "Export picture..."), &window);
  exportItem->setObjectName(QStringLiteral("Exportpicture1"));
  auto* printItem = new QAction(QCoreApplication::translate("vandrel::PictureCommands", "Print..."), &window);
  printItem->setObjectName(QStringLiteral("Print1"));
  printItem->setShortcut(QKeySequence::Print);
  printItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Added to the window with or without a menu: the shortcut's context is that of the widgets
  // holding the action.
  window.addAction(printItem);
  if (menu) {
    // With a Close item the menu ends in Export, Print, separator, Close; without one, close stays
    // null and insertAction appends both after a new separator.
    QAction* close = nullptr;
    for (QAction* a : menu->actions())
      if (a->objectName() == QLatin1String("Close1")) close = a;
    if (!close) menu->addSeparator();
    menu->insertAction(close, exportItem);
    menu->insertAction(close, printItem);
    if (close) menu->insertSeparator(close);
  } else {
    window.addAction(exportItem);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
  }

  QObject::connect(exportItem, &QAction::triggered, &window, [&window, picture] {
    // Finds an export dialog still open by the object name AskPictureFile gives it, so a second
    // one is not opened.
    if (window.findChild<QFileDialog*>(QStringLiteral("PictureExportDialog"))) return;
    const QString name = AskPictureFile(&window);
    if (name.isEmpty()) return;
    try {
      ExportPicture(picture(), name);
    } catch (const Error& e) {
      ShowErrorBox(&window, QString::fromLocal8Bit(e.what()));
    }
  });
  QObject::connect(printItem, &QAction::triggered, &window, [&window, picture] {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, &window);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    PrintPicture(printer, picture());
  });
}

QString AskPictureFile(QWidget* parent) {
  QFileDialog dlg(parent, QCoreApplication::translate("vandrel::PictureCommands", "Export picture"));
  dlg.setObjectName(QStringLiteral("PictureExportDialog"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  const QString png = QCoreApplication::translate("vandrel::PictureCommands", "PNG picture (*.png)");
  const QString svg = QCoreApplication::translate("vandrel::PictureCommands", "SVG drawing (*.svg)");
  dlg.setNameFilters({png, svg});
  dlg.setDefaultSuffix(QStringLiteral("png"));
  // Keeps the suffix in step with the chosen filter: "cell" typed under the SVG filter becomes
  // "cell.svg".
  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, svg](const QString& filter) {
    dlg.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  // An empty name means cancelled, and the caller then does nothing.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

void ExportPicture(const VectorPicture& picture, const QString& file) {
  if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    WriteSvgFile(picture, QFile::encodeName(file).toStdString());
    return;
  }
  // Any ending but .svg gets PNG data. save reports failure only by its result, so it is turned
  // into the Error that the export command shows.
  if (!VectorPictureImage(picture, 2).save(file, "PNG"))
    throw Error("Cannot write file " + QFile::encodeName(file).toStdString());
}

void PrintPicture(QPrinter& printer, const VectorPicture& picture) {
  QPainter painter(&printer);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The smaller ratio fits both sides and keeps the proportions: a 600 x 400 picture on 4800 x
  // 6800 pixels gets min(8, 17) = 8 and fills 4800 x 3200. Width and Height must not be zero.
  const qreal scale = std::min(page.width() / picture.Width, page.height() / picture.Height);
  painter.scale(scale, scale);
  PaintVectorPicture(painter, picture);
}

}  // namespace vandrel
