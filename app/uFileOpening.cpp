/*
 * Gathers font file paths from a file chooser and from drops on the window, and hands them to an
 * opener whose results go back to the name list. The shortcut and the list's own request both lead
 * to the chooser; its selection and a drop then meet in Open(), which clears the old notice before
 * the opener starts. From there the work is driven by signals: added families make the list filter
 * again, and the end of the run puts the refused files into the notice.
 */
#include "uFileOpening.h"

#include "NameListPane.h"

#include "Tovi.Lang.h"
#include "Tovi.OneLine.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

namespace Glyphmere {

namespace {

// The files a drag carries that are on this computer.
QStringList LocalPaths(const QMimeData *data)
{
    QStringList paths;
    // An empty result means the drag is none of ours; eventFilter() then leaves the event to the
    // window.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        // In a mixed drag the web links drop out here and the local files still go through.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

// How many refused files the notice names before it counts the rest.
constexpr int kNamedInNotice = 3;

} // namespace

// The window is the parent and the opener a child of this object, so both go when the window does.
// Without setAcceptDrops() Qt would send the window no drag events for the filter to see.
TFileOpening::TFileOpening(QWidget *window, NameListPane *nameList)
    : QObject(window)
    , m_window(window)
    , m_nameList(nameList)
    , m_opener(new TFontFileOpener(this))
{
    setObjectName(QStringLiteral("fileOpening"));
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    auto *shortcut = new QShortcut(QKeySequence::Open, window);
    shortcut->setObjectName(QStringLiteral("shortcutOpenFonts"));
    connect(shortcut, &QShortcut::activated, this, &TFileOpening::ShowChooser);
    connect(nameList, &NameListPane::openFontsRequested, this, &TFileOpening::ShowChooser);
    // Each arrival lists the new families with the filters as they are and
    // the ticked fonts ticked again.
    connect(m_opener, &TFontFileOpener::FamiliesAdded, nameList, &NameListPane::ForceFilter);
    connect(m_opener, &TFontFileOpener::Finished, this, &TFileOpening::Finished);
}

QFileDialog *TFileOpening::Chooser() const { return m_chooser; }

void TFileOpening::Open(const QStringList &paths)
{
    // Returning before the notice is cleared keeps the last refusals readable when there is
    // nothing to open.
    if (paths.isEmpty())
        return;
    // Cleared before the opener starts, so a notice set during that call is not wiped afterwards.
    m_nameList->showFileNotice(QString());
    m_opener->Open(paths);
}

void TFileOpening::ShowChooser()
{
    // The pointer turns null by itself once the closed dialog is deleted; while it is set, a
    // second request brings the same dialog forward.
    if (m_chooser) {
        m_chooser->raise();
        m_chooser->activateWindow();
        return;
    }
    const auto translated = [this](const char *text) {
        return Tovi::TLang::TranslateFor(m_window, QString::fromUtf8(text));
    };
    auto *chooser = new QFileDialog(m_window, translated("Open font files"));
    chooser->setObjectName(QStringLiteral("dlgOpenFonts"));
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // The desktop's own chooser may write its recent files: ours writes nothing.
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    chooser->setFileMode(QFileDialog::ExistingFiles);
    chooser->setAcceptMode(QFileDialog::AcceptOpen);
    chooser->setNameFilters(
        {translated("Font files")
             + QStringLiteral(" (*.ttf *.otf *.ttc *.otc *.woff *.woff2 *.pfb "
                              "*.pfa *.t1 *.pcf *.bdf *.dfont *.TTF *.OTF *.TTC)"),
         translated("All files") + QStringLiteral(" (*)")});
    connect(chooser, &QFileDialog::filesSelected, this, &TFileOpening::Open);
    m_chooser = chooser;
    // open() returns at once, so the dialog lives on the heap and its result comes through
    // filesSelected.
    chooser->open();
}

bool TFileOpening::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two.
            auto *drag = static_cast<QDropEvent *>(event);
            if (!LocalPaths(drag->mimeData()).isEmpty()) {
                drag->setDropAction(Qt::CopyAction);
                // acceptProposedAction() would put back the action the source proposed, perhaps a
                // move, so plain accept() follows the choice of copy.
                drag->accept();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QStringList paths = LocalPaths(drop->mimeData());
            if (!paths.isEmpty()) {
                // The files are read where they are, never moved or copied.
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                Open(paths);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Gives one line per named file, then a count: five refused files make three lines and "and 2 more
// files". No refusals give an empty text, which clears the notice.
QString TFileOpening::NoticeText(const QList<TFontFileOpener::TRefused> &refused) const
{
    if (refused.isEmpty())
        return {};
    const auto translated = [this](const QString &text) {
        return Tovi::TLang::TranslateFor(m_window, text);
    };
    QStringList lines;
    for (int k = 0; k < refused.size() && k < kNamedInNotice; ++k) {
        const QString name = QFileInfo(refused[k].Path).fileName();
        // Both values go into one arg() call, so a "%2" inside a file name is not taken for a
        // placeholder. A path ending in a slash has no file name and is shown whole.
        lines << translated(QStringLiteral("Not opened: %1 (%2)"))
                     .arg(Tovi::ShownOnOneLine(name.isEmpty() ? refused[k].Path : name),
                          translated(Tovi::FileProblemText(refused[k].Problem)));
    }
    if (refused.size() > kNamedInNotice)
        lines
            << translated(QStringLiteral("and %1 more files")).arg(refused.size() - kNamedInNotice);
    return lines.join(QLatin1Char('\n'));
}

void TFileOpening::Finished(const QStringList &, const QList<TFontFileOpener::TRefused> &refused)
{
    // The added families are not needed here, since FamiliesAdded has already been wired to the
    // list.
    m_nameList->showFileNotice(NoticeText(refused));
}

} // namespace Glyphmere
