// Start-up to the first window: the real programs (kvora with a fresh database in its program
// folder, halvik in the same folder) and, as the floor, a trivial Qt program that shows one main
// window, each started again and again on an X display of the benchmark's own (Xvfb, black root).
// The time runs from the fork to the moment the first top-level window that was mapped shows
// painted pixels; then the program is ended. The ratios to the floor are printed at the end.
#include "MeanReporter.h"
#include "tests/support/VirtualDisplay.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Setup {
    kvtest::VirtualDisplay display;
    QTemporaryDir folder;
    QByteArray displayName;
    xcb_connection_t *x = nullptr;
    xcb_window_t root = 0;
};

Setup *g_setup = nullptr;

// True when a row of pixels across the middle of the window is not all black.
bool painted(xcb_connection_t *x, xcb_window_t window)
{
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), &std::free);
    if (!geometry || geometry->width == 0 || geometry->height == 0)
        return false;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, int16_t(geometry->height / 2), geometry->width, 1, ~0u),
                            nullptr),
        &std::free);
    if (!image)
        return false;
    const uint8_t *data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    for (int i = 0; i < length; ++i)
        if (data[i] != 0)
            return true;
    return false;
}

// Starts the program and returns the seconds to its first painted window; a negative value when
// it showed none within a minute. The program is ended (and waited for) before this returns.
double firstWindow(const std::string &program)
{
    Setup &s = *g_setup;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", s.displayName.constData(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("USER", "kvbench-startup", 1); // no other running ledger takes the start over
        if (FILE *quiet = std::freopen("/dev/null", "w", stderr); !quiet)
            _exit(127);
        const QByteArray dir = QFile::encodeName(s.folder.path());
        if (chdir(dir.constData()) != 0)
            _exit(127);
        execl(program.c_str(), program.c_str(), dir.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    double seconds = -1;
    xcb_window_t window = 0;
    const auto deadline = start + std::chrono::seconds(60);
    while (seconds < 0 && Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(s.x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && window == 0) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect && map->event == s.root)
                    window = map->window;
            }
            std::free(event);
        }
        if (window != 0 && painted(s.x, window)) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        pollfd fd{xcb_get_file_descriptor(s.x), POLLIN, 0};
        poll(&fd, 1, window != 0 ? 1 : 5);
    }
    kill(child, SIGTERM);
    int status = 0;
    for (int i = 0; i < 1000 && waitpid(child, &status, WNOHANG) == 0; ++i)
        usleep(10000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    // Events of the windows that went with the program.
    xcb_flush(s.x);
    while (xcb_generic_event_t *event = xcb_poll_for_event(s.x))
        std::free(event);
    return seconds;
}

void run(benchmark::State &state, const char *program)
{
    for (auto _ : state) {
        const double seconds = firstWindow(program);
        if (seconds < 0) {
            state.SkipWithError("the program showed no window");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// The three programs take turns, a few starts each round, so that a change in the machine's load
// falls on all three alike; the means are over every round.
constexpr int kRounds = 5;
constexpr int kStartsPerRound = 4;

void registerRounds()
{
    const std::pair<const char *, const char *> programs[] = {
        {"TrivialQtWindow", KV_STARTUP_FLOOR}, {"Kvora", KV_KVORA_PROGRAM}, {"Halvik", KV_HALVIK_PROGRAM}};
    for (int round = 0; round < kRounds; ++round)
        for (const auto &[name, program] : programs)
            benchmark::RegisterBenchmark(name, [program = program](benchmark::State &state) { run(state, program); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kStartsPerRound);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Setup setup;
    g_setup = &setup;
    setup.displayName = setup.display.name().toLocal8Bit();
    if (setup.displayName.isEmpty()) {
        std::fprintf(stderr, "Xvfb could not start (scripts/setup.sh installs xvfb)\n");
        return 1;
    }
    // The program folder: a copy of the template database, as an installation has it.
    QDir(setup.folder.path()).mkpath(QStringLiteral("DATA"));
    const QString database = setup.folder.filePath(QStringLiteral("DATA/KVORA.FDB"));
    if (!QFile::copy(QStringLiteral(KV_TEMPLATE_DB), database)) {
        std::fprintf(stderr, "the template database could not be copied\n");
        return 1;
    }
    QFile(database).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    setup.x = xcb_connect(setup.displayName.constData(), nullptr);
    if (xcb_connection_has_error(setup.x)) {
        std::fprintf(stderr, "no connection to the display\n");
        return 1;
    }
    setup.root = xcb_setup_roots_iterator(xcb_get_setup(setup.x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(setup.x, setup.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(setup.x);

    registerRounds();
    MeanReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    xcb_disconnect(setup.x);

    const double floor = reporter.mean("TrivialQtWindow");
    for (const char *name : {"Kvora", "Halvik"}) {
        const double t = reporter.mean(name);
        if (floor > 0 && t > 0)
            std::printf("%s first window %.0f ms / trivial Qt window %.0f ms: %.2f (limit 1.50)\n", name, t, floor, t / floor);
    }
    return 0;
}
