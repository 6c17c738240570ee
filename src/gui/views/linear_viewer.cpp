#include "gui/views/linear_viewer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/application.h"
#include "gui/dialogs/view_commands.h"
#include "gui/text_fit.h"
#include "gui/views/picture_widget.h"
#include "views/linear_chart.h"

namespace vandrel {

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

TlinearViewer::TlinearViewer(Simulation& sim)
    : ViewWindow(sim, ViewKind::Linear), chart_(&sim.OpenView<ViewKind::Linear>()) {
  setObjectName(QStringLiteral("linearViewer"));
  setWindowTitle(QStringLiteral("Linear view"));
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

  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("File1"));
  importdiagrams1_ = file->addAction(QStringLiteral("&Import diagrams"));
  importdiagrams1_->setObjectName(QStringLiteral("Importdiagrams1"));
  importdiagrams1_->setEnabled(false);
  exportdiagrams1_ = file->addAction(QStringLiteral("&Export diagrams"));
  exportdiagrams1_->setObjectName(QStringLiteral("Exportdiagrams1"));
  exportdiagrams1_->setEnabled(false);
  QAction* close1 = file->addAction(QStringLiteral("&Close"));
  close1->setObjectName(QStringLiteral("Close1"));
  // A "Close" that did nothing would look broken; it closes the view.
  connect(close1, &QAction::triggered, this, &QWidget::close);
  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("View1"));
  scale1_ = view->addAction(QStringLiteral("&Scale parameters"));
  scale1_->setObjectName(QStringLiteral("Scale1"));
  scale1_->setEnabled(false);
  showbg_ = view->addAction(QStringLiteral("Show imported files"));
  showbg_->setObjectName(QStringLiteral("showbg"));
  showbg_->setCheckable(true);
  showbg_->setEnabled(false);

  adjustSize();
  move(227, 78);
  connect(this, &ViewWindow::Released, this, [this] {
    chart_ = nullptr;
    page_->Detach();
  });
  InstallLinearViewCommands(*this);
  ShowState();
}

TlinearViewer::~TlinearViewer() { Unbind(); }

void TlinearViewer::ShowState() {
  if (!chart_) return;
  page_->ShowRevision(chart_->Revision());
  bitBtn1_->setEnabled(chart_->CanGoPrevious());
  bitBtn2_->setEnabled(chart_->CanGoNext());
}

void TlinearViewer::BitBtn1Click() {
  Guarded([&] {
    if (chart_) chart_->ShowPrevious();
    ShowState();
  });
}

void TlinearViewer::BitBtn2Click() {
  Guarded([&] {
    if (chart_) chart_->ShowNext();
    ShowState();
  });
}

}  // namespace vandrel
