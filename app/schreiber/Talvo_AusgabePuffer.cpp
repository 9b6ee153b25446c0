#include "Talvo_AusgabePuffer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <thread>

#include "Cp1252.h"
#include "Talvo_Ausgabe.h"

namespace {

// The slack a table copy writes past what it keeps.
constexpr std::size_t kSchlupf = 8;

}  // namespace

// Per byte what it becomes: in a JSON string or a CSV field, from each
// single-byte set or from (valid) UTF-8, and as plain UTF-8. The tables of a
// single-byte set sit at the set's number (UTF-8's place there is unused).
struct TAusgabePuffer::TTabellen {
    TTabelle jsonEin[kZeichensatzAnzahl], csvEin[kZeichensatzAnzahl], utf8Ein[kZeichensatzAnzahl];
    TTabelle jsonUtf8, csvUtf8;

    TTabellen() {
        for (const TZeichensatz satz : kZeichensaetze)
            if (EinByte(satz)) Fuelle(satz);
    }

    [[nodiscard]] static std::size_t Index(TZeichensatz satz) {
        return static_cast<std::size_t>(satz);
    }

  private:
    void Fuelle(TZeichensatz satz) {
        const char16_t* zeichen = ZeichenTabelle(satz);
        TTabelle& jsonEinByte = jsonEin[Index(satz)];
        TTabelle& csvEinByte = csvEin[Index(satz)];
        TTabelle& utf8EinByte = utf8Ein[Index(satz)];
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            TKode utf8{};
            const char16_t u = zeichen[byte];
            if (u < 0x80) {
                utf8 = Kode({static_cast<char>(u)});
            } else if (u < 0x800) {
                utf8 = Kode(
                    {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))});
            } else {
                utf8 = Kode({static_cast<char>(0xE0 | (u >> 12)),
                             static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                             static_cast<char>(0x80 | (u & 0x3F))});
            }
            const TKode selbst = Kode({static_cast<char>(byte)});
            utf8EinByte[b] = utf8;
            TKode json = byte >= 0x80 ? utf8 : selbst;
            switch (byte) {
                case '"':
                    json = Kode({'\\', '"'});
                    break;
                case '\\':
                    json = Kode({'\\', '\\'});
                    break;
                case '\n':
                    json = Kode({'\\', 'n'});
                    break;
                case '\r':
                    json = Kode({'\\', 'r'});
                    break;
                case '\t':
                    json = Kode({'\\', 't'});
                    break;
                default:
                    if (byte < 0x20) {
                        static constexpr char kHex[] = "0123456789abcdef";
                        json = Kode({'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]});
                    }
            }
            jsonEinByte[b] = json;
            jsonUtf8[b] = byte >= 0x80 ? selbst : json;
            // Quotes are doubled; a field with one is quoted as a whole.
            const TKode csv = byte == '"' ? Kode({'"', '"'}) : selbst;
            csvEinByte[b] = byte >= 0x80 ? utf8 : csv;
            csvUtf8[b] = csv;
        }
    }

    static TKode Kode(std::initializer_list<char> bytes) {
        TKode k{};
        for (const char c : bytes) k.b[k.n++] = c;
        return k;
    }
};

const TAusgabePuffer::TTabellen& TAusgabePuffer::Tabellen() {
    static const TTabellen tabellen;
    return tabellen;
}

// Writes one piece at a time on a thread of its own: the page cache's copy of
// gigabytes costs about as much as encoding them.
class TAusgabePuffer::TSchreiber {
  public:
    explicit TSchreiber(std::ostream& out) : out_(out), faden_([this] { Lauf(); }) {}
    ~TSchreiber() {
        {
            const std::lock_guard lock(mutex_);
            ende_ = true;
        }
        bereit_.notify_all();
        faden_.join();
    }
    TSchreiber(const TSchreiber&) = delete;
    TSchreiber& operator=(const TSchreiber&) = delete;

    // Waits until the piece before is written, then hands on this one; its
    // memory stays untouched until the next Gib or Warte returns. False,
    // with nothing handed on, where a piece before could not be written.
    [[nodiscard]] bool Gib(const char* daten, std::size_t n) {
        std::unique_lock lock(mutex_);
        bereit_.wait(lock, [this] { return daten_ == nullptr; });
        if (gescheitert_) return false;
        daten_ = daten;
        n_ = n;
        bereit_.notify_all();
        return true;
    }
    // Until everything handed on is written; false where some could not be.
    [[nodiscard]] bool Warte() {
        std::unique_lock lock(mutex_);
        bereit_.wait(lock, [this] { return daten_ == nullptr; });
        return !gescheitert_;
    }

  private:
    void Lauf() {
        std::unique_lock lock(mutex_);
        for (;;) {
            bereit_.wait(lock, [this] { return daten_ != nullptr || ende_; });
            if (!daten_) return;
            const char* const daten = daten_;
            const std::size_t n = n_;
            lock.unlock();
            bool gut = false;
            try {
                gut = static_cast<bool>(out_.write(daten, static_cast<std::streamsize>(n)));
            } catch (...) {
                // The stream's state tells; nothing may leave this thread.
            }
            lock.lock();
            gescheitert_ = gescheitert_ || !gut;
            daten_ = nullptr;
            bereit_.notify_all();
        }
    }

    std::ostream& out_;
    std::mutex mutex_;
    std::condition_variable bereit_;
    const char* daten_ = nullptr;
    std::size_t n_ = 0;
    bool ende_ = false;
    bool gescheitert_ = false;
    std::thread faden_;
};

TAusgabePuffer::TAusgabePuffer(std::ostream& out, std::size_t groesse)
    : out_(out), groesse_(groesse), tabellen_(Tabellen()) {
    bloecke_[0].kapazitaet = groesse + groesse / 4;
    bloecke_[0].daten = std::make_unique_for_overwrite<char[]>(bloecke_[0].kapazitaet + kSchlupf);
    anfang_ = pos_ = bloecke_[0].daten.get();
    kapazitaet_ = bloecke_[0].kapazitaet;
}

TAusgabePuffer::~TAusgabePuffer() {
    if (gescheitert_) return;
    try {
        Flush();
    } catch (const EExportFehler&) {
        // The stream keeps the failure for whoever closes it.
    }
}

void TAusgabePuffer::Scheitere() {
    gescheitert_ = true;
    pos_ = anfang_;
    WirfSchreibFehler(out_);
}

void TAusgabePuffer::Weitergeben() {
    if (gescheitert_) Scheitere();
    const auto n = static_cast<std::size_t>(pos_ - anfang_);
    if (n == 0) return;
    // Small output is written at once; from the first large piece on, a
    // thread writes while the other buffer fills.
    if (!schreiber_ && n >= groesse_) {
        TBlock& zweiter = bloecke_[1 - aktiv_];
        zweiter.kapazitaet = bloecke_[aktiv_].kapazitaet;
        zweiter.daten = std::make_unique_for_overwrite<char[]>(zweiter.kapazitaet + kSchlupf);
        schreiber_ = std::make_unique<TSchreiber>(out_);
    }
    if (schreiber_) {
        if (!schreiber_->Gib(anfang_, n)) Scheitere();
        aktiv_ = 1 - aktiv_;
        anfang_ = bloecke_[aktiv_].daten.get();
        kapazitaet_ = bloecke_[aktiv_].kapazitaet;
    } else if (!out_.write(anfang_, static_cast<std::streamsize>(n))) {
        Scheitere();
    }
    weitergegeben_ += n;
    pos_ = anfang_;
}

bool TAusgabePuffer::NurAsciiSeit(std::uint64_t marke) const {
    const char* p = anfang_ + (marke - weitergegeben_);
    std::uint64_t hoch = 0;
    for (; pos_ - p >= 8; p += 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        hoch |= v;
    }
    for (; p < pos_; ++p) hoch |= static_cast<unsigned char>(*p);
    return (hoch & 0x8080808080808080ULL) == 0;
}

void TAusgabePuffer::Flush() {
    Weitergeben();
    if (schreiber_ && !schreiber_->Warte()) Scheitere();
}

char* TAusgabePuffer::PlatzSchaffen(std::size_t n) {
    const auto belegt = static_cast<std::size_t>(pos_ - anfang_);
    if (halten_) {
        // Held: a larger buffer with what is there, so nothing is handed on.
        TBlock& block = bloecke_[aktiv_];
        const std::size_t kapazitaet = std::max(2 * block.kapazitaet, belegt + n);
        auto daten = std::make_unique_for_overwrite<char[]>(kapazitaet + kSchlupf);
        std::memcpy(daten.get(), anfang_, belegt);
        block.daten = std::move(daten);
        block.kapazitaet = kapazitaet_ = kapazitaet;
        anfang_ = block.daten.get();
        pos_ = anfang_ + belegt;
        return pos_;
    }
    Weitergeben();
    TBlock& block = bloecke_[aktiv_];
    if (n > block.kapazitaet) {
        // A single value larger than the buffer: a larger buffer, once. The
        // writing thread holds the other one.
        block.daten = std::make_unique_for_overwrite<char[]>(n + kSchlupf);
        block.kapazitaet = n;
        anfang_ = pos_ = block.daten.get();
    }
    kapazitaet_ = block.kapazitaet;
    return pos_;
}

TAusgabePuffer& TAusgabePuffer::operator<<(std::int64_t n) {
    char* aus = Platz(24);
    pos_ = std::to_chars(aus, aus + 24, n).ptr;
    return *this;
}

namespace {

static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");

constexpr std::uint64_t kEins = 0x0101010101010101ULL, kHoch = 0x8080808080808080ULL;

// The high bit of every byte of v that is zero, exactly (no carry leaves a byte).
constexpr std::uint64_t NullBytes(std::uint64_t v) {
    return ~(((v & ~kHoch) + ~kHoch) | v) & kHoch;
}

// The high bit of every byte of eight that a table would not copy as it is:
// the quote, for JSON the backslash and control characters, bytes from 0x80
// where they are of a single-byte set.
template <bool kJson, bool kHochDurch>
std::uint64_t Besondere(std::uint64_t v) {
    std::uint64_t m = NullBytes(v ^ ('"' * kEins));
    if constexpr (!kHochDurch) m |= v & kHoch;
    if constexpr (kJson) {
        m |= NullBytes(v ^ ('\\' * kEins));
        // Below 0x20: neither its high bit nor that of its low seven bits plus
        // 0x60 is set.
        m |= ~(((v & ~kHoch) + 0x60 * kEins) | v) & kHoch;
    }
    return m;
}

}  // namespace

template <bool kJson, bool kHochDurch>
char* TAusgabePuffer::KodiereIn(char* aus, std::string_view bytes, const TTabelle& tabelle) {
    const char* p = bytes.data();
    const char* const ende = p + bytes.size();
    // Most bytes stay as they are: eight at a time where none of them changes.
    while (ende - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if (Besondere<kJson, kHochDurch>(v) == 0) {
            std::memcpy(aus, &v, 8);
            aus += 8;
            p += 8;
            continue;
        }
        // Where these eight have one, all eight go through the table: dense
        // special bytes (umlauts) cost a branch per eight, not per byte.
        for (int i = 0; i < 8; ++i) {
            const TKode& k = tabelle[static_cast<unsigned char>(p[i])];
            std::memcpy(aus, &k, sizeof k);
            aus += k.n;
        }
        p += 8;
    }
    for (; p < ende; ++p) {
        const TKode& k = tabelle[static_cast<unsigned char>(*p)];
        std::memcpy(aus, &k, sizeof k);
        aus += k.n;
    }
    return aus;
}

template <bool kJson, bool kHochDurch>
void TAusgabePuffer::Kodiere(std::string_view bytes, const TTabelle& tabelle) {
    pos_ = KodiereIn<kJson, kHochDurch>(Platz(bytes.size() * 6), bytes, tabelle);
}

std::string_view TAusgabePuffer::GueltigesUtf8(std::string_view bytes) {
    bool ascii = true;
    for (const char c : bytes) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii || ZeichensatzVon(bytes) == TZeichensatz::Utf8) return bytes;
    utf8_.clear();
    Umkodieren(utf8_, bytes, TZeichensatz::Utf8, TZeichensatz::Utf8);
    return utf8_;
}

void TAusgabePuffer::Utf8(std::string_view bytes, TZeichensatz zeichensatz) {
    if (EinByte(zeichensatz)) {
        Kodiere<false, false>(bytes, tabellen_.utf8Ein[TTabellen::Index(zeichensatz)]);
    } else {
        *this << GueltigesUtf8(bytes);
    }
}

void TAusgabePuffer::Utf8Anhaengen(std::string& out, std::string_view bytes,
                                   TZeichensatz zeichensatz) {
    if (!EinByte(zeichensatz)) {
        AlsUtf8Anhaengen(out, bytes, zeichensatz);
        return;
    }
    const std::size_t alt = out.size();
    // Room for the longest form and the slack of the last copy; cut after.
    out.resize(alt + bytes.size() * 3 + kSchlupf);
    char* ende = KodiereIn<false, false>(out.data() + alt, bytes,
                                         Tabellen().utf8Ein[TTabellen::Index(zeichensatz)]);
    out.resize(static_cast<std::size_t>(ende - out.data()));
}

void TAusgabePuffer::JsonAnhaengen(std::string& out, std::string_view bytes,
                                   TZeichensatz zeichensatz) {
    std::string gueltig;
    if (!EinByte(zeichensatz) && ZeichensatzVon(bytes) != TZeichensatz::Utf8) {
        bool ascii = true;
        for (const char c : bytes) ascii &= static_cast<unsigned char>(c) < 0x80;
        if (!ascii) {
            Umkodieren(gueltig, bytes, TZeichensatz::Utf8, TZeichensatz::Utf8);
            bytes = gueltig;
        }
    }
    const std::size_t alt = out.size();
    out.resize(alt + bytes.size() * 6 + 2 + kSchlupf);
    char* aus = out.data() + alt;
    *aus++ = '"';
    aus = EinByte(zeichensatz) ? KodiereIn<true, false>(
                                     aus, bytes, Tabellen().jsonEin[TTabellen::Index(zeichensatz)])
                               : KodiereIn<true, true>(aus, bytes, Tabellen().jsonUtf8);
    *aus++ = '"';
    out.resize(static_cast<std::size_t>(aus - out.data()));
}

void TAusgabePuffer::Json(std::string_view bytes, TZeichensatz zeichensatz) {
    *this << '"';
    if (EinByte(zeichensatz)) {
        Kodiere<true, false>(bytes, tabellen_.jsonEin[TTabellen::Index(zeichensatz)]);
    } else {
        Kodiere<true, true>(GueltigesUtf8(bytes), tabellen_.jsonUtf8);
    }
    *this << '"';
}

template <bool kHochDurch>
char* TAusgabePuffer::CsvIn(char* aus, std::string_view bytes, const TTabelle& tabelle,
                            bool& zitieren) const {
    const char* p = bytes.data();
    const char* const ende = p + bytes.size();
    const std::uint64_t trenner = static_cast<unsigned char>(trenner_) * kEins;
    bool z = false;
    while (ende - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        const std::uint64_t besondere = Besondere<false, kHochDurch>(v) | NullBytes(v ^ trenner) |
                                        NullBytes(v ^ ('\r' * kEins)) |
                                        NullBytes(v ^ ('\n' * kEins));
        if (besondere == 0) {
            std::memcpy(aus, &v, 8);
            aus += 8;
            p += 8;
            continue;
        }
        // Where these eight have one, all eight go through the table: dense
        // special bytes (umlauts) cost a branch per eight, not per byte.
        for (int i = 0; i < 8; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            z |= besonders_[b];
            const TKode& k = tabelle[b];
            std::memcpy(aus, &k, sizeof k);
            aus += k.n;
        }
        p += 8;
    }
    for (; p < ende; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        z |= besonders_[b];
        const TKode& k = tabelle[b];
        std::memcpy(aus, &k, sizeof k);
        aus += k.n;
    }
    zitieren = z;
    return aus;
}

void TAusgabePuffer::Csv(std::string_view bytes, char trenner, TZeichensatz zeichensatz) {
    if (trenner != trenner_ || !besonders_[static_cast<unsigned char>('"')]) {
        std::memset(besonders_, 0, sizeof besonders_);
        for (const char c : {trenner, '"', '\r', '\n'})
            besonders_[static_cast<unsigned char>(c)] = true;
        trenner_ = trenner;
    }
    // These are ASCII, which means the same in both sets and is never part of
    // a UTF-8 sequence: the bytes tell as well as the text. They are looked
    // for while the field is encoded; the rare field that needs quotes then
    // moves one byte on.
    if (!EinByte(zeichensatz)) bytes = GueltigesUtf8(bytes);
    char* const anfang = Platz(bytes.size() * 6 + 2);
    bool zitieren = false;
    char* ende =
        EinByte(zeichensatz)
            ? CsvIn<false>(anfang, bytes, tabellen_.csvEin[TTabellen::Index(zeichensatz)], zitieren)
            : CsvIn<true>(anfang, bytes, tabellen_.csvUtf8, zitieren);
    if (zitieren) {
        std::memmove(anfang + 1, anfang, static_cast<std::size_t>(ende - anfang));
        *anfang = '"';
        ende[1] = '"';
        ende += 2;
    }
    pos_ = ende;
}
