/*
 * Connects the picture actions of the two chart windows to file dialogs and to the charts' own
 * export and save calls. For the linear chart, a helper object owned by the window holds the
 * imported pictures and a transparent overlay on the page; an import loads the pictures, sets the
 * "show" action and repaints the overlay, which composes page and picture as it paints. The phase
 * chart needs only a lambda on its action. The file dialogs run their own event loop, so the save
 * and export commands look for the chart again after asking for a name.
 */
#include "gui/dialogs/view_commands.h"

#include <vector>

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "app/imported_diagrams.h"
#include "gui/application.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/picture_file_dialog.h"
#include "gui/views/linear_viewer.h"
#include "gui/views/phase_viewer.h"
#include "gui/views/picture_widget.h"
#include "views/linear_chart.h"
#include "views/phase_map.h"

namespace vandrel {

namespace {

// Gives the 8-bit form Qt itself uses for file names, for the calls below that take a std::string
// path.
std::string FileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

// Lies over the shown chart page and, while "Show imported files" is
// checked, paints the page with the imported picture of the same index
// behind it. Painting nothing leaves the page itself visible.
class ImportedOverlay : public QWidget {
 public:
  // The pictures and the action are kept by reference and must outlive any painting; the viewer is
  // held through a QPointer, which turns null when the window goes.
  ImportedOverlay(TlinearViewer& viewer, const ImportedDiagrams& imported,
                  const QAction& showImported, QWidget* page)
      : QWidget(page), viewer_(&viewer), imported_(imported), showImported_(showImported) {
    setObjectName(QStringLiteral("ImportedOverlay"));
    // Clicks and moves go through to the page beneath, which otherwise would get none where the
    // overlay covers it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(16, 8, LinearChart::kPageWidth, LinearChart::kPageHeight);
    show();  // a child added to a window already shown starts hidden
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!viewer_ || !showImported_.isChecked()) return;
    const LinearChart* chart = viewer_->chart();
    if (!chart) return;
    // The page index is asked for at each paint, so after a page change the next repaint picks the
    // matching picture. A page with no picture of its index is left as it is.
    const Picture* behind = imported_.ForPage(chart->PageIndex());
    if (!behind) return;
    // Composed afresh for each paint and not cached, so it follows both the page shown and the
    // latest import.
    const Picture composed = ComposeWithImported(chart->ShownPage(), *behind);
    QPainter painter(this);
    painter.drawImage(0, 0, PictureImage(composed));
  }

 private:
  QPointer<TlinearViewer> viewer_;
  const ImportedDiagrams& imported_;
  const QAction& showImported_;
};

// The linear chart window's picture commands and the imported pictures,
// owned by the window.
class LinearViewCommands : public QObject {
 public:
  explicit LinearViewCommands(TlinearViewer& viewer) : QObject(&viewer), viewer_(viewer) {
    setObjectName(QStringLiteral("LinearViewCommands"));
    // The overlay keeps a reference to imported_, which as a member is already constructed when
    // this body runs.
    overlay_ = new ImportedOverlay(viewer, imported_, *viewer.showbg(),
                                   viewer.page());
    connect(viewer.Exportdiagrams1(), &QAction::triggered, this,
            [this] { Guarded([&] { Export(); }); });
    connect(viewer.Importdiagrams1(), &QAction::triggered, this,
            [this] { Guarded([&] { Import(); }); });
    connect(viewer.showbg(), &QAction::toggled, overlay_, [this] { overlay_->update(); });
    connect(&viewer, &ViewWindow::Released, this, [this] {
      viewer_.Exportdiagrams1()->setEnabled(false);
      viewer_.Importdiagrams1()->setEnabled(false);
      viewer_.showbg()->setEnabled(false);
    });
    // "Show imported files" is not enabled here: it has nothing to show until Import has loaded a
    // picture.
    viewer.Exportdiagrams1()->setEnabled(true);
    viewer.Importdiagrams1()->setEnabled(true);
  }

 private:
  void Export() {
    if (!viewer_.chart()) return;
    const QString name = AskPictureSaveName(&viewer_, QStringLiteral("Export diagrams"));
    // The chart may have gone while the file dialog was open, so it is tested again before use.
    if (name.isEmpty() || !viewer_.chart()) return;
    viewer_.chart()->ExportDiagrams(FileName(name));
    // Reached only when ExportDiagrams returned normally; an exception leaves this function before
    // the message.
    ShowMessageBox(&viewer_, QStringLiteral("Success"),
                   QStringLiteral("Diagrams exported successfully"));
  }

  void Import() {
    const QStringList names = AskPicturesToOpen(&viewer_, QStringLiteral("Import diagrams"));
    if (names.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& n : names) files.push_back(FileName(n));
    imported_.Load(files);  // keeps the earlier pictures if one cannot be read
    viewer_.showbg()->setEnabled(imported_.Count() > 0);
    viewer_.showbg()->setChecked(imported_.Count() > 0);
    // setChecked emits toggled only when the state changes. On a second import the action is
    // already checked, so without this call the overlay would go on showing the earlier pictures.
    overlay_->update();
  }

  TlinearViewer& viewer_;
  ImportedDiagrams imported_;
  ImportedOverlay* overlay_;
};

}  // namespace

// Not a leak: the object makes the viewer its parent and is deleted with it.
void InstallLinearViewCommands(TlinearViewer& viewer) { new LinearViewCommands(viewer); }

void InstallPhaseViewCommands(TphaseViewer& viewer) {
  QAction* save = viewer.Save1();
  // The lambda holds a guarded pointer because the window may be destroyed while the file dialog
  // is open; both window and map are tested again afterwards.
  QPointer<TphaseViewer> window(&viewer);
  QObject::connect(save, &QAction::triggered, &viewer, [window] {
    Guarded([&] {
      if (!window || !window->map()) return;
      const QString name = AskPictureSaveName(window, QStringLiteral("Save diagram"));
      if (name.isEmpty() || !window || !window->map()) return;
      window->map()->SaveAs(FileName(name));
      ShowMessageBox(window, QStringLiteral("Success"), QStringLiteral("Diagram saved."));
    });
  });
  QObject::connect(&viewer, &ViewWindow::Released, save, [save] { save->setEnabled(false); });
  // Sets the starting state; from then on the Released connection above disables the action.
  save->setEnabled(viewer.Bound());
}

}  // namespace vandrel
