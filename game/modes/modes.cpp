// The modes' registry (modes.h). A mode with code of its own registers itself (its Register
// call); the modes that are still stand-ins (game/level/arenadefs.h) have only their arena rows.
#include "game/modes/modes.h"

#include "game/front/podium/podium.h"
#include "game/level/levelload.h"
#include "game/modes/ball/ark.h"
#include "game/modes/crate/plom.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/gem/dino.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/keg/chase.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/race/race.h"
#include "game/modes/ring/spin.h"
#include "game/modes/tank/tank.h"

namespace {

struct StandinRows {
    uint16_t key;
    const PreLoadRecord *preload;
    const PrimCounts *config;
    void (*setup)();
};

const StandinRows Standins[] = {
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
    TankRegister();
    PolarRegister();
    K7ZRegister();
    for (const StandinRows &r : Standins)
        arena_register_mode(r.key, r.preload, r.config, r.setup);
}
