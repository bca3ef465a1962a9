// Asks a window whether the program behind it answers, the way a window manager does before it calls
// a program "not responding": it sends the window a ping (_NET_WM_PING) and waits for the program to
// send it back to the root window. A program whose event loop is busy answers only once it is free
// again, so the start-up rows of scripts/bench take the answer as the moment a window is usable.
//
//   kwo_window_answers WINDOW [SECONDS]     WINDOW as xdotool prints it; 60 seconds unless given
//
// Ends with 0 on the answer, 1 when none came in time, 2 on a wrong call or no X server.

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
// What xcb hands out to be freed by the caller.
template <class T>
using Freed = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const Freed<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool IsAnswer(const xcb_generic_event_t* event, xcb_atom_t protocols, xcb_atom_t ping, xcb_window_t window,
              uint32_t mark) {
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return message->format == 32 && message->type == protocols && message->data.data32[0] == ping &&
           message->data.data32[1] == mark && message->data.data32[2] == window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kwo_window_answers WINDOW [SECONDS]\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
    if (*end != '\0' || id == 0 || id > 0xffffffffUL || seconds <= 0) {
        std::fprintf(stderr, "kwo_window_answers: a window id and a positive number of seconds\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(id);
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "kwo_window_answers: no X server\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(c, "_NET_WM_PING");

    // The answer goes to the root window, for whoever listens to the root's own changes (Qt sends it so).
    const uint32_t listen = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &listen);
    // The ping carries a mark of its own, so that no other answer is taken for it.
    const auto mark = static_cast<uint32_t>(Clock::now().time_since_epoch().count());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = mark;
    message.data.data32[2] = window;
    const xcb_void_cookie_t sent = xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char*>(&message));
    if (const Freed<xcb_generic_error_t> error(xcb_request_check(c, sent), &std::free); error) {
        std::fprintf(stderr, "kwo_window_answers: no window %lu\n", id);
        return 2;
    }

    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
    pollfd wait{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < deadline) {
        for (Freed<xcb_generic_event_t> event(xcb_poll_for_event(c), &std::free); event;
             event.reset(xcb_poll_for_event(c)))
            if (IsAnswer(event.get(), protocols, ping, window, mark))
                return 0;
        if (xcb_connection_has_error(c))
            return 2;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&wait, 1, static_cast<int>(left.count()) + 1);
    }
    std::fprintf(stderr, "kwo_window_answers: window %lu gave no answer in %d seconds\n", id, seconds);
    return 1;
}
