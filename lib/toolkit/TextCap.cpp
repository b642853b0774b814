/*
 * Keeps text within a length limit and handles what follows a cut or a big edit. Text is cut at a
 * whole character, freed heap pages go back to the system through one delayed call, and a notice
 * tells the user of the cut. The notice label and its timer are made once per window and found
 * again by object name, so those names must stay in step.
 */
#include "TextCap.h"

#include "Accessible.h"
#include "Lang.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Tovi {

const char TextCutCaption[] = "Text cut to its first %1 characters";

namespace {

constexpr auto kNoticeName = "lblTextCut";
// Long enough to read the line twice.
constexpr int kShownMs = 4000;
// After the rows and layouts that held the old text have let it go.
constexpr int kReturnDelayMs = 500;
bool returnPending = false;

} // namespace

QString cutToRoom(const QString &text, qsizetype room)
{
    room = std::max<qsizetype>(0, room);
    if (text.size() <= room)
        return text;
    // With room 2, "a" followed by a surrogate pair would be cut after the pair's first half; room
    // drops to 1 and "a" alone stays.
    if (room > 0 && text.at(room - 1).isHighSurrogate() && text.at(room).isLowSurrogate())
        --room;
    return text.left(room);
}

void returnFreedPagesSoon()
{
#ifdef __GLIBC__
    // Edits in quick succession share one pending trim.
    if (returnPending || !QCoreApplication::instance())
        return;
    returnPending = true;
    QTimer::singleShot(kReturnDelayMs, QCoreApplication::instance(), [] {
        returnPending = false;
        malloc_trim(0);
    });
#endif
}

void showTextCut(QWidget *field)
{
    if (!field || !field->window())
        return;
    QWidget *window = field->window();
    auto *notice = window->findChild<QLabel *>(QLatin1String(kNoticeName),
                                               Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QLabel(window);
        notice->setObjectName(QLatin1String(kNoticeName));
        Lang::setShownAsSet(notice);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background: #E0000000; "
                                             "border-radius: 4px; padding: 4px 8px; }"));
        auto *timer = new QTimer(notice);
        timer->setObjectName(QStringLiteral("timerTextCut"));
        timer->setSingleShot(true);
        timer->setInterval(kShownMs);
        // Hidden, not deleted, so that the next cut in this window finds the label again.
        QObject::connect(timer, &QTimer::timeout, notice, &QWidget::hide);
    }
    const QString caption = Lang::translateFor(window, QString::fromLatin1(TextCutCaption))
                                .replace(QStringLiteral("%1"), QLocale().toString(MaxTextLength));
    notice->setText(caption);
    notice->setAccessibleName(caption);
    notice->adjustSize();
    // Under the field, or over its lower part where the window ends first.
    const QPoint below = field->mapTo(window, QPoint(0, field->height() + 2));
    // The inner max keeps the upper bound at 0 or more when the notice is wider than the window;
    // std::clamp needs ordered bounds.
    const int x = std::clamp(below.x(), 0, std::max(0, window->width() - notice->width()));
    const int y = std::min(below.y(), std::max(0, window->height() - notice->height()));
    notice->move(x, y);
    notice->show();
    notice->raise();
    // Starting a running timer begins its interval anew, so a second cut keeps the notice up for
    // the full time.
    notice->findChild<QTimer *>(QStringLiteral("timerTextCut"))->start();
    announceAccessible(notice);
}

} // namespace Tovi
