// The final boss fight's own data: the overlay's section, which the game puts back to its
// first values whenever it loads the overlay for the level. The mode's globals join it, each
// defined with OVL_MODE(k7z) in the file of its area; the placeholder keeps the section in being.
#include "game/core/ovlsection.h"

OVL_MODE(k7z) OverlayPlaceholder K7zPlaceholder = {"k7z"};
