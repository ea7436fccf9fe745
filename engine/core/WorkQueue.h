// One worker thread that runs queued jobs in the order they were pushed, off the main thread.
//
// Contract:
// - The thread starts with the first job. Jobs run one at a time, outside the queue's lock.
// - waitIdle() blocks until every job pushed so far has run.
// - Destruction stops the thread after the job it is running (jobs still queued are dropped)
//   and joins it; an owner declares its queue last, so the thread is gone before the rest of
//   the owner.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

template <typename Job>
class WorkQueue {
public:
    explicit WorkQueue(std::function<void(Job&&)> run) : _run(std::move(run)) {}
    ~WorkQueue() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void push(Job job) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _jobs.push_back(std::move(job));
            if (!_thread.joinable()) _thread = std::thread([this] { work(); });
        }
        _wake.notify_one();
    }

    void waitIdle() {
        std::unique_lock<std::mutex> lock(_mutex);
        _idle.wait(lock, [this] { return _jobs.empty() && _busy == 0; });
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_stop) return;
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            ++_busy;
            lock.unlock();

            _run(std::move(job));

            lock.lock();
            --_busy;
            if (_jobs.empty() && _busy == 0) _idle.notify_all();
        }
    }

    std::function<void(Job&&)> _run;
    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    int _busy = 0;  // jobs taken but not yet run to their end
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
