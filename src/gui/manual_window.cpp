/*
 * Shows the help pages and the lessons in one text browser beside a contents tree and keeps the
 * two in step. ShowPage, links, Back and Forward change the browser's source; its sourceChanged
 * signal then selects the matching entry, while a new current entry in the tree calls ShowPage.
 * The page id, stored with the entries and read back from the browser's url, ties both sides
 * together. Lesson pages are written on request from lessons_, the window's own copy.
 */
#include "gui/manual_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "gui/help_pages.h"
#include "gui/window_places.h"

// The pages live in the library's resource; this reference makes the linker
// keep it. (Outside any namespace, as Qt requires.)
static void InitHelpResource() { Q_INIT_RESOURCE(vandrel_help); }

namespace vandrel {

namespace {

// The page id of a contents entry; sections have none.
constexpr int kPageRole = Qt::UserRole;
// The links of a lesson's page that start its experiment: experiment:<name>.
const QString kExperimentScheme = QStringLiteral("experiment");

// The text browser of the manual: the pages of the help folder come from the
// resources as any file would, the lessons from the library of experiments.
class ManualBrowser : public QTextBrowser {
 public:
  // Keeps a reference to the vector, which must therefore outlive the browser's use of it: the
  // window passes its own lessons_, not the caller's vector.
  ManualBrowser(const std::vector<Experiment>& lessons, bool startsExperiments, QWidget* parent)
      : QTextBrowser(parent), lessons_(lessons), startsExperiments_(startsExperiments) {}

  // A url whose page id is a lesson's is answered with Markdown put together here; any other goes
  // to the base class.
  QVariant loadResource(int type, const QUrl& url) override {
    const QString id = HelpPageId(url);
    for (const Experiment& lesson : lessons_) {
      const QString name = QString::fromStdString(lesson.Name);
      if (id != LessonPageId(name)) continue;
      // For a lesson named abc this is [Start this experiment](experiment:abc), which FollowLink
      // takes apart again. The blank line belongs to the link, so a page without one has no gap.
      const QString start =
          startsExperiments_
              ? QStringLiteral("[%1](%2:%3)\n\n").arg(ManualWindow::tr("Start this experiment"), kExperimentScheme, name)
              : QString();
      // One arg call with four texts fills the places in a single pass, so a "%1" inside a
      // lesson's own text is not taken for a place.
      return QStringLiteral("# %1\n\n%2\n\n%3%4\n")
          .arg(QString::fromUtf8(lesson.Title), QString::fromUtf8(lesson.Lesson), start,
               ManualWindow::tr("*Simulation > Experiments > %1* starts this experiment; its lesson runs "
                                "%2 steps.")
                   .arg(QString::fromUtf8(lesson.Title))
                   .arg(lesson.Steps));
    }
    return QTextBrowser::loadResource(type, url);
  }

 private:
  const std::vector<Experiment>& lessons_;
  bool startsExperiments_;
};

}  // namespace

ManualWindow::ManualWindow(const std::vector<Experiment>& lessons, const QString& problem,
                           bool startsExperiments, QWidget* parent)
    : QWidget(parent, Qt::Window), lessons_(lessons) {
  // A static's initializer runs once per process, however many manual windows are made, and here
  // before the first page is loaded.
  static const bool registered = (InitHelpResource(), true);
  (void)registered;
  setObjectName(QStringLiteral("ManualWindow"));
  setWindowTitle(tr("Vandrel manual"));

  contents_ = new QTreeWidget(this);
  contents_->setObjectName(QStringLiteral("HelpContents"));
  contents_->setHeaderHidden(true);
  contents_->setRootIsDecorated(true);
  text_ = new ManualBrowser(lessons_, startsExperiments, this);
  text_->setObjectName(QStringLiteral("HelpText"));
  // Every link comes to FollowLink, which knows the lessons' experiments.
  text_->setOpenLinks(false);
  connect(text_, &QTextBrowser::anchorClicked, this, &ManualWindow::FollowLink);
  FillContents(problem);

  // Back and Forward, as the browser's own keys (Alt+Left, Alt+Right) go.
  auto* back = new QAction(tr("Back"), this);
  back->setObjectName(QStringLiteral("HelpBack"));
  back->setEnabled(false);
  connect(back, &QAction::triggered, text_, &QTextBrowser::backward);
  connect(text_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  auto* forward = new QAction(tr("Forward"), this);
  forward->setObjectName(QStringLiteral("HelpForward"));
  forward->setEnabled(false);
  connect(forward, &QAction::triggered, text_, &QTextBrowser::forward);
  connect(text_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  // Back and Forward bypass ShowPage but do change the source, so the contents follow them from
  // here.
  connect(text_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { SelectEntryOf(HelpPageId(url)); });
  // A click or the arrow keys in the contents show the entry's page.
  connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // Section headings carry no id and leave the page alone. The comparison with CurrentPage ends
    // the circle: SelectEntryOf changes the current item, which comes back here with the id
    // already shown.
    const QString id = item ? item->data(0, kPageRole).toString() : QString();
    if (!id.isEmpty() && id != CurrentPage()) ShowPage(id);
  });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  for (QAction* a : {back, forward}) {
    auto* button = new QToolButton(this);
    button->setDefaultAction(a);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(contents_);
  splitter->addWidget(text_);
  splitter->setStretchFactor(1, 1);
  splitter->setChildrenCollapsible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(splitter, 1);
  // A page of text with its contents beside it, wide enough for the
  // longest title there (within reason).
  int listed = 0;
  // A section is indented once, an entry below it twice: at an indentation of 20, an entry's title
  // 150 pixels wide counts as 190.
  for (QTreeWidgetItemIterator it(contents_); *it; ++it)
    listed = std::max(listed, contents_->fontMetrics().horizontalAdvance((*it)->text(0)) +
                                  ((*it)->parent() ? 2 : 1) * contents_->indentation());
  listed += 2 * contents_->frameWidth() + contents_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // With 18 pixels for frame and scroll bar, those 190 become 208 and stay; 100 would be raised to
  // 160 and 500 cut to 360.
  const int contentsWidth = std::clamp(listed, 160, 360);
  resize(contentsWidth + 560, 580);
  splitter->setSizes({contentsWidth, 560});
  // Comes after the default size, which would otherwise overwrite a restored one.
  RestorePlace(*this);
  // Last, because the selection it triggers needs the filled contents and the connections above.
  ShowPage(QString::fromLatin1(kMainHelpPage));
}

void ManualWindow::FillContents(const QString& problem) {
  const std::pair<HelpSection, QString> sections[] = {
      {HelpSection::Program, tr("The program")}, {HelpSection::Views, tr("Views")}, {HelpSection::Dialogs, tr("Dialogs")}};
  for (const auto& [section, title] : sections) {
    auto* top = new QTreeWidgetItem(contents_, {title});
    // Enabled but not selectable: a heading can be folded, yet is never highlighted as a page.
    top->setFlags(Qt::ItemIsEnabled);
    for (const HelpPage& page : HelpPages()) {
      if (page.Section != section) continue;
      auto* item = new QTreeWidgetItem(top, {HelpPageTitle(page)});
      item->setData(0, kPageRole, QString::fromLatin1(page.Id));
    }
  }
  auto* lessons = new QTreeWidgetItem(contents_, {tr("Lessons")});
  lessons->setFlags(Qt::ItemIsEnabled);
  for (const Experiment& lesson : lessons_) {
    auto* item = new QTreeWidgetItem(lessons, {QString::fromUtf8(lesson.Title)});
    item->setData(0, kPageRole, LessonPageId(QString::fromStdString(lesson.Name)));
  }
  // The problem stands in for the lessons as a disabled entry without a page id.
  if (lessons_.empty()) {
    auto* none = new QTreeWidgetItem(lessons, {problem});
    none->setFlags(Qt::NoItemFlags);
  }
  // Expands only what exists by now, so it follows the last entry.
  contents_->expandAll();
}

void ManualWindow::ShowPage(const QString& id) {
  QString page = id;
  bool known = false;
  for (const HelpPage& p : HelpPages()) known = known || page == QLatin1String(p.Id);
  for (const Experiment& lesson : lessons_)
    known = known || page == LessonPageId(QString::fromStdString(lesson.Name));
  if (!known) page = QString::fromLatin1(kMainHelpPage);
  // Setting the same source again would load the page anew and lose the reading position.
  if (page != CurrentPage()) text_->setSource(HelpPageUrl(page));
  // Needed even after setSource was skipped: no signal comes then, and the current entry may be a
  // heading.
  SelectEntryOf(page);
}

QString ManualWindow::CurrentPage() const { return HelpPageId(text_->source()); }

// Takes the first entry with the id; a page id that has no entry leaves the selection as it was.
void ManualWindow::SelectEntryOf(const QString& id) {
  for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
    if ((*it)->data(0, kPageRole).toString() != id) continue;
    contents_->setCurrentItem(*it);
    return;
  }
}

void ManualWindow::FollowLink(const QUrl& url) {
  if (url.scheme() == kExperimentScheme) {
    // The index is a position in lessons_, which has the order of the constructor's vector, so the
    // receiver can use it on its own list.
    for (std::size_t i = 0; i < lessons_.size(); ++i)
      if (url.path() == QString::fromStdString(lessons_[i].Name)) emit ExperimentChosen(i);
    // Returns even when no name matched, so an experiment link never reaches the desktop's url
    // handler.
    return;
  }
  if (!HelpPageId(url).isEmpty()) {
    // The whole url, not just its page id, so that an anchor within the page is kept.
    text_->setSource(url);
    return;
  }
  QDesktopServices::openUrl(url);
}

// Closing the window, by Escape too, hides it and so passes through here.
void ManualWindow::hideEvent(QHideEvent* event) {
  RememberPlace(*this);
  QWidget::hideEvent(event);
}

}  // namespace vandrel
