#include "Tovi.FontList.Helper.h"

#include "OneLine.h"
#include "Tovi.FontList.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace Tovi {

TFontPropertyListItem::TFontPropertyListItem(TFontProperty *fontProperty)
    : TListBoxItem(shownOnOneLine(fontProperty->DisplayName()), ItemType)
    , FFontProperty(fontProperty)
{
}

QVariant TFontPropertyListItem::data(int role) const
{
    // A family opened from a file carries a page marker and names its file.
    if (role == Qt::DecorationRole && FFontProperty->fileFamily()) {
        // Made once and kept to the end: an icon outliving the application warns.
        static const QIcon *marker = new QIcon(QStringLiteral(":/glyphmere/icons/file.svg"));
        return *marker;
    }
    if (role == FontPropertyRole)
        return QVariant::fromValue(FFontProperty);
    if (role == Qt::ToolTipRole && FFontProperty->fileFamily())
        return shownOnOneLine(FFontProperty->fileLabel());
    if (role != Qt::AccessibleDescriptionRole)
        return TListBoxItem::data(role);
    QStringList parts;
    if (!FFontProperty->DisplayIsReal())
        parts << shownOnOneLine(FFontProperty->RealName());
    if (const QString labels = FFontProperty->Labels(); !labels.isEmpty())
        parts << labels;
    return parts.join(QStringLiteral(", "));
}

std::unique_ptr<TFontPropertyListItem> TFontPropertyListItem::Clone() const
{
    return std::make_unique<TFontPropertyListItem>(FFontProperty);
}

TFontPropertyListItem *asFontItem(QListWidgetItem *item)
{
    if (!item || item->type() != TFontPropertyListItem::ItemType)
        return nullptr;
    return static_cast<TFontPropertyListItem *>(item);
}

namespace {

constexpr int kBatchSize = 500;

// One load: its state and, as a child of the loader's context, its place
// among the loads that are running.
class Load : public QObject
{
public:
    QPointer<ListBox> listBox;
    quint64 Generation = 0;
    TLoadFontsDetermineToAddFunc DetermineToAddFunc;
    std::function<void()> FinishProc;
    int Count = 0;
    std::vector<std::unique_ptr<TFontPropertyListItem>> Items;
    int i = 0;
    // Set when the load ends; the object itself goes at the next turn of
    // the event loop, never inside a step that may still use it.
    bool Ended = false;

    bool IsCurrent() const { return listBox && listBox->loadGeneration() == Generation; }
    void End()
    {
        if (Ended)
            return;
        Ended = true;
        Items.clear();
        deleteLater();
    }
};

QObject *Context();

void StopAll()
{
    const auto loads = Context()->findChildren<Load *>(Qt::FindDirectChildrenOnly);
    for (Load *load : loads)
        load->End();
}

QObject *Context()
{
    // Lives as long as the process: the file opener's threads may still
    // name it after the application object is gone.
    static QObject *context = [] {
        auto *object = new QObject();
        object->setObjectName(QStringLiteral("LoadFontsContext"));
        // No step runs once the program is ending.
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, object, &StopAll);
        return object;
    }();
    return context;
}

void batchStep(Load &load)
{
    const int end = std::min(load.i + kBatchSize, load.Count);
    for (int j = load.i; j < end; ++j) {
        TFontProperty *property = FontList->Items(j);
        if (!property)
            continue;
        if (!load.DetermineToAddFunc || load.DetermineToAddFunc(property))
            load.Items.push_back(std::make_unique<TFontPropertyListItem>(property));
    }
    load.i += kBatchSize;
}

void finalStep(Load &load)
{
    ListBox *box = load.listBox;
    {
        struct Update
        {
            ListBox *Box;
            explicit Update(ListBox *box)
                : Box(box)
            {
                Box->BeginUpdate();
            }
            ~Update() { Box->EndUpdate(); }
        } update(box);
        box->clear();
        for (auto &item : load.Items)
            box->addItem(item.release());
        load.Items.clear();
    }
    if (load.FinishProc)
        load.FinishProc();
    // The finish routine may have closed the window.
    if (!load.listBox)
        return;
    if (box->count() > 0)
        box->setItemIndex(0);
    box->InvalidateContentSize();
}

void postStep(Load *load);

// One slice of a load, one turn of the UI thread's event loop: a batch of
// catalogue positions, or the final step once they are all seen.
void runStep(Load *load)
{
    if (load->Ended)
        return;
    if (!load->IsCurrent() || (load->i < load->Count && !FontList)) {
        // A newer load or a destroyed list box: nothing here will be shown.
        load->End();
        return;
    }
    if (load->i < load->Count) {
        batchStep(*load);
        postStep(load);
        return;
    }
    finalStep(*load);
    load->End();
}

void postStep(Load *load)
{
    // Queued on the context, so the input and paint events that came in
    // meanwhile run between two slices.
    QTimer::singleShot(0, Context(), [guard = QPointer<Load>(load)] {
        if (guard)
            runStep(guard);
    });
}

} // namespace

void LoadFonts(ListBox *listBox, TLoadFontsDetermineToAddFunc determineToAddFunc,
               std::function<void()> finishProc)
{
    if (!listBox)
        return;
    QObject *context = Context();
    // Only the newest load on a list box is ever shown: the older ones
    // stop here rather than at their next slice.
    const auto loads = context->findChildren<Load *>(Qt::FindDirectChildrenOnly);
    for (Load *older : loads) {
        if (older->listBox == listBox)
            older->End();
    }
    auto *load = new Load;
    load->setParent(context);
    load->listBox = listBox;
    load->Generation = listBox->nextLoadGeneration();
    load->DetermineToAddFunc = std::move(determineToAddFunc);
    load->FinishProc = std::move(finishProc);
    load->Count = FontList ? FontList->Count() : 0;
    postStep(load);
}

QObject *LoadFontsContext() { return Context(); }

int runningLoads()
{
    const auto loads = Context()->findChildren<Load *>(Qt::FindDirectChildrenOnly);
    return int(
        std::count_if(loads.cbegin(), loads.cend(), [](const Load *load) { return !load->Ended; }));
}

void stopLoads() { StopAll(); }

} // namespace Tovi
