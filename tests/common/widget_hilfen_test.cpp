#include "common/widget_hilfen.h"
#include "common/zahlenbox.h"

#include <QApplication>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace drehen {
namespace {

// The boxes' reports, each marked with whether the window's own destructor had run by then.
struct Protokoll {
    std::vector<std::string> berichte;
    bool zerstoert = false;

    void melden(const std::string& was) {
        berichte.push_back(zerstoert ? was + " nach dem Abbau" : was);
    }
};

class Fenster final : public QWidget {
public:
    explicit Fenster(Protokoll& p) : p_(p) {
        feld = new Eingabefeld([&p](Qt::FocusReason) { p.melden("feld verlassen"); }, this);
        box = new Zahlenbox(this, 8,
                            {[&p] { p.melden("box betreten"); },
                             [&p](Qt::FocusReason) { p.melden("box verlassen"); },
                             {}});
        anderes = new QLineEdit(this);
    }
    ~Fenster() override { p_.zerstoert = true; }
    Fenster(const Fenster&) = delete;
    Fenster& operator=(const Fenster&) = delete;

    Eingabefeld* feld;
    Zahlenbox* box;
    QLineEdit* anderes;

private:
    Protokoll& p_;
};

// Found by the sanitizers: destroying a window whose box held the focus called the window's
// report after the window's own part was gone.
TEST(Fensterwache, BoxesReportUntilTheirWindowIsTakenDown) {
    for (const bool mitFeld : {true, false}) {
        Protokoll p;
        auto fenster = std::make_unique<Fenster>(p);
        QLineEdit* box = mitFeld ? static_cast<QLineEdit*>(fenster->feld) : fenster->box;
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        box->setFocus();
        fenster->anderes->setFocus();
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        fenster.reset();

        const std::string verlassen = mitFeld ? "feld verlassen" : "box verlassen";
        EXPECT_NE(std::find(p.berichte.begin(), p.berichte.end(), verlassen), p.berichte.end());
        for (const std::string& bericht : p.berichte) {
            EXPECT_EQ(bericht.find("nach dem Abbau"), std::string::npos) << bericht;
        }
    }
}

} // namespace
} // namespace drehen
