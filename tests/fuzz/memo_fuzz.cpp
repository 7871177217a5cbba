// A memo file of any content. What is read must survive saving and reading again, and so must any
// text a user could type, whatever encoding its file then gets.

#include "common/memo_datei.h"
#include "fuzz_support.h"

namespace drehen {
namespace {

void dateiPruefen(const QByteArray& inhalt) {
    const QString pfad = fuzz::writeFile(QStringLiteral("werkzeugeTol1.mem"), inhalt);
    const Memolesung lesung = memoLesen(pfad);
    fuzz::require(lesung.status == Memostatus::Gelesen, "a readable memo file was not read");
    fuzz::require(lesung.memo == memoDekodieren(inhalt), "reading the file and its bytes differ");
    fuzz::require(lesung.memo.text == crlf(lesung.memo.text), "a lone line break was read");

    const QString kopie = fuzz::pathFor(QStringLiteral("kopieTol1.mem"));
    fuzz::require(!memoSchreiben(kopie, lesung.memo), "the memo could not be saved");
    const Memolesung wieder = memoLesen(kopie);
    fuzz::require(wieder.memo.text == lesung.memo.text, "a saved memo reads back differently");
    fuzz::require(memoKodieren(wieder.memo) == fuzz::readFile(kopie),
                  "a memo read back is saved differently again");
}

void textPruefen(const QString& getippt) {
    const Memotext memo{getippt, MemoKodierung::Cp1252};
    const Memotext gelesen = memoDekodieren(memoKodieren(memo));
    fuzz::require(gelesen.text == crlf(getippt), "a typed memo reads back differently");
}

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray inhalt = drehen::fuzz::bytes(data, size);
    drehen::dateiPruefen(inhalt);
    drehen::textPruefen(QString::fromUtf8(inhalt));
    return 0;
}
