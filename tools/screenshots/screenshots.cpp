// vandrel-screenshots DIR: runs the long-term potentiation demonstration
// (2000 steps of the default schedule) with every view open and writes a
// PNG of the main window and of each view window into DIR, the views
// enlarged to twice their pictures' size, as a classroom projector shows
// them. Run on the offscreen platform by scripts/screenshots.sh.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/views/picture_widget.h"
#include "gui/views/view_window.h"

int main(int argc, char** argv) {
  vandrel::Application app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vandrel-screenshots DIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists() && !QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  // Default places and no remembered choices: not the user's settings.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  vandrel::Application::SetErrorDisplay([](const QString& message) {
    qFatal("error during the run: %s", qPrintable(message));
  });

  vandrel::TForm1 form;
  form.show();
  for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) form.ShowView(info.Kind);
  form.findChild<QLineEdit*>(QStringLiteral("LabeledEdit1"))->setText(QStringLiteral("2000"));
  form.StartStopClick();
  QApplication::processEvents();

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
  form.close();
  return ok ? 0 : 1;
}
