/* A Weston module that gives a headless compositor what a desktop has: a
 * seat with a keyboard and a pointer. Without one, Wayland clients get no
 * keyboard focus and cannot set the clipboard. */
#include <libweston/libweston.h>

#include <stdlib.h>

/* Exported by libweston for backends; their header is not installed. */
struct xkb_keymap;
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor,
                      const char *seat_name);
void weston_seat_init_pointer(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
    (void)argc;
    (void)argv;
    struct weston_seat *seat = calloc(1, sizeof *seat);
    if (!seat)
        return -1;
    weston_seat_init(seat, compositor, "default");
    weston_seat_init_pointer(seat);
    /* NULL: the compositor's default keymap. */
    if (weston_seat_init_keyboard(seat, NULL) < 0)
        return -1;
    return 0;
}
