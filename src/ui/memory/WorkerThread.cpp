#include "ui/memory/WorkerThread.h"

WorkerThread::WorkerThread()
    : fThread([this] { Run(); })
{
}

WorkerThread::~WorkerThread()
{
    {
        const std::lock_guard lock(fMutex);
        fJobs.clear();
        fStopping = true;
    }
    fWake.notify_all();
    fThread.join();
}

void WorkerThread::Post(std::function<void()> job)
{
    {
        const std::lock_guard lock(fMutex);
        fJobs.push_back(std::move(job));
    }
    fWake.notify_all();
}

void WorkerThread::DropPending()
{
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(fMutex);
        dropped.swap(fJobs);
    }
    // A job's captures may be large: they go outside the lock.
    fIdle.notify_all();
}

void WorkerThread::WaitIdle()
{
    std::unique_lock lock(fMutex);
    fIdle.wait(lock, [this] { return !fBusy && fJobs.empty(); });
}

void WorkerThread::Run()
{
    std::unique_lock lock(fMutex);
    for (;;) {
        fWake.wait(lock, [this] { return fStopping || !fJobs.empty(); });
        if (fStopping)
            return;
        std::function<void()> job = std::move(fJobs.front());
        fJobs.pop_front();
        fBusy = true;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // A job reports its own errors; whatever still escapes ends that job, not the program.
        }
        // Its captures go before the thread counts as idle: they may hold what the waiter frees.
        job = nullptr;
        lock.lock();
        fBusy = false;
        fIdle.notify_all();
    }
}
