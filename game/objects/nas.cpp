// Game objects: the templates, the object-type table, creation and the kill.
#include "game/objects/nas.h"

#include <cstring>

#include "game/objects/naslist.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"
#include "game/objects/trigger.h"
#include "render/layer/subpool.h"

OVL_GAME NasObject NASTemplate;
OVL_GAME EngineRecord EngineTemplate;
// SubEngineTemplate is the drawing layer's (render/layer/subpool.cpp); it is filled here.
OVL_GAME alignas(8) uint8_t ExtTemplate400[CURSOR_BYTES];
OVL_GAME ObjectData ExtTemplate1000;
OVL_GAME MotionRecord ExtMotionTemplate;

OVL_GAME const AstEntry *ASTTable = EngineASTTable;
OVL_GAME int32_t ASTCount = AST_TABLE_ROWS;

void NullProc(NasObject *)
{
}

// The modes' places are filled at start-up (nas_register_types), before the game's data is
// first copied (game/core/ovlsection.h), so a restart keeps them.
OVL_GAME AstEntry EngineASTTable[AST_TABLE_ROWS] = {
#include "game/objects/ast_table.inc"
};

int32_t nas_register_types(const AstEntry *rows, int32_t count)
{
    constexpr int32_t ENGINE_FIXED_ROWS = 4; // row 0 and the three that do nothing
    int32_t placed = 0;
    for (int32_t i = 0; rows && i < count; i++) {
        if (rows[i].type_id == 0)
            continue; // the empty places' type: no place of its own
        for (int32_t r = ENGINE_FIXED_ROWS; r < AST_TABLE_ROWS; r++) {
            if (EngineASTTable[r].type_id != rows[i].type_id)
                continue;
            EngineASTTable[r].init = rows[i].init ? rows[i].init : NullProc;
            EngineASTTable[r].update = rows[i].update ? rows[i].update : NullProc;
            placed++;
            break;
        }
    }
    return placed;
}

static void write_u16(uint8_t *p, uint16_t v)
{
    std::memcpy(p, &v, sizeof v);
}

void SetNasDefaults()
{
    call_trace("SetNasDefaults"); // the start-up order tests follow this call

    std::memset((void *)&NASTemplate, 0, sizeof NASTemplate);
    NASTemplate.frame_mark = (int16_t)0x8000;
    NASTemplate.frame_half_width = 512;
    NASTemplate.frame_height = 512;
    NASTemplate.frame_lead = 512;
    NASTemplate.init = NullProc;
    NASTemplate.update = NullProc;
    NASTemplate.flags = NAS_LATE;

    std::memset((void *)&EngineTemplate, 0, sizeof EngineTemplate);
    EngineTemplate.flags = ENG_VISIBLE;
    EngineTemplate.rs.scale = {4096, 4096, 4096};
    EngineTemplate.rs.scale_on = 1;
    EngineTemplate.rs.order = ROT_XYZ;
    EngineTemplate.rs.dirty = 1;
    EngineTemplate.render = eng_render_subs;
    EngineTemplate.release = eng_release_subs_sfx;

    std::memset((void *)&SubEngineTemplate, 0, sizeof SubEngineTemplate);
    SubEngineTemplate.flags = SUB_NO_CULL | SUB_VISIBLE;
    SubEngineTemplate.rs.scale = {4096, 4096, 4096};
    SubEngineTemplate.rs.scale_on = 0;
    SubEngineTemplate.rs.order = ROT_NONE;
    SubEngineTemplate.rs.dirty = 1;
    SubEngineTemplate.draw = draw_object;
    SubEngineTemplate.release = sub_release_none;

    std::memset(ExtTemplate400, 0, sizeof ExtTemplate400);
    write_u16(ExtTemplate400 + CURSOR_WAIT_AT, 0xFFFF);
    write_u16(ExtTemplate400 + CURSOR_POSITION_AT, 0xFFFF);
    write_u16(ExtTemplate400 + CURSOR_LABEL_AT, 0xFFFF);

    std::memset((void *)&ExtTemplate1000, 0, sizeof ExtTemplate1000);
    ExtTemplate1000.hero = -1;
    ExtTemplate1000.second = -1;

    std::memset((void *)&ExtMotionTemplate, 0, sizeof ExtMotionTemplate);
}

int32_t nas_find_type(uint32_t type_id)
{
    if (!ASTTable)
        return -1;
    for (int32_t i = 0; i < ASTCount; i++)
        if (ASTTable[i].type_id == type_id)
            return i;
    return -1;
}

const void *FindIdEntry(const void *rows, size_t row_bytes, uint16_t id)
{
    if (!rows || row_bytes < sizeof(uint16_t))
        return nullptr;
    for (const uint8_t *r = (const uint8_t *)rows;; r += row_bytes) {
        uint16_t key;
        std::memcpy(&key, r, sizeof key);
        if (key == 999)
            return nullptr;
        if (key == id)
            return r;
    }
}

// Steps 1 to 3 of a creation: the type's row, a fresh record from the template, appended to
// the active list. rec is the record to use, or null to take the free list's first.
static NasObject *take_record(uint32_t type_id, NasObject *rec)
{
    int32_t row = nas_find_type(type_id);
    if (row <= 0)
        return nullptr;
    if (!rec && !(rec = nas_take_free()))
        return nullptr;
    std::memcpy((void *)rec, &NASTemplate, sizeof *rec);
    rec->status = NAS_ALIVE;
    nas_append_active(rec);
    rec->type_index = (uint16_t)row;
    rec->init = ASTTable[row].init;
    rec->update = ASTTable[row].update;
    return rec;
}

static int32_t kill_object(NasObject *object, int force);

// An object left alive whose engine couldn't be made, as the console game left it. Its init
// never ran, so it must not be updated as if it had: the late pass would call the type's update
// on a record without its engine or data.
static void keep_half_made(NasObject *o)
{
    o->status &= ~NAS_HAS_ENGINE;
    o->update = NullProc;
}

static EngineRecord *main_engine(NasObject *o, int32_t x, int32_t y, int32_t z, uint8_t toggle)
{
    EngineRecord *e = AddExtEngine(o, EXT_MAIN_ENGINE & 0xFF);
    if (e) {
        e->position = {x, y, z};
        e->toggle = toggle;
    }
    return e;
}

NasObject *nas_create(int32_t x, int32_t y, int32_t z, uint32_t type_id, uint32_t flags, Trigger *trigger)
{
    NasObject *o = take_record(type_id, nullptr);
    if (!o)
        return nullptr;
    uint8_t toggle = 0;
    if (trigger) {
        o->trigger = trigger;
        trigger->flags |= TRIG_LIVE;
        toggle = (trigger->flags & TRIG_TOGGLE) ? 0xFF : 0;
    }
    if ((flags & NAS_MAKE_ENGINE) && !main_engine(o, x, y, z, toggle)) {
        if (trigger || (flags & NAS_KILL_HALF_MADE))
            kill_object(o, 1);
        else
            keep_half_made(o);
        return nullptr;
    }
    o->init(o);
    return (o->status == 0) ? nullptr : o;
}

NasObject *CreateNAS(int32_t x, int32_t y, int32_t z, uint32_t type_id, uint32_t flags)
{
    return nas_create(x, y, z, type_id, flags, nullptr);
}

// A reserved slot is taken as it is, without the free list. A live record there would be
// linked into the active list twice, so it is refused. A kill puts every record on the free
// list, reserved ones too (and a later CreateNAS may hand such a record out); a dead record
// still on it is taken off first, so that the free list isn't torn. Whether it is on the list
// is found by walking the list, never read from the record's own links, which a rebuilt list
// no longer vouches for. An engine that can't be made leaves the object alive, as the console
// did, but without its type's update.
NasObject *CreateASTNas(int32_t x, int32_t y, int32_t z, uint32_t type_id, int32_t slot)
{
    if (!NasPool || slot < 0 || slot >= NasPoolUsed)
        return nullptr;
    NasObject *rec = &NasPool[slot];
    if ((rec->status & NAS_ALIVE) || nas_find_type(type_id) <= 0)
        return nullptr;
    if (nas_on_free_list(rec))
        nas_unlink_free(rec);
    NasObject *o = take_record(type_id, rec);
    if (!main_engine(o, x, y, z, 0)) {
        keep_half_made(o);
        return nullptr;
    }
    o->init(o);
    return o;
}

void ReleaseNasEngines(NasObject *object)
{
    for (EngineRecord *e = object->first_engine; e;) {
        EngineRecord *next = e->next_engine;
        if (e->partner)
            e->partner->partner = nullptr;
        e->partner = nullptr;
        eng_kill(e);
        e = next;
    }
}

OVL_GAME NasHeroCallsRecord NasHeroCalls; // filled at start-up by the front, before the sections are copied

// The object whose init runs as part of its own kill: a kill of it from inside that init
// ends it there, and the outer kill then only reports it ended (instead of running the init
// again for ever, or pushing the record on the free list twice).
OVL_GAME static NasObject *EndingNas;

// force: a half-made object of a creation is ended even when its trigger protects it.
static int32_t kill_object(NasObject *object, int force)
{
    if (!(object->status & NAS_ALIVE))
        return 1;
    if (!force && object->trigger && (object->trigger->flags & TRIG_PROTECTED))
        return 0;
    if ((object->flags & NAS_REINIT_ON_KILL) && EndingNas != object) {
        NasObject *outer = EndingNas;
        EndingNas = object;
        object->init(object);
        EndingNas = outer;
        if (!(object->status & NAS_ALIVE))
            return 1;
    }
    if (object->trigger)
        object->trigger->flags &= (uint16_t)~TRIG_LIVE;
    ReleaseNasEngines(object);
    if (NasHeroCalls.let_go)
        NasHeroCalls.let_go(object->data_ext);
    FreeAllExtensions(object);
    RemoveFamily(object);
    RemoveFromGroup(object);
    RemoveCamera(object);
    UnlinkObject(object);
    RemoveSolid(object);
    nas_unlink_active(object);
    object->status = 0;
    nas_push_free(object);
    return 1;
}

int32_t KillNAS(NasObject *object)
{
    return kill_object(object, 0);
}
