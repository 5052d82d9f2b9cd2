// The modes' registry (modes.h). A mode with code of its own registers itself (its Register
// call); the modes that are still stand-ins (game/level/arenadefs.h) have only their arena rows.
#include "game/modes/modes.h"

#include "game/front/podium.h"
#include "game/level/levelload.h"
#include "game/modes/ball/ark.h"
#include "game/modes/crate/plom.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/gem/dino.h"
#include "game/modes/keg/chase.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/race/race.h"
#include "game/modes/ring/spin.h"

namespace {

struct StandinRows {
    uint16_t key;
    const PreLoadRecord *preload;
    const PrimCounts *config;
    void (*setup)();
};

const StandinRows Standins[] = {
    {262, &TANK_PREMAP, &tank_shell_info, TA_SetUp},
    {265, &POLAR_PREMAP, &polar_shell_info, POLARSetUp},
    {20, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {21, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {18, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {22, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp},
    {268, &K7Z_PREMAP, &k7z_shell_info, K7ZSetUp},
};

} // namespace

void RegisterModes()
{
    PlomRegister();
    BonkRegister();
    DinoRegister();
    ChaseRegister();
    PodiumRegister();
    RaceRegister();
    ArkRegister();
    MokkoRegister();
    SpinRegister();
    PogoRegister();
    for (const StandinRows &r : Standins)
        arena_register_mode(r.key, r.preload, r.config, r.setup);
}
