// Rows drawn with the faces handed to Qt on demand look exactly as with
// Qt's whole font database: this test renders rows both ways, in itself
// and in a copy of itself started with the single configuration.
#include "AppTest.h"
#include "Part.h"

#include "FaceLoader.h"
#include "uFavoriteListItem.h"

#include "GlyphCoverage.h"
#include "QtConfig.h"
#include "Shapes.h"
#include "WidgetListBox.h"

#include <QBuffer>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>

#include <cstdio>

using namespace Glyphmere;

namespace {

const QStringList kFamilies {QStringLiteral("Glyphtest Sans"), QStringLiteral("Glyphtest Gothic"),
                             QStringLiteral("Twin Sans"), QStringLiteral("Glyphtest Mono"),
                             QStringLiteral("Ébène Sans")};
// Latin, kana, kanji and an emoji, so that a family lacking some of them shows it in the missing
// count and in how the gaps are drawn.
const QString kSample = QStringLiteral(u"Hamburgefonstiv あ狐 😀");

// One line per family and style: name, missing count, the row's sample as PNG in base64.
QByteArray renderRows()
{
    QByteArray out;
    TfrmMain w;
    w.show();
    // Both processes could end here and agree with each other; the caller's check on the number of
    // lines is what catches it.
    if (!QTest::qWaitForWindowExposed(&w) || !AppTest::waitLoaded(w))
        return "not loaded\n";
    AppTest::Part<QSpinBox>(w, "spinFontSize")->setValue(40);
    AppTest::Part<QLineEdit>(w, "edtSample")->setText(kSample);
    for (int style = 0; style < 4; ++style) {
        AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->setCurrentIndex(style);
        for (const QString &family : kFamilies) {
            const int k = AppTest::rowOf(w, family);
            if (k < 0) {
                out += family.toUtf8() + " absent\n";
                continue;
            }
            AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames")->setItemIndex(k);
            auto *row = w.Current();
            auto *text = row->findChild<Tovi::TText *>(QStringLiteral("text"));
            QImage image(text->size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            text->render(&image);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            // A family's name has spaces of its own, so the fields can't be counted from the
            // front: the picture goes last, and base64 adds no space.
            out += family.toUtf8() + ' ' + QByteArray::number(style) + ' '
                + QByteArray::number(row->missingCount()) + ' ' + png.toBase64() + '\n';
        }
    }
    return out;
}

} // namespace

class TestFacesOnDemand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void databaseHoldsOnlyWhatIsDrawn();
    void rowsAsWithTheWholeDatabase();
};

void TestFacesOnDemand::databaseHoldsOnlyWhatIsDrawn()
{
    // Without the reduced configuration Qt would know the families from the start and nothing
    // below would mean anything.
    QVERIFY(Tovi::interfaceOnlyConfigInForce());
    const QStringList before = QFontDatabase::families();
    // The catalogue has every fixture family; Qt has only a few so far.
    QVERIFY(before.size() < Tovi::FontList->Count());
    QVERIFY(!before.contains(QStringLiteral("Glyphtest Switch")));
    const QString family = FaceLoader::Instance().QtFamily(QStringLiteral("Glyphtest Switch"));
    QCOMPARE(family, QStringLiteral("Glyphtest Switch"));
    QVERIFY(QFontDatabase::families().contains(family));
    // Once only.
    const int loaded = FaceLoader::Instance().loadedCount();
    // The family is in place already; asking again must answer from what is there and leave the
    // count alone.
    FaceLoader::Instance().QtFamily(QStringLiteral("Glyphtest Switch"));
    QCOMPARE(FaceLoader::Instance().loadedCount(), loaded);
    // A family without files answers with its own name, and nothing breaks.
    QCOMPARE(FaceLoader::Instance().QtFamily(QStringLiteral("No Such Family")),
             QStringLiteral("No Such Family"));
}

void TestFacesOnDemand::rowsAsWithTheWholeDatabase()
{
    const QByteArray ours = renderRows();
    QProcess whole;
    // The font configuration is settled at startup, so the other rendering needs a process of its
    // own; its standard output carries the rows.
    whole.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--render-single")});
    QVERIFY(whole.waitForFinished(60000));
    const QByteArray theirs = whole.readAllStandardOutput();
    const QList<QByteArray> a = ours.split('\n');
    const QList<QByteArray> b = theirs.split('\n');
    QCOMPARE(a.size(), b.size());
    // Five families in four styles give 20 lines, and the split adds an empty piece after the last
    // newline: 21. A run that stopped at "not loaded" gives 2 and fails here even if both did.
    QVERIFY(a.size() > kFamilies.size() * 4);
    for (qsizetype k = 0; k < a.size(); ++k) {
        const QList<QByteArray> x = a[k].split(' ');
        const QList<QByteArray> y = b[k].split(' ');
        QCOMPARE(x.mid(0, x.size() - 1), y.mid(0, y.size() - 1));
        // The empty piece after the last newline carries no picture.
        if (x.size() < 2)
            continue;
        const QImage left = QImage::fromData(QByteArray::fromBase64(x.last()), "PNG");
        const QImage right = QImage::fromData(QByteArray::fromBase64(y.last()), "PNG");
        // A line saying absent decodes to no image, so a family missing on both sides fails too.
        QVERIFY2(!left.isNull() && left == right, a[k].left(40).constData());
    }
}

int main(int argc, char *argv[])
{
    // Taken before Qt Test parses the arguments, which would refuse an option it does not know.
    if (argc >= 2 && qstrcmp(argv[1], "--render-single") == 0) {
        // Has to live until the rendering is done, since the window's widgets need the application
        // it sets up.
        Glyphmere::Startup startup(argc, argv, Glyphmere::Startup::SingleFontConfig);
        const QByteArray out = renderRows();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    return AppTest::runLikeTheProgram(argc, argv, [&] {
        TestFacesOnDemand test;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_facesondemand.moc"
