// A joiner's rules for the host's hand-over: the save slots and the start packet. Each reads
// every field it needs and checks them all before anything is kept, so a packet cut short or
// out of range changes nothing and is not acknowledged; a repeat of what is held is only
// acknowledged again (its acknowledgement was lost).
#include "net/net_local.h"

#include "platform/data/card.h"
#include "platform/data/mods.h"
#include "platform/data/saves.h"
#include "platform/settings.h"

#include <cstring>

namespace {

void send_ack()
{
    uint8_t packet[11], *p = put_frame(packet, KindAck);
    p = put_u32(p, Session);
    p = put_u8(p, (uint32_t)Me);
    p = put_u8(p, (uint32_t)Ready);
    send_packet(&Machines[0].address, packet, p);
}

} // namespace

void rule_save_slot(PacketReader *r)
{
    uint32_t slot = read_u8(r);
    uint32_t length = read_u16(r);
    if (r->overrun || slot > 3 || length > 1024 || (size_t)(r->end - r->at) < length)
        return;
    const uint8_t *bytes = r->at;
    if (Ready & (1 << slot)) {
        send_ack();
        return;
    }
    char reason[64] = "";
    if (!card_check(bytes, length, reason, sizeof reason)) {
        say("the host's save slot %d isn't one the game could have made (%s)", (int)(slot + 1), reason);
        for (int k = 0; k < 3; k++)
            send_bye(&Machines[0].address, 5, 0);
        drain_late(1);
        lobby_fail("The host's saves aren't ones this game can play with");
        return;
    }
    saves_put((int)slot, bytes, (int)length);
    Ready |= 1 << slot;
    send_ack();
}

void rule_start(PacketReader *r)
{
    if (Ready & 16) {
        send_ack();
        return;
    }
    uint32_t delay = read_u8(r);
    uint32_t machines = read_u8(r);
    uint32_t number = read_u8(r);
    uint32_t bits = read_u8(r);
    if (r->overrun || machines < 2 || machines > 4 || number < 1 || number > machines - 1 || delay == 0)
        return;
    int32_t first[4], pads[4];
    for (uint32_t i = 0; i < machines; i++) {
        first[i] = (int32_t)read_u8(r);
        pads[i] = (int32_t)read_u8(r);
        if (r->overrun || first[i] + pads[i] > 4)
            return;
    }
    uint32_t count = read_u8(r);
    if (r->overrun || count > 50)
        return;
    int32_t at[50];
    uint64_t hashes[50];
    for (uint32_t i = 0; i < count; i++) {
        uint64_t hash = read_u64(r);
        if (r->overrun)
            return;
        at[i] = -1;
        for (int32_t k = 0; k < NumOwn && at[i] < 0; k++)
            if (OwnHashes[k] == hash)
                at[i] = k;
        if (at[i] < 0)
            return; // a pack this machine hasn't: never acknowledged
        for (uint32_t k = 0; k < i; k++)
            if (hashes[k] == hash)
                return; // a host plays each pack once: a start naming one twice isn't sound
        hashes[i] = hash;
    }
    if ((int32_t)number != Me) {
        Machines[number].join_number = Machines[Me].join_number;
        Me = (int32_t)number;
    }
    for (uint32_t i = 0; i < machines; i++) {
        Machines[i].first_player = first[i];
        Machines[i].pads = pads[i];
    }
    std::memcpy(PlayedAt, at, sizeof at[0] * count);
    std::memcpy(Played, hashes, sizeof hashes[0] * count);
    NumPlayed = (int32_t)count;
    Delay = (int32_t)delay;
    NumMachines = (int32_t)machines;
    settings_borrow(bits & 1, bits >> 1 & 1, bits >> 2 & 1, bits >> 3 & 1);
    mods_heroes_only(PlayedAt, NumPlayed);
    Ready |= 16;
    send_ack();
}
