#include "CoverageIndex.h"

#include "FixedPitch.h"
#include "Tovi.FontList.h"

#include <QCoreApplication>
#include <QEvent>

namespace Tovi {

bool isMonospace(bool spacingMono, bool latinLetters, bool declaredFixed, bool equalAdvances)
{
    if (!latinLetters)
        return false;
    return spacingMono || declaredFixed || equalAdvances;
}

CoverageIndex &CoverageIndex::instance()
{
    static CoverageIndex *index = [] {
        auto *created = new CoverageIndex();
        // Ended before the catalogue goes: the worker reads nothing of it,
        // but its results are applied to it.
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, created,
                             [created] { created->stop(); });
        return created;
    }();
    return *index;
}

CoverageIndex::~CoverageIndex() { stop(); }

void CoverageIndex::start()
{
    if (m_started || !FontList)
        return;
    m_started = true;
    // What the worker needs of the catalogue, its names (shared, not
    // copied) by position: it never touches the catalogue itself.
    QStringList realNames;
    realNames.reserve(FontList->Count());
    for (int k = 0; k < FontList->Count(); ++k) {
        const TFontProperty *property = FontList->Items(k);
        realNames.append(property ? property->RealName() : QString());
    }
    try {
        m_thread = std::thread([this, realNames = std::move(realNames)] { run(realNames); });
    } catch (const std::system_error &) {
        // No thread to be had: the filters stay without coverage.
    }
}

namespace {

const QEvent::Type kStartEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

void CoverageIndex::startAfterPaints()
{
    if (m_started)
        return;
    // Widgets post their paints at low priority; this comes after them.
    QCoreApplication::postEvent(this, new QEvent(kStartEvent), Qt::LowEventPriority);
}

bool CoverageIndex::event(QEvent *event)
{
    if (event->type() == kStartEvent) {
        start();
        return true;
    }
    return QObject::event(event);
}

std::shared_ptr<const FamilyCoverage> CoverageIndex::coverage()
{
    start();
    return m_coverage;
}

void CoverageIndex::stop()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
}

void CoverageIndex::run(const QStringList &realNames)
{
    std::vector<FamilyCoverage::FaceFile> regular;
    std::shared_ptr<const FamilyCoverage> coverage = FamilyCoverage::build(realNames, &regular);
    QMetaObject::invokeMethod(
        this,
        [this, coverage] {
            m_coverage = coverage;
            Q_EMIT coverageReady();
        },
        Qt::QueuedConnection);
    // Nothing known of the families here: the configuration's spacing stands.
    if (coverage->familyCount() == 0)
        return;

    // What each family's face nearest to regular says of its pitch.
    struct Pitch
    {
        int index;
        bool latin;
        bool declared;
        bool equal;
    };
    std::vector<Pitch> pitches;
    pitches.reserve(regular.size());
    for (int index = 0; index < int(regular.size()); ++index) {
        if (m_stopping)
            return;
        const FamilyCoverage::FaceFile &face = regular[size_t(index)];
        if (face.file.isEmpty())
            continue;
        Pitch pitch {index, coverage->hasLatinLetters(realNames.at(index)), false, false};
        // Without the letters no table can make it monospace.
        if (pitch.latin) {
            if (const auto own = readFixedPitch(face.file, face.index)) {
                pitch.declared = own->declared;
                pitch.equal = own->equalAdvances;
            }
        }
        pitches.push_back(pitch);
    }
    QMetaObject::invokeMethod(
        this,
        [this, pitches = std::move(pitches), realNames] {
            if (!FontList)
                return;
            // The flags still hold the configuration's spacing: they are
            // corrected this once. By name: families opened from files
            // since may have moved the others.
            for (const Pitch &pitch : pitches) {
                const int position = FontList->IndexOf(realNames.at(pitch.index));
                if (TFontProperty *property = position >= 0 ? FontList->Items(position) : nullptr)
                    property->setIsMonoSpace(isMonospace(property->IsMonoSpace(), pitch.latin,
                                                         pitch.declared, pitch.equal));
            }
            m_pitchChecked = true;
            Q_EMIT pitchReady();
        },
        Qt::QueuedConnection);
}

} // namespace Tovi
