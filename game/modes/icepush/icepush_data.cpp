// The ice-push mode's own data: the globals of its overlay, which the game puts back to their first
// values whenever it loads the overlay for a level of this mode.
//
// The mode's code comes later; until then the placeholder keeps the section in being, and the
// mode's globals join it here, each defined with OVL_MODE(polar).
#include "game/core/ovlsection.h"

OVL_MODE(polar) OverlayPlaceholder PolarPlaceholder = {"polar"};
