#include "DisplayCheck.h"

#include <QByteArray>
#include <QByteArrayList>

#include <cstring>

#include <dlfcn.h>

namespace Glyphmere {

namespace {

// The options before the platform is chosen that take the next argument
// along, as QGuiApplication reads them (xcb being the default).
bool TakesValue(const char *arg)
{
    for (const char *name : {"-platformpluginpath", "-platformtheme", "-qwindowgeometry",
                             "-geometry", "-qwindowtitle", "-title", "-qwindowicon", "-icon"}) {
        if (std::strcmp(arg, name) == 0)
            return true;
    }
    return false;
}

// The platform names Qt tries in turn, the way QGuiApplication picks them:
// the default (xcb here) behind a reachable-looking X11 or Wayland session,
// then QT_QPA_PLATFORM, then the last -platform option.
QByteArrayList platformsQtTries(int argc, char *argv[])
{
    QByteArray names;
    {
        const bool x11 = qEnvironmentVariableIsSet("DISPLAY");
        const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
            || qgetenv("XDG_SESSION_TYPE") == "wayland";
        QByteArrayList order;
        if (x11)
            order << "xcb";
        if (wayland)
            order.prepend("wayland");
        if (!x11)
            order << "xcb";
        names = order.join(';');
    }
    if (const QByteArray env = qgetenv("QT_QPA_PLATFORM"); !env.isEmpty())
        names = env;
    for (int k = 1; k + 1 < argc; ++k) {
        const char *arg = argv[k];
        if (!arg || arg[0] != '-')
            continue;
        if (arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, "-platform") == 0)
            names = argv[++k];
        else if (TakesValue(arg))
            ++k;
    }
    QByteArrayList platforms;
    for (const QByteArray &entry : names.split(';')) {
        // "name:argument:argument"
        const QByteArray name = entry.split(':').first().trimmed().toLower();
        if (!name.isEmpty())
            platforms << name;
    }
    return platforms;
}

// The -display option the xcb plugin reads; null means $DISPLAY.
const char *XDisplayName(int argc, char *argv[])
{
    const char *name = nullptr;
    for (int k = 1; k + 1 < argc; ++k) {
        const char *arg = argv[k];
        if (!arg || arg[0] != '-')
            continue;
        if (arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, "-display") == 0)
            name = argv[++k];
    }
    return name;
}

// The libraries the platform plugins link, opened as they will open them:
// when one is missing, its plugin cannot load either. They stay loaded for
// the plugin.
void *Library(const char *soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

bool xcbReachable(const char *displayName)
{
    void *xcb = Library("libxcb.so.1");
    if (!xcb)
        return false;
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect)
        return false;
    // A connection that failed is still an object to free.
    void *connection = connect(displayName, nullptr);
    const bool reached = connection && hasError(connection) == 0;
    if (connection)
        disconnect(connection);
    return reached;
}

bool waylandReachable()
{
    // A socket handed down is taken by the first connect: leave it to Qt.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true;
    // Without a runtime directory only an absolute socket path can work;
    // the library would say so on stderr besides failing.
    const QByteArray socket = qgetenv("WAYLAND_DISPLAY");
    if (!socket.startsWith('/') && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return false;
    void *wayland = Library("libwayland-client.so.0");
    if (!wayland)
        return false;
    using Connect = void *(*)(const char *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(dlsym(wayland, "wl_display_connect"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(wayland, "wl_display_disconnect"));
    if (!connect || !disconnect)
        return false;
    void *display = connect(nullptr);
    if (!display)
        return false;
    disconnect(display);
    return true;
}

} // namespace

bool displayReachable(int argc, char *argv[])
{
    for (const QByteArray &platform : platformsQtTries(argc, argv)) {
        if (platform == "xcb") {
            if (xcbReachable(XDisplayName(argc, argv)))
                return true;
        } else if (platform.startsWith("wayland")) {
            if (waylandReachable())
                return true;
        } else {
            return true;
        }
    }
    return false;
}

} // namespace Glyphmere
