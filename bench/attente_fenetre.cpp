// Waits until a process has a viewable window on the X display (a window whose _NET_WM_PID is that
// process, mapped and its parents mapped, as a window manager leaves it) and prints the moment it
// saw it: the machine's monotonic clock in microseconds. It looks again every millisecond, in one
// connection, so that a start is timed to about a millisecond (xdotool's --sync looks every half
// second).
// Usage: attente_fenetre <pid> [time-out in ms, default 30000]; exit code 1 past the time-out.
#include <xcb/xcb.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

int64_t Microsecondes()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

xcb_atom_t Atome(xcb_connection_t* AConnexion, const char* ANom)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(AConnexion, xcb_intern_atom(AConnexion, 0, uint16_t(strlen(ANom)), ANom), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

// Whether a viewable window under AFenetre (itself included, down to ANiveaux levels) belongs to APid.
bool Chercher(xcb_connection_t* C, xcb_window_t AFenetre, xcb_atom_t APid, uint32_t AProcessus, int ANiveaux)
{
    const xcb_get_window_attributes_cookie_t attributs = xcb_get_window_attributes(C, AFenetre);
    const xcb_get_property_cookie_t propriete = xcb_get_property(C, 0, AFenetre, APid, XCB_ATOM_CARDINAL, 0, 1);
    const xcb_query_tree_cookie_t arbre = xcb_query_tree(C, AFenetre);
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(C, attributs, nullptr);
    xcb_get_property_reply_t* p = xcb_get_property_reply(C, propriete, nullptr);
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(C, arbre, nullptr);
    const bool visible = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    bool trouve = visible && p && xcb_get_property_value_length(p) == 4 &&
                  *static_cast<const uint32_t*>(xcb_get_property_value(p)) == AProcessus;
    if (!trouve && visible && t && ANiveaux > 0) {
        const xcb_window_t* enfants = xcb_query_tree_children(t);
        const int n = xcb_query_tree_children_length(t);
        for (int i = 0; i < n && !trouve; ++i) trouve = Chercher(C, enfants[i], APid, AProcessus, ANiveaux - 1);
    }
    free(a);
    free(p);
    free(t);
    return trouve;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage : attente_fenetre <pid> [délai en ms]\n");
        return 2;
    }
    const uint32_t pid = uint32_t(std::strtoul(argv[1], nullptr, 10));
    const int64_t limite = Microsecondes() + (argc > 2 ? std::atoll(argv[2]) : 30000) * 1000;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "pas d'écran X\n");
        return 2;
    }
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t atomePid = Atome(c, "_NET_WM_PID");
    while (Microsecondes() < limite) {
        // the root's children are the managers' frames, the program's window under them
        if (Chercher(c, racine, atomePid, pid, 3)) {
            std::printf("%lld\n", static_cast<long long>(Microsecondes()));
            xcb_disconnect(c);
            return 0;
        }
        usleep(1000);
    }
    xcb_disconnect(c);
    return 1;
}
