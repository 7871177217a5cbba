#include "zeropoints/nullpunktdaten_fenster.h"

#include <QLabel>
#include <QPushButton>

namespace drehen {

namespace {

struct Spalte {
    const char* label;
    const char* knopf;
    const char* name;
};

constexpr std::array<Spalte, 3> spalten{{
    {"Label_X", "X_uebernehmen", "X"},
    {"Label_Y", "Y_uebernehmen", "Y"},
    {"Label_Z", "Z_uebernehmen", "Z"},
}};

} // namespace

TNullpunktdaten::TNullpunktdaten(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TNullpunktdaten"));
    setWindowTitle(QStringLiteral("Nullpunktdaten"));
    resize(778, 536);
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const int links = 120 + static_cast<int>(i) * 150;
        spaltenlabels_[i] = new QLabel(QString::fromLatin1(spalten[i].name), this);
        spaltenlabels_[i]->setObjectName(QString::fromLatin1(spalten[i].label));
        spaltenlabels_[i]->setGeometry(links, 16, 120, 30);
        uebernehmen_[i] = new QPushButton(this);
        uebernehmen_[i]->setObjectName(QString::fromLatin1(spalten[i].knopf));
        uebernehmen_[i]->setGeometry(622, 228 + static_cast<int>(i) * 41, 140, 35);
        achsnameSetzen(static_cast<int>(i), QString::fromLatin1(spalten[i].name));
    }
}

void TNullpunktdaten::achsnameSetzen(int achse, const QString& name) {
    const auto i = static_cast<std::size_t>(achse);
    spaltenlabels_[i]->setText(name);
    uebernehmen_[i]->setText(name + QStringLiteral(" übernehmen"));
}

} // namespace drehen
