// The baseline a start is measured against: a plain Qt program that lists
// the installed families in one QListWidget. It prints "painted" with its
// peak memory once the list has first been painted, and exits.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QPaintEvent>
#include <QSet>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

class TPaintWatch : public QObject
{
public:
    bool eventFilter(QObject *iWatched, QEvent *iEvent) override
    {
        if (iEvent->type() == QEvent::Paint && !FDone) {
            FDone = true;
            // Reported once the paint has been handed to the screen.
            QTimer::singleShot(0, [] {
                rusage usage {};
                getrusage(RUSAGE_SELF, &usage);
                // BENCH_MEMORY=1: where the memory is, for a look by hand.
                if (qEnvironmentVariableIsSet("BENCH_MEMORY")) {
                    QFile status(QStringLiteral("/proc/self/status"));
                    if (status.open(QIODevice::ReadOnly))
                        for (const QByteArray &line : status.readAll().split('\n'))
                            if (line.startsWith("Rss") || line.startsWith("VmHWM"))
                                std::fprintf(stderr, "%s\n", line.constData());
                    QFile maps(QStringLiteral("/proc/self/smaps"));
                    if (maps.open(QIODevice::ReadOnly)) {
                        QByteArray name;
                        QHash<QByteArray, long> rss;
                        for (const QByteArray &line : maps.readAll().split('\n')) {
                            const QList<QByteArray> words = line.simplified().split(' ');
                            if (!words.isEmpty() && words[0].contains('-')
                                && !words[0].endsWith(':'))
                                name = words.size() >= 6 ? words[5] : QByteArray("[anon]");
                            else if (words.size() >= 2 && words[0] == "Rss:")
                                rss[name] += words[1].toLong();
                        }
                        for (auto it = rss.cbegin(); it != rss.cend(); ++it)
                            if (it.value() >= 100)
                                std::fprintf(stderr, "map %6ld kB %s\n", it.value(),
                                             it.key().constData());
                    }
                    const struct mallinfo2 heap = mallinfo2();
                    std::fprintf(stderr,
                                 "heap in use %zu kB, free in arena %zu kB, mmapped %zu kB\n",
                                 heap.uordblks / 1024, heap.fordblks / 1024, heap.hblkhd / 1024);
                }
                std::printf("painted %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return QObject::eventFilter(iWatched, iEvent);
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
