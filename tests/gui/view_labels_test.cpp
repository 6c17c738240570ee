// The view windows as a classroom uses them: pictures scaled to the window,
// the numbers written around them, paging the chart by keys and page field,
// "Follow the run", the places the windows remember, and the sizes they can
// be shrunk to.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include "gui/view_windows/picture_widget.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "platform/bmp.h"
#include "views/linear_chart.h"
#include "views/phase_map.h"

using vandrel::ViewKind;
using vandrel::test::Child;
using vandrel::test::GuiFixture;

class ViewLabelsTest : public GuiFixture {
  Q_OBJECT

  vandrel::PictureWidget* Picture(ViewKind kind) const {
    return Child<vandrel::PictureWidget>(Window(kind), "client");
  }
  // What the widget shows where the picture lies.
  static QImage OnScreen(vandrel::PictureWidget* w) {
    return w->grab(w->PictureRect()).toImage().convertToFormat(QImage::Format_RGB888);
  }

 private slots:
  // A larger window shows the picture larger with its proportions: twice
  // the size at a whole multiple, each picture pixel a sharp 2 x 2 square;
  // "Actual size" returns to 1:1, a resize fits again.
  void picturesScaleToTheWindow() {
    Action("Phasechart1")->trigger();
    Start("2000");
    vandrel::ViewWindow* w = Window(ViewKind::Phase);
    vandrel::PictureWidget* p = Picture(ViewKind::Phase);
    // Twice the picture and its label margins, and a little more width.
    const QSize chrome = w->size() - p->size();
    w->resize(p->ActualSizeHint() * 2 + chrome + QSize(40, 0));
    QCOMPARE(p->Scale(), 2.0);
    QCOMPARE(p->PictureRect().size(), QSize(1400, 1400));
    // The labels twice the desktop font.
    QCOMPARE(p->LabelScale(), 2.0);
    QCOMPARE(QFontInfo(p->LabelFont(w->font())).pointSizeF(), 2 * QFontInfo(w->font()).pointSizeF());
    const QImage big = OnScreen(p);
    const QImage map = vandrel::PictureImage(Views().Phase()->Image());
    QCOMPARE(big.scaled(700, 700, Qt::IgnoreAspectRatio, Qt::FastTransformation), map);
    QCOMPARE(big.pixelColor(2 * 115, 2 * 580 - 10), big.pixelColor(2 * 115 + 1, 2 * 580 - 9));

    w->resize(w->size() - QSize(300, 0));  // narrower: the width decides
    QCOMPARE(p->PictureRect().width(), p->width() - (p->rect().width() - p->PictureRect().width()));
    QVERIFY(p->Scale() < 2.0 && p->Scale() > 1.0);
    QCOMPARE(p->PictureRect().height(), p->PictureRect().width());

    Child<QAction>(w, "actualSize")->trigger();
    QVERIFY(p->ActualSize());
    QCOMPARE(p->Scale(), 1.0);
    QVERIFY(Child<QAction>(w, "actualSize")->isChecked());
    QCOMPARE(OnScreen(p), map);
    w->resize(w->size() + QSize(50, 50));
    QVERIFY(!p->ActualSize());
    QVERIFY(Child<QAction>(w, "fitWindow")->isChecked());
    QVERIFY(p->Scale() > 1.0);
  }

  // The chart's labels for a known run: page 3 of a 1000-step run holds
  // steps 902..999; the input numbers and mV stand at their lines.
  void linearChartLabels() {
    Action("Linearchart1")->trigger();
    vandrel::ViewWindow* w = Window(ViewKind::Linear);
    auto* caption = Child<QLabel>(w, "pageCaption");
    QCOMPARE(caption->text(), QStringLiteral("no steps yet \u2014 page 1 of 1"));
    Start("1000");
    QCOMPARE(caption->text(),
             QStringLiteral("steps 902\u2013999, 451.0\u2013500.0 ms \u2014 page 3 of 3"));
    Child<QPushButton>(w, "BitBtn1")->click();
    QCOMPARE(caption->text(),
             QStringLiteral("steps 451\u2013900, 225.5\u2013450.5 ms \u2014 page 2 of 3"));
    auto* spin = Child<QSpinBox>(w, "pageSpin");
    QCOMPARE(spin->value(), 2);
    QCOMPARE(spin->suffix(), QStringLiteral(" of 3"));

    // Beside the page: black ground of the picture stays untouched, the
    // labels lie in the margins (the picture on the screen is the page).
    vandrel::PictureWidget* p = Picture(ViewKind::Linear);
    QCOMPARE(OnScreen(p), vandrel::PictureImage(Views().Linear()->ShownPage()));
    const QImage shown = p->grab().toImage();
    auto inkLeftOf = [&](int pageY) {
      const int y = p->PictureRect().top() + pageY;
      for (int x = 0; x < p->PictureRect().left() - 1; ++x)
        if (shown.pixelColor(x, y) != QColor(Qt::white)) return true;
      return false;
    };
    auto inkRightOf = [&](int pageY) {
      const int y = p->PictureRect().top() + pageY;
      for (int x = p->PictureRect().right() + 2; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) != QColor(Qt::white)) return true;
      return false;
    };
    for (int row : {25, 205, 220, 250}) QVERIFY2(inkLeftOf(row), qPrintable(QString::number(row)));
    for (int row : {280, 310}) QVERIFY2(inkRightOf(row), qPrintable(QString::number(row)));
    QVERIFY(!inkRightOf(25));
  }

  void phaseAxesAndPointer() {
    Action("Phasechart1")->trigger();
    vandrel::ViewWindow* w = Window(ViewKind::Phase);
    vandrel::PictureWidget* p = Picture(ViewKind::Phase);
    QCOMPARE(OnScreen(p), vandrel::PictureImage(Views().Phase()->Image()));
    const QRect r = p->PictureRect();
    QTest::mouseMove(p, r.topLeft() + QPoint(115, 580));
    QTRY_COMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("last interval 15 steps (7.5 ms), previous interval 20 steps "
                                "(10.0 ms)"));
    QTest::mouseMove(p, r.topLeft() + QPoint(699, 1));
    QTRY_COMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("last interval \u2265 599 steps (299.5 ms), previous interval "
                                "\u2265 599 steps (299.5 ms)"));
    QTest::mouseMove(p, r.topLeft() + QPoint(50, 300));  // left of the axis
    QTRY_COMPARE(w->statusBar()->currentMessage(), QString());
    // The tick values are written below and left of the picture.
    const QImage shown = p->grab().toImage();
    auto inkIn = [&](const QRect& area) {
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (shown.pixelColor(x, y) != QColor(Qt::white)) return true;
      return false;
    };
    QVERIFY(inkIn(QRect(r.left() + 80, r.bottom() + 2, 40, p->height() - r.bottom() - 3)));
    QVERIFY(inkIn(QRect(0, r.top() + 580, r.left() - 2, 40)));
  }

  void modelViewKeys() {
    Action("Neuronmodel1")->trigger();
    vandrel::ViewWindow* w = Window(ViewKind::Model);
    QWidget* keys = Child<QWidget>(w, "colourKeys");
    QVERIFY(keys && keys->isVisible());
    QWidget* keysArea = Child<QWidget>(w, "colourKeysArea");
    QVERIFY(!Picture(ViewKind::Model)->geometry().intersects(keysArea->geometry()));
    const QImage shown = keys->grab().toImage();
    bool blue = false;  // the first band's colour, (0, 0, 255)
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < 30 && x < shown.width(); ++x)
        blue = blue || shown.pixelColor(x, y) == QColor(0, 0, 255);
    QVERIFY(blue);
    // Twice as high, the keys are written twice as large, still beside the
    // picture.
    const double desktop = QFontInfo(w->font()).pointSizeF();
    w->resize(w->width() * 2, w->height() * 2 + 40);
    QTRY_VERIFY(QFontInfo(keys->font()).pointSizeF() > 1.8 * desktop);
    QVERIFY(!Picture(ViewKind::Model)->geometry().intersects(keysArea->geometry()));
  }

  void pagingKeysAndPageField() {
    Action("Linearchart1")->trigger();
    vandrel::ViewWindow* w = Window(ViewKind::Linear);
    const vandrel::LinearChart& chart = *Views().Linear();
    Start("2300");  // pages 0..5
    QCOMPARE(chart.PageCount(), std::size_t{6});
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w);
    Picture(ViewKind::Linear)->setFocus();
    struct Key {
      Qt::Key key;
      std::size_t page;
    } const keys[] = {{Qt::Key_Home, 0}, {Qt::Key_PageDown, 1}, {Qt::Key_Right, 2},
                      {Qt::Key_End, 5},  {Qt::Key_PageUp, 4},   {Qt::Key_Left, 3}};
    for (const Key& k : keys) {
      QTest::keyClick(w, k.key);
      QCOMPARE(chart.PageIndex(), k.page);
    }
    auto* spin = Child<QSpinBox>(w, "pageSpin");
    QCOMPARE(spin->value(), 4);
    spin->setValue(2);
    QCOMPARE(chart.PageIndex(), std::size_t{1});
    QCOMPARE(OnScreen(Picture(ViewKind::Linear)), vandrel::PictureImage(chart.Page(1)));
  }

  void followTheRunOnAndOff() {
    Action("Linearchart1")->trigger();
    vandrel::ViewWindow* w = Window(ViewKind::Linear);
    const vandrel::LinearChart& chart = *Views().Linear();
    QAction* follow = Child<QAction>(w, "followRun");
    QVERIFY(follow->isChecked());
    // Pages open at steps 450, 901, 1352 and 1803.
    auto back = [&] {
      form->ShowState();  // the buttons as on the screen by then
      Child<QPushButton>(w, "BitBtn1")->click();
    };
    std::size_t at1000 = 99, at1400 = 99;
    At(600, back);                                  // page 0
    At(1000, [&] { at1000 = chart.PageIndex(); });  // page 2 opened: shown
    At(1050, [&] {
      follow->trigger();  // off
      back();             // page 1
    });
    At(1400, [&] { at1400 = chart.PageIndex(); });  // page 3 opened: not shown
    Start("1500");
    QCOMPARE(at1000, std::size_t{2});
    QCOMPARE(at1400, std::size_t{1});
    QVERIFY(!Views().Linear()->FollowsRun());
    QCOMPARE(chart.PageIndex(), std::size_t{1});
    QCOMPARE(chart.PageCount(), std::size_t{4});
    follow->trigger();  // on again: the next new page is shown
    Start("400");
    QCOMPARE(chart.PageCount(), std::size_t{5});
    QCOMPARE(chart.PageIndex(), std::size_t{4});
  }

  // A single imported "diag_5.bmp" lies behind page 5, and only there.
  void importedPageMatchedByItsNumber() {
    vandrel::Picture old(vandrel::LinearChart::kPageWidth, vandrel::LinearChart::kPageHeight);
    old.Fill(vandrel::kBlack);
    for (int x = 0; x < 450; ++x) old.SetPixel(x, 330, vandrel::kYellow);
    vandrel::SaveBmp(old, tmp->filePath("diag_5.bmp").toStdString());
    Action("Linearchart1")->trigger();
    vandrel::ViewWindow* w = Window(ViewKind::Linear);
    Start("2300");
    vandrel::test::ModalDriver d;
    d.Then("QFileDialog", [this](QWidget* dlg) {
      static_cast<QFileDialog*>(dlg)->setDirectory(tmp->path());
      dlg->findChild<QLineEdit*>("fileNameEdit")->setText("diag_5.bmp");
      static_cast<QDialog*>(dlg)->accept();
    });
    Child<QAction>(w, "Importdiagrams1")->trigger();
    QVERIFY(d.Done());
    vandrel::PictureWidget* p = Picture(ViewKind::Linear);
    auto at = [&] { return p->grab().toImage().pixelColor(p->PictureOrigin() + QPoint(40, 330)); };
    auto* spin = Child<QSpinBox>(w, "pageSpin");
    for (int page = 1; page <= 6; ++page) {
      spin->setValue(page);
      QCOMPARE(at(), page == 6 ? QColor(127, 127, 0) : QColor(0, 0, 0));
    }
  }

  // A view closed and opened again comes back where the user left it, also
  // after the program has ended and started again.
  void reopenedAtItsRememberedPlace() {
    Action("Neuronmodel1")->trigger();
    vandrel::ViewWindow* w = Window(ViewKind::Model);
    const QRect place(900, 500, 300, 500);
    w->setGeometry(place);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Action("Neuronmodel1")->trigger();
    QCOMPARE(Window(ViewKind::Model)->geometry(), place);
    // A new program start.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form = std::make_unique<vandrel::MainWindow>();
    form->show();
    Action("Neuronmodel1")->trigger();
    QCOMPARE(Window(ViewKind::Model)->geometry(), place);
  }

  // Every view window can be made small enough for a 1366 x 768 screen at
  // a scale factor of 2 (683 x 384 logical pixels) less a panel.
  void minimumSizesFitASmallScreen() {
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) form->ShowView(info.Kind);
    const QSize room(683, 384 - 40);
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
      vandrel::ViewWindow* w = Window(info.Kind);
      const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
      QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
               qPrintable(w->windowTitle() +
                          QStringLiteral(": %1 x %2").arg(least.width()).arg(least.height())));
    }
  }
};

QTEST_MAIN(ViewLabelsTest)
#include "view_labels_test.moc"
