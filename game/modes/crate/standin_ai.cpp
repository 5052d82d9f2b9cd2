// Stand-in bodies until this part of the crate mode lands: nothing happens, every answer is 0.
#include "game/core/ovlsection.h"
#include "game/load/engine.h"
#include "game/modes/crate/plom.h"


void Plom_HeroBot(int32_t) {}
int32_t PlomAI_PickVictim(int32_t) { return 0; }
int32_t PlomAI_ChooseTarget(int32_t) { return 0; }
int32_t PlomAI_EscapeAngle(int32_t) { return 0; }
void PlomAI_ScanAhead(int32_t) {}
int32_t PlomAI_HazardAhead(int32_t) { return 0; }
int32_t PlomAI_AvoidAhead(int32_t) { return 0; }
int32_t PlomAI_NearestEnemy(int32_t) { return 0; }
CrateData * PlomHeroObjectAhead(int32_t, uint16_t) { return nullptr; }
