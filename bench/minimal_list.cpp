// The baseline a start is measured against: a plain Qt program that lists
// the installed families in one QListWidget. It prints "painted" with its
// peak memory once the list has first been painted, and exits. An argument
// WIDTHxHEIGHT sizes its window (300x600 without one), so it can also be
// measured with a window as large as the program's own.
#include "BenchCommon.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QListWidget>
#include <QPaintEvent>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window)
        : m_window(window)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Reported once the paint has been handed to the screen.
            Bench::sayPaintedAndExit(m_window->size());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QSize size(300, 600);
    if (argc >= 2) {
        const QList<QByteArray> sides = QByteArray(argv[1]).split('x');
        if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0)
            size = QSize(sides[0].toInt(), sides[1].toInt());
    }
    const Tovi::FcPatternPtr pattern(FcPatternCreate());
    const Tovi::FcObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, static_cast<char *>(nullptr)));
    const Tovi::FcFontSetPtr set(FcFontList(nullptr, pattern.get(), objects.get()));
    QStringList names;
    QSet<QString> seen;
    for (int k = 0; set && k < set->nfont; ++k) {
        FcChar8 *family = nullptr;
        if (FcPatternGetString(set->fonts[k], FC_FAMILY, 0, &family) == FcResultMatch) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(family));
            if (!seen.contains(name)) {
                seen.insert(name);
                names << name;
            }
        }
    }
    std::sort(names.begin(), names.end());

    QApplication app(argc, argv);
    QListWidget list;
    list.addItems(names);
    list.resize(size);
    PaintWatch watch(&list);
    list.viewport()->installEventFilter(&watch);
    list.show();
    return QApplication::exec();
}
