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

    bool IsChecked() const { return FCheckState == Qt::Checked; }
    void SetIsChecked(bool checked) { setCheckState(checked ? Qt::Checked : Qt::Unchecked); }

private:
    // The text and the tick live here rather than among the item's values:
    // the rows of a long list then keep no list of values at all.
    QString FText;
    Qt::CheckState FCheckState = Qt::Unchecked;
};

// A list widget with the parts a list box of a toolkit offers: an update
// bracket, the selected index and a tick-change event.
// A screen reader hears of its current item only while the list has the
// keyboard focus, and again when the focus enters it.
class TListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TListBox(QWidget *parent = nullptr);

    // Defers layout and painting until the matching EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);

    // Recomputes the scrollable size of the content.
    void InvalidateContentSize();

    // The number of loads started on this list; the loader keeps only the
    // newest one's result.
    quint64 LoadGeneration() const { return FLoadGeneration; }
    quint64 NextLoadGeneration() { return ++FLoadGeneration; }

Q_SIGNALS:
    // The row's tick changed, whoever changed it.
    void ChangeCheck(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void NotifyCurrent();

    int FUpdateCount = 0;
    quint64 FLoadGeneration = 0;
};

} // namespace Tovi
