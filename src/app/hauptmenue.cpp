#include "app/hauptmenue.h"

#include <QCoreApplication>

#include <QAction>
#include <QKeySequence>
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
constexpr std::array<const char*, alleAnzeigemodi.size()> modustexte{
    "X", "XZ", "XZZo", QT_TRANSLATE_NOOP("drehen::Hauptmenue", "Z. mit Zo. verrechnen")};

// In the order of Sprachwahl; the languages are named in their own words.
constexpr std::array<const char*, 3> sprachnamen{"SpracheAutomatisch", "SpracheDeutsch",
                                                 "SpracheEnglish"};
constexpr std::array<Sprachwahl, 3> sprachwahlen{Sprachwahl::Automatisch, Sprachwahl::Deutsch,
                                                 Sprachwahl::English};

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
    QAction* ende = leiste.addAction(tr("Ende"));
    ende->setObjectName(QStringLiteral("Ende1"));
    connect(ende, &QAction::triggered, this, &Hauptmenue::endeGewaehlt);
    einstellungenAnlegen(leiste);
    toolsAnlegen(leiste);
    infoAnlegen(leiste);
}

void Hauptmenue::einstellungenAnlegen(QMenuBar& leiste) {
    QMenu* einstellungen = hauptmenue(leiste, "Einstellungen1", tr("Einstellungen"));
    QMenu* schnittstelle =
        untermenue(einstellungen, "Schnittstelle1", tr("Serielle Schnittstelle"));
    connect(eintrag(schnittstelle, "Auswaehlen", tr("Auswählen …")), &QAction::triggered, this,
            &Hauptmenue::schnittstelleWaehlen);
    connect(eintrag(schnittstelle, "Geraetediagnose", tr("Gerätediagnose …")), &QAction::triggered,
            this, &Hauptmenue::diagnoseGewaehlt);
    loeschen_ = eintrag(schnittstelle, "Loeschen", tr("Löschen"));
    loeschen_->setEnabled(false);
    connect(loeschen_, &QAction::triggered, this, &Hauptmenue::loeschenGewaehlt);
    achseAnlegen(*einstellungen);
    einheitAnlegen(*einstellungen);
    touch_ = eintrag(einstellungen, "TouchBedienung", tr("Touch-Bedienung"));
    touch_->setCheckable(true);
    connect(touch_, &QAction::triggered, this, &Hauptmenue::touchGewaehlt);
    connect(eintrag(einstellungen, "Speichern1", tr("Speichern")), &QAction::triggered, this,
            &Hauptmenue::speichernGewaehlt);
    spracheAnlegen(*einstellungen);
}

void Hauptmenue::achseAnlegen(QMenu& einstellungen) {
    QMenu* achse = untermenue(&einstellungen, "Achse1", tr("Achse"));
    for (std::size_t i = 0; i < alleAnzeigemodi.size(); ++i) {
        modusEintraege_[i] = eintrag(achse, modusnamen[i], tr(modustexte[i]));
        modusEintraege_[i]->setCheckable(true);
        connect(modusEintraege_[i], &QAction::triggered, this,
                [this, modus = alleAnzeigemodi[i]] { Q_EMIT modusGewaehlt(modus); });
    }
    modusEintraege_[2]->setChecked(true); // XZZo until the settings say otherwise
    durchmesser_ = eintrag(achse, "Durchmesser1", tr("Durchmesser"));
    durchmesser_->setCheckable(true);
    connect(durchmesser_, &QAction::triggered, this, &Hauptmenue::durchmesserGewaehlt);
    achseneintraegeAnlegen(*achse);
    connect(eintrag(achse, "Referenzpunktverschiebung", tr("Einstellungen")), &QAction::triggered,
            this, &Hauptmenue::parameterGewaehlt);
    kalibrierenAnlegen(*achse);
}

void Hauptmenue::kalibrierenAnlegen(QMenu& achse) {
    constexpr std::array<const char*, Achsanzahl> namen{"KalibrierenX", "KalibrierenY",
                                                        "KalibrierenZ"};
    QMenu* kalibrieren = untermenue(&achse, "Kalibrieren1", tr("Kalibrieren"));
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        kalibrierenEintraege_[i] = eintrag(
            kalibrieren, namen[i], tr("%1 …").arg(QString::fromUtf8(achsmenue[i].umbenennenText)));
        connect(kalibrierenEintraege_[i], &QAction::triggered, this,
                [this, a] { Q_EMIT kalibrierenGewaehlt(a); });
    }
}

void Hauptmenue::achseneintraegeAnlegen(QMenu& achse) {
    QMenu* umbenennen = untermenue(&achse, "Umbenennen1", tr("Umbenennen"));
    QMenu* zaehlrichtung = untermenue(&achse, "Zaehlrichtung", tr("Zählrichtung"));
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        const Achsmenue& m = achsmenue[i];
        const QString name = QString::fromUtf8(m.umbenennenText);
        umbenennenEintraege_[i] = eintrag(umbenennen, m.umbenennen, name);
        zaehlrichtungMenues_[i] = untermenue(zaehlrichtung, m.zaehlrichtung, name);
        normalEintraege_[i] = eintrag(zaehlrichtungMenues_[i], m.normal, tr("Normal"));
        umkehrEintraege_[i] = eintrag(zaehlrichtungMenues_[i], m.umkehr, tr("Zählrichtungsumkehr"));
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

void Hauptmenue::einheitAnlegen(QMenu& einstellungen) {
    QMenu* einheit = untermenue(&einstellungen, "Einheit1", tr("Einheit"));
    mm_ = eintrag(einheit, "EinheitMm", tr("mm"));
    zoll_ = eintrag(einheit, "EinheitZoll", tr("Zoll"));
    for (QAction* a : {mm_, zoll_}) {
        a->setCheckable(true);
    }
    mm_->setChecked(true);
    connect(mm_, &QAction::triggered, this,
            [this] { Q_EMIT einheitGewaehlt(Einheit::Millimeter); });
    connect(zoll_, &QAction::triggered, this, [this] { Q_EMIT einheitGewaehlt(Einheit::Zoll); });
    einheit->addSeparator();
    QAction* umschalten = eintrag(einheit, "EinheitUmschalten", tr("mm/Zoll umschalten"));
    umschalten->setShortcut(QKeySequence(Qt::Key_F8));
    connect(umschalten, &QAction::triggered, this, &Hauptmenue::einheitUmschalten);
    zielton_ = eintrag(&einstellungen, "Zielton", tr("Warnton am Ziel"));
    zielton_->setCheckable(true);
    connect(zielton_, &QAction::triggered, this, &Hauptmenue::zieltonGewaehlt);
    connect(eintrag(&einstellungen, "Zielband", tr("Zielband …")), &QAction::triggered, this,
            &Hauptmenue::zielbandGewaehlt);
}

void Hauptmenue::toolsAnlegen(QMenuBar& leiste) {
    QMenu* tools = hauptmenue(leiste, "Bearbeiten", tr("Tools"));
    connect(eintrag(tools, "Tooldaten1", tr("Tooldaten")), &QAction::triggered, this,
            &Hauptmenue::tooldatenGewaehlt);
    connect(eintrag(tools, "Nullpunktdaten1", tr("Nullpunktdaten")), &QAction::triggered, this,
            &Hauptmenue::nullpunktdatenGewaehlt);
    connect(eintrag(tools, "Kegel1", tr("Kegel berechnen")), &QAction::triggered, this,
            &Hauptmenue::kegelGewaehlt);
    achsfunktionenAnlegen(*tools);
}

// Per axis: F5, F6, F7 switch ABS/INK; with Shift they halve, with Ctrl they take the set box's
// number as the target, with Ctrl+Shift they clear the target.
void Hauptmenue::achsfunktionenAnlegen(QMenu& tools) {
    constexpr std::array<Qt::Key, Achsanzahl> tasten{Qt::Key_F5, Qt::Key_F6, Qt::Key_F7};
    constexpr std::array<const char*, Achsanzahl> kennung{"X", "Y", "Z"};
    tools.addSeparator();
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        const QString k = QString::fromLatin1(kennung[i]);
        QMenu* m = tools.addMenu(QString::fromUtf8(achsmenue[i].umbenennenText));
        m->setObjectName(QStringLiteral("Achsfunktionen") + k);
        achsfunktionen_[i] = m;
        auto befehl = [&](const QString& name, const QString& text, QKeyCombination taste,
                          void (Hauptmenue::*signal)(int)) {
            QAction* e = m->addAction(text);
            e->setObjectName(name + k);
            e->setShortcut(QKeySequence(taste));
            connect(e, &QAction::triggered, this, [this, a, signal] { Q_EMIT(this->*signal)(a); });
            return e;
        };
        inkEintraege_[i] = befehl(QStringLiteral("Ink"), tr("INK (inkrementell)"),
                                  QKeyCombination(tasten[i]), &Hauptmenue::inkGewaehlt);
        inkEintraege_[i]->setCheckable(true);
        befehl(QStringLiteral("Halbieren"), tr("½ (halbieren)"),
               QKeyCombination(Qt::ShiftModifier, tasten[i]), &Hauptmenue::halbierenGewaehlt);
        befehl(QStringLiteral("Ziel"), tr("Ziel aus dem Eingabefeld"),
               QKeyCombination(Qt::ControlModifier, tasten[i]), &Hauptmenue::zielGewaehlt);
        befehl(QStringLiteral("ZielLoeschen"), tr("Ziel löschen"),
               QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, tasten[i]),
               &Hauptmenue::zielLoeschenGewaehlt);
    }
}

void Hauptmenue::einheitAnzeigen(Einheit einheit) {
    mm_->setChecked(einheit == Einheit::Millimeter);
    zoll_->setChecked(einheit == Einheit::Zoll);
}

void Hauptmenue::inkAnzeigen(int achse, bool an) {
    inkEintraege_[static_cast<std::size_t>(achse)]->setChecked(an);
}

void Hauptmenue::zieltonAnzeigen(bool an) {
    zielton_->setChecked(an);
}

void Hauptmenue::infoAnlegen(QMenuBar& leiste) {
    QMenu* info = hauptmenue(leiste, "Info2", tr("    Info"));
    connect(eintrag(info, "Hilfe1", tr("Hilfe")), &QAction::triggered, this,
            &Hauptmenue::hilfeGewaehlt);
    info->addSeparator();
    connect(eintrag(info, "Info1", tr("Info")), &QAction::triggered, this,
            &Hauptmenue::infoGewaehlt);
}

void Hauptmenue::modusAnzeigen(Anzeigemodus modus) {
    for (std::size_t i = 0; i < alleAnzeigemodi.size(); ++i) {
        modusEintraege_[i]->setChecked(alleAnzeigemodi[i] == modus);
    }
    const auto sichtbar = sichtbareAchsen(modus);
    for (std::size_t a = 1; a < sichtbar.size(); ++a) {
        umbenennenEintraege_[a]->setEnabled(sichtbar[a]);
        kalibrierenEintraege_[a]->setEnabled(sichtbar[a]);
        zaehlrichtungMenues_[a]->menuAction()->setEnabled(sichtbar[a]);
        // Each entry, so that its key does not act on a hidden row either.
        for (QAction* e : achsfunktionen_[a]->actions()) {
            e->setEnabled(sichtbar[a]);
        }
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
        achsfunktionen_[a]->setTitle(namen[a]);
        kalibrierenEintraege_[a]->setText(tr("%1 …").arg(namen[a]));
    }
    const QString leer = QStringLiteral(" ");
    modusEintraege_[0]->setText(namen[0]);
    modusEintraege_[1]->setText(namen[0] + leer + namen[1]);
    modusEintraege_[2]->setText(namen[0] + leer + namen[1] + leer + namen[2]);
    modusEintraege_[3]->setText(tr("%1 mit %2 verrechnen").arg(namen[1], namen[2]));
}

void Hauptmenue::loeschenFreigeben(bool frei) {
    loeschen_->setEnabled(frei);
}

void Hauptmenue::touchAnzeigen(bool an) {
    touch_->setChecked(an);
}

void Hauptmenue::spracheAnlegen(QMenu& einstellungen) {
    QMenu* sprache = untermenue(&einstellungen, "Sprache1", tr("Sprache"));
    const std::array<QString, 3> texte{tr("Automatisch"), QStringLiteral("Deutsch"),
                                       QStringLiteral("English")};
    for (std::size_t i = 0; i < sprachwahlen.size(); ++i) {
        spracheEintraege_[i] = eintrag(sprache, sprachnamen[i], texte[i]);
        spracheEintraege_[i]->setCheckable(true);
        connect(spracheEintraege_[i], &QAction::triggered, this,
                [this, wahl = sprachwahlen[i]] { Q_EMIT spracheGewaehlt(wahl); });
    }
    spracheAnzeigen(Sprachwahl::Automatisch);
}

void Hauptmenue::spracheAnzeigen(Sprachwahl wahl) {
    for (std::size_t i = 0; i < sprachwahlen.size(); ++i) {
        spracheEintraege_[i]->setChecked(sprachwahlen[i] == wahl);
    }
}

} // namespace drehen
