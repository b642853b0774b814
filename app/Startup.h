#pragma once

#include <QApplication>

#include <memory>

namespace Glyphmere {

// The program's start-up order and its reverse, in one place, for the
// program, its tests and its benchmarks alike: platform services and the
// font catalogue before the application object exists; on the way out,
// running loads stop, the application object goes, the catalogue last.
// Windows must be gone before it is destroyed (declare them after it).
class Startup
{
public:
    // Split: Qt's font database starts with the interface's faces only and
    // gets the others as they are drawn, where the platform allows it.
    // Single: Qt sees every installed face from the start.
    enum FontConfigs { SplitFontConfig, SingleFontConfig };

    Startup(int &argc, char **argv, FontConfigs fontConfigs = SplitFontConfig);
    ~Startup();

    Startup(const Startup &) = delete;
    Startup &operator=(const Startup &) = delete;

    QApplication &application() const { return *m_application; }

private:
    // A member of its own so the catalogue is built before, and destroyed
    // after, the application object.
    struct Catalogue
    {
        explicit Catalogue(FontConfigs fontConfigs);
        ~Catalogue();
    };

    Catalogue m_catalogue;
    std::unique_ptr<QApplication> m_application;
};

} // namespace Glyphmere
