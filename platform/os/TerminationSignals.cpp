#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <vector>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kv {

namespace {

std::atomic<bool> stopRequested{false};
std::atomic<void (*)(bool)> blockedCallCanceller{nullptr};
// How long the GUI thread may leave a signal unread after the cancel before its blocked call's
// connection is closed.
constexpr int CancelGraceMs = 250;
int longWorkDepth = 0;
std::vector<std::function<void()>> &waitingForLongWork()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

void runWaiting()
{
    // Each in a turn of the loop of its own, as if it had been posted there.
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingForLongWork());
    for (auto &then : waiting)
        QTimer::singleShot(0, qApp, std::move(then));
}

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void BlockTerminationSignals()
{
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    const sigset_t set = terminationSet();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    m_quitFd = eventfd(0, EFD_CLOEXEC);
    if (m_quitFd >= 0)
        m_watcher = std::thread([this] { watch(); });
}

TerminationSignals::~TerminationSignals()
{
    if (m_watcher.joinable()) {
        const uint64_t one = 1;
        (void)!::write(m_quitFd, &one, sizeof one);
        m_watcher.join();
    }
    if (m_quitFd >= 0)
        ::close(m_quitFd);
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_fd >= 0)
        ::close(m_fd);
}

void TerminationSignals::readPending()
{
    signalfd_siginfo info;
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info)) {
        RequestStop();
        emit received(int(info.ssi_signo));
    }
}

void TerminationSignals::watch()
{
    // The signal stays in the descriptor for the GUI thread to read and report; this thread only
    // sees that one waits, marks the stop and cancels a blocked call, then looks every 50 ms
    // until the GUI thread has read it. A server does not cancel a statement while it sorts: if
    // the signal is still unread after the grace, the blocked call's connection is closed.
    pollfd signal = {m_fd, POLLIN, 0};
    pollfd quit = {m_quitFd, POLLIN, 0};
    for (;;) {
        pollfd both[2] = {signal, quit};
        if (::poll(both, 2, -1) < 0 && errno != EINTR)
            return;
        if (both[1].revents)
            return;
        if (!(both[0].revents & POLLIN))
            continue;
        RequestStop();
        auto canceller = blockedCallCanceller.load();
        if (canceller)
            canceller(false);
        int unreadMs = 0;
        do {
            quit.revents = 0;
            if (::poll(&quit, 1, 50) > 0)
                return;
            unreadMs += 50;
            if (canceller && unreadMs == CancelGraceMs)
                canceller(true);
            signal.revents = 0;
        } while (::poll(&signal, 1, 0) > 0);
    }
}

void SetBlockedCallCanceller(void (*canceller)(bool closeConnection))
{
    blockedCallCanceller.store(canceller);
}

bool StopRequested()
{
    return stopRequested.load();
}

void RequestStop()
{
    stopRequested.store(true);
}

void ClearStopRequest()
{
    stopRequested.store(false);
}

void ThrowIfStopRequested()
{
    if (StopRequested())
        throw WorkStopped();
}

LongWork::LongWork()
{
    ++longWorkDepth;
}

LongWork::~LongWork()
{
    if (--longWorkDepth == 0 && !waitingForLongWork().empty())
        runWaiting();
}

bool LongWork::Running()
{
    return longWorkDepth > 0;
}

void AfterLongWork(std::function<void()> then)
{
    waitingForLongWork().push_back(std::move(then));
    if (longWorkDepth == 0)
        runWaiting();
}

} // namespace kv
