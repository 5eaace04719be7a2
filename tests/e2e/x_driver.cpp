// Drives the panel as a person would, through an X server only: it starts the
// program, finds its window, reads its properties and pixels, moves the
// pointer, clicks and types with the XTest extension, and closes the window.
//
//   tavlo-x-driver e2e PANEL            the end-to-end checks; exit 0 when all pass
//   tavlo-x-driver start PROGRAM NAME [--content]
//                                       milliseconds from starting the program to
//                                       its window named NAME… being mapped (and
//                                       to the panel's board being painted)
//   tavlo-x-driver measure PROGRAM NAME [--all-timers]
//                                       peak resident memory, and CPU over 10 s
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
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

pid_t launch(const std::string& program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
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

class X {
public:
    X() : display_(XOpenDisplay(nullptr))
    {
        if (!display_) {
            std::fprintf(stderr, "cannot open the X display\n");
            std::exit(2);
        }
        root_ = DefaultRootWindow(display_);
    }
    ~X() { XCloseDisplay(display_); }

    Display* display() const { return display_; }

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

    // The viewable top-level window whose name starts with prefix.
    Window find(const std::string& prefix) const
    {
        Window rootReturn, parent;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i)
                if (name(children[i]).rfind(prefix, 0) == 0 && viewable(children[i]))
                    found = children[i];
            XFree(children);
        }
        return found;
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

    // Every viewable top-level window but the one given.
    std::vector<Window> others(Window except) const
    {
        Window rootReturn, parent;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i)
                if (children[i] != except && viewable(children[i]) && !name(children[i]).empty())
                    result.push_back(children[i]);
            XFree(children);
        }
        return result;
    }

    void click(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(display_, window, root_, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
        XFlush(display_);
        sleepMs(30);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XFlush(display_);
        sleepMs(30);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
        sleepMs(250);
    }

    void pressReturn(Window window)
    {
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
        const KeyCode key = XKeysymToKeycode(display_, XK_Return);
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        XFlush(display_);
        sleepMs(250);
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

    // The window's client area as rows of 0xRRGGBB.
    std::vector<unsigned long> pixels(Window window, int x, int y, int w, int h) const
    {
        std::vector<unsigned long> out;
        XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                                  AllPlanes, ZPixmap);
        if (!image)
            return out;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                out.push_back(XGetPixel(image, col, row) & 0xFFFFFF);
        XDestroyImage(image);
        return out;
    }

private:
    Display* display_;
    Window root_;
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

bool red(unsigned long pixel)
{
    return (pixel >> 16 & 0xFF) > 180 && (pixel >> 8 & 0xFF) < 90 && (pixel & 0xFF) < 90;
}

// The six digits as text, "_" for an unlit digit, "?" for a pattern that is no glyph.
std::string readDigits(const X& x, Window window)
{
    std::string text;
    for (int left : kDigitLefts) {
        std::string lit;
        for (const Segment& s : kSegments) {
            const auto px = x.pixels(window, (left + s.x) / 15, (kDigitTop + s.y) / 15, 1, 1);
            if (!px.empty() && red(px[0]))
                lit += s.name;
        }
        const auto found = glyphsBySegments().find(lit);
        text += found == glyphsBySegments().end() ? "?" : found->second;
    }
    return text;
}

// Waits until the window shows the board: a pixel of its green.
bool waitForBoard(const X& x, Window window, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        const auto px = x.pixels(window, 5, 400, 1, 1);
        if (!px.empty() && (px[0] >> 8 & 0xFF) > 60 && (px[0] >> 8 & 0xFF) > (px[0] >> 16 & 0xFF) + 20)
            return true;
        sleepMs(1);
    }
    return false;
}

// The centre of a control given in twips, in pixels.
std::pair<int, int> centre(int left, int top, int width, int height)
{
    return {(left + width / 2) / 15, (top + height / 2) / 15};
}

int redCount(const std::vector<unsigned long>& pixels)
{
    int n = 0;
    for (unsigned long p : pixels)
        n += (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 120;
    return n;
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
    sleepMs(800);   // the first display ticks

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

    // Port 00h, switch 3 and its LED.
    const auto [switchX, switchY] = centre(3120, 1260 + 3 * 525, 465, 480);
    const auto led = [&] { return x.pixels(window, 2520 / 15, (1260 + 3 * 525) / 15, 24, 30); };
    const auto dark = led();
    x.click(window, switchX, switchY);
    const auto lit = led();
    check(lit != dark && redCount(lit) > redCount(dark) + 20, "a click on a port 00h switch lights its LED");
    x.click(window, switchX, switchY);
    check(led() == dark, "a second click darkens it again");

    const auto [execX, execY] = centre(11220, 10710, 705, 645);
    x.click(window, execX, execY);
    const std::string err = readDigits(x, window);
    check(err == "Err___", "EXEC right after start-up shows Err (" + err + ")");
    const auto [resetX, resetY] = centre(10321, 8310, 780, 780);
    x.click(window, resetX, resetY);
    const std::string signOn = readDigits(x, window);
    check(signOn == "_80-85", "RESET shows the sign-on (" + signOn + ")");

    x.close(window);
    const auto closing = Clock::now();
    const int status = waitExit(pid, 5000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closing).count();
    check(status == 0, "closing the window ends the program with status 0 (" + std::to_string(status) + ", after "
                           + std::to_string(ms) + " ms)");
    if (status < 0)
        kill(pid, SIGKILL);
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}

// ---- Measuring -------------------------------------------------------------------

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

int startTime(const std::string& program, const std::string& name, bool content)
{
    X x;
    const auto start = Clock::now();
    const pid_t pid = launch(program);
    const Window window = x.waitFor(name, 20000);
    const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (window) {
        std::printf("start_ms %.1f\n", startMs);
        if (content && waitForBoard(x, window, 5000))
            std::printf("content_ms %.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        x.close(window);
    }
    if (!window || waitExit(pid, 5000) < 0)
        kill(pid, SIGKILL);
    return window ? 0 : 1;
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
        }
        for (Window notice : x.others(window))
            x.pressReturn(notice);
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
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "e2e" && argc == 3)
        return endToEnd(argv[2]);
    if (mode == "start" && (argc == 4 || argc == 5))
        return startTime(argv[2], argv[3], argc == 5 && std::string(argv[4]) == "--content");
    if (mode == "measure" && (argc == 4 || argc == 5))
        return measure(argv[2], argv[3], argc == 5 && std::string(argv[4]) == "--all-timers");
    std::fprintf(stderr,
                 "usage: %s e2e PANEL | start PROGRAM WINDOW-NAME [--content] | measure PROGRAM WINDOW-NAME "
                 "[--all-timers]\n",
                 argv[0]);
    return 2;
}
