// The release pacer (new balls, the computer players' bonus, level 14's flashes, level 15's
// laser walls, level 16's pick-ups, level 17's corner failures), the arena pieces of the map
// scene that the mode animates (launchers, post lights, goal and back doors, floor sections,
// clouds), the sky floor's tilt and its failing corners.
#include <initializer_list>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/retry.h"
#include "render/layer/navigate.h"
#include "game/modes/ball/ark.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// Runs the arena's timed events from countdowns, and animates the map scene's pieces. InitARKfloor
// sorts the scene's sub-objects into tables by a kind number; UpdateArkFloor then sets their
// frames, visibility and tilt from counters that the pacer and the objects write. ArkCrateMaster
// creates balls, pick-ups, flashes and laser walls, and starts corner failures through
// fail_corner. HandleCornerFailure moves each corner's drop, which UpdateArkFloor turns into extra
// tilt on the sky level.
OVL_MODE(arken) int16_t NVobbState = 10;
OVL_MODE(arken) int16_t ArkBotSkill;
OVL_MODE(arken) int16_t CrateMasterWordC = 180;
OVL_MODE(arken) int16_t ArkRedKickTimer = 180;
OVL_MODE(arken) int16_t ArkPickupBounce;
OVL_MODE(arken) uint16_t CrateMasterWordA, CrateMasterWordB, ArkPickupCount;
// State and Timer are the laser walls' countdown and list position; Count and Next are the same
// pair for the corner failures.
OVL_MODE(arken) int32_t CrateMasterState = 150, CrateMasterTimer, CrateMasterCount = 270, CrateMasterNext;
OVL_MODE(arken) ObjectData *ArkNVobb;
OVL_MODE(arken) EngineRecord *ArkBallSpawner;
OVL_MODE(arken) ArkPiece FloorLinks[4], ArkGoals[4], ArkDoorsA[4], ArkDoorsB[4], ArkWallObjects[4];
OVL_MODE(arken) SubObject *FloorObjectsA[10], *FloorObjectsB[10];
OVL_MODE(arken) ArkCorner ArkWalls[4];
OVL_MODE(arken) int16_t ArkLauncherTimer[4];

// Indexed by the number of balls last counted, capped at 5: no balls gives 10, three give 2, five
// or more give 0.
const int16_t CrateMasterTimes[6] = {10, 8, 4, 2, 1, 0};
// Both lists hold hero numbers, not coordinates. This one names heroes 1 to 3 and serves without
// teams; the next names just 2 and 3 and serves with teams. Hero 0 is in neither.
const int16_t CrateMasterSpotsX[18] = {1, 2, 3, 2, 3, 1, 3, 1, 2, 1, 2, 3, 2, 3, 1, 3, 1, 2};
const int16_t CrateMasterSpotsZ[18] = {2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3};

namespace {

constexpr int32_t SFX_CORNER = 1481;
// These are passed to PlaySfx, so they are sound numbers; fail_corner picks one at random.
const int16_t CornerFailFrames[4] = {1482, 1483, 1484, 1485};
// The first index is 1 on level 16 and 0 elsewhere, the second is the post.
const int32_t LightOnA[2][4] = {{8208, 8210, 8207, 8209}, {8226, 8224, 8225, 8223}};
const int32_t LightOnB[2][4] = {{8214, 8212, 8213, 8211}, {8230, 8228, 8229, 8227}};
const int32_t DoorOpenA[4] = {8204, 8204, 8206, 8205};
const int32_t DoorClosedB[4] = {8219, 8217, 8218, 8216};
const int32_t CornerWarn[4] = {8222, 8225, 8222, 8225};

// x grows by step each frame and, once past limit, jumps back to wrap. A step of 0 leaves the
// piece still.
struct Drift {
    int32_t step, wrap, limit;
};
const Drift FloorRiseCfg[8] = {{2, -14336, 16384}, {4, -14336, 14336}, {0, -4096, 4096}, {8, -14336, 14336},
                               {15, -10240, 10240}, {0, -4096, 4096}, {0, -4096, 4096}, {0, -4096, 4096}};

// A null piece is ignored here and in set_frame, since a map scene need not supply every piece the
// tables have room for.
void show_sub(SubObject *s, bool shown)
{
    if (!s)
        return;
    if (shown)
        s->flags |= SUB_VISIBLE;
    else
        s->flags &= ~SUB_VISIBLE;
}

void set_frame(SubObject *s, int32_t frame)
{
    if (s)
        s->frame = (uint16_t)frame;
}

int32_t decided() { return ark_decided(); }

// One more ball is wanted for every 300 counted frames: 0 to 299 want one, 600 want three, up to
// four on the beach and five elsewhere.
int32_t wanted_balls()
{
    const int32_t top = ark_level() == ARK_LEVEL_BEACH ? 4 : 5;
    const int32_t w = CrateMasterWordA / 300 + 1;
    return w > top ? top : w;
}

// Tops the arena up by one ball at a time. Paused frames return before CrateMasterWordA is raised,
// so pauses do not bring the next extra ball nearer.
void release_check()
{
    if (NVobbState != 0) {
        NVobbState--;
        return;
    }
    CrateMasterWordA++;
    CrateMasterWordB = (uint16_t)ark_ball_count();
    // While Vobb is up he fires the balls himself, so the pacer releases none.
    const int32_t allowed = !ArkNVobb || ArkNVobb->state == 0;
    if (allowed && CrateMasterWordB < wanted_balls()) {
        if (CrateMasterWordB <= ARK_MAX_BALLS)
            CreateNAS(4096, 4096, 4096, ARK_BALL_TYPE, NAS_CREATE_DEFAULT);
        // Spaces releases out: 30 calls just count down and the one after them checks again.
        NVobbState = 30;
    }
}

int32_t any_powerup()
{
    for (int32_t h = 0; h < 4; h++)
        if (Heroes[h].object && Heroes[h].powerup)
            return 1;
    return 0;
}

// Wraps the index to the 18 entries and treats a negative one as 0.
int32_t side_list_hero(int32_t i)
{
    const int16_t *list = ark_teams() ? CrateMasterSpotsZ : CrateMasterSpotsX;
    return list[i < 0 ? 0 : i % 18];
}

// Starts the warning state with a strong downward push. Velocity is reset but drop is not, so a
// corner still moving from an earlier failure goes on from where it is.
void fail_corner(int32_t k)
{
    ArkCorner &c = ArkWalls[k & 3];
    // The warning lasts 60 to 89 frames before the corner starts to return.
    c.timer = (int16_t)(60 + Random(30));
    c.state = 1;
    c.velocity = 0;
    c.limit = 768;
    c.push_up = 0;
    c.push_down = 160;
    c.direction = -1;
    PlaySfx(SFX_CORNER, (SfxInstance **)&ArkCornerEngine.sound_voice, nullptr, 4096, 7680, 0);
    PlaySfx(CornerFailFrames[Random(4)], nullptr, nullptr, 4096, 7680, 0);
}

} // namespace

void ArkDoorBlink(int32_t side)
{
    // After the 4-frame delay, bit 2 of the falling counter swaps the door's frame every four
    // frames: 31 to 28 shows the open one, 27 to 24 the other, and so on for four blinks.
    ArkDoorsA[side & 3].counter = 32;
    ArkDoorsA[side & 3].timer = 4;
}

// Does nothing once the round is decided, which freezes every countdown here.
void ArkCrateMaster()
{
    if (decided())
        return;
    const int32_t level = ark_level();
    if (level == ARK_LEVEL_VOBBO && PickupCounts[0] == 0) {
        // Each countdown acts in the frame it is found at 0, after the frame it reached 0 in,
        // so that what it ends (a laser wall) sees it at 0 once.
        if (CrateMasterWordC > 0) {
            CrateMasterWordC--;
        } else if (!any_powerup()) {
            Create_ArkPickup();
            // The new wait of 30 to 119 frames is set even if Create_ArkPickup found no post to
            // use.
            CrateMasterWordC = (int16_t)(30 + Random(90));
        }
    }
    // About one flash every 15 frames, at a random place.
    if (level == ARK_LEVEL_BALLS && Random(15) == 0)
        CreateNAS(Random(6144) - 3072, -128 - Random(512), 4096 + Random(2048), ARK_FLASH_TYPE, NAS_CREATE_DEFAULT);
    release_check();
    // Has to follow release_check, which refreshes the ball count; on its paused frames the last
    // count is used again.
    ArkBotSkill = CrateMasterTimes[CrateMasterWordB > 5 ? 5 : CrateMasterWordB];
    if (level == ARK_LEVEL_BEACH && ark_crystal()) {
        if (CrateMasterState > 0) {
            CrateMasterState--;
        } else {
            CrateMasterTimer = (CrateMasterTimer + 1) % 18;
            const int32_t h = side_list_hero(CrateMasterTimer);
            // Set before the wall is created, because Plot_ArkLaserWall kills the wall when it
            // finds 0 here. The wall thus stands 90 to 240 frames.
            CrateMasterState = 90 + 30 * Random(6);
            // A hero out of play gets no wall, but its turn still uses up the wait.
            if (ark_in_play(h))
                CreateNAS(h, World_floor_level, 0, ARK_LASER_WALL_TYPE, NAS_CREATE_DEFAULT);
        }
    }
    if (level == ARK_LEVEL_SKY) {
        if (ArkRedKickTimer > 0)
            ArkRedKickTimer--;
        if (CrateMasterCount > 0) {
            CrateMasterCount--;
        } else {
            CrateMasterNext = CrateMasterNext >= 17 ? 0 : CrateMasterNext + 1;
            // The list gives a hero number, and fail_corner uses it directly as the corner index.
            fail_corner(side_list_hero(CrateMasterNext));
            CrateMasterCount = 270 + 30 * Random(9);
        }
    }
}

// Clears all the piece tables first, so that a scene lacking a piece leaves null there and not a
// pointer from an earlier level.
void InitARKfloor()
{
    for (ArkPiece *set : {FloorLinks, ArkGoals, ArkDoorsA, ArkDoorsB, ArkWallObjects})
        for (int32_t i = 0; i < 4; i++)
            set[i] = {};
    for (int32_t i = 0; i < 10; i++)
        FloorObjectsA[i] = FloorObjectsB[i] = nullptr;
    if (!MapScene || !MapScene->entry || !MapScene->subs)
        return;
    const int32_t vobbo = ark_level() == ARK_LEVEL_VOBBO;
    for (int32_t n = 0; n < MapScene->sub_count; n++) {
        SubObject *s = &MapScene->subs[n];
        const uint8_t *rec = model_entry_data(MapScene->entry, s->frame);
        if (!rec)
            continue;
        // The kind is the first two bytes of the frame's model data, low byte first. Its tens
        // choose the table and its units the entry: 52 is ArkDoorsA[2].
        const int32_t kind = (int16_t)(rec[0] | rec[1] << 8), i = kind % 10;
        if (kind >= 1 && kind <= 9) {
            FloorObjectsA[kind] = s;
        } else if (kind >= 10 && kind <= 13) {
            FloorLinks[i].a = s;
            FloorLinks[i].a1 = s->frame;
            s->flags |= SUB_FIXED_DEPTH;
            s->fixed_depth = 68;
        } else if (kind >= 20 && kind <= 23) {
            ArkGoals[i].a = s;
            ArkGoals[i].a0 = s->frame;
            ArkGoals[i].a1 = LightOnA[vobbo][i];
        } else if (kind >= 30 && kind <= 33) {
            ArkGoals[i].b = s;
            ArkGoals[i].b0 = s->frame;
            ArkGoals[i].b1 = LightOnB[vobbo][i];
        } else if (kind >= 50 && kind <= 53) {
            ArkDoorsA[i].a = s;
            ArkDoorsA[i].a0 = s->frame;
            ArkDoorsA[i].a1 = DoorOpenA[i];
        } else if (kind >= 60 && kind <= 63) {
            ArkDoorsA[i].b = s;
            ArkDoorsA[i].b0 = s->frame;
            ArkDoorsA[i].b1 = DoorClosedB[i];
        } else if (kind >= 80 && kind <= 83) {
            ArkWallObjects[i].a = s;
            ArkWallObjects[i].a1 = s->frame;
            ArkWallObjects[i].b1 = CornerWarn[i];
        } else if (kind >= 90 && kind <= 93) {
            ArkDoorsB[i].a = s;
            ArkDoorsB[i].a1 = s->frame;
            // Back doors start hidden; ArkCloseSide shows one when its side closes.
            show_sub(s, false);
        } else if (kind >= 100 && kind <= 109) {
            FloorObjectsB[i] = s;
        }
    }
}

void UpdateArkFloor()
{
    const int32_t level = ark_level(), f = GameFrameCount;
    if (level == ARK_LEVEL_SKY) {
        // The two waves have different lengths, 64 and 128 frames, so the sky floor's sway repeats
        // every 128 frames.
        const int32_t s1 = table_sin((64 * f) & 0xfc0), c2 = table_cos((f & 127) * 32);
        ArkFloorTiltZ = (11 * (s1 + c2)) >> 12;
        ArkFloorTiltX = (5 * table_sin((32 * f) & 0xfe0)) >> 10;
        World_floor_level = (3 * c2) >> 7;
        for (int32_t i = 0; i < 4; i++) {
            const int32_t p = ArkWalls[i].drop;
            if (p == 0)
                continue;
            // Turns a corner's drop into an angle over a length of 2560, less a quarter turn of
            // 1024. The signs below tilt the floor towards that corner's side on both axes.
            const int32_t b = get_angle(2560, p >> 4) - 1024;
            ArkFloorTiltZ += i < 2 ? b : -b;
            ArkFloorTiltX += (i == 1 || i == 2) ? b : -b;
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        ArkPiece &l = FloorLinks[i];
        // The test also counts the timer down, so it must run for each launcher on every level; a
        // timer already at 0 is not lowered further.
        const int32_t expired = ArkLauncherTimer[i] == 0 || --ArkLauncherTimer[i] == 0;
        if (level == ARK_LEVEL_BALLS && l.a) {
            if (expired) {
                set_frame(l.a, l.a1);
                l.counter = 0;
            } else {
                l.counter++;
                // Plays the four frames after the resting one, four game frames apiece.
                set_frame(l.a, l.a1 + 1 + ((l.counter >> 2) & 3));
            }
        }
        ArkPiece &g = ArkGoals[i];
        if (g.timer > 0)
            g.timer--;
        // The levels light a post by different fields: level 16 while a pick-up stands there,
        // level 14 while its timer runs.
        const bool lit = level == ARK_LEVEL_VOBBO ? g.counter == 1 : level == ARK_LEVEL_BALLS && g.timer > 0;
        if (level == ARK_LEVEL_VOBBO || level == ARK_LEVEL_BALLS) {
            set_frame(g.a, lit ? g.a1 : g.a0);
            set_frame(g.b, lit ? g.b1 : g.b0);
        }
        ArkPiece &d = ArkDoorsA[i];
        if (d.timer > 0) {
            d.timer--;
        } else if (d.counter > 0) {
            d.counter--;
            set_frame(d.a, (d.counter & 4) ? d.a1 : d.a0);
        } else {
            set_frame(d.a, d.a0);
        }
    }
    if (level != ARK_LEVEL_SKY)
        return;
    if (ArkFloorState == 0) {
        ArkWallFlags = 0;
        for (ArkPiece &b : ArkDoorsB)
            show_sub(b.a, false);
    }
    // Every floor piece, back door and corner section gets the same angles and height, so that
    // they move as one floor.
    auto tilt = [](SubObject *s) {
        if (!s)
            return;
        s->rs.order = ROT_ZYX;
        s->rs.angles.x = (int16_t)ArkFloorTiltX;
        s->rs.angles.z = (int16_t)ArkFloorTiltZ;
        s->rs.dirty = 1;
        s->y = World_floor_level;
    };
    for (int32_t i = 1; i <= 9; i++)
        tilt(FloorObjectsA[i]);
    for (int32_t i = 0; i < 4; i++) {
        tilt(ArkDoorsB[i].a);
        tilt(ArkWallObjects[i].a);
    }
    // The drift table has eight rows, so FloorObjectsB entries 8 and 9 are not moved here.
    for (int32_t i = 0; i < 8; i++) {
        SubObject *s = FloorObjectsB[i];
        if (!s)
            continue;
        s->x += FloorRiseCfg[i].step;
        if (s->x > FloorRiseCfg[i].limit)
            s->x = FloorRiseCfg[i].wrap;
    }
}

// Moves each corner by pushes on a velocity held within limit either way. State 1 shakes the
// corner as a warning, 2 sets up the return, and 3 swings it back to level.
void HandleCornerFailure()
{
    const int32_t a = (GameFrameCount >> 1) & 7;
    for (int32_t i = 0; i < 4; i++) {
        ArkCorner &c = ArkWalls[i];
        SubObject *s = ArkWallObjects[i].a;
        if (c.timer > 0)
            c.timer--;
        switch (c.state) {
        case 1:
            set_frame(s, ArkWallObjects[i].b1 + a);
            if (c.timer == 0)
                c.state = 2;
            if (c.direction == -1) {
                // Rising, nothing pushes down (as the returning state switches its pushes):
                // left at 160 under the 96 up, the section would sink to the warning's end.
                if (c.drop <= -5377) {
                    c.direction = 0;
                    c.push_up = 96;
                    c.push_down = 0;
                }
            } else {
                // Once the section is really rising, the strong push that stopped its fall is cut
                // to a gentle one.
                if (c.velocity > 0)
                    c.push_up = 16;
                if (c.drop >= -4863) {
                    c.direction = -1;
                    c.push_up = 0;
                    c.push_down = 64;
                }
            }
            break;
        case 2:
            c.limit = 768;
            c.push_up = 4;
            c.push_down = 0;
            c.direction = 0;
            c.state = 3;
            set_frame(s, ArkWallObjects[i].a1);
            break;
        case 3:
            // A swing about level: the push grows by 2 a frame until drop crosses 0, then reverses
            // with half the speed limit.
            if (c.direction == 0) {
                c.push_up += 2;
                if (c.drop > 0) {
                    c.push_down = c.push_up;
                    c.push_up = 0;
                    c.direction = -1;
                    c.limit /= 2;
                }
            } else {
                c.push_down += 2;
                if (c.drop < 0) {
                    // Tested on the downward crossings alone. From 768 the limit goes 384, 192,
                    // 96, 48, 24, and the sixth crossing finds 24 and stops.
                    if (c.limit < 65) {
                        // All four are cleared so that the sum below leaves the corner exactly at
                        // 0, which UpdateArkFloor takes as no extra tilt.
                        c.drop = c.velocity = c.push_up = c.push_down = 0;
                        c.state = 0;
                        break;
                    }
                    c.push_up = c.push_down;
                    c.push_down = 0;
                    c.direction = 0;
                    c.limit /= 2;
                }
            }
            break;
        default:
            break;
        }
        int32_t v = c.velocity + c.push_up - c.push_down;
        c.velocity = v < -c.limit ? -c.limit : v > c.limit ? c.limit : v;
        c.drop += c.velocity;
    }
}
