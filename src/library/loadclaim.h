// Decides between a queued load and its withdrawal: either the load starts or it is withdrawn,
// never both. The manager and the task share it, because the pool deletes the task after its run
// and the manager cannot tell when.
#pragma once

#include <atomic>

class LoadClaim
{
public:
    // Called by the task as it starts; false when it was withdrawn and must do nothing.
    bool start() { return claim(Started); }
    // Called by the manager; false when the task has already started.
    bool withdraw() { return claim(Withdrawn); }

private:
    enum State { Waiting, Started, Withdrawn };

    bool claim(State state)
    {
        int expected = Waiting;
        return m_state.compare_exchange_strong(expected, state);
    }

    std::atomic<int> m_state{Waiting};
};
