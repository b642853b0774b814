// The baseline a start is measured against: a plain Qt program that lists
// the installed families in one QListWidget. It prints "painted" with its
// peak memory once the list has first been painted, and exits.
#include "BenchCommon.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QListWidget>
#include <QPaintEvent>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

class TPaintWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !FDone) {
            FDone = true;
            // Reported once the paint has been handed to the screen.
            Bench::SayPaintedAndExit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool FDone = false;
};

} // namespace

int main(int argc, char *argv[])
{
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, static_cast<char *>(nullptr));
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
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
    FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(names.begin(), names.end());

    QApplication app(argc, argv);
    QListWidget list;
    list.addItems(names);
    list.resize(300, 600);
    TPaintWatch watch;
    list.viewport()->installEventFilter(&watch);
    list.show();
    return QApplication::exec();
}
