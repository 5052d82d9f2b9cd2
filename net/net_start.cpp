// The start of an online game: the host measures the round trips, sets the input delay, deals
// the players and chooses the hero packs every machine has, then hands each joiner its four
// save slots and the start packet until all are acknowledged; every machine then fills its
// first steps and the lockstep begins. Also the command line's start, which runs the same
// lobby without the menu. The joiner's rules for the two packets are in net_start_rules.cpp.
#include "net/net_local.h"

#include "platform/data/mods.h"
#include "platform/data/saves.h"
#include "platform/platform_base.h"
#include "platform/settings.h"

#include <algorithm>
#include <cstring>

// Runs the hand-over as a resend loop driven by acknowledgement bits. net_lobby_start fixes Delay,
// the deal and the packs, then moves Lobby to LobbyHostStarting; from there host_starting_turn
// keeps sending whatever a joiner's acks lack. A joiner gathers the same bits in Ready: 1, 2, 4
// and 8 for the save slots, 16 for the start packet. Both sides end in first_steps, which needs
// Me, Delay and the dealt pads already set, and then set Lobby to LobbyStarted.
int32_t Delay, Ready, NumPlayed;
// Hashes of the packs in play, in the order sent. PlayedAt runs parallel to it with each pack's
// index in this machine's own list; those indexes can differ between machines, so just the hashes
// travel.
uint64_t Played[50];
int32_t PlayedAt[50];

namespace {

void send_save_slot(int32_t machine, int32_t slot)
{
    static uint8_t bytes[1024];
    int32_t length = saves_get(slot, bytes, sizeof bytes);
    // The 12 leaves 5 bytes for the frame beside the 7 written here: session 4, slot 1, length 2.
    uint8_t packet[12 + 1024], *p = put_frame(packet, KindSaveSlot);
    p = put_u32(p, Session);
    p = put_u8(p, (uint32_t)slot);
    p = put_u16(p, (uint32_t)length);
    std::memcpy(p, bytes, (size_t)length);
    send_packet(&Machines[machine].address, packet, p + length);
}

// The bit order is part of the packet: rule_start unpacks it in the same order. Loading skipped
// and extra heroes on, for example, gives 2 + 8 = 10.
uint32_t settings_bits()
{
    const Settings *s = settings();
    return (s->skip_intro ? 1u : 0u) | (s->skip_loading ? 2u : 0u) | (s->cheat_menu ? 4u : 0u) |
           (s->extra_heroes ? 8u : 0u);
}

// The order and widths of the fields must match rule_start's reads. The machine's own number is
// sent because a joiner may have to move to another index, which rule_start does by changing Me.
void send_start(int32_t machine)
{
    uint8_t packet[14 + 8 + 8 * 50], *p = put_frame(packet, KindStart);
    p = put_u32(p, Session);
    p = put_u8(p, (uint32_t)Delay);
    p = put_u8(p, (uint32_t)NumMachines);
    p = put_u8(p, (uint32_t)machine);
    p = put_u8(p, settings_bits());
    for (int32_t i = 0; i < NumMachines; i++) {
        p = put_u8(p, (uint32_t)Machines[i].first_player);
        p = put_u8(p, (uint32_t)Machines[i].pads);
    }
    p = put_u8(p, (uint32_t)NumPlayed);
    for (int32_t i = 0; i < NumPlayed; i++)
        p = put_u64(p, Played[i]);
    send_packet(&Machines[machine].address, packet, p);
}

// The round trips once more, with pings every 10 ms that the joiners answer at once.
void measure()
{
    Timing = 1;
    // Drops earlier samples, so the median is taken from this burst alone.
    for (int32_t i = 1; i < NumMachines; i++)
        Machines[i].start_count = 0;
    uint64_t began = net_now(), pinged = 0;
    for (uint64_t now = began; now - began < 260 && Lobby == LobbyHosting; now = net_now()) {
        // Pings stop at 220 ms, which leaves the last 40 ms for answers still on their way. The
        // first goes out at once, as pinged is 0.
        if (now - began < 220 && (pinged == 0 || now - pinged >= 10)) {
            for (int32_t i = 1; i < NumMachines; i++)
                send_ping(i, 1, now);
            pinged = now;
        }
        sock_wait(Sock, 1000);
        pump();
    }
    Timing = 0;
}

// The hero packs of this machine's active mods that every joiner listed, at most 50.
void choose_packs()
{
    NumPlayed = 0;
    for (int32_t i = 0, n = mods_heroes_all(); i < n && NumPlayed < 50; i++) {
        uint64_t hash = mods_hero_hash(i);
        // 0 means no joiner lacks the pack, which works because joiners count from 1. A pack that
        // one of them lacked would make its rule_start return without acknowledging, and the start
        // would time out.
        int32_t lacking = 0;
        for (int32_t m = 1; m < NumMachines && !lacking; m++) {
            int32_t has = 0;
            for (int32_t k = 0; k < Machines[m].hero_count && !has; k++)
                has = Machines[m].hero_hashes[k] == hash;
            if (!has)
                lacking = m;
        }
        if (lacking) {
            const char *id = mods_hero_id(i);
            say("%s isn't played: machine %d hasn't its pack, or has another", id ? id : "?", (int)(lacking + 1));
            continue;
        }
        PlayedAt[NumPlayed] = i;
        Played[NumPlayed++] = hash;
    }
    say("%d hero pack%s played", (int)NumPlayed, plural(NumPlayed));
}

void host_started()
{
    const Settings *s = settings();
    settings_borrow(s->skip_intro, s->skip_loading, s->cheat_menu, s->extra_heroes);
    mods_heroes_only(PlayedAt, NumPlayed);
    first_steps();
    Role = 1;
    for (int32_t i = 0; i < NumMachines; i++) {
        const NetMachine &m = Machines[i];
        say("machine %d has player%s %d to %d", (int)(i + 1), plural(m.pads), (int)(m.first_player + 1),
            (int)(m.first_player + m.pads));
    }
    say("starting: each press is used %d step%s late (%d ms); saves %08X", (int)Delay, plural(Delay),
        (int)(Delay * 33.3667), (unsigned)saves_hash());
    // Set last: a caller that polls for LobbyStarted finds Role set and the first steps filled.
    Lobby = LobbyStarted;
}

} // namespace

// The median of the samples, or -1 when there are none. From 9 samples up the first four are
// dropped; 10 samples leave 6, and the fourth smallest is returned.
int32_t start_round_trip(const int32_t *samples, int32_t count)
{
    int32_t kept[24];
    int32_t from = count >= 9 ? 4 : 0, n = 0;
    for (int32_t i = from; i < count && n < 24; i++)
        kept[n++] = samples[i];
    if (n == 0)
        return -1;
    std::sort(kept, kept + n);
    return kept[n / 2];
}

// A positive option replaces the computed delay, but both are held to 1 to 30. A worst trip of 100
// ms gives (120 + 25) / 33.3667 = 4.3, cut to 4, plus 1: 5 steps.
int32_t start_delay(int32_t option, int32_t worst_ms)
{
    int32_t delay = option > 0 ? option : (int32_t)((worst_ms * 1.2 + 25) / 33.3667) + 1;
    if (delay < 1)
        delay = 1;
    return delay > 30 ? 30 : delay;
}

// Deals four players in machine order, so earlier machines are served first. Pads of 2, 3 and 1
// become 2, 2 and 0, with first players 0, 2 and 4; a machine without players may thus start at 4.
// Clears acks for the hand-over to come.
void deal_players(NetMachine *machines, int32_t count)
{
    int32_t dealt = 0;
    for (int32_t i = 0; i < count; i++) {
        NetMachine &m = machines[i];
        m.first_player = dealt;
        if (m.pads > 4 - dealt)
            m.pads = 4 - dealt;
        if (m.pads < 0)
            m.pads = 0;
        dealt += m.pads;
        m.acks = 0;
    }
}

void net_lobby_start()
{
    if (Lobby != LobbyHosting || NumMachines < 2)
        return;
    measure();
    // measure pumps packets, so the lobby may have changed state meanwhile.
    if (Lobby != LobbyHosting)
        return;
    int32_t worst = 0;
    for (int32_t i = 1; i < NumMachines; i++) {
        NetMachine &m = Machines[i];
        // With no sample from the burst, the round trip already known stays in use.
        int32_t trip = start_round_trip(m.start_samples, m.start_count);
        if (trip >= 0)
            m.round_trip = trip;
        say("machine %d: %d ms there and back", (int)(i + 1), (int)m.round_trip);
        worst = std::max(worst, m.round_trip);
    }
    Delay = start_delay(Options.delay, worst);
    // The host's own pads must be counted before the deal, since machine 0 is dealt first.
    Machines[0].pads = local_pads();
    deal_players(Machines, NumMachines);
    choose_packs();
    LobbyBegan = net_now();
    // 0 makes the first host_starting_turn send without waiting out the 60 ms.
    LobbySent = 0;
    Lobby = LobbyHostStarting;
}

void host_starting_turn(uint64_t now)
{
    int32_t all = 1;
    // 31 is the four slot bits (15) plus the start packet's 16.
    for (int32_t i = 1; i < NumMachines; i++)
        all = all && Machines[i].acks == 31;
    if (all) {
        host_started();
        return;
    }
    if (now - LobbyBegan > 15000) {
        lobby_fail("The game couldn't start: a player didn't answer");
        return;
    }
    if (LobbySent != 0 && now - LobbySent < 60)
        return;
    LobbySent = now;
    for (int32_t i = 1; i < NumMachines; i++) {
        uint32_t acks = Machines[i].acks;
        for (int32_t slot = 0; slot < 4; slot++)
            if (!(acks & (1u << slot)))
                send_save_slot(i, slot);
        // The start packet is held back until all four slots are acknowledged. rule_start doesn't
        // check for the slots itself, so this condition is what keeps the order.
        if ((acks & 15) == 15 && !(acks & 16))
            send_start(i);
    }
}

// Borrowed settings and hero packs aren't applied here, unlike in host_started: rule_start did
// that when it accepted the start packet.
void joiner_started()
{
    saves_in_memory(1);
    first_steps();
    Role = 2;
    const NetMachine &me = Machines[Me];
    say("joined as machine %d, with player%s %d to %d of %d machines: each press is used %d step%s late; saves %08X",
        (int)(Me + 1), plural(me.pads), (int)(me.first_player + 1), (int)(me.first_player + me.pads),
        (int)NumMachines, (int)Delay, plural(Delay), (unsigned)saves_hash());
    Lobby = LobbyStarted;
}

// Writes 7 bytes a pad: flags (1 present, 2 sticks, 4 rumble), buttons low byte then high, and
// four stick bytes. Pads are filed by local index; finalise moves them to the machine's player
// positions. The caller advances got.
void file_own_input(int32_t step)
{
    NetMachine &m = Machines[Me];
    uint8_t *entry = m.ring[step & 2047].pads;
    // Ring entries are reused every 2048 steps, so an absent pad would otherwise keep old input.
    std::memset(entry, 0, sizeof m.ring[0].pads);
    for (int32_t i = 0; i < m.pads && i < 4; i++) {
        int32_t buttons = platform_local_pad(i);
        if (buttons < 0)
            continue;
        uint8_t *pad = entry + 7 * i;
        pad[0] = 1;
        pad[1] = (uint8_t)buttons;
        pad[2] = (uint8_t)(buttons >> 8);
        if (platform_local_pad_sticks(i, pad + 3))
            pad[0] |= 2;
        if (platform_local_pad_rumbles(i))
            pad[0] |= 4;
    }
}

// The first Delay steps: the players present, nothing pressed, the sticks centred.
void first_steps()
{
    NetMachine &m = Machines[Me];
    // got ends equal to Delay, which is what makes input late. With a Delay of 3, steps 0 to 2 are
    // filled here, and the first net_step files fresh input as step 3 while it plays step 0.
    m.got = 0;
    for (int32_t s = 0; s < Delay; s++) {
        uint8_t *entry = m.ring[s & 2047].pads;
        std::memset(entry, 0, sizeof m.ring[0].pads);
        for (int32_t i = 0; i < m.pads && i < 4; i++) {
            if (platform_local_pad(i) < 0)
                continue;
            uint8_t *pad = entry + 7 * i, sticks[4];
            pad[0] = 1;
            if (platform_local_pad_sticks(i, sticks)) {
                pad[0] |= 2;
                std::memset(pad + 3, 0x80, 4);
            }
            if (platform_local_pad_rumbles(i))
                pad[0] |= 4;
        }
        m.got = s + 1;
    }
    // The host counts every joiner's players present, nothing pressed, until a step of its
    // says otherwise: one that never sends is played on without in that form too.
    if (Me == 0)
        for (int32_t i = 1; i < NumMachines && i < 4; i++)
            for (int32_t p = 0; p < 4; p++)
                Machines[i].last_flags[p] = 1;
}

// FNV-1a over the four slots, each as its length (4 bytes, low first) and then its bytes.
uint32_t saves_hash()
{
    static uint8_t bytes[1024];
    uint32_t h = 2166136261u;
    for (int32_t slot = 0; slot < 4; slot++) {
        int32_t length = saves_get(slot, bytes, sizeof bytes);
        // Hashing the length first makes the slot boundaries count, so the same bytes split
        // differently between slots are hashed as different input.
        for (int i = 0; i < 4; i++)
            h = (h ^ (uint8_t)((uint32_t)length >> (8 * i))) * 16777619u;
        for (int32_t i = 0; i < length; i++)
            h = (h ^ bytes[i]) * 16777619u;
    }
    return h;
}

// --- The command line's start ---------------------------------------------------------------

namespace {

// The command line's lobby loop: 1 started, 0 failed, -1 the window was closed.
int32_t wait_in_lobby(int32_t hosting)
{
    for (;;) {
        int32_t state = net_lobby_poll();
        if (state == LobbyStarted)
            return 1;
        if (state != LobbyHosting && state != LobbyHostStarting && state != LobbyJoining && state != LobbyJoined)
            return 0;
        // NumMachines includes the host, hence Want + 1. net_lobby_start moves Lobby on, so a
        // successful start isn't repeated by the next pass.
        if (hosting && state == LobbyHosting && NumMachines == Want + 1) {
            int32_t ready = 1;
            for (int32_t i = 1; i < NumMachines; i++)
                ready = ready && Machines[i].answers >= 6;
            if (ready)
                net_lobby_start();
        }
        if (!platform_idle()) {
            net_lobby_leave();
            return -1;
        }
        net_wait(2);
    }
}

} // namespace

// A replay takes precedence over hosting, and hosting over joining. Returns wait_in_lobby's
// result, or 0 when the lobby can't be opened or joined.
int32_t net_start()
{
    if (Options.replay)
        return net_replay_start(Options.replay);
    int32_t result;
    if (Options.host) {
        if (!net_lobby_host(Options.host))
            return 0;
        Want = Options.joiners < 1 ? 1 : Options.joiners > 3 ? 3 : Options.joiners;
        say("waiting for %d to join", (int)Want);
        result = wait_in_lobby(1);
    } else {
        platform_idle();
        AskFor = 1;
        if (!net_lobby_join(Options.join))
            return 0;
        result = wait_in_lobby(0);
    }
    // Recording begins just for a game that started, not after a failure or a closed window; a
    // replay has returned above.
    if (result > 0)
        net_record();
    return result;
}
