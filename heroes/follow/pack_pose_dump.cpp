// The pose dump (HPP1): while a dump folder is set, every frame of a followed kind is recorded
// with the pack's skeleton and vertices, for the viewer. Little-endian, one file per pack and
// kind; a file whose frame count does not add up is not kept. The file is written under a
// temporary name made new (".part") and put in place only when its frames add up, so a link
// planted at the dump's name is replaced, never written through.
#include <cstdio>
#include <cstring>

#include "heroes/follow/pack_follow.h"
#include "heroes/read/pack_info.h"
#include "heroes/read/pack_model.h"
#include "platform/data/files.h"

namespace {

FilesOut Out;
bool Dump; // Out is open
int32_t DumpFrames;
char DumpPath[600];
uint8_t Pending[1 << 16];
size_t PendingBytes;

void drop()
{
    files_abort(&Out);
    Dump = false;
    PendingBytes = 0;
}

// A short write leaves the count short, so the file is not kept at the end.
void flush()
{
    if (Dump && PendingBytes && !files_write_all(Out.fd, Pending, PendingBytes))
        drop();
    PendingBytes = 0;
}

void put(const void *p, size_t n)
{
    if (!Dump)
        return;
    if (PendingBytes + n > sizeof Pending)
        flush();
    if (n > sizeof Pending) {
        if (Dump && !files_write_all(Out.fd, p, n))
            drop();
        return;
    }
    std::memcpy(Pending + PendingBytes, p, n);
    PendingBytes += n;
}
void put32(int32_t v)
{
    const uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    put(b, 4);
}
void putf(const float *f, int n)
{
    for (int i = 0; i < n; i++) {
        int32_t v;
        memcpy(&v, &f[i], 4);
        put32(v);
    }
}
void put_name(const char *name, size_t room)
{
    char b[64] = {};
    if (name)
        snprintf(b, room, "%s", name);
    put(b, room);
}

} // namespace

int pose_dump_begin(int32_t kind, int32_t game_points, int32_t hand, int32_t seated, const MadeAnim *anims,
                    int32_t move_count, const uint8_t *own)
{
    const FollowState *s = &ThePack;
    const char *folder = bonus_heroes_dump_folder();
    if (!folder || !s->id || !s->pack || Dump)
        return 0;
    const int n = snprintf(DumpPath, sizeof DumpPath, "%s/%s_%s.pose", folder, s->id, pack_kind_name(kind));
    if (n < 0 || n >= (int)sizeof DumpPath)
        return 0;
    if (!files_begin(DumpPath, ".part", &Out))
        return 0;
    Dump = true;
    PendingBytes = 0;
    DumpFrames = 0;
    put("HPP1", 4);
    const int32_t head[6] = {s->bone_count, s->pack_vertex_count, game_points, hand, seated ? 1 : 0, move_count};
    for (int32_t v : head)
        put32(v);
    for (int32_t b = 0; b < s->bone_count; b++) {
        put_name(s->bone_names[b], 48);
        put32(s->parents[b]);
        putf(s->pack_joints[b], 3);
        put32(s->bone_class[b]);
    }
    for (int32_t v = 0; v < s->pack_vertex_count; v++) {
        putf(s->pack_rest[v], 3);
        put(s->pack->joints[v], 4);
        putf(s->pack->weights[v], 4);
    }
    for (int32_t m = 0; m < move_count; m++) {
        put_name(anims[m].name, 32);
        put32(anims[m].frames);
        put32(own ? own[m] : 0);
    }
    return Dump;
}

int pose_dump_open() { return Dump; }

void pose_dump_frame(const FollowState *s, const HmFit *T, const float *A, const float *R, const float (*P)[3],
                     const float (*Q)[9])
{
    if (!Dump)
        return;
    putf(A, 3);
    putf(R, 9);
    putf(T->m, 9);
    float origin[3];
    for (int i = 0; i < 3; i++)
        origin[i] = T->to[i] - (T->m[3 * i] * T->from[0] + T->m[3 * i + 1] * T->from[1] + T->m[3 * i + 2] * T->from[2]);
    putf(origin, 3);
    for (int32_t b = 0; b < s->bone_count; b++) {
        putf(P[b], 3);
        putf(Q[b], 9);
    }
    if (Dump)
        DumpFrames++;
}

void pose_dump_end(int32_t expected)
{
    if (!Dump && !DumpPath[0])
        return;
    flush();
    if (Dump && DumpFrames == expected) {
        if (!files_commit(&Out, 1))
            printf("hero packs: %s's poses not written: it can't be put in place\n", DumpPath);
    } else {
        if (Dump)
            files_abort(&Out);
        printf("hero packs: %s's poses not written (%d frames of %d)\n", DumpPath, DumpFrames, expected);
    }
    Dump = false;
    DumpPath[0] = 0;
    DumpFrames = 0;
}
