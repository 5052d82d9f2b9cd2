// The flight's drawing: its render hook (the scene as usual, then the flight's own fixed view
// for the scene marks) and the speed streaks, 128 points rushing at the viewer from the depth
// of the view, drawn as lines once the boss has met its end (and spinning then).
#include "game/camera/camera.h"
#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "render/layer/navigate.h"
#include "game/modes/finalboss/k7z.h"
#include "game/level/effects.h"
#include "game/shell/process.h"
#include "render/layer/draw.h"
#include "render/layer/mapscene.h"
#include "render/layer/view.h"

OVL_MODE(k7z) CameraRecord QXVCamera;
// 128 streaks of 24 bytes, which the weather object takes on the level. Its callbacks are filled
// in at start-up, before the game's data is first copied (game/core/ovlsection.h), so a restart
// keeps them.
OVL_GAME static FxDef QXVSparkFxDef = {128, 128 * 24, nullptr, nullptr};
OVL_MODE(k7z) int32_t QXVSparkScale;
OVL_MODE(k7z) ShortVector QXVSparkAngles;
OVL_MODE(k7z) Matrix QXVSparkMatrix;

namespace {

constexpr int32_t DEEP = 16384;

void place(QXVSpark *p)
{
    const int32_t x = Random(8192);
    p->x = x - Random(8192);
    const int32_t y = Random(4096);
    p->y = y - Random(4096);
    p->x1 = p->x + 64;
    p->y1 = p->y + 64;
}

uint32_t grey(int32_t level) { return (uint32_t)level * 0x010101u; }

} // namespace

void QXVInitSparks(SubObject *sub)
{
    QXVSparkScale = QXVSparkAlpha = 256;
    QXVSpark *p = (QXVSpark *)sub->fx_slot[0];
    for (int32_t i = 0; p && i < QXV_SPARKS; i++, p++) {
        place(p);
        p->z = Random(DEEP);
    }
}

int32_t qxv_spark_scale_step(int32_t scale, int32_t alpha)
{
    if (scale < alpha)
        return scale + 32 > alpha ? alpha : scale + 32;
    if (scale > alpha)
        return scale - 32 < alpha ? alpha : scale - 32;
    return scale;
}

int32_t qxv_spark_grey(int32_t z, int32_t fade) { return fade ? 0 : (-(z >> 6)) & 255; }

void QXVDrawSparks(SubObject *sub, const Matrix *, uint32_t)
{
    QXVSpark *p = (QXVSpark *)sub->fx_slot[0];
    if (!p)
        return;
    QXVSparkScale = qxv_spark_scale_step(QXVSparkScale, QXVSparkAlpha);
    if (QXVSparkAlpha > 1023) {
        QXVSparkAngles.x = QXVSparkAngles.y = 0;
        QXVSparkAngles.z = (int16_t)((QXVSparkAngles.z + 16) & 0xfff);
    }
    matrix_rotation_xyz(&QXVSparkAngles, &QXVSparkMatrix);
    const int32_t centre_x = CentreX, centre_y = CentreY;
    const LongVector none = {0, 0, 0};
    view_set_rotation(&QXVSparkMatrix);
    view_set_translation_vector(&none);
    view_set_centre(screen_width() / 2, 120);
    const int32_t key = RenderState.first_key + RenderState.key_count_1 - 4;
    const bool moving = qxv_level_running();
    for (int32_t i = 0; i < QXV_SPARKS; i++, p++) {
        const ShortVector from = {(int16_t)p->x, (int16_t)p->y, (int16_t)p->z, 0};
        uint32_t a;
        project_xy(&from, &a);
        if (moving)
            p->z -= QXVSparkScale;
        if (p->z < 0) {
            place(p);
            p->z = DEEP;
            continue;
        }
        const uint32_t colour = grey(qxv_spark_grey(p->z, RenderState.fade));
        if (QXVSparkAlpha < 768) {
            // A dot: one pixel along (x is the packed word's low half).
            const uint32_t dot = (a & 0xffff0000u) | ((a + 1) & 0xffffu);
            draw_line(key, a, dot, colour, colour);
            continue;
        }
        const ShortVector to = {(int16_t)p->x, (int16_t)p->y, (int16_t)p->z, 0};
        uint32_t b;
        project_xy(&to, &b);
        draw_line(key, a, b, 0, colour);
    }
    CentreX = centre_x;
    CentreY = centre_y;
}

void QXVInitCamera()
{
    QXVCamera = {};
    QXVCamera.rs.scale = {4096, 4096, 4096};
    QXVCamera.projection = 320;
    QXVCamera.rs.scale_on = 1;
    QXVCamera.rs.dirty = 1;
    RenderGameScene();
    gfx_set_viewport(&GameViewport, &QXVCamera);
    RenderState.fade = ScreenFade.level;
    DrawSceneMarks();
}

void qxv_register_drawing()
{
    QXVSparkFxDef.init = QXVInitSparks;
    QXVSparkFxDef.draw = QXVDrawSparks;
    weather_register_level_fx(K7Z_LEVEL, &QXVSparkFxDef);
}
