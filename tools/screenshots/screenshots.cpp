// vandrel-screenshots DIR [--classroom]: runs the long-term potentiation demonstration
// (2000 steps of the default schedule) with every view open and writes a
// PNG of the main window and of each view window into DIR, the views
// enlarged to twice their pictures' size, as a classroom projector shows
// them. Then the pictures of the lesson in the README: the demonstration
// saved and opened again, at real time, with the Options menu open
// (teaching-speed.png); the numerical values after the demonstration beside
// those of a run with input 7 silent (teaching-compare.png), silenced by
// Mute in the Frequencies dialog (teaching-frequencies.png); the Model
// parameters dialog (teaching-parameters.png); and the manual at the linear
// chart's page (manual.png). With --classroom, only the
// main window in the classroom layout after the demonstration, filling the
// screen (classroom.png). Run on the offscreen platform by
// scripts/screenshots.sh.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "app/save_commands.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/manual_window.h"
#include "gui/program_settings.h"
#include "gui/view_windows/picture_widget.h"
#include "gui/view_windows/view_window.h"
#include "views/view_kind.h"

namespace {

// Starts a run of `steps` and lets the event loop take it to its end.
void RunToEnd(vandrel::MainWindow& form, int steps) {
  form.findChild<QLineEdit*>(QStringLiteral("LabeledEdit1"))->setText(QString::number(steps));
  QEventLoop loop;
  QObject::connect(&form, &vandrel::MainWindow::RunFinished, &loop, &QEventLoop::quit);
  form.StartOrStop();
  if (form.runControl().Looping()) loop.exec();
  QApplication::processEvents();
}

// Acts on the next modal window that opens, from a timer running in that
// window's own event loop.
void OnNextModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(w);
  });
  timer->start();
}

// A white picture of `size` in device-independent pixels, at the screen's
// density: grabbed windows drawn into it keep every pixel they have (at a
// scale factor of 2, twice as many in each direction).
QImage WhiteCanvas(QSize size, double devicePixelRatio) {
  QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::white);
  return image;
}

// Pictures side by side on white, each with its caption above it.
QImage SideBySide(const QList<QPair<QString, QPixmap>>& shots) {
  constexpr int kGap = 24, kCaption = 28;
  int width = kGap, height = 0;
  double ratio = 1;
  for (const auto& s : shots) {
    const QSize size = s.second.deviceIndependentSize().toSize();
    width += size.width() + kGap;
    height = std::max(height, size.height());
    ratio = std::max(ratio, s.second.devicePixelRatio());
  }
  QImage image = WhiteCanvas(QSize(width, height + kCaption + kGap), ratio);
  QPainter painter(&image);
  QFont font = QApplication::font();
  font.setBold(true);
  painter.setFont(font);
  int x = kGap;
  for (const auto& s : shots) {
    const int w = s.second.deviceIndependentSize().toSize().width();
    painter.drawText(QRect(x, 0, w, kCaption), Qt::AlignCenter, s.first);
    painter.drawPixmap(x, kCaption, s.second);
    x += w + kGap;
  }
  return image;
}

// The main window with a menu of its bar open, and that menu's submenu
// `sub` open beside its item: the three grabbed and put together where the
// screen shows them.
QImage WithMenuOpen(vandrel::MainWindow& form, QMenu* menu, QMenu* sub) {
  QMenuBar* bar = form.menuBar();
  const QRect item = bar->actionGeometry(menu->menuAction());
  menu->popup(bar->mapToGlobal(item.bottomLeft()));
  QApplication::processEvents();
  const QRect subItem = menu->actionGeometry(sub->menuAction());
  menu->setActiveAction(sub->menuAction());
  sub->popup(menu->mapToGlobal(subItem.topRight()));
  QApplication::processEvents();
  const QPoint origin = form.geometry().topLeft();
  const QRect all = form.geometry().united(menu->geometry()).united(sub->geometry());
  QImage image = WhiteCanvas(all.size(), form.devicePixelRatioF());
  QPainter painter(&image);
  painter.drawPixmap(origin - all.topLeft(), form.grab());
  painter.drawPixmap(menu->geometry().topLeft() - all.topLeft(), menu->grab());
  painter.drawPixmap(sub->geometry().topLeft() - all.topLeft(), sub->grab());
  painter.end();
  sub->hide();
  menu->hide();
  return image;
}

// The lesson's pictures; the demonstration has just run.
bool TeachingShots(vandrel::MainWindow& form, const QDir& out) {
  bool ok = true;
  auto numerical = [&form] {
    QApplication::processEvents();
    return form.viewWindow(vandrel::ViewKind::Numerical)->grab();
  };
  const QPixmap trained = numerical();

  // Saved as the lesson's first run, for opening again below.
  const QTemporaryDir database;
  const std::string saved = vandrel::SaveAsNewDatabase(
      form.simulation(), QFile::encodeName(database.path()).toStdString(),
      "LTP lesson: inputs 7-9 at 100 Hz from step 800", false);

  // The same run with input 7 silent, made as the lesson makes it: Mute
  // ticked in input 7's row of the Frequencies dialog, then OK.
  form.NewSimulation();
  OnNextModal([&out, &ok](QWidget* w) {
    auto* table = w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QTreeWidgetItem* input7 = table->topLevelItem(6);
    constexpr int kMute = 1;
    input7->setCheckState(kMute, Qt::Checked);
    table->setCurrentItem(input7, kMute, QItemSelectionModel::NoUpdate);
    QApplication::processEvents();
    ok = w->grab().save(out.filePath(QStringLiteral("teaching-frequencies.png"))) && ok;
    w->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  });
  form.findChild<QAction*>(QStringLiteral("Setfrequency1"))->trigger();
  RunToEnd(form, 2000);
  ok = SideBySide({{QStringLiteral("Inputs 7-9 trained"), trained},
                   {QStringLiteral("Input 7 silent"), numerical()}})
           .save(out.filePath(QStringLiteral("teaching-compare.png"))) &&
       ok;

  // The saved run opened again, and the speed set to real time. The run
  // before is nobody's to keep: Open asks nothing.
  form.simulation().MarkKept();
  OnNextModal([&saved](QWidget* w) {
    auto* chooser = static_cast<QFileDialog*>(w);
    chooser->setDirectory(QFile::decodeName(QByteArray::fromStdString(saved)));
    static_cast<QDialog*>(chooser)->accept();
  });
  form.findChild<QAction*>(QStringLiteral("Opensimulation1"))->trigger();
  form.SetRunSpeed(vandrel::RunSpeed::RealTime);
  QApplication::processEvents();
  ok = WithMenuOpen(form, form.findChild<QMenu*>(QStringLiteral("Options1")),
                    form.findChild<QMenu*>(QStringLiteral("Runspeed1")))
           .save(out.filePath(QStringLiteral("teaching-speed.png"))) &&
       ok;
  form.SetRunSpeed(vandrel::RunSpeed::Fastest);

  OnNextModal([&out, &ok](QWidget* w) {
    ok = w->grab().save(out.filePath(QStringLiteral("teaching-parameters.png"))) && ok;
    static_cast<QDialog*>(w)->reject();
  });
  form.findChild<QAction*>(QStringLiteral("Modelparameters1"))->trigger();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  vandrel::Application app(argc, argv);
  const bool classroom = argc == 3 && QLatin1String(argv[2]) == QLatin1String("--classroom");
  if (argc != 2 && !classroom) {
    std::fprintf(stderr, "usage: vandrel-screenshots DIR [--classroom]\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists() && !QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  // Default places and no remembered choices: not the user's settings.
  const QTemporaryDir settings;
  vandrel::KeepSettingsIn(settings.path());
  vandrel::Application::SetErrorDisplay([](const QString& message) {
    qFatal("error during the run: %s", qPrintable(message));
  });

  vandrel::MainWindow form;
  form.show();
  if (classroom) {
    form.UseClassroomLayout();
    RunToEnd(form, 2000);
    const bool saved = form.grab().save(out.filePath(QStringLiteral("classroom.png")));
    form.simulation().MarkKept();
    form.close();
    return saved ? 0 : 1;
  }
  // Each view in a window of its own, enlarged below.
  form.UseSeparateWindows();
  for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) form.ShowView(info.Kind);
  RunToEnd(form, 2000);

  bool ok = form.grab().save(out.filePath(QStringLiteral("main-window.png")));
  for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
    vandrel::ViewWindow* w = form.viewWindow(info.Kind);
    if (!w) continue;
    if (auto* picture = w->findChild<vandrel::PictureWidget*>(QStringLiteral("client"))) {
      // Twice the picture: the window grows by what the picture gains.
      const QSize gain = picture->PictureRect().size();
      w->resize(w->size() + gain);
    }
    QApplication::processEvents();
    ok = w->grab().save(out.filePath(QString::fromLatin1(info.Name.data(), qsizetype(info.Name.size())) +
                                     QStringLiteral(".png"))) &&
         ok;
  }
  ok = TeachingShots(form, out) && ok;
  vandrel::ManualWindow& manual = form.manualWindow();
  manual.ShowPage(QStringLiteral("linear-chart"));
  manual.show();
  QApplication::processEvents();
  ok = manual.grab().save(out.filePath(QStringLiteral("manual.png"))) && ok;
  manual.close();
  // The screenshots' runs are nobody's work: Exit asks nothing.
  form.simulation().MarkKept();
  form.close();
  return ok ? 0 : 1;
}
