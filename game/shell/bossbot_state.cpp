// The boss-fight bot's state in the common game data.
#include "game/shell/bossbot_state.h"

#include "game/core/ovlsection.h"

OVL_GAME uint32_t BotTicks;
OVL_GAME uint8_t BossBotBeaten;
OVL_GAME BossBotLogState BossBotLog;
OVL_GAME MokkoBotState MokkoBot;
OVL_GAME FoxBotState FoxBot;
OVL_GAME BearBotState BearBot;
OVL_GAME int32_t QXVThreatCount;
OVL_GAME QXVThreat QXVThreats[QXV_MAX_THREATS];
OVL_GAME int32_t K7ZDodgeSide;
