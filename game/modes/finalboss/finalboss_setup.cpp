// The final boss fight's entries in the arena definitions: its pre-load record, its primitive
// pool sizes and its set-up, which gives the level camera the fight's follow.
//
// The mode's asset entries, level records and pool sizes are the disc's data and not known
// here: a stand-in record (game/level/arenadefs.h) until the mode's code comes.
#include "game/camera/camera.h"
#include "game/level/arenadefs.h"
#include "game/modes/finalboss/k7z_camera.h"

ZP_MODE_STANDIN_RECORDS(K7Z_PREMAP, k7z_shell_info, 2, 1);

static void k7z_follow(CameraRecord *camera, int32_t)
{
    K7ZCameraFollow(camera);
}

void K7ZSetUp()
{
    CameraFollows.final_boss = k7z_follow;
}
