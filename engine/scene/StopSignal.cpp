/*
 * Turns SIGTERM and SIGINT into a flag that World::Tick reads after its frame, and wakes a waiting
 * thread. The handler only stores the number and posts a semaphore; the Waker's thread waits on it
 * and runs the callback, which a signal handler may not do freely.
 */
#include "engine/scene/StopSignal.h"

#include <semaphore.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

namespace engine {
namespace {

volatile std::sig_atomic_t gCaught = 0;
// Posted by the signal handler (a semaphore is what a handler may safely post).
std::atomic<sem_t*> gSignalled{nullptr};

void OnStopSignal(int signal) {
    gCaught = signal;
    if (sem_t* signalled = gSignalled.load()) sem_post(signalled);
}

#ifndef __EMSCRIPTEN__
class Waker {
public:
    Waker() {
        sem_init(&signalled_, 0, 0);
        thread_ = std::thread([this] { Run(); });
        gSignalled.store(&signalled_);
    }
    ~Waker() {
        // The handler loses the pointer first; then the thread is told to stop and posted awake,
        // so that join returns before the semaphore is destroyed.
        gSignalled.store(nullptr);
        stopping_.store(true);
        sem_post(&signalled_);
        thread_.join();
        sem_destroy(&signalled_);
    }
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

    void Set(std::function<void()> wake) {
        std::lock_guard lock(mutex_);
        wake_ = std::move(wake);
    }

private:
    void Run() {
        for (;;) {
            while (sem_wait(&signalled_) != 0 && errno == EINTR) {
            }
            if (stopping_.load()) return;
            // The callback runs under this lock, so calling WakeOnStopSignal from inside it would
            // deadlock.
            std::lock_guard lock(mutex_);
            if (wake_) wake_();
        }
    }

    sem_t signalled_{};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::function<void()> wake_;
    std::thread thread_;
};
#endif

}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action once a signal is caught, so the same signal again
    // ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignalCaught() { return gCaught; }

void ClearStopSignal() { gCaught = 0; }

void WakeOnStopSignal(std::function<void()> wake) {
#ifdef __EMSCRIPTEN__
    (void)wake;  // a page gets no signals
#else
    static Waker waker;
    waker.Set(std::move(wake));
#endif
}

}  // namespace engine
