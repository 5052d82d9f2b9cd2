// The ring round's set-up under the crystal challenge queues every mesh animation of the angel
// model its level record loads (entry 26), which the knocked-out heroes become.
#include <gtest/gtest.h>

#include "game/core/span.h"
#include "game/level_fixture.h"
#include "game/load/dbase.h"
#include "game/load/dbase_local.h"
#include "game/modes/ring/spin.h"

namespace {

using SpinInit = leveltest::ModeLevel;

// The rows of entry 26's model that have a chunk queued or loaded, and how many rows it has.
int32_t queued_angel_rows(int32_t *rows)
{
    DbaseEntry *angel = &HeroModelBank[26];
    *rows = 0;
    MeshAnimRow *row = angel->model ? dbase_anim_rows(block_span(angel->model), rows) : nullptr;
    int32_t queued = 0;
    for (int32_t i = 0; row && i < *rows; i++)
        queued += dbase_row_node(&row[i]) != nullptr;
    return queued;
}

TEST_F(SpinInit, TheCrystalChallengeQueuesTheAngelsAnimations)
{
    load(SPIN_LEVEL, 0x80);
    int32_t rows = 0;
    queued_angel_rows(&rows);
    ASSERT_GT(rows, 0) << "the crystal round's angel model has no mesh animations";
    DbaseEntry *angel = &HeroModelBank[26];
    dbase_release_all_mesh_anims(angel);
    ASSERT_EQ(queued_angel_rows(&rows), 0) << "released rows kept their chunks";
    InitialiseSPIN();
    const int32_t queued = queued_angel_rows(&rows);
    EXPECT_EQ(queued, rows) << "expected all " << rows << " of the angel's animations queued, got " << queued;
}

} // namespace
