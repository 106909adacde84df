#pragma once

#include "ini/PlatformFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

// How the reads of a settings file go, for tests and fuzzers: in short
// pieces, interrupted, or failing part-way. A ScopedReadPlan puts it in
// place through the platform file's test seam for its own lifetime.
struct ReadPlan {
    std::size_t piece = 0;  // at most this many bytes a call; 0: as many as asked
    bool interruptEveryOther = false;
    // Reads fail once this many bytes have been read, and from then on.
    std::size_t failAfter = std::numeric_limits<std::size_t>::max();
};

class ScopedReadPlan {
public:
    explicit ScopedReadPlan(const ReadPlan& plan)
    {
        Plan() = plan;
        Done() = 0;
        Calls() = 0;
        SetPlatformReadForTesting(&Read);
    }
    ~ScopedReadPlan() { SetPlatformReadForTesting(nullptr); }
    ScopedReadPlan(const ScopedReadPlan&) = delete;
    ScopedReadPlan& operator=(const ScopedReadPlan&) = delete;

    // Bytes read so far under this plan.
    static std::size_t BytesRead() { return Done(); }

private:
    static ReadPlan& Plan()
    {
        static ReadPlan plan;
        return plan;
    }
    static std::size_t& Done()
    {
        static std::size_t done = 0;
        return done;
    }
    static std::size_t& Calls()
    {
        static std::size_t calls = 0;
        return calls;
    }

    static PlatformReadResult Read(std::intptr_t handle, char* buffer, std::size_t size)
    {
        const ReadPlan& plan = Plan();
        if (plan.interruptEveryOther && Calls()++ % 2 == 0)
            return {PlatformReadResult::Status::Interrupted, 0};
        if (Done() >= plan.failAfter)
            return {PlatformReadResult::Status::Failed, 0};
        std::size_t wanted = std::min(size, plan.failAfter - Done());
        if (plan.piece != 0)
            wanted = std::min(wanted, plan.piece);
        const PlatformReadResult result = PlatformSystemRead(handle, buffer, wanted);
        Done() += result.bytes;
        return result;
    }
};
