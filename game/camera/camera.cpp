// Cameras: their records and views, easing, and the level camera's modes.
// The framing of the heroes is in camera_frame.cpp.
//
// Everything here is the console game's integer arithmetic, rounding and all:
// the camera decides where every point lands on the screen, and online peers
// compare the state that follows from it.
#include "game/camera/camera.h"

#include <cstring>

#include "game/shell/combo.h"
#include "game/shell/gameinfo.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/core/gameframes.h"
#include "game/shell/shell.h"
#include "render/layer/mapscene.h"
#include "render/layer/view.h"

OVL_GAME CameraRecord MainCamera;
OVL_GAME CameraRecord MainGfxCamera;
OVL_GAME CameraRecord HudCamera;
OVL_GAME uint16_t CameraMode;
OVL_GAME CameraFollowsRecord CameraFollows;
OVL_GAME const int32_t *CamEaseOverride;
OVL_GAME int32_t cam_ramp_overide_count;

const int32_t CameraEase[CAMERA_EASE_RATES] = {2, 2, 2, 2, 2, 1, 4, 4, 4};

void cam_init(CameraRecord *camera)
{
    memset(camera, 0, sizeof *camera);
    camera->rs.scale = {4096, 4096, 4096};
    camera->rs.scale_on = 1;
    camera->rs.order = ROT_XYZ;
    camera->projection = 320;
    cam_ramp_overide_count = 0;
}

void cam_set_projection(CameraRecord *camera, const CameraWindow *screen)
{
    int32_t vertical = screen->height * 4096 / 480;
    if (VideoMode == 1)
        vertical = vertical * 248 / 240;
    if (camera->flip)
        vertical = -vertical;
    // The aspect is 4:3 or 16:9 (screen_aspect is never anything else).
    int32_t horizontal = screen_aspect[1] * 4096 / screen_aspect[0] * screen->width / 480;
    camera->rs.scale = {horizontal, vertical, 4096};
    Matrix *s = &camera->scale_matrix;
    memset(s, 0, sizeof *s);
    s->m[0][0] = (int16_t)horizontal;
    s->m[1][1] = (int16_t)vertical;
    s->m[2][2] = 4096;
}

void cam_build_view(CameraRecord *camera, const CameraWindow *screen)
{
    if (camera->shake_count != 0)
        camera->shake_count--;
    cam_set_projection(camera, screen);
    RotScale *rs = &camera->rs;
    matrix_rotation_xyz(&rs->angles, &rs->matrix);
    if (rs->scale_on)
        matrix_scale(&rs->matrix, &rs->scale);
    rs->matrix.t[0] = wrap_mul(rs->scale.x, camera->view_x) >> 12;
    rs->matrix.t[1] = wrap_mul(rs->scale.y, camera->view_y) >> 12;
    rs->matrix.t[2] = camera->distance;
}

void cam_ramp_override(const int32_t *rates, int32_t count)
{
    CamEaseOverride = rates;
    cam_ramp_overide_count = count;
}

int32_t angle_diff(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)wrap_add(wrap_sub(b, a), 2047) & 0xFFF) - 2047;
}

// A divisor of 0 would divide by zero; it moves its field all the way, as 1 does.
static int32_t rate_of(const int32_t *rates, int32_t i)
{
    return rates[i] != 0 ? rates[i] : 1;
}

static int16_t ease_angle(int16_t current, int16_t target, int32_t rate)
{
    int32_t d = (int32_t)((uint32_t)wrap_sub(target, current) & 0xFFF);
    if (d > 2048)
        d -= 4096;
    // Not masked: the angle keeps counting past a whole turn, as the console's did.
    return (int16_t)(current + d / rate);
}

void cam_ease_to(CameraRecord *camera, const CameraRecord *target, const int32_t *rates)
{
    if (!rates) {
        cam_ramp_overide_count = 0;
        camera->projection = target->projection;
        camera->position = target->position;
        camera->rs.angles.x = target->rs.angles.x;
        camera->rs.angles.y = target->rs.angles.y;
        camera->rs.angles.z = target->rs.angles.z;
        camera->distance = target->distance;
        camera->view_x = target->view_x;
        camera->view_y = target->view_y;
        return;
    }
    if (cam_ramp_overide_count != 0) {
        cam_ramp_overide_count--;
        if (CamEaseOverride)
            rates = CamEaseOverride;
    }
    camera->projection =
        wrap_add(camera->projection, wrap_add(wrap_sub(target->projection, camera->projection), 4) >> 2);

    int32_t *pos = &camera->position.x;
    const int32_t *want = &target->position.x;
    for (int32_t i = 0; i < 3; i++) {
        int32_t r = rate_of(rates, i);
        pos[i] = wrap_add(pos[i], wrap_add(wrap_sub(want[i], pos[i]), r / 2) / r);
    }

    ShortVector *a = &camera->rs.angles;
    const ShortVector *wa = &target->rs.angles;
    a->x = ease_angle(a->x, wa->x, rate_of(rates, 3));
    a->y = ease_angle(a->y, wa->y, rate_of(rates, 4));
    a->z = ease_angle(a->z, wa->z, rate_of(rates, 5));

    camera->view_x = wrap_add(camera->view_x, wrap_sub(target->view_x, camera->view_x) / rate_of(rates, 6));
    camera->view_y = wrap_add(camera->view_y, wrap_sub(target->view_y, camera->view_y) / rate_of(rates, 7));
    camera->distance = wrap_add(camera->distance, wrap_sub(target->distance, camera->distance) / rate_of(rates, 8));
}

// A path record's i32 at byte `at`.
static int32_t path_word(const uint8_t *path, uint32_t at)
{
    int32_t v;
    memcpy(&v, path + at, sizeof v);
    return v;
}

// A path's first point lies at byte 0x30 and its second at 0x4C, each as x,
// y, z and a fourth word.
static LongVector path_point(const uint8_t *path, uint32_t at)
{
    return {path_word(path, at), path_word(path, at + 4), path_word(path, at + 8)};
}

// The pitch that looks along a path: the fourth words against the y words of
// its two points, as the console's levels were laid out for.
static int16_t path_pitch(const uint8_t *path)
{
    int32_t dw = wrap_sub(path_word(path, 0x58), path_word(path, 0x3C));
    int32_t dy = wrap_sub(path_word(path, 0x50), path_word(path, 0x34));
    return (int16_t)((get_angle(dw, dy) + 3072) & 0xFFF);
}

static void cam_from_path(CameraRecord *camera, const uint8_t *path, int32_t projection)
{
    camera->rs.angles.x = path_pitch(path);
    camera->rs.angles.y = 0;
    camera->rs.angles.z = 0;
    camera->projection = projection;
}

// The levels whose framing was tuned with a longer lens.
static int32_t level_projection(int32_t level)
{
    switch (level) {
    case 23:
    case 24:
    case 26:
        return 555;
    case 25:
    case 28:
        return 600;
    default:
        return 512;
    }
}

Viewport *CamFromPath1(CameraRecord *camera)
{
    const uint8_t *path = path_get(1);
    if (path)
        cam_from_path(camera, path, level_projection(GameInfoState.LevelNumber));
    GameViewport.centre_y = 350;
    return &GameViewport;
}

Viewport *CamFromPath9(CameraRecord *camera)
{
    const uint8_t *path = path_get(9);
    if (path)
        cam_from_path(camera, path, 512);
    GameViewport.centre_y = 350;
    return &GameViewport;
}

// Mode 7: the camera stands on path 1's second point and looks at its first.
static void cam_fixed_path(CameraRecord *camera)
{
    const uint8_t *path = path_get(1);
    if (!path)
        return;
    LongVector first = path_point(path, 0x30);
    LongVector second = path_point(path, 0x4C);
    int16_t angles[2];
    camera->view_x = 0;
    camera->view_y = 0;
    camera->distance = get_dist_angles(&second, &first, angles);
    camera->rs.angles.x = angles[0];
    camera->rs.angles.y = angles[1];
    camera->position = first;
    camera->projection = 512;
    GameViewport.centre_y = 350;
}

void UpdateCamera(int32_t first)
{
    // The level tests follow the order of a step through the trace.
    call_trace("UpdateCamera");
    CameraRecord *camera = &MainCamera;
    switch (CameraMode) {
    case CAM_MODE_FRAME:
    case CAM_MODE_FRAME_LOW:
        if (first && path_get(1))
            CamFromPath1(camera);
        CameraFrameHeroes(first);
        if (CameraMode == CAM_MODE_FRAME_LOW) {
            camera->rs.angles.x = (int16_t)0xFED0;
            camera->rs.angles.y = 0;
            camera->rs.angles.z = 0x800;
        }
        break;
    case CAM_MODE_TITLES:
        if (CameraFollows.titles)
            CameraFollows.titles(camera, first);
        break;
    case CAM_MODE_PODIUM:
        if (CameraFollows.podium) {
            CameraRecord wanted;
            memset(&wanted, 0, sizeof wanted);
            CameraFollows.podium(&wanted, first);
            cam_ease_to(camera, &wanted, CameraEase);
        }
        break;
    case CAM_MODE_HUB:
        if (CameraFollows.hub)
            CameraFollows.hub(camera, first);
        break;
    case CAM_MODE_PATH:
        cam_fixed_path(camera);
        break;
    case CAM_MODE_FINAL_BOSS:
        if (CameraFollows.final_boss)
            CameraFollows.final_boss(camera, first);
        GameViewport.centre_y = 350;
        break;
    default:
        break;
    }
    // The shake moves the picture up and down a step at a time, only while
    // the level flags word (the pause and panel state) is clear.
    if (GameInfoState.PauseBits == 0 && camera->shake_count > 0) {
        if (GameFrameCount & 1)
            camera->position.y = wrap_add(camera->position.y, camera->shake_amplitude);
        else
            camera->position.y = wrap_sub(camera->position.y, camera->shake_amplitude);
        camera->shake_count--;
    }
}
