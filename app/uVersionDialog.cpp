#include "uVersionDialog.h"

#include "BrowserNotice.h"
#include "Controls.h"

#include "Accessible.h"
#include "Image.h"

#include "FitScreen.h"
#include "Shapes.h"
#include "StyleBook.h"
#include "Tovi.Utils.Browser.h"
#include "Tovi.Utils.WebLabel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

namespace Glyphmere {

namespace {

constexpr QRgb kTextColor = 0xFFFFFFFFu;
constexpr QRgb kLinkOverColor = 0xFF00FFFFu;
constexpr QRgb kLinkPressedColor = 0xFFFF00FFu;

// The platforms this build serves, as the window names them.
QString platformText()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("For Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("For macOS");
#else
    return QStringLiteral("For Linux (X11 / Wayland)");
#endif
}

// A line along the top edge of its box.
class TopLine : public QWidget
{
public:
    explicit TopLine(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(kTextColor));
    }
};

// The title. The sheet names a colour for every label, applied when it
// polishes one and again whenever a label paints; this label's colour
// belongs to its link, which keeps it in the palette. So the colour the
// palette had survives polishing, and the text is drawn from the palette.
class TitleLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Reads the colour before QLabel handles the polish event and puts it back afterwards if the
    // style sheet has replaced it. Other events pass straight through.
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::Polish)
            return QLabel::event(event);
        const QColor color = palette().color(foregroundRole());
        const bool result = QLabel::event(event);
        // Setting a palette sends a change event of its own, so it is set only when the colour
        // really differs.
        if (palette().color(foregroundRole()) != color) {
            QPalette p = palette();
            p.setColor(QPalette::WindowText, color);
            p.setColor(QPalette::Text, color);
            setPalette(p);
        }
        return result;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        // QLabel's own painting is bypassed here, as it would bring the sheet's colour back. Only
        // plain, single-line text is therefore drawn: a pixmap or rich text set on this label
        // would not appear.
        p.setPen(palette().color(foregroundRole()));
        p.setFont(font());
        // Resolves leading and trailing to left or right for the layout direction; with a
        // right-to-left layout the title moves to the right edge.
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        p.drawText(contentsRect(), int(align) | Qt::TextSingleLine, text());
    }
};

// The design's rows: the band at the bottom starts here.
constexpr int kBottomTop = 151;
constexpr int kHeight = 201;

// The controls of the design lie over one another, so a row of the window
// is one grid cell they share; each keeps its place in it by its margins
// from the cell's corner, and its size, both scaled from the design's
// edges so that parts that touch in the design still touch.
void Place(QGridLayout *grid, int row, int rowTop, QWidget *control, const QRect &design)
{
    const QRect scaled = Scaled(design);
    control->setFixedSize(scaled.size());
    auto *box = new QHBoxLayout;
    box->setContentsMargins(scaled.left(), scaled.top() - Scaled(rowTop), 0, 0);
    box->setSpacing(0);
    box->addWidget(control);
    grid->addLayout(box, row, 0, Qt::AlignLeft | Qt::AlignTop);
}

Tovi::TText *makeText(const QString &text, int pixels, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new Tovi::TText(text, parent);
    label->setFont(pixelFont(parent->font(), pixels));
    label->SetColor(kTextColor);
    label->SetAlignment(alignment);
    label->setHitTest(false);
    return label;
}

} // namespace

TfrmVersion::TfrmVersion(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QStringLiteral("Version"));
    setFixedSize(Scaled(QSize(432, kHeight)));
    setSizeGripEnabled(false);

    buildLayout();
    FormCreate();
}

TfrmVersion::~TfrmVersion() { FormDestroy(); }

void TfrmVersion::buildLayout()
{
    // Two rows: the band at the bottom, and above it everything else.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setRowStretch(0, 1);
    const auto top = [grid](QWidget *control, const QRect &design) {
        Place(grid, 0, 0, control, design);
    };

    // Created back to front: each control lies above the ones before it.
    auto *icon = Named(new Tovi::Image(QStringLiteral(":/glyphmere/icons/glyphmere.svg"), this),
                       "imgIcon");
    icon->SetOpacity(0.3);
    top(icon, QRect(8, 8, 143, 143));
    imgIcon = icon;

    layoutBottom = Named(new QWidget(this), "layoutBottom");
    layoutBottom->setFixedHeight(Scaled(kHeight) - Scaled(kBottomTop));
    grid->addWidget(layoutBottom, 1, 0);
    auto *bottom = new QHBoxLayout(layoutBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    btnVersionClose = Named(new QPushButton(QStringLiteral("&Close"), layoutBottom),
                            "btnVersionClose");
    btnVersionClose->setFixedSize(Scaled(QSize(127, 31)));
    btnVersionClose->setDefault(true);
    bottom->addWidget(btnVersionClose, 0, Qt::AlignCenter);
    connect(btnVersionClose, &QPushButton::clicked, this, &QDialog::accept);

    layoutCopyrightBase = Named(new QWidget(this), "layoutCopyrightBase");
    top(layoutCopyrightBase, QRect(16, 102, 401, 49));
    layoutCopyrightBase->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The two lines one under the other from its top; the second one runs
    // past the base's bottom by a pixel, as in the design.
    auto *credits = new QGridLayout(layoutCopyrightBase);
    credits->setContentsMargins(0, 0, 0, 0);
    textCopyrightProgram = Named(makeText(QStringLiteral(u"© 2026 The Glyphmere developers"), 16,
                                          Qt::AlignCenter, layoutCopyrightBase),
                                 "textCopyrightProgram");
    Place(credits, 0, 0, textCopyrightProgram, QRect(0, 0, 401, 25));
    textCopyrighDesign = Named(makeText(QStringLiteral("Icon and badge drawn for Glyphmere"), 16,
                                        Qt::AlignCenter, layoutCopyrightBase),
                               "textCopyrighDesign");
    Place(credits, 0, 0, textCopyrighDesign, QRect(0, 25, 401, 25));

    listTitleUnder = Named(new TopLine(this), "listTitleUnder");
    top(listTitleUnder, QRect(12, 65, 409, 9));

    textPlatform = Named(makeText(platformText(), 16, Qt::AlignLeading | Qt::AlignVCenter, this),
                         "textPlatform");
    top(textPlatform, QRect(16, 61, 217, 33));

    textTitle = Named(new TitleLabel(this), "textTitle");
    // Before its text tells a screen reader of it, which fixes how it reads.
    Tovi::setAccessibleRole(textTitle, QAccessible::Link);
    textTitle->setText(QStringLiteral("Glyphmere"));
    top(textTitle, QRect(15, 18, 402, 50));
    textTitle->setTextFormat(Qt::PlainText);
    textTitle->setFont(pixelFont(font(), 36));
    textTitle->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    textTitle->setCursor(Qt::PointingHandCursor);
    // Through the palette: the link recolours the title the same way.
    QPalette titlePalette = textTitle->palette();
    titlePalette.setColor(QPalette::WindowText, QColor::fromRgba(kTextColor));
    titlePalette.setColor(QPalette::Text, QColor::fromRgba(kTextColor));
    textTitle->setPalette(titlePalette);

    textVersion = Named(makeText(QStringLiteral("version " GLYPHMERE_VERSION), 16,
                                 Qt::AlignTrailing | Qt::AlignVCenter, this),
                        "textVersion");
    top(textVersion, QRect(289, 61, 129, 33));

    auto *badge = Named(new Tovi::Image(QStringLiteral(":/glyphmere/icons/builtwith.svg"), this),
                        "imgBuiltWith");
    Tovi::setAccessibleRole(badge, QAccessible::Link);
    badge->setHitTest(true);
    // Over the left end of the bottom band.
    Place(grid, 1, kBottomTop, badge, QRect(8, 152, 98, 40));
    badge->setCursor(Qt::PointingHandCursor);
    badge->setToolTip(QStringLiteral("Built with Qt"));
    badge->setAccessibleName(QStringLiteral("Built with Qt"));
    badge->setAccessibleDescription(QStringLiteral("Opens the Qt product page"));
    badge->setFocusPolicy(Qt::StrongFocus);
    connect(badge, &Tovi::Image::clicked, this, &TfrmVersion::imgBuiltWithClick);
    imgBuiltWith = badge;

    rectNoBrowser = new BrowserNotice(this);
    top(rectNoBrowser, QRect(12, 98, 409, 52));
}

void TfrmVersion::FormCreate()
{
    Tovi::installAccessibility();
    // The title is a link; it reads as one, with the text it shows.
    textTitle->setAccessibleName(textTitle->text());
    // Read as the window opens, with its title.
    setAccessibleDescription(
        QStringLiteral("%1, %2").arg(textVersion->Text(), textPlatform->Text()));
    textTitle->setAccessibleDescription(QStringLiteral("Opens the home page"));
    setTabOrder(textTitle, imgBuiltWith);
    setTabOrder(imgBuiltWith, btnVersionClose);
    const QRgb normal = textTitle->palette().color(textTitle->foregroundRole()).rgba();
    FWebLabel = std::make_unique<Tovi::TWebLabel>(
        textTitle, normal, kLinkOverColor, kLinkPressedColor, QStringLiteral(GLYPHMERE_HOME_URL));
    connect(FWebLabel.get(), &Tovi::TWebLabel::noBrowser, rectNoBrowser, &BrowserNotice::showFor);
}

void TfrmVersion::showEvent(QShowEvent *event)
{
    // Centred over the owner by the dialog, then kept on the screen.
    QDialog::showEvent(event);
    Tovi::fitToScreenWhenFramed(this);
}

void TfrmVersion::FormDestroy()
{
    // Before the title goes, which the link still watches.
    FWebLabel.reset();
}

void TfrmVersion::imgBuiltWithClick()
{
    const QString url = QStringLiteral(GLYPHMERE_TOOLKIT_URL);
    if (!Tovi::OpenBrowser(url))
        rectNoBrowser->showFor(url);
}

void TfrmVersion::New(QWidget *owner, Tovi::TStyleBook *style)
{
    // Guarded: an owner that goes first takes the window with it.
    QPointer<TfrmVersion> form = new TfrmVersion(owner);
    // Runs on every way out of the function. If the owner has already deleted the window, the
    // pointer is null and the delete does nothing.
    const auto freeForm = qScopeGuard([&form] { delete form.data(); });

    if (style)
        style->ApplyTo(form);
    form->imgIcon->lower();
    // Focus starts on the Close button although it comes last in the tab order, so the keyboard
    // can dismiss the window at once.
    form->btnVersionClose->setFocus(Qt::OtherFocusReason);
    // Runs a nested event loop, during which the owner may be destroyed; the form must not be used
    // after this call without checking the pointer.
    form->exec();
}

} // namespace Glyphmere
