// View > "Soma potential": the window of the fifth view follows a run and
// draws its plot at the cell's parameters of now.
#include <QImage>
#include <QtTest>

#include "gui_fixture.h"
#include "views/soma_potential_plot.h"

using vandrel::ViewKind;
using vandrel::test::GuiFixture;

class SomaPotentialTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void theViewMenuOpensAWindowThatFollowsTheRun() {
    Action("Somapotential1")->trigger();
    vandrel::ViewWindow* window = Window(ViewKind::Soma);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Soma potential"));
    Start("450");
    vandrel::SomaPotentialPlot* plot = form->simulation().Views().Soma();
    QVERIFY(plot);
    QCOMPARE(plot->PageStart(), 400);
    QCOMPARE(plot->Steps()->Last, 449);
    auto* widget = window->findChild<QWidget*>(QStringLiteral("SomaPlot"));
    QVERIFY(widget);
    const QImage shot = widget->grab().toImage();
    // The trace's green is painted somewhere.
    bool green = false;
    for (int y = 0; y < shot.height() && !green; ++y)
      for (int x = 0; x < shot.width() && !green; ++x) {
        const QColor c = shot.pixelColor(x, y);
        green = c.green() > 100 && c.red() < 60 && c.blue() < 60;
      }
    QVERIFY(green);
    window->close();
    QVERIFY(!form->simulation().IsViewOpen(ViewKind::Soma));
  }
};

QTEST_MAIN(SomaPotentialTest)
#include "soma_potential_test.moc"
