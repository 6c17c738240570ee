// The four view windows driven through the main window's menu: creation,
// placement, reuse, closing (also during a run), their contents after steps
// and the controls of the linear chart and the phase diagram.
#include <QAbstractItemModel>
#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "gui/view_windows/linear_chart_window.h"
#include "gui/view_windows/model_view_window.h"
#include "gui/view_windows/numerical_values_window.h"
#include "gui/view_windows/phase_diagram_window.h"
#include "gui/view_windows/picture_widget.h"
#include "gui_fixture.h"
#include "views/linear_chart.h"
#include "views/model_picture.h"
#include "views/numerical_table.h"
#include "views/phase_map.h"

using vandrel::ViewKind;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ReadsAs;

namespace {

bool ColumnHasYellow(const vandrel::Picture& p, int x) {
  for (int y = 0; y < p.Height(); ++y)
    if (p.GetPixel(x, y) == vandrel::TColor{255, 255, 0}) return true;
  return false;
}

// What the widget shows on the screen at the picture's place.
QImage OnScreen(vandrel::PictureWidget* w, QSize size) {
  return w->grab(QRect(w->PictureOrigin(), size)).toImage().convertToFormat(QImage::Format_RGB888);
}

}  // namespace

class ViewsTest : public GuiFixture {
  Q_OBJECT

  struct ViewCase {
    ViewKind kind;
    const char* action;
    const char* caption;
    std::function<const void*()> content;  // the view object, null while closed
    QSize size;  // of the window; empty: as its picture at actual size needs
    QPoint position;  // preferred, where it leaves the main window uncovered
  };
  // The view object, as the set's getter of its kind gives it.
  template <class Getter>
  std::function<const void*()> ContentOf(Getter get) {
    return [this, get] { return static_cast<const void*>((Views().*get)()); };
  }
  std::vector<ViewCase> Cases() {
    return {
        {ViewKind::Numerical, "Numericalvalues1", "Numerical values",
         ContentOf(&vandrel::ViewSet::Numerical), QSize(307, 454), QPoint(290, 66)},
        {ViewKind::Linear, "Linearchart1", "Linear view", ContentOf(&vandrel::ViewSet::Linear), QSize(),
         QPoint(227, 78)},
        {ViewKind::Phase, "Phasechart1", "Phase diagram", ContentOf(&vandrel::ViewSet::Phase), QSize(),
         QPoint(166, 0)},
        {ViewKind::Model, "Neuronmodel1", "Neuron Model View", ContentOf(&vandrel::ViewSet::Model),
         QSize(), QPoint(540, 86)},
    };
  }

 private slots:
  // Created on first use, reused (and restored) later, gone when closed.
  void lifecycle() {
    for (const ViewCase& c : Cases()) {
      const QByteArray name(c.action);
      QVERIFY2(!Window(c.kind) && !c.content(), name);
      Action(c.action)->trigger();
      QPointer<vandrel::ViewWindow> w = Window(c.kind);
      QVERIFY2(w && w->isVisible() && c.content(), name);
      // A window of its own, owned by the main window.
      QVERIFY2(w->isWindow() && w->parentWidget() == form.get(), name);
      QCOMPARE(w->windowTitle(), QString::fromLatin1(c.caption));
      if (c.size.isEmpty()) {
        auto* picture = Child<vandrel::PictureWidget>(w, "client");
        QCOMPARE(picture->Scale(), 1.0);  // the screen has room for 1:1
        QVERIFY2(!picture->ActualSize(), name);  // fitting the window
      } else {
        // As described, but wide enough for its fields in the desktop's font.
        QCOMPARE(w->height(), c.size.height());
        QVERIFY2(w->width() >= c.size.width(), name);
      }
      // At the preferred place unless that covers the main window; on the
      // screen and clear of the main window in any case.
      const QRect preferred(c.position, w->frameGeometry().size());
      if (!preferred.intersects(form->frameGeometry())) QCOMPARE(w->pos(), c.position);
      QVERIFY2(!w->frameGeometry().intersects(form->frameGeometry()), name);
      QVERIFY2(w->screen()->availableGeometry().contains(w->frameGeometry()), name);
      QVERIFY2(w->testAttribute(Qt::WA_DeleteOnClose), name);

      const void* content = c.content();
      w->showMinimized();
      Action(c.action)->trigger();
      QCOMPARE(Window(c.kind), w.data());
      QCOMPARE(c.content(), content);
      QVERIFY2(!(w->windowState() & Qt::WindowMinimized), name);

      w->close();
      QVERIFY2(!Window(c.kind) && !c.content(), name);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY2(!w, name);
      Action(c.action)->trigger();
      QVERIFY2(Window(c.kind) && c.content(), name);
    }
    QVERIFY(messages.isEmpty());
  }

  // Views opened, closed and reopened between the steps of a run: a view
  // follows exactly the steps simulated while it exists.
  void openAndCloseDuringRun() {
    At(20, [&] {
      for (const ViewCase& c : Cases()) PostTrigger(Action(c.action));
    });
    QPointer<vandrel::ViewWindow> first;
    At(40, [&] {
      first = Window(ViewKind::Linear);
      QMetaObject::invokeMethod(first.data(), &QWidget::close, Qt::QueuedConnection);
    });
    At(45, [&] {
      QMetaObject::invokeMethod(Window(ViewKind::Numerical), &QWidget::close, Qt::QueuedConnection);
    });
    At(60, [&] { PostTrigger(Action("Linearchart1")); });
    Start(QStringLiteral("100"));
    QCOMPARE(Run().CurrentStep(), 100);
    QVERIFY(messages.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!Window(ViewKind::Numerical) && !Views().Numerical());
    QVERIFY(Window(ViewKind::Phase) && Window(ViewKind::Model));
    const vandrel::LinearChart* chart = Views().Linear();
    QVERIFY(chart);
    const QSize page(vandrel::LinearChart::kPageWidth, vandrel::LinearChart::kPageHeight);
    QCOMPARE(OnScreen(Child<vandrel::PictureWidget>(Window(ViewKind::Linear), "client"), page),
             vandrel::PictureImage(chart->ShownPage()));
    // Reopened after step 59 was shown: the chart starts at column 60.
    QVERIFY(!ColumnHasYellow(chart->ShownPage(), 59));
    for (int x = 60; x < 100; ++x) QVERIFY(ColumnHasYellow(chart->ShownPage(), x));
    QVERIFY(!ColumnHasYellow(chart->ShownPage(), 100));
  }

  // A minimised view is still told about every step.
  void minimisedViewFollows() {
    Action("Linearchart1")->trigger();
    Window(ViewKind::Linear)->showMinimized();
    Start(QStringLiteral("10"));
    const vandrel::Picture& page = Views().Linear()->ShownPage();
    for (int x = 0; x < 10; ++x) QVERIFY(ColumnHasYellow(page, x));
  }

  // The grid keeps its default empty layout until the first step after the
  // window opened, then shows the table of the view.
  void numericalGrid() {
    Action("Numericalvalues1")->trigger();
    auto* viewer = Window(ViewKind::Numerical);
    // The bevel and grid as described, the grid as wide as its fields need.
    const int wider = viewer->width() - 307;
    QCOMPARE(Child<QFrame>(viewer, "Bevel1")->geometry(), QRect(8, 8, 281 + wider, 401));
    QTableView* grid = Child<QTableView>(viewer, "grid");
    QCOMPARE(grid->geometry(), QRect(16, 16, 265 + wider, 385));
    QAbstractItemModel* m = grid->model();
    // Titles and row numbers from the start, the values after a step.
    QCOMPARE(m->rowCount(), 15);
    QCOMPARE(m->columnCount(), 4);
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("SpPot"));
    QCOMPARE(m->index(14, 0).data().toString(), QStringLiteral("14"));
    for (int r = 1; r < 15; ++r)
      for (int c = 1; c < 4; ++c) QCOMPARE(m->index(r, c).data().toString(), QString());
    QCOMPARE(grid->rowHeight(1), 24);

    StepButton()->click();
    QCOMPARE(m->index(1, 1).data().toString().isEmpty(), false);
    QCOMPARE(m->rowCount(), 15);
    QCOMPARE(m->columnCount(), 4);
    QCOMPARE(m->index(0, 0).data().toString(), QString());
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("SpPot"));
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("MVol"));
    QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("Mem"));
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral(" 1"));
    Start(QStringLiteral("1599"));
    const vandrel::NumericalTable& table = *Views().Numerical();
    for (int r = 0; r < 15; ++r)
      for (int c = 0; c < 4; ++c)
        QCOMPARE(m->index(r, c).data().toString(), QString::fromStdString(table.Cell(c, r)));
    // After the training the trained inputs show their gain.
    QVERIFY(m->index(8, 3).data().toString() != QStringLiteral(" 1.00"));
    // Every column holds the longest text of its field, so a right-aligned
    // value never loses its leading digits, and all four fit the grid.
    const QFontMetrics gridFont(grid->font());
    int total = 0;
    for (int c = 0; c < 4; ++c) {
      const QString widest(vandrel::kNumericalFieldMaxChars[static_cast<std::size_t>(c)],
                           QLatin1Char('0'));
      QVERIFY(gridFont.horizontalAdvance(widest) < grid->columnWidth(c));
      total += grid->columnWidth(c);
    }
    QVERIFY(total <= grid->viewport()->width());

    // Reopened in the middle of a run: its titles at once, never an empty grid.
    viewer->close();
    int rowsAtOpen = -1;
    At(1700, [&] {
      Action("Numericalvalues1")->trigger();
      rowsAtOpen = Child<QTableView>(Window(ViewKind::Numerical), "grid")->model()->rowCount();
    });
    Start(QStringLiteral("200"));
    QCOMPARE(rowsAtOpen, 15);
    QCOMPARE(Child<QTableView>(Window(ViewKind::Numerical), "grid")->model()->rowCount(), 15);
  }

  void linearWindowControls() {
    Action("Linearchart1")->trigger();
    vandrel::ViewWindow* v = Window(ViewKind::Linear);
    auto* previous = Child<QPushButton>(v, "BitBtn1");
    auto* next = Child<QPushButton>(v, "BitBtn2");
    QCOMPARE(previous->text(), QStringLiteral("previous"));
    QCOMPARE(next->text(), QStringLiteral("next"));
    QVERIFY(!previous->isEnabled());
    QVERIFY(!next->isEnabled());
    auto* memo = Child<QPlainTextEdit>(v, "Memo1");
    // Its own six lines, at the desktop's type: a narrow window scrolls.
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->font(), v->font());
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], QStringLiteral("Behavior of an untrained Vandrel for EPSP 5mV. The peaks "
                                      "located on the input lines show history "));
    QCOMPARE(lines[5], QStringLiteral("training. To see weights and memory values open "
                                      "'Numerical values' window."));

    struct Item {
      const char* name;
      const char* caption;
      bool enabled;
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> menus = {
        {"&File",
         {{"Importdiagrams1", "&Import diagrams", true},  // offered once the window is open
          {"Exportdiagrams1", "&Export diagrams", true},
          {"Exportpicture1", "Export picture...", true},
          {"Print1", "Print...", true},
          {"", "", true},
          {"Close1", "&Close", true}}},
        {"&View",
         {{"Scale1", "&Scale parameters", false},
          {"showbg", "Show imported files", false},
          {"", "", false},
          {"followRun", "Follow the run", true},
          {"previousPage", "Previous page", false},
          {"nextPage", "Next page", false},
          {"firstPage", "First page", false},
          {"lastPage", "Last page", false},
          {"", "", false},
          {"actualSize", "Actual size", true},
          {"fitWindow", "Fit window", true}}},
    };
    const QList<QAction*> bar = v->menuBar()->actions();
    QCOMPARE(bar.size(), qsizetype(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
      QVERIFY(ReadsAs(*bar[qsizetype(m)], QString::fromLatin1(menus[m].first)));
      const QList<QAction*> items = bar[qsizetype(m)]->menu()->actions();
      QCOMPARE(items.size(), qsizetype(menus[m].second.size()));
      for (std::size_t i = 0; i < menus[m].second.size(); ++i) {
        const Item& e = menus[m].second[i];
        if (!*e.name) {
          QVERIFY(items[qsizetype(i)]->isSeparator());
          continue;
        }
        QCOMPARE(items[qsizetype(i)]->objectName(), QString::fromLatin1(e.name));
        QVERIFY2(ReadsAs(*items[qsizetype(i)], QString::fromLatin1(e.caption)), e.caption);
        QCOMPARE(items[qsizetype(i)]->isEnabled(), e.enabled);
      }
    }
    // "&Close" closes the view.
    Child<QAction>(v, "Close1")->trigger();
    QVERIFY(!Window(ViewKind::Linear));
  }

  // Paging through the chart, after a run and during one; New starts over.
  void linearPaging() {
    Action("Linearchart1")->trigger();
    vandrel::ViewWindow* v = Window(ViewKind::Linear);
    const vandrel::LinearChart& chart = *Views().Linear();
    auto* previous = Child<QPushButton>(v, "BitBtn1");
    auto* next = Child<QPushButton>(v, "BitBtn2");
    auto* shown = Child<vandrel::PictureWidget>(v, "client");
    std::size_t shownDuringRun = 99;
    At(600, [&] {
      form->ShowState();  // as on the screen by then
      PostClick(previous);
    });
    At(850, [&] { shownDuringRun = chart.PageIndex(); });
    Start(QStringLiteral("1000"));
    // Steps 0..449, 451..900 and 902..999: three pages. The page begun at
    // step 902 was shown although the user had gone back.
    QCOMPARE(shownDuringRun, std::size_t{0});
    QCOMPARE(chart.PageCount(), std::size_t{3});
    QCOMPARE(chart.PageIndex(), std::size_t{2});
    QVERIFY(previous->isEnabled());
    QVERIFY(!next->isEnabled());
    const QSize page(vandrel::LinearChart::kPageWidth, vandrel::LinearChart::kPageHeight);
    QCOMPARE(OnScreen(shown, page), vandrel::PictureImage(chart.Page(2)));

    previous->click();
    QCOMPARE(chart.PageIndex(), std::size_t{1});
    QVERIFY(previous->isEnabled() && next->isEnabled());
    previous->click();
    QCOMPARE(chart.PageIndex(), std::size_t{0});
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
    QCOMPARE(OnScreen(shown, page), vandrel::PictureImage(chart.Page(0)));
    next->click();
    QCOMPARE(chart.PageIndex(), std::size_t{1});
    QCOMPARE(OnScreen(shown, page), vandrel::PictureImage(chart.Page(1)));

    QVERIFY(TriggerDiscarding("New1"));
    QCOMPARE(Views().Linear(), &chart);
    QCOMPARE(chart.PageCount(), std::size_t{1});
    QCOMPARE(chart.PageIndex(), std::size_t{0});
    QVERIFY(!previous->isEnabled());
    QVERIFY(!next->isEnabled());
    QVERIFY(!ColumnHasYellow(chart.ShownPage(), 0));
    QCOMPARE(OnScreen(shown, page), vandrel::PictureImage(chart.ShownPage()));
  }

  // The check marks follow the style; a new window starts with circles.
  void phaseStyleMenu() {
    Action("Phasechart1")->trigger();
    vandrel::ViewWindow* v = Window(ViewKind::Phase);
    // The window's items, looked up afresh: the window is reopened below.
    auto item = [&v](const char* name) { return Child<QAction>(v, name); };
    const QList<QAction*> bar = v->menuBar()->actions();
    QCOMPARE(bar.size(), 3);  // and "View" with the picture sizes
    QVERIFY(ReadsAs(*bar[0], QStringLiteral("Diagram")));
    QVERIFY(ReadsAs(*bar[1], QStringLiteral("Style")));
    const QList<QAction*> diagram = bar[0]->menu()->actions();
    QCOMPARE(diagram.size(), 5);  // and the picture for a worksheet, after a separator
    QCOMPARE(diagram.mid(0, 2), (QList<QAction*>{item("Changecolor1"), item("Save1")}));
    QVERIFY(diagram[2]->isSeparator());
    QCOMPARE(diagram.mid(3), (QList<QAction*>{item("Exportpicture1"), item("Print1")}));
    QCOMPARE(bar[1]->menu()->actions(),
             (QList<QAction*>{item("Circle1"), item("Square1"), item("Filled1")}));
    QVERIFY(ReadsAs(*item("Changecolor1"), QStringLiteral("Change color")));
    QVERIFY(item("Changecolor1")->isEnabled());
    QVERIFY(ReadsAs(*item("Save1"), QStringLiteral("Save ")));
    QVERIFY(ReadsAs(*item("Circle1"), QStringLiteral("Circle")));
    QVERIFY(ReadsAs(*item("Square1"), QStringLiteral("Square")));
    QVERIFY(ReadsAs(*item("Filled1"), QStringLiteral("Filled")));

    struct Expect {
      bool circle, square, filled;
    };
    auto check = [&](const Expect& e, int line) {
      vandrel::PhaseMap* map = Views().Phase();
      const bool ok = item("Circle1")->isChecked() == e.circle &&
                      item("Square1")->isChecked() == e.square &&
                      item("Filled1")->isChecked() == e.filled &&
                      (map->MarkStyle() == vandrel::MarkShape::Circle) == e.circle &&
                      (map->MarkStyle() == vandrel::MarkShape::Square) == e.square &&
                      map->MarkFilled() == e.filled;
      if (!ok) QTest::qFail("check marks and style differ", __FILE__, line);
      return ok;
    };
    const std::vector<std::pair<QAction*, Expect>> clicks = {
        {item("Square1"), {false, true, false}}, {item("Square1"), {false, true, false}},
        {item("Filled1"), {false, true, true}},  {item("Circle1"), {true, false, true}},
        {item("Circle1"), {true, false, true}},  {item("Filled1"), {true, false, false}},
        {item("Square1"), {false, true, false}}, {item("Filled1"), {false, true, true}},
    };
    if (!check({true, false, false}, __LINE__)) return;
    for (const auto& [action, expect] : clicks) {
      action->trigger();
      if (!check(expect, __LINE__)) return;
    }
    v->close();
    Action("Phasechart1")->trigger();
    v = Window(ViewKind::Phase);
    check({true, false, false}, __LINE__);
  }

  // The colour chooser starts at the mark colour; OK takes the choice,
  // Cancel keeps the colour.
  void phaseColorChooser() {
    Action("Phasechart1")->trigger();
    vandrel::ViewWindow* v = Window(ViewKind::Phase);
    auto choose = [&](QColor pick, bool confirm) {
      QColor initial;
      QTimer driver;
      driver.setInterval(10);
      connect(&driver, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
          initial = d->currentColor();
          d->setCurrentColor(pick);
          confirm ? d->accept() : d->reject();
        }
      });
      driver.start();
      Child<QAction>(v, "Changecolor1")->trigger();
      return initial;
    };
    QCOMPARE(choose(QColor(10, 20, 30), true), QColor(0, 0, 0));
    QCOMPARE(Views().Phase()->MarkColor(), (vandrel::TColor{10, 20, 30}));
    QCOMPARE(choose(QColor(200, 0, 0), false), QColor(10, 20, 30));
    QCOMPARE(Views().Phase()->MarkColor(), (vandrel::TColor{10, 20, 30}));
    QVERIFY(messages.isEmpty());
  }

  // New shows the cell as a simulation that never ran shows it, in the view
  // objects and on the screen, although the cell keeps the run's soma
  // potential and firing flag until its next step.
  void newShowsAFreshCell() {
    Action("Neuronmodel1")->trigger();
    Action("Numericalvalues1")->trigger();
    auto* model = Child<vandrel::PictureWidget>(Window(ViewKind::Model), "client");
    QAbstractItemModel* grid =
        Child<QTableView>(Window(ViewKind::Numerical), "grid")->model();
    const QSize size(vandrel::ModelPicture::kWidth, vandrel::ModelPicture::kHeight);
    const QImage atStart = OnScreen(model, size);
    Start(QStringLiteral("1300"));
    const vandrel::TNeuron& cell = form->simulation().TheNeuron;
    while (cell.Fired != 1) StepButton()->click();
    QVERIFY(OnScreen(model, size) != atStart);

    QVERIFY(TriggerDiscarding("New1"));
    vandrel::Simulation fresh;
    const vandrel::ModelPicture& freshPicture = *fresh.OpenView(ViewKind::Model).Model();
    vandrel::NumericalTable& freshTable = *fresh.OpenView(ViewKind::Numerical).Numerical();
    freshTable.ShowStep(0);
    QCOMPARE(vandrel::PictureImage(Views().Model()->Image()),
             vandrel::PictureImage(freshPicture.Image()));
    QCOMPARE(OnScreen(model, size), atStart);
    QCOMPARE(grid->rowCount(), freshTable.RowCount());
    for (int r = 0; r < freshTable.RowCount(); ++r)
      for (int c = 0; c < freshTable.ColumnCount(); ++c)
        QCOMPARE(grid->index(r, c).data().toString(), QString::fromStdString(freshTable.Cell(c, r)));
    QCOMPARE(CurrStep()->text(), QStringLiteral("0"));
    QVERIFY(messages.isEmpty());
  }

  // After a run the pictures on the screen are the views' pictures.
  void picturesShownAfterRun() {
    Action("Phasechart1")->trigger();
    Action("Neuronmodel1")->trigger();
    auto* phase = Child<vandrel::PictureWidget>(Window(ViewKind::Phase), "client");
    auto* model = Child<vandrel::PictureWidget>(Window(ViewKind::Model), "client");
    const vandrel::Picture& map = Views().Phase()->Image();
    const vandrel::Picture& cell = Views().Model()->Image();
    const QImage emptyMap = vandrel::PictureImage(map).copy();
    QCOMPARE(OnScreen(phase, QSize(700, 700)), emptyMap);
    QCOMPARE(OnScreen(model, QSize(200, 385)), vandrel::PictureImage(cell));
    QCOMPARE(phase->grab(QRect(0, 0, 1, 1)).toImage().pixelColor(0, 0),
             QColor(Qt::white));

    Start(QStringLiteral("2000"));
    QVERIFY(vandrel::PictureImage(map) != emptyMap);  // marks were drawn
    QCOMPARE(OnScreen(phase, QSize(700, 700)), vandrel::PictureImage(map));
    QCOMPARE(OnScreen(model, QSize(200, 385)), vandrel::PictureImage(cell));
  }
};

int main(int argc, char** argv) {
  vandrel::Application app(argc, argv);
  ViewsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "views_test.moc"
