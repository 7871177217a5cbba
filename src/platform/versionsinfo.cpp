#include "platform/versionsinfo.h"

#include "common/version.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstring>
#include <elf.h>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace drehen {

namespace {

using Bytes = std::span<const unsigned char>;

constexpr std::string_view notizName{"VERSIONINFO\0", 12};
constexpr std::uint32_t notizTyp = 1;

// A plain copy out of the file, so a damaged or odd file never causes a misaligned read.
template <typename T> std::optional<T> lesen(Bytes daten, std::size_t ort) {
    if (ort > daten.size() || daten.size() - ort < sizeof(T)) {
        return std::nullopt;
    }
    T wert;
    std::memcpy(&wert, daten.data() + ort, sizeof(T));
    return wert;
}

std::optional<Bytes> ausschnitt(Bytes daten, std::uint64_t ort, std::uint64_t laenge) {
    if (ort > daten.size() || daten.size() - ort < laenge) {
        return std::nullopt;
    }
    return daten.subspan(static_cast<std::size_t>(ort), static_cast<std::size_t>(laenge));
}

constexpr std::size_t aufVier(std::size_t n) {
    return (n + 3) / 4 * 4;
}

// The value after the entry's name in a note's pairs of zero-ended texts.
QString wertSuchen(Bytes text, const QString& eintrag) {
    const std::string_view alles(reinterpret_cast<const char*>(text.data()), text.size());
    std::size_t ort = 0;
    auto naechster = [&]() -> std::optional<std::string_view> {
        const std::size_t ende = alles.find('\0', ort);
        if (ende == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view stueck = alles.substr(ort, ende - ort);
        ort = ende + 1;
        return stueck;
    };
    while (true) {
        const auto name = naechster();
        const auto wert = naechster();
        if (!name || !wert || name->empty()) {
            return {};
        }
        if (QString::fromUtf8(*name).compare(eintrag, Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(*wert);
        }
    }
}

// The notes of one note section, in order.
std::optional<QString> inNotizen(Bytes notizen, const QString& eintrag) {
    std::size_t ort = 0;
    while (const auto kopf = lesen<Elf64_Nhdr>(notizen, ort)) {
        const std::size_t nameOrt = ort + sizeof(Elf64_Nhdr);
        const std::size_t textOrt = nameOrt + aufVier(kopf->n_namesz);
        const auto name = ausschnitt(notizen, nameOrt, kopf->n_namesz);
        const auto text = ausschnitt(notizen, textOrt, kopf->n_descsz);
        if (!name || !text) {
            return std::nullopt;
        }
        const std::string_view nameText(reinterpret_cast<const char*>(name->data()), name->size());
        if (kopf->n_type == notizTyp && nameText == notizName) {
            return wertSuchen(*text, eintrag);
        }
        ort = textOrt + aufVier(kopf->n_descsz);
    }
    return std::nullopt;
}

template <typename Kopf, typename Abschnitt> QString ausElf(Bytes datei, const QString& eintrag) {
    const auto kopf = lesen<Kopf>(datei, 0);
    if (!kopf || kopf->e_shentsize != sizeof(Abschnitt)) {
        return {};
    }
    for (std::size_t i = 0; i < kopf->e_shnum; ++i) {
        const auto abschnitt =
            lesen<Abschnitt>(datei, kopf->e_shoff + i * std::size_t{sizeof(Abschnitt)});
        if (!abschnitt) {
            return {};
        }
        if (abschnitt->sh_type != SHT_NOTE) {
            continue;
        }
        if (const auto notizen = ausschnitt(datei, abschnitt->sh_offset, abschnitt->sh_size)) {
            if (auto wert = inNotizen(*notizen, eintrag)) {
                return *wert;
            }
        }
    }
    return {};
}

bool eigeneByteOrdnung(unsigned char kennung) {
    constexpr std::uint16_t eins = 1;
    unsigned char erstes = 0;
    std::memcpy(&erstes, &eins, 1);
    return kennung == (erstes == 1 ? ELFDATA2LSB : ELFDATA2MSB);
}

QString ausDatei(Bytes datei, const QString& eintrag) {
    if (datei.size() < EI_NIDENT || std::memcmp(datei.data(), ELFMAG, SELFMAG) != 0 ||
        !eigeneByteOrdnung(datei[EI_DATA])) {
        return {};
    }
    switch (datei[EI_CLASS]) {
    case ELFCLASS64:
        return ausElf<Elf64_Ehdr, Elf64_Shdr>(datei, eintrag);
    case ELFCLASS32:
        return ausElf<Elf32_Ehdr, Elf32_Shdr>(datei, eintrag);
    default:
        return {};
    }
}

struct Eintrag {
    const char* name;
    std::string_view wert;
};

constexpr std::string_view produkt = "Drehen Merrin/Tessar/Ubrik/Wendal/Selvane";
constexpr std::string_view hersteller = "Kestrum UG (haftungsbeschränkt)";

constexpr std::array<Eintrag, 7> eigeneEintraege{{
    {"FileVersion", programmVersion},
    {"ProductVersion", programmVersion},
    {"Comments", produkt},
    {"ProductName", produkt},
    {"FileDescription", produkt},
    {"CompanyName", hersteller},
    {"LegalCopyright", rechtsvermerk},
}};

} // namespace

QString VersionsinfoLesen(const QString& datei, const QString& eintrag) {
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
        return {};
    }
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly) || f.size() <= 0) {
        return {};
    }
    // Mapped, not read: the file may be large, and only its headers and notes are touched.
    uchar* daten = f.map(0, f.size());
    if (daten == nullptr) {
        return {};
    }
    const QString wert = ausDatei(Bytes(daten, static_cast<std::size_t>(f.size())), eintrag);
    f.unmap(daten);
    return wert;
}

QString eigeneVersionsinfo(const QString& eintrag) {
    for (const Eintrag& e : eigeneEintraege) {
        if (eintrag.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(e.wert.data(), static_cast<qsizetype>(e.wert.size()));
        }
    }
    return {};
}

} // namespace drehen
