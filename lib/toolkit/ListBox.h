#pragma once

#include <QListWidget>

namespace Tovi {

// A list box item with a tick box that tells its list box when its tick
// changes, whoever changed it. Its view, in any list widget, hears of each
// change of its text or tick as of any other value.
class TListBoxItem : public QListWidgetItem
{
public:
    explicit TListBoxItem(const QString &text = {}, int type = UserType);
    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;

    bool IsChecked() const { return m_checkState == Qt::Checked; }
    void setIsChecked(bool checked) { setCheckState(checked ? Qt::Checked : Qt::Unchecked); }

private:
    // The text and the tick live here rather than among the item's values:
    // the rows of a long list then keep no list of values at all.
    QString FText;
    Qt::CheckState m_checkState = Qt::Unchecked;
};

// A list widget with the parts a list box of a toolkit offers: an update
// bracket, the selected index and a tick-change event.
// A screen reader hears of its current item only while the list has the
// keyboard focus, and again when the focus enters it.
class ListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    // Defers layout and painting until the matching EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return m_updateCount > 0; }

    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index);

    // Recomputes the scrollable size of the content.
    void InvalidateContentSize();

    // The number of loads started on this list; the loader keeps only the
    // newest one's result.
    quint64 loadGeneration() const { return m_loadGeneration; }
    quint64 nextLoadGeneration() { return ++m_loadGeneration; }

Q_SIGNALS:
    // The row's tick changed, whoever changed it.
    void changeCheck(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void notifyCurrent();

    int m_updateCount = 0;
    quint64 m_loadGeneration = 0;
};

} // namespace Tovi
