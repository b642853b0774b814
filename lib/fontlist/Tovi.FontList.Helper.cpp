#include "Tovi.FontList.Helper.h"

#include "Tovi.FontList.h"
#include "Tovi.OneLine.h"

#include <QCoreApplication>
#include <QIcon>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <vector>

namespace Tovi {

TFontPropertyListItem::TFontPropertyListItem(TFontProperty *fontProperty)
    : TListBoxItem(ShownOnOneLine(fontProperty->DisplayName()), ItemType)
    , FFontProperty(fontProperty)
{
}

QVariant TFontPropertyListItem::data(int role) const
{
    // A family opened from a file carries a page marker and names its file.
    if (role == Qt::DecorationRole && FFontProperty->FileFamily()) {
        // Made once and kept to the end: an icon outliving the application warns.
        static const QIcon *marker = new QIcon(QStringLiteral(":/glyphmere/icons/file.svg"));
        return *marker;
    }
    if (role == Qt::ToolTipRole && FFontProperty->FileFamily())
        return ShownOnOneLine(FFontProperty->FileLabel());
    if (role != Qt::AccessibleDescriptionRole)
        return TListBoxItem::data(role);
    QStringList parts;
    if (!FFontProperty->DisplayIsReal())
        parts << ShownOnOneLine(FFontProperty->RealName());
    if (const QString labels = FFontProperty->Labels(); !labels.isEmpty())
        parts << labels;
    return parts.join(QStringLiteral(", "));
}

std::unique_ptr<TFontPropertyListItem> TFontPropertyListItem::Clone() const
{
    return std::make_unique<TFontPropertyListItem>(FFontProperty);
}

TFontPropertyListItem *AsFontItem(QListWidgetItem *item)
{
    if (!item || item->type() != TFontPropertyListItem::ItemType)
        return nullptr;
    return static_cast<TFontPropertyListItem *>(item);
}

namespace {

constexpr int kBatchSize = 500;

// Set once the UI thread stops taking hand-overs; loads then end at once.
std::atomic<bool> gStopping {false};
std::atomic<int> gRunning {0};

QObject *Context()
{
    // Lives as long as the process: a worker may still name it after the
    // application object is gone.
    static QObject *context = [] {
        auto *object = new QObject();
        object->setObjectName(QStringLiteral("LoadFontsContext"));
        if (auto *app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, object, [] { gStopping = true; });
            QObject::connect(app, &QObject::destroyed, [] { gStopping = true; });
        }
        return object;
    }();
    return context;
}

struct TLoadState
{
    QPointer<TListBox> ListBox;
    quint64 Generation = 0;
    TLoadFontsDetermineToAddFunc DetermineToAddFunc;
    std::function<void()> FinishProc;
    int Count = 0;
    std::vector<std::unique_ptr<TFontPropertyListItem>> Items;
    int i = 0;
    // Written on the UI thread, read by the worker after each hand-over.
    std::atomic<bool> Done {false};

    bool IsCurrent() const { return ListBox && ListBox->LoadGeneration() == Generation; }
};

void BatchStep(TLoadState &s)
{
    if (!s.IsCurrent() || !FontList) {
        // A newer load or a destroyed list box: nothing here will be shown.
        s.Done = true;
        return;
    }
    const int end = std::min(s.i + kBatchSize, s.Count);
    for (int j = s.i; j < end; ++j) {
        TFontProperty *property = FontList->Items(j);
        if (!property)
            continue;
        if (!s.DetermineToAddFunc || s.DetermineToAddFunc(property))
            s.Items.push_back(std::make_unique<TFontPropertyListItem>(property));
    }
    s.i += kBatchSize;
}

void FinalStep(TLoadState &s)
{
    s.Done = true;
    if (!s.IsCurrent())
        return;
    TListBox *box = s.ListBox;
    QMutexLocker locker(&box->Lock());
    {
        struct TUpdate
        {
            TListBox *Box;
            explicit TUpdate(TListBox *box)
                : Box(box)
            {
                Box->BeginUpdate();
            }
            ~TUpdate() { Box->EndUpdate(); }
        } update(box);
        box->clear();
        for (auto &item : s.Items)
            box->addItem(item.release());
        s.Items.clear();
    }
    if (s.FinishProc)
        s.FinishProc();
    // The finish routine may have closed the window.
    if (!s.ListBox)
        return;
    if (box->count() > 0)
        box->SetItemIndex(0);
    box->InvalidateContentSize();
}

// Runs one step on the UI thread and waits for it. Gives up when the UI
// thread stops taking hand-overs, so a worker never outlives the program.
bool HandOver(const std::shared_ptr<TLoadState> &state, void (*step)(TLoadState &))
{
    if (gStopping)
        return false;
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        Context(),
        [state, step, done] {
            if (!gStopping)
                step(*state);
            done->release();
        },
        Qt::QueuedConnection);
    while (!done->tryAcquire(1, 20)) {
        if (gStopping)
            return false;
    }
    return true;
}

} // namespace

void LoadFonts(TListBox *listBox, TLoadFontsDetermineToAddFunc determineToAddFunc,
               std::function<void()> finishProc)
{
    if (!listBox)
        return;
    Context();
    auto state = std::make_shared<TLoadState>();
    state->ListBox = listBox;
    state->Generation = listBox->NextLoadGeneration();
    state->DetermineToAddFunc = std::move(determineToAddFunc);
    state->FinishProc = std::move(finishProc);
    state->Count = FontList ? FontList->Count() : 0;

    ++gRunning;
    QThread *thread = QThread::create([state] {
        state->i = 0;
        bool handedOver = true;
        while (handedOver && state->i < state->Count && !state->Done)
            handedOver = HandOver(state, &BatchStep);
        if (handedOver && !state->Done)
            HandOver(state, &FinalStep);
        --gRunning;
    });
    // Named, so the process's thread list shows loads.
    thread->setObjectName(QStringLiteral("LoadFonts"));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

QObject *LoadFontsContext() { return Context(); }

int RunningLoads() { return gRunning; }

void StopLoads(int timeoutMs)
{
    gStopping = true;
    QDeadlineTimer deadline(timeoutMs);
    while (gRunning > 0 && !deadline.hasExpired())
        QThread::msleep(1);
}

} // namespace Tovi
