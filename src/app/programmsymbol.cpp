#include "app/programmsymbol.h"

namespace drehen {

QIcon programmsymbol(Programmform form) {
    QIcon mitgeliefert(mitgeliefertesSymbol);
    if (form == Programmform::Installiert) {
        return QIcon::fromTheme(symbolname, mitgeliefert);
    }
    return mitgeliefert;
}

} // namespace drehen
