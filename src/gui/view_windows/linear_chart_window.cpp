/*
 * Builds and runs the window around one LinearChart, which comes from the simulation and is only
 * pointed to here. Paging by button, key, menu or page field goes through GoToPage, which moves
 * the chart and then has ShowState bring the caption, field, buttons and menu items into line with
 * it. The page widget calls back for its pixels (ShownPicture) and for the labels beside them
 * (DrawRowLabels). Detach clears chart_, so the callbacks and slots test it before use. The
 * constructor creates the controls before the actions, because the actions connect to them.
 */
#include "gui/view_windows/linear_chart_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/application.h"
#include "gui/core_texts.h"
#include "gui/menu_items.h"
#include "gui/dialogs/error_box.h"
#include "gui/dialogs/picture_file_dialog.h"
#include "gui/text_fit.h"
#include "gui/view_windows/picture_widget.h"
#include "views/chart_labels.h"
#include "views/drawing_sizes.h"
#include "views/linear_chart.h"

namespace vandrel {

// Only marked for translation here; CreateControls passes it through tr() when a window is built,
// since a translator may not be installed yet when statics are set up. The context string must
// match the class name, or tr() would not find the translation.
const char* const LinearChartWindow::kMemoText = QT_TRANSLATE_NOOP(
    "vandrel::LinearChartWindow",
    "Behavior of an untrained Vandrel for EPSP 5mV. The peaks located on the input lines show "
    "history \n"
    "of action potential arrivals, while the vertical peaks above the threshold (-50 mV) show "
    "action \n"
    "potential generation by Vandrel. The zig-zag shaped line between the threshold and resting \n"
    "potential (-80 mV) is the plot of accumulated postsynaptic potential. The frequency of "
    "action \n"
    "potentials and the state of long term memory associated with the related input increase "
    "after \n"
    "training. To see weights and memory values open 'Numerical values' window.");

LinearChartWindow::LinearChartWindow(Simulation& sim, QWidget* parent)
    : ViewWindow(sim, ViewKind::Linear, parent), chart_(sim.OpenView(ViewKind::Linear).Linear()) {
  setObjectName(QStringLiteral("linearViewer"));
  setWindowTitle(tr("Linear view"));
  CreateControls();
  CreateActions();
  OpenAt(QPoint(227, 78));
  ShowState();
}

// The null chart_ is what the other methods test from now on. UpdateActions then greys out the
// items that need a chart; "Close" is not among them and stays usable.
void LinearChartWindow::Detach() {
  chart_ = nullptr;
  page_->Detach();
  UpdateActions();
}

// Null without a chart. Otherwise the result points to the chart's own page or to composed_, which
// the next call may overwrite, so it is meant for use at once and not for keeping. A page with no
// imported picture of its index is shown plain.
const Picture* LinearChartWindow::ShownPicture() {
  if (!chart_) return nullptr;
  if (showbg_ && showbg_->isChecked()) {
    if (const Picture* behind = imported_.ForPage(chart_->PageIndex())) {
      // Kept in a member because its address is returned; a local picture would be gone before the
      // caller could paint it.
      composed_ = ComposeWithImported(chart_->ShownPage(), *behind);
      return &composed_;
    }
  }
  return &chart_->ShownPage();
}

void LinearChartWindow::CreateControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  setCentralWidget(client);
  auto* layout = new QVBoxLayout(client);

  page_ = new PictureWidget(QSize(LinearChart::kPageWidth, LinearChart::kPageHeight),
                            [this] { return ShownPicture(); }, client);
  page_->setObjectName(QStringLiteral("client"));
  // Keys for paging reach the window while the page has the focus.
  page_->setFocusPolicy(Qt::StrongFocus);
  const QFontMetrics fm(font());
  // Measured from sample labels: two digits to the left of the page, a millivolt value to the
  // right. The 8 extra pixels cover the gaps of 4 and 5 that DrawRowLabels leaves next to the
  // page.
  page_->SetLabelMargins(QMargins(fm.horizontalAdvance(QStringLiteral("13")) + 8, 2,
                                  fm.horizontalAdvance(QStringLiteral("-80 mV")) + 8, 2));
  page_->SetDecoration([this](QPainter& p, const QRect& r, double scale) {
    DrawRowLabels(p, r, scale);
  });
  layout->addWidget(page_, 1);

  caption_ = new QLabel(client);
  caption_->setObjectName(QStringLiteral("pageCaption"));
  caption_->setAlignment(Qt::AlignCenter);
  layout->addWidget(caption_);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  bitBtn1_ = new QPushButton(tr("previous"), client);
  bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
  bitBtn2_ = new QPushButton(tr("next"), client);
  bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
  for (QPushButton* b : {bitBtn1_, bitBtn2_}) b->setMinimumSize(75, 25);
  connect(bitBtn1_, &QPushButton::clicked, this, &LinearChartWindow::PreviousPage);
  connect(bitBtn2_, &QPushButton::clicked, this, &LinearChartWindow::NextPage);
  pageSpin_ = new QSpinBox(client);
  pageSpin_->setObjectName(QStringLiteral("pageSpin"));
  pageSpin_->setPrefix(tr("page "));
  // A range to start with; ShowState sets the real one from the page count.
  pageSpin_->setRange(1, 1);
  // Typing 12 then reports 12 once the entry is finished, instead of going to page 1 on the way.
  pageSpin_->setKeyboardTracking(false);
  pageSpin_->setFocusPolicy(Qt::ClickFocus);
  pageSpin_->setToolTip(tr("Go to page"));
  // The field counts from 1 and the chart from 0, so page 3 becomes index 2. The max keeps a value
  // below 1 from wrapping round to a huge unsigned index.
  connect(pageSpin_, &QSpinBox::valueChanged, this,
          [this](int page) { GoToPage(static_cast<std::size_t>(std::max(page, 1) - 1)); });
  row->addWidget(bitBtn1_);
  row->addWidget(pageSpin_);
  row->addWidget(bitBtn2_);
  followButton_ = new QToolButton(client);
  followButton_->setObjectName(QStringLiteral("followButton"));
  row->addWidget(followButton_);
  row->addStretch(1);
  layout->addLayout(row);

  memo1_ = new QPlainTextEdit(client);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  // The text keeps its own six lines: a window too narrow for them scrolls
  // sideways rather than breaking them or shrinking the type.
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->setReadOnly(true);
  memo1_->setPlainText(tr(kMemoText));
  // This fixes minimum and maximum height alike, and height() below relies on it. The minimum is
  // then lowered so that the memo can shrink, while the maximum stays at the full text.
  FitHeightToLines(*memo1_);
  // All six lines where there is room; in a small dock two, and a scroll bar.
  memo1_->setMinimumHeight(std::min(memo1_->height(), 2 * memo1_->fontMetrics().lineSpacing() +
                                                          2 * memo1_->frameWidth() + 8));
  memo1_->setMaximumHeight(memo1_->height());
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(memo1_);
  page_->setFocus();
}

void LinearChartWindow::DrawRowLabels(QPainter& p, const QRect& r, double scale) const {
  // A closed window has no simulation to label.
  const Simulation* sim = simulation();
  if (!sim) return;
  const QFont labels = page_->LabelFont(font());
  p.setFont(labels);
  const QFontMetrics fm(labels);
  // Rows closer than a line of text would run together: every k-th only.
  const double rowGap = vandrel::kDrawingSizes.Blh * scale;
  // With text 15 high, labels need 12 pixels each; rows 5 apart give ceil(12 / 5) = 3, so every
  // third input is labelled, beginning with the first.
  const int every = rowGap >= fm.height() * 0.8 ? 1 : int(std::ceil(fm.height() * 0.8 / rowGap));
  int index = 0;
  for (const ChartRowLabel& label : ChartRowLabels(sim->TheNeuron, sim->TopMargin)) {
    // The half aims at the middle of the row's pixel: Y 20 at scale 1.5 gives 30 below the page's
    // top.
    const int y = r.top() + int((label.Y + 0.5) * scale);
    const QString text = QString::fromStdString(label.Text);
    if (label.Kind == ChartRowKind::Potential) {
      p.setPen(Qt::black);
      p.drawText(QRect(r.right() + 5, y - fm.height() / 2, page_->width(), fm.height()),
                 Qt::AlignLeft | Qt::AlignVCenter, text);
      // Leaves before index is counted: the potential labels are neither thinned out nor do they
      // shift which inputs get a number.
      continue;
    }
    if (index++ % every) continue;
    // The lines' colours, darkened to read on white.
    p.setPen(label.Kind == ChartRowKind::Excitatory ? QColor(170, 0, 0) : QColor(0, 120, 0));
    p.drawText(QRect(0, y - fm.height() / 2, r.left() - 4, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, text);
  }
}

void LinearChartWindow::CreateActions() {
  QMenuBar* bar = menuBar();
  // Keeps the bar inside the window on desktops that would otherwise move it to a menu bar of
  // their own.
  bar->setNativeMenuBar(false);

  QMenu* file = AddMenu(bar, "File1", tr("&File"));
  importdiagrams1_ = AddItem(file, "Importdiagrams1", tr("&Import diagrams"));
  connect(importdiagrams1_, &QAction::triggered, this, &LinearChartWindow::ImportPictures);
  exportdiagrams1_ = AddItem(file, "Exportdiagrams1", tr("&Export diagrams"));
  connect(exportdiagrams1_, &QAction::triggered, this, &LinearChartWindow::ExportPages);
  // A "Close" that did nothing would look broken; it closes the view.
  connect(AddItem(file, "Close1", tr("&Close")), &QAction::triggered, this, &QWidget::close);

  QMenu* view = AddMenu(bar, "View1", tr("&View"));
  // The chart has no scale to set: the item is shown, never offered.
  scale1_ = AddItem(view, "Scale1", tr("&Scale parameters"));
  showbg_ = AddItem(view, "showbg", tr("Show imported files"));
  showbg_->setCheckable(true);
  connect(showbg_, &QAction::toggled, page_, [this] { page_->update(); });

  view->addSeparator();
  followRun_ = AddItem(view, "followRun", tr("Follow the run"));
  followRun_->setCheckable(true);
  // Set before toggled is connected, so the chart is told only of later changes.
  followRun_->setChecked(true);
  followRun_->setToolTip(tr("Show each new page as the run opens it"));
  connect(followRun_, &QAction::toggled, this, [this](bool on) {
    if (chart_) chart_->SetFollowsRun(on);
  });
  // The button takes its text, tool tip and check mark from the action, so it and the menu item
  // cannot disagree.
  followButton_->setDefaultAction(followRun_);
  // Makes one paging item with its keys. target runs when the item is triggered, after the test of
  // chart_, which is why the functions passed below may use chart_ without testing it themselves.
  auto paging = [&](const char* name, const QString& caption, QList<QKeySequence> keys,
                    std::function<std::size_t()> target) {
    QAction* a = AddItem(view, name, caption);
    a->setShortcuts(keys);
    connect(a, &QAction::triggered, this, [this, target] {
      if (chart_) GoToPage(target());
    });
    return a;
  };
  // The comparison subtracts 1 from any index above 0 and 0 from index 0, which would otherwise
  // wrap round.
  previousPage_ = paging("previousPage", tr("Previous page"), {Qt::Key_PageUp, Qt::Key_Left},
                         [this] { return chart_->PageIndex() - (chart_->PageIndex() > 0); });
  nextPage_ = paging("nextPage", tr("Next page"), {Qt::Key_PageDown, Qt::Key_Right},
                     [this] { return chart_->PageIndex() + 1; });
  firstPage_ = paging("firstPage", tr("First page"), {Qt::Key_Home}, [] { return std::size_t{0}; });
  lastPage_ = paging("lastPage", tr("Last page"), {Qt::Key_End},
                     [this] { return chart_->PageCount() - 1; });
  view->addSeparator();
  AddPictureSizeItems(view, *page_, *this);

  AddAccessKeys(bar);
  UpdateActions();
}

// Runs at the end of CreateActions, so every item must exist by then, and again from ShowState,
// after an import and from Detach, where chart_ is already null.
void LinearChartWindow::UpdateActions() {
  importdiagrams1_->setEnabled(chart_ != nullptr);
  exportdiagrams1_->setEnabled(chart_ != nullptr);
  scale1_->setEnabled(false);
  showbg_->setEnabled(chart_ != nullptr && imported_.Count() > 0);
  followRun_->setEnabled(chart_ != nullptr);
  previousPage_->setEnabled(chart_ && chart_->CanGoPrevious());
  firstPage_->setEnabled(chart_ && chart_->CanGoPrevious());
  nextPage_->setEnabled(chart_ && chart_->CanGoNext());
  lastPage_->setEnabled(chart_ && chart_->CanGoNext());
}

// ShowState follows even if the chart stayed on its page, which puts the page field back to the
// page really shown.
void LinearChartWindow::GoToPage(std::size_t index) {
  Guarded([&] {
    if (chart_) chart_->ShowPage(index);
    ShowState();
  });
}

void LinearChartWindow::ShowState() {
  if (!chart_) return;
  page_->ShowRevision(chart_->Revision());
  bitBtn1_->setEnabled(chart_->CanGoPrevious());
  bitBtn2_->setEnabled(chart_->CanGoNext());
  const std::size_t index = chart_->PageIndex(), count = chart_->PageCount();
  {
    // Without the blocker, a changed range or value would emit valueChanged and call GoToPage, and
    // through it ShowState, from inside ShowState.
    const QSignalBlocker quiet(pageSpin_);
    // The range comes before the value because a spin box clamps its value: page 8 set under an
    // old maximum of 7 would show as 7.
    pageSpin_->setRange(1, static_cast<int>(std::min<std::size_t>(count, INT_MAX)));
    pageSpin_->setSuffix(tr(" of %1").arg(count));
    pageSpin_->setValue(static_cast<int>(std::min<std::size_t>(index + 1, INT_MAX)));
  }
  caption_->setText(PageCaptionText(PageStepsText(chart_->PageSteps(index), '.')) +
                    QStringLiteral(" — ") + PageCaptionText(PageNumberText(index, count)));
  UpdateActions();
}

void LinearChartWindow::PreviousPage() {
  if (chart_ && chart_->CanGoPrevious()) GoToPage(chart_->PageIndex() - 1);
}

void LinearChartWindow::NextPage() {
  if (chart_ && chart_->CanGoNext()) GoToPage(chart_->PageIndex() + 1);
}

void LinearChartWindow::ExportPages() {
  Guarded([&] {
    if (!chart_) return;
    const QString name = AskPictureSaveName(
        this, tr("Export diagrams"), PictureStartDir(*simulation()),
        [this](const QString& chosen) {
          QStringList files;
          // Lists the files a chosen name leads to, numbered from 0 unlike the page field: "run"
          // with three pages gives run_0.bmp, run_1.bmp and run_2.bmp. chart_ is tested on each
          // turn because this is called on behalf of the dialog.
          for (std::size_t i = 0; chart_ && i < chart_->PageCount(); ++i)
            files << chosen + QStringLiteral("_%1.bmp").arg(i);
          return files;
        });
    // The file dialog runs its own event loop: the window may have closed.
    if (name.isEmpty() || !chart_) return;
    // encodeName gives the name in the file system's own encoding. An error thrown here leaves the
    // lambda, so the success message is not reached.
    chart_->ExportDiagrams(QFile::encodeName(name).toStdString());
    ShowMessageBox(this, tr("Success"),
                   tr("Diagrams exported successfully"));
  });
}

void LinearChartWindow::ImportPictures() {
  Guarded([&] {
    if (!chart_) return;
    const QStringList names = AskPicturesToOpen(this, tr("Import diagrams"),
                                                PictureStartDir(*simulation()));
    if (names.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& n : names) files.push_back(QFile::encodeName(n).toStdString());
    imported_.Load(files);  // keeps the earlier pictures if one cannot be read
    UpdateActions();
    showbg_->setChecked(imported_.Count() > 0);
    // Needed although the check mark repaints when it changes: on a second import it is already
    // set, toggled is not emitted, and the new pictures would not appear.
    page_->update();
  });
}

}  // namespace vandrel
