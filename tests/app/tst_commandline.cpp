// The executable's command line, run as a user would run it.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Starts the built executable as a child process with chosen arguments and environment, then
// checks how it ends and what it prints. Qt Test calls the slot ending in _data first, then runs
// the slot of the same name once per row; QFETCH finds a column by its name and type, so both
// slots must agree on them. Exit code 0 stands for an answered request, 2 for a bad option, 1 for
// no reachable display or failed output. Where a window should open, the pass is that the process
// is still alive after a wait, and the test then kills it.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsAtOnce_data();
    void endsAtOnce();
    void startsTheWindow_data();
    void startsTheWindow();
    void noDisplay_data();
    void noDisplay();
    void outputCannotBeWritten_data();
    void outputCannotBeWritten();
    void startsOnTheDisplayThere_data();
    void startsOnTheDisplayThere();
};

namespace {

// No display at all: anything that tried to open a window would abort.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Overwrites an inherited platform such as offscreen, under which a window would open without
    // a display and an early window would go unnoticed.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// The unknown-option message for a name as it must be shown, as a pattern.
QString unknownShown(const QString &shown)
{
    // Escaping is needed because the shown form holds pattern characters. In dU+009B31m a bare +
    // would mean "one or more U" and the message itself would not match; escaped, it is a literal
    // plus. Backslashes, as in \e, are kept literal the same way.
    return QStringLiteral("glyphmere: Unknown option '%1'\\. Try 'glyphmere --help'\\.\n")
        .arg(QRegularExpression::escape(shown));
}

// Compared with the whole of stderr by equality, not as a pattern, so wording, punctuation and the
// final line break all count.
const QString kNoDisplayEn = QStringLiteral(
    "glyphmere: cannot open the window: no display could be reached\n");
const QString kNoDisplayJa = QStringLiteral(
    u"glyphmere: ウィンドウを開けません: 接続できるディスプレイがありません\n");

// A display number with no server and no socket: an X server that is gone.
int freeDisplayNumber()
{
    // The process ID spreads the starting point over 4000 to 4999, so that test runs side by side
    // tend not to meet: 12345 starts at 4345, and goes on to 4346 if X4345 exists. The number is
    // only found free, not reserved.
    for (int n = 4000 + int(getpid() % 1000);; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return n;
    }
}

// The socket an X server that crashed leaves behind: there, but nothing
// listens on it.
class StaleXSocket
{
public:
    // Sets m_path only once bind() has made the socket file. That keeps the destructor from
    // removing a file this object did not create.
    StaleXSocket()
        : m_number(freeDisplayNumber())
    {
        const QByteArray path = QStringLiteral("/tmp/.X11-unix/X%1").arg(m_number).toLocal8Bit();
        // Zeroed first, since bind() is given the size of the whole structure and not just the
        // length of the path.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // bind() creates the file, and listen() is deliberately left out: a client then finds the
        // socket but its connection is refused.
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0)
            m_path = QString::fromLocal8Bit(path);
        // Closing the descriptor does not remove a Unix socket's file, which is what leaves the
        // stale socket in place.
        if (fd >= 0)
            close(fd);
    }
    ~StaleXSocket()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }

    // False when the socket could not be made or bound, for example where the directory is missing
    // or not writable. number() still returns the number that was tried.
    bool isValid() const { return !m_path.isEmpty(); }
    int number() const { return m_number; }

private:
    int m_number;
    QString m_path;
};

} // namespace

void TestCommandLine::endsAtOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // whole stdout, as a pattern
    // Whole stderr, as a pattern. An empty pattern in either column means that the stream must
    // stay empty.
    QTest::addColumn<QString>("err");

    // A dot does not match a line break, so each .*\n is one line and (.*\n)* any number of them.
    // Fixed are the usage line first and -h ahead of -v; other lines may come and go.
    const QString help = QStringLiteral(
        "Usage: glyphmere \\[options\\] .*\n(.*\n)*  -h, --help .*\n"
        "  -v, --version .*\n(.*\n)*");
    // Written out in full, so it has to change together with the version the program prints.
    const QString version = QStringLiteral("Glyphmere 2\\.2\\.3\n");
    QTest::newRow("--help") << QStringList {QStringLiteral("--help")} << 0 << help << QString();
    QTest::newRow("-h") << QStringList {QStringLiteral("-h")} << 0 << help << QString();
    QTest::newRow("--version") << QStringList {QStringLiteral("--version")} << 0 << version
                               << QString();
    QTest::newRow("-v") << QStringList {QStringLiteral("-v")} << 0 << version << QString();
    QTest::newRow("help before version")
        << QStringList {QStringLiteral("--help"), QStringLiteral("--version")} << 0 << help
        << QString();
    // Qt's own options and their values have to be accepted along with the program's, not reported
    // as unknown.
    QTest::newRow("Qt option before")
        << QStringList {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                        QStringLiteral("--version")}
        << 0 << version << QString();
    QTest::newRow("Qt option, two dashes")
        << QStringList {QStringLiteral("--style=Fusion"), QStringLiteral("-v")} << 0 << version
        << QString();

    // Puts the name into the pattern unescaped, which does for plain words like bogus. Names with
    // special characters go through unknownShown().
    const auto unknown = [](const char *name) {
        return QStringLiteral("glyphmere: Unknown option '%1'\\. Try 'glyphmere --help'\\.\n")
            .arg(QString::fromLatin1(name));
    };
    QTest::newRow("--bogus") << QStringList {QStringLiteral("--bogus")} << 2 << QString()
                             << unknown("bogus");
    QTest::newRow("-x") << QStringList {QStringLiteral("-x")} << 2 << QString() << unknown("x");
    // A bad option wins over a valid one on either side of it: nothing on stdout, and exit code 2
    // instead of 0.
    QTest::newRow("unknown after --version")
        << QStringList {QStringLiteral("--version"), QStringLiteral("--bogus")} << 2 << QString()
        << unknown("bogus");
    QTest::newRow("unknown before --help")
        << QStringList {QStringLiteral("--nope"), QStringLiteral("--help")} << 2 << QString()
        << unknown("nope");
    // Only one line naming the option is required here; the rest of the wording is left open.
    QTest::newRow("value where none is taken")
        << QStringList {QStringLiteral("--help=yes")} << 2 << QString()
        << QStringLiteral("glyphmere: [^\n]*help[^\n]*\n");
    QTest::newRow("missing value") << QStringList {QStringLiteral("-style")} << 2 << QString()
                                   << QStringLiteral("glyphmere: [^\n]*style[^\n]*\n");
    // The raw line break must not split the message in two. The row with bell and tab below checks
    // the exact form it is shown in.
    QTest::newRow("line break in the option") << QStringList {QStringLiteral("--a\nb")} << 2
                                              << QString() << QStringLiteral("glyphmere: [^\n]*\n");

    // Nothing in a message that a terminal would act on or hide.
    QTest::newRow("escape sequence")
        << QStringList {QStringLiteral("--a\x1b[31mred\x1b]0;title\a")} << 2 << QString()
        << unknownShown(QStringLiteral("a\\e[31mred\\e]0;title\\a"));
    QTest::newRow("bell, backspace, tab, line breaks")
        << QStringList {QStringLiteral("--b\a\b\t\n\r\v\fz")} << 2 << QString()
        << unknownShown(QStringLiteral("b\\a\\b\\t\\n\\r\\v\\fz"));
    // In a C++ literal \x takes in all the hex digits that follow, so a letter from a to f added
    // straight after \x7f would change the character under test.
    QTest::newRow("other C0 controls and DEL")
        << QStringList {QStringLiteral("--c\x01\x1f\x7f")} << 2 << QString()
        << unknownShown(QStringLiteral("c\\x01\\x1f\\x7f"));
    // U+009B does alone what ESC and [ do together. From here on the expected form is U+ and four
    // capital hex digits, not \x and two.
    QTest::newRow("C1 control sequence introducer")
        << QStringList {QStringLiteral(u"--d\u009b31m")} << 2 << QString()
        << unknownShown(QStringLiteral("dU+009B31m"));
    // These characters are invisible themselves but can reorder the text around them on screen.
    QTest::newRow("bidi override and isolate")
        << QStringList {QStringLiteral(u"--abc\u202e\u2066x")} << 2 << QString()
        << unknownShown(QStringLiteral("abcU+202EU+2066x"));
    QTest::newRow("line separator") << QStringList {QStringLiteral(u"--e\u2028f")} << 2 << QString()
                                    << unknownShown(QStringLiteral("eU+2028f"));
    // Guards against escaping too much. The emoji lies outside the 16-bit range, so QString holds
    // it as two surrogates, which must stay together.
    QTest::newRow("letters of any script stay")
        << QStringList {QStringLiteral(u"--日本語éא😀")} << 2 << QString()
        << unknownShown(QStringLiteral(u"日本語éא😀"));
}

void TestCommandLine::endsAtOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess program;
    // With no display to open, these options can only succeed if they are answered before any
    // window is attempted.
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(GLYPHMERE_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(20000), "the program did not end");
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // Anchored at both ends, as an unanchored empty pattern would match any output at all.
    const auto whole = [](const QString &pattern) {
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    };
    QVERIFY2(whole(out).match(stdOut).hasMatch(), qPrintable(stdOut));
    QVERIFY2(whole(err).match(stdErr).hasMatch(), qPrintable(stdErr));
}

void TestCommandLine::startsTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList {};
    QTest::newRow("Qt option") << QStringList {QStringLiteral("-platform"),
                                               QStringLiteral("offscreen")};
    QTest::newRow("an argument that is no option") << QStringList {QStringLiteral("sample.txt")};
    // After -- the word --version is a plain argument, so the window must open instead of the
    // version being printed.
    QTest::newRow("options end at --")
        << QStringList {QStringLiteral("--"), QStringLiteral("--version")};
}

void TestCommandLine::startsTheWindow()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(GLYPHMERE_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    // Still running with its window open after a while.
    QVERIFY(!program.waitForFinished(1500));
    // The program would run on until its window is closed. Waiting after the kill lets the process
    // end before its output is read; its exit status is not checked, because the kill decides it.
    program.kill();
    program.waitForFinished();
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

void TestCommandLine::noDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // VAR=value sets, VAR alone removes
    QTest::addColumn<QString>("err");

    const int gone = freeDisplayNumber();
    // Base for the rows: clears what could choose a display, platform or language, then sets
    // LANG=C. Settings are applied in order, so a LANG=ja_JP.UTF-8 appended to it replaces the C.
    const QStringList none {QStringLiteral("DISPLAY"),         QStringLiteral("WAYLAND_DISPLAY"),
                            QStringLiteral("WAYLAND_SOCKET"),  QStringLiteral("XDG_SESSION_TYPE"),
                            QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("LANGUAGE"),
                            QStringLiteral("LC_ALL"),          QStringLiteral("LC_MESSAGES"),
                            QStringLiteral("LANG=C")};
    QTest::newRow("nothing set") << QStringList() << none << kNoDisplayEn;
    QTest::newRow("nothing set, Japanese")
        << QStringList() << none + QStringList {QStringLiteral("LANG=ja_JP.UTF-8")} << kNoDisplayJa;
    // LANG is still C here, so LANGUAGE alone has to bring up Japanese.
    QTest::newRow("nothing set, Japanese by LANGUAGE")
        << QStringList() << none + QStringList {QStringLiteral("LANGUAGE=ja")} << kNoDisplayJa;
    QTest::newRow("Japanese system, English interface")
        << QStringList()
        << none + QStringList {QStringLiteral("LANG=ja_JP.UTF-8"), QStringLiteral("LANGUAGE=en")}
        << kNoDisplayEn;
    QTest::newRow("X server gone")
        << QStringList() << none + QStringList {QStringLiteral("DISPLAY=:%1").arg(gone)}
        << kNoDisplayEn;
    QTest::newRow("X server gone, Japanese") << QStringList()
                                             << none
            + QStringList {QStringLiteral("DISPLAY=:%1").arg(gone),
                           QStringLiteral("LANG=ja_JP.UTF-8")}
                                             << kNoDisplayJa;
    QTest::newRow("X server's socket left behind") << QStringList() << none << kNoDisplayEn;
    QTest::newRow("xcb asked for")
        << QStringList() << none + QStringList {QStringLiteral("QT_QPA_PLATFORM=xcb")}
        << kNoDisplayEn;
    // The platform name must be recognised in capitals and with the plugin arguments after the
    // colon split off.
    QTest::newRow("xcb with arguments")
        << QStringList() << none + QStringList {QStringLiteral("QT_QPA_PLATFORM=XCB:nothing=1")}
        << kNoDisplayEn;
    QTest::newRow("wayland asked for, no runtime directory") << QStringList()
                                                             << none
            + QStringList {QStringLiteral("QT_QPA_PLATFORM=wayland"),
                           QStringLiteral("XDG_RUNTIME_DIR")} << kNoDisplayEn;
    QTest::newRow("wayland asked for, no compositor") << QStringList()
                                                      << none
            + QStringList {QStringLiteral("QT_QPA_PLATFORM=wayland"),
                           QStringLiteral("WAYLAND_DISPLAY=wayland-gone")}
                                                      << kNoDisplayEn;
    QTest::newRow("wayland session without a compositor")
        << QStringList() << none + QStringList {QStringLiteral("XDG_SESSION_TYPE=wayland")}
        << kNoDisplayEn;
    // Qt takes a list separated by semicolons and tries each entry in turn. Both must fail, and
    // the message still appears only once.
    QTest::newRow("wayland, then xcb") << QStringList()
                                       << none
            + QStringList {QStringLiteral("QT_QPA_PLATFORM=wayland-egl;xcb"),
                           QStringLiteral("WAYLAND_DISPLAY=wayland-gone")}
                                       << kNoDisplayEn;
    // If the variable won, the offscreen window would open and the program would not end within
    // the time limit.
    QTest::newRow("-platform over QT_QPA_PLATFORM")
        << QStringList {QStringLiteral("-platform"), QStringLiteral("xcb")}
        << none + QStringList {QStringLiteral("QT_QPA_PLATFORM=offscreen")} << kNoDisplayEn;
    QTest::newRow("--platform, two dashes")
        << QStringList {QStringLiteral("--platform"), QStringLiteral("xcb")}
        << none + QStringList {QStringLiteral("QT_QPA_PLATFORM=offscreen")} << kNoDisplayEn;
    QTest::newRow("-display naming a server that is gone")
        << QStringList {QStringLiteral("-display"), QStringLiteral(":%1").arg(gone)} << none
        << kNoDisplayEn;
}

void TestCommandLine::noDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, err);

    // Wayland's sockets live in the runtime directory: one of our own, empty.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set ahead of the row's settings, so that the row without a runtime directory can still
    // remove it.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    std::unique_ptr<StaleXSocket> stale;
    if (QByteArray(QTest::currentDataTag()).contains("left behind")) {
        stale = std::make_unique<StaleXSocket>();
        if (!stale->isValid())
            QSKIP("no socket can be made in /tmp/.X11-unix");
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(stale->number()));
    }
    for (const QString &setting : environment) {
        // Split at the first equals sign only: QT_QPA_PLATFORM=XCB:nothing=1 gives the value
        // XCB:nothing=1. DISPLAY alone gives -1 and is removed.
        const qsizetype equals = setting.indexOf(u'=');
        if (equals < 0)
            env.remove(setting);
        else
            env.insert(setting.left(equals), setting.mid(equals + 1));
    }

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(GLYPHMERE_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(20000), "the program did not end");
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());
    // Left to itself, Qt aborts when no platform plugin can start, which would show here as a
    // crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    // Equality also rules out extra lines, such as Qt's own plugin messages.
    QCOMPARE(stdErr, err);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

void TestCommandLine::outputCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList {QStringLiteral("--help")};
    QTest::newRow("--version") << QStringList {QStringLiteral("--version")};
    QTest::newRow("-v after a Qt option") << QStringList {
        QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-v")};
}

// The same kind of requests that end with 0 in endsAtOnce() must end with 1 when their text is
// lost. Writing to /dev/full fails as on a full disk, and with buffered output the error may only
// show at the flush.
void TestCommandLine::outputCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(GLYPHMERE_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(20000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
    // The reason after the colon comes in varying words, so it only has to be present and on one
    // line.
    QVERIFY2(QRegularExpression(QStringLiteral("^glyphmere: write error: [^\n]+\n$"))
                 .match(stdErr)
                 .hasMatch(),
             qPrintable(stdErr));
}

void TestCommandLine::startsOnTheDisplayThere_data()
{
    QTest::addColumn<bool>("qtChooses");
    QTest::newRow("the platform as set") << false;
    QTest::newRow("Qt's own choice") << true;
}

// Run under a private X server and a private Wayland compositor: where a
// display is there, the check lets the window open.
void TestCommandLine::startsOnTheDisplayThere()
{
    QFETCH(bool, qtChooses);
    // Read from the test's own environment, which the child inherits. Unset or offscreen, as in an
    // ordinary run, skips the test.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform != "xcb" && platform != "wayland")
        QSKIP("needs a display server (the Xvfb and Weston runs)");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without the variable the program has to find the display by itself from the rest of the
    // session's environment.
    if (qtChooses)
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(GLYPHMERE_EXECUTABLE), QStringList());
    QVERIFY(program.waitForStarted());
    // Ending within three seconds is the failure here, and what the program wrote to stderr is
    // given as the reason.
    QVERIFY2(!program.waitForFinished(3000), program.readAllStandardError().constData());
    program.kill();
    program.waitForFinished();
    QVERIFY(!program.readAllStandardError().contains("no display"));
}

// Guiless, because the test only starts processes: it needs no display or platform plugin of its
// own, even in the rows that take them away from the child.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
