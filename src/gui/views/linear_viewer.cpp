/*
 * Shows one page of the linear chart at a time, with paging buttons, an explanatory text and a
 * menu to export pages and import pictures. The page widget and the overlay on top of it both
 * fetch their picture through callbacks that start from chart_, so paging only changes the chart
 * and then calls ShowState. Imported pictures are held by the window, not the chart, and are
 * combined with the shown page when the overlay paints.
 */
#include "gui/views/linear_viewer.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/application.h"
#include "gui/menu_items.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/picture_file_dialog.h"
#include "gui/text_fit.h"
#include "gui/views/picture_widget.h"
#include "views/linear_chart.h"

namespace vandrel {

// Lies over the shown chart page and paints it with the imported picture
// of the same index behind it, while there is one to show. Painting nothing
// leaves the page itself visible.
class ImportedOverlay : public QWidget {
 public:
  ImportedOverlay(std::function<std::optional<Picture>()> composed, QWidget* page)
      : QWidget(page), composed_(std::move(composed)) {
    setObjectName(QStringLiteral("ImportedOverlay"));
    // Mouse events go to whatever lies beneath, as if the overlay were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The same 16, 8 corner that CreateControls gives the page, so both pictures line up pixel for
    // pixel.
    setGeometry(16, 8, LinearChart::kPageWidth, LinearChart::kPageHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const std::optional<Picture> composed = composed_();
    if (!composed) return;
    QPainter painter(this);
    // PictureImage copies no pixels, so composed has to stay alive until the drawing is done.
    painter.drawImage(0, 0, PictureImage(*composed));
  }

 private:
  std::function<std::optional<Picture>()> composed_;
};

const char* const TlinearViewer::kMemoText =
    "Behavior of an untrained Vandrel for EPSP 5mV. The peaks located on the input lines show "
    "history \n"
    "of action potential arrivals, while the vertical peaks above the threshold (-50 mV) show "
    "action \n"
    "potential generation by Vandrel. The zig-zag shaped line between the threshold and resting \n"
    "potential (-80 mV) is the plot of accumulated postsynaptic potential. The frequency of "
    "action \n"
    "potentials and the state of long term memory associated with the related input increase "
    "after \n"
    "training. To see weights and memory values open 'Numerical values' window.";

// The order matters: the chart is opened before anything can ask for a page, the controls come
// before the actions because the showbg connection needs overlay_, and ShowState needs the
// buttons.
TlinearViewer::TlinearViewer(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Linear, parent), chart_(&sim.OpenView<ViewKind::Linear>()) {
  setObjectName(QStringLiteral("linearViewer"));
  setWindowTitle(QStringLiteral("Linear view"));
  CreateControls();
  CreateActions();
  adjustSize();
  move(227, 78);
  ShowState();
}

void TlinearViewer::Detach() {
  // Cleared first: the page source, the overlay and UpdateActions all test it, so from here on
  // they take nothing from the chart, and the import, export and background items go grey.
  chart_ = nullptr;
  page_->Detach();
  UpdateActions();
}

void TlinearViewer::CreateControls() {
  page_ = new PictureWidget(
      QPoint(16, 8), [this]() -> const Picture* { return chart_ ? &chart_->ShownPage() : nullptr; },
      this);
  page_->setObjectName(QStringLiteral("client"));
  page_->setFixedSize(500, 515);
  setCentralWidget(page_);

  bitBtn1_ = new QPushButton(QStringLiteral("previous"), page_);
  bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
  bitBtn1_->setGeometry(160, 360, 75, 25);
  bitBtn2_ = new QPushButton(QStringLiteral("next"), page_);
  bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
  bitBtn2_->setGeometry(256, 360, 75, 25);
  connect(bitBtn1_, &QPushButton::clicked, this, &TlinearViewer::BitBtn1Click);
  connect(bitBtn2_, &QPushButton::clicked, this, &TlinearViewer::BitBtn2Click);

  memo1_ = new QPlainTextEdit(page_);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setGeometry(16, 400, 450, 89);
  memo1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo1_->setReadOnly(true);
  memo1_->setPlainText(QString::fromLatin1(kMemoText));
  FitFontToLines(*memo1_);

  // "Show imported files" puts the imported page behind the shown one.
  overlay_ = new ImportedOverlay(
      [this]() -> std::optional<Picture> {
        // showbg_ is created only later, in CreateActions; this runs no earlier than the first
        // paint, when it exists.
        if (!chart_ || !showbg_->isChecked()) return std::nullopt;
        const Picture* behind = imported_.ForPage(chart_->PageIndex());
        if (!behind) return std::nullopt;
        return ComposeWithImported(chart_->ShownPage(), *behind);
      },
      page_);
}

void TlinearViewer::CreateActions() {
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);

  QMenu* file = AddMenu(bar, "File1", "&File");
  importdiagrams1_ = AddItem(file, "Importdiagrams1", "&Import diagrams");
  connect(importdiagrams1_, &QAction::triggered, this, &TlinearViewer::Importdiagrams1Click);
  exportdiagrams1_ = AddItem(file, "Exportdiagrams1", "&Export diagrams");
  connect(exportdiagrams1_, &QAction::triggered, this, &TlinearViewer::Exportdiagrams1Click);
  // A "Close" that did nothing would look broken; it closes the view.
  connect(AddItem(file, "Close1", "&Close"), &QAction::triggered, this, &QWidget::close);

  QMenu* view = AddMenu(bar, "View1", "&View");
  // The chart has no scale to set: the item is shown, never offered.
  scale1_ = AddItem(view, "Scale1", "&Scale parameters");
  showbg_ = AddItem(view, "showbg", "Show imported files");
  showbg_->setCheckable(true);
  // Also runs when Importdiagrams1Click changes the check mark, since toggled reports changes made
  // by code too.
  connect(showbg_, &QAction::toggled, overlay_, [this] { overlay_->update(); });

  AddAccessKeys(bar);
  UpdateActions();
}

void TlinearViewer::UpdateActions() {
  importdiagrams1_->setEnabled(chart_ != nullptr);
  exportdiagrams1_->setEnabled(chart_ != nullptr);
  scale1_->setEnabled(false);
  // Needs at least one imported picture. Greying the item leaves its check mark as it was, so the
  // overlay has to test chart_ as well as the mark.
  showbg_->setEnabled(chart_ != nullptr && imported_.Count() > 0);
}

void TlinearViewer::ShowState() {
  // Nothing to show once Detach has run; the buttons then keep their last state.
  if (!chart_) return;
  page_->ShowRevision(chart_->Revision());
  bitBtn1_->setEnabled(chart_->CanGoPrevious());
  bitBtn2_->setEnabled(chart_->CanGoNext());
}

void TlinearViewer::BitBtn1Click() {
  Guarded([&] {
    if (chart_) chart_->ShowPrevious();
    // Refreshes at once, so the new page and the buttons' limits show even when no run is calling
    // ShowState.
    ShowState();
  });
}

void TlinearViewer::BitBtn2Click() {
  Guarded([&] {
    if (chart_) chart_->ShowNext();
    ShowState();
  });
}

void TlinearViewer::Exportdiagrams1Click() {
  Guarded([&] {
    if (!chart_) return;
    const QString name = AskPictureSaveName(
        this, QStringLiteral("Export diagrams"), PictureStartDir(*simulation()),
        [this](const QString& chosen) {
          QStringList files;
          // A chosen name of "run" with three pages gives run_0.bmp, run_1.bmp and run_2.bmp.
          // chart_ is tested at each turn because this list is made for the dialog, during which
          // the window may close.
          for (std::size_t i = 0; chart_ && i < chart_->PageCount(); ++i)
            files << chosen + QStringLiteral("_%1.bmp").arg(i);
          return files;
        });
    // The file dialog runs its own event loop: the window may have closed.
    if (name.isEmpty() || !chart_) return;
    chart_->ExportDiagrams(QFile::encodeName(name).toStdString());
    ShowMessageBox(this, QStringLiteral("Success"),
                   QStringLiteral("Diagrams exported successfully"));
  });
}

void TlinearViewer::Importdiagrams1Click() {
  Guarded([&] {
    if (!chart_) return;
    const QStringList names = AskPicturesToOpen(this, QStringLiteral("Import diagrams"),
                                                PictureStartDir(*simulation()));
    if (names.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& n : names) files.push_back(QFile::encodeName(n).toStdString());
    imported_.Load(files);  // keeps the earlier pictures if one cannot be read
    UpdateActions();
    // With the item already checked from an earlier import this emits no toggled signal, so the
    // update below is what brings the new pictures onto the screen.
    showbg_->setChecked(imported_.Count() > 0);
    overlay_->update();
  });
}

}  // namespace vandrel
