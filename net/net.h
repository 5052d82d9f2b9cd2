// Online play as start-up hands it over: the command line's online settings
// and the start of a game from the command line.
//
//   NetOptions                 the command line's online settings, one record filled by the
//                              option reader (texts are the command line's own strings)
//   net_configure (options)    copies the record; a patience below 1 becomes 5000 ms
//   net_start () -> 1 / 0 / -1 starts hosting, joining or a replay from the command line: 1 when
//                              the game may begin, 0 when it can't start (the reason is logged),
//                              -1 when the user closed the window while it waited
// What the platform asks of it around the game
//   net_step ()                once per game step before the pads are read: files this
//                              machine's pads for a step the input delay ahead and returns
//                              when the next final step is here (it may wait for the others;
//                              a stopped game doesn't come back: the platform's stop runs)
//   net_step_done (fingerprint)  the end of a game step: every 30th step's print is kept and
//                              compared with the other machines'
//   net_pad (player) -> the step's button word, -1 absent (or a player above 3)
//   net_pad_sticks (player, bytes) -> 1 and 4 stick bytes when given, else 0 (bytes untouched)
//   net_pad_rumbles (player) -> 1 when that player's pad can rumble
//   net_vblank ()              once per vblank: receives packets (on the host, sends news of
//                              finished steps)
//   net_behind () -> 1 / 0     1 when this machine is behind the host, so the real-time wait
//                              is skipped
//   net_record ()              opens the record of the online game and writes its header
//   net_end ()                 ends online play (the byes, the statistics line); does nothing
//                              when no game runs or the second time
//   net_lobby_reset ()         resets the online session; the lobby becomes idle
// The machines of the game (the strip and the own sound options)
//   net_on () -> 1 / 0         1 while online play or a replay runs
//   net_machines ()            machines in the online game, 0 offline; net_me (): this one's number
//   net_players ()             the game's players: every machine's pads, a replay's count, 0 offline
//   net_machine (index, &first pad, &pads) -> 0 playing, 1 slow (waited for within 3 s), 2 played
//                              on without, 3 gone; 3 with 0 and 0 pads for a machine that
//                              doesn't exist
//   net_own_pad (player)       the local pad of a player of this machine, else -1 (always in a replay)
// Game thread only; the router job runs on a thread of its own (net_portmap.cpp).
#pragma once
#include <cstdint>

struct NetOptions {
    const char *host;    // --host ADDRESS: host a game listening there
    const char *join;    // --join CODE
    const char *replay;  // --replay FILE
    const char *record;  // --net-record FILE
    int32_t joiners;     // machines the host waits for (1 by default)
    int32_t delay;       // lockstep delay in steps, 0: measured
    int32_t lag;         // ms added to every packet
    int32_t loss;        // percent of packets dropped
    int32_t patience;    // ms a silent peer is waited for, 0: 5000
    int32_t differ;      // step at which this machine's state is made to differ, -1 never
    int32_t vanish;      // step at which this machine goes silent, -1 never
    int32_t stall_step;  // step at which this machine stops for stall_ms, -1 never
    int32_t stall_ms;
    int32_t local;       // play over this machine's own address
    int32_t port;        // the first port, 0: 47000
    int32_t pretend_router; // 0 none, 2 open, 3 another word, 4 refused, 5 shared
    const char *pretend_network;
};

void net_configure(const NetOptions *options);
int32_t net_start();
void net_step();
void net_step_done(uint32_t fingerprint);
int32_t net_pad(int32_t player);
int32_t net_pad_sticks(int32_t player, uint8_t bytes[4]);
int32_t net_pad_rumbles(int32_t player);
void net_vblank();
int32_t net_behind();
void net_record();
void net_end();
void net_lobby_reset();
int32_t net_on();
int32_t net_machines();
int32_t net_me();
int32_t net_players();
int32_t net_machine(int32_t index, int32_t *first_pad, int32_t *pads);
int32_t net_own_pad(int32_t player);

// The lobby the launcher's online pages use, which the command line runs too (net_lobby.cpp).
//   net_lobby_host (address or null) -> 1 when hosting began, else 0 and a problem
//   net_lobby_find ()            starts finding games on the local network
//   net_lobby_join (code or address) -> 1 when the join request went out, else 0 and a problem
//   net_lobby_leave ()           says goodbye to the others and closes the lobby
//   net_lobby_start ()           the host's start, with at least one joiner
//   net_lobby_poll () -> 0 idle, 1 finding, 2 hosting, 3 host starting, 4 joining, 5 joined,
//                        6 started, 7 failed; net_lobby_state (): the same without a turn
//   net_lobby_problem () -> the last problem sentence, "" when none
//   net_lobby_machines (), net_lobby_me ()
//   net_lobby_machine (i, text, size) -> pad count of machine i with its line text
//   net_lobby_found (i, text, size) -> machine count of found game i with its address, 0 none
//   net_lobby_router () -> 0 not asked, 1 asking, 2 open, 3 none, 4 refused, 5 shared
//   net_lobby_network (i, text, size, &name) -> 1 when network i exists (0 the main address)
//   net_lobby_address () -> the list net_lobby_network reads: NET_NETWORKS entries, the main
//                        address first, then one of each virtual network; the unused ones have
//                        an empty address (refreshed at most once a second, as there)
//   net_lobby_code () -> the join code once the router is open, else ""
int32_t net_lobby_host(const char *address);
void net_lobby_find();
int32_t net_lobby_join(const char *text);
void net_lobby_leave();
void net_lobby_start();
int32_t net_lobby_poll();
int32_t net_lobby_state();
const char *net_lobby_problem();
int32_t net_lobby_machines();
int32_t net_lobby_me();
int32_t net_lobby_machine(int32_t i, char *text, int32_t size);
int32_t net_lobby_found(int32_t i, char *text, int32_t size);
int32_t net_lobby_router();
int32_t net_lobby_network(int32_t i, char *text, int32_t size, const char **name);
// One address of this PC worth giving out, and its kind: a virtual network's name, "" for the
// main address.
struct NetworkEntry {
    char address[32];
    const char *kind;
};
constexpr int32_t NET_NETWORKS = 4;
const NetworkEntry *net_lobby_address();
const char *net_lobby_code();

// Join codes (net_code.cpp): an IPv4 address and one of the eight ports from the online port
// as XXXX-XXXX. Nothing is logged by the maker or the reader.
//   net_code_make (address, port, out, size) -> 1 / 0   size at least 10; port base..base+7
//   net_code_read (text, out, size) -> 1 / 0   writes "a.b.c.d:port"; blanks, dashes and case
//                                     don't matter, O reads as 0, I and L as 1
//   net_code_check () -> 1 / 0        the self-test; prints the first failure
int32_t net_code_make(const char *address, int32_t port, char *out, int32_t size);
int32_t net_code_read(const char *text, char *out, int32_t size);
int32_t net_code_check();

// The tools: the router check (net_portmap_check.cpp) and the networks of this PC.
//   portmap_check (local port, public port) -> 1 when a port could be opened, else 0
//   net_say_networks ()              prints this PC's adapters and what players join at
int32_t portmap_check(int32_t local_port, int32_t public_port);
void net_say_networks();
