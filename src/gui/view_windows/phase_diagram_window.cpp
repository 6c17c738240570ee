/*
 * Shows the phase map with tick labels and axis titles around it, reports the intervals under the
 * mouse pointer, and lets the user change the marks or save the picture. The picture widget calls
 * back for the image and for the axes whenever it paints, and its PointerMoved signal drives the
 * status line. The map holds the mark style, and UpdateActions copies that into the menu's check
 * marks. The map is borrowed from the simulation and becomes null on Detach, so code that uses it
 * tests it first, and again after a dialog has run.
 */
#include "gui/view_windows/phase_diagram_window.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>
#include <climits>

#include "gui/application.h"
#include "gui/language.h"
#include "gui/menu_items.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/picture_file_dialog.h"
#include "gui/view_windows/picture_widget.h"
#include "views/phase_axes.h"
#include "views/phase_map.h"
#include "views/simulated_time.h"

namespace vandrel {

PhaseDiagramWindow::PhaseDiagramWindow(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Phase, parent), map_(sim.OpenView(ViewKind::Phase).Phase()) {
  setObjectName(QStringLiteral("phaseViewer"));
  setWindowTitle(tr("Phase diagram"));
  picture_ = new PictureWidget(
      QSize(PhaseMap::kSize, PhaseMap::kSize),
      [this]() -> const Picture* { return map_ ? &map_->Image() : nullptr; }, this);
  picture_->setObjectName(QStringLiteral("client"));
  const QFontMetrics fm(font());
  // The longer of the two tick texts decides the width of the label column at the left.
  const int tickText = std::max(fm.horizontalAdvance(QStringLiteral("600")),
                                fm.horizontalAdvance(QStringLiteral("300.0 ms")));
  // Measured with the unscaled font; the widget enlarges the margins along with the labels. The
  // left one holds the turned title, the tick texts and the gaps used in DrawAxes: with texts 50
  // wide and a font height of 16 it is 80, and the labels get the 54 pixels from 22 to 76. The
  // right one leaves room for half a label centred on a tick at the edge, the bottom one for three
  // lines of text.
  picture_->SetLabelMargins(QMargins(tickText + fm.height() + 14, fm.height(),
                                     fm.horizontalAdvance(QStringLiteral("300.0 ms")) / 2 + 4,
                                     3 * fm.lineSpacing() + 10));
  picture_->SetDecoration(
      [this](QPainter& p, const QRect& r, double scale) { DrawAxes(p, r, scale); });
  connect(picture_, &PictureWidget::PointerMoved, this, &PhaseDiagramWindow::ShowPointer);
  setCentralWidget(picture_);
  statusBar()->setObjectName(QStringLiteral("pointerStatus"));

  // Needs picture_ for the size items, and has to come before a call to UpdateActions from
  // elsewhere, since the action pointers have no value until then.
  CreateActions();

  // At its place, the title bar kept on the screen.
  OpenAt(QPoint(166, -9));
  ShowState();
}

// The map is cleared before UpdateActions, which then disables saving. The next full paint shows
// the axes around an empty white area, as DrawAxes does not use the map.
void PhaseDiagramWindow::Detach() {
  map_ = nullptr;
  picture_->Detach();
  UpdateActions();
}

void PhaseDiagramWindow::CreateActions() {
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);

  QMenu* diagram = AddMenu(bar, "Diagram1", tr("Diagram"));
  changecolor1_ = AddItem(diagram, "Changecolor1", tr("Change color"));
  connect(changecolor1_, &QAction::triggered, this, &PhaseDiagramWindow::ChooseMarkColour);
  save1_ = AddItem(diagram, "Save1", tr("Save "));
  connect(save1_, &QAction::triggered, this, &PhaseDiagramWindow::SavePicture);
  QMenu* style = AddMenu(bar, "Style1", tr("Style"));
  circle1_ = AddItem(style, "Circle1", tr("Circle"));
  connect(circle1_, &QAction::triggered, this, &PhaseDiagramWindow::UseCircleMarks);
  square1_ = AddItem(style, "Square1", tr("Square"));
  connect(square1_, &QAction::triggered, this, &PhaseDiagramWindow::UseSquareMarks);
  filled1_ = AddItem(style, "Filled1", tr("Filled"));
  connect(filled1_, &QAction::triggered, this, &PhaseDiagramWindow::ToggleFilledMarks);
  // Circle and Square are in no exclusive group, so a click toggles just the item clicked; the
  // slots call UpdateActions to set all three from the map.
  for (QAction* a : {circle1_, square1_, filled1_}) a->setCheckable(true);
  AddPictureSizeItems(AddMenu(bar, "View1", tr("&View")), *picture_, *this);

  AddAccessKeys(bar);
  UpdateActions();
}

void PhaseDiagramWindow::DrawAxes(QPainter& p, const QRect& r, double scale) const {
  // The same enlargement as the widget applies to its margins, so the labels keep fitting the
  // space reserved for them.
  const QFont labels = picture_->LabelFont(font());
  p.setFont(labels);
  const QFontMetrics fm(labels);
  const int line = fm.lineSpacing();
  p.setPen(Qt::black);
  // Maps the middle of a picture pixel to a distance in the widget: at scale 2, pixel 10 covers 20
  // and 21 and gives int(10.5 * 2) = 21.
  auto at = [&](int pixel) { return int((pixel + 0.5) * scale); };
  const char separator = ScreenDecimalSeparator();
  auto ms = [separator](std::int32_t steps) {
    return QString::fromStdString(FormatStepsAsMs(steps, separator));
  };
  // Below the picture: steps, then ms, then the title.
  const int below = r.bottom() + 4;
  // Tick labels are centred on their ticks; those that would run into the
  // previous one are left out at small scales.
  int lastRight = INT_MIN;
  for (const PhaseTick& t : PhaseLastIntervalTicks()) {
    const int x = r.left() + at(t.Pixel);
    const QString steps = QString::number(t.Steps), time = ms(t.Steps);
    const int w = std::max(fm.horizontalAdvance(steps), fm.horizontalAdvance(time));
    // Relies on ticks that come from left to right. A label 40 wide at 100 ends at 120; one of the
    // same width at 140 would start at 120, less than 124, and is left out, while one at 150
    // starts at 130 and is drawn. A label left out does not move lastRight, so it cannot push out
    // the next.
    if (x - w / 2 < lastRight + 4) continue;
    lastRight = x + w / 2;
    p.drawText(QRect(x - w / 2 - 2, below, w + 4, line), Qt::AlignCenter, steps);
    p.drawText(QRect(x - w / 2 - 2, below + line, w + 4, line), Qt::AlignCenter, time);
  }
  p.drawText(QRect(r.left(), below + 2 * line, r.width(), line), Qt::AlignCenter,
             tr("last interval (steps, ms)"));
  // Left of the picture: "steps / ms" at each tick, the title turned up.
  int lastBottom = INT_MIN;
  const int right = r.left() - 4;
  for (const PhaseTick& t : PhasePreviousIntervalTicks()) {
    const int y = r.top() + at(t.Pixel);
    const QString text = QString::number(t.Steps) + QLatin1Char('\n') + ms(t.Steps);
    const int h = 2 * line;
    // Centred on the tick, kept inside the widget at the top.
    const int top = std::max(y - h / 2, 0);
    // The same thinning downwards, for ticks that come from top to bottom. With lines of 16 a
    // label is 32 high: a tick at 10 gets its label moved from -6 to 0, ending at 32, so the next
    // one drawn must start at 34 or lower.
    if (top < lastBottom + 2) continue;
    p.drawText(QRect(fm.height() + 6, top, right - fm.height() - 6, h),
               Qt::AlignRight | Qt::AlignVCenter, text);
    lastBottom = top + h;
  }
  // After the turn by -90 degrees, x runs up the window and y to the right. The title's rectangle
  // is therefore as wide as the picture is high and centred on the origin; restore keeps the turn
  // from affecting later drawing.
  p.save();
  p.translate(fm.ascent() / 2 + 4, r.top() + r.height() / 2);
  p.rotate(-90);
  p.drawText(QRect(-r.height() / 2, -fm.ascent(), r.height(), line), Qt::AlignCenter,
             tr("previous interval (steps, ms)"));
  p.restore();
}

// The widget sends no pixel when the pointer leaves it or is over the margins; the message is then
// cleared, so that no old interval pair stays on display.
void PhaseDiagramWindow::ShowPointer(std::optional<QPoint> pixel) {
  const std::optional<PhaseIntervals> at =
      pixel ? PhaseIntervalsAt(pixel->x(), pixel->y()) : std::nullopt;
  if (!at) {
    statusBar()->clearMessage();
    return;
  }
  const char separator = ScreenDecimalSeparator();
  auto interval = [separator](std::int32_t steps, bool atLeast) {
    return tr("%1%2 steps (%3)")
        .arg(atLeast ? QStringLiteral("≥ ") : QString())
        .arg(steps)
        .arg(QString::fromStdString(FormatStepsAsMs(steps, separator)));
  };
  // Both texts go into a single arg call, which fills the two places in one pass; chained calls
  // would also search the text just inserted for place markers.
  statusBar()->showMessage(tr("last interval %1, previous interval %2")
                               .arg(interval(at->Last, at->LastAtLeast),
                                    interval(at->Previous, at->PreviousAtLeast)));
}

void PhaseDiagramWindow::UpdateActions() {
  save1_->setEnabled(map_ != nullptr);
  // Without a map the check marks stay as they were.
  if (!map_) return;
  circle1_->setChecked(map_->MarkStyle() == MarkShape::Circle);
  square1_->setChecked(map_->MarkStyle() == MarkShape::Square);
  filled1_->setChecked(map_->MarkFilled());
}

void PhaseDiagramWindow::ShowState() {
  if (map_) picture_->ShowRevision(map_->Revision());
}

void PhaseDiagramWindow::ChooseMarkColour() {
  Guarded([&] {
    if (!map_) return;
    const TColor c = map_->MarkColor();
    QPointer<PhaseDiagramWindow> self(this);
    // Created on the heap because it is a child of the window: if the window is destroyed while
    // the dialog is open, it deletes the dialog too, and the QPointer becomes null.
    QPointer<QColorDialog> dialog = new QColorDialog(QColor(c.r, c.g, c.b), this);
    dialog->setObjectName(QStringLiteral("ColorDialog1"));
    const int result = dialog->exec();
    // The dialog runs its own event loop: the window (and the dialog with
    // it) may be gone by now.
    if (!self || !dialog) return;
    const QColor chosen = dialog->selectedColor();
    // The colour has to be read before this. A cancelled dialog is deleted here as well, so
    // repeated use does not pile up children of the window.
    delete dialog;
    // The map is tested again because Detach may have run while the dialog was open.
    if (result != QDialog::Accepted || !chosen.isValid() || !map_) return;
    map_->SetMarkColor(TColor{static_cast<std::uint8_t>(chosen.red()),
                              static_cast<std::uint8_t>(chosen.green()),
                              static_cast<std::uint8_t>(chosen.blue())});
  });
}

void PhaseDiagramWindow::SavePicture() {
  Guarded([&] {
    if (!map_) return;
    // The picture goes to the name with ".bmp" appended.
    const QString name =
        AskPictureSaveName(this, tr("Save diagram"), PictureStartDir(*simulation()),
                           [](const QString& chosen) { return QStringList{chosen + ".bmp"}; });
    // The file dialog runs its own event loop: the window may have closed.
    if (name.isEmpty() || !map_) return;
    // The name is converted to the encoding the platform uses for file names. An exception from
    // the save skips the message of success.
    map_->SaveAs(QFile::encodeName(name).toStdString());
    ShowMessageBox(this, tr("Success"), tr("Diagram saved."));
  });
}

// Choosing Circle when it is already checked makes Qt clear its check mark; UpdateActions sets it
// again from the map.
void PhaseDiagramWindow::UseCircleMarks() {
  if (map_) map_->SetMarkStyle(MarkShape::Circle);
  UpdateActions();
}

void PhaseDiagramWindow::UseSquareMarks() {
  if (map_) map_->SetMarkStyle(MarkShape::Square);
  UpdateActions();
}

void PhaseDiagramWindow::ToggleFilledMarks() {
  // Inverts the map's own value, not the check mark that Qt has already toggled, so the slot also
  // works when called from code.
  if (map_) map_->SetMarkFilled(!map_->MarkFilled());
  UpdateActions();
}

}  // namespace vandrel
