// The executable's command line, run as a user would run it.
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The two tests are opposites: endsAtOnce runs command lines that must be answered without a
// display, startsTheWindow those that must leave the program running.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsAtOnce_data();
    void endsAtOnce();
    void startsTheWindow_data();
    void startsTheWindow();
};

namespace {

// No display at all: anything that tried to open a window would abort.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Naming xcb overrides a platform set in the caller's environment, such as offscreen, which
    // would let a window open unnoticed.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

} // namespace

void TestCommandLine::endsAtOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // whole stdout, as a pattern
    QTest::addColumn<QString>("err");

    // A dot does not match a line break, so (.*\n)* stands for any number of whole lines. Fixed
    // are the first line and the -h line directly followed by the -v line; other options may come
    // and go.
    const QString help = QStringLiteral("Usage: glyphmere \\[options\\]\n(.*\n)*  -h, --help .*\n"
                                        "  -v, --version .*\n(.*\n)*");
    // The version is spelled out, so this has to change together with the program's own.
    const QString version = QStringLiteral("Glyphmere 2\\.2\\.3\n");
    QTest::newRow("--help") << QStringList {"--help"} << 0 << help << QString();
    QTest::newRow("-h") << QStringList {"-h"} << 0 << help << QString();
    QTest::newRow("--version") << QStringList {"--version"} << 0 << version << QString();
    QTest::newRow("-v") << QStringList {"-v"} << 0 << version << QString();
    QTest::newRow("help before version")
        << QStringList {"--help", "--version"} << 0 << help << QString();
    // Options that belong to Qt, with their values, must not be reported as unknown.
    QTest::newRow("Qt option before")
        << QStringList {"-platform", "offscreen", "--version"} << 0 << version << QString();
    QTest::newRow("Qt option, two dashes")
        << QStringList {"--style=Fusion", "-v"} << 0 << version << QString();

    // Builds the expected message from the name without its dashes: "--bogus" gives 'bogus'. The
    // name goes into the pattern unescaped, so it must hold no characters special to a regular
    // expression.
    const auto unknown = [](const char *name) {
        return QStringLiteral("glyphmere: Unknown option '%1'\\. Try 'glyphmere --help'\\.\n")
            .arg(QString::fromLatin1(name));
    };
    QTest::newRow("--bogus") << QStringList {"--bogus"} << 2 << QString() << unknown("bogus");
    QTest::newRow("-x") << QStringList {"-x"} << 2 << QString() << unknown("x");
    // An unknown option wins even after a valid one: exit code 2 and no version on stdout, so
    // nothing may be printed until all options are checked.
    QTest::newRow("unknown after --version")
        << QStringList {"--version", "--bogus"} << 2 << QString() << unknown("bogus");
    QTest::newRow("unknown before --help")
        << QStringList {"--nope", "--help"} << 2 << QString() << unknown("nope");
    // Only the option's name and the single line are fixed here, not the rest of the wording.
    QTest::newRow("value where none is taken") << QStringList {"--help=yes"} << 2 << QString()
                                               << QStringLiteral("glyphmere: [^\n]*help[^\n]*\n");
    QTest::newRow("missing value") << QStringList {"-style"} << 2 << QString()
                                   << QStringLiteral("glyphmere: [^\n]*style[^\n]*\n");
    // The break inside the option must not split the message, which still has to be one line.
    QTest::newRow("line break in the option")
        << QStringList {"--a\nb"} << 2 << QString() << QStringLiteral("glyphmere: [^\n]*\n");
}

void TestCommandLine::endsAtOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    program.start(QStringLiteral(GLYPHMERE_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(20000), "the program did not end");
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
    // An exit code means something only after a normal exit, so a crash, such as the abort for
    // want of a display, is ruled out first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const auto whole = [](const QString &pattern) {
        // Anchoring makes the pattern cover the whole output, so an empty pattern matches only
        // when nothing was printed.
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    };
    QVERIFY2(whole(out).match(stdOut).hasMatch(), qPrintable(stdOut));
    QVERIFY2(whole(err).match(stdErr).hasMatch(), qPrintable(stdErr));
}

void TestCommandLine::startsTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList {};
    QTest::newRow("Qt option") << QStringList {"-platform", "offscreen"};
    QTest::newRow("an argument that is no option") << QStringList {"sample.txt"};
    // After "--" everything is a plain argument, so this "--version" must open the window and
    // print nothing.
    QTest::newRow("options end at --") << QStringList {"--", "--version"};
}

void TestCommandLine::startsTheWindow()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open on machines without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(GLYPHMERE_EXECUTABLE), arguments);
    QVERIFY(program.waitForStarted());
    // Still running with its window open after a while.
    QVERIFY(!program.waitForFinished(1500));
    // The program would run on until its window is closed, so it is killed; waiting afterwards
    // lets it end before its output is read. Its exit code says nothing here.
    program.kill();
    program.waitForFinished();
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

// The test itself opens no window and only starts processes, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
