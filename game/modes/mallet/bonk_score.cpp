// The mallet mode's scoring and power-ups: the points of a stool hit (more for a special and
// while it wobbles; taken off instead in the relic challenge), the power-up a smashed crate
// gives, and the power-up icon over the hero's head.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/load/dbase.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/mode_relic.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/mallet/mallet_premap.inc"

// Turns hits on stools and crates into points, sounds and power-ups, and keeps each hero's icon in
// step with what he holds. A hit ends by writing BONK_SMASHED into the target, whose own Plot
// routine then hides it and moves it on. The power-up itself lives in BonkSlots, while the icon
// engine only shows it. BonkHero_ExtraEffects runs as a hero hook, moves the icon and ends the
// speed power-up through BonkHidePowerup. In spite of its name, BonkPowerupTimes holds height
// offsets for that icon, one per character.
const int16_t BonkPowerupTimes[9] = {768, 576, 640, 512, 608, 640, 704, 832, 768};
const int16_t BonkShockwaveSfx[4] = {1839, 1840, 1841, 1842};
const int16_t BonkBackswingSfx[4] = {1817, 1818, 1819, 1820};
const int16_t BonkSwingSfx[4] = {1825, 1826, 1827, 1828};
const int16_t BonkSwingHitSfx[4] = {1808, 1809, 1810, 1811};
const int16_t BonkTargetSfx[4] = {1821, 1822, 1823, 1824};

namespace {

constexpr int32_t SFX_SPECIAL_HIT = 1835, SFX_SHOCKWAVE_POWERUP = 1838, SFX_SPEED_POWERUP = 1052;
constexpr int32_t ICON_TURN = 56;

bool hero_index(int32_t hero) { return hero >= 0 && hero < 4; }

void play_at(int32_t sound, const EngineRecord *e)
{
    // Without an engine the sound is played with no position.
    PlaySfx(sound, nullptr, e ? &e->position : nullptr, 4096, 7680, 0);
}

} // namespace

int32_t BonkStoolPoints(const NasObject *stool)
{
    const int32_t special = bonk_stool_special(stool);
    switch (bonk_stool_state(stool)) {
    case BONK_UP:
        return special ? 10 : 2;
    case BONK_WOBBLE_1:
        return special ? 15 : 3;
    case BONK_WOBBLE_2:
        return special ? 20 : 5;
    // A stool that is hidden, rising, smashed or bursting is worth nothing, which BonkScoreStool
    // takes as no hit.
    default:
        return 0;
    }
}

void BonkScoreStool(int32_t hero, NasObject *stool)
{
    const int32_t points = BonkStoolPoints(stool);
    if (!hero_index(hero) || points == 0)
        return;
    HeroSlot &h = Heroes[hero];
    const EngineRecord *at = stool->first_engine;
    if (at)
        CreateFloatyScore(at->position.x, at->position.y, at->position.z, points, 0);
    play_at(BonkTargetSfx[hero], h.model_engine);
    if (bonk_stool_special(stool))
        play_at(SFX_SPECIAL_HIT, h.model_engine);
    // The relic challenge takes the same amount off, so a special hit while standing costs 10.
    if (bonk_relic())
        mode_take_points(hero, points);
    else
        h.score = (int16_t)(h.score + points);
    // Written last, because the points depend on the old state. A second hit in the same step then
    // finds 0 points and is ignored.
    bonk_state(stool) = BONK_SMASHED;
}

void BonkGivePowerup(int32_t hero, int32_t kind)
{
    if (!hero_index(hero))
        return;
    BonkSlot &s = BonkSlots[hero];
    EngineRecord *icon = hero_icon_engine(Heroes[hero]);
    SubObject *sub = icon ? icon->first_sub : nullptr;
    // Replaces whatever the hero held. A running speed power-up stops counting when a shockwave
    // takes its place.
    s.powerup = kind;
    if (kind == BONK_POWERUP_SHOCKWAVE) {
        if (sub) {
            sub->model = &HeroModelBank[BonkIconEntry];
            sub->frame = BonkShockIconFrame;
        }
        play_at(SFX_SHOCKWAVE_POWERUP, Heroes[hero].model_engine);
    } else {
        if (sub) {
            sub->model = &HeroModelBank[BonkPropEntry];
            sub->frame = BonkSpeedIconFrame;
        }
        play_at(SFX_SPEED_POWERUP, Heroes[hero].model_engine);
        // A second speed crate restarts the full time and does not add to what is left.
        s.speed_left = BONK_SPEED_FRAMES;
    }
    if (icon)
        icon->flags |= ENG_VISIBLE;
}

void BonkSmashCrate(int32_t hero, NasObject *crate)
{
    if (!hero_index(hero) || !crate || !bonk_stool_risen(crate))
        return;
    BonkGivePowerup(hero, Random(2) ? BONK_POWERUP_SHOCKWAVE : BONK_POWERUP_SPEED);
    play_at(BonkObjectSfx[Random(4)], Heroes[hero].model_engine);
    bonk_state(crate) = BONK_SMASHED;
}

void BonkHidePowerup(int32_t hero)
{
    if (!hero_index(hero))
        return;
    if (EngineRecord *icon = hero_icon_engine(Heroes[hero]))
        icon->flags &= ~ENG_VISIBLE;
    BonkSlots[hero].powerup = BONK_POWERUP_NONE;
}

void BonkHero_ExtraEffects(int32_t hero)
{
    if (!hero_index(hero))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *icon = hero_icon_engine(h);
    if (icon && h.model_engine) {
        // The offset table has nine rows, so a higher character number uses row 0.
        const int32_t c = h.character <= 8 ? h.character : 0;
        icon->position = {h.model_engine->position.x, h.model_engine->position.y - BonkPowerupTimes[c],
                          h.model_engine->position.z};
        // The mask wraps the angle at 4096, one full turn, which takes about 73 calls at 56 each.
        icon->rs.angles.y = (int16_t)((icon->rs.angles.y + ICON_TURN) & 0xFFF);
        icon->rs.dirty = 1;
    }
    BonkSlot &s = BonkSlots[hero];
    // The count is lowered only while speed is held, and the call that brings it to 0 removes the
    // power-up.
    if (s.powerup == BONK_POWERUP_SPEED && --s.speed_left <= 0)
        BonkHidePowerup(hero);
}
