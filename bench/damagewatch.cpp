// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and watches its window from the X server's side: when the window named NAME
// first shows something after it is mapped, which rectangles it repaints, how often a region of it
// changes, and what the process costs in CPU time, context switches and memory meanwhile.
//
//   damagewatch --name NAME [--region X,Y,W,H] [--settle S] [--measure S] [--ticks FILE]
//               [--timeout S] -- PROGRAM [ARGS...]
//
// Prints key=value lines on standard output. Without --measure it stops at the first frame.

#include "platform/x11/xcbreply.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Negative when t lies before start, which is how the main loop sees that a deadline has passed.
double msSince(Clock::time_point start, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - start).count();
}

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "damagewatch: %s\n", message.c_str());
    std::exit(2);
}

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    // Right and bottom edges are exclusive, so rectangles that only touch don't intersect: with
    // x=0, w=10 against x=10 the test 10 < 10 fails.
    bool intersects(const Rect &o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// What the process has spent so far, from /proc.
struct Usage
{
    double cpuMs = 0;          // CPU time of every thread, those that ended included
    long long switches = 0;    // voluntary + involuntary, summed over the threads
    long long involuntary = 0; // of which the kernel preempted the thread
    long long hwmKb = 0;       // VmHWM
    long long rssKb = 0;       // VmRSS
    int threads = 0;
    // Keyed by thread id so that two snapshots can be subtracted thread by thread, even where
    // threads share a name.
    std::map<long, std::pair<std::string, long long>> perThread; // tid: name, switches
};

// The key must start the line and be followed by a colon, so "voluntary_ctxt_switches" doesn't
// match the "nonvoluntary_ctxt_switches" line. atoll skips the blanks after the colon and stops at
// a unit such as kB. A file that can't be opened, or one without the key, gives 0.
long long statusField(const std::string &path, const char *key)
{
    std::ifstream in(path);
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::atoll(line.c_str() + n + 1);
    return 0;
}

// Takes one snapshot; main subtracts two of them to get the cost of the measured span. What can't
// be read stays 0, and the switches cover the threads listed at that moment.
Usage usageOf(pid_t pid)
{
    Usage u;
    const std::string base = "/proc/" + std::to_string(pid);
    // The process's CPU clock counts in nanoseconds where /proc/PID/stat counts in 10 ms ticks.
    clockid_t clock = 0;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &t) == 0)
        u.cpuMs = static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    u.hwmKb = statusField(base + "/status", "VmHWM");
    u.rssKb = statusField(base + "/status", "VmRSS");
    if (DIR *tasks = opendir((base + "/task").c_str())) {
        while (const dirent *entry = readdir(tasks)) {
            // Skips "." and ".."; the other entries are named by thread id.
            if (entry->d_name[0] == '.')
                continue;
            const std::string task = base + "/task/" + entry->d_name;
            const long long involuntary =
                statusField(task + "/status", "nonvoluntary_ctxt_switches");
            const long long switches =
                statusField(task + "/status", "voluntary_ctxt_switches") + involuntary;
            u.involuntary += involuntary;
            std::string name;
            std::getline(std::ifstream(task + "/comm"), name);
            u.perThread[std::atol(entry->d_name)] = {name, switches};
            u.switches += switches;
            ++u.threads;
        }
        closedir(tasks);
    }
    return u;
}

using platform::x11::internAtom;
using platform::x11::take;

// Accepts a property of any type, since window names come as STRING or UTF8_STRING. The length of
// 256 counts 32-bit units, so up to 1024 bytes are read. A missing property has format 0 and gives
// an empty string, which can't match because parse() refuses an empty name.
std::string textProperty(xcb_connection_t *c, xcb_window_t w, xcb_atom_t name)
{
    auto reply = take(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply || reply->format != 8)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

struct Options
{
    std::string name;
    // In the coordinates of the named window, also for what its child windows draw.
    Rect region;
    bool hasRegion = false;
    double settle = 0;
    double measure = 0;
    double timeout = 20;
    std::string ticksFile;
    // Points into argv and ends with a null pointer, as execvp needs.
    std::vector<char *> command;
};

Options parse(int argc, char **argv)
{
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves the loop's own index, so the value isn't taken for the next option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                die("missing value after " + arg);
            return argv[++i];
        };
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--name")
            o.name = value();
        else if (arg == "--region") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%d,%d,%d,%d", &o.region.x, &o.region.y, &o.region.w,
                            &o.region.h) != 4)
                die("--region wants X,Y,W,H");
            o.hasRegion = true;
        } else if (arg == "--settle")
            o.settle = std::atof(value().c_str());
        else if (arg == "--measure")
            o.measure = std::atof(value().c_str());
        else if (arg == "--timeout")
            o.timeout = std::atof(value().c_str());
        else if (arg == "--ticks")
            o.ticksFile = value();
        else
            die("unknown option " + arg);
    }
    for (; i < argc; ++i)
        o.command.push_back(argv[i]);
    // The null is counted in the size test below: "-- xclock" gives 2 entries, while no program at
    // all gives 1.
    o.command.push_back(nullptr);
    if (o.name.empty() || o.command.size() < 2)
        die("usage: damagewatch --name NAME [options] -- PROGRAM [ARGS...]");
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    const Options opt = parse(argc, argv);

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for.
    if (xcb_connection_has_error(c))
        die("cannot open the display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_query_extension_reply_t *damageExt = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damageExt || !damageExt->present)
        die("the X server has no DAMAGE extension");
    // A client must announce its DAMAGE version before it uses the extension's other requests. The
    // reply itself isn't needed.
    free(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    // The server assigns an extension's event numbers at run time, so this one can't be a
    // constant.
    const std::uint8_t damageNotify = damageExt->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_atom_t wmName = XCB_ATOM_WM_NAME;
    const xcb_atom_t netWmName = internAtom(c, "_NET_WM_NAME");

    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(c);
    // Be sure the server has the mask before the program can create its window.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    // Taken before the fork, so the reported times include starting the process and loading the
    // program.
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        die("fork failed");
    if (child == 0) {
        // Returns only on failure. _exit then leaves without running the exit handlers and stdio
        // flushes inherited from the parent.
        execvp(opt.command[0], opt.command.data());
        std::perror("damagewatch: exec");
        _exit(127);
    }

    // Set once, by adopt(), when a window's name matches; later windows of the same name are
    // ignored.
    xcb_window_t target = XCB_WINDOW_NONE;
    bool mapped = false;
    // Below zero means no frame yet, and the main loop picks its phase by that.
    double firstFrameMs = -1;
    // Stays -1 if the window was already mapped when its name matched and no later map event
    // comes.
    double mapMs = -1;

    // Measurement state.
    Clock::time_point measureStart{}, measureEnd{};
    bool measuring = false, done = false;
    Usage atFirstFrame{}, before{}, after{};
    long long damagePx = 0, damageEvents = 0, regionPx = 0;
    std::map<std::tuple<int, int, int, int>, long long> rectCounts;
    std::vector<double> ticks;
    // Far enough back that the first repaint of the region opens a tick.
    double lastRegionEvent = -1e9;

    // Property events are needed because many programs name their window only after creating it.
    auto watch = [&](xcb_window_t w) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
    };
    auto named = [&](xcb_window_t w) {
        return textProperty(c, w, netWmName) == opt.name || textProperty(c, w, wmName) == opt.name;
    };
    // Damage objects by drawable, with each one's offset in the named window: some programs
    // (xclock) draw into child windows.
    std::map<xcb_window_t, std::pair<int, int>> watched;
    // Needs target to be set, as offsets are taken relative to it; if the translation fails the
    // offset is 0,0. A window already in the map is skipped, since a second damage object would
    // report its repaints twice. Raw rectangles report each drawing operation even over an area
    // already damaged, so the damage never has to be subtracted to keep the events coming.
    auto track = [&](xcb_window_t w) {
        if (watched.count(w))
            return;
        auto at = take(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, w, target, 0, 0), nullptr));
        watched[w] = at ? std::pair<int, int>{at->dst_x, at->dst_y} : std::pair<int, int>{0, 0};
        xcb_damage_create(c, xcb_generate_id(c), w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    };
    // Takes itself as a parameter because a lambda can't name itself. It can run again over the
    // same tree: track() then adds just the windows that are new.
    auto trackTree = [&](auto &self, xcb_window_t w) -> void {
        track(w);
        auto tree = take(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!tree)
            return;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            self(self, children[i]);
    };
    // Sets target before the walk, which measures offsets from it. The map state is asked for
    // because the window may have been mapped before its name matched, and that event has then
    // gone by.
    auto adopt = [&](xcb_window_t w) {
        target = w;
        auto attributes =
            take(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
        mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        trackTree(trackTree, w);
        xcb_flush(c);
    };

    const int fd = xcb_get_file_descriptor(c);
    // Runs through three phases: waiting for the first frame until the timeout, settling, then
    // measuring. waitMs is the time left in the current one, worked out anew on each pass before
    // an event is taken, so a steady stream of events can't put off a deadline. With a first frame
    // at 250 ms and --settle 2, measuring begins 2250 ms after the start.
    while (!done) {
        const Clock::time_point now = Clock::now();
        double waitMs;
        if (measuring)
            waitMs = msSince(now, measureEnd);
        else if (firstFrameMs >= 0)
            waitMs = msSince(
                now, start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(firstFrameMs / 1000 + opt.settle)));
        else
            waitMs = opt.timeout * 1000 - msSince(start, now);
        if (!measuring && firstFrameMs >= 0 && waitMs <= 0) {
            // Read before the clock starts, so the time spent going through /proc doesn't shorten
            // the measured span.
            before = usageOf(child);
            measureStart = Clock::now();
            measureEnd = measureStart + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(opt.measure));
            measuring = true;
            // waitMs still holds the expired settling time; going on with it would end the
            // measurement at once in the next test.
            continue;
        }
        if (measuring && waitMs <= 0) {
            after = usageOf(child);
            break;
        }
        if (!measuring && firstFrameMs < 0 && waitMs <= 0)
            die("no frame of a window named '" + opt.name + "' in time");

        // The queue must be emptied before polling: waiting for a reply can already have moved
        // events from the socket into xcb's queue, and those no longer make the descriptor
        // readable.
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                die("the X connection broke");
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, std::max(1, static_cast<int>(waitMs)));
            continue;
        }
        const Clock::time_point t = Clock::now();
        // The top bit marks events sent by another client with SendEvent; without it the type can
        // be compared.
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (target == XCB_WINDOW_NONE && e->parent == root) {
                // Watch first, then read the name: a name set in between still brings a property
                // event, while the other order could miss it.
                watch(e->window);
                if (named(e->window))
                    adopt(e->window);
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_property_notify_event_t *>(event);
            if (target == XCB_WINDOW_NONE && (e->atom == wmName || e->atom == netWmName) &&
                named(e->window))
                adopt(e->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *e = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (e->window == target) {
                mapped = true;
                mapMs = msSince(start, t);
                // Walks the tree again to pick up child windows created since the window was
                // adopted.
                trackTree(trackTree, target);
                xcb_flush(c);
            }
        } else if (type == damageNotify) {
            const auto *e = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            const auto drawable = watched.find(e->drawable);
            // Damage before the window is mapped isn't visible, so it doesn't count as the first
            // frame.
            if (drawable != watched.end() && mapped) {
                if (firstFrameMs < 0) {
                    firstFrameMs = msSince(start, t);
                    atFirstFrame = usageOf(child);
                    if (opt.measure <= 0)
                        done = true;
                }
                if (measuring) {
                    // Damage comes in the drawable's own coordinates. A child at 10,20 that
                    // repaints at 5,5 is counted at 15,25 of the named window.
                    const Rect r{drawable->second.first + e->area.x,
                                 drawable->second.second + e->area.y, e->area.width,
                                 e->area.height};
                    const long long area = static_cast<long long>(r.w) * r.h;
                    damagePx += area;
                    ++damageEvents;
                    ++rectCounts[{r.x, r.y, r.w, r.h}];
                    if (!opt.hasRegion || r.intersects(opt.region)) {
                        // Adds the whole rectangle, not just its overlap with the region. Without
                        // --region all damage counts.
                        regionPx += area;
                        const double ms = msSince(measureStart, t);
                        // One tick repaints in one burst; a new burst is a new tick.
                        if (ms - lastRegionEvent > 30)
                            ticks.push_back(ms);
                        // Moved on by each repaint, so a burst lasts as long as its gaps stay
                        // within 30 ms. Repaints at 5, 30, 55 and 1005 ms make two ticks, at 5 and
                        // 1005.
                        lastRegionEvent = ms;
                    }
                }
            }
        }
        free(event);
    }

    // Comes after the last usage reading, since /proc has no figures for a process that is gone.
    // Until waitpid collects it the child keeps its process id, so the signal can't reach another
    // process even if the child ended early.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);

    std::printf("first_frame_ms=%.2f\n", firstFrameMs);
    std::printf("map_ms=%.2f\n", mapMs);
    std::printf("first_frame_cpu_ms=%.2f\n", atFirstFrame.cpuMs);
    if (opt.measure > 0) {
        const double seconds = msSince(measureStart, measureEnd) / 1000;
        std::printf("measure_s=%.3f\n", seconds);
        std::printf("cpu_ms=%.2f\n", after.cpuMs - before.cpuMs);
        std::printf("switches=%lld\n", after.switches - before.switches);
        std::printf("involuntary_switches=%lld\n", after.involuntary - before.involuntary);
        // Each thread's wake-ups, by its name (the main thread bears the program's).
        std::map<std::string, long long> byName;
        for (const auto &[tid, thread] : after.perThread) {
            const auto earlier = before.perThread.find(tid);
            // Threads of one name are added up: two called "pool" with 10 and 15 new switches
            // print as 25. A thread started during the measurement counts from 0, and one that
            // ended before the second snapshot is left out.
            byName[thread.first] +=
                thread.second - (earlier != before.perThread.end() ? earlier->second.second : 0);
        }
        for (const auto &[name, switches] : byName)
            std::printf("thread_switches=%s %lld\n", name.c_str(), switches);
        std::printf("threads=%d\n", after.threads);
        // Memory is printed as it stood at the end, not as a difference; VmHWM is the peak since
        // the process started.
        std::printf("vmhwm_kb=%lld\nvmrss_kb=%lld\n", after.hwmKb, after.rssKb);
        std::printf("damage_px=%lld\ndamage_events=%lld\nregion_px=%lld\n", damagePx, damageEvents,
                    regionPx);
        std::printf("ticks=%zu\n", ticks.size());
        std::vector<std::pair<long long, std::tuple<int, int, int, int>>> byCount;
        for (const auto &[rect, count] : rectCounts)
            byCount.emplace_back(count, rect);
        // The count comes first in the pair, so sorting through reverse iterators puts the most
        // frequent rectangles first.
        std::sort(byCount.rbegin(), byCount.rend());
        for (std::size_t i = 0; i < std::min<std::size_t>(byCount.size(), 6); ++i) {
            const auto &[x, y, w, h] = byCount[i].second;
            std::printf("rect=%dx%d+%d+%d count=%lld\n", w, h, x, y, byCount[i].first);
        }
        if (!opt.ticksFile.empty()) {
            // One line per tick, in milliseconds from the start of the measurement.
            std::ofstream out(opt.ticksFile);
            for (double ms : ticks)
                out << ms << '\n';
        }
    }
    return firstFrameMs >= 0 ? 0 : 1;
}
