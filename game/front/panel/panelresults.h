// The round's result on the panel: once the mode has decided a round, a small state machine
// finds the winner or winning team, counts the cups toward the number needed, gives the
// adventure's awards, orders the podium, shows the winner's labels, opens the end-of-round
// menu where one is due and asks the level to end or to be played again. Also the heroes-out
// message that lets a player end a round that only computer players still play.
//
//   InitTrophyCups ()          state 0 at every level start and replay; Trophy_Cups set
//   Cups_Update ()             one step (the last step of UpdatePanel)
//   FindTeamLeader () -> the winner's hero (or its team's leader), -1 none
//   StillTottingUpScore () -> 1 while a hero's shown score trails its score
//   CheckHeroesAllOut ()       the heroes-out arming (from UpdatePanel)
//   UpdateOutMessage ()        the message's step while PanelCtrl has 0x4000
//   game_kind_key () -> 0..7: battle, tournament, trophy, gold, platinum, gem, crystal, boss
//   CupMode, CupTimer, CupWinner, Trophy_Cups, LevelKindKeys, ModeNames, HeroesOutPanel
//
// GameInfo fields by their place in the record: the match's cups are HandicapSteps, the
// tournament points Wins, the podium order Places, the loss counts LevelTuning, the best hero
// SkillTweakHero, the cups needed WinsNeeded. Game thread only.
#pragma once
#include <cstdint>

struct PlaceRecord;

extern uint16_t CupMode;
extern uint32_t CupTimer;
extern int16_t CupWinner;
extern uint16_t Trophy_Cups;
extern const uint16_t LevelKindKeys[7];
extern const char *const ModeNames[9]; // by key + 1; entry 0 null
extern const PlaceRecord HeroesOutPanel[];

void InitTrophyCups();
void Cups_Update();
int32_t FindTeamLeader();
int32_t StillTottingUpScore();
void CheckHeroesAllOut();
void UpdateOutMessage();
int32_t game_kind_key();
