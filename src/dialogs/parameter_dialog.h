#pragma once

#include "dialogs/parameterpruefung.h"
#include "model/anzeigekonfiguration.h"
#include "model/messzustand.h"

#include <QSize>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace drehen {

class MessageService;

// What the axis parameter dialog needs from the program.
struct ParameterdialogDienste {
    Messzustand& zustand;
    Parametertexte& texte; // kept equal to the twelve boxes at all times
    MessageService& meldungen;
    std::function<void()> speichernUndLaden;    // write the settings file, then load it again
    std::function<void()> hauptfensterNachVorn; // raise and repaint the main window
    std::function<void(bool oben)> bAchseOben;  // the companion "B-Achse" window; may be empty
};

// The dialog scales itself once by screen height / 768, except on a screen of exactly
// 1024 x 768.
double skalierungsfaktor(QSize bildschirm);

// Reference shift, period length and decimals of the channels X, Y, Z and B. Its boxes are the
// working store of the parameter texts; each box is checked when the user leaves it.
class TReferenzpunktverschiebungform final : public QWidget {
    Q_OBJECT
public:
    explicit TReferenzpunktverschiebungform(ParameterdialogDienste dienste,
                                            QWidget* parent = nullptr);

    // Exit handlers of the boxes, kanal 0..3 = X, Y, Z, B. On a failed check the focus goes
    // back into the box.
    void RefverschiebungExit(int kanal);
    void PeriodenlaengeExit(int kanal);
    void NachkommastelleExit(int kanal);

    // A box's text from outside, without a check; the working store follows.
    void textSetzen(Parameterart art, int kanal, const QString& text);
    QString text(Parameterart art, int kanal) const;
    // The twelve box texts become the last accepted texts that "&Abbrechen" restores.
    void letzteTexteUebernehmen();
    // The three row labels of axis 0..2 show its name.
    void achsnameSetzen(int achse, const QString& name);
    // The device model without adjustable period lengths.
    void periodenlaengenSperren();
    // Smoothing of axis 0..2, from the settings: it acts at once and is what "Abbrechen" restores.
    void glaettungSetzen(int achse, bool an);
    bool glaettung(int achse) const;
    // A period length found elsewhere (calibration) goes into its box through the box's own
    // check and counts as accepted; false, the box as it was, when the check or the device
    // refuses it (the message shown).
    bool periodenlaengeUebernehmen(int kanal, const QString& text);

    void SpeichernClick();
    void abbrechenClick();

private:
    void gruppeAnlegen(Parameterart art);
    void glaettungAnlegen();
    void knoepfeAnlegen();
    void tabReihenfolgeSetzen();
    bool exitAusfuehren(Parameterart art, int kanal); // true when the text passed
    void boxVerlassen(Parameterart art, int kanal, Qt::FocusReason grund);
    void letzteTexteZurueck(Parameterart art);
    void bAchseNachOben();
    void schliessen();

    QLineEdit* box(Parameterart art, int kanal) const;
    int px(int entwurf) const;
    QRect ort(int links, int oben, int breite, int hoehe) const;
    QFont schrift(int pixel) const;

    ParameterdialogDienste d_;
    double faktor_ = 1.0;
    std::array<std::array<QLineEdit*, Parameterkanaele>, Parameterarten> boxen_{};
    std::array<std::array<QLabel*, Parameterkanaele>, Parameterarten> zeilenlabels_{};
    std::array<QCheckBox*, Achsanzahl> glaettung_{};
    std::array<bool, Achsanzahl> letzteGlaettung_{};
    QPushButton* Speichern = nullptr;
    QPushButton* Abbrechen = nullptr;
    bool pruefungLaeuft_ = false;
    bool verlassenAbgelehnt_ = false;
};

} // namespace drehen
