// The level's object pool and the lists its objects are linked into.
//
// The pool is NasPoolUsed consecutive records laid out in the main heap at each level load.
// Slots 0 to 3 are the four player heroes, slots 4 to FirstNas - 1 are reserved for objects in
// a fixed slot (CreateASTNas), and the rest are handed out through the free list. Every record
// is either alive (on the active list) or dead (on the free list, or outside both while
// reserved). An object may sit in up to six further lists at once:
//
//   list     head                     order
//   active   NASActiveHead/Tail       creation order (appended at the tail); drawing order
//   free     NASFreeList              ascending slots when built; a killed record goes first
//   family   (the parent)             AppendExtension appends at the chain's end
//   group    a caller-owned slot      AddToGroup pushes at the front
//   object   HeadOfObjects            LinkObject pushes at the front
//   solid    HeadOfSolids             AddSolid pushes at the front
//   camera   HeadOfCameras            AddCamera pushes at the front
//
// The lists change during the object passes (an update may kill itself or others), so a
// walker reads the next link before calling anything that may kill.
//
// Pool
//   nas_pool_alloc () -> 1       NasPool and the two frame lists from the main heap (the level
//                                load's part; FirstNas and NasPoolUsed set first); 0 when the
//                                heap has no room (then no pool)
//   nas_forget ()                the main heap was laid again: the extension heap, the pool,
//                                the frame lists and every head are gone (nothing is freed)
//   ClearAllNasPool ()           NASTemplate over slots 0..NasPoolUsed-1
//   ClearNasPool ()              NASTemplate over FirstNas..NasPoolUsed-1, then the free list
//   BuildNASFreeList ()          dead records of FirstNas..NasPoolSlots-1, ascending; dead
//                                records below FirstNas keep no free-list links
//   ResetNasLists ()             every head null, World_floor_level 0, NasHeapLive 1,
//                                VelocityCalc 1, the free list, ACMD slots 1..15 cleared
// Linking (the object must not be in that list already)
//   LinkObject (o), AddSolid (o, bits), AddCamera (o) -> old first, AddToGroup (slot, o) -> old
//   first, AppendExtension (parent, child) -> null
//   InsertNasTag (o, before) -> predecessor   o (in no active list) goes between before and its
//                                predecessor; null and nothing done when before is first
//   MoveChildren (o, before) -> new predecessor   o moves to just before before; null and
//                                nothing done when before is first (or is o)
//   ReAdoptChild (parent, child) -> new predecessor   child moved to the end of parent's chain
// Unlinking (nothing when the object is not in the list)
//   UnlinkObject (o), RemoveSolid (o) (clears NAS_SOLID_BITS), RemoveCamera (o) -> next,
//   RemoveFromGroup (o), RemoveFamily (o) -> next
//   nas_append_active (o)        at the active list's tail
//   nas_unlink_active (o)        out of the active list (NASActiveTail kept right)
//   nas_push_free (o), nas_take_free () -> o or null, nas_unlink_free (o)   the free list's
//                                front, and taking a record out of it
// Queries
//   CountObjects ()              objects on the object list
//   nas_on_free_list (o) -> 1    the record is on the free list (found by walking it)
// Mass kills (through KillNAS, so protected objects survive)
//   KillAllNas ()                slots FirstNas.. ascending (heroes and reserved slots survive)
//   KillEveryNas ()              every slot, ascending
//   DeleteNas_AllAST (index)     every live object of that type index, in active order
//   KillTriggerNas (o) -> KillNAS's result   its trigger (if any) gets TRIG_NEVER first
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/objects/nas.h"

// A per-frame list: a count and room for NasPoolUsed + 1 objects.
struct NasList {
    int32_t count;
    int32_t spare;
    NasObject *objects[];
};

extern NasObject *NasPool;
extern NasObject *NasPoolLast;
extern uint16_t FirstNas;
extern uint16_t NasPoolUsed;
extern uint16_t NasPoolSlots;
extern NasList *NasUpdateList;
extern NasList *HeroNasList;

// 0 outside the object passes, 1 the main pass, 2 the pass after the heroes, 4 the panel's
// update without objects (set by the level framework).
extern int32_t GlobalNAStatus;

extern NasObject *NASActiveTail;
extern NasObject *NASFreeList;
extern NasObject *HeadOfObjects;
extern NasObject *HeadOfSolids;
extern NasObject *HeadOfCameras;

// Read by the hero actions and the crate mode: 1 from every list reset; modes with sliding
// floors raise it.
extern int32_t VelocityCalc;

int nas_pool_alloc();
void nas_forget();
void ClearAllNasPool();
void ClearNasPool();
void BuildNASFreeList();
void ResetNasLists();

void LinkObject(NasObject *object);
void UnlinkObject(NasObject *object);
void AddSolid(NasObject *object, uint16_t bits);
void RemoveSolid(NasObject *object);
NasObject *AddCamera(NasObject *object);
NasObject *RemoveCamera(NasObject *object);
NasObject *AddToGroup(NasObject **slot, NasObject *object);
void RemoveFromGroup(NasObject *object);
NasObject *AppendExtension(NasObject *parent, NasObject *child);
NasObject *RemoveFamily(NasObject *object);
NasObject *ReAdoptChild(NasObject *parent, NasObject *child);
NasObject *InsertNasTag(NasObject *object, NasObject *before);
NasObject *MoveChildren(NasObject *object, NasObject *before);

void nas_append_active(NasObject *object);
void nas_unlink_active(NasObject *object);
void nas_push_free(NasObject *object);
void nas_unlink_free(NasObject *object);
int nas_on_free_list(const NasObject *object);
NasObject *nas_take_free();

int32_t CountObjects();

void KillAllNas();
void KillEveryNas();
void DeleteNas_AllAST(uint16_t index);
int32_t KillTriggerNas(NasObject *object);
