// The windows on a screen of twice the density (a scale factor of 2, as a
// high-resolution laptop or projector runs): the same layout in
// device-independent pixels as at a factor of 1, no caption cut off, and
// every picture pixel a sharp square of whole screen pixels.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

#include "gui/view_windows/picture_widget.h"
#include "gui_fixture.h"
#include "views/model_picture.h"

using vandrel::ViewKind;
using vandrel::test::Child;
using vandrel::test::GuiFixture;

namespace {

// The widest line of a caption at the widget's font.
int TextWidth(const QWidget& w, const QString& text) {
  const QFontMetrics fm(w.font());
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) width = std::max(width, fm.horizontalAdvance(line));
  return width;
}

}  // namespace

class HighDpiTest : public GuiFixture {
  Q_OBJECT

 private slots:
  void theScreenIsTwiceAsDense() { QCOMPARE(form->devicePixelRatioF(), 2.0); }

  // The layout is measured in device-independent pixels: the same window
  // as at a factor of 1, drawn with four times the pixels.
  void mainWindowKeepsItsLayout() {
    QCOMPARE(form->size(), form->sizeHint());
    QCOMPARE(form->grab().size(), form->size() * 2);
  }

  // Every caption of the main window fits the control that shows it.
  void noCaptionIsCut() {
    for (const QLabel* l : form->findChildren<QLabel*>()) {
      if (l->text().isEmpty() || !l->isVisibleTo(form.get())) continue;
      const int room = l->contentsRect().width() - std::max(l->indent(), 0);
      QVERIFY2(TextWidth(*l, l->text()) <= room, qPrintable(l->objectName() + ": " + l->text()));
    }
    for (const QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
      if (b->text().isEmpty()) continue;
      QVERIFY2(TextWidth(*b, b->text()) < b->width(), qPrintable(b->objectName()));
    }
    for (const QGroupBox* g : form->findChildren<QGroupBox*>())
      QVERIFY2(TextWidth(*g, g->title()) < g->width(), qPrintable(g->objectName()));
  }

  // At actual size each picture pixel is 2 x 2 screen pixels of its own
  // colour: not smoothed into its neighbours.
  void picturePixelsStaySharp() {
    Action("Neuronmodel1")->trigger();
    Start(QStringLiteral("300"));
    vandrel::ViewWindow* window = Window(ViewKind::Model);
    Child<QAction>(window, "actualSize")->trigger();
    auto* picture = Child<vandrel::PictureWidget>(window, "client");
    const QSize size(vandrel::ModelPicture::kWidth, vandrel::ModelPicture::kHeight);
    QCOMPARE(picture->PictureRect().size(), size);
    QImage shown = picture->grab(picture->PictureRect()).toImage().convertToFormat(QImage::Format_RGB888);
    QImage expected = vandrel::PictureImage(Views().Model()->Image())
                          .scaled(size * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    expected.setDevicePixelRatio(2);
    QCOMPARE(shown, expected);
  }
};

int main(int argc, char** argv) {
  // Before the application reads it; the offscreen screen stays 1600 x 1200
  // pixels, 800 x 600 device-independent ones.
  qputenv("QT_SCALE_FACTOR", "2");
  vandrel::Application app(argc, argv);
  HighDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"
