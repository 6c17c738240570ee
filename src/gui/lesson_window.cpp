/*
 * Shows the title and lesson of one experiment in a window that is built once and refilled by
 * ShowLesson. The button only passes clicks on to the reset action it was given, and takes its
 * enabled state from that action. The window's place is restored on construction and remembered
 * whenever it is hidden.
 */
#include "gui/lesson_window.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "archive/experiment.h"
#include "gui/window_places.h"

namespace vandrel {

LessonWindow::LessonWindow(QAction* reset, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("LessonWindow"));
  setWindowTitle(tr("Lesson"));
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("LessonTitle"));
  QFont bold = title_->font();
  bold.setBold(true);
  // A font sized in pixels reports a point size of -1, so it is enlarged in pixels instead: 12
  // becomes 15.
  if (bold.pointSizeF() > 0)
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
  else
    bold.setPixelSize(bold.pixelSize() * 5 / 4);
  title_->setFont(bold);
  title_->setWordWrap(true);
  text_ = new QTextBrowser(this);
  text_->setObjectName(QStringLiteral("LessonText"));
  text_->setOpenExternalLinks(false);
  reset_ = new QPushButton(tr("Reset to the experiment"), this);
  reset_->setObjectName(QStringLiteral("ResetToExperimentButton"));
  reset_->setEnabled(reset->isEnabled());
  connect(reset_, &QPushButton::clicked, reset, &QAction::trigger);
  // A plain QPushButton does not follow a QAction by itself. With reset_ as the context, the
  // connection ends when the button is deleted.
  connect(reset, &QAction::changed, reset_, [this, reset] { reset_->setEnabled(reset->isEnabled()); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(text_, 1);
  layout->addWidget(reset_, 0, Qt::AlignRight);
  // A page of text beside the main window, as long as a lesson is.
  resize(440, 520);
  RestorePlace(*this);
  // Sized now, not at the first showing: the caption fits from the start.
  reset_->resize(reset_->sizeHint());
}

void LessonWindow::ShowLesson(const Experiment& experiment) {
  const QString title = QString::fromUtf8(experiment.Title);
  setWindowTitle(tr("Lesson: %1").arg(title));
  title_->setText(title);
  text_->setMarkdown(QString::fromUtf8(experiment.Lesson));
}

void LessonWindow::hideEvent(QHideEvent* event) {
  RememberPlace(*this);
  QWidget::hideEvent(event);
}

}  // namespace vandrel
