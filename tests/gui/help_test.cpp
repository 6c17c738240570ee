// The manual (Help > Manual, F1): F1 on each view and in each dialog opens
// that one's page, the pages are all built in and lead only to pages that
// exist, the contents list every page and every lesson of the library, and
// What's This? on every view.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWhatsThis>
#include <QtTest>
#include <functional>

#include "gui/help_pages.h"
#include "gui/help_window.h"
#include "gui/lesson_window.h"
#include "gui/manual_window.h"
#include "gui/view_windows/view_dock.h"
#include "gui_fixture.h"
#include "modal_driver.h"

using vandrel::ManualWindow;
using vandrel::ViewKind;
using vandrel::test::Child;
using vandrel::test::GuiFixture;
using vandrel::test::ModalDriver;

Q_DECLARE_METATYPE(vandrel::ViewKind)

namespace {

QTreeWidget* Contents(const ManualWindow& m) { return Child<QTreeWidget>(&m, "HelpContents"); }
QTextBrowser* Text(const ManualWindow& m) { return Child<QTextBrowser>(&m, "HelpText"); }

// The page's first line as shown: its heading.
QString Heading(const ManualWindow& m) { return Text(m)->toPlainText().section(QLatin1Char('\n'), 0, 0); }

// The English title of a page of HelpPages.
QString TitleOf(const QString& id) {
  for (const vandrel::HelpPage& page : vandrel::HelpPages())
    if (id == QLatin1String(page.Id)) return QString::fromLatin1(page.Title);
  return {};
}

// Clicks the first link of the page shown that leads to `href`, as a user
// clicks it; false when the page has none.
bool ClickLink(QTextBrowser* text, const QString& href) {
  for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().anchorHref() != href) continue;
      QTextCursor cursor(text->document());
      cursor.setPosition(fragment.position() + 1);
      text->ensureCursorVisible();
      text->setTextCursor(cursor);
      text->ensureCursorVisible();
      const QPoint at = text->cursorRect(cursor).center();
      QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, at);
      return true;
    }
  }
  return false;
}

// What F1 in a modal dialog brought up.
struct Answer {
  bool ownManual = false;   // a manual of the dialog's own, shown
  QString page;             // its page
  QString heading;          // the page's heading
  bool contentsWork = false;  // a click in its contents shows another page
  bool startsLessons = true;  // its lesson pages offer to start their experiment
  QPointer<ManualWindow> manual;
};

// Waits for the modal dialog of class `cls`, presses F1 in it, notes what
// came up in `answer`, then closes the dialog.
void PressF1In(ModalDriver& d, const char* cls, Answer& answer) {
  d.Then(cls, [&answer](QWidget* dlg) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && dlg->isAncestorOf(focus) ? focus : dlg, Qt::Key_F1);
    answer.manual = dlg->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (answer.manual) {
      answer.ownManual = answer.manual->isVisible();
      answer.page = answer.manual->CurrentPage();
      answer.heading = Heading(*answer.manual);
      // Its contents work while the dialog waits.
      QTreeWidget* tree = Contents(*answer.manual);
      QTreeWidgetItem* lessons = tree->topLevelItem(tree->topLevelItemCount() - 1);
      QTreeWidgetItem* first = lessons->child(0);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(first).center());
      answer.contentsWork = answer.manual->CurrentPage() != answer.page;
      answer.startsLessons = Text(*answer.manual)->toHtml().contains(QStringLiteral("experiment:"));
    }
    qobject_cast<QDialog*>(dlg)->reject();
  });
}

// Closes the next modal dialog of class `cls`.
void Close(ModalDriver& d, const char* cls) {
  d.Then(cls, [](QWidget* dlg) { qobject_cast<QDialog*>(dlg)->reject(); });
}

}  // namespace

class HelpTest : public GuiFixture {
  Q_OBJECT

  ManualWindow& Manual() const { return form->manualWindow(); }

  // The dialogs, each reached as the user reaches it: what opens it, the
  // dialogs on the way to it (answered by `through`), its class.
  struct DialogCase {
    const char* name;
    std::function<void(HelpTest&)> open;
    std::function<void(ModalDriver&)> through;
    const char* dialog;
    const char* page;
    std::function<void(ModalDriver&)> after;  // closes the dialogs on the way back
  };
  static std::vector<DialogCase> DialogCases() {
    auto item = [](const char* name) { return [name](HelpTest& t) { t.Action(name)->trigger(); }; };
    auto none = [](ModalDriver&) {};
    auto viewItem = [](ViewKind kind, const char* name) {
      return [kind, name](HelpTest& t) {
        t.form->ShowView(kind);
        t.Start("600");
        Child<QAction>(t.Window(kind), name)->trigger();
      };
    };
    return {
        {"Frequencies", item("Setfrequency1"), none, "vandrel::FrequenciesDialog", "frequencies", none},
        {"Set initial values", item("Setinitialvalues1"), none, "vandrel::InitialValuesDialog", "initial-values",
         none},
        {"Model parameters", item("Modelparameters1"), none, "vandrel::ModelParametersDialog", "model-parameters",
         none},
        {"Save as a new database", item("Savetodatabase1"), none, "vandrel::SaveDialog", "save-database", none},
        {"The save's folder chooser", item("Savetodatabase1"),
         [](ModalDriver& d) { d.Click("vandrel::SaveDialog", "BrowseBtn"); }, "QFileDialog", "save-database",
         [](ModalDriver& d) { Close(d, "vandrel::SaveDialog"); }},
        {"Open simulation", item("Opensimulation1"), none, "QFileDialog", "open-simulation", none},
        {"Record trace", item("Recordtrace1"), none, "QFileDialog", "record-trace", none},
        {"Export picture", viewItem(ViewKind::Soma, "Exportpicture1"), none, "QFileDialog", "export-picture",
         none},
        {"Save diagram", viewItem(ViewKind::Phase, "Save1"), none, "QFileDialog", "picture-files", none},
        {"Print", viewItem(ViewKind::Numerical, "Print1"), none, "QPrintDialog", "export-picture", none},
    };
  }

 private slots:
  // Every page is built in, in English and German, headed by its title (the
  // German one in the language test), with every link leading to a page of
  // its language and the same links in both; the help folder holds no page
  // the program lacks.
  void everyPageIsThere() {
    (void)Manual();  // the manual's resource is registered with it
    QStringList ids;
    const QRegularExpression link(QStringLiteral(R"(\]\(([^)]*)\))"));
    auto links = [&link](const QString& text) {
      QStringList targets;
      for (auto it = link.globalMatch(text); it.hasNext();) targets << it.next().captured(1);
      return targets;
    };
    for (const vandrel::HelpPage& page : vandrel::HelpPages()) {
      const QString id = QString::fromLatin1(page.Id);
      QVERIFY2(!ids.contains(id), page.Id);
      ids << id;
      QStringList linked;
      for (const QString& folder : {QString(), QStringLiteral("de/")}) {
        QFile file(QStringLiteral(":/help/%1%2.md").arg(folder, id));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(folder + id));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.size() > 200, qPrintable(folder + id));
        QVERIFY2(text.startsWith(QStringLiteral("# ")), qPrintable(folder + id));
        if (folder.isEmpty())
          QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("# ") + QString::fromLatin1(page.Title));
        for (const QString& target : links(text))
          QVERIFY2(QFile::exists(QStringLiteral(":/help/") + folder + target),
                   qPrintable(folder + id + " -> " + target));
        if (folder.isEmpty())
          linked = links(text);
        else
          QCOMPARE(links(text), linked);
      }
    }
    for (const QString& folder : {QString(), QStringLiteral("/de")}) {
      for (const QString& file : QDir(QStringLiteral(VANDREL_HELP_DIR) + folder).entryList({QStringLiteral("*.md")}))
        QVERIFY2(ids.contains(file.chopped(3)), qPrintable(folder + file));
      QCOMPARE(QDir(QStringLiteral(":/help") + folder).entryList(QDir::Files).size(), ids.size());
    }
    for (const ViewKind kind : {ViewKind::Numerical, ViewKind::Linear, ViewKind::Phase, ViewKind::Model, ViewKind::Soma})
      QVERIFY(ids.contains(QString::fromLatin1(vandrel::ViewHelpPage(kind))));
  }

  // The contents: the program's pages, the views', the dialogs', then the
  // lessons of the library in its order; a click shows the entry's page,
  // and a lesson's page is its lesson.
  void theContentsListEveryPageAndLesson() {
    QTreeWidget* tree = Contents(Manual());
    QCOMPARE(tree->topLevelItemCount(), 4);
    QStringList listed;
    for (int s = 0; s < 3; ++s)
      for (int i = 0; i < tree->topLevelItem(s)->childCount(); ++i)
        listed << tree->topLevelItem(s)->child(i)->text(0);
    QStringList titles;
    for (const vandrel::HelpPage& page : vandrel::HelpPages()) titles << QString::fromLatin1(page.Title);
    QCOMPARE(listed, titles);
    QTreeWidgetItem* lessons = tree->topLevelItem(3);
    QCOMPARE(lessons->text(0), QStringLiteral("Lessons"));
    const auto& experiments = form->experiments();
    QVERIFY(experiments.size() >= 8);
    QCOMPARE(lessons->childCount(), static_cast<int>(experiments.size()));
    for (int i = 0; i < lessons->childCount(); ++i) {
      const vandrel::Experiment& e = experiments[static_cast<std::size_t>(i)];
      QCOMPARE(lessons->child(i)->text(0), QString::fromUtf8(e.Title));
      tree->setCurrentItem(lessons->child(i));
      QCOMPARE(Manual().CurrentPage(), vandrel::LessonPageId(QString::fromStdString(e.Name)));
      QCOMPARE(Heading(Manual()), QString::fromUtf8(e.Title));
      QVERIFY2(Text(Manual())->toPlainText().contains(QStringLiteral("Question")), e.Name.c_str());
    }
    // A page's link leads to its page, and Back returns.
    Manual().ShowPage(QStringLiteral("main-window"));
    Manual().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Manual()));
    QVERIFY(ClickLink(Text(Manual()), QStringLiteral("linear-chart.md")));
    QCOMPARE(Manual().CurrentPage(), QStringLiteral("linear-chart"));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Linear chart"));
    Child<QAction>(&Manual(), "HelpBack")->trigger();
    QCOMPARE(Manual().CurrentPage(), QStringLiteral("main-window"));
    // An id the manual does not know shows the main window's page.
    Manual().ShowPage(QStringLiteral("linear-chart"));
    Manual().ShowPage(QStringLiteral("no-such-page"));
    QCOMPARE(Manual().CurrentPage(), QStringLiteral("main-window"));
  }

  // A lesson's page starts its experiment, as Simulation > Experiments does.
  void aLessonStartsItsExperiment() {
    Manual().ShowPage(vandrel::LessonPageId(QStringLiteral("single-epsp")));
    Manual().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Manual()));
    QVERIFY(ClickLink(Text(Manual()), QStringLiteral("experiment:single-epsp")));
    QVERIFY(messages.isEmpty());
    QVERIFY(form->experiment());
    QCOMPARE(form->experiment()->Name, std::string("single-epsp"));
    QCOMPARE(Steps()->text(), QString::number(form->experiment()->Steps));
    QVERIFY(form->lessonWindow().isVisible());
    // The manual stays at the lesson.
    QCOMPARE(Manual().CurrentPage(), vandrel::LessonPageId(QStringLiteral("single-epsp")));
  }

  // F1 on a view with the focus opens its page, a window of its own or
  // docked; on the main window's controls the main window's.
  void f1OnAViewOpensItsPage_data() {
    QTest::addColumn<ViewKind>("kind");
    QTest::addColumn<bool>("docked");
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
      QTest::newRow(std::string(info.Title).c_str()) << info.Kind << false;
      QTest::newRow((std::string(info.Title) + ", docked").c_str()) << info.Kind << true;
    }
  }
  void f1OnAViewOpensItsPage() {
    QFETCH(ViewKind, kind);
    QFETCH(bool, docked);
    if (docked) form->UseClassroomLayout();
    form->ShowView(kind);
    QWidget* view = Window(kind);
    QCOMPARE(form->viewDock(kind) != nullptr, docked);
    view->activateWindow();
    view->setFocus();
    QTRY_VERIFY(view->window()->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(Manual().isVisible());
    const QString page = QString::fromLatin1(vandrel::ViewHelpPage(kind));
    QCOMPARE(Manual().CurrentPage(), page);
    QCOMPARE(Heading(Manual()), TitleOf(page));
    QCOMPARE(Contents(Manual())->currentItem()->text(0), TitleOf(page));

    // The main window's controls: its own page, in the same manual.
    form->activateWindow();
    Steps()->setFocus();
    QTRY_VERIFY(form->isActiveWindow());
    QTest::keyClick(Steps(), Qt::Key_F1);
    QCOMPARE(Manual().CurrentPage(), QStringLiteral("main-window"));
    // F1 inside the manual leaves its page as it is; Esc closes it.
    Manual().ShowPage(page);
    Manual().activateWindow();
    QTRY_VERIFY(Manual().isActiveWindow());
    QTest::keyClick(Text(Manual()), Qt::Key_F1);
    QCOMPARE(Manual().CurrentPage(), page);
    QTest::keyClick(&Manual(), Qt::Key_Escape);
    QVERIFY(!Manual().isVisible());
  }

  // F1 in a modal dialog opens its page in a manual of the dialog's own,
  // which works while the dialog waits and goes with it.
  void f1InADialogOpensItsPage_data() {
    QTest::addColumn<int>("index");
    const auto cases = DialogCases();
    for (std::size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name) << static_cast<int>(i);
  }
  void f1InADialogOpensItsPage() {
    QFETCH(int, index);
    const DialogCase c = DialogCases()[static_cast<std::size_t>(index)];
    Answer answer;
    ModalDriver d;
    c.through(d);
    PressF1In(d, c.dialog, answer);
    c.after(d);
    c.open(*this);
    QTRY_VERIFY(d.Done());
    QVERIFY2(answer.ownManual, c.name);
    QCOMPARE(answer.page, QString::fromLatin1(c.page));
    QCOMPARE(answer.heading, TitleOf(QString::fromLatin1(c.page)));
    QVERIFY(answer.contentsWork);
    QVERIFY(!answer.startsLessons);
    QVERIFY(!Manual().isVisible());
    QVERIFY(messages.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!answer.manual);
  }

  // Help > What's This? (Shift+F1), then a click on a view: its text.
  void whatsThisOnEachView() {
    QAction* whatsThis = Action("Whatsthis1");
    QVERIFY(whatsThis);
    QCOMPARE(whatsThis->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    form->UseClassroomLayout();
    for (const vandrel::ViewKindInfo& info : vandrel::kViewKinds) {
      vandrel::ViewWindow* view = Window(info.Kind);
      QVERIFY(view);
      QVERIFY2(view->whatsThis().contains(QString::fromLatin1(info.Title.data(), qsizetype(info.Title.size()))),
               info.Name.data());
      whatsThis->trigger();
      QVERIFY(QWhatsThis::inWhatsThisMode());
      QWidget* inner = view->centralWidget();
      QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
      QVERIFY(!QWhatsThis::inWhatsThisMode());
      QWidget* shown = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QWhatsThat") && w->isVisible()) shown = w;
      QVERIFY2(shown, info.Name.data());
      QWhatsThis::hideText();
    }
  }

  // "How to ..." is still the program's short how-to, apart from the manual.
  void howToStaysTheShortHowTo() {
    Action("Howto1")->trigger();
    QVERIFY(form->helpWindow().isVisible());
    QVERIFY(!Manual().isVisible());
    QCOMPARE(Action("Manual1")->shortcut(), QKeySequence(Qt::Key_F1));
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
