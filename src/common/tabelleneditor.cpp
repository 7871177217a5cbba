#include "common/tabelleneditor.h"

#include "common/laengentext.h"
#include "common/memo_ansicht.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "common/nummernauswahl.h"
#include "common/widget_hilfen.h"
#include "common/zahlenbox.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

namespace drehen {

namespace {

const QColor petrol(0, 128, 128);

} // namespace

Tabelleneditor::Tabelleneditor(Messzustand& zustand, MessageService& meldungen,
                               QString programmverzeichnis, EditorRueckrufe rueckrufe,
                               Tabelle tabelle)
    : zustand_(zustand), meldungen_(meldungen),
      programmverzeichnis_(std::move(programmverzeichnis)), r_(std::move(rueckrufe)),
      tabelle_(std::move(tabelle)) {
    memokodierungen_.fill(MemoKodierung::Cp1252);
}

QString Tabelleneditor::memotext(int zeile) const {
    return memoInhalt(memo(zeile));
}

void Tabelleneditor::nachVorn() {
    show();
    raise();
    activateWindow();
}

void Tabelleneditor::einheitSetzen(Einheit einheit) {
    if (einheit == einheit_) {
        return;
    }
    const Einheit alt = std::exchange(einheit_, einheit);
    // Rewriting a box looks like typing to the changed flag; nothing was typed.
    const std::int32_t geaendert = zustand_.*tabelle_.geaendert;
    einheitAnwenden(alt);
    zustand_.*tabelle_.geaendert = geaendert;
}

void Tabelleneditor::boxUmrechnen(Zahlenbox* box, double gespeichert, Einheit alt) {
    const QChar trenner = systemDecimalSeparator();
    if (const auto mm = laengeLesen(box->text(), alt, trenner, gespeichert)) {
        box->programmtext(laengeText(*mm, einheit_, trenner));
    }
}

QString Tabelleneditor::kopftext(const char* mm, const char* zoll) const {
    return tr(einheit_ == Einheit::Zoll ? zoll : mm);
}

void Tabelleneditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    bAchse(false);
    FormShow();
}

void Tabelleneditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

QLabel* Tabelleneditor::kopfAnlegen(const Beschriftung& b, int pixel) {
    auto* label = new QLabel(tr(b.text), this);
    label->setObjectName(QString::fromLatin1(b.name));
    label->setGeometry(b.ort);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(arial(pixel, true));
    textfarbe(label, Qt::black);
    return label;
}

QPushButton* Tabelleneditor::knopfAnlegen(const Beschriftung& b, int pixel) {
    auto* knopf = new QPushButton(tr(b.text), this);
    knopf->setObjectName(QString::fromLatin1(b.name));
    knopf->setGeometry(b.ort);
    knopf->setFont(arial(pixel, false));
    textfarbe(knopf, Qt::black);
    return knopf;
}

Zahlenbox* Tabelleneditor::boxAnlegen(QWidget* panel, int zeile, qsizetype tippGrenze, int pixel,
                                      std::function<bool(int taste)> taste) {
    auto* box = new Zahlenbox(panel, tippGrenze,
                              {[this, zeile] { zeileBetreten(zeile); },
                               [this](Qt::FocusReason grund) {
                                   // Another window taking the focus, a message box included,
                                   // leaves the editor, not the box.
                                   if (grund != Qt::ActiveWindowFocusReason &&
                                       grund != Qt::PopupFocusReason && isVisible()) {
                                       boxVerlassen();
                                   }
                               },
                               std::move(taste)});
    box->setFont(arial(pixel, true));
    textfarbe(box, Qt::blue);
    box->programmtext(QStringLiteral("0"));
    connect(box, &QLineEdit::textChanged, this, [this] { zustand_.*tabelle_.geaendert = 1; });
    return box;
}

void Tabelleneditor::zeileBetreten(int zeile) {
    const QColor normal = palette().color(QPalette::Button);
    for (std::size_t z = 0; z < panels_.size(); ++z) {
        const bool aktiv = static_cast<int>(z) == zeile;
        QPalette p = panels_[z]->palette();
        p.setColor(QPalette::Window, aktiv ? petrol : normal);
        panels_[z]->setPalette(p);
        memos_[z]->setVisible(aktiv);
    }
}

bool Tabelleneditor::zeilenTaste(int zeile, int taste,
                                 const std::function<void(int zeile)>& erste) {
    switch (taste) {
    case Qt::Key_PageUp:
        erste((zeile + Tabellenzeilen - 1) % Tabellenzeilen);
        return false;
    case Qt::Key_PageDown:
        erste((zeile + 1) % Tabellenzeilen);
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms a value as Tab does.
        focusNextChild();
        return true;
    default:
        return false;
    }
}

std::optional<QString> Tabelleneditor::oeffnenDialog(const FileRequest& dialog) {
    if (Nummernauswahl* a = auswahl()) {
        a->nummerSetzen(QStringLiteral("0"));
    }
    std::optional<QString> datei = meldungen_.openFileName(mitStartordner(dialog));
    ordnerMerken(datei);
    return datei;
}

FileRequest Tabelleneditor::mitStartordner(FileRequest dialog) const {
    if (startordner_) {
        dialog.folder = startordner_();
    }
    return dialog;
}

void Tabelleneditor::ordnerMerken(const std::optional<QString>& datei) const {
    if (datei && ordnerMerken_) {
        ordnerMerken_(*datei);
    }
}

void Tabelleneditor::tabelleLaden(const QString& pfad) {
    if (!gelungen(tabelleLesen(pfad))) {
        return;
    }
    boxenAusTabelle();
    dateiZeigen(QFileInfo(pfad).fileName());
    Memos memos = memotexte();
    const Memoladebericht bericht = memosLaden(pfad, tabelle_.memokennung, memos);
    memosZeigen(memos);
    if (!bericht.unlesbar.empty()) {
        fehler(unlesbareMemosMeldung(bericht.unlesbar));
    }
    gelungen(bericht.fehler);
}

bool Tabelleneditor::speichernDialog(const FileRequest& dialog) {
    r_.schleifeAnhalten();
    const std::optional<QString> pfad = meldungen_.saveFileName(mitStartordner(dialog));
    ordnerMerken(pfad);
    if (pfad && !tabelleSpeichern(*pfad)) {
        r_.schleifeFortsetzen();
        return false;
    }
    return true;
}

bool Tabelleneditor::tabelleSpeichern(const QString& pfad) {
    if (!tabelleSchreiben(pfad)) {
        return false;
    }
    dateiZeigen(QFileInfo(pfad).fileName());
    if (!gelungen(memosSpeichern(pfad, tabelle_.memokennung, memotexte()))) {
        return false;
    }
    zustand_.*tabelle_.geaendert = 0;
    return true;
}

void Tabelleneditor::zumHauptfenster() {
    r_.hauptfensterZeigen();
    hide();
    bAchse(true);
}

Memos Tabelleneditor::memotexte() const {
    Memos memos;
    for (std::size_t z = 0; z < memos.size(); ++z) {
        memos[z] = {crlf(memoInhalt(memos_[z])), memokodierungen_[z]};
    }
    return memos;
}

void Tabelleneditor::memosZeigen(const Memos& memos) {
    for (std::size_t z = 0; z < memos.size(); ++z) {
        memokodierungen_[z] = memos[z].kodierung;
        memoInhaltSetzen(memos_[z], memos[z].text);
    }
}

void Tabelleneditor::dateiZeigen(const QString& text) {
    if (Nummernauswahl* a = auswahl()) {
        a->dateiZeigen(text);
    }
}

void Tabelleneditor::fehler(const QString& text) {
    meldungen_.show(meldung::fehler(text));
}

bool Tabelleneditor::gelungen(const Dateifehler& f) {
    if (f) {
        fehler(*f);
    }
    return !f;
}

void Tabelleneditor::bAchse(bool oben) {
    if (r_.bAchseOben) {
        r_.bAchseOben(oben);
    }
}

} // namespace drehen
