// The lobby before the online layer: it can only be idle or finding (and never finds a game);
// hosting and joining are refused with a sentence that says why.
#include "net/net.h"

static int32_t LobbyState;
static const char *Problem = "";

static void clear_text(char *text, int32_t size)
{
    if (text && size > 0)
        text[0] = 0;
}

int32_t net_lobby_host(const char *)
{
    Problem = "Online play: this build can't host games yet";
    LobbyState = 0;
    return 0;
}

void net_lobby_find()
{
    LobbyState = 1;
}

int32_t net_lobby_join(const char *)
{
    Problem = "Online play: this build can't join games yet";
    return 0;
}

void net_lobby_leave()
{
    LobbyState = 0;
}

void net_lobby_start() {}

int32_t net_lobby_poll()
{
    return LobbyState;
}

const char *net_lobby_problem()
{
    return Problem;
}

int32_t net_lobby_machines()
{
    return 0;
}

int32_t net_lobby_me()
{
    return 0;
}

int32_t net_lobby_machine(int32_t, char *text, int32_t size)
{
    clear_text(text, size);
    return 0;
}

int32_t net_lobby_found(int32_t, char *text, int32_t size)
{
    clear_text(text, size);
    return 0;
}

int32_t net_lobby_router()
{
    return 0;
}

int32_t net_lobby_network(int32_t, char *text, int32_t size, const char **name)
{
    clear_text(text, size);
    if (name)
        *name = "";
    return 0;
}

const char *net_lobby_code()
{
    return "";
}
