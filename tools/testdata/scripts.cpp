// Made-up timed scripts inside a model block, in the layout the game reads
// (offsets in bytes; self-relative offsets count from the word that holds them):
//   0..87       the model header: + 0x48 the script count, + 0x4C the offset (from + 0x4C)
//               of the script table, + 84 no sub-model records
//   96          the script table: one self-relative offset per script
//   then        each script: its header (track count, sub-object count, end frame, i16
//               start frame, track offsets from + 0x1C), then its tracks, each at a
//               multiple of 4
// Tracks by type, from their start: + 0x00 type, + 0x04 first frame, + 0x08 last frame,
// + 0x0C end frame, + 0x10 key count, then
//   model    + 0x18 flags, + 0x1C i16 depth, 80-byte keys from + 0x24
//   emitter  + 0x14 the emission block's words (flags first) to + 0x84
//   camera   + 0x18 projection, 40-byte keys from + 0x1C
//   entity   + 0x14 u16 base frame, + 0x18 first, + 0x1C last, + 0x20 delay, + 0x24 once,
//            + 0x28 i16 depth, 76-byte keys from + 0x30
//   fade     + 0x14, + 0x18 the levels
//   sub      + 0x14 nested script, + 0x18 u16 depth, + 0x2C position, + 0x38 rotation
//            (a 16-bit value in each i32), + 0x60 scale
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

void put3(uint8_t *buf, int32_t at, const int32_t v[3])
{
    for (int i = 0; i < 3; i++)
        td_put32(buf, at + 4 * i, v[i]);
}

constexpr int32_t TableAt = 96;

int32_t track_bytes(const TdTrack &t)
{
    switch (t.type) {
    case 0:
        return 0x24 + 80 * t.key_count;
    case 1:
        return 0x84;
    case 2:
        return 0x1C + 40 * t.cam_key_count;
    case 3:
        return 0x30 + 76 * t.key_count;
    case 4:
        return 0x1C;
    case 5:
        return 0x6C;
    default:
        return 0x10;
    }
}

int32_t script_bytes(const TdScript &s)
{
    int32_t n = 0x1C + 4 * s.track_count;
    for (int32_t i = 0; i < s.track_count; i++)
        n += track_bytes(s.tracks[i]);
    return n;
}

// A model key (80 bytes) or an entity key (76 bytes: no frame word, the rest 4 bytes down).
void put_key(uint8_t *buf, int32_t at, const TdKey &k, int entity)
{
    const int32_t d = entity ? -4 : 0;
    td_put32(buf, at, k.start);
    td_put32(buf, at + 4, k.length);
    if (!entity)
        td_put16(buf, at + 8, k.frame);
    put3(buf, at + 0x0C + d, k.pos);
    put3(buf, at + 0x18 + d, k.angle);
    for (int i = 0; i < 4; i++)
        td_put32(buf, at + 0x24 + d + 4 * i, k.quat[i]);
    td_put32(buf, at + 0x38 + d, k.omega);
    td_put32(buf, at + 0x3C + d, k.inv_sin);
    put3(buf, at + 0x40 + d, k.scale);
    td_put32(buf, at + 0x4C + d, k.opacity);
}

void put_emitter(uint8_t *buf, int32_t at, const TdEmitter &e)
{
    td_put32(buf, at + 0x14, e.flags);
    put3(buf, at + 0x18, e.origin);
    td_put32(buf, at + 0x24, e.count);
    td_put32(buf, at + 0x28, e.per_step);
    td_put32(buf, at + 0x2C, e.life);
    td_put32(buf, at + 0x30, e.last_emit);
    td_put32(buf, at + 0x34, e.speed_low);
    td_put32(buf, at + 0x38, e.speed_high);
    td_put16(buf, at + 0x3C, e.frame);
    td_put32(buf, at + 0x40, e.radius);
    td_put32(buf, at + 0x44, e.heading_low);
    td_put32(buf, at + 0x48, e.heading_high);
    td_put32(buf, at + 0x4C, e.vertical_low);
    td_put32(buf, at + 0x50, e.vertical_high);
    for (int i = 0; i < 3; i++) {
        td_put32(buf, at + 0x54 + 8 * i, e.accel[i]);
        td_put32(buf, at + 0x58 + 8 * i, e.damp[i]);
    }
    td_put32(buf, at + 0x6C, e.fade_in);
    td_put32(buf, at + 0x70, e.fade_out);
    td_put32(buf, at + 0x74, e.grow_in);
    td_put32(buf, at + 0x78, e.shrink);
    td_put32(buf, at + 0x7C, e.spin);
    td_put32(buf, at + 0x80, e.continuous);
}

void put_track(uint8_t *buf, int32_t at, const TdTrack &t)
{
    td_put32(buf, at, t.type);
    td_put32(buf, at + 0x04, t.first);
    td_put32(buf, at + 0x08, t.last);
    td_put32(buf, at + 0x0C, t.end);
    td_put32(buf, at + 0x10, t.type == 2 ? t.cam_key_count : t.key_count);
    switch (t.type) {
    case 0:
        td_put32(buf, at + 0x18, (int32_t)t.flags);
        td_put16(buf, at + 0x1C, t.depth);
        for (int32_t k = 0; k < t.key_count; k++)
            put_key(buf, at + 0x24 + 80 * k, t.keys[k], 0);
        break;
    case 1:
        put_emitter(buf, at, t.emitter);
        break;
    case 2:
        td_put32(buf, at + 0x18, t.projection);
        for (int32_t k = 0; k < t.cam_key_count; k++) {
            const int32_t q = at + 0x1C + 40 * k;
            td_put32(buf, q, t.cam_keys[k].start);
            td_put32(buf, q + 4, t.cam_keys[k].length);
            put3(buf, q + 0x08, t.cam_keys[k].target);
            put3(buf, q + 0x14, t.cam_keys[k].eye);
        }
        break;
    case 3:
        td_put16(buf, at + 0x14, t.base);
        td_put32(buf, at + 0x18, t.anim_first);
        td_put32(buf, at + 0x1C, t.anim_last);
        td_put32(buf, at + 0x20, t.delay);
        td_put32(buf, at + 0x24, t.once);
        td_put16(buf, at + 0x28, t.depth);
        for (int32_t k = 0; k < t.key_count; k++)
            put_key(buf, at + 0x30 + 76 * k, t.keys[k], 1);
        break;
    case 4:
        td_put32(buf, at + 0x14, t.levels[0]);
        td_put32(buf, at + 0x18, t.levels[1]);
        break;
    case 5:
        td_put32(buf, at + 0x14, t.nested);
        td_put16(buf, at + 0x18, t.depth);
        put3(buf, at + 0x2C, t.pos);
        put3(buf, at + 0x38, t.rot);
        put3(buf, at + 0x60, t.scale);
        break;
    default:
        break;
    }
}

} // namespace

int32_t td_script_table_bytes(const TdScript *scripts, int32_t count)
{
    int32_t n = 4 * count;
    for (int32_t i = 0; i < count; i++)
        n += script_bytes(scripts[i]);
    return n;
}

int32_t td_script_table_write(uint8_t *buf, int32_t table, const TdScript *scripts, int32_t count)
{
    td_put32(buf, 0x48, count);
    td_put32(buf, 0x4C, table - 0x4C);
    int32_t at = table + 4 * count;
    for (int32_t i = 0; i < count; i++) {
        const TdScript &s = scripts[i];
        td_put32(buf, table + 4 * i, at - (table + 4 * i));
        td_put32(buf, at, s.track_count);
        td_put32(buf, at + 4, s.subs);
        td_put32(buf, at + 8, s.end);
        td_put16(buf, at + 0x0C, s.start);
        int32_t t = at + 0x1C + 4 * s.track_count;
        for (int32_t k = 0; k < s.track_count; k++) {
            td_put32(buf, at + 0x1C + 4 * k, t - (at + 0x1C + 4 * k));
            put_track(buf, t, s.tracks[k]);
            t += track_bytes(s.tracks[k]);
        }
        at = t;
    }
    return at;
}

int32_t td_script_model_bytes(const TdScript *scripts, int32_t count)
{
    return TableAt + td_script_table_bytes(scripts, count);
}

int32_t td_script_model_write(uint8_t *buf, int32_t room, const TdScript *scripts, int32_t count)
{
    const int32_t need = td_script_model_bytes(scripts, count);
    if (room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    td_put32(buf, 0, 0x4C444F4D); // "MODL", read by nobody
    td_script_table_write(buf, TableAt, scripts, count);
    return need;
}

int32_t td_script_track_offset(const uint8_t *buf, int32_t script, int32_t track)
{
    int32_t rel, header, off;
    memcpy(&rel, buf + TableAt + 4 * script, 4);
    header = TableAt + 4 * script + rel;
    memcpy(&off, buf + header + 0x1C + 4 * track, 4);
    return header + 0x1C + 4 * track + off;
}
