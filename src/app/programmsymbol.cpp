#include "app/programmsymbol.h"

#include <QDir>

namespace drehen {

namespace {

// Relative to the program's folder (bin) in the installed tree, like the manual.
const QString installierteSymbole = QStringLiteral("../share/icons");

// Where no desktop names the icon folders and the theme (offscreen, eglfs, some bare sessions),
// Qt would search none: the package's own folder is added, and hicolor, which every theme
// inherits, stands in for the missing theme.
void paketthemaSuchen(const QString& programmverzeichnis) {
    const QString ordner = QDir::cleanPath(QDir(programmverzeichnis).filePath(installierteSymbole));
    QStringList pfade = QIcon::themeSearchPaths();
    if (!pfade.contains(ordner)) {
        pfade.append(ordner);
        QIcon::setThemeSearchPaths(pfade);
    }
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
}

} // namespace

QIcon programmsymbol(Programmform form, const QString& programmverzeichnis) {
    QIcon mitgeliefert(mitgeliefertesSymbol);
    if (form != Programmform::Installiert) {
        return mitgeliefert;
    }
    paketthemaSuchen(programmverzeichnis);
    return QIcon::fromTheme(symbolname, mitgeliefert);
}

} // namespace drehen
