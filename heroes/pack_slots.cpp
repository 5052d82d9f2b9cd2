// Hero-pack slots: the tables, and (for now) slots that stay empty.
#include "heroes/pack_slots.h"

#include "heroes/pack_make.h"

PackSlot Slots[PACK_SLOTS];
HeroDef *HeroDefs[PACK_SLOTS + 1];

const char *const PackFootMoves[PACK_FOOT_MOVES] = {"BREATHE", "HIT", "SKATE", "SLIDE", "WIN"};
const int32_t JobVoice[PACK_VOICES] = {8, 2, 3, 4, 5, 6, 7, 9};
const int8_t OffsetJob[PACK_VOICE_OFFSETS] = {0, 1, 2, 2, 2, 2, 1, -1, -1, -1, -1, 3, 6, 3,
                                              -1, 6, -1, -1, -1, -1, -1, 3, -1, -1, 1, -1};

namespace {

template <int N> int make_slot(MadeFiles *files)
{
    return make_pack(N, files);
}

} // namespace

const HeroMakeFn PackMakes[PACK_SLOTS] = {
    make_slot<0>, make_slot<1>, make_slot<2>, make_slot<3>, make_slot<4>,
    make_slot<5>, make_slot<6>, make_slot<7>, make_slot<8>, make_slot<9>,
    make_slot<10>, make_slot<11>, make_slot<12>, make_slot<13>, make_slot<14>,
    make_slot<15>, make_slot<16>, make_slot<17>, make_slot<18>, make_slot<19>,
    make_slot<20>, make_slot<21>, make_slot<22>, make_slot<23>, make_slot<24>,
    make_slot<25>, make_slot<26>, make_slot<27>, make_slot<28>, make_slot<29>,
    make_slot<30>, make_slot<31>, make_slot<32>, make_slot<33>, make_slot<34>,
    make_slot<35>, make_slot<36>, make_slot<37>, make_slot<38>, make_slot<39>,
    make_slot<40>, make_slot<41>, make_slot<42>, make_slot<43>, make_slot<44>,
    make_slot<45>, make_slot<46>, make_slot<47>, make_slot<48>, make_slot<49>,
};

// Stand-ins until the slots are filled from the mods' packs.
int32_t pack_heroes_count()
{
    return 0;
}

void pack_heroes_scan()
{
}

void slot_put(int32_t, int32_t)
{
}

int32_t pack_heroes_index(int32_t)
{
    return -1;
}

int32_t pack_heroes_take(int32_t, const int32_t *, int32_t)
{
    return 0;
}

uint32_t slot_change_hash(const char *, const char *, const uint8_t *, size_t, const uint8_t *, size_t)
{
    return 0;
}
