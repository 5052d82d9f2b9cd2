// The race mode's own data: the overlay's section, which the game puts back to its first values
// whenever it loads the overlay for a level of this mode. The mode's globals join it, each
// defined with OVL_MODE(race) in the file of the part that owns it.
#include "game/core/ovlsection.h"

OVL_MODE(race) OverlayPlaceholder RacePlaceholder = {"race"};
