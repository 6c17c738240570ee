// The keys of the program: the shortcuts of the main window's commands and
// buttons, Enter in the Steps field, Esc and the close button of the help
// and About windows, and an access key on every menu item of every window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "gui/about_window.h"
#include "gui/help_window.h"
#include "gui/manual_window.h"
#include "gui/menu_items.h"
#include "gui_fixture.h"

using vandrel::test::GuiFixture;

namespace {

// Every item and title of the window's menu bar, recursively.
QList<QAction*> MenuActions(QMainWindow& window) {
  QList<QAction*> all;
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      all << a;
      if (a->menu()) walk(a->menu()->actions());
    }
  };
  // menuBar() would give a window without one an empty bar.
  if (auto* bar = qobject_cast<QMenuBar*>(window.menuWidget())) walk(bar->actions());
  return all;
}

}  // namespace

class KeysTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void init() {
    GuiFixture::init();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }

  void functionKeysStartStopAndStep() {
    Steps()->setText("30");
    QTest::keyClick(form.get(), Qt::Key_F5);
    WaitForRun();
    QCOMPARE(CurrStep()->text(), QStringLiteral("30"));
    QTest::keyClick(form.get(), Qt::Key_F6);
    QCOMPARE(CurrStep()->text(), QStringLiteral("31"));
    // F5 during a run stops it, as the button reading "Stop" does.
    At(40, [this] { QTest::keyClick(form.get(), Qt::Key_F5); });
    QTest::keyClick(form.get(), Qt::Key_F5);
    WaitForRun();
    QCOMPARE(CurrStep()->text(), QStringLiteral("40"));
    QVERIFY(Run().RunActive());
    QCOMPARE(StartStop()->text(), QStringLiteral("Start"));
  }

  // The run's and the program's keys work from a view window with the
  // focus, as from the main window.
  void keysWorkFromAFocusedView() {
    form->ShowView(vandrel::ViewKind::Linear);
    QWidget* view = Window(vandrel::ViewKind::Linear);
    view->activateWindow();
    view->setFocus();
    QTRY_VERIFY(view->isActiveWindow());
    Steps()->setText("30");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    WaitForRun();
    QCOMPARE(CurrStep()->text(), QStringLiteral("30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(CurrStep()->text(), QStringLiteral("31"));
    QAction* help = Action("Manual1");
    QObject::disconnect(help, &QAction::triggered, nullptr, nullptr);
    QSignalSpy spy(help, &QAction::triggered);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(spy.count(), 1);
  }

  void enterInTheStepsFieldStarts() {
    Steps()->setFocus();
    Steps()->setText("25");
    QTest::keyClick(Steps(), Qt::Key_Return);
    WaitForRun();
    QCOMPARE(CurrStep()->text(), QStringLiteral("25"));
    // During a run Enter does not stop it.
    Steps()->setText("50");
    At(30, [this] { QTest::keyClick(Steps(), Qt::Key_Enter); });
    QTest::keyClick(Steps(), Qt::Key_Return);
    WaitForRun();
    QCOMPARE(CurrStep()->text(), QStringLiteral("75"));
  }

  // Each menu shortcut reaches its item; the items' own work is tested
  // elsewhere, so their slots are cut off here.
  void menuShortcuts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("New") << "New1" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("Save") << "Save1" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Save as new") << "Savetodatabase1"
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("Exit") << "Exit1" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("Undo") << "Undo1" << QKeySequence(Qt::CTRL | Qt::Key_Z);
    QTest::newRow("Redo") << "Redo1" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Manual") << "Manual1" << QKeySequence(Qt::Key_F1);
    QTest::newRow("What's This?") << "Whatsthis1" << QKeySequence(Qt::SHIFT | Qt::Key_F1);
  }
  void menuShortcuts() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    QAction* action = Action(item.toLatin1().constData());
    QVERIFY(action);
    QCOMPARE(action->shortcut(), keys);
    action->setEnabled(true);
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy spy(action, &QAction::triggered);
    QTest::keySequence(form.get(), keys);
    QCOMPARE(spy.count(), 1);
  }

  void f1ShowsTheManualAndEscClosesHelpManualAndAbout() {
    QTest::keyClick(form.get(), Qt::Key_F1);
    vandrel::ManualWindow& manual = form->manualWindow();
    QVERIFY(manual.isVisible());
    manual.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &manual);
    QTest::keyClick(&manual, Qt::Key_Escape);
    QVERIFY(!manual.isVisible());

    Action("Howto1")->trigger();
    vandrel::HelpWindow& help = form->helpWindow();
    QVERIFY(help.isVisible());
    help.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &help);
    QTest::keyClick(&help, Qt::Key_Escape);
    QVERIFY(!help.isVisible());

    vandrel::AboutWindow& about = form->aboutWindow();
    Action("About1")->trigger();
    about.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &about);
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    Action("About1")->trigger();
    auto* close = about.findChild<QPushButton*>("CloseButton");
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QVERIFY(about.rect().contains(close->geometry()));
    close->click();
    QVERIFY(!about.isVisible());
  }

  // Every title and item of every window's menu bar has an access key, and
  // no two beside each other share one where the captions leave a choice.
  void everyMenuItemHasAnAccessKey() {
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) form->ShowView(info.Kind);
    QList<QMainWindow*> windows{form.get()};
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) windows << Window(info.Kind);
    for (QMainWindow* w : windows) {
      for (QAction* a : MenuActions(*w))
        QVERIFY2(a->text().contains(QLatin1Char('&')),
                 qPrintable(w->objectName() + ": " + a->text()));
    }
    // The View menu's items read as the view kinds are titled.
    auto* view = form->menuBar()->findChild<QMenu*>("View1");
    const QList<QAction*> items = view->actions();
    for (std::size_t k = 0; k < vandrel::kViewKinds.size(); ++k)
      QCOMPARE(vandrel::ShownCaption(*items[qsizetype(k)]),
               QString::fromLatin1(vandrel::kViewKinds[k].Title.data(),
                                   qsizetype(vandrel::kViewKinds[k].Title.size())));
    QCOMPARE(items[3]->text(), QStringLiteral("Neuron &model"));  // N is Numerical's
  }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
