#pragma once

namespace drehen {

// The companion window "B-Achse", a top-level window of another program. While one of our
// windows is open over it, it leaves the always-on-top band (oben = false); when that window is
// left through its own buttons it goes back (oben = true). It is never moved, resized or
// activated. Does nothing when there is no such window or the desktop is not X11.
void bAchseOben(bool oben);

} // namespace drehen
