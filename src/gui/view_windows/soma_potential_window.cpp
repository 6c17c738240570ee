/*
 * Shows the soma plot in a central widget that draws it anew from vectors at every paint, so it
 * follows the window's size. The window opens the view object and hands the same pointer to the
 * widget; ShowState only schedules a repaint, and the data is fetched in paintEvent. Detach clears
 * both copies of the pointer, after which the widget paints plain white.
 */
#include "gui/view_windows/soma_potential_window.h"

#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "gui/menu_items.h"
#include "gui/vector_painting.h"
#include "views/soma_potential_plot.h"

namespace vandrel {

// The plot, painted anew from the view object at every repaint.
class SomaPlotWidget : public QWidget {
 public:
  SomaPlotWidget(SomaPotentialPlot* plot, QWidget* parent) : QWidget(parent), plot_(plot) {
    setObjectName(QStringLiteral("SomaPlot"));
    // The natural size is read once here, so plot must not be null at construction.
    const VectorPicture p = plot_->Picture();
    natural_ = QSize(p.Width, p.Height);
    // Small enough to share a column of the classroom layout; it scales.
    setMinimumSize(natural_ / 3);
  }
  QSize sizeHint() const override { return natural_; }
  void Detach() { plot_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!plot_) return;
    const VectorPicture p = plot_->Picture();
    // As large as fits, proportions kept, centred.
    const qreal scale = std::min(width() / qreal(p.Width), height() / qreal(p.Height));
    // The shift comes before the scaling, so it counts in widget pixels: a 300 by 200 picture in a
    // 600 by 500 widget gets scale 2 and starts at 0, 50.
    painter.translate((width() - p.Width * scale) / 2, (height() - p.Height * scale) / 2);
    painter.scale(scale, scale);
    PaintVectorPicture(painter, p);
  }

 private:
  SomaPotentialPlot* plot_;
  QSize natural_;
};

SomaPotentialWindow::SomaPotentialWindow(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Soma, parent), content_(sim.OpenView(ViewKind::Soma).Soma()) {
  setObjectName(QStringLiteral("somaPotentialViewer"));
  setWindowTitle(tr("Soma potential"));
  plot_ = new SomaPlotWidget(content_, this);
  plot_->setWhatsThis(
      tr("The soma potential in mV against the model time in ms, 200 ms a page. The dashed lines "
         "are the threshold (red), the resting potential (blue) and the floor (grey) at the cell's "
         "parameters of now; a red mark above the plot is a firing."));
  setCentralWidget(plot_);
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  QMenu* file = AddMenu(bar, "File1", tr("&File"));
  connect(AddItem(file, "Close1", tr("&Close")), &QAction::triggered, this, &QWidget::close);
  // The menu must exist by now: OpenAt looks up File1 to add the picture commands and claims the
  // shortcuts.
  OpenAt(QPoint(540, 420));
  ShowState();
}

void SomaPotentialWindow::Detach() {
  content_ = nullptr;
  plot_->Detach();
}

void SomaPotentialWindow::ShowState() { plot_->update(); }

}  // namespace vandrel
