#include "Talvo_Haeufigkeit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr unsigned kHllBits = 14;
constexpr std::size_t kHllRegister = std::size_t{1} << kHllBits;
// Counters kept once the exact count overflowed: few enough that their table
// stays in the processor's cache, as every value of a field of mostly
// different values looks into it.
constexpr std::size_t kSchaetzWerte = 4096;

}  // namespace

THaeufigkeit::THaeufigkeit(std::size_t maxWerte)
    : maxWerte_(std::max<std::size_t>(maxWerte, 16)), tafel_(64) {}

std::uint64_t THaeufigkeit::Hash(std::string_view wert) {
    // Eight bytes at a time, each word mixed in by a multiplication, then a
    // finaliser, so that the high bits (which HyperLogLog looks at) depend
    // on every byte. The last bytes are read as a word that overlaps the one
    // before, a short value as two overlapping halves: fixed-size loads, no
    // copy of a variable length; with the length mixed in first, each word
    // still says every byte.
    constexpr std::uint64_t kMal = 0x9e3779b97f4a7c15ULL;
    const char* p = wert.data();
    const std::size_t n = wert.size();
    std::uint64_t h = n * kMal;
    auto mische = [&h](std::uint64_t w) {
        h = (h ^ w) * kMal;
        h ^= h >> 29;
    };
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            mische(w);
        }
        if (i != n) {
            std::uint64_t w;
            std::memcpy(&w, p + n - 8, 8);
            mische(w);
        }
    } else if (n >= 4) {
        std::uint32_t vorne, hinten;
        std::memcpy(&vorne, p, 4);
        std::memcpy(&hinten, p + n - 4, 4);
        mische(vorne | std::uint64_t{hinten} << 32);
    } else if (n != 0) {
        const auto byte = [p](std::size_t i) {
            return std::uint64_t{static_cast<unsigned char>(p[i])};
        };
        mische(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16);
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

std::size_t THaeufigkeit::Suche(std::uint64_t hash) const {
    const std::size_t maske = tafel_.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & maske;
    while (tafel_[i].anzahl != 0 && tafel_[i].hash != hash) i = (i + 1) & maske;
    return i;
}

void THaeufigkeit::Neu(std::vector<TEintrag>& alt) {
    std::string texte;
    texte.reserve(texte_.size());
    const std::size_t maske = tafel_.size() - 1;
    for (const TEintrag& e : alt) {
        if (e.anzahl == 0) continue;
        std::size_t i = static_cast<std::size_t>(e.hash) & maske;
        while (tafel_[i].anzahl != 0) i = (i + 1) & maske;
        tafel_[i] = e;
        tafel_[i].text = static_cast<std::uint32_t>(texte.size());
        texte.append(texte_, e.text, e.laenge);
    }
    texte_ = std::move(texte);
}

void THaeufigkeit::Wachse() {
    std::vector<TEintrag> alt(tafel_.size() * 2);
    alt.swap(tafel_);
    Neu(alt);
}

void THaeufigkeit::Verringere() {
    // Few values outlive a pass: they are kept aside, the table cleared in place.
    std::vector<TEintrag> bleiben;
    for (TEintrag& e : tafel_) {
        if (e.anzahl > 1) {
            --e.anzahl;
            bleiben.push_back(e);
        }
    }
    std::fill(tafel_.begin(), tafel_.end(), TEintrag{});
    belegt_ = bleiben.size();
    Neu(bleiben);
}

void THaeufigkeit::Schrumpfe() {
    if (maxWerte_ <= kSchaetzWerte) return;
    std::vector<TEintrag> bleiben;
    bleiben.reserve(belegt_);
    for (const TEintrag& e : tafel_)
        if (e.anzahl != 0) bleiben.push_back(e);
    // The most frequent so far stay.
    std::nth_element(bleiben.begin(), bleiben.begin() + kSchaetzWerte, bleiben.end(),
                     [](const TEintrag& a, const TEintrag& b) { return a.anzahl > b.anzahl; });
    bleiben.resize(kSchaetzWerte);
    maxWerte_ = kSchaetzWerte;
    belegt_ = bleiben.size();
    // Half full at most (Zaehle grows it beyond): the smallest table that
    // takes the counters, as every value of the field looks into it.
    tafel_.assign(2 * kSchaetzWerte, TEintrag{});
    Neu(bleiben);
}

void THaeufigkeit::HllNimm(std::uint64_t hash) {
    const auto index = static_cast<std::size_t>(hash >> (64 - kHllBits));
    const std::uint64_t rest = (hash << kHllBits) | (std::uint64_t{1} << (kHllBits - 1));
    const auto rang = static_cast<std::uint8_t>(std::countl_zero(rest) + 1);
    hll_[index] = std::max(hll_[index], rang);
}

void THaeufigkeit::Zaehle(std::string_view wert, std::uint64_t hash) {
    if (uebergelaufen_) HllNimm(hash);
    std::size_t i = Suche(hash);
    if (tafel_[i].anzahl != 0) {
        ++tafel_[i].anzahl;
        return;
    }
    if (belegt_ == maxWerte_) {
        if (!uebergelaufen_) {
            // From now on the distinct values are estimated: those so far
            // first, each once, then every value as it comes.
            uebergelaufen_ = true;
            hll_.assign(kHllRegister, 0);
            for (const TEintrag& e : tafel_)
                if (e.anzahl != 0) HllNimm(e.hash);
            HllNimm(hash);
            Schrumpfe();
        }
        Verringere();
        return;
    }
    if ((belegt_ + 1) * 2 > tafel_.size()) {
        Wachse();
        i = Suche(hash);
    }
    tafel_[i] = {hash, 1, static_cast<std::uint32_t>(texte_.size()),
                 static_cast<std::uint32_t>(wert.size())};
    texte_.append(wert);
    ++belegt_;
}

std::uint64_t THaeufigkeit::Verschieden() const {
    if (!uebergelaufen_) return belegt_;
    const double m = kHllRegister;
    double summe = 0;
    std::size_t nullen = 0;
    for (const std::uint8_t r : hll_) {
        summe += std::ldexp(1.0, -r);
        if (r == 0) ++nullen;
    }
    double e = 0.7213 / (1 + 1.079 / m) * m * m / summe;
    if (e <= 2.5 * m && nullen != 0) e = m * std::log(m / static_cast<double>(nullen));
    return static_cast<std::uint64_t>(std::llround(e));
}

std::vector<TWertAnzahl> THaeufigkeit::Haeufigste(std::size_t n) const {
    std::vector<const TEintrag*> eintraege;
    eintraege.reserve(belegt_);
    for (const TEintrag& e : tafel_)
        if (e.anzahl != 0) eintraege.push_back(&e);
    auto text = [&](const TEintrag* e) {
        return std::string_view(texte_).substr(e->text, e->laenge);
    };
    auto vorne = [&](const TEintrag* a, const TEintrag* b) {
        return a->anzahl != b->anzahl ? a->anzahl > b->anzahl : text(a) < text(b);
    };
    n = std::min(n, eintraege.size());
    std::partial_sort(eintraege.begin(), eintraege.begin() + static_cast<std::ptrdiff_t>(n),
                      eintraege.end(), vorne);
    std::vector<TWertAnzahl> ergebnis;
    ergebnis.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        ergebnis.push_back({std::string(text(eintraege[i])), eintraege[i]->anzahl});
    return ergebnis;
}

std::uint64_t THaeufigkeit::Anzahl(std::string_view wert) const {
    return tafel_[Suche(Hash(wert))].anzahl;
}
