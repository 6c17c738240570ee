/*
 * Shows the picture of the neuron with its colour keys beside it and offers two colour scales from
 * a menu. ShowState is the path for new data: it compares the view's revision with that of the
 * repainted copy, repaints the copy when the chosen scale needs it, and then tells the picture
 * widget which revision to show. The widget fetches the picture through Shown, so the copy has to
 * be brought up to date before the widget paints. The picture, layout and neuron are borrowed from
 * the simulation, and Detach drops these pointers here and in both child widgets.
 */
#include "gui/view_windows/model_view_window.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "gui/core_texts.h"
#include "gui/menu_items.h"
#include "gui/text_fit.h"
#include "gui/program_settings.h"
#include "gui/view_windows/picture_widget.h"
#include "views/model_legend.h"
#include "views/model_picture.h"

namespace vandrel {

namespace {
// The settings entry holds the chosen scale as text. On reading, only the exact text "cividis"
// selects that scale; a missing entry or other text gives the classic one.
constexpr const char* kScaleKey = "view/modelColourScale";
constexpr const char* kCividisSetting = "cividis";
}  // namespace

// The colour keys beside the picture, read from the picture's colours at
// every paint.
class ColourKeys : public QWidget {
 public:
  ColourKeys(const ModelLayout* layout, QWidget* parent) : QWidget(parent), layout_(layout) {
    setObjectName(QStringLiteral("colourKeys"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }
  // Without a layout Groups is empty, so a later paint gives a plain white area instead of reading
  // a layout that may be gone.
  void Detach() { layout_ = nullptr; }
  void SetColourScale(ModelColourScale scale) {
    colourScale_ = scale;
    // The note under the potentials exists in the classic scale only, so a change of scale can
    // change the height as well as the colours.
    updateGeometry();
    update();
  }
  // The keys at `scale` times the desktop font, never below the desktop's
  // smallest readable type.
  void SetScale(double scale) {
    // Starts from the parent's font, not the widget's own: that one already carries the previous
    // scale, and successive calls would multiply.
    QFont f = parentWidget()->font();
    const double desktop = QFontInfo(f).pixelSize();
    // The lower bound is capped at 1, so a desktop font already below the readable size is not
    // enlarged by it. With a 12 pixel desktop font and a readable minimum of 9, the bound is 0.75
    // and a request for 0.5 becomes 0.75.
    scale = std::max(scale, std::min(1.0, SmallestReadablePixelSize() / std::max(1.0, desktop)));
    if (scale == scale_) return;
    scale_ = scale;
    if (scale != 1.0) f.setPointSizeF(QFontInfo(f).pointSizeF() * scale);
    setFont(f);
    updateGeometry();
    update();
  }
  double Scale() const { return scale_; }
  // Never squeezed: in a low window its area scrolls instead.
  QSize minimumSizeHint() const override { return sizeHint(); }

  struct Group {
    QString Title;
    std::vector<LegendEntry> Entries;
    QString Note;  // lines under the entries, or empty
  };
  // Both sizeHint and paintEvent build their lines from this list, so what is measured is also
  // what is drawn.
  std::vector<Group> Groups() const {
    if (!layout_) return {};
    // In the classic colours the lowest potentials wrap round to the colour
    // of the highest; the keys say so rather than leave it to be found.
    const QString both =
        colourScale_ == ModelColourScale::Classic
            ? QCoreApplication::translate("vandrel::ModelViewWindow",
                                          "Yellow marks both ends:\n-50 mV and above\nand -90 mV and below.")
            : QString();
    return {{QCoreApplication::translate("vandrel::ModelViewWindow", "Potential"),
             PotentialLegendIn(*layout_, colourScale_), both},
            {QCoreApplication::translate("vandrel::ModelViewWindow", "Memory (LTP)"),
             MemoryLegendIn(*layout_, colourScale_), QString()}};
  }

  // Must count the same lines as paintEvent draws. Each group takes a title, its entries, its note
  // lines and a blank line: five entries with a three-line note make 5 + 2 + 3 = 10 lines.
  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    int width = 0, lines = 0;
    for (const Group& g : Groups()) {
      width = std::max(width, fm.horizontalAdvance(g.Title));
      for (const LegendEntry& e : g.Entries)
        width =
            std::max(width, Swatch() + 6 + fm.horizontalAdvance(LegendText(e.Text)));
      lines += int(g.Entries.size()) + 2;
      if (!g.Note.isEmpty()) {
        for (const QString& l : g.Note.split(QLatin1Char('\n'))) width = std::max(width, fm.horizontalAdvance(l));
        lines += int(g.Note.count(QLatin1Char('\n'))) + 1;
      }
    }
    // The 12 pixels are the left margin of 4 that paintEvent uses and 8 spare at the right.
    return QSize(width + 12, lines * fm.lineSpacing());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics fm(font());
    const int line = fm.lineSpacing();
    // Starts half a line down; the blank line counted after the last group leaves the other half
    // at the bottom.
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
        // A one-pixel outline reaches one pixel beyond its rectangle at the right and bottom, so
        // the rectangle is reduced to keep the outline on the swatch.
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        // QRect::right() is the last pixel inside the swatch, so adding 7 leaves the gap of 6 that
        // sizeHint reckons with.
        p.drawText(QRect(swatch.right() + 7, y, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                   LegendText(e.Text));
        y += line;
      }
      if (!g.Note.isEmpty()) {
        for (const QString& l : g.Note.split(QLatin1Char('\n'))) {
          p.drawText(QRect(4, y, width() - 4, line), Qt::AlignLeft | Qt::AlignVCenter, l);
          y += line;
        }
      }
      y += line;
    }
  }

 private:
  // Taken from the current font, so the swatches grow and shrink with the text when SetScale
  // changes it.
  int Swatch() const { return QFontMetrics(font()).ascent(); }
  const ModelLayout* layout_;
  ModelColourScale colourScale_ = ModelColourScale::Classic;
  double scale_ = 1.0;
};

ModelViewWindow::ModelViewWindow(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Model, parent),
      content_(sim.OpenView(ViewKind::Model).Model()),
      model_(&sim.TheNeuron) {
  setObjectName(QStringLiteral("modelViewer"));
  setWindowTitle(tr("Neuron Model View"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  client->setAutoFillBackground(true);
  client->setStyleSheet(QStringLiteral("#clientArea { background: white; }"));
  auto* layout = new QHBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The picture is asked for through a callback, so a change of scale or a Detach takes effect
  // without giving the widget a new source.
  picture_ = new PictureWidget(
      QSize(ModelPicture::kWidth, ModelPicture::kHeight),
      [this]() -> const Picture* { return Shown(); }, client);
  picture_->setObjectName(QStringLiteral("client"));
  layout->addWidget(picture_, 1);
  keys_ = new ColourKeys(&content_->Layout(), client);
  // In a window too low for every key (a small dock) the keys scroll
  // rather than lose their last lines.
  auto* keysArea = new QScrollArea(client);
  keysArea->setObjectName(QStringLiteral("colourKeysArea"));
  keysArea->setFrameShape(QFrame::NoFrame);
  keysArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The keys are stretched to the area, but not below their minimumSizeHint; past that point the
  // vertical scroll bar appears.
  keysArea->setWidgetResizable(true);
  // This makes the area's viewport the parent of the keys, and so the widget whose font SetScale
  // starts from.
  keysArea->setWidget(keys_);
  keysArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  keysArea->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
  layout->addWidget(keysArea);
  keysArea_ = keysArea;
  setCentralWidget(client);

  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  QMenu* view = AddMenu(bar, "View1", tr("&View"));
  AddPictureSizeItems(view, *picture_, *this);
  view->addSeparator();
  QMenu* scales = view->addMenu(tr("Colour scale"));
  scales->setObjectName(QStringLiteral("Colourscale1"));
  // An action group is exclusive by default: checking one scale clears the other, which is why
  // SetColourScale checks a single item.
  auto* group = new QActionGroup(scales);
  QAction* classic = AddItem(scales, "classicScale", tr("Classic"));
  classic->setToolTip(tr("The model's own colours, as a save writes the picture"));
  QAction* cividis = AddItem(scales, "cividisScale", tr("Cividis (colour-blind safe)"));
  cividis->setToolTip(tr("Dark blue to yellow, brighter for every higher band; on screen only"));
  for (QAction* a : {classic, cividis}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  // Connected to triggered, which setChecked does not emit, so setting the check mark from code
  // cannot start another change of scale.
  connect(classic, &QAction::triggered, this, [this] { SetColourScale(ModelColourScale::Classic); });
  connect(cividis, &QAction::triggered, this, [this] { SetColourScale(ModelColourScale::Cividis); });
  AddAccessKeys(bar);
  // The remembered scale is applied piece by piece, because SetColourScale would also write the
  // setting again and call ShowState.
  const bool remembered =
      ProgramSettings().value(QString::fromLatin1(kScaleKey)).toString() == QLatin1String(kCividisSetting);
  colourScale_ = remembered ? ModelColourScale::Cividis : ModelColourScale::Classic;
  (remembered ? cividis : classic)->setChecked(true);
  keys_->SetColourScale(colourScale_);

  OpenAt(QPoint(540, 86));
  ShowState();
}

void ModelViewWindow::resizeEvent(QResizeEvent* event) {
  ViewWindow::resizeEvent(event);
  // The keys grow with the picture, which the height decides in all but a
  // narrow window; they never take more than half the width, and in a low
  // window (a small dock) their type shrinks until every key shows. All
  // follow from the window's size alone, so the keys' size never feeds back.
  const QSize room = centralWidget()->size();
  // Dividing by the current scale gives the size at the desktop font, so the new scale is not
  // built upon the old one.
  const QSize unscaled = keys_->sizeHint() / keys_->Scale();
  const double grown = std::max(1.0, double(room.height()) / ModelPicture::kHeight);
  // The tightest of the three limits wins. Keys of 200 x 400 unscaled in a room of 600 x 300 could
  // be 1.5 times as large by width but only 0.75 by height, so 0.75 is requested; SetScale may
  // raise that to its lower bound.
  keys_->SetScale(std::min({grown, 0.5 * room.width() / std::max(1, unscaled.width()),
                            double(room.height()) / std::max(1, unscaled.height())}));
  // The area as wide as the keys and, when they scroll, their scroll bar.
  const bool scrolls = keys_->sizeHint().height() > room.height();
  // The size hint is read again after SetScale because the font may have changed. Keys still
  // taller than the room, as when the lower bound stopped the shrinking, need the extra width for
  // the scroll bar.
  keysArea_->setFixedWidth(keys_->sizeHint().width() +
                           (scrolls ? keysArea_->verticalScrollBar()->sizeHint().width() : 0));
}

// After this Shown returns null and ShowState does nothing, while a choice of colour scale is
// still stored and shown in the menu.
void ModelViewWindow::Detach() {
  content_ = nullptr;
  model_ = nullptr;
  picture_->Detach();
  keys_->Detach();
}

void ModelViewWindow::SetColourScale(ModelColourScale scale) {
  colourScale_ = scale;
  // The copy is marked with the revision it was painted from but not with its scale, so an
  // unchanged revision alone would not prove it usable.
  scaledValid_ = false;
  ProgramSettings().setValue(QString::fromLatin1(kScaleKey),
                             scale == ModelColourScale::Cividis ? QString::fromLatin1(kCividisSetting)
                                                                : QStringLiteral("classic"));
  const QString name = scale == ModelColourScale::Cividis ? QStringLiteral("cividisScale")
                                                          : QStringLiteral("classicScale");
  if (auto* item = findChild<QAction*>(name)) item->setChecked(true);
  keys_->SetColourScale(scale);
  ShowState();
}

// Returns a pointer to a live picture, not a copy. In cividis it is only as recent as the last
// ShowState.
const Picture* ModelViewWindow::Shown() const {
  if (!content_) return nullptr;
  return colourScale_ == ModelColourScale::Classic ? &content_->Image() : &scaled_;
}

// The widget ignores a revision equal to its last one, so the scale is coded into the number:
// revision 7 is passed on as 14 in classic and as 15 in cividis. Classic needs no repainting, as
// the view's own picture is shown directly.
void ModelViewWindow::ShowState() {
  if (!content_) return;
  const std::uint64_t revision = content_->Revision();
  if (colourScale_ != ModelColourScale::Classic && (!scaledValid_ || scaledRevision_ != revision)) {
    PaintInScale(*model_, content_->Layout(), content_->Image(), colourScale_, scaled_);
    scaledRevision_ = revision;
    scaledValid_ = true;
  }
  // One revision per picture and scale, so that a change of scale repaints.
  picture_->ShowRevision(revision * 2 + (colourScale_ == ModelColourScale::Classic ? 0 : 1));
}

}  // namespace vandrel
