// Drives the panel as a person would, through an X server only: it starts the
// program, finds its window, reads its properties and pixels, moves the
// pointer, clicks and types with the XTest extension, and closes the window.
//
//   tavlo-x-driver e2e PANEL            the end-to-end checks; exit 0 when all pass
//   tavlo-x-driver start PROGRAM NAME [--save-reference FILE.ppm] [-- ARGUMENTS…]
//                                       start-up as the user sees it: milliseconds
//                                       from starting the program to its window
//                                       named NAME… being mapped, and to its first
//                                       complete frame (see firstCompleteFrame)
//   tavlo-x-driver measure PROGRAM NAME [--all-timers]
//                                       peak resident memory, and CPU over 10 s
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kCaption = "T A V L O   E M U L A T O R     S O F T W A R E    R E V 2.0";
constexpr int kWidth = 1039;
constexpr int kHeight = 813;

int failures = 0;
int passes = 0;

void check(bool ok, const std::string& what)
{
    ++(ok ? passes : failures);
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t launch(const std::string& program, const std::vector<std::string>& arguments = {})
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(program.c_str(), argv.data());
        std::perror("exec");
        _exit(127);
    }
    return pid;
}

// Waits up to timeoutMs for the child to end; its exit status, or -1.
int waitExit(pid_t pid, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        sleepMs(5);
    }
    return -1;
}

// A window can vanish between two requests (the program ended, a notice
// closed); such a request fails, and the caller sees an empty result.
int lastXError = 0;
int recordXError(Display*, XErrorEvent* error)
{
    lastXError = error->error_code;
    return 0;
}

struct Rect {
    int x, y, w, h;
};

// A place given in twips, in pixels: the pixels that the control covers.
Rect pixelsOf(int left, int top, int width, int height)
{
    const int x0 = left / 15, y0 = top / 15;
    return {x0, y0, (left + width + 14) / 15 - x0, (top + height + 14) / 15 - y0};
}

// The centre of a control given in twips, in pixels.
std::pair<int, int> centre(int left, int top, int width, int height)
{
    return {(left + width / 2) / 15, (top + height / 2) / 15};
}

// A capture of a window's client area: pixels as 0xRRGGBB, row after row.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
    std::vector<std::uint32_t> region(const Rect& r) const
    {
        std::vector<std::uint32_t> out;
        if (empty())
            return out;
        out.reserve(static_cast<size_t>(r.w * r.h));
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                out.push_back(at(x, y));
        return out;
    }
};

class X {
public:
    X() : display_(XOpenDisplay(nullptr))
    {
        if (!display_) {
            std::fprintf(stderr, "cannot open the X display\n");
            std::exit(2);
        }
        XSetErrorHandler(recordXError);
        root_ = DefaultRootWindow(display_);
        const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
        if (visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
            std::fprintf(stderr, "the X display's default visual is not 24-bit true colour\n");
            std::exit(2);
        }
        int major = 0, minor = 0;
        Bool pixmaps = False;
        shm_ = XShmQueryExtension(display_) && XShmQueryVersion(display_, &major, &minor, &pixmaps);
    }
    ~X()
    {
        releaseShm();
        XCloseDisplay(display_);
    }
    X(const X&) = delete;
    X& operator=(const X&) = delete;

    Display* display() const { return display_; }
    Window root() const { return root_; }

    std::string name(Window window) const
    {
        char* text = nullptr;
        std::string result;
        if (XFetchName(display_, window, &text) && text)
            result = text;
        if (text)
            XFree(text);
        return result;
    }

    bool viewable(Window window) const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
    }

    // The viewable top-level windows, named or not.
    std::vector<Window> topLevels() const
    {
        Window rootReturn, parent;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i)
                if (viewable(children[i]))
                    result.push_back(children[i]);
            XFree(children);
        }
        return result;
    }

    // The viewable top-level window whose name starts with prefix.
    Window find(const std::string& prefix) const
    {
        for (Window w : topLevels())
            if (name(w).rfind(prefix, 0) == 0)
                return w;
        return 0;
    }

    Window waitFor(const std::string& prefix, int timeoutMs) const
    {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            if (Window w = find(prefix))
                return w;
            sleepMs(1);
        }
        return 0;
    }

    // Every named viewable top-level window but the one given.
    std::vector<Window> others(Window except) const
    {
        std::vector<Window> result;
        for (Window w : topLevels())
            if (w != except && !name(w).empty())
                result.push_back(w);
        return result;
    }

    // Press and release at a place of the window. It returns once the X server
    // has the events; what the program makes of them the caller waits for.
    void click(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(display_, window, root_, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }

    void pressReturn(Window window)
    {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        const KeyCode key = XKeysymToKeycode(display_, XK_Return);
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        XSync(display_, False);
    }

    void close(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    // The drawable's area from 0,0 of the given size, read into the reused
    // buffer `rows` (bytesPerLine apart). Through shared memory when the server
    // offers it: a whole window then takes a fraction of a millisecond instead
    // of tens, which is what lets start-up be watched frame by frame.
    // False when the read failed (the window is gone or not wholly on screen).
    bool grab(Drawable drawable, int width, int height)
    {
        lastXError = 0;
        if (shm_) {
            if (!image_ || image_->width != width || image_->height != height)
                if (!attachShm(width, height))
                    return grabPlain(drawable, width, height);
            if (!XShmGetImage(display_, drawable, image_, 0, 0, AllPlanes) || lastXError)
                return false;
            XSync(display_, False);
            return lastXError == 0;
        }
        return grabPlain(drawable, width, height);
    }
    const char* rows() const { return image_->data; }
    int bytesPerLine() const { return image_->bytes_per_line; }

    // The last grab as a Frame.
    Frame frame() const
    {
        Frame f;
        f.width = image_->width;
        f.height = image_->height;
        f.pixels.resize(static_cast<size_t>(f.width) * static_cast<size_t>(f.height));
        for (int y = 0; y < f.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image_->data + static_cast<ptrdiff_t>(y) * image_->bytes_per_line);
            for (int x = 0; x < f.width; ++x)
                f.pixels[static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)] = row[x] & 0xFFFFFF;
        }
        return f;
    }

    Frame capture(Window window)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, window, &attributes) || !grab(window, attributes.width, attributes.height))
            return {};
        return frame();
    }

private:
    bool attachShm(int width, int height)
    {
        releaseShm();
        const int screen = DefaultScreen(display_);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), static_cast<unsigned>(DefaultDepth(display_, screen)),
                                 ZPixmap, nullptr, &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!image_ || image_->bits_per_pixel != 32)
            return shm_ = false, releaseShm(), false;
        segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height), IPC_CREAT | 0600);
        if (segment_.shmid < 0)
            return shm_ = false, releaseShm(), false;
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        lastXError = 0;
        const bool attached = XShmAttach(display_, &segment_);
        XSync(display_, False);
        shmctl(segment_.shmid, IPC_RMID, nullptr);   // freed once both sides detach
        if (!attached || lastXError)
            return shm_ = false, releaseShm(), false;
        attached_ = true;
        return true;
    }

    void releaseShm()
    {
        if (!image_)
            return;
        if (plain_) {
            XDestroyImage(image_);
        } else {
            if (attached_)
                XShmDetach(display_, &segment_);
            XSync(display_, False);
            if (image_->data)
                shmdt(image_->data);
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        image_ = nullptr;
        attached_ = plain_ = false;
    }

    bool grabPlain(Drawable drawable, int width, int height)
    {
        releaseShm();
        image_ = XGetImage(display_, drawable, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
        XSync(display_, False);
        if (image_ && image_->bits_per_pixel != 32) {
            XDestroyImage(image_);
            image_ = nullptr;
        }
        plain_ = image_ != nullptr;
        return image_ && lastXError == 0;
    }

    Display* display_;
    Window root_;
    bool shm_ = false;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool attached_ = false;
    bool plain_ = false;
};

// ---- Reading the seven-segment digits off the screen -------------------------

// Where each segment's middle lies in a digit, in twips from its top-left
// corner, and the digit positions' left edges, left to right.
struct Segment {
    char name;
    int x, y;
};
constexpr std::array<Segment, 8> kSegments{{{'a', 138, 62},  {'b', 214, 147}, {'c', 214, 317}, {'d', 138, 402},
                                            {'e', 62, 317},  {'f', 62, 147},  {'g', 138, 232}, {'p', 270, 398}}};
constexpr std::array<int, 6> kDigitLefts{10950, 11580, 12180, 12750, 13770, 14340};
constexpr int kDigitTop = 7440;

const std::map<std::string, std::string>& glyphsBySegments()
{
    static const std::map<std::string, std::string> glyphs{
        {"abcdef", "0"}, {"bc", "1"},     {"abdeg", "2"},  {"abcdg", "3"},  {"bcfg", "4"},   {"acdfg", "5"},
        {"acdefg", "6"}, {"abc", "7"},    {"abcdefg", "8"}, {"abcdfg", "9"}, {"abcefg", "A"}, {"cdefg", "B"},
        {"adef", "C"},   {"bcdeg", "D"},  {"adefg", "E"},  {"aefg", "F"},   {"bcefg", "H"},  {"def", "L"},
        {"abefg", "P"},  {"p", "."},      {"g", "-"},      {"", "_"},       {"eg", "r"},     {"ef", "I"},
    };
    return glyphs;
}

bool red(std::uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) > 180 && (pixel >> 8 & 0xFF) < 90 && (pixel & 0xFF) < 90;
}

// The six digits as text, "_" for an unlit digit, "?" for a pattern that is no glyph.
std::string readDigits(const Frame& frame)
{
    if (frame.empty())
        return "(no picture)";
    std::string text;
    for (int left : kDigitLefts) {
        std::string lit;
        for (const Segment& s : kSegments)
            if (red(frame.at((left + s.x) / 15, (kDigitTop + s.y) / 15)))
                lit += s.name;
        const auto found = glyphsBySegments().find(lit);
        text += found == glyphsBySegments().end() ? "?" : found->second;
    }
    return text;
}

// Clicks a key and waits up to a second for the digits to read `expected`;
// what they read last.
std::string clickAndRead(X& x, Window window, const std::array<int, 4>& key, const std::string& expected)
{
    const auto [cx, cy] = centre(key[0], key[1], key[2], key[3]);
    x.click(window, cx, cy);
    std::string text;
    const auto end = Clock::now() + std::chrono::milliseconds(1000);
    do {
        text = readDigits(x.capture(window));
        if (text == expected)
            break;
        sleepMs(2);
    } while (Clock::now() < end);
    return text;
}

bool boardGreen(std::uint32_t pixel)
{
    const unsigned r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF;
    return g > 60 && g > r + 20;
}

// Waits until the window shows the board: a pixel of its green.
bool waitForBoard(X& x, Window window, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        const Frame f = x.capture(window);
        if (!f.empty() && boardGreen(f.at(5, 400)))
            return true;
        sleepMs(1);
    }
    return false;
}

int redCount(const std::vector<std::uint32_t>& pixels)
{
    int n = 0;
    for (std::uint32_t p : pixels)
        n += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 120;
    return n;
}

// What the panel's own 300 ms timers rewrite by themselves: the six digits and
// the two register boxes of the keyboard/display controller. A frame may differ
// there from the settled picture and still be complete (the same areas are left
// out for every program measured), and a click may change them too.
const std::array<Rect, 3> kUnsettled{{
    pixelsOf(10950, 7440, 14700 - 10950, 465),   // the digits
    pixelsOf(12810, 4260, 315, 285),             // Control_Reg
    pixelsOf(12810, 4590, 315, 285),             // Read_Write_Reg
}};

// ---- The switches and LEDs of the five port panels ----------------------------

// Every switch with its own LED, in twips on the client area. The lit and the
// dark picture of an LED lie on one place, except the dark one of port 22h,
// bit 0, which lies a pixel lower than its lit one.
struct PortBit {
    const char* port;
    int bit;
    int switchLeft, switchTop, switchWidth, switchHeight;
    int ledLeft, litTop, darkTop;   // both pictures 360 x 450
};
// clang-format off
constexpr std::array<PortBit, 38> kPortBits{{
    {"00h", 0, 3120, 1260, 465, 480, 2520, 1260, 1260},
    {"00h", 1, 3120, 1785, 465, 480, 2520, 1785, 1785},
    {"00h", 2, 3120, 2310, 465, 480, 2520, 2310, 2310},
    {"00h", 3, 3120, 2835, 465, 480, 2520, 2835, 2835},
    {"00h", 4, 3120, 3360, 465, 480, 2520, 3360, 3360},
    {"00h", 5, 3120, 3885, 465, 480, 2520, 3885, 3885},
    {"00h", 6, 3120, 4410, 465, 480, 2520, 4410, 4410},
    {"00h", 7, 3120, 4935, 465, 480, 2520, 4935, 4935},
    {"01h", 0, 4620, 1260, 465, 480, 3885, 1260, 1260},
    {"01h", 1, 4620, 1785, 465, 480, 3885, 1785, 1785},
    {"01h", 2, 4620, 2310, 465, 480, 3885, 2310, 2310},
    {"01h", 3, 4620, 2835, 465, 480, 3885, 2835, 2835},
    {"01h", 4, 4620, 3360, 465, 480, 3885, 3360, 3360},
    {"01h", 5, 4620, 3885, 465, 480, 3885, 3885, 3885},
    {"01h", 6, 4620, 4410, 465, 480, 3885, 4410, 4410},
    {"01h", 7, 4620, 4935, 465, 480, 3885, 4935, 4935},
    {"21h", 0, 3105, 5880, 450, 435, 2310, 5880, 5880},
    {"21h", 1, 3105, 6405, 450, 435, 2310, 6405, 6405},
    {"21h", 2, 3060, 6930, 450, 435, 2310, 6930, 6930},
    {"21h", 3, 3060, 7455, 450, 435, 2310, 7455, 7455},
    {"21h", 4, 3060, 7965, 450, 435, 2310, 7980, 7980},
    {"21h", 5, 3060, 8505, 450, 435, 2310, 8505, 8505},
    {"21h", 6, 3015, 9000, 450, 435, 2310, 9030, 9030},
    {"21h", 7, 3015, 9555, 450, 435, 2310, 9555, 9555},
    {"22h", 0, 4500, 5880, 450, 435, 3795, 5880, 5895},
    {"22h", 1, 4500, 6405, 450, 435, 3795, 6405, 6405},
    {"22h", 2, 4500, 6930, 450, 435, 3795, 6930, 6930},
    {"22h", 3, 4500, 7455, 450, 435, 3795, 7455, 7455},
    {"22h", 4, 4500, 7980, 450, 435, 3795, 7980, 7980},
    {"22h", 5, 4500, 8505, 450, 435, 3795, 8505, 8505},
    {"22h", 6, 4500, 9030, 450, 435, 3795, 9030, 9030},
    {"22h", 7, 4500, 9555, 450, 435, 3795, 9555, 9555},
    {"23h", 0, 5985, 5880, 450, 435, 5250, 5880, 5880},
    {"23h", 1, 5985, 6405, 450, 435, 5250, 6405, 6405},
    {"23h", 2, 5985, 6930, 450, 435, 5250, 6930, 6930},
    {"23h", 3, 5985, 7455, 450, 435, 5250, 7455, 7455},
    {"23h", 4, 5985, 7980, 450, 435, 5250, 7980, 7980},
    {"23h", 5, 5985, 8505, 450, 435, 5250, 8505, 8505},
}};
// clang-format on

// The pixels either picture of the LED may cover.
Rect ledArea(const PortBit& b)
{
    const int top = std::min(b.litTop, b.darkTop), bottom = std::max(b.litTop, b.darkTop) + 450;
    return pixelsOf(b.ledLeft, top, 360, bottom - top);
}

std::string label(const PortBit& b)
{
    return "port " + std::string(b.port) + " switch " + std::to_string(b.bit);
}

// Clicks switch `index` and waits up to two seconds for its LED to change;
// then, a short while later so that anything else the same click changed has
// reached the screen too, the window as it is.
Frame clickSwitch(X& x, Window window, size_t index, const Frame& before)
{
    const PortBit& b = kPortBits[index];
    const auto [cx, cy] = centre(b.switchLeft, b.switchTop, b.switchWidth, b.switchHeight);
    const auto led = before.region(ledArea(b));
    x.click(window, cx, cy);
    const auto end = Clock::now() + std::chrono::milliseconds(2000);
    while (Clock::now() < end && x.capture(window).region(ledArea(b)) == led)
        sleepMs(1);
    sleepMs(25);
    return x.capture(window);
}

bool inside(const Rect& r, int x, int y)
{
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// What changed from `before` to `after` apart from the LED of switch `index`
// and what the panel's timers rewrite: the other LEDs by name, and pixels
// that belong to no LED. Empty when nothing did.
std::string changedElsewhere(const Frame& before, const Frame& after, size_t index)
{
    if (before.empty() || after.empty())
        return "no picture";
    std::vector<bool> leds(kPortBits.size(), false);
    long stray = 0;
    Rect box{after.width, after.height, 0, 0};   // the stray pixels' bounds, as x0, y0, x1, y1
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            if (before.at(x, y) == after.at(x, y) || inside(ledArea(kPortBits[index]), x, y)
                || std::any_of(kUnsettled.begin(), kUnsettled.end(), [&](const Rect& r) { return inside(r, x, y); }))
                continue;
            const auto led = std::find_if(kPortBits.begin(), kPortBits.end(), [&](const PortBit& b) { return inside(ledArea(b), x, y); });
            if (led != kPortBits.end()) {
                leds[static_cast<size_t>(led - kPortBits.begin())] = true;
            } else {
                ++stray;
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.w, x + 1), std::max(box.h, y + 1)};
            }
        }
    std::string changed;
    for (size_t i = 0; i < leds.size(); ++i)
        if (leds[i])
            changed += (changed.empty() ? "LEDs " : ", ") + std::string(kPortBits[i].port) + "/" + std::to_string(kPortBits[i].bit);
    if (stray > 0)
        changed += (changed.empty() ? "" : "; ") + std::to_string(stray) + " pixels in " + std::to_string(box.x) + ".."
                   + std::to_string(box.w - 1) + " x " + std::to_string(box.y) + ".." + std::to_string(box.h - 1);
    return changed;
}

// Lights every LED of the five panels by a click on its switch, one after the
// other, then darkens them in the same order (the same order, so that no
// switch gets two clicks in a row, which would be a double click). Each click
// must change its own LED the right way and nothing else on the window but
// what the panel's timers rewrite: no other LED, and nothing beside the LED,
// as there would be if the LED were not where it belongs. The port timers are
// off, so nothing but the clicks changes the LEDs.
void clickEverySwitch(X& x, Window window)
{
    Frame frame = x.capture(window);
    std::vector<std::vector<std::uint32_t>> dark;
    std::string lit;
    for (const PortBit& b : kPortBits) {
        dark.push_back(frame.region(ledArea(b)));
        if (redCount(dark.back()) > 20)
            lit += " " + label(b);
    }
    check(lit.empty(), "every LED of the five port panels starts dark" + (lit.empty() ? "" : " (lit:" + lit + ")"));

    for (const bool lighting : {true, false})
        for (size_t i = 0; i < kPortBits.size(); ++i) {
            const Rect area = ledArea(kPortBits[i]);
            const Frame after = clickSwitch(x, window, i, frame);
            const auto led = after.region(area);
            const bool right = lighting ? led != frame.region(area) && redCount(led) > redCount(dark[i]) + 20 : led == dark[i];
            const std::string elsewhere = changedElsewhere(frame, after, i);
            check(right && elsewhere.empty(),
                  (lighting ? "a click on " + label(kPortBits[i]) + " lights its LED"
                            : "a second click on " + label(kPortBits[i]) + " darkens its LED again")
                      + " and changes nothing else" + (right ? "" : lighting ? " (its LED did not light)" : " (its LED is not as at start)")
                      + (elsewhere.empty() ? "" : " (changed: " + elsewhere + ")"));
            frame = after;
        }
}

// ---- The end-to-end checks -----------------------------------------------------

int endToEnd(const std::string& panel)
{
    X x;
    const pid_t pid = launch(panel);
    const Window window = x.waitFor(kCaption, 20000);
    check(window != 0, "the window appears");
    if (!window) {
        kill(pid, SIGKILL);
        return 1;
    }
    check(waitForBoard(x, window, 20000), "the window shows the board");

    check(x.name(window) == kCaption, "the caption is exact");
    XWindowAttributes attributes;
    XGetWindowAttributes(x.display(), window, &attributes);
    check(attributes.width == kWidth && attributes.height == kHeight,
          "the client area is 1039 x 813 (" + std::to_string(attributes.width) + " x "
              + std::to_string(attributes.height) + ")");
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(x.display(), window, &hints, &supplied);
    check((hints.flags & PMinSize) && (hints.flags & PMaxSize) && hints.min_width == kWidth
              && hints.max_width == kWidth && hints.min_height == kHeight && hints.max_height == kHeight,
          "the window cannot be resized (minimum = maximum size)");

    clickEverySwitch(x, window);

    const std::string err = clickAndRead(x, window, {11220, 10710, 705, 645}, "Err___");   // EXEC
    check(err == "Err___", "EXEC right after start-up shows Err (" + err + ")");
    const std::string signOn = clickAndRead(x, window, {10321, 8310, 780, 780}, "_80-85");   // RESET
    check(signOn == "_80-85", "RESET shows the sign-on (" + signOn + ")");

    x.close(window);
    const auto closing = Clock::now();
    const int status = waitExit(pid, 5000);
    check(status == 0, "closing the window ends the program with status 0 (" + std::to_string(status) + ", after "
                           + std::to_string(static_cast<long>(msSince(closing))) + " ms)");
    if (status < 0)
        kill(pid, SIGKILL);
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}

// ---- Start-up as the user sees it ----------------------------------------------

// The colour the root window is cleared to before each start: a window that
// has not painted yet shows it, and no program measured draws it.
constexpr std::uint32_t kRootColour = 0xFF00FF;

// How long after mapping the window has settled and the reference is taken.
constexpr int kSettleMs = 1500;

// A short pause between two reads of the window (a read takes about half a
// millisecond), so that watching does not keep the X server and a core busy
// without a break on a small machine; it leaves reads about a millisecond
// apart, well below the differences measured.
constexpr std::chrono::microseconds kCapturePause{500};

// Per row of the window, the spans [from, to) that are compared.
std::vector<std::vector<std::pair<int, int>>> settledSpans(int width, int height)
{
    std::vector<std::vector<std::pair<int, int>>> spans(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::vector<std::pair<int, int>> cut;
        for (const Rect& r : kUnsettled)
            if (y >= r.y && y < r.y + r.h)
                cut.emplace_back(std::clamp(r.x, 0, width), std::clamp(r.x + r.w, 0, width));
        std::sort(cut.begin(), cut.end());
        int from = 0;
        for (auto [a, b] : cut) {
            if (a > from)
                spans[static_cast<size_t>(y)].emplace_back(from, a);
            from = std::max(from, b);
        }
        if (from < width)
            spans[static_cast<size_t>(y)].emplace_back(from, width);
    }
    return spans;
}

// A capture kept while watching start-up: its pixels (raw rows) and when it
// was first seen, in ms since the start.
struct Seen {
    double ms;
    std::vector<char> rows;
};

class SettledComparison {
public:
    SettledComparison(int width, int height, int bytesPerLine)
        : spans_(settledSpans(width, height)), bytesPerLine_(bytesPerLine)
    {
    }
    bool equal(const char* a, const char* b) const
    {
        for (size_t y = 0; y < spans_.size(); ++y)
            for (auto [from, to] : spans_[y]) {
                const size_t offset = y * static_cast<size_t>(bytesPerLine_) + static_cast<size_t>(from) * 4;
                if (std::memcmp(a + offset, b + offset, static_cast<size_t>(to - from) * 4) != 0)
                    return false;
            }
        return true;
    }

private:
    std::vector<std::vector<std::pair<int, int>>> spans_;
    int bytesPerLine_;
};

// Waits until no window is on the screen (the previous program's has gone),
// then clears the root window to kRootColour, so that a window that has not
// painted yet shows that colour and nothing left over from an earlier run.
bool clearScreen(X& x)
{
    const auto end = Clock::now() + std::chrono::milliseconds(10000);
    while (!x.topLevels().empty()) {
        if (Clock::now() > end) {
            std::fprintf(stderr, "a window is still on the screen: %s\n", x.name(x.topLevels().front()).c_str());
            return false;
        }
        sleepMs(5);
    }
    Display* d = x.display();
    XColor colour{};
    colour.red = static_cast<unsigned short>((kRootColour >> 16 & 0xFF) * 257);
    colour.green = static_cast<unsigned short>((kRootColour >> 8 & 0xFF) * 257);
    colour.blue = static_cast<unsigned short>((kRootColour & 0xFF) * 257);
    XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &colour);
    XSetWindowBackground(d, x.root(), colour.pixel);
    XClearWindow(d, x.root());
    XSync(d, False);
    const Frame root = x.capture(x.root());
    const bool clear = !root.empty() && std::all_of(root.pixels.begin(), root.pixels.end(), [](std::uint32_t p) { return p == kRootColour; });
    if (!clear)
        std::fprintf(stderr, "the root window did not clear to its colour\n");
    return clear;
}

bool writePpm(const Frame& frame, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << frame.width << ' ' << frame.height << "\n255\n";
    for (std::uint32_t p : frame.pixels) {
        const char rgb[3] = {static_cast<char>(p >> 16 & 0xFF), static_cast<char>(p >> 8 & 0xFF), static_cast<char>(p & 0xFF)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

// Starts the program on a cleared screen and prints:
//   mapped_ms    from the start to its window (named name…) being mapped;
//   complete_ms  from the start to the first complete frame: the first capture
//                of the window's client area that equals the settled picture
//                (taken kSettleMs after mapping) outside kUnsettled;
//   blank_ms     complete_ms - mapped_ms: how long the user sees a window that
//                is not yet the program's picture;
//   frames       how many different pictures (outside kUnsettled) the window
//                showed up to the complete one, that one included;
//   capture_gap_ms  the median time between two reads of the window.
// The window's whole client area is read about once a millisecond from
// mapping on. With --save-reference the settled picture is also written out.
int firstCompleteFrame(const std::string& program, const std::string& name, const std::vector<std::string>& arguments,
                       const std::string& savePath)
{
    X x;
    if (!clearScreen(x))
        return 1;
    Display* d = x.display();
    XSelectInput(d, x.root(), SubstructureNotifyMask);
    XSync(d, False);

    const auto start = Clock::now();
    const pid_t pid = launch(program, arguments);

    // The mapping, as the X server reports it.
    std::vector<std::pair<Window, double>> mapped;
    Window window = 0;
    double mappedMs = 0;
    const auto giveUp = start + std::chrono::milliseconds(20000);
    int status = 0;
    bool ended = false;
    while (!window && Clock::now() < giveUp && !(ended = waitpid(pid, &status, WNOHANG) == pid)) {
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        if (!XPending(d))
            poll(&fd, 1, 5);
        while (XPending(d)) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type == MapNotify)
                mapped.emplace_back(event.xmap.window, msSince(start));
        }
        for (auto [w, ms] : mapped)
            if (!window && x.name(w).rfind(name, 0) == 0)
                window = w, mappedMs = ms;
    }
    XSelectInput(d, x.root(), NoEventMask);
    if (!window) {
        std::fprintf(stderr, "no window named %s… was mapped%s\n", name.c_str(), ended ? ": the program ended" : "");
        if (ended)
            return 1;
        kill(pid, SIGKILL);
        waitExit(pid, 5000);
        return 1;
    }

    XWindowAttributes attributes;
    XGetWindowAttributes(d, window, &attributes);
    std::vector<Seen> seen;
    std::vector<double> captureGaps;
    std::optional<SettledComparison> same;
    const auto settled = start + std::chrono::microseconds(static_cast<long>(mappedMs * 1000)) + std::chrono::milliseconds(kSettleMs);
    bool failed = false;
    double lastMs = mappedMs;
    while (Clock::now() < settled) {
        std::this_thread::sleep_for(kCapturePause);
        if (!x.grab(window, attributes.width, attributes.height)) {
            failed = true;
            break;
        }
        const double ms = msSince(start);
        captureGaps.push_back(ms - lastMs);
        lastMs = ms;
        if (!same)
            same.emplace(attributes.width, attributes.height, x.bytesPerLine());
        if (seen.empty() || !same->equal(seen.back().rows.data(), x.rows())) {
            if (seen.size() == 50) {
                std::fprintf(stderr, "the window keeps changing: more than %zu different pictures\n", seen.size());
                failed = true;
                break;
            }
            seen.push_back({ms, std::vector<char>(x.rows(), x.rows() + static_cast<ptrdiff_t>(x.bytesPerLine()) * attributes.height)});
        }
    }
    const Frame reference = failed ? Frame{} : x.frame();
    x.close(window);
    if (waitExit(pid, 5000) < 0) {
        kill(pid, SIGKILL);
        waitExit(pid, 5000);
    }
    if (failed || seen.empty()) {
        std::fprintf(stderr, "could not read the window's picture\n");
        return 1;
    }
    const long rootColoured = std::count(reference.pixels.begin(), reference.pixels.end(), kRootColour);
    if (rootColoured > 0) {
        std::fprintf(stderr, "the settled window still shows the root's colour in %ld pixels\n", rootColoured);
        return 1;
    }
    size_t complete = 0;
    while (!same->equal(seen[complete].rows.data(), x.rows()))
        ++complete;
    const double completeMs = seen[complete].ms;
    std::sort(captureGaps.begin(), captureGaps.end());
    std::printf("mapped_ms %.1f\ncomplete_ms %.1f\nblank_ms %.1f\nframes %zu\ncapture_gap_ms %.2f\n", mappedMs, completeMs,
                completeMs - mappedMs, complete + 1, captureGaps[captureGaps.size() / 2]);
    if (!savePath.empty() && !writePpm(reference, savePath)) {
        std::fprintf(stderr, "could not write %s\n", savePath.c_str());
        return 1;
    }
    return 0;
}

// ---- Measuring memory and CPU ---------------------------------------------------

long procStatusKb(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

// User plus system CPU time of a process, in clock ticks.
long long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15)
            stime = std::stoll(field);
    }
    return utime + stime;
}

int measure(const std::string& program, const std::string& name, bool allTimers)
{
    X x;
    const pid_t pid = launch(program);
    const Window window = x.waitFor(name, 20000);
    if (!window) {
        kill(pid, SIGKILL);
        std::fprintf(stderr, "no window named %s\n", name.c_str());
        return 1;
    }
    if (allTimers) {
        // GO, EXEC: the ten port timers run; SINGLE_STEP then starts both
        // display timers, so all fourteen run. Its notice is answered with Return.
        for (auto [left, top, w, h] : {std::array{11130, 9090, 780, 780}, std::array{11220, 10710, 705, 645},
                                       std::array{10350, 9090, 780, 780}}) {
            const auto [cx, cy] = centre(left, top, w, h);
            x.click(window, cx, cy);
            sleepMs(100);
        }
        const auto end = Clock::now() + std::chrono::milliseconds(5000);
        std::vector<Window> notices;
        while ((notices = x.others(window)).empty() && Clock::now() < end)
            sleepMs(5);
        if (notices.empty())
            std::fprintf(stderr, "no notice after SINGLE_STEP\n");
        for (Window notice : notices) {
            x.pressReturn(notice);
            sleepMs(100);
        }
    }
    sleepMs(2000);
    const long long before = cpuTicks(pid);
    sleepMs(10000);
    const long long used = cpuTicks(pid) - before;
    const double cpuPercent = 100.0 * static_cast<double>(used) / static_cast<double>(sysconf(_SC_CLK_TCK)) / 10.0;
    const long peakKb = procStatusKb(pid, "VmHWM");
    std::printf("peak_rss_kb %ld\ncpu_percent %.2f\n", peakKb, cpuPercent);
    x.close(window);
    if (waitExit(pid, 5000) < 0)
        kill(pid, SIGKILL);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string mode = args.empty() ? "" : args[0];
    if (mode == "e2e" && args.size() == 2)
        return endToEnd(args[1]);
    if (mode == "start" && args.size() >= 3) {
        std::string savePath;
        std::vector<std::string> arguments;
        bool ok = true;
        for (size_t i = 3; i < args.size() && ok; ++i) {
            if (args[i] == "--save-reference" && i + 1 < args.size())
                savePath = args[++i];
            else if (args[i] == "--")
                arguments.assign(args.begin() + static_cast<ptrdiff_t>(i) + 1, args.end()), i = args.size();
            else
                ok = false;
        }
        if (ok)
            return firstCompleteFrame(args[1], args[2], arguments, savePath);
    }
    if (mode == "measure" && (args.size() == 3 || args.size() == 4))
        return measure(args[1], args[2], args.size() == 4 && args[3] == "--all-timers");
    std::fprintf(stderr,
                 "usage: %s e2e PANEL\n"
                 "       %s start PROGRAM WINDOW-NAME [--save-reference FILE.ppm] [-- ARGUMENTS...]\n"
                 "       %s measure PROGRAM WINDOW-NAME [--all-timers]\n",
                 argv[0], argv[0], argv[0]);
    return 2;
}
