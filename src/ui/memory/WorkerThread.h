// A thread of the window's own for work that must not hold up typing. Jobs run one at a time in
// the order posted; a job hands its result back to the window's thread itself (a queued call), so
// nothing here waits on that thread and waiting for this one never deadlocks.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class WorkerThread {
public:
    WorkerThread();
    // Drops the jobs waiting and waits for the one running.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(std::function<void()> job);
    // Drops the jobs not started yet.
    void DropPending();
    // Returns once no job runs and none waits: then the job's data may go.
    void WaitIdle();

private:
    void Run();

    std::mutex fMutex;
    std::condition_variable fWake;
    std::condition_variable fIdle;
    std::deque<std::function<void()>> fJobs;
    bool fBusy = false;
    bool fStopping = false;
    std::thread fThread;
};
