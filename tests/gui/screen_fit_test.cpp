// The program on a small screen: run twice by ctest, on a projector's
// 1024 x 768 and on a laptop's 1920 x 1080 at a scale factor of 2 (960 x 540
// device-independent pixels). Every window and dialog, opened from its menu,
// lies within the screen; the classroom layout shows all four views beside
// the run controls with none over another and none cut; the layout is
// remembered for its screen and given up on another; a view torn off and
// "Separate windows" give windows of their own; the run's keys work from a
// docked view.
#include <QDockWidget>
#include <QFileDialog>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include "gui/about_window.h"
#include "gui/help_window.h"
#include "gui/program_settings.h"
#include "gui/view_windows/picture_widget.h"
#include "gui/view_windows/view_dock.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "views/linear_chart.h"

using vandrel::ViewKind;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

namespace {

QRect Screen(const QWidget& w) { return w.screen()->availableGeometry(); }

// Whether a window lies wholly on its screen, frame and all.
bool OnScreen(const QWidget& w) { return Screen(w).contains(w.frameGeometry()); }

// Every button of a dialog lies within its window and is not scrolled away.
bool ButtonsVisible(const QWidget& dialog) {
  for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&dialog) || b->text().isEmpty()) continue;
    // A button inside a scrolling area may be scrolled; the dialog's own
    // buttons are outside any.
    bool scrolled = false;
    for (const QWidget* p = b->parentWidget(); p && p != &dialog; p = p->parentWidget())
      scrolled = scrolled || qobject_cast<const QScrollArea*>(p);
    if (scrolled) continue;
    const QRect r(b->mapTo(&dialog, QPoint(0, 0)), b->size());
    if (!dialog.rect().contains(r)) return false;
  }
  return true;
}

}  // namespace

class ScreenFitTest : public GuiFixture {
  Q_OBJECT

  // Opens the modal dialog of a menu item and checks it while it is open.
  void CheckDialog(const char* item, const char* className) {
    ModalDriver d;
    bool checked = false;
    d.Then(className, [&](QWidget* w) {
      checked = true;
      QVERIFY2(OnScreen(*w), className);
      QVERIFY2(ButtonsVisible(*w), className);
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    });
    Action(item)->trigger();
    QVERIFY2(d.Done() && checked, className);
  }

  QList<QDockWidget*> Docks() const {
    QList<QDockWidget*> docks;
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds)
      if (auto* dock = form->viewDock(info.Kind)) docks << dock;
    return docks;
  }

  void CheckClassroomLayout() {
    QVERIFY(form->Classroom());
    QVERIFY(OnScreen(*form));
    const QList<QDockWidget*> docks = Docks();
    QCOMPARE(docks.size(), qsizetype(vandrel::kViewKinds.size()));
    QRegion covered(form->centralWidget()->geometry());
    for (QDockWidget* dock : docks) {
      const QByteArray name = dock->objectName().toLatin1();
      QVERIFY2(dock->isVisible() && !dock->isFloating(), name);
      QVERIFY2(form->rect().contains(dock->geometry()), name);
      QVERIFY2(!covered.intersects(dock->geometry()), name);
      covered += dock->geometry();
      // Nothing cut: the view has at least the room its contents need.
      QWidget* view = dock->widget();
      const QSize least = view->minimumSizeHint().expandedTo(view->minimumSize());
      QVERIFY2(view->width() >= least.width() && view->height() >= least.height(), name);
      // And its picture, if it has one, is shown, however small.
      if (auto* picture = Child<vandrel::PictureWidget>(view, "client"))
        QVERIFY2(!picture->PictureRect().isEmpty(), name);
      // The neuron model's colour keys all show, or scroll into sight.
      if (auto* keys = Child<QWidget>(view, "colourKeys")) {
        QVERIFY2(keys->sizeHint().height() <= keys->height() + 2,
                 qPrintable(QString::number(keys->sizeHint().height()) + " > " +
                            QString::number(keys->height())));
        auto* area = Child<QScrollArea>(view, "colourKeysArea");
        QVERIFY(area && area->isVisible());
        QVERIFY(area->viewport()->width() >= keys->sizeHint().width());
      }
    }
  }

 private slots:
  void theScreenIsTheOneAskedFor() {
    const QSize size = Screen(*form).size();
    QVERIFY2(size == QSize(1024, 768) || size == QSize(960, 540), qPrintable(QString::number(size.width())));
  }

  void theClassroomLayoutTilesEveryViewWithinTheScreen() {
    Action("Classroomlayout1")->trigger();
    QVERIFY(Action("Classroomlayout1")->isChecked());
    QTest::qWait(20);
    CheckClassroomLayout();
    // Each dock is titled as its view's window is.
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds)
      QCOMPARE(form->viewDock(info.Kind)->windowTitle(), Window(info.Kind)->windowTitle());
  }

  // A dock torn off is a window of its own, and docks again; closing it
  // closes its view; "Classroom layout" puts everything back.
  void aViewTornOffAndPutBack() {
    Action("Classroomlayout1")->trigger();
    QDockWidget* phase = form->viewDock(ViewKind::Phase);
    phase->setFloating(true);
    QVERIFY(phase->isWindow());
    QCOMPARE(phase->windowTitle(), QStringLiteral("Phase diagram"));
    form->viewDock(ViewKind::Model)->close();
    QTRY_VERIFY(!Window(ViewKind::Model));
    QVERIFY(!form->simulation().IsViewOpen(ViewKind::Model));
    Action("Classroomlayout1")->trigger();
    QTest::qWait(20);
    CheckClassroomLayout();
    // A view opened again in the classroom layout is docked in its place.
    Window(ViewKind::Linear)->close();
    QTRY_VERIFY(!form->viewDock(ViewKind::Linear));
    Action("Linearchart1")->trigger();
    QVERIFY(form->viewDock(ViewKind::Linear) && !form->viewDock(ViewKind::Linear)->isFloating());
  }

  // "Separate windows": every open view a window of its own, titled as
  // today, on the screen; the main window its controls only.
  void separateWindowsFitTheScreen() {
    Action("Classroomlayout1")->trigger();
    Action("Separatewindows1")->trigger();
    QVERIFY(!form->Classroom());
    QCOMPARE(form->size(), form->sizeHint());
    const char* titles[] = {"Numerical values", "Linear view", "Phase diagram", "Neuron Model View",
                            "Soma potential"};
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
      vandrel::ViewWindow* w = Window(info.Kind);
      QVERIFY(w && w->isWindow() && w->isVisible());
      QVERIFY(!form->viewDock(info.Kind));
      QCOMPARE(w->windowTitle(), QString::fromLatin1(titles[vandrel::ViewIndex(info.Kind)]));
      QVERIFY2(OnScreen(*w), qPrintable(w->windowTitle()));
    }
    // And back.
    Action("Classroomlayout1")->trigger();
    QTest::qWait(20);
    CheckClassroomLayout();
  }

  // The layout left is the layout found at the next start, on the same
  // screen; on another, the classroom layout.
  void theLayoutIsRememberedForItsScreen() {
    Action("Classroomlayout1")->trigger();
    form->viewDock(ViewKind::Numerical)->close();
    QTRY_VERIFY(!Window(ViewKind::Numerical));
    form->close();
    form = std::make_unique<vandrel::MainWindow>();
    form->show();
    QVERIFY(form->Classroom());
    QVERIFY(!Window(ViewKind::Numerical));
    QVERIFY(form->viewDock(ViewKind::Linear) && form->viewDock(ViewKind::Linear)->isVisible());
    QVERIFY(OnScreen(*form));
    form->close();
    // Made for another screen: given up for the classroom layout.
    vandrel::ProgramSettings().setValue(QStringLiteral("layout/screen"), QStringLiteral("Elsewhere 4000x3000 @1"));
    form = std::make_unique<vandrel::MainWindow>();
    form->show();
    QTest::qWait(20);
    CheckClassroomLayout();
  }

  // A first start, with nothing remembered, is in the classroom layout.
  void aFirstStartOpensInTheClassroomLayout() {
    form.reset();
    vandrel::ProgramSettings().remove(QStringLiteral("layout"));
    form = std::make_unique<vandrel::MainWindow>();
    form->show();
    QVERIFY(Action("Classroomlayout1")->isChecked());
    QTest::qWait(20);
    CheckClassroomLayout();
  }

  // Docked side by side, each view's keys act only where the focus is: the
  // chart's arrows page the chart from the chart, and move the cursor in
  // the Steps field.
  void aViewsKeysStayWithTheView() {
    Action("Classroomlayout1")->trigger();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    Start("1000");  // pages 0..2
    const vandrel::LinearChart& chart = *Views().Linear();
    QWidget* page = Child<QWidget>(Window(ViewKind::Linear), "client");
    page->setFocus();
    QTRY_VERIFY(page->hasFocus());
    QTest::keyClick(page, Qt::Key_Home);
    QCOMPARE(chart.PageIndex(), std::size_t{0});
    QTest::keyClick(page, Qt::Key_Right);
    QCOMPARE(chart.PageIndex(), std::size_t{1});
    Steps()->setFocus();
    QTRY_VERIFY(Steps()->hasFocus());
    Steps()->setCursorPosition(2);
    QTest::keyClick(Steps(), Qt::Key_Left);
    QCOMPARE(Steps()->cursorPosition(), 1);
    QCOMPARE(chart.PageIndex(), std::size_t{1});
  }

  // F5 and F6 from a docked view with the focus.
  void theRunKeysWorkFromADockedView() {
    Action("Classroomlayout1")->trigger();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* view = Window(ViewKind::Model);
    view->setFocus();
    QTRY_VERIFY(view->hasFocus() || view->isAncestorOf(QApplication::focusWidget()));
    Steps()->setText("20");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    WaitForRun();
    QCOMPARE(CurrStep()->text(), QStringLiteral("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(CurrStep()->text(), QStringLiteral("21"));
  }

  // Every dialog of the menus fits the screen with its buttons in sight.
  void everyDialogFitsTheScreen() {
    CheckDialog("Setfrequency1", "vandrel::FrequenciesDialog");
    CheckDialog("Setinitialvalues1", "vandrel::InitialValuesDialog");
    CheckDialog("Modelparameters1", "vandrel::ModelParametersDialog");
    CheckDialog("Savetodatabase1", "vandrel::SaveDialog");
    CheckDialog("Opensimulation1", "QFileDialog");
    CheckDialog("Recordtrace1", "QFileDialog");
  }

  void theHelpAndAboutWindowsFitTheScreen() {
    Action("Howto1")->trigger();
    Action("About1")->trigger();
    QVERIFY(OnScreen(form->helpWindow()));
    QVERIFY(OnScreen(form->aboutWindow()));
  }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
