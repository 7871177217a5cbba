#include "app/hauptmenue.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace drehen {

namespace {

struct Achsmenue {
    const char* umbenennen;
    const char* umbenennenText;
    const char* zaehlrichtung;
    const char* normal;
    const char* umkehr;
};

constexpr std::array<Achsmenue, Achsanzahl> achsmenue{{
    {"Xumbennenen", "X", "x_zaehlrichtung", "Normalx", "Umkehrx"},
    {"yumbennenen", "Z", "Y_zaehlrichtung", "Normaly", "Umkehry"},
    {"Zumbennenen", "Zo", "Z_zaehlrichtung", "Normalz", "Umkehrz"},
}};

// In the order of alleAnzeigemodi.
constexpr std::array<const char*, alleAnzeigemodi.size()> modusnamen{"X1", "XZ1", "XZZo1",
                                                                     "XZalle1"};
constexpr std::array<const char*, alleAnzeigemodi.size()> modustexte{"X", "XZ", "XZZo",
                                                                     "Z. mit Zo. verrechnen"};

QAction* eintrag(QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* untermenue(QMenu* menu, const char* name, const QString& text) {
    QMenu* m = menu->addMenu(text);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

QMenu* hauptmenue(QMenuBar& leiste, const char* name, const QString& text) {
    QMenu* m = leiste.addMenu(text);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

Hauptmenue::Hauptmenue(QMenuBar& leiste) : QObject(&leiste) {
    QAction* ende = leiste.addAction(QStringLiteral("Ende"));
    ende->setObjectName(QStringLiteral("Ende1"));
    connect(ende, &QAction::triggered, this, &Hauptmenue::endeGewaehlt);
    einstellungenAnlegen(leiste);
    toolsAnlegen(leiste);
    infoAnlegen(leiste);
}

void Hauptmenue::einstellungenAnlegen(QMenuBar& leiste) {
    QMenu* einstellungen = hauptmenue(leiste, "Einstellungen1", QStringLiteral("Einstellungen"));
    QMenu* schnittstelle =
        untermenue(einstellungen, "Schnittstelle1", QStringLiteral("Serielle Schnittstelle"));
    connect(eintrag(schnittstelle, "Auswaehlen", QStringLiteral("Auswählen …")),
            &QAction::triggered, this, &Hauptmenue::schnittstelleWaehlen);
    loeschen_ = eintrag(schnittstelle, "Loeschen", QStringLiteral("Löschen"));
    loeschen_->setEnabled(false);
    connect(loeschen_, &QAction::triggered, this, &Hauptmenue::loeschenGewaehlt);
    achseAnlegen(*einstellungen);
    touch_ = eintrag(einstellungen, "TouchBedienung", tr("Touch-Bedienung"));
    touch_->setCheckable(true);
    connect(touch_, &QAction::triggered, this, &Hauptmenue::touchGewaehlt);
    connect(eintrag(einstellungen, "Speichern1", QStringLiteral("Speichern")), &QAction::triggered,
            this, &Hauptmenue::speichernGewaehlt);
}

void Hauptmenue::achseAnlegen(QMenu& einstellungen) {
    QMenu* achse = untermenue(&einstellungen, "Achse1", QStringLiteral("Achse"));
    for (std::size_t i = 0; i < alleAnzeigemodi.size(); ++i) {
        modusEintraege_[i] = eintrag(achse, modusnamen[i], QString::fromUtf8(modustexte[i]));
        modusEintraege_[i]->setCheckable(true);
        connect(modusEintraege_[i], &QAction::triggered, this,
                [this, modus = alleAnzeigemodi[i]] { Q_EMIT modusGewaehlt(modus); });
    }
    modusEintraege_[2]->setChecked(true); // XZZo until the settings say otherwise
    durchmesser_ = eintrag(achse, "Durchmesser1", QStringLiteral("Durchmesser"));
    durchmesser_->setCheckable(true);
    connect(durchmesser_, &QAction::triggered, this, &Hauptmenue::durchmesserGewaehlt);
    achseneintraegeAnlegen(*achse);
    connect(eintrag(achse, "Referenzpunktverschiebung", QStringLiteral("Einstellungen")),
            &QAction::triggered, this, &Hauptmenue::parameterGewaehlt);
}

void Hauptmenue::achseneintraegeAnlegen(QMenu& achse) {
    QMenu* umbenennen = untermenue(&achse, "Umbenennen1", QStringLiteral("Umbenennen"));
    QMenu* zaehlrichtung = untermenue(&achse, "Zaehlrichtung", QStringLiteral("Zählrichtung"));
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        const Achsmenue& m = achsmenue[i];
        const QString name = QString::fromUtf8(m.umbenennenText);
        umbenennenEintraege_[i] = eintrag(umbenennen, m.umbenennen, name);
        zaehlrichtungMenues_[i] = untermenue(zaehlrichtung, m.zaehlrichtung, name);
        normalEintraege_[i] = eintrag(zaehlrichtungMenues_[i], m.normal, QStringLiteral("Normal"));
        umkehrEintraege_[i] =
            eintrag(zaehlrichtungMenues_[i], m.umkehr, QStringLiteral("Zählrichtungsumkehr"));
        normalEintraege_[i]->setCheckable(true);
        normalEintraege_[i]->setChecked(true);
        umkehrEintraege_[i]->setCheckable(true);
        connect(normalEintraege_[i], &QAction::triggered, this,
                [this, a] { Q_EMIT zaehlrichtungGewaehlt(a, false); });
        connect(umkehrEintraege_[i], &QAction::triggered, this,
                [this, a] { Q_EMIT zaehlrichtungGewaehlt(a, true); });
        connect(umbenennenEintraege_[i], &QAction::triggered, this,
                [this, a] { Q_EMIT umbenennenGewaehlt(a); });
    }
}

void Hauptmenue::toolsAnlegen(QMenuBar& leiste) {
    QMenu* tools = hauptmenue(leiste, "Bearbeiten", QStringLiteral("Tools"));
    connect(eintrag(tools, "Tooldaten1", QStringLiteral("Tooldaten")), &QAction::triggered, this,
            &Hauptmenue::tooldatenGewaehlt);
    connect(eintrag(tools, "Nullpunktdaten1", QStringLiteral("Nullpunktdaten")),
            &QAction::triggered, this, &Hauptmenue::nullpunktdatenGewaehlt);
    connect(eintrag(tools, "Kegel1", QStringLiteral("Kegel berechnen")), &QAction::triggered, this,
            &Hauptmenue::kegelGewaehlt);
}

void Hauptmenue::infoAnlegen(QMenuBar& leiste) {
    QMenu* info = hauptmenue(leiste, "Info2", QStringLiteral("    Info"));
    connect(eintrag(info, "Hilfe1", QStringLiteral("Hilfe")), &QAction::triggered, this,
            &Hauptmenue::hilfeGewaehlt);
    info->addSeparator();
    connect(eintrag(info, "Info1", QStringLiteral("Info")), &QAction::triggered, this,
            &Hauptmenue::infoGewaehlt);
}

void Hauptmenue::modusAnzeigen(Anzeigemodus modus) {
    for (std::size_t i = 0; i < alleAnzeigemodi.size(); ++i) {
        modusEintraege_[i]->setChecked(alleAnzeigemodi[i] == modus);
    }
    const auto sichtbar = sichtbareAchsen(modus);
    for (std::size_t a = 1; a < sichtbar.size(); ++a) {
        umbenennenEintraege_[a]->setEnabled(sichtbar[a]);
        zaehlrichtungMenues_[a]->menuAction()->setEnabled(sichtbar[a]);
    }
}

Anzeigemodus Hauptmenue::modus() const {
    for (std::size_t i = 0; i < alleAnzeigemodi.size(); ++i) {
        if (modusEintraege_[i]->isChecked()) {
            return alleAnzeigemodi[i];
        }
    }
    return Anzeigemodus::XZZo;
}

void Hauptmenue::durchmesserAnzeigen(bool an) {
    durchmesser_->setChecked(an);
}

void Hauptmenue::zaehlrichtungAnzeigen(int achse, bool umkehr) {
    const auto a = static_cast<std::size_t>(achse);
    normalEintraege_[a]->setChecked(!umkehr);
    umkehrEintraege_[a]->setChecked(umkehr);
}

bool Hauptmenue::umkehr(int achse) const {
    return umkehrEintraege_[static_cast<std::size_t>(achse)]->isChecked();
}

bool Hauptmenue::normal(int achse) const {
    return normalEintraege_[static_cast<std::size_t>(achse)]->isChecked();
}

void Hauptmenue::achsnamenAnzeigen(const std::array<QString, Achsanzahl>& namen) {
    for (std::size_t a = 0; a < namen.size(); ++a) {
        zaehlrichtungMenues_[a]->setTitle(namen[a]);
        umbenennenEintraege_[a]->setText(namen[a]);
    }
    const QString leer = QStringLiteral(" ");
    modusEintraege_[0]->setText(namen[0]);
    modusEintraege_[1]->setText(namen[0] + leer + namen[1]);
    modusEintraege_[2]->setText(namen[0] + leer + namen[1] + leer + namen[2]);
    modusEintraege_[3]->setText(namen[1] + QStringLiteral(" mit ") + namen[2] +
                                QStringLiteral(" verrechnen"));
}

void Hauptmenue::loeschenFreigeben(bool frei) {
    loeschen_->setEnabled(frei);
}

void Hauptmenue::touchAnzeigen(bool an) {
    touch_->setChecked(an);
}

} // namespace drehen
