// The neuron model view's View > Colour scale: Classic by default, Cividis
// on choice and remembered for the next model view, and the saved picture
// in the classic colours whatever the screen shows.
#include <QtTest>

#include "gui/program_settings.h"
#include "gui/view_windows/model_view_window.h"
#include "gui_fixture.h"
#include "modal_driver.h"
#include "test_support.h"

using vandrel::ModelColourScale;
using vandrel::ViewKind;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

class ModelColourScaleTest : public GuiFixture {
  Q_OBJECT

  vandrel::ModelViewWindow* ModelWindow() const {
    return static_cast<vandrel::ModelViewWindow*>(Window(ViewKind::Model));
  }
  QAction* WindowAction(const char* name) const {
    return ModelWindow()->findChild<QAction*>(QString::fromLatin1(name));
  }

 private slots:
  void cividisIsChosenRememberedAndNeverSaved() {
    Action("Neuronmodel1")->trigger();
    QCOMPARE(ModelWindow()->ColourScale(), ModelColourScale::Classic);
    QVERIFY(WindowAction("classicScale")->isChecked());
    Start("300");

    QVERIFY(SavedAsNewDatabase(tmp->filePath("db")));
    const std::string file = form->simulation().Save.DatabaseDir + "neuron.bmp";
    const std::string classic = vandrel::test::ReadFile(file);

    WindowAction("cividisScale")->trigger();
    QCOMPARE(ModelWindow()->ColourScale(), ModelColourScale::Cividis);
    QVERIFY(WindowAction("cividisScale")->isChecked());
    ModalDriver again;
    again.Message();
    Action("Save1")->trigger();
    QVERIFY(again.Done());
    QVERIFY(vandrel::test::ReadFile(file) == classic);

    QCOMPARE(vandrel::ProgramSettings().value("view/modelColourScale").toString(), QStringLiteral("cividis"));
    // A model view opened later, here after closing this one, shows cividis.
    ModelWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Action("Neuronmodel1")->trigger();
    QCOMPARE(ModelWindow()->ColourScale(), ModelColourScale::Cividis);
    QVERIFY(WindowAction("cividisScale")->isChecked());
    WindowAction("classicScale")->trigger();
    QCOMPARE(ModelWindow()->ColourScale(), ModelColourScale::Classic);
  }
};

QTEST_MAIN(ModelColourScaleTest)
#include "model_colour_scale_test.moc"
