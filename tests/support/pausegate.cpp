/*
 * Hooks into the platform's pause so that the worker runs pause() instead of sleeping, while the
 * test thread counts, holds and releases it.
 */
#include "pausegate.h"

#include "pause.h"

#include <QTest>

#include <chrono>

PauseGate::PauseGate()
{
    Platform::setPauseHook([this](int) { pause(); });
}

PauseGate::~PauseGate()
{
    // The order matters: pause numbers start at 1, so 0 stops further holds, release() then frees
    // a worker held now, and only after that does the hook go.
    holdAt(0);
    release();
    Platform::setPauseHook({});
}

int PauseGate::count() const
{
    return pauses;
}

void PauseGate::holdAt(int n)
{
    holdAtPause = n;
}

int PauseGate::heldAt() const
{
    return held;
}

bool PauseGate::waitUntilHeldAt(int n, int timeout) const
{
    return QTest::qWaitFor([&] { return held == n; }, timeout);
}

void PauseGate::release()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++generation;
    released.notify_all();
}

void PauseGate::pause()
{
    const int number = ++pauses;
    if (number != holdAtPause)
        return;
    std::unique_lock<std::mutex> lock(mutex);
    // The wait ends only on a release() after this point; earlier ones and spurious wake-ups do
    // not count. As the mutex is held until the wait begins, a test that sees held set cannot
    // release too early.
    const int entered = generation;
    held = number;
    // A test that fails before releasing must not hang the worker for ever.
    released.wait_for(lock, std::chrono::seconds(60), [&] { return generation != entered; });
    held = 0;
}
