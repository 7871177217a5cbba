#pragma once

#include "app/programmform.h"

#include <QIcon>
#include <QString>

namespace drehen {

// The icon's name in the icon theme (hicolor), as the package installs it and the desktop entries
// name it.
inline const QString symbolname = QStringLiteral("velmaro-drehen");
// The same picture compiled into the program.
inline const QString mitgeliefertesSymbol = QStringLiteral(":/velmaro-drehen.svg");

// Installed: the theme's icon, so that window list and menu show the same picture and a theme may
// replace it; the compiled-in one when the theme lacks it. Portable: the compiled-in one.
QIcon programmsymbol(Programmform form, const QString& programmverzeichnis);

} // namespace drehen
