// The windows in use with every per-user folder pointed at an empty one:
// the program writes nothing there and starts no other process.
#include "AppTest.h"
#include "Part.h"

#include "uDetailDialog.h"
#include "uFavoriteListItem.h"
#include "uVersionDialog.h"

#include "CircleButton.h"
#include "WidgetListBox.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

using namespace Glyphmere;

namespace {

// Each name serves twice, as the variable to set and as the folder's name under the root: HOME
// points at <root>/HOME.
const char *const kFolders[] = {
    "HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME",
    "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};

// Borrowed from main(), where the folder lives on the stack. Folder() and Written() use it
// unchecked, so it has to be set before either runs.
QTemporaryDir *gRoot = nullptr;

QString Folder(const char *name) { return gRoot->filePath(QString::fromLatin1(name)); }

// Reports whatever lies below the root except the folders main() made itself: <root>/HOME is
// passed over, <root>/HOME/.cache would be listed.
QStringList Written()
{
    QStringList found;
    // Hidden and System add dot files, sockets and broken links, which AllEntries alone leaves
    // out.
    QDirIterator it(gRoot->path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        bool isFolder = false;
        for (const char *name : kFolders)
            isFolder = isFolder || path == Folder(name);
        if (!isFolder)
            found << path;
    }
    return found;
}

// Processes this one started that still run or wait to be reaped.
QStringList Children()
{
    QStringList found;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task"))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Linux lists children under the thread that started them, so looking at the main thread alone
    // would overlook a process started by a worker.
    for (const QString &task : tasks) {
        QFile file(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (file.open(QIODevice::ReadOnly))
            found += QString::fromLatin1(file.readAll())
                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return found;
}

void Click(QWidget *row, const char *name)
{
    auto *button = row->findChild<Tovi::CircleButton *>(QString::fromLatin1(name));
    QVERIFY2(button && button->isVisible(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The detail window the row's button opens, shown.
bool Opened()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    return std::any_of(tops.cbegin(), tops.cend(), [](const QWidget *top) {
        return top->objectName() == QLatin1String("frmDetailDialog") && top->isVisible();
    });
}

} // namespace

class TestNoWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void useWritesNothing();
};

void TestNoWrites::useWritesNothing()
{
    QVERIFY(Written().isEmpty());
    {
        TfrmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(AppTest::waitLoaded(w));
        QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtFontFilter"), QStringLiteral("glyph"));
        QVERIFY(AppTest::waitLoaded(w));
        AppTest::clickCheck(w, AppTest::rowOf(w, QStringLiteral("Glyphtest Sans")));
        AppTest::clickCheck(w, AppTest::rowOf(w, QStringLiteral("Glyphtest Mono")));
        QTest::keyClicks(AppTest::Part<QLineEdit>(w, "edtSample"), QStringLiteral("Quiz"));
        QWidget *row = AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")->Item(1);
        Click(row, "buttoncopy");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Glyphtest Sans"));
        Click(row, "buttondetail");
        QTRY_VERIFY(Opened());
        // The About window is modal: closed from inside its own loop.
        QTimer::singleShot(300, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        w.ShowVersion();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != &w && top->isVisible())
                top->close();
        }
        // Nothing to wait for: a short spell for whatever closing windows
        // would write late (deferred deletes, timers) to show below.
        QTest::qWait(50);
    }
    QCoreApplication::processEvents();
    QVERIFY2(Written().isEmpty(), qPrintable(Written().join(QLatin1Char('\n'))));
    QVERIFY2(Children().isEmpty(), qPrintable(Children().join(QLatin1Char(' '))));
}

int main(int argc, char *argv[])
{
    // Before anything reads them: every per-user folder is an empty one.
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    gRoot = &root;
    for (const char *name : kFolders) {
        QDir().mkpath(Folder(name));
        qputenv(name, QFile::encodeName(Folder(name)));
    }
    QFile::setPermissions(Folder("XDG_RUNTIME_DIR"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return AppTest::runLikeTheProgram(argc, argv, [&] {
        TestNoWrites test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_nowrites.moc"
