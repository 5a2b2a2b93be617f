#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <vector>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kv {

namespace {

std::atomic<bool> stopRequested{false};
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
}

TerminationSignals::~TerminationSignals()
{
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
