#pragma once

#include "model/messzustand.h"

namespace drehen {

class MessageService;

enum class Beendenentscheidung {
    NullpunkteditorZeigen, // unsaved zero points, the user wants to save them
    TooleditorZeigen,      // unsaved tools, the user wants to save them
    Beenden,
    Weiterlaufen,
};

// The quit questions in their order: unsaved zero points, unsaved tools, quit at all.
Beendenentscheidung beendenAbfragen(Messzustand& zustand, MessageService& meldungen);

} // namespace drehen
