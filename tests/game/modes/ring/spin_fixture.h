// A ring level for the ring's tests: loaded from the test archive (leveltest::ModeLevel), and
// at the end the ring overlay's data put back to its first image, as the next load of the mode
// would (the heroes' pre-move rewrites the run speeds' third column every frame, and tests
// without a level read the first image).
#pragma once
#include <cstring>

#include "game/level_fixture.h"
#include "game/modes/ring/spin.h"
#include "pc/overlays.h"

namespace spintest {

inline void restore_ring_overlay()
{
    const uint8_t *mark = (const uint8_t *)SpinRunSpeeds;
    for (OverlaySection &s : Overlays)
        if (s.pristine && s.begin && mark >= s.begin && mark < s.end)
            std::memcpy(s.begin, s.pristine, (size_t)(s.end - s.begin));
}

struct SpinLevel : leveltest::ModeLevel {
    void TearDown() override
    {
        ModeLevel::TearDown();
        restore_ring_overlay();
    }
};

} // namespace spintest
