#include "app/befehlszeile.h"

#include "common/version.h"

#include <QCoreApplication>

namespace drehen {

Befehlszeile befehlszeileLesen(const QStringList& argumente) {
    Befehlszeile b;
    for (const QString& a : argumente) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            b.befehl = Befehl::HilfeZeigen;
        } else if (a == QLatin1String("--version")) {
            // Help wins over version, whatever their order.
            if (b.befehl == Befehl::Starten) {
                b.befehl = Befehl::VersionZeigen;
            }
        } else if (a == QLatin1String("--demo")) {
            b.demo = true;
        } else if (a == QLatin1String("--vollbild")) {
            b.vollbild = true;
        } else {
            return Befehlszeile{Befehl::Fehler, false, false, a};
        }
    }
    return b;
}

QString aufrufText(const QString& programmname) {
    return QCoreApplication::translate(
               "Befehlszeile",
               "Aufruf: %1 [--demo] [--vollbild]\n"
               "       %1 --help | --version\n"
               "\n"
               "Digitale Positionsanzeige für manuelle Drehmaschinen.\n"
               "\n"
               "  --demo      Vorführung ohne Maschine: zeigt die bewegten Maßstäbe der\n"
               "              Ersatz-Sensorbibliothek\n"
               "  --vollbild  den ganzen Bildschirm ohne Fensterrahmen nutzen (F11 schaltet um)\n"
               "  -h, --help  diese Hilfe zeigen und beenden\n"
               "  --version   die Version zeigen und beenden\n")
        .arg(programmname);
}

QString optionsfehlerText(const QString& programmname, const QString& option) {
    return QCoreApplication::translate("Befehlszeile", "%1: unbekannte Option „%2“\n\n")
        .arg(programmname, option);
}

QString versionsText(const QString& programmname) {
    return QStringLiteral("%1 %2\n").arg(
        programmname,
        QString::fromUtf8(programmVersion.data(), static_cast<qsizetype>(programmVersion.size())));
}

QString keineAnzeigeText(const QString& programmname) {
    return QCoreApplication::translate(
               "Befehlszeile", "%1: keine grafische Anzeige erreichbar – das Programm braucht eine "
                               "Desktop-Sitzung (DISPLAY oder WAYLAND_DISPLAY).\n")
        .arg(programmname);
}

QString plattformFehlerText(const QString& programmname, const QStringList& qtMeldungen) {
    QString text = QCoreApplication::translate(
                       "Befehlszeile", "%1: keine grafische Anzeige erreichbar – Qt konnte sie "
                                       "nicht öffnen. Qt meldet:\n")
                       .arg(programmname);
    for (const QString& meldung : qtMeldungen) {
        for (const QString& zeile : meldung.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            text += QStringLiteral("  ") + zeile.trimmed() + QLatin1Char('\n');
        }
    }
    return text;
}

bool anzeigeVorhanden() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            return true;
        }
    }
    return false;
}

} // namespace drehen
