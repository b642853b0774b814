#pragma once

#include <QAbstractScrollArea>

#include <algorithm>
#include <vector>

namespace Tovi {

class TRectangle;

// A list box whose items are real widgets of one height. Only the items
// that lie in the visible area are shown, so items off screen cost no
// painting or text layout however many there are.
class TWidgetListBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TWidgetListBox(QWidget *parent = nullptr);
    ~TWidgetListBox() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    QWidget *Item(int index) const;
    int IndexOf(const QWidget *item) const;

    // The list owns every item it is given; an item taken out stays its
    // child until it is destroyed.
    void AddItem(QWidget *item);
    // Takes the item out of the list without destroying it; it is hidden.
    bool RemoveItem(QWidget *item);
    // Takes the item out and destroys it.
    void DeleteItem(QWidget *item);

    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height);

    // Defers laying out the items until the matching EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    // Lays the items out for the current size and scroll position.
    void InvalidateContentSize();

    // The parts of the list's look, found by name: "background" (a
    // rectangle behind the items) and "content" (the area that holds them).
    QWidget *FindStyleResource(const QString &name) const;

    // The item area: the parent of every item.
    QWidget *Content() const { return FContent; }

    // How often the items were laid out; one layout per change, not per item.
    int LayoutCount() const { return FLayoutCount; }

    // The items in view, which alone are shown (Last < First when none).
    int FirstShown() const { return FFirstShown; }
    int LastShown() const { return std::min(FLastShown, Count() - 1); }

    // Scrolls so that the item is in view.
    void EnsureVisible(const QWidget *item);

    // The item the keyboard works on: Up, Down, Page Up, Page Down, Home
    // and End move it while the list has the focus, a frame marks it, and
    // a screen reader is told of it. -1 (none) only while the list is empty.
    int CurrentIndex() const { return FCurrent; }
    QWidget *CurrentItem() const { return Item(FCurrent); }
    void SetCurrentIndex(int index);

Q_SIGNALS:
    // The list took its look from its style anew.
    void ApplyStyleLookup();
    // Another item became the current one.
    void CurrentChanged(QWidget *item);
    // A key the list does not use itself, for its current item; a receiver
    // that acts on it accepts the event.
    void ItemKeyPressed(QWidget *item, QKeyEvent *event);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // notify false: a screen reader is told later, by the caller.
    void MakeCurrent(int index, bool scroll, bool notify = true);
    // Whether the item lies wholly in view.
    bool IsInView(int index) const;
    int FirstInView() const;
    void LayoutItems();
    void PlaceItems();
    void PlaceFocusFrame();
    void NotifyCurrent();
    void UpdateScrollRange();

    std::vector<QWidget *> FItems;
    TRectangle *FBackground = nullptr;
    TRectangle *FInnerFrame = nullptr;
    QWidget *FContent = nullptr;
    TRectangle *FFocusFrame = nullptr;
    int FCurrent = -1;
    int FItemHeight = 60;
    int FUpdateCount = 0;
    bool FLayoutPending = false;
    bool FLayingOut = false;
    int FLayoutCount = 0;
    int FFirstShown = 0;
    int FLastShown = -1;
};

} // namespace Tovi
