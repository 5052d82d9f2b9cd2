// The ice-push mode's own data: the overlay's section, which the game puts back to its first
// values whenever it loads the overlay for a level of this mode. The mode's globals join it,
// each defined with OVL_MODE(polar); the placeholder keeps the section in being.
#include "game/core/ovlsection.h"

OVL_MODE(polar) OverlayPlaceholder PolarPlaceholder = {"polar"};
