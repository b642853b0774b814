/*
 * Brings font files from the chooser, the shortcut, the name list's button and drops on the window
 * to one method, Open, which hands them to a FontFileOpener. What that object reports flows back
 * by signals: familiesAdded refreshes the name list, and finished puts the refused files into its
 * notice. Drops are caught by an event filter on the window, so the window's own class needs no
 * code for them.
 */
#include "FileOpening.h"

#include "NameListPane.h"

#include "Lang.h"
#include "OneLine.h"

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
QStringList localPaths(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // Web links in the same drag are left out one by one; the local files beside them still count.
    // Folders pass too.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

// How many refused files the notice names before it counts the rest.
constexpr int kNamedInNotice = 3;

} // namespace

FileOpening::FileOpening(QWidget *window, NameListPane *nameList)
    : QObject(window)
    , m_window(window)
    , m_nameList(nameList)
    , m_opener(new FontFileOpener(this))
{
    setObjectName(QStringLiteral("fileOpening"));
    window->setAcceptDrops(true);
    // The drag events go to the window, not to this object, so eventFilter can see them only once
    // it is installed here.
    window->installEventFilter(this);
    auto *shortcut = new QShortcut(QKeySequence::Open, window);
    shortcut->setObjectName(QStringLiteral("shortcutOpenFonts"));
    connect(shortcut, &QShortcut::activated, this, &FileOpening::showChooser);
    connect(nameList, &NameListPane::openFontsRequested, this, &FileOpening::showChooser);
    // Each arrival lists the new families with the filters as they are and
    // the ticked fonts ticked again.
    connect(m_opener, &FontFileOpener::familiesAdded, nameList, &NameListPane::ForceFilter);
    connect(m_opener, &FontFileOpener::finished, this, &FileOpening::finished);
}

QFileDialog *FileOpening::Chooser() const { return m_chooser; }

void FileOpening::Open(const QStringList &paths)
{
    // An empty list leaves the last notice standing; a real opening clears it first, so old
    // refusals are not read as new ones.
    if (paths.isEmpty())
        return;
    m_nameList->showFileNotice(QString());
    m_opener->Open(paths);
}

void FileOpening::showChooser()
{
    // One chooser at a time: a second request brings the open one forward. The QPointer turns null
    // when the closed dialog deletes itself, and the next request then makes a new one.
    if (m_chooser) {
        m_chooser->raise();
        m_chooser->activateWindow();
        return;
    }
    const auto translated = [this](const char *text) {
        return Tovi::Lang::translateFor(m_window, QString::fromUtf8(text));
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
    connect(chooser, &QFileDialog::filesSelected, this, &FileOpening::Open);
    m_chooser = chooser;
    // open() returns at once, so the files arrive later through filesSelected.
    chooser->open();
}

bool FileOpening::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
            auto *drag = static_cast<QDropEvent *>(event);
            if (!localPaths(drag->mimeData()).isEmpty()) {
                // Set before accept(), which would otherwise confirm the action the source
                // proposed, and that may be a move.
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
                return true;
            }
            // A drag without local files is not consumed and goes on to the window's own handling.
            break;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QStringList paths = localPaths(drop->mimeData());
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

QString FileOpening::noticeText(const QList<FontFileOpener::Refused> &refused) const
{
    if (refused.isEmpty())
        return {};
    const auto translated = [this](const QString &text) {
        return Tovi::Lang::translateFor(m_window, text);
    };
    QStringList lines;
    for (int k = 0; k < refused.size() && k < kNamedInNotice; ++k) {
        // fileName() is empty for a path that ends in a slash, so the whole path is shown instead.
        const QString name = QFileInfo(refused[k].Path).fileName();
        lines << translated(QStringLiteral("Not opened: %1 (%2)"))
                     .arg(Tovi::shownOnOneLine(name.isEmpty() ? refused[k].Path : name),
                          translated(Tovi::fileProblemText(refused[k].Problem)));
    }
    // With five refused files, three are named and the last line reads "and 2 more files".
    if (refused.size() > kNamedInNotice)
        lines
            << translated(QStringLiteral("and %1 more files")).arg(refused.size() - kNamedInNotice);
    return lines.join(QLatin1Char('\n'));
}

void FileOpening::finished(const QStringList &, const QList<FontFileOpener::Refused> &refused)
{
    // Runs after every opening: with nothing refused the text is empty. The added families need no
    // work here, having been listed through familiesAdded.
    m_nameList->showFileNotice(noticeText(refused));
}

} // namespace Glyphmere
