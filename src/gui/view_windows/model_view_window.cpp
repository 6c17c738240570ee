#include "gui/view_windows/model_view_window.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "gui/core_texts.h"
#include "gui/menu_items.h"
#include "gui/view_windows/picture_widget.h"
#include "views/model_legend.h"
#include "views/model_picture.h"

namespace vandrel {

// The colour keys beside the picture, read from the model's colours at
// every paint (the colours are the model's parameters).
class ColourKeys : public QWidget {
 public:
  ColourKeys(const TNeuron* model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("colourKeys"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  void Detach() { model_ = nullptr; }
  // The keys at `scale` times the desktop font (at least 1).
  void SetScale(double scale) {
    scale = std::max(1.0, scale);
    if (scale == scale_) return;
    scale_ = scale;
    QFont f = parentWidget()->font();
    if (scale > 1.0) f.setPointSizeF(QFontInfo(f).pointSizeF() * scale);
    setFont(f);
    updateGeometry();
    update();
  }
  double Scale() const { return scale_; }

  struct Group {
    QString Title;
    std::vector<LegendEntry> Entries;
  };
  std::vector<Group> Groups() const {
    if (!model_) return {};
    return {{QCoreApplication::translate("vandrel::ModelViewWindow", "Potential"), PotentialLegend(*model_)},
            {QCoreApplication::translate("vandrel::ModelViewWindow", "Memory (LTP)"), MemoryLegend(*model_)}};
  }

  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    int width = 0, lines = 0;
    for (const Group& g : Groups()) {
      width = std::max(width, fm.horizontalAdvance(g.Title));
      for (const LegendEntry& e : g.Entries)
        width =
            std::max(width, Swatch() + 6 + fm.horizontalAdvance(LegendText(e.Text)));
      lines += int(g.Entries.size()) + 2;
    }
    return QSize(width + 12, lines * fm.lineSpacing());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm(font());
    const int line = fm.lineSpacing();
    int y = line / 2;
    for (const Group& g : Groups()) {
      QFont bold = font();
      bold.setBold(true);
      p.setFont(bold);
      p.setPen(Qt::black);
      p.drawText(QRect(4, y, width() - 4, line), Qt::AlignLeft | Qt::AlignVCenter, g.Title);
      p.setFont(font());
      y += line;
      for (const LegendEntry& e : g.Entries) {
        const QRect swatch(4, y + (line - Swatch()) / 2, Swatch(), Swatch());
        p.fillRect(swatch, QColor(e.Color.r, e.Color.g, e.Color.b));
        p.setPen(Qt::gray);
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(QRect(swatch.right() + 7, y, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   LegendText(e.Text));
        y += line;
      }
      y += line;
    }
  }

 private:
  int Swatch() const { return QFontMetrics(font()).ascent(); }
  const TNeuron* model_;
  double scale_ = 1.0;
};

ModelViewWindow::ModelViewWindow(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Model, parent), content_(sim.OpenView(ViewKind::Model).Model()) {
  setObjectName(QStringLiteral("modelViewer"));
  setWindowTitle(tr("Neuron Model View"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  client->setAutoFillBackground(true);
  client->setStyleSheet(QStringLiteral("#clientArea { background: white; }"));
  auto* layout = new QHBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  picture_ = new PictureWidget(
      QSize(ModelPicture::kWidth, ModelPicture::kHeight),
      [this]() -> const Picture* { return content_ ? &content_->Image() : nullptr; }, client);
  picture_->setObjectName(QStringLiteral("client"));
  layout->addWidget(picture_, 1);
  keys_ = new ColourKeys(&sim.TheNeuron, client);
  layout->addWidget(keys_);
  setCentralWidget(client);

  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  AddPictureSizeItems(AddMenu(bar, "View1", tr("&View")), *picture_, *this);
  AddAccessKeys(bar);

  OpenAt(QPoint(540, 86));
  ShowState();
}

void ModelViewWindow::resizeEvent(QResizeEvent* event) {
  ViewWindow::resizeEvent(event);
  // The keys grow with the picture, which the height decides in all but a
  // narrow window; they never take more than half the width. Both follow
  // from the window's size alone, so the keys' width never feeds back.
  const QSize room = centralWidget()->size();
  const double unscaledWidth = keys_->sizeHint().width() / keys_->Scale();
  keys_->SetScale(std::min(double(room.height()) / ModelPicture::kHeight,
                           0.5 * room.width() / std::max(1.0, unscaledWidth)));
}

void ModelViewWindow::Detach() {
  content_ = nullptr;
  picture_->Detach();
  keys_->Detach();
}

void ModelViewWindow::ShowState() {
  if (content_) picture_->ShowRevision(content_->Revision());
}

}  // namespace vandrel
