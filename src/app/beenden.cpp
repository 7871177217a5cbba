#include "app/beenden.h"

#include "common/message_service.h"

#include <QCoreApplication>

namespace drehen {

namespace {

bool gefragt(MessageService& meldungen, const QString& frage) {
    return meldungen.show(meldung::abfrage(frage)) == Answer::Yes;
}

} // namespace

Beendenentscheidung beendenAbfragen(Messzustand& zustand, MessageService& meldungen) {
    if (zustand.NullpunktdatenGeaendert == 1 &&
        gefragt(
            meldungen,
            QCoreApplication::translate(
                "Beenden",
                "Nullpunktdaten wurden geändert !\r\rSoll die Änderung gespeichert werden ? "))) {
        zustand.NullpunktdatenGeaendert = 0;
        return Beendenentscheidung::NullpunkteditorZeigen;
    }
    if (zustand.TooldatenGeaendert == 1 &&
        gefragt(meldungen,
                QCoreApplication::translate(
                    "Beenden",
                    "Tooldaten wurden geändert !\r\rSoll die Änderung gespeichert werden ? "))) {
        zustand.TooldatenGeaendert = 0;
        return Beendenentscheidung::TooleditorZeigen;
    }
    return gefragt(meldungen,
                   QCoreApplication::translate("Beenden", "Soll das Programm verlassen werden ? "))
               ? Beendenentscheidung::Beenden
               : Beendenentscheidung::Weiterlaufen;
}

} // namespace drehen
