/*
 * Checks how Lang reads caption tables and puts them on Qt widgets. Table text goes through
 * ParseTable, directly or from a file through loadTable, and is kept under a language name; it
 * comes into force once the language chosen with setLang has a table, whichever of the two happens
 * first. From then on a caption is swapped only when the whole of it equals a key. The widget
 * tests follow two paths: widgets that already exist are translated at the moment a table comes
 * into force, later ones when Qt polishes them.
 */
#include "Lang.h"
#include "Shapes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Tovi;

using Table = QHash<QString, QString>;

namespace {

// The Japanese table compiled into the program. Tests that load it compare against its real
// entries, so rewording one of those entries means changing the expected text here as well.
const QString kResource = QStringLiteral(":/glyphmere/lang/ja.lang");

// A window holding one control of every kind with a caption, half of them
// with captions the table knows and half with near misses.
struct LangWindow
{
    // Must stay the first member: the initializers below run in declaration order and pass
    // Window.get() as the parent. The parent also owns the raw pointers, so they die with Window
    // and must not be deleted here.
    std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
    QLabel *LabelKey = new QLabel(QStringLiteral("Font &List"), Window.get());
    QLabel *LabelNear = new QLabel(QStringLiteral("Font &List (x)"), Window.get());
    QPushButton *Button = new QPushButton(QStringLiteral("Version"), Window.get());
    QCheckBox *Check = new QCheckBox(QStringLiteral("&Japanese"), Window.get());
    QCheckBox *CheckNear = new QCheckBox(QStringLiteral("&japanese"), Window.get());
    QRadioButton *Radio = new QRadioButton(QStringLiteral("&Monospace"), Window.get());
    QToolButton *Tool = new QToolButton(Window.get());
    QGroupBox *Group = new QGroupBox(QStringLiteral("Copied"), Window.get());
    QComboBox *Combo = new QComboBox(Window.get());
    QListWidget *List = new QListWidget(Window.get());
    TText *Text = new TText(QStringLiteral("Copied"), Window.get());
    QMenuBar *Bar = new QMenuBar(Window.get());
    // The menu and its actions stay null until the constructor fills them, because the menu bar
    // and the menu create these objects themselves and own them.
    QMenu *Menu = nullptr;
    QAction *Show = nullptr;
    QAction *Minimize = nullptr;
    QAction *MinimizeNear = nullptr;

    LangWindow()
    {
        // A window caption that is also a key.
        Window->setWindowTitle(QStringLiteral("Copied"));
        Tool->setText(QStringLiteral("&Close"));
        // The tests address these by index: 0 to 3 are keys of the table, 4 differs from "Bold"
        // only in case and must stay as it is.
        Combo->addItems({QStringLiteral("Regular"), QStringLiteral("Bold"),
                         QStringLiteral("Italic"), QStringLiteral("Bold + Italic"),
                         QStringLiteral("bold")});
        // Item 0 is a key, item 1 is a font name without an entry, and item 2 misses the key by
        // one leading space.
        List->addItems({QStringLiteral("Monospace"), QStringLiteral("Glyphtest Sans"),
                        QStringLiteral(" Monospace")});
        Menu = Bar->addMenu(QStringLiteral("&Window"));
        Show = Menu->addAction(QStringLiteral("&Show"));
        Menu->addSeparator();
        Minimize = Menu->addAction(QStringLiteral("Minimize"));
        // The trailing space is the point: it makes this a different caption from the key
        // "Minimize".
        MinimizeNear = Menu->addAction(QStringLiteral("Minimize "));
    }
};

} // namespace

// No test hands its widgets to Lang, which finds them across the application. Each test therefore
// keeps its Lang and its windows as locals, so that none is left to act on the next test.
class TestLang : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data, and runs the test once for
    // each row that one adds. Renaming one of a pair without the other leaves the test without its
    // rows.
    void parseTable_data();
    void parseTable();
    void resourceTable();
    void loadTableUnreadable();
    void loadTableSizeLimit_data();
    void loadTableSizeLimit();

    void translate_data();
    void translate();

    void setLangTranslatesExistingWidgets_data();
    void setLangTranslatesExistingWidgets();
    void laterWidgetTranslatesWhenPolished_data();
    void laterWidgetTranslatesWhenPolished();
    void laterMenuTranslatesWhenPolished();
    void styleChangeTranslatesAgain();
    void otherLanguageStopsTranslating();
    void addTableForChosenLanguage();
};

void TestLang::parseTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Table>("expected");

    QTest::newRow("empty") << QString() << Table();
    QTest::newRow("one entry") << QStringLiteral("Bold=太字")
                               << Table {{QStringLiteral("Bold"), QStringLiteral("太字")}};
    // Only the first = splits a line, so "a=b=c" gives key "a" and value "b=c". In "==x" the first
    // = stands at position 0, which leaves an empty key, and the line is dropped.
    QTest::newRow("key ends at first =")
        << QStringLiteral("a=b=c\n==x") << Table {{QStringLiteral("a"), QStringLiteral("b=c")}};
    // Nothing is trimmed, since captions such as "F&ont Count: " end in a space that belongs to
    // them.
    QTest::newRow("spaces kept on both sides")
        << QStringLiteral("F&ont Count: =フォント数: \n a = b ")
        << Table {{QStringLiteral("F&ont Count: "), QStringLiteral("フォント数: ")},
                  {QStringLiteral(" a "), QStringLiteral(" b ")}};
    // The carriage return before a newline goes, but the space before it stays: "b=2 \r\n" gives
    // "2 ". The blank line at the end adds no entry.
    QTest::newRow("crlf and trailing empty line")
        << QStringLiteral("a=1\r\nb=2 \r\n\r\n")
        << Table {{QStringLiteral("a"), QStringLiteral("1")},
                  {QStringLiteral("b"), QStringLiteral("2 ")}};
    QTest::newRow("last line without newline")
        << QStringLiteral("a=1\nb=2")
        << Table {{QStringLiteral("a"), QStringLiteral("1")},
                  {QStringLiteral("b"), QStringLiteral("2")}};
    // A line needs an = with at least one character before it. Of these lines only "x=y" has that.
    QTest::newRow("garbage lines dropped")
        << QStringLiteral("no equals here\n\n   \n=orphan value\n\x01\x02\x7f\nx=y\n\t")
        << Table {{QStringLiteral("x"), QStringLiteral("y")}};
    // The parser keeps an entry with an empty value; it is Translate that later treats it as no
    // translation.
    QTest::newRow("empty value") << QStringLiteral("a=\nb=2")
                                 << Table {{QStringLiteral("a"), QStringLiteral("")},
                                           {QStringLiteral("b"), QStringLiteral("2")}};
    QTest::newRow("first of equal keys wins")
        << QStringLiteral("a=1\na=2") << Table {{QStringLiteral("a"), QStringLiteral("1")}};
    QTest::newRow("byte order mark")
        << QStringLiteral("\uFEFFa=1") << Table {{QStringLiteral("a"), QStringLiteral("1")}};
    // The lengths 8 and 3 are passed because fromUtf16 would otherwise stop at the NUL inside the
    // key. The carriage return stays here because it stands in the middle of the value, not before
    // the newline.
    QTest::newRow("nul and stray cr kept in place")
        << QString::fromUtf16(u"k\0y=v\ra\n", 8)
        << Table {{QString::fromUtf16(u"k\0y", 3), QStringLiteral("v\ra")}};
}

void TestLang::parseTable()
{
    QFETCH(QString, text);
    QFETCH(Table, expected);
    QCOMPARE(Lang::ParseTable(text), expected);
}

void TestLang::resourceTable()
{
    Lang lang;
    QVERIFY(lang.loadTable(QStringLiteral("ja"), kResource));
    const Table table = lang.Table(QStringLiteral("ja"));
    // Every line of the file is one entry, none lost and none doubled.
    QFile file(kResource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Empty pieces are skipped so that the newline ending the file does not count as a line. A
    // line without = or a repeated key would still count here but add nothing to the table, and
    // the sizes below would differ.
    const QStringList lines = QString::fromUtf8(file.readAll())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A file that had lost most of its lines would still agree with its own table, so the count
    // has a lower bound too.
    QVERIFY(lines.size() >= 22);
    QCOMPARE(table.size(), lines.size());
    QCOMPARE(table.value(QStringLiteral("%1 missing")), QStringLiteral("未収録 %1 字"));
    QCOMPARE(table.value(QStringLiteral("F&ont Count: ")), QStringLiteral("フォント数: "));
    QCOMPARE(table.value(QStringLiteral("Bold + Italic")), QStringLiteral("太字 + 斜体"));
    QCOMPARE(table.value(QStringLiteral("About Glyphmere")), QStringLiteral("Glyphmere について"));
    // Names and tooltips of the controls have their entries too.
    QCOMPARE(table.value(QStringLiteral("Favorites")), QStringLiteral("お気に入り"));
    QCOMPARE(table.value(QStringLiteral("Text colour")), QStringLiteral("文字色"));
    // Loading alone puts nothing in force.
    QVERIFY(!lang.isInForce());
}

// Neither a missing resource nor a directory given as the file can be read. Both calls must report
// failure and leave no table behind for the language.
void TestLang::loadTableUnreadable()
{
    Lang lang;
    QVERIFY(!lang.loadTable(QStringLiteral("ja"), QStringLiteral(":/glyphmere/lang/none.lang")));
    QVERIFY(!lang.loadTable(QStringLiteral("ja"), QDir::tempPath()));
    QVERIFY(!lang.hasTable(QStringLiteral("ja")));
}

// The limit is inclusive: 16 * 1024 * 1024 = 16777216 bytes still load, 16777217 do not.
void TestLang::loadTableSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("a few bytes") << qint64(5) << true;
    QTest::newRow("more than one read") << qint64(200 * 1024) << true;
    QTest::newRow("exactly 16 MB") << qint64(16 * 1024 * 1024) << true;
    QTest::newRow("one byte more") << qint64(16 * 1024 * 1024 + 1) << false;
}

void TestLang::loadTableSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, loaded);

    // One entry whose value fills the file.
    QTemporaryFile file;
    QVERIFY(file.open());
    QByteArray bytes = QByteArrayLiteral("k=");
    // Fills up to exactly the wanted size, the two bytes of "k=" included: size 5 gives "k=xxx".
    bytes.append(QByteArray(size - bytes.size(), 'x'));
    QCOMPARE(file.write(bytes), size);
    // Closing writes out what is still buffered, so that loadTable, which opens the file by name,
    // sees its full size. The file itself stays on disk until the QTemporaryFile is destroyed.
    file.close();

    Lang lang;
    QCOMPARE(lang.loadTable(QStringLiteral("ja"), file.fileName()), loaded);
    QCOMPARE(lang.hasTable(QStringLiteral("ja")), loaded);
    // The value is the file less the two bytes of "k=", so a chunk lost or read twice would show
    // in its length.
    if (loaded)
        QCOMPARE(lang.Table(QStringLiteral("ja")).value(QStringLiteral("k")).size(), size - 2);
}

void TestLang::translate_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");

    const QString ja = QStringLiteral("ja");
    QTest::newRow("exact key") << ja << QStringLiteral("Copied")
                               << QStringLiteral("コピーしました");
    QTest::newRow("trailing space in key")
        << ja << QStringLiteral("F&ont Count: ") << QStringLiteral("フォント数: ");
    QTest::newRow("without the trailing space")
        << ja << QStringLiteral("F&ont Count:") << QStringLiteral("F&ont Count:");
    QTest::newRow("case differs") << ja << QStringLiteral("copied") << QStringLiteral("copied");
    QTest::newRow("key inside a caption")
        << ja << QStringLiteral("Font &List (x)") << QStringLiteral("Font &List (x)");
    // "Blank" has an entry with an empty value in the table below. The caption comes back
    // unchanged, so an unfinished entry never blanks a control.
    QTest::newRow("empty value is no translation")
        << ja << QStringLiteral("Blank") << QStringLiteral("Blank");
    QTest::newRow("empty caption") << ja << QString() << QString();
    QTest::newRow("no table for en")
        << QStringLiteral("en") << QStringLiteral("Copied") << QStringLiteral("Copied");
    QTest::newRow("no table for de")
        << QStringLiteral("de") << QStringLiteral("Copied") << QStringLiteral("Copied");
}

// Only "ja" gets a table. In the "en" and "de" rows the language is still recorded as chosen, but
// nothing is in force and captions come back as they were given.
void TestLang::translate()
{
    QFETCH(QString, lang);
    QFETCH(QString, caption);
    QFETCH(QString, expected);

    Lang translator;
    Table table = Lang::ParseTable(
        QStringLiteral("Copied=コピーしました\nF&ont Count: =フォント数: \nBlank=\n"));
    translator.AddTable(QStringLiteral("ja"), table);
    translator.setLang(lang);
    QCOMPARE(translator.language(), lang);
    QCOMPARE(translator.isInForce(), lang == QStringLiteral("ja"));
    QCOMPARE(translator.Translate(caption), expected);
}

void TestLang::setLangTranslatesExistingWidgets_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("translated");
    QTest::newRow("ja") << QStringLiteral("ja") << true;
    QTest::newRow("en") << QStringLiteral("en") << false;
    QTest::newRow("de") << QStringLiteral("de") << false;
}

// The window is shown, and so polished, before the translator exists. Whatever changes must
// therefore come from setLang itself and not from the polishing that later widgets rely on.
void TestLang::setLangTranslatesExistingWidgets()
{
    QFETCH(QString, lang);
    QFETCH(bool, translated);

    LangWindow w;
    w.Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Window.get()));

    Lang translator;
    QVERIFY(translator.loadTable(QStringLiteral("ja"), kResource));
    translator.setLang(lang);

    // Picks the caption a row should show: the Japanese one for "ja", the untouched English one
    // for "en" and "de". The near misses further down do without it, as they stay the same in
    // every row.
    const auto expect = [translated](const char *english, const char *japanese) {
        return QString::fromUtf8(translated ? japanese : english);
    };
    QCOMPARE(w.LabelKey->text(), expect("Font &List", "フォントリスト"));
    QCOMPARE(w.Button->text(), expect("Version", "バージョン情報"));
    QCOMPARE(w.Check->text(), expect("&Japanese", "日本語"));
    QCOMPARE(w.Radio->text(), expect("&Monospace", "等幅"));
    QCOMPARE(w.Tool->text(), expect("&Close", "閉じる"));
    QCOMPARE(w.Group->title(), expect("Copied", "コピーしました"));
    QCOMPARE(w.Text->Text(), expect("Copied", "コピーしました"));
    QCOMPARE(w.Combo->itemText(0), expect("Regular", "標準"));
    QCOMPARE(w.Combo->itemText(1), expect("Bold", "太字"));
    QCOMPARE(w.Combo->itemText(2), expect("Italic", "斜体"));
    QCOMPARE(w.Combo->itemText(3), expect("Bold + Italic", "太字 + 斜体"));
    // The combo box selects its first item when it is filled, so the text it displays has to
    // follow the change to item 0.
    QCOMPARE(w.Combo->currentText(), expect("Regular", "標準"));
    QCOMPARE(w.List->item(0)->text(), expect("Monospace", "等幅"));
    QCOMPARE(w.Menu->title(), expect("&Window", "ウィンドウ"));
    QCOMPARE(w.Show->text(), expect("&Show", "表示"));
    QCOMPARE(w.Minimize->text(), expect("Minimize", "最小化"));

    // Never translated: window captions and captions that only resemble a key.
    QCOMPARE(w.Window->windowTitle(), QStringLiteral("Copied"));
    QCOMPARE(w.LabelNear->text(), QStringLiteral("Font &List (x)"));
    QCOMPARE(w.CheckNear->text(), QStringLiteral("&japanese"));
    QCOMPARE(w.Combo->itemText(4), QStringLiteral("bold"));
    QCOMPARE(w.List->item(1)->text(), QStringLiteral("Glyphtest Sans"));
    QCOMPARE(w.List->item(2)->text(), QStringLiteral(" Monospace"));
    QCOMPARE(w.MinimizeNear->text(), QStringLiteral("Minimize "));
}

void TestLang::laterWidgetTranslatesWhenPolished_data()
{
    QTest::addColumn<bool>("byShow");
    QTest::newRow("shown") << true;
    QTest::newRow("polished") << false;
}

// The reverse order of the test above: the table is in force before any of these widgets is built,
// so they are translated when they are polished, either by being shown or by a direct call.
void TestLang::laterWidgetTranslatesWhenPolished()
{
    QFETCH(bool, byShow);

    Lang translator;
    QVERIFY(translator.loadTable(QStringLiteral("ja"), kResource));
    translator.setLang(QStringLiteral("ja"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Version"));
    auto *label = new QLabel(QStringLiteral("Copied"), &window);
    auto *button = new QPushButton(QStringLiteral("&Close"), &window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Bold"), QStringLiteral("Italic")});
    auto *text = new TText(QStringLiteral("Char code"), &window);
    auto *near = new QLabel(QStringLiteral("Copied!"), &window);

    if (byShow) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    } else {
        // The window is never shown in this branch, so polishing alone has to do the work. The
        // casts give the braced list a single element type, which the loop needs to compile.
        for (QWidget *widget : {static_cast<QWidget *>(label), static_cast<QWidget *>(button),
                                static_cast<QWidget *>(combo), static_cast<QWidget *>(text),
                                static_cast<QWidget *>(near)})
            widget->ensurePolished();
    }

    QCOMPARE(label->text(), QStringLiteral("コピーしました"));
    QCOMPARE(button->text(), QStringLiteral("閉じる"));
    QCOMPARE(combo->itemText(0), QStringLiteral("太字"));
    QCOMPARE(combo->itemText(1), QStringLiteral("斜体"));
    QCOMPARE(text->Text(), QStringLiteral("文字コード"));
    QCOMPARE(near->text(), QStringLiteral("Copied!"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Version"));
}

void TestLang::laterMenuTranslatesWhenPolished()
{
    Lang translator;
    QVERIFY(translator.loadTable(QStringLiteral("ja"), kResource));
    translator.setLang(QStringLiteral("ja"));

    QMenu menu(QStringLiteral("&Window"));
    QAction *about = menu.addAction(QStringLiteral("About Glyphmere"));
    QMenu *sub = menu.addMenu(QStringLiteral("&Show"));
    QAction *quit = sub->addAction(QStringLiteral("Quit Glyphmere"));
    // Still English although the table is in force: adding an action translates nothing, the menu
    // has to be polished first.
    QCOMPARE(about->text(), QStringLiteral("About Glyphmere"));

    // One call on the outer menu, which is never popped up, has to reach its title, its actions,
    // the submenu's title and the action inside the submenu.
    menu.ensurePolished();
    QCOMPARE(menu.title(), QStringLiteral("ウィンドウ"));
    QCOMPARE(about->text(), QStringLiteral("Glyphmere について"));
    QCOMPARE(sub->title(), QStringLiteral("表示"));
    QCOMPARE(quit->text(), QStringLiteral("Glyphmere を終了"));
}

// Translation is tied to polishing, not to setText. Code that sets a caption after its widget was
// shown gets exactly that text, and it stays until a style change has the widget looked up again.
void TestLang::styleChangeTranslatesAgain()
{
    Lang translator;
    QVERIFY(translator.loadTable(QStringLiteral("ja"), kResource));
    translator.setLang(QStringLiteral("ja"));

    QWidget window;
    auto *label = new QLabel(QStringLiteral("Copied"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->text(), QStringLiteral("コピーしました"));

    // A caption the program sets later shows as set...
    label->setText(QStringLiteral("Copied"));
    QCOMPARE(label->text(), QStringLiteral("Copied"));
    // ...until the label takes its look anew.
    label->setStyleSheet(QStringLiteral("color: #FFFDFDFD;"));
    QCOMPARE(label->text(), QStringLiteral("コピーしました"));
}

// The Japanese table stays loaded, but "en" has none, so choosing it puts nothing in force. The
// label is built after the switch and shows that polishing a new widget no longer translates it.
void TestLang::otherLanguageStopsTranslating()
{
    Lang translator;
    QVERIFY(translator.loadTable(QStringLiteral("ja"), kResource));
    translator.setLang(QStringLiteral("ja"));
    QVERIFY(translator.isInForce());
    translator.setLang(QStringLiteral("en"));
    QVERIFY(!translator.isInForce());

    QWidget window;
    auto *label = new QLabel(QStringLiteral("Copied"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->text(), QStringLiteral("Copied"));
    QCOMPARE(translator.Translate(QStringLiteral("Copied")), QStringLiteral("Copied"));
}

// Here the language is chosen before its table arrives. AddTable must then bring the table into
// force and translate the existing label at once; the label is never shown, so polishing on show
// cannot be what changes it.
void TestLang::addTableForChosenLanguage()
{
    QLabel label(QStringLiteral("Copied"));
    Lang translator;
    translator.setLang(QStringLiteral("ja"));
    QVERIFY(!translator.isInForce());
    QCOMPARE(label.text(), QStringLiteral("Copied"));

    translator.AddTable(QStringLiteral("ja"), Lang::ParseTable(QStringLiteral("Copied=済")));
    QVERIFY(translator.isInForce());
    QCOMPARE(label.text(), QStringLiteral("済"));
}

// Widgets need a QApplication, which this macro creates before running the tests. The moc include
// has to follow the class because its Q_OBJECT declaration sits in a .cpp file.
QTEST_MAIN(TestLang)
#include "tst_lang.moc"
