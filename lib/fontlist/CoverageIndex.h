#pragma once

#include "Coverage.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

namespace Tovi {

// Builds the families' coverage once, on a thread of its own, then reads
// each family's own pitch and corrects the catalogue's monospace flags:
// fontconfig decides spacing by the advances of every glyph, which calls
// a code font with zero-width marks proportional and an emoji font mono.
// Lives on the window's thread.
class CoverageIndex : public QObject
{
    Q_OBJECT

public:
    static CoverageIndex &instance();
    ~CoverageIndex() override;

    // Begins the work, once; later calls do nothing.
    void start();
    // start, once the paints already asked for are done: the window's
    // first paint does not share the memory of the listing it reads.
    void startAfterPaints();
    // The coverage once built, else null (and the work is begun).
    std::shared_ptr<const FamilyCoverage> coverage();
    bool pitchChecked() const { return m_pitchChecked; }

    // Ends the work at its next family and waits for its thread.
    void stop();

Q_SIGNALS:
    void coverageReady();
    // The catalogue's monospace flags now follow the fonts' own tables.
    void pitchReady();

protected:
    bool event(QEvent *event) override;

private:
    CoverageIndex() = default;
    void run(const QStringList &realNames);

    std::shared_ptr<const FamilyCoverage> m_coverage;
    std::thread m_thread;
    std::atomic<bool> m_stopping {false};
    bool m_started = false;
    bool m_pitchChecked = false;
};

// The monospace rule: the configuration's spacing or the face's own
// tables, but a font without the Latin letters (emoji, symbols, scripts)
// is not monospace by its advances alone.
bool isMonospace(bool spacingMono, bool latinLetters, bool declaredFixed, bool equalAdvances);

} // namespace Tovi
