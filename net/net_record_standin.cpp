// Stand-ins for the record and the replay while they aren't in this build: no step line is
// kept and a replay has no steps. Weak, so the record's own definitions take their place.
#include "net/net_local.h"

__attribute__((weak)) int32_t ReplayPlayers;

__attribute__((weak)) void net_record_step(int32_t, const uint8_t *)
{
}

__attribute__((weak)) void net_record_close()
{
}

__attribute__((weak)) void net_replay_step(int32_t *next, uint8_t *now)
{
    (void)now;
    say("the record ends at step %d", (int)*next);
    NetEnd.finish(0);
}
