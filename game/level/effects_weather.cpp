// The weather object: a particle effect of falling flakes on a sub-object of its engine (the
// speed streaks of level 31 instead).
#include "game/level/effects.h"

#include <cstddef>
#include <cstring>

#include "game/load/dbase.h"
#include "game/level/effects_local.h"
#include "game/shell/gameinfo.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "render/layer/navigate.h"
#include "render/layer/draw.h"
#include "render/layer/mapscene.h"
#include "render/textures/textureset.h"

const FxDef WeatherFxDef = {WEATHER_PARTICLES, WEATHER_PARTICLES * (int32_t)sizeof(WeatherParticle), PlotSparks,
                            PlotFallParticles};

namespace {

// The sprite's texture record, by its byte place in the records of the texture set.
struct SpriteSource {
    int16_t level;     // -1: any other level
    int32_t entry;     // -1: the map scene's own entry
    uint32_t at;
};
const SpriteSource WeatherSprites[] = {
    {34, -1, 8040}, {29, -1, 1840}, {19, -1, 1240}, {-1, 141, 2000},
};

// The six texture words of a record: the image and palette references and the four corners.
constexpr size_t TEXTURE_WORDS_AT = offsetof(TextureRecord, image_id);
static_assert(offsetof(TextureRecord, uv) + sizeof(TextureRecord::uv) - TEXTURE_WORDS_AT ==
                  sizeof(WeatherColours::texture),
              "six texture words");

const TextureRecord *weather_sprite()
{
    const SpriteSource *s = WeatherSprites;
    while (s->level >= 0 && s->level != GameInfoState.LevelNumber)
        s++;
    DbaseEntry *entry = s->entry >= 0 ? &HeroModelBank[s->entry] : MapScene ? MapScene->entry : nullptr;
    return dbase_texture_ptr(entry, s->at / sizeof(TextureRecord));
}

int16_t sway(int16_t base_x, int32_t phase)
{
    return (int16_t)(base_x + (sin_cos_table[phase & 0xFFF].sine >> 3));
}

// The levels whose weather object takes an effect of a mode's (weather_register_level_fx). Filled
// at start-up, before the game's data is first copied, so a restart keeps them.
struct LevelFx {
    int32_t level;
    FxDef *def;
};
constexpr int32_t LevelFxMax = 4;
OVL_GAME LevelFx LevelFxs[LevelFxMax];
OVL_GAME int32_t LevelFxCount;

FxDef *level_fx(int32_t level)
{
    for (int32_t i = 0; i < LevelFxCount; i++)
        if (LevelFxs[i].level == level)
            return LevelFxs[i].def;
    return nullptr;
}

} // namespace

void weather_register_level_fx(int32_t level, FxDef *def)
{
    for (int32_t i = 0; i < LevelFxCount; i++)
        if (LevelFxs[i].level == level) {
            LevelFxs[i].def = def;
            return;
        }
    if (LevelFxCount < LevelFxMax)
        LevelFxs[LevelFxCount++] = {level, def};
}

// The second general word is set once the object is done; the third says what it is to do:
// 0 take the weather's particles, 1 nothing (its maker gave it another effect).
void InitWeatherNas(NasObject *object)
{
    object->general[1].l = 0;
    object->general[2].l = 0;
    SubObject *sub = fx_first_sub(object);
    if (!sub)
        return;
    sub->flags = 0x20008000;
    if (FxDef *def = level_fx(GameInfoState.LevelNumber))
        fx_alloc_buffers(def, sub);
}

void PlotWeatherNas(NasObject *object)
{
    if (object->general[1].l)
        return;
    if (object->general[2].l == 0) {
        if (SubObject *sub = fx_first_sub(object))
            fx_alloc_buffers(&WeatherFxDef, sub);
        object->general[1].l = 1;
    } else if (object->general[2].l == 1) {
        object->general[1].l = 1;
    }
}

void PlotSparks(SubObject *sub)
{
    WeatherParticle *p = (WeatherParticle *)sub->fx_slot[0];
    WeatherColours *c = (WeatherColours *)sub->fx_slot[1];
    if (!p || !c)
        return;
    for (int32_t i = 0; i < WEATHER_PARTICLES; i++, p++) {
        std::memset(p, 0, sizeof *p);
        int32_t r = Random(8192);
        p->base_x = (int16_t)(r - Random(8192));
        r = Random(8192);
        p->z = (int16_t)(r - Random(8192));
        p->y = (int16_t)-Random(7000);
        p->phase = Random(4095);
        p->x = sway(p->base_x, p->phase);
        p->y1 = (int16_t)(p->y + 64);
        p->x1 = (int16_t)(p->x + 64);
    }
    std::memset(c, 0, sizeof *c);
    if (const TextureRecord *t = weather_sprite())
        std::memcpy(c->texture, (const uint8_t *)t + TEXTURE_WORDS_AT, sizeof c->texture);
}

// Each draw moves every particle down and along its sway; one that has fallen past 2048
// starts again high above with a new place and phase. The quad keeps its 64-unit size.
void PlotFallParticles(SubObject *sub, const Matrix *matrix, uint32_t)
{
    WeatherParticle *p = (WeatherParticle *)sub->fx_slot[0];
    WeatherColours *c = (WeatherColours *)sub->fx_slot[1];
    if (!p || !c)
        return;
    view_set_rotation(matrix);
    view_set_translation(matrix);
    c->colour = calc_rgbcode(16, 16, 16);
    // The quads go to the bridge as face primitives: the one colour at every corner, the
    // sprite's ids and corner uvs from the six texture words.
    FacePrim quad = {};
    for (int32_t k = 0; k < 4; k++) {
        quad.colour[k] = c->colour;
        quad.uv[k] = c->texture[2 + k];
    }
    quad.image_id = c->texture[0];
    quad.palette_id = c->texture[1];
    for (int32_t i = 0; i < WEATHER_PARTICLES; i++, p++) {
        p->y = (int16_t)(p->y + 24);
        p->y1 = (int16_t)(p->y1 + 24);
        p->phase += 16;
        if (p->y > 2048) {
            p->y = -3500;
            p->y1 = -3436;
            p->phase = Random(4095);
            int32_t r = Random(12288);
            p->base_x = (int16_t)(r - Random(12288));
            r = Random(16384);
            p->z = (int16_t)(r - Random(4096));
        }
        p->x = sway(p->base_x, p->phase);
        p->x1 = (int16_t)(p->x + 64);
        const ShortVector corners[4] = {
            {p->x, p->y, p->z, 0}, {p->x1, p->y, p->z, 0}, {p->x, p->y1, p->z, 0}, {p->x1, p->y1, p->z, 0}};
        uint32_t xy[4];
        for (int32_t k = 0; k < 4; k++)
            project_xy(&corners[k], &xy[k]);
        draw_face_quad(0, &quad, xy);
    }
}
