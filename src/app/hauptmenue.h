#pragma once

#include "app/sprache.h"
#include "model/anzeigekonfiguration.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace drehen {

// The main window's menu. Its check marks are the working store of the display configuration,
// as in the Windows version; the choices leave it as signals.
class Hauptmenue final : public QObject {
    Q_OBJECT
public:
    explicit Hauptmenue(QMenuBar& leiste);

    // Check marks and which axis entries can be chosen for the mode.
    void modusAnzeigen(Anzeigemodus modus);
    Anzeigemodus modus() const;
    void durchmesserAnzeigen(bool an);
    void zaehlrichtungAnzeigen(int achse, bool umkehr);
    bool umkehr(int achse) const;
    bool normal(int achse) const;
    // A renamed axis gives its name to its rename entry and its counting direction menu; the
    // mode entries name the axes they show.
    void achsnamenAnzeigen(const std::array<QString, Achsanzahl>& namen);
    void loeschenFreigeben(bool frei);
    void einheitAnzeigen(Einheit einheit);
    void inkAnzeigen(int achse, bool an);
    void zieltonAnzeigen(bool an);
    // The functions of one axis (INK, ½, target), also opened by a tap on the row's marks.
    QMenu* achsfunktionen(int achse) const {
        return achsfunktionen_[static_cast<std::size_t>(achse)];
    }
    void touchAnzeigen(bool an);
    void spracheAnzeigen(Sprachwahl wahl);

Q_SIGNALS:
    void endeGewaehlt();
    void schnittstelleWaehlen();
    void diagnoseGewaehlt();
    void loeschenGewaehlt();
    void modusGewaehlt(Anzeigemodus modus);
    void durchmesserGewaehlt();
    void zaehlrichtungGewaehlt(int achse, bool umkehr);
    void umbenennenGewaehlt(int achse);
    void parameterGewaehlt();
    void kalibrierenGewaehlt(int achse);
    void speichernGewaehlt();
    void tooldatenGewaehlt();
    void nullpunktdatenGewaehlt();
    void kegelGewaehlt();
    void hilfeGewaehlt();
    void infoGewaehlt();
    void einheitGewaehlt(Einheit einheit);
    void einheitUmschalten();
    void zieltonGewaehlt(bool an);
    void zielbandGewaehlt();
    void inkGewaehlt(int achse);
    void halbierenGewaehlt(int achse);
    void zielGewaehlt(int achse);
    void zielLoeschenGewaehlt(int achse);
    void touchGewaehlt(bool an);
    void spracheGewaehlt(Sprachwahl wahl);

private:
    void einstellungenAnlegen(QMenuBar& leiste);
    void achseAnlegen(QMenu& einstellungen);
    void achseneintraegeAnlegen(QMenu& achse);
    void kalibrierenAnlegen(QMenu& achse);
    void einheitAnlegen(QMenu& einstellungen);
    void toolsAnlegen(QMenuBar& leiste);
    void achsfunktionenAnlegen(QMenu& tools);
    void infoAnlegen(QMenuBar& leiste);
    void spracheAnlegen(QMenu& einstellungen);

    QAction* touch_ = nullptr;
    QAction* loeschen_ = nullptr;
    std::array<QAction*, alleAnzeigemodi.size()> modusEintraege_{}; // X1, XZ1, XZZo1, XZalle1
    QAction* durchmesser_ = nullptr;
    std::array<QAction*, Achsanzahl> normalEintraege_{};
    std::array<QAction*, Achsanzahl> umkehrEintraege_{};
    std::array<QAction*, Achsanzahl> umbenennenEintraege_{};
    std::array<QMenu*, Achsanzahl> zaehlrichtungMenues_{};
    std::array<QAction*, Achsanzahl> kalibrierenEintraege_{};
    QAction* mm_ = nullptr;
    QAction* zoll_ = nullptr;
    QAction* zielton_ = nullptr;
    std::array<QMenu*, Achsanzahl> achsfunktionen_{};
    std::array<QAction*, Achsanzahl> inkEintraege_{};
    std::array<QAction*, 3> spracheEintraege_{}; // Automatisch, Deutsch, English
};

} // namespace drehen
