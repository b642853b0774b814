/*
 * Checks that an address is offered to the desktop first and, when that refuses, handed to an
 * opener program as one argument. The sink receives addresses of the glyphtest scheme, glyphbroken
 * has a handler that cannot be called and glyphfail has none. Opener programs are shell scripts
 * written into a fresh temporary directory for each test; they record their arguments in files,
 * which Calls reads back. Since a script runs as a separate process, tests poll for its record
 * instead of expecting it at once.
 */
#include "Tovi.Utils.Browser.h"
#include "UrlSink.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tovi;

class TestBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensThroughTheDesktop();
    void fallbackPassesOneUntouchedArgument_data();
    void fallbackPassesOneUntouchedArgument();
    void fallbackDefaultsToXdgOpen();
    void optionLikeAddressIsDropped();
    void tellsWhetherTaken_data();
    void tellsWhetherTaken();

private:
    // Writes a stand-in opener named name that records each run's
    // arguments, one per line after their count, in a file of its own.
    QString writeOpener(const QString &name);
    QStringList Calls() const;
    void expectRefusal(const QString &url);

    // Registered once for the whole run, so init empties its list before each test.
    UrlSink m_sink;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_callDir;
    QString m_oldCwd;
};

void TestBrowser::initTestCase()
{
    QDesktopServices::setUrlHandler(QStringLiteral("glyphtest"), &m_sink, "Open");
    // A handler that cannot take the address: the desktop refuses.
    QDesktopServices::setUrlHandler(QStringLiteral("glyphbroken"), &m_sink, "Missing");
}

void TestBrowser::cleanupTestCase()
{
    // QDesktopServices keeps a pointer to m_sink, which dies with this object, so the handlers are
    // removed first.
    QDesktopServices::unsetUrlHandler(QStringLiteral("glyphtest"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("glyphbroken"));
}

void TestBrowser::init()
{
    m_sink.m_opened.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_callDir = m_dir->filePath(QStringLiteral("calls"));
    QVERIFY(QDir().mkpath(m_callDir));
    // Commands that escaped into a shell would land here.
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestBrowser::cleanup()
{
    // Leaves the temporary directory before m_dir removes it. The opener is set outside this class
    // and would carry over into the next test.
    QDir::setCurrent(m_oldCwd);
    setUrlOpener({});
    m_dir.reset();
}

// Returns the script's path, or an empty string when the file cannot be opened for writing. The
// shell's process number keeps the records of several runs apart, and the final rename makes a
// record appear only when it is complete.
QString TestBrowser::writeOpener(const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // Absolute tools only: a test may empty PATH down to this directory.
    script.write(
        QStringLiteral("#!/bin/sh\n"
                       "out='%1/call.'$$\n"
                       "{ printf '%s\\n' \"$#\";"
                       " for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                       "/bin/mv \"$out.tmp\" \"$out\"\n")
            .arg(m_callDir)
            .toUtf8());
    // Flushes the text and drops the write handle; Linux refuses to execute a file that is still
    // open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// One entry per finished run, holding the whole record. The order follows file names, not start
// times. The pattern also matches call.N.tmp, so unfinished records are skipped by their ending.
QStringList TestBrowser::Calls() const
{
    QStringList calls;
    const QStringList names = QDir(m_callDir).entryList({QStringLiteral("call.*")}, QDir::Files);
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".tmp")))
            continue;
        QFile file(QDir(m_callDir).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            calls.append(QString::fromUtf8(file.readAll()));
    }
    return calls;
}

// Call it before OpenBrowser: failOnWarning acts on messages that come later, and makes the
// running test fail if one matches.
void TestBrowser::expectRefusal(const QString &url)
{
    // Qt's own complaint about the refusal never reaches stderr: the
    // fallback follows and nothing is reported.
    if (url.startsWith(QLatin1String("glyphbroken:")))
        QTest::failOnWarning(QRegularExpression(QStringLiteral("No such method")));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not support.*openUrl")));
}

void TestBrowser::opensThroughTheDesktop()
{
    const QString address = QStringLiteral("glyphtest://example.org/home?lang=en");
    OpenBrowser(address);
    // No waiting here: the handler is expected to have run before OpenBrowser returns.
    QCOMPARE(m_sink.m_opened, QList<QUrl> {QUrl(address)});
}

void TestBrowser::fallbackPassesOneUntouchedArgument_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("no handler") << QStringLiteral(
        "glyphfail://example.org/a b?q='c'&r=\"d\";touch pwned1;$(touch pwned2)`touch pwned3`");
    QTest::newRow("refusing handler")
        << QStringLiteral("glyphbroken://example.org/x y | touch pwned4 && touch pwned5 $HOME");
}

void TestBrowser::fallbackPassesOneUntouchedArgument()
{
    QFETCH(QString, address);
    const QString opener = writeOpener(QStringLiteral("opener"));
    QVERIFY(!opener.isEmpty());
    setUrlOpener(opener);

    expectRefusal(address);
    OpenBrowser(address);

    QTRY_COMPARE(Calls().size(), 1);
    // The record starts with the argument count, so a split at the space would give 2 or more
    // instead of 1.
    QCOMPARE(Calls().first(), QStringLiteral("1\n") + address + QLatin1Char('\n'));
    QVERIFY(m_sink.m_opened.isEmpty());
    const QStringList stray = QDir(m_dir->path()).entryList({QStringLiteral("pwned*")});
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char(' '))));
}

void TestBrowser::fallbackDefaultsToXdgOpen()
{
#ifndef Q_OS_LINUX
    QSKIP("The desktop's opener is xdg-open on Linux only");
#endif
    QVERIFY(!writeOpener(QStringLiteral("xdg-open")).isEmpty());
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_dir->path()));
    // The program reads no environment: a variable naming another opener
    // changes nothing.
    qputenv("GLYPHMERE_URL_OPENER", QFile::encodeName(m_dir->filePath(QStringLiteral("absent"))));

    const QString address = QStringLiteral("glyphfail://example.org/");
    expectRefusal(address);
    OpenBrowser(address);
    qputenv("PATH", oldPath);
    qunsetenv("GLYPHMERE_URL_OPENER");

    QTRY_COMPARE(Calls().size(), 1);
    QCOMPARE(Calls().first(), QStringLiteral("1\n") + address + QLatin1Char('\n'));
}

void TestBrowser::optionLikeAddressIsDropped()
{
    const QString opener = writeOpener(QStringLiteral("opener"));
    setUrlOpener(opener);

    expectRefusal(QStringLiteral("--help"));
    OpenBrowser(QStringLiteral("--help"));
    // Started afterwards; once it has arrived it is the only run.
    const QString address = QStringLiteral("glyphfail://example.org/after");
    expectRefusal(address);
    OpenBrowser(address);

    // Waits for the first record and then compares the whole list, so a record of --help would
    // show up beside or instead of it.
    QTRY_VERIFY(!Calls().isEmpty());
    QCOMPARE(Calls(), QStringList {QStringLiteral("1\n") + address + QLatin1Char('\n')});
}

void TestBrowser::tellsWhetherTaken_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opener");
    QTest::addColumn<bool>("taken");

    QTest::newRow("desktop") << "glyphtest://example.org/" << false << true;
    QTest::newRow("opener") << "glyphfail://example.org/" << true << true;
    QTest::newRow("refusing handler, opener") << "glyphbroken://example.org/" << true << true;
    QTest::newRow("no browser") << "glyphfail://example.org/" << false << false;
    QTest::newRow("refusing handler, no opener") << "glyphbroken://example.org/" << false << false;
    QTest::newRow("option-like") << "--help" << true << false;
}

void TestBrowser::tellsWhetherTaken()
{
    QFETCH(QString, address);
    QFETCH(bool, opener);
    QFETCH(bool, taken);

    // Without an opener to start, the fallback finds no program.
    setUrlOpener(opener ? writeOpener(QStringLiteral("opener"))
                        : m_dir->filePath(QStringLiteral("absent")));
    if (!address.startsWith(QLatin1String("glyphtest:")))
        expectRefusal(address);
    QCOMPARE(OpenBrowser(address), taken);
    // Proves that the script ran, and lets it finish its record before cleanup deletes the
    // directory.
    if (opener && taken)
        QTRY_COMPARE(Calls().size(), 1);
}

QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
