#include "Tovi.FontList.CoverageIndex.h"

#include "Tovi.FontList.FixedPitch.h"
#include "Tovi.FontList.h"

#include <QCoreApplication>

namespace Tovi {

bool IsMonospace(bool spacingMono, bool latinLetters, bool declaredFixed, bool equalAdvances)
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
    // What the worker needs of the catalogue, copied: it never touches it.
    std::vector<std::pair<int, QString>> families;
    families.reserve(size_t(FontList->Count()));
    for (int k = 0; k < FontList->Count(); ++k) {
        if (const TFontProperty *property = FontList->Items(k))
            families.emplace_back(k, property->RealName());
    }
    try {
        m_thread = std::thread(
            [this, families = std::move(families)]() mutable { run(std::move(families)); });
    } catch (const std::system_error &) {
        // No thread to be had: the filters stay without coverage.
    }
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

void CoverageIndex::run(std::vector<std::pair<int, QString>> families)
{
    std::shared_ptr<const FamilyCoverage> coverage = FamilyCoverage::build();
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
    pitches.reserve(families.size());
    for (const auto &[index, realName] : families) {
        if (m_stopping)
            return;
        int face = 0;
        const QString file = coverage->regularFile(realName, &face);
        if (file.isEmpty())
            continue;
        Pitch pitch {index, coverage->hasLatinLetters(realName), false, false};
        // Without the letters no table can make it monospace.
        if (pitch.latin) {
            if (const auto own = ReadFixedPitch(file, face)) {
                pitch.declared = own->declared;
                pitch.equal = own->equalAdvances;
            }
        }
        pitches.push_back(pitch);
    }
    QMetaObject::invokeMethod(
        this,
        [this, pitches = std::move(pitches)] {
            if (!FontList)
                return;
            // The flags still hold the configuration's spacing: they are
            // corrected this once.
            for (const Pitch &pitch : pitches) {
                if (TFontProperty *property = FontList->Items(pitch.index))
                    property->SetIsMonoSpace(IsMonospace(property->IsMonoSpace(), pitch.latin,
                                                         pitch.declared, pitch.equal));
            }
            m_pitchChecked = true;
            Q_EMIT pitchReady();
        },
        Qt::QueuedConnection);
}

} // namespace Tovi
