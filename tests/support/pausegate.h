#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

// Counts the workers' one-second pauses instead of sleeping them, and can
// hold the worker thread at one pause so a test sees the window mid-run.
class PauseGate
{
public:
    PauseGate();
    ~PauseGate();

    int count() const;
    // The n-th pause (from 1) blocks until release().
    void holdAt(int n);
    // The number of the pause the worker is held at, 0 while it runs.
    int heldAt() const;
    bool waitUntilHeldAt(int n, int timeout = 20000) const;
    void release();

private:
    void pause();

    std::atomic<int> pauses { 0 };
    std::atomic<int> holdAtPause { 0 };
    std::atomic<int> held { 0 };
    std::mutex mutex;
    std::condition_variable released;
    int generation = 0;
};
