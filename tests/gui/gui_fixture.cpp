#include "gui_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include "gui/program_settings.h"
#include "modal_driver.h"

namespace vandrel::test {

void GuiFixture::init() {
  messages.clear();
  seen.clear();
  actions.clear();
  tmp = std::make_unique<QTemporaryDir>();
  // The settings the program remembers go to a directory of the test's own
  // (beside, not in, the fresh directory), so that no test sees the user's
  // or another test's choices.
  settings = std::make_unique<QTemporaryDir>();
  KeepSettingsIn(settings->path());
  // The windows as the tests of each window know them: separate, the main
  // window with its controls only. The classroom layout's tests choose it.
  ProgramSettings().setValue(QStringLiteral("layout/mode"), QStringLiteral("separate"));
  Application::SetErrorDisplay([this](const QString& m) { messages << m; });
  form = std::make_unique<MainWindow>();
  form->show();
  auto inner = form->runControl().AfterStep;
  form->runControl().AfterStep = [this, inner](std::int32_t shown) {
    seen.push_back(shown);
    auto it = actions.find(shown);
    const bool acted = it != actions.end();
    if (acted) {
      auto action = std::move(it->second);
      actions.erase(it);
      action();
    }
    inner(shown);
    // What the action posted arrives now, as a user's click arrives between
    // this step and the next.
    if (acted) QCoreApplication::processEvents();
  };
}

void GuiFixture::cleanup() {
  form.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Application::SetErrorDisplay({});
  tmp.reset();
  settings.reset();
}

void GuiFixture::Start(const QString& steps) {
  Steps()->setText(steps);
  StartStop()->click();
  WaitForRun();
}

void GuiFixture::WaitForRun() {
  while (form && form->runControl().Looping()) {
    QEventLoop loop;
    QObject::connect(form.get(), &MainWindow::RunFinished, &loop, &QEventLoop::quit);
    QObject::connect(form.get(), &QObject::destroyed, &loop, &QEventLoop::quit);
    if (form->runControl().Looping()) loop.exec();
  }
}

void GuiFixture::PostClick(QPushButton* b) {
  QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
}

void FillAndSave(ModalDriver& d, const QString& base, const QString& description, bool charts) {
  d.Then("vandrel::SaveDialog", [=](QWidget* dlg) {
    Child<QLineEdit>(dlg, "path")->setText(base);
    Child<QPlainTextEdit>(dlg, "Memo1")->setPlainText(description);
    Child<QCheckBox>(dlg, "CheckBox1")->setChecked(charts);
    Child<QPushButton>(dlg, "BitBtn2")->click();
  });
}

void AnswerSaveChanges(ModalDriver& d, QMessageBox::StandardButton answer) {
  d.Then("QMessageBox", [answer](QWidget* w) {
    auto* box = static_cast<QMessageBox*>(w);
    // Another box in its place is rejected: the test then finds the
    // command's effect missing.
    if (box->objectName() != QLatin1String("SaveChangesBox")) {
      box->reject();
      return;
    }
    box->button(answer)->click();
  });
}

bool GuiFixture::SavedAsNewDatabase(const QString& base, const QString& description, bool charts) {
  ModalDriver d;
  FillAndSave(d, base, description, charts);
  d.Message();
  Action("Savetodatabase1")->trigger();
  return d.Done() && d.Messages == QStringList({QStringLiteral("Success|Saved to database")});
}

bool GuiFixture::TriggerDiscarding(const char* item) {
  ModalDriver d;
  AnswerSaveChanges(d, QMessageBox::Discard);
  Action(item)->trigger();
  return d.Done();
}

void GuiFixture::PostTrigger(QAction* a) {
  QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
}

}  // namespace vandrel::test
