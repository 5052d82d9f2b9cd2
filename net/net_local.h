// What the files of net/ share: the session's machines and lobby state, the packet frame and
// its reader, and the calls between the packet layer, the lobby, the codes and the router.
#pragma once
#include <cstdint>

#include "net/net.h"
#include "net/net_socket.h"

// The frame: "ZPN1" as one little-endian word, the kind in byte 4.
constexpr uint32_t NetMagic = 0x314E505Au;
constexpr int32_t NetVersion = 3;
constexpr uint32_t NetBuildTag = 0x5A50B047u; // the same in every build that plays together
constexpr int32_t NetMaxDatagram = 1200;
constexpr int32_t NetDefaultPort = 47000;

enum NetKind : uint8_t {
    KindJoin = 1, KindWelcome, KindPing, KindPingAnswer, KindSaveSlot, KindStart, KindAck,
    KindNews, KindRecords, KindBye, KindFind, KindFound
};

enum NetLobbyState : int32_t {
    LobbyIdle, LobbyFinding, LobbyHosting, LobbyHostStarting, LobbyJoining, LobbyJoined,
    LobbyStarted, LobbyFailed
};

struct NetPrint {
    int32_t step;   // -1 when none
    uint32_t print;
};

// One step's inputs of all four players: a 7-byte pad record each, in player order (flags: 1
// present, 2 sticks given, 4 rumbles; the button word; the four stick bytes).
struct NetStep {
    uint8_t pads[28];
};

struct NetMachine {
    NetAddress address;
    int32_t first_player, pads, silent, gone;
    uint64_t last_heard, slow_since;
    int32_t got, acked;
    uint32_t acks, join_number;
    int32_t round_trip, answers;
    int32_t start_samples[24], start_count;
    uint64_t ping_sent;
    uint8_t last_flags[4];
    NetPrint prints[64];
    uint64_t hero_hashes[100];
    int32_t hero_count;
    NetStep ring[2048]; // its own inputs by step mod 2048, the first pads x 7 bytes of each
};

struct FoundGame {
    NetAddress address;
    uint32_t session;
    int32_t machines;
    uint64_t heard;
};

// A cursor over one datagram: reading past the end yields 0 and sets the sticky overrun flag.
struct PacketReader {
    const uint8_t *at, *end;
    int32_t overrun;
};
uint32_t read_u8(PacketReader *r);
uint32_t read_u16(PacketReader *r);
uint32_t read_u32(PacketReader *r);
uint64_t read_u64(PacketReader *r);
uint8_t *put_u8(uint8_t *p, uint32_t v);
uint8_t *put_u16(uint8_t *p, uint32_t v);
uint8_t *put_u32(uint8_t *p, uint32_t v);
uint8_t *put_u64(uint8_t *p, uint64_t v);
uint8_t *put_frame(uint8_t *p, NetKind kind); // the magic and the kind

// The session (net_lobby.cpp owns it; the packet layer reads it).
extern NetOptions Options;
extern int32_t Sock;
extern int32_t Lobby;
extern int32_t Me, NumMachines, Role, Want, Welcomed, Refused, HostLeft, AskFor, Timing;
extern uint32_t Session;
extern int32_t LobbyPort;
extern NetMachine Machines[4];
extern uint32_t NetRandom;
extern int32_t Sent, Received, Lost;
extern uint64_t AnswerTill;
extern NetPrint OwnPrints[64];

// The packet layer (net_packet.cpp).
int32_t open_socket(const char *host, int32_t port, int32_t bind, NetAddress *out);
void close_socket();
void send_packet(const NetAddress *to, const uint8_t *start, const uint8_t *end);
void drain_late(int32_t all);
int32_t late_waiting();
void forget_late();
void pump_once();
void pump();
void net_wait(int32_t ms);  // waits for the socket, 1 ms at most while delayed packets wait
void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
const char *plural(int32_t n); // "s" after a count other than 1, for the sentences said
const char *address_text(const NetAddress *a);
uint8_t *put_about(uint8_t *out);
void get_about(PacketReader *r, char out[251]);
uint64_t net_now();          // ms of the millisecond clock
uint32_t net_counter();      // low 32 bits of the performance counter
uint32_t net_nanos();        // low 32 bits of the nanosecond clock
uint32_t net_random_step();
int32_t same_address(const NetAddress *a, const NetAddress *b);

// The lobby's packet rules (net_lobby_rules.cpp), after the frame checks.
void rule_find(const NetAddress *from, PacketReader *r);
void rule_found(const NetAddress *from, PacketReader *r);
void rule_join(const NetAddress *from, PacketReader *r);
void rule_welcome(PacketReader *r);
void rule_ping(PacketReader *r);
void rule_ping_answer(int32_t machine, PacketReader *r);
void rule_ack(int32_t machine, PacketReader *r);
void rule_bye(int32_t machine, PacketReader *r);
void send_bye(const NetAddress *to, int32_t reason, int32_t step);
void send_ping(int32_t machine, int32_t measuring, uint64_t now);
void lobby_fail(const char *sentence);
void reset_session();
int32_t local_pads();
uint32_t data_hash();

// The lobby's found games and roster (net_lobby.cpp).
extern FoundGame Found[3];
extern int32_t NumFound;
extern int32_t RosterMachines, RosterMe, RosterPads[4];
extern int32_t OwnPads, NumOwn;
extern uint64_t OwnHashes[100];

// The router job (net_portmap.cpp).
void portmap_open(int32_t local_port, int32_t base, int32_t pretend);
void portmap_close();
int32_t portmap_state();
const char *portmap_address();
int32_t portmap_port();
int32_t net_code_base();

// The networks of this PC (net_networks.cpp).
struct AdapterEntry {
    uint32_t ip, broadcast; // network byte order
    char name[160];
};
int32_t adapters(AdapterEntry out[16]);
void main_address(char out[32]);
const char *virtual_network(const char *name, uint32_t ip);
int32_t everyone_on_each(uint32_t out[8]);

// The start of a game (net_start.cpp): the hand-over of the host's saves and the start packet.
//   Delay        input delay in steps, 1 to 30 once started
//   Ready        a joiner's bits of what it holds: 1, 2, 4, 8 save slots 0 to 3, 16 the start
//   Played, PlayedAt, NumPlayed   the hero packs every machine has: hashes, and each one's index
//                in this machine's list of packs
extern int32_t Delay, Ready, NumPlayed;
extern uint64_t Played[50];
extern int32_t PlayedAt[50];
extern uint64_t LobbyBegan, LobbySent;
void rule_save_slot(PacketReader *r);
void rule_start(PacketReader *r);
void host_starting_turn(uint64_t now); // the host's turn in lobby state 3
void joiner_started();                 // a joiner that holds everything: state 6
void first_steps();
void file_own_input(int32_t step);     // this machine's ring entry of that step from its pads
uint32_t saves_hash();
// The start's sums, apart for the tests: a joiner's round trip from its start samples (the
// first four left out of 9 or more, then the middle of the sorted rest; -1 when none), the
// input delay from the option and the worst round trip, and the players dealt in machine order
// from the pads each machine has.
int32_t start_round_trip(const int32_t *samples, int32_t count);
int32_t start_delay(int32_t option, int32_t worst_ms);
void deal_players(NetMachine *machines, int32_t count);

// The record and the replay (net_record.cpp).
//   net_record_step (step, now)      the step's line, while a record is open (host or joiner)
//   net_record_close ()              closes the record being written and the one replayed
//   net_replay_start (path) -> 1 / 0 reads a record's header; 0 (and the reason logged) when it
//                                    can't be played; 1 with Role 3 and the saves, settings and
//                                    packs of the record in place
//   net_replay_step (&next, now)     the record's step *next into now and *next + 1; at the
//                                    record's end logs it and ends the program (code 0)
//   ReplayPlayers                    the replayed record's player count
extern int32_t ReplayPlayers;
void net_record_step(int32_t step, const uint8_t now[28]);
void net_record_close();
int32_t net_replay_start(const char *path);
void net_replay_step(int32_t *next, uint8_t now[28]);

// The lockstep (net_step.cpp). A step is four 7-byte pads (flags 1 present, 2 sticks given,
// 4 rumbles; the button word; the four stick bytes), 28 bytes in player order.
//   Next, Have       the step the game plays next; the final steps held here
//   Records, Now     the final steps by step mod 2048; the step being played
//   HostAcked, HostNext, LeftOut, Gone, Slow   a joiner's view of the host: how many of its own
//                    steps the host holds, the host's furthest next step, whether the host plays
//                    on without it, and the host's gone (bit 4+i), silent (bit i) and slow bits
//   finalise ()      host: makes final every step that can be
//   send_news ()     a joiner's news to the host; the host's records to every joiner not gone
//   send_records (machine)   the host's records to one joiner
//   rule_news (machine, reader), rule_records (reader)   the two kinds' rules
//   step_reset ()    the exchange cleared (the session reset calls it)
constexpr int32_t NetSteps = 2048;
constexpr int32_t NetStepBytes = 28;
extern int32_t Next, Have;
extern uint8_t Records[NetSteps][NetStepBytes];
extern uint8_t Now[NetStepBytes];
extern int32_t HostAcked, HostNext, LeftOut, Gone, Slow;
extern int32_t Waits, Quiets;
extern uint64_t Waited, Longest;
void finalise();
void send_news();
void send_records(int32_t machine);
void rule_news(int32_t machine, PacketReader *r);
void rule_records(PacketReader *r);
void step_reset();

// Fingerprints and leaving (net_print.cpp).
//   latest_print ()               the print that news and records carry: this machine's of the
//                                 last multiple of 30 played, else step -1
//   keep_print (prints, print, machine)   a print another machine reported: kept and compared
//   differs (step, machine)       the games differ: byes, the sentence, the end; once a session
//   bye_in_game (machine, reason, step) -> 1 when a running game's host took the bye whole
//   stop (sentence)               logs it, ends online play and stops the game with it
//   Differed, Ended               a difference was handled; online play has ended
// Where a game's end goes: the platform's stop and finish in the game, which don't return; a
// test puts its own here, and when one returns its caller returns at once.
struct NetEnds {
    void (*stop)(const char *sentence); // the game stops with the sentence (null: none)
    void (*finish)(int32_t code);       // the program ends
    void (*vanish)();                   // the program ends at once, saying nothing to anyone
};
extern NetEnds NetEnd;
extern int32_t Differed, Ended;
NetPrint latest_print();
void keep_print(NetPrint *prints, NetPrint print, int32_t machine);
void differs(int32_t step, int32_t machine);
int32_t bye_in_game(int32_t machine, int32_t reason, int32_t step);
void stop(const char *sentence);
