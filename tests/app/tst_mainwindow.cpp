// The main window as a whole: its controls and settings, placement, captions in
// both languages, size limit, keys, closing while a load runs. Over 400 lines
// because each case starts the same real window; the panes' own behaviour is
// tested in tst_namelist and tst_favorites.
#include "AppTest.h"
#include "Part.h"

#include "AniIndicator.h"
#include "CircleButton.h"
#include "ColorButton.h"
#include "ColorPanel.h"
#include "Lang.h"
#include "PlatformLocale.h"
#include "Splitter.h"
#include "StyleBook.h"
#include "WidgetListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>

using namespace Glyphmere;

namespace {

// The expected language comes from outside the program, so captions() can hold the window's own
// choice against it. Anything but exactly "ja", an unset variable included, counts as English.
bool Japanese()
{
    return qEnvironmentVariable("GLYPHMERE_EXPECT_LANGUAGE") == QStringLiteral("ja");
}

// Labels, buttons and TText share no common text accessor, so the cast that succeeds picks the one
// to use. QAbstractButton covers both push buttons and check boxes. A null pointer fails all three
// casts and gives an empty string, which matches no row of captions_data, so a missing control
// shows up as a failed comparison rather than a crash.
QString Caption(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *text = qobject_cast<Tovi::TText *>(w))
        return text->Text();
    return {};
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a _data partner runs once
// per row of that partner. Each case builds its own TfrmMain, so no case depends on what another
// left in a window. Cases that show the window wait for its load before it goes out of scope;
// closeWhileLoading is the exception, since that is what it tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controls_data();
    void controls();
    void controlSettings();
    void windowPlacement();
    void menuIsGoneAndHandlersSkipIt();
    void captions_data();
    void captions();
    void versionButtonMargins();
    void widthsFollowLanguage();
    void countTitleFollowsLanguage();
    void captionContainingKeyIsNotTranslated();
    void sizeLimit();
    void accelerators();
    void arrowKeysFocusNameList_data();
    void arrowKeysFocusNameList();
    void closeWhileLoading();
};

// One row per control, named after the control so that a failure names it. A size of -1 means the
// layout, the font or the caption decides it and it is not compared. A false noFocus likewise
// means "not checked", not that the control must accept focus.
void TestMainWindow::controls_data()
{
    // The columns must be added in the order in which the row loop streams its values, and with
    // the same types. Qt Test aborts on a mismatch.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("noFocus");

    const struct
    {
        const char *name, *kind, *parent;
        int width, height;
        bool noFocus;
    } rows[] = {
        {"layoutFontBase", "QWidget", "frmMain", -1, -1, false},
        {"layoutFontNameBase", "QWidget", "layoutFontBase", 294, -1, false},
        {"layoutFontNamesTopBase", "QWidget", "layoutFontNameBase", -1, 77, false},
        {"lblFontNameTitle", "QLabel", "layoutFontNamesTopBase", -1, 25, true},
        {"btnVersion", "QPushButton", "lblFontNameTitle", -1, 23, false},
        {"layoutFontTopOpBase", "QWidget", "layoutFontNamesTopBase", -1, 52, false},
        {"layoutFontFilterTop", "QWidget", "layoutFontTopOpBase", -1, 25, false},
        {"lblFontFilterTitle", "QLabel", "layoutFontFilterTop", 65, -1, true},
        {"chbxFontJapanese", "QCheckBox", "layoutFontFilterTop", -1, -1, false},
        {"chbxFontMonoSpace", "QCheckBox", "layoutFontFilterTop", -1, -1, false},
        {"layoutFontFilterBase", "QWidget", "layoutFontTopOpBase", -1, 27, false},
        {"edtFontFilter", "QLineEdit", "layoutFontFilterBase", -1, 25, false},
        {"btnFontFilterClear", "Tovi::CircleButton", "edtFontFilter", 21, 21, false},
        {"lstbxFontNames", "Tovi::ListBox", "layoutFontNameBase", -1, -1, false},
        {"rectWaiter", "Tovi::TRectangle", "lstbxFontNames", -1, -1, false},
        {"rectWaiterCenter", "Tovi::TRectangle", "rectWaiter", 135, 79, false},
        {"indWaiter", "Tovi::AniIndicator", "rectWaiterCenter", -1, 57, false},
        {"textWaiter", "Tovi::TText", "rectWaiterCenter", -1, 24, false},
        {"splitterFontName", "Tovi::Splitter", "layoutFontBase", 8, -1, true},
        {"layoutFavorites", "QWidget", "layoutFontBase", -1, -1, false},
        {"layoutFavoriteTitlesBase", "QWidget", "layoutFavorites", -1, 33, false},
        {"lblFavoritesTitle", "QLabel", "layoutFavoriteTitlesBase", 105, -1, true},
        {"edtSample", "QLineEdit", "layoutFavoriteTitlesBase", -1, 29, false},
        {"btnFontColor", "Tovi::TColorButton", "layoutFavoriteTitlesBase", 32, 29, false},
        {"btnBackColor", "Tovi::TColorButton", "layoutFavoriteTitlesBase", 32, 29, false},
        {"cmbbxFontStyle", "QComboBox", "layoutFavoriteTitlesBase", -1, 29, false},
        {"spinFontSize", "QSpinBox", "layoutFavoriteTitlesBase", 84, 25, false},
        {"lstbxFavorites", "Tovi::WidgetListBox", "layoutFavorites", -1, -1, false},
        {"barStatus", "QStatusBar", "layoutFavorites", -1, 22, false},
        {"lblStatusInfo", "QLabel", "barStatus", -1, -1, true},
        {"rectDisabler", "Tovi::TRectangle", "frmMain", 337, 273, false},
        {"rectColorPopup", "Tovi::TRectangle", "frmMain", 208, 241, false},
        {"colorColorPopup", "Tovi::TColorPanel", "rectColorPopup", 200, 200, false},
        {"btnColorPupupClose", "QPushButton", "rectColorPopup", 82, 22, false},
        {"edtColorPopupCode", "QLineEdit", "rectColorPopup", 105, 22, false},
        {"rectCopied", "Tovi::TRectangle", "frmMain", -1, -1, false},
        {"lblCopied", "QLabel", "rectCopied", -1, -1, true},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.name << r.kind << r.parent << r.width << r.height << r.noFocus;
}

// Checks one row of controls_data: the control exists under its name, has the expected class and
// direct parent, and has the listed sizes once the window is on screen.
void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, noFocus);

    TfrmMain w;
    w.show();
    // Sizes are only meaningful once the layouts have run, so the window must be exposed before
    // any width or height is read.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *control = w.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // inherits() compares meta-object names, so the table has to spell out the namespace, as in
    // "Tovi::ListBox". A subclass of the listed class passes too.
    QVERIFY2(control->inherits(kind.toLatin1()), control->metaObject()->className());
    // Only the direct parent counts. findChild above searches the whole tree, so a control moved
    // into another container would still be found and is caught here.
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (width >= 0)
        QCOMPARE(control->width(), width);
    if (height >= 0)
        QCOMPARE(control->height(), height);
    if (noFocus)
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    // Lets the load end before w is destroyed, so that every row ends in the same quiet state.
    QVERIFY(AppTest::waitLoaded(w));
}

// Goes through the window's starting state in time order: before it is shown, while the first load
// still covers the list, and after that load. The checks between exposure and waitLoaded only read
// values and never wait, so they belong to the loading stage.
void TestMainWindow::controlSettings()
{
    TfrmMain w;
    // The first load clears the status line once it starts.
    QCOMPARE(AppTest::Part<QLabel>(w, "lblStatusInfo")->text(), QStringLiteral("lblStatusInfo"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Before the first load ends, the overlay covers the list.
    QVERIFY(AppTest::Part<Tovi::TRectangle>(w, "rectWaiter")->isVisible());
    // The overlay is a child of the list, so its geometry is in the list's own coordinates. It
    // must equal rect(), which starts at 0,0, and not the list's geometry() within its pane.
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectWaiter")->geometry(),
             AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames")->rect());
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectWaiter")->FillColor(), 0xC0000000u);
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectWaiterCenter")->FillColor(), 0x01000000u);
    QVERIFY(AppTest::Part<Tovi::AniIndicator>(w, "indWaiter")->Animating());
    QCOMPARE(AppTest::Part<Tovi::TText>(w, "textWaiter")->Text(), QStringLiteral("Loading..."));
    QCOMPARE(AppTest::Part<Tovi::TText>(w, "textWaiter")->Color(), 0xFFFFFFFFu);

    // The buddy is the widget that gets the focus when the label's Alt key is pressed.
    // accelerators() relies on these three links.
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFontNameTitle")->buddy(),
             AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames"));
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFontFilterTitle")->buddy(),
             AppTest::Part<QLineEdit>(w, "edtFontFilter"));
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFavoritesTitle")->buddy(),
             AppTest::Part<QLineEdit>(w, "edtSample"));
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFontNameTitle")->font().pixelSize(), 16);
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFontFilterTitle")->font().pixelSize(), 14);
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFavoritesTitle")->font().pixelSize(), 16);
    // alignment() also carries a vertical flag, so the right flag is masked out instead of
    // comparing the whole value.
    QVERIFY(AppTest::Part<QLabel>(w, "lblFavoritesTitle")->alignment() & Qt::AlignRight);
    QVERIFY(!AppTest::Part<QCheckBox>(w, "chbxFontJapanese")->isChecked());
    QVERIFY(!AppTest::Part<QCheckBox>(w, "chbxFontMonoSpace")->isChecked());
    QVERIFY(AppTest::Part<QLineEdit>(w, "edtFontFilter")->text().isEmpty());
    QVERIFY(AppTest::Part<QLineEdit>(w, "edtSample")->text().isEmpty());
    QCOMPARE(Tovi::styleLookup(AppTest::Part<QLineEdit>(w, "edtSample")),
             QStringLiteral("editstyle"));
    QCOMPARE(Tovi::styleLookup(AppTest::Part<Tovi::CircleButton>(w, "btnFontFilterClear")),
             QStringLiteral("transparentcirclebuttonstyle"));
    QCOMPARE(Tovi::styleLookup(AppTest::Part<Tovi::WidgetListBox>(w, "lstbxFavorites")),
             QStringLiteral("favoritesstyle"));
    QVERIFY(AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames")->alternatingRowColors());
    QCOMPARE(AppTest::Part<Tovi::TColorButton>(w, "btnFontColor")->Color(), 0xFF000000u);
    QCOMPARE(AppTest::Part<Tovi::TColorButton>(w, "btnBackColor")->Color(), 0xFFFFFFFFu);
    // Only the number of entries is checked here; captions() compares their texts and order, which
    // depend on the language.
    QCOMPARE(AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->count(), 4);
    QCOMPARE(AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->currentIndex(), 0);
    QCOMPARE(AppTest::Part<QSpinBox>(w, "spinFontSize")->minimum(), 1);
    QCOMPARE(AppTest::Part<QSpinBox>(w, "spinFontSize")->maximum(), 128);
    QCOMPARE(AppTest::Part<QSpinBox>(w, "spinFontSize")->value(), 20);
    QVERIFY(AppTest::Part<QStatusBar>(w, "barStatus")->isSizeGripEnabled());
    QCOMPARE(AppTest::Part<Tovi::Splitter>(w, "splitterFontName")->MinSize(), 200);
    QCOMPARE(AppTest::Part<Tovi::Splitter>(w, "splitterFontName")->Control(),
             AppTest::Part<QWidget>(w, "layoutFontNameBase"));

    // The floating elements start hidden, at their places.
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(w, "rectDisabler")->isVisible());
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(w, "rectColorPopup")->isVisible());
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->isVisible());
    // A hidden widget keeps the geometry it was given, so places can be compared without showing
    // anything.
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectDisabler")->geometry(),
             QRect(424, 144, 337, 273));
    // Only the top byte has to be zero; the lower 24 bits are left open.
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectDisabler")->FillColor() >> 24, 0u);
    // The popup ends at 756 + 208 = 964, inside the window's starting width of 1024.
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectColorPopup")->geometry(),
             QRect(756, 33, 208, 241));
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectColorPopup")->FillColor(), 0xFFFFFFFFu);
    // Coordinates from here to the code field are relative to the popup. The panel leaves 4 pixels
    // on the left, at the top and on the right: 4 + 200 + 4 = 208, the popup's width.
    QCOMPARE(AppTest::Part<Tovi::TColorPanel>(w, "colorColorPopup")->geometry(),
             QRect(4, 4, 200, 200));
    QCOMPARE(AppTest::Part<Tovi::TColorPanel>(w, "colorColorPopup")->Color(), 0xFFFFFFFFu);
    // The button ends at 120 + 82 = 202 and the code field at 8 + 105 = 113, so 7 pixels lie
    // between the two. Changing one width means moving the other control.
    QCOMPARE(AppTest::Part<QPushButton>(w, "btnColorPupupClose")->geometry(),
             QRect(120, 209, 82, 22));
    QCOMPARE(AppTest::Part<QLineEdit>(w, "edtColorPopupCode")->geometry(), QRect(8, 210, 105, 22));
    QCOMPARE(AppTest::Part<QLineEdit>(w, "edtColorPopupCode")->maxLength(), 8);
    // The size is that of the drawn shape, not of the widget, whose own size controls_data leaves
    // unchecked.
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->shapeRect().size(), QSizeF(257, 50));
    QCOMPARE(AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->FillColor(), 0xFF000000u);
    QVERIFY(!AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->HitTest());
    QVERIFY(AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->CornerRadius() > 0);
    QVERIFY(AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->glowEnabled());
    // The notice fades from 1.0 to 0.0 in 1000 ms. The start and end are stored as QVariant, hence
    // toReal() before comparing.
    QCOMPARE(AppTest::Part<QPropertyAnimation>(w, "animOpacity")->propertyName(),
             QByteArray("opacity"));
    QCOMPARE(AppTest::Part<QPropertyAnimation>(w, "animOpacity")->startValue().toReal(), 1.0);
    QCOMPARE(AppTest::Part<QPropertyAnimation>(w, "animOpacity")->endValue().toReal(), 0.0);
    QCOMPARE(AppTest::Part<QPropertyAnimation>(w, "animOpacity")->duration(), 1000);
    QCOMPARE(AppTest::Part<QLabel>(w, "lblCopied")->font().pixelSize(), 24);
    // The focus comes with the end of the load, so it cannot be checked earlier. focusWidget()
    // stays null until the window is active, which may take a little longer, so the last check
    // polls.
    QVERIFY(AppTest::waitLoaded(w));
    // The first load gives the list the focus.
    QTRY_COMPARE(QApplication::focusWidget(), AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames"));
}

// Checks the title, the starting size and the centring on the screen's usable area.
void TestMainWindow::windowPlacement()
{
    TfrmMain w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Glyphmere"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(1024, 640));
    // The available area leaves out task bars and docks, so its centre can differ from that of the
    // full screen. With an area of 1920 x 1040 the centre is 959,519, and a 1024 x 640 window at
    // 448,200 has exactly that centre.
    const QRect screen = w.screen()->availableGeometry();
    // Within the frame's width of the centre.
    QVERIFY(qAbs(w.geometry().center().x() - screen.center().x()) <= 4);
    QVERIFY(qAbs(w.geometry().center().y() - screen.center().y()) <= 4);
    QVERIFY(AppTest::waitLoaded(w));
}

// The window has to come up, be activated, hidden and shown again with no menu objects to work on.
// There is no check of a result after these steps; getting through them and finishing the load is
// the test.
void TestMainWindow::menuIsGoneAndHandlersSkipIt()
{
    TfrmMain w;
    // The lookups ask for QObject, not QMenu, because a menu entry is a QAction and no widget. A
    // leftover of either kind would be found.
    QVERIFY(!w.findChild<QObject *>(QStringLiteral("menuMain")));
    QVERIFY(!w.findChild<QObject *>(QStringLiteral("menuAppMenuVersion")));
    QVERIFY(!w.findChild<QObject *>(QStringLiteral("menuWindowMinimize")));
    QVERIFY(!w.findChild<QMenuBar *>());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    // Hiding and showing again at once sends the window through its handlers a second time,
    // possibly while the first load is still running.
    w.hide();
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
}

// In the English texts the ampersand marks the Alt letter. These are the captions before any load:
// "Font &List" gives way to the count title afterwards, as countTitleFollowsLanguage shows.
void TestMainWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("title") << "lblFontNameTitle"
                           << "Font &List" << QStringLiteral(u"フォントリスト");
    QTest::newRow("version") << "btnVersion"
                             << "Version" << QStringLiteral(u"バージョン情報");
    QTest::newRow("filter") << "lblFontFilterTitle"
                            << "&Filter" << QStringLiteral(u"フィルタ");
    QTest::newRow("japanese") << "chbxFontJapanese"
                              << "&Japanese" << QStringLiteral(u"日本語");
    QTest::newRow("monospace") << "chbxFontMonoSpace"
                               << "&Monospace" << QStringLiteral(u"等幅");
    QTest::newRow("sample") << "lblFavoritesTitle"
                            << "Sample&Text" << QStringLiteral(u"サンプル文章");
    QTest::newRow("close") << "btnColorPupupClose"
                           << "&Close" << QStringLiteral(u"閉じる");
    QTest::newRow("copied") << "lblCopied"
                            << "Copied" << QStringLiteral(u"コピーしました");
    // The last two rows expect the same text in both languages, so these captions must pass
    // through translation unchanged.
    QTest::newRow("loading") << "textWaiter"
                             << "Loading..."
                             << "Loading...";
    QTest::newRow("status") << "lblStatusInfo"
                            << "lblStatusInfo"
                            << "lblStatusInfo";
}

// The window is never shown, so the captions must already be translated when the constructor
// returns. It also keeps the first load from changing the status and title texts before they are
// compared.
void TestMainWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    TfrmMain w;
    // The window's own idea of the language is compared with the expected one first. If that is
    // wrong, every caption below would be wrong for the same reason.
    QCOMPARE(w.IsJapanese(), Japanese());
    QCOMPARE(w.language()->language(), Tovi::userLanguage());
    QCOMPARE(Caption(w.findChild<QWidget *>(name)), Japanese() ? japanese : english);
    // The lists are compared whole, so order and number count as well as wording.
    const QStringList english4 = {QStringLiteral("Regular"), QStringLiteral("Bold"),
                                  QStringLiteral("Italic"), QStringLiteral("Bold + Italic")};
    const QStringList japanese4 = {QStringLiteral(u"標準"), QStringLiteral(u"太字"),
                                   QStringLiteral(u"斜体"), QStringLiteral(u"太字 + 斜体")};
    QStringList entries;
    for (int k = 0; k < AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->count(); ++k)
        entries << AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->itemText(k);
    QCOMPARE(entries, Japanese() ? japanese4 : english4);
    // The program name stays the same in both languages.
    QCOMPARE(w.windowTitle(), QStringLiteral("Glyphmere"));
}

// Checks where the button sits inside the title label, which serves as its parent and so as the
// origin of its coordinates.
void TestMainWindow::versionButtonMargins()
{
    TfrmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Left 0, top 2, right 2, bottom 0: two pixels from the title's top
    // and right edges.
    const QRect button = AppTest::Part<QPushButton>(w, "btnVersion")->geometry();
    QCOMPARE(AppTest::Part<QPushButton>(w, "btnVersion")->parentWidget(),
             static_cast<QWidget *>(AppTest::Part<QLabel>(w, "lblFontNameTitle")));
    QCOMPARE(button.top(), 2);
    // QRect::right() is the last column inside the rectangle, so it is held against width() - 1.
    // In a title 294 wide the last column is 293; a button whose last column is 291 leaves the
    // required 2.
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFontNameTitle")->width() - 1 - button.right(), 2);
}

// The widths are read before the window is shown, so they must be set during construction. Only
// the notice needs a visible window, because its label takes its final size from the layout.
void TestMainWindow::widthsFollowLanguage()
{
    TfrmMain w;
    // The expected widths are measured in the window's font, not in that of each control. For the
    // button the Japanese branch therefore checks separately that its own font fits.
    const QFontMetrics metrics(w.font());
    if (Japanese()) {
        // The text width plus 32 pixels of room, with no lower limit in Japanese: a caption 42
        // pixels wide gives 74.
        QCOMPARE(AppTest::Part<QCheckBox>(w, "chbxFontJapanese")->width(),
                 metrics.horizontalAdvance(QStringLiteral(u"日本語")) + 32);
        QCOMPARE(AppTest::Part<QCheckBox>(w, "chbxFontMonoSpace")->width(),
                 metrics.horizontalAdvance(QStringLiteral(u"等幅")) + 32);
        QCOMPARE(AppTest::Part<QPushButton>(w, "btnVersion")->width(),
                 metrics.horizontalAdvance(QStringLiteral(u"バージョン情報")) + 32);
        // The caption fits the width it was given.
        QVERIFY(QFontMetrics(AppTest::Part<QPushButton>(w, "btnVersion")->font())
                    .horizontalAdvance(AppTest::Part<QPushButton>(w, "btnVersion")->text())
                < AppTest::Part<QPushButton>(w, "btnVersion")->width());
    } else {
        // The design widths, unless the same fitting asks for more.
        const auto fitted = [&](const QString &caption, int design) {
            // With a design width of 76, a caption 40 pixels wide needs 72 and keeps 76, while one
            // of 50 needs 82 and gets it. The caption is measured as stored, so its ampersand adds
            // to the width.
            return std::max(design, metrics.horizontalAdvance(caption) + 32);
        };
        QCOMPARE(AppTest::Part<QCheckBox>(w, "chbxFontJapanese")->width(),
                 fitted(AppTest::Part<QCheckBox>(w, "chbxFontJapanese")->text(), 76));
        QCOMPARE(AppTest::Part<QCheckBox>(w, "chbxFontMonoSpace")->width(),
                 fitted(AppTest::Part<QCheckBox>(w, "chbxFontMonoSpace")->text(), 88));
        QCOMPARE(AppTest::Part<QPushButton>(w, "btnVersion")->width(),
                 fitted(AppTest::Part<QPushButton>(w, "btnVersion")->text(), 76));
    }
    // The drop-down is wide enough for every entry, the notice for its caption.
    QCOMPARE(AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->width(),
             std::max(100, AppTest::Part<QComboBox>(w, "cmbbxFontStyle")->sizeHint().width()));
    // This minimum is what the label falls back to when its caption is narrower than 120.
    QCOMPARE(AppTest::Part<QLabel>(w, "lblCopied")->minimumSize(), QSize(120, 47));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    AppTest::Part<Tovi::TRectangle>(w, "rectCopied")->show();
    // The layout acts on posted events after show(), so the height is polled. The width check that
    // follows depends on this wait.
    QTRY_COMPARE(AppTest::Part<QLabel>(w, "lblCopied")->height(), 47);
    // The caption's width varies with the installed font, so only a lower bound can be tested.
    QVERIFY(AppTest::Part<QLabel>(w, "lblCopied")->width()
            >= std::max(120,
                        QFontMetrics(AppTest::Part<QLabel>(w, "lblCopied")->font())
                            .horizontalAdvance(AppTest::Part<QLabel>(w, "lblCopied")->text())));
}

// fontListTitle() is the pattern, %d included, and is ready before any load. The label shows it
// with the number filled in once a load has ended.
void TestMainWindow::countTitleFollowsLanguage()
{
    TfrmMain w;
    QCOMPARE(w.fontListTitle(),
             Japanese() ? QStringLiteral(u"フォント数: %d") : QStringLiteral("F&ont Count: %d"));
    w.show();
    QVERIFY(AppTest::waitLoaded(w));
    // No filter is set in a new window, so the list holds the whole catalogue and its count is the
    // number expected. With 1200 families the English label reads "F&ont Count: 1200".
    const QString count = QString::number(Tovi::FontList->Count());
    QCOMPARE(AppTest::Part<QLabel>(w, "lblFontNameTitle")->text(),
             (Japanese() ? QStringLiteral(u"フォント数: ") : QStringLiteral("F&ont Count: "))
                 + count);
}

// "Version" and "Bold" are keys of the caption table. Only a caption equal to a key may be
// replaced, not one that merely contains it. In English both labels keep their text either way, so
// it is the Japanese run that tells the two apart.
void TestMainWindow::captionContainingKeyIsNotTranslated()
{
    TfrmMain w;
    w.show();
    // Children added to a window that is already visible stay hidden until they are shown
    // themselves, hence the two show() calls. Both belong to w and are deleted with it.
    auto *later = new QLabel(QStringLiteral("Version 2"), &w);
    auto *exact = new QPushButton(QStringLiteral("Bold"), &w);
    later->show();
    exact->show();
    QCoreApplication::processEvents();
    QCOMPARE(later->text(), QStringLiteral("Version 2"));
    // A control made later still takes the table when it is shown.
    QCOMPARE(exact->text(), Japanese() ? QStringLiteral(u"太字") : QStringLiteral("Bold"));
    QVERIFY(AppTest::waitLoaded(w));
}

// The window has a lower limit but no upper one; QWIDGETSIZE_MAX is Qt's value for "no maximum".
void TestMainWindow::sizeLimit()
{
    TfrmMain w;
    QCOMPARE(w.minimumSize(), QSize(800, 400));
    QCOMPARE(w.maximumWidth(), QWIDGETSIZE_MAX);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Both sides are below the minimum, so 640 becomes 800 and 300 becomes 400. resize() applies
    // the limit at once, so no wait is needed.
    w.resize(640, 300);
    QCOMPARE(w.size(), QSize(800, 400));
    w.resize(1600, 1000);
    QCOMPARE(w.size(), QSize(1600, 1000));
    QVERIFY(AppTest::waitLoaded(w));
}

// The Alt letters come from the labels' ampersands and the focus goes to their buddies. The steps
// go filter, sample, list: the load has already given the list the focus, so it has to leave first
// for the last check to prove anything.
void TestMainWindow::accelerators()
{
    if (Japanese())
        QSKIP("The Japanese captions carry no accelerators.");
    TfrmMain w;
    w.show();
    w.activateWindow();
    // Shortcuts work only in the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The title's letter changes with the load, from L in "Font &List" to O in "F&ont Count", so
    // Alt+O would find nothing before it.
    QVERIFY(AppTest::waitLoaded(w));
    QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), AppTest::Part<QLineEdit>(w, "edtFontFilter"));
    QTest::keyClick(&w, Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), AppTest::Part<QLineEdit>(w, "edtSample"));
    // The count title's O reaches the list too.
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames"));
}

// Up and Down have no use in a one-line edit and hand the focus to the name list. Left, Page Down
// and letters must leave it in the edit. The key is stored as int to match its column.
void TestMainWindow::arrowKeysFocusNameList_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("moves");
    QTest::newRow("filter up") << "edtFontFilter" << int(Qt::Key_Up) << true;
    QTest::newRow("filter down") << "edtFontFilter" << int(Qt::Key_Down) << true;
    QTest::newRow("filter left") << "edtFontFilter" << int(Qt::Key_Left) << false;
    QTest::newRow("sample down") << "edtSample" << int(Qt::Key_Down) << true;
    QTest::newRow("sample up") << "edtSample" << int(Qt::Key_Up) << true;
    QTest::newRow("sample page down") << "edtSample" << int(Qt::Key_PageDown) << false;
    QTest::newRow("sample letter") << "edtSample" << int(Qt::Key_A) << false;
}

void TestMainWindow::arrowKeysFocusNameList()
{
    QFETCH(QString, edit);
    QFETCH(int, key);
    QFETCH(bool, moves);
    TfrmMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(AppTest::waitLoaded(w));
    auto *target = w.findChild<QLineEdit *>(edit);
    // The load leaves the focus on the list. Without moving it to the edit first, the rows that
    // expect a move would pass without the key doing anything.
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key));
    // Compared once and not polled: the move has to happen while the key is handled, and waiting
    // could not prove that the focus stays put.
    QCOMPARE(QApplication::focusWidget() == AppTest::Part<Tovi::ListBox>(w, "lstbxFontNames"),
             moves);
    QVERIFY(AppTest::waitLoaded(w));
}

// Destroying the window must neither crash nor leave a load behind. How far a load has got at that
// moment varies, so five rounds are run.
void TestMainWindow::closeWhileLoading()
{
    for (int round = 0; round < 5; ++round) {
        auto w = std::make_unique<TfrmMain>();
        w->show();
        QCoreApplication::processEvents();
        // Three edits of the filter follow one another with no wait, so the window is destroyed
        // with its latest request still fresh.
        QTest::keyClicks(AppTest::Part<QLineEdit>(*w, "edtFontFilter"), QStringLiteral("gly"));
        // The unique_ptr makes it possible to destroy the window at exactly this point.
        w.reset();
        // A load may outlive its window for a moment, so the count is polled. Reaching zero also
        // gives the next round a clean start.
        QTRY_COMPARE(Tovi::runningLoads(), 0);
    }
}

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
GLYPHMERE_APP_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
