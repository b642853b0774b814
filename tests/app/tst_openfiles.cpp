// Font files opened without installing them: each format, a folder, a
// changed copy of an installed family beside it, the command line, a drop,
// the Open button and Ctrl+O, and files that are no fonts. fontconfig
// installs one family; every other font here is opened from its file.
#include "AppTest.h"
#include "Files.h"
#include "Part.h"
#include "WindowParts.h"

#include "CommandLine.h"
#include "FaceLoader.h"
#include "FileOpening.h"
#include "FontFileOpener.h"

#include "Contrast.h"
#include "FaceData.h"
#include "Facts.h"
#include "FileFonts.h"
#include "Lang.h"
#include "Shapes.h"

#include <QAccessible>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace Glyphmere;
using AppTest::favoriteRow;
using AppTest::ReadFile;
using AppTest::RowInk;
using AppTest::rowOf;
using AppTest::WriteFile;

namespace {

// The folder is fixed when the test is compiled, through a macro; Fixture() joins a relative name
// such as "files/FileOnly.ttf" to it.
const QString kFixtures = QStringLiteral(GLYPHMERE_OPENFILE_FIXTURES);
// The one family fontconfig installs, so the tests can rely on it being listed before they open a
// file.
const QString kInstalled = QStringLiteral("Openfile Sans");

QString Fixture(const QString &name) { return kFixtures + QLatin1Char('/') + name; }

// The language is read when the test runs. With the variable unset the answer is false and the
// English expectations apply.
bool IsJapanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QLatin1String("ja");
}

// "H" units high at the row's pixel size.
bool drew(TFavoriteListItem *row, int units)
{
    // A null row counts as not drawn, so the result of Tick() can be handed in unchecked.
    auto *text = row ? row->findChild<Tovi::TText *>(QStringLiteral("text")) : nullptr;
    if (!text)
        return false;
    // QFontInfo tells the pixel size of the font in use rather than the one asked for. At 50 px,
    // 400 units come to 400 * 50 / 1000 = 20 rows of ink, and 18 to 22 are accepted. The division
    // drops fractions: 450 units give 22.
    const int pixels = QFontInfo(text->font()).pixelSize();
    return std::abs(RowInk(row) - units * pixels / 1000) <= 2;
}

// Everything written to stderr while an object lives.
class StderrCapture
{
public:
    // Works on the file descriptor, so text from libraries that write to descriptor 2 is caught as
    // well as text sent through stdio. If no temporary file can be made, stderr stays where it was
    // and Release() returns an empty text.
    StderrCapture()
    {
        // Text buffered before this point belongs to the old stderr and has to go out before the
        // descriptor is switched.
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        m_file = std::tmpfile();
        if (m_file)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture() { Release(); }
    // Puts stderr back and returns what was caught. The destructor calls it too, so stderr is
    // restored even when a failed check leaves the test early.
    QByteArray Release()
    {
        QByteArray text;
        // A negative descriptor means already released, which makes a second call, such as the
        // destructor's after an explicit one, return empty without touching stderr.
        if (m_saved < 0)
            return text;
        // Flushed while stderr still points at the temporary file, or the last buffered text would
        // come out on the real stderr and be missing from the result.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        if (m_file) {
            // The redirected descriptor shares its file position with m_file, so after the writes
            // that position is at the end.
            std::rewind(m_file);
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
                text.append(buffer, qsizetype(n));
            // Closing a file made by tmpfile() also deletes it.
            std::fclose(m_file);
            m_file = nullptr;
        }
        return text;
    }

private:
    int m_saved = -1;
    std::FILE *m_file = nullptr;
};

} // namespace

// Qt Test runs the slots in the order declared here, with init() and cleanup() around each test
// and each data row. Every run so gets a window of its own, but fonts opened by an earlier test
// may still be listed, so a test that counts or names families has to allow for them.
class TestOpenFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensEachFormat_data();
    void opensEachFormat();
    void installedAndFileSideBySide();
    void folderOpensItsFonts();
    void badInputAddsNothing_data();
    void badInputAddsNothing();
    void unreadableFile();
    void commandLineFiles();
    void dropOpensFiles();
    void openButtonAndCtrlO();
    void removedFileKeepsDrawing();
    void drawnFromTheBytesRead();

private:
    bool openAndWait(const QStringList &paths);
    TFavoriteListItem *Tick(const QString &realName);
    QString Translated(const QString &text) const
    {
        return Tovi::Lang::translateFor(w.get(), text);
    }
    std::unique_ptr<TfrmMain> w;
};

// If a check fails here, Qt Test skips the test function, so the tests use the window without
// asking whether it exists.
void TestOpenFiles::init()
{
    w = std::make_unique<TfrmMain>();
    QVERIFY(AppTest::showForInk(*w));
}

void TestOpenFiles::cleanup() { w.reset(); }

// Opens the paths and waits, up to 20 seconds, until the opener has finished and the window has
// loaded its list. Refused files also count as finished; the result says nothing about whether a
// font was added.
bool TestOpenFiles::openAndWait(const QStringList &paths)
{
    // The spy has to be connected before the opening starts. Its wait() counts signals that arrive
    // from then on, so this relies on finished coming out of the event loop, after openFontFiles()
    // has returned.
    QSignalSpy finished(w->fileOpening()->Opener(), &FontFileOpener::finished);
    w->openFontFiles(paths);
    return finished.wait(20000) && AppTest::waitLoaded(*w);
}

// Clicks the family's check box in the name list and returns the row that then shows it, or null
// when the family is not listed or got no row. It clicks without looking at the box's state, so
// the family has to be unticked beforehand.
TFavoriteListItem *TestOpenFiles::Tick(const QString &realName)
{
    const int k = rowOf(*w, realName);
    if (k < 0)
        return nullptr;
    AppTest::clickCheck(*w, k);
    // Row 0 is passed over because it shows the family selected in the name list, which may bear
    // the same name as the ticked one.
    for (int r = 1; r < AppTest::Part<Tovi::WidgetListBox>(*w, "lstbxFavorites")->Count(); ++r) {
        TFavoriteListItem *row = favoriteRow(*w, r);
        if (row && row->FontProperty() && row->FontProperty()->RealName() == realName)
            return row;
    }
    return nullptr;
}

// Each row has its own height for "H", so the ink tells which face was drawn. For the collection
// at 50 px, 250 units give 12 rows and 350 give 17, further apart than the 2 rows drew() allows.
void TestOpenFiles::opensEachFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("units");
    QTest::newRow("TrueType") << "files/FileOnly.ttf"
                              << "File Only Sans" << 400;
    QTest::newRow("OpenType CFF") << "files/FileCff.otf"
                                  << "File Cff Serif" << 500;
    QTest::newRow("collection, first face") << "files/FilePair.ttc"
                                            << "File Pair One" << 250;
    QTest::newRow("collection, second face") << "files/FilePair.ttc"
                                             << "File Pair Two" << 350;
    QTest::newRow("WOFF") << "files/FileWoff.woff"
                          << "File Woff Sans" << 450;
    QTest::newRow("WOFF2") << "files/FileWoff2.woff2"
                           << "File Woff Two" << 550;
}

void TestOpenFiles::opensEachFormat()
{
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(int, units);
    // Both collection rows open the same file, one after the other, so opening a file again must
    // also finish and leave its families listed.
    QVERIFY(openAndWait({Fixture(file)}));
    const int k = rowOf(*w, family);
    QVERIFY2(k >= 0, "the family is not listed");
    const QModelIndex item = AppTest::NameList(*w)->model()->index(k, 0);
    const QString fileName = QFileInfo(file).fileName();
    // In English this gives "file: FileOnly.ttf" for the first data row: the name alone, without
    // its folder.
    const QString label = Translated(QStringLiteral("file: %1")).arg(fileName);
    QCOMPARE(item.data(Qt::ToolTipRole).toString(), label);
    QVERIFY(!item.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(item.data(Qt::AccessibleDescriptionRole).toString().contains(label));

    // Selected, the status line names the file; ticked, its row draws it.
    AppTest::clickRow(*w, k);
    // The status line may follow the selection a little later, so the check is repeated for a
    // while instead of made once.
    QTRY_VERIFY(AppTest::Part<QLabel>(*w, "lblStatusInfo")->text().contains(label));
    TFavoriteListItem *row = Tick(family);
    QVERIFY(row);
    QVERIFY2(drew(row, units), qPrintable(QString::number(RowInk(row))));

    // The facts name the file.
    const auto facts = Tovi::createFontFacts()->getFontFacts(family, false, false);
    QVERIFY(facts);
    QCOMPARE(facts->FilePath, QFileInfo(Fixture(file)).absoluteFilePath());

    // The name filter finds it like any other.
    QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"),
                     family.section(QLatin1Char(' '), 1, 1));
    // The word typed is the second one of the family name, "Only" for "File Only Sans". The
    // installed family's name does not contain it, so that entry has to leave the list while the
    // opened one stays.
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY(rowOf(*w, family) >= 0);
    QVERIFY(rowOf(*w, kInstalled) < 0);
    QVERIFY(AppTest::rowFonts(*w).contains(family));
}

void TestOpenFiles::installedAndFileSideBySide()
{
    // The file carries the installed family's own name. Both must stay apart, which the list does
    // by adding the file name in brackets to the opened one.
    QVERIFY(openAndWait({Fixture(QStringLiteral("files/OpenfileSans-2.ttf"))}));
    const QString fromFile = QStringLiteral("Openfile Sans (OpenfileSans-2.ttf)");
    const int installed = rowOf(*w, kInstalled);
    const int opened = rowOf(*w, fromFile);
    QVERIFY(installed >= 0);
    QVERIFY(opened >= 0);
    // Sorted with the others: the file's entry right after the installed one.
    QCOMPARE(opened, installed + 1);
    // An installed family has no tooltip; the "file:" label belongs to opened files.
    QVERIFY(AppTest::NameList(*w)
                ->model()
                ->index(installed, 0)
                .data(Qt::ToolTipRole)
                .toString()
                .isEmpty());

    TFavoriteListItem *installedRow = Tick(kInstalled);
    TFavoriteListItem *fileRow = Tick(fromFile);
    QVERIFY(installedRow && fileRow);
    // Only the height tells the two apart, since both faces bear one family name: at 50 px, 300
    // units give 15 rows of ink and 700 give 35.
    QVERIFY2(drew(installedRow, 300), qPrintable(QString::number(RowInk(installedRow))));
    QVERIFY2(drew(fileRow, 700), qPrintable(QString::number(RowInk(fileRow))));
    // Once more the other way round: each row keeps its own file's faces.
    QVERIFY(drew(installedRow, 300));
}

void TestOpenFiles::folderOpensItsFonts()
{
    QVERIFY(openAndWait({Fixture(QStringLiteral("folder"))}));
    QVERIFY(rowOf(*w, QStringLiteral("Folder Face A")) >= 0);
    QVERIFY(rowOf(*w, QStringLiteral("Folder Face B")) >= 0);
    // The folder's text file is left out without a word.
    QVERIFY(AppTest::Part<QLabel>(*w, "lblFileNotice")->isHidden());
    // Ticking one of the two shows that the folder's fonts can be drawn and are not just listed. A
    // missing family would give a null row and fail here as well.
    QVERIFY(drew(Tick(QStringLiteral("Folder Face B")), 650));
}

// The reasons are the English source texts; the test translates them before comparing.
void TestOpenFiles::badInputAddsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a font") << Fixture(QStringLiteral("bad/NotAFont.ttf")) << "not a font file";
    QTest::newRow("empty") << Fixture(QStringLiteral("bad/Empty.otf")) << "the file is empty";
    QTest::newRow("cut short") << Fixture(QStringLiteral("bad/CutShort.ttf"))
                               << "the file is cut short";
    QTest::newRow("no tables it knows")
        << Fixture(QStringLiteral("bad/NoTables.ttf")) << "not a font file";
    QTest::newRow("missing") << Fixture(QStringLiteral("bad/Gone.ttf")) << "no such file";
    QTest::newRow("folder without fonts")
        << Fixture(QStringLiteral("nofonts")) << "no fonts in this folder";
    QTest::newRow("empty folder") << Fixture(QStringLiteral("emptyfolder"))
                                  << "no fonts in this folder";
    // Stands for a path that does not exist yet: the test makes the pipe itself in a temporary
    // folder.
    QTest::newRow("a pipe") << QStringLiteral("<fifo>") << "cannot be read";
    // Drawn under its own name it would stand in for the installed family.
    QTest::newRow("WOFF of an installed family's name")
        << Fixture(QStringLiteral("bad/OpenfileSans-2.woff"))
        << "a listed font has its name, and this format cannot be told apart";
}

void TestOpenFiles::badInputAddsNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    if (path == QLatin1String("<fifo>")) {
        path = dir.filePath(QStringLiteral("Pipe.ttf"));
        // Opening a pipe for reading normally blocks until someone writes to it, and nobody does
        // here. The opener has to refuse it without hanging. Its owner may read it, so the refusal
        // does not come from the permissions.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // What the user ticked and typed stays.
    TFavoriteListItem *ticked = Tick(kInstalled);
    QVERIFY(ticked);
    AppTest::Part<QLineEdit>(*w, "edtSample")->setText(QStringLiteral("Hello H"));
    // Both counts are taken after ticking and just before opening, so that a difference can only
    // come from the bad file. One is the global font list, the other what the window shows.
    const int before = Tovi::FontList->Count();
    const int listed = AppTest::RowCount(*w);

    // Captures just the opening. It is released before the comparisons so that stderr works again
    // for the rest of the test.
    StderrCapture capture;
    QVERIFY(openAndWait({path}));
    const QByteArray errors = capture.Release();
    QCOMPARE(errors, QByteArray());

    QCOMPARE(Tovi::FontList->Count(), before);
    QCOMPARE(AppTest::RowCount(*w), listed);
    QVERIFY(AppTest::Part<QLabel>(*w, "lblFileNotice")->isVisible());
    // In English, for the empty file: "Not opened: Empty.otf (the file is empty)". Both values go
    // into one arg() call, so a percent sign in a file name is not taken for a place to fill.
    const QString expected = Translated(QStringLiteral("Not opened: %1 (%2)"))
                                 .arg(QFileInfo(path).fileName(), Translated(reason));
    QCOMPARE(AppTest::Part<QLabel>(*w, "lblFileNotice")->text(), expected);
    // Read out to a screen reader as a notice.
    auto *notice = w->findChild<QWidget *>(QStringLiteral("ntcFileNotice"));
    QVERIFY(notice);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(notice);
    QVERIFY(read);
    QCOMPARE(read->role(), QAccessible::Notification);
    QCOMPARE(read->text(QAccessible::Name), expected);
    // The expected text comes from the same translation lookup as the program's, so a missing
    // translation would match itself. Comparing with the English text catches that.
    if (IsJapanese())
        QVERIFY(AppTest::Part<QLabel>(*w, "lblFileNotice")->text()
                != QStringLiteral("Not opened: %1 (%2)").arg(QFileInfo(path).fileName(), reason));
    QCOMPARE(AppTest::Part<QLineEdit>(*w, "edtSample")->text(), QStringLiteral("Hello H"));
    QCOMPARE(AppTest::rowFonts(*w), QStringList {kInstalled});
    QVERIFY(AppTest::isTicked(*w, rowOf(*w, kInstalled)));
}

void TestOpenFiles::unreadableFile()
{
    // Permission bits do not hold root back, so the file would open and the test would fail for no
    // reason.
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Locked.ttf"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("files/FileOnly.ttf")), path));
    // An empty set takes every permission away. This is done to a copy, so the fixture stays
    // readable for the other tests.
    QVERIFY(QFile::setPermissions(path, {}));
    QVERIFY(openAndWait({path}));
    QVERIFY(AppTest::Part<QLabel>(*w, "lblFileNotice")
                ->text()
                .contains(Translated(QStringLiteral("cannot be read"))));
}

void TestOpenFiles::commandLineFiles()
{
    // A file of its own: the others may be open already.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("CommandLine.otf"));
    QVERIFY(QFile::copy(Fixture(QStringLiteral("files/FileCff.otf")), copy));
    const QStringList arguments {QStringLiteral("glyphmere"),
                                 QStringLiteral("-platform"),
                                 QStringLiteral("offscreen"),
                                 copy,
                                 Fixture(QStringLiteral("bad/NotAFont.ttf")),
                                 QStringLiteral("--"),
                                 QStringLiteral("-dash.ttf")};
    // The parser has to leave out "-platform" together with its value, and take "-dash.ttf" as a
    // file because it follows "--". It keeps the order and does not judge the files: the bad ones
    // are refused on opening.
    const CommandLineResult parsed = parseCommandLine(arguments);
    QVERIFY(!parsed.ExitCode);
    QCOMPARE(parsed.Files,
             (QStringList {copy, Fixture(QStringLiteral("bad/NotAFont.ttf")),
                           QStringLiteral("-dash.ttf")}));
    QVERIFY(openAndWait(parsed.Files));
    // The name in brackets is the form an opened family takes when its name is listed already;
    // opensEachFormat has opened "File Cff Serif" from another file before.
    QVERIFY(rowOf(*w, QStringLiteral("File Cff Serif (CommandLine.otf)")) >= 0);
    // The first refused file is named, the others counted only past three.
    const QStringList lines =
        AppTest::Part<QLabel>(*w, "lblFileNotice")->text().split(QLatin1Char('\n'));
    // One line for each refused file, in the order given. The copy opened, so it has none.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].contains(QStringLiteral("NotAFont.ttf")));
    QVERIFY(lines[1].contains(QStringLiteral("-dash.ttf")));
}

void TestOpenFiles::dropOpensFiles()
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Fixture(QStringLiteral("files/FileOnly.ttf"))),
                  QUrl::fromLocalFile(Fixture(QStringLiteral("folder")))});
    // A point inside the name list, given in window coordinates because the events are sent
    // straight to the window.
    const QPoint at = AppTest::Part<Tovi::ListBox>(*w, "lstbxFontNames")
                          ->mapTo(w.get(), QPoint(20, 20));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w.get(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    // The drop starts the opening itself, so openAndWait() cannot be used. The spy has to exist
    // before the drop is sent.
    QSignalSpy finished(w->fileOpening()->Opener(), &FontFileOpener::finished);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w.get(), &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(finished.wait(20000));
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY(rowOf(*w, QStringLiteral("File Only Sans")) >= 0);
    QVERIFY(rowOf(*w, QStringLiteral("Folder Face A")) >= 0);

    // Text without files is no drop of ours.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, {});
    // Cleared by hand, so the last check depends on what the window does with the event.
    other.ignore();
    QApplication::sendEvent(w.get(), &other);
    QVERIFY(!other.isAccepted());
}

void TestOpenFiles::openButtonAndCtrlO()
{
    QVERIFY(AppTest::Part<QPushButton>(*w, "btnOpenFonts")->isVisible());
    QCOMPARE(AppTest::Part<QPushButton>(*w, "btnOpenFonts")->accessibleName(),
             Translated(QStringLiteral("Open font files")));
    QCOMPARE(AppTest::Part<QPushButton>(*w, "btnOpenFonts")->text(),
             Translated(QStringLiteral(u"Open font files…")));
    QTest::mouseClick(AppTest::Part<QPushButton>(*w, "btnOpenFonts"), Qt::LeftButton);
    QFileDialog *chooser = w->fileOpening()->Chooser();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isVisible());
    // Qt's own dialog is made of widgets, which lets the test grab it, find its labels by name and
    // fill it in.
    QVERIFY(chooser->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(chooser->nameFilters().first().contains(QStringLiteral("*.woff2")));
    // Its captions are drawn light on the window's dark ground, readable.
    const QImage drawn = chooser->grab().toImage();
    // The grabbed image is in device pixels, the label positions are not. At a ratio of 2, a label
    // at (10, 8) is looked up at (20, 16).
    const qreal scale = drawn.devicePixelRatio();
    for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        auto *label = AppTest::Part<QLabel>(*chooser, name);
        QVERIFY(label);
        const QPoint corner = label->mapTo(chooser, QPoint(0, 0)) * scale;
        // The label's top left corner is taken as its background.
        const QRgb ground = drawn.pixel(corner);
        const QRgb text = label->palette().color(label->foregroundRole()).rgb();
        // 4.5 to 1 is the WCAG minimum for text of normal size.
        QVERIFY2(Tovi::contrastRatio(text, ground) >= 4.5, name);
    }
    chooser->reject();
    // The chooser may go away a little after it is rejected, and Chooser() must be null again
    // before the shortcut is tried.
    QTRY_VERIFY(!w->fileOpening()->Chooser());

    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // With the focus in a text field, the shortcut has to work although the field gets the key
    // first.
    AppTest::Part<QLineEdit>(*w, "edtFontFilter")->setFocus();
    QTest::keyClick(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), Qt::Key_O, Qt::ControlModifier);
    chooser = w->fileOpening()->Chooser();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->isVisible());
    QSignalSpy finished(w->fileOpening()->Opener(), &FontFileOpener::finished);
    chooser->setDirectory(Fixture(QStringLiteral("files")));
    chooser->selectFile(QStringLiteral("FileWoff.woff"));
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog *>(chooser)->accept();
    QVERIFY(finished.wait(20000));
    QVERIFY(AppTest::waitLoaded(*w));
    QVERIFY(rowOf(*w, QStringLiteral("File Woff Sans")) >= 0);
}

void TestOpenFiles::removedFileKeepsDrawing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Leaving.ttf"));
    // A family of its own: the installed one's faces under another name.
    const QByteArray source = ReadFile(Fixture(QStringLiteral("installed/OpenfileSans.ttf")));
    QVERIFY(!source.isEmpty());
    QVERIFY(WriteFile(path, Tovi::withFamilyNames(source, {{0, QStringLiteral("Leaving Sans")}})));
    QVERIFY(openAndWait({path}));
    TFavoriteListItem *row = Tick(QStringLiteral("Leaving Sans"));
    QVERIFY(row);
    QVERIFY(drew(row, 300));
    const FaceLoader &loader = FaceLoader::Instance();
    // The count is read once the loader is at rest; otherwise work left over from the opening
    // could raise it and pass for the reaction to the removal.
    QTRY_VERIFY(loader.isSettled());
    const int settled = loader.settleCount();
    QVERIFY(QFile::remove(path));
    // Until the loader has looked at the removal, to show it drops nothing.
    QTRY_VERIFY(loader.settleCount() > settled && loader.isSettled());
    // A new size makes the row draw again with the file gone: 300 units at 50 px are 15 rows of
    // ink.
    AppTest::Part<QSpinBox>(*w, "spinFontSize")->setValue(50);
    QVERIFY(drew(row, 300));
}

// A file is read once, when opened: bytes changed under the same size and
// time afterwards are not read again to draw it.
void TestOpenFiles::drawnFromTheBytesRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ReadOnce.ttf"));
    // Not the installed family's outlines: a row drawn in those would pass.
    const QByteArray source = ReadFile(Fixture(QStringLiteral("files/FileOnly.ttf")));
    QVERIFY(!source.isEmpty());
    const QByteArray renamed = Tovi::withFamilyNames(source,
                                                     {{0, QStringLiteral("Read Once Sans")}});
    QVERIFY(WriteFile(path, renamed));
    QVERIFY(openAndWait({path}));
    QFile file(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Zeros of exactly the old length: the size stays the same, and anyone reading the file again
    // would find no font in it.
    QCOMPARE(file.write(QByteArray(renamed.size(), '\0')), renamed.size());
    // Flushed before the time is set back, since a write made later, on closing, would change the
    // time once more.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    // Taken before the family is ticked, so its first drawing comes after the file was
    // overwritten.
    const int handOvers = FaceLoader::Instance().handOverCount();
    TFavoriteListItem *row = Tick(QStringLiteral("Read Once Sans"));
    QVERIFY(row);
    // 400 units is the height in FileOnly.ttf. The installed family has 300, so a row drawn in
    // that one as a substitute would give 15 rows instead of 20 at 50 px.
    QVERIFY(drew(row, 400));
    QCOMPARE(FaceLoader::Instance().handOverCount(), handOvers + 1);
}

GLYPHMERE_APP_TEST_MAIN(TestOpenFiles)

#include "tst_openfiles.moc"
