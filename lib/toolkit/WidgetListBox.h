#pragma once

#include <QAbstractScrollArea>

#include <algorithm>
#include <vector>

namespace Tovi {

class TRectangle;

// A list box whose items are real widgets of one height. Only the items
// that lie in the visible area are shown, so items off screen cost no
// painting or text layout however many there are.
class WidgetListBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit WidgetListBox(QWidget *parent = nullptr);
    ~WidgetListBox() override;

    int Count() const { return static_cast<int>(m_items.size()); }
    QWidget *Item(int index) const;
    int IndexOf(const QWidget *item) const;

    // The list owns every item it is given; an item taken out stays its
    // child until it is destroyed.
    void AddItem(QWidget *item);
    // Takes the item out of the list without destroying it; it is hidden.
    bool RemoveItem(QWidget *item);
    // Takes the item out and destroys it.
    void DeleteItem(QWidget *item);

    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);

    // Defers laying out the items until the matching EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return m_updateCount > 0; }

    // Lays the items out for the current size and scroll position.
    void InvalidateContentSize();

    // The parts of the list's look, found by name: "background" (a
    // rectangle behind the items) and "content" (the area that holds them).
    QWidget *findStyleResource(const QString &name) const;

    // The item area: the parent of every item.
    QWidget *Content() const { return m_content; }

    // How often the items were laid out; one layout per change, not per item.
    int layoutCount() const { return m_layoutCount; }

    // The items in view, which alone are shown (Last < First when none).
    int FirstShown() const { return m_firstShown; }
    int lastShown() const { return std::min(m_lastShown, Count() - 1); }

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
    void currentChanged(QWidget *item);
    // A key the list does not use itself, for its current item; a receiver
    // that acts on it accepts the event.
    void itemKeyPressed(QWidget *item, QKeyEvent *event);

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
    bool isInView(int index) const;
    int firstInView() const;
    void layoutItems();
    void placeItems();
    void placeFocusFrame();
    void notifyCurrent();
    void updateScrollRange();

    std::vector<QWidget *> m_items;
    TRectangle *m_background = nullptr;
    TRectangle *m_innerFrame = nullptr;
    QWidget *m_content = nullptr;
    TRectangle *m_focusFrame = nullptr;
    int FCurrent = -1;
    int m_itemHeight = 60;
    int m_updateCount = 0;
    bool m_layoutPending = false;
    bool m_layingOut = false;
    int m_layoutCount = 0;
    int m_firstShown = 0;
    int m_lastShown = -1;
};

} // namespace Tovi
