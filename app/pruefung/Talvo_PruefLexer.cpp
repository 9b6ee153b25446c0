#include "Talvo_PruefLexer.h"

#include <algorithm>
#include <cstring>

#include "TZeilenScanner.h"
#include "Talvo_PruefZeichen.h"
#include "Talvo_PruefZeilen.h"
#include "Talvo_PruefZustand.h"
#include "TextRoutines.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int kCrLf = TZeilenScanner::kCrLf, kCr = TZeilenScanner::kCr, kLf = TZeilenScanner::kLf,
              kCrCrLf = TZeilenScanner::kCrCrLf;

void BeginneZeile(TPruefZustand& s, std::uint64_t offset);
void SammleBytes(TPruefZustand& s, const char* p, std::size_t n);
void BesonderesByte(TPruefZustand& s, const char* p);
void ZaehleZeilenende(TPruefZustand& s, char art);
void BeendeZeile(TPruefZustand& s);

// The scanner's handler: the check sees every line start, every byte it
// must look at one by one, every line and how it ended.
struct TLexer {
    TPruefZustand& s;
    // The piece being scanned, from offset basisOffset, and how much of it
    // the character set's judge has seen: a line is judged by the bytes up
    // to its end, however the file is cut into pieces.
    const char* basis = nullptr;
    std::uint64_t basisOffset = 0;
    std::size_t gesehen = 0, groesse = 0;
    void ZeigeBis(std::uint64_t offset) {
        if (!basis || offset <= basisOffset + gesehen) return;
        const auto bis =
            static_cast<std::size_t>(std::min<std::uint64_t>(offset - basisOffset, groesse));
        s.zeichensatz_.Weiter(std::string_view(basis + gesehen, bis - gesehen));
        gesehen = bis;
    }
    void Anfang(std::uint64_t offset) { BeginneZeile(s, offset); }
    const char* Suche(const char* a, const char* ende) const {
        return NaechstesBesonderes(a, ende);
    }
    void Inhalt(const char* a, const char* q) {
        SammleBytes(s, a, static_cast<std::size_t>(q - a));
    }
    void Besonders(const char* a) { BesonderesByte(s, a); }
    bool Zeile() {
        ZeigeBis(s.zeileOffset_ + s.laenge_);
        BeendeZeile(s);
        return true;
    }
    void Art(TZeilenScanner::TArt art) { ZaehleZeilenende(s, static_cast<char>(art)); }
    void LeerLf() {
        // An empty line ended by LF after CR LF has no line end kind of its
        // own where the file ends there (Python's print).
        if (s.letzteArt_ == kCrLf || s.letzteArt_ == kCrCrLf) {
            s.lfNachCrLf_ = true;
        } else {
            ZaehleZeilenende(s, kLf);
        }
    }
};

void BeginneZeile(TPruefZustand& s, std::uint64_t offset) {
    if (s.lfNachCrLf_) {
        s.lfNachCrLf_ = false;
        ZaehleZeilenende(s, kLf);
    }
    ++s.zeilen_;
    s.zeileOffset_ = offset;
    if (s.zeilen_ == 1) s.ersteZeileOffset_ = offset;
    s.laenge_ = 0;
    s.kopiert_ = false;
    s.leer_ = true;
    s.nul_ = s.nulSpalte_ = s.lf_ = s.lfSpalte_ = s.undef_ = s.undefSpalte_ = s.pipeSpalte_ = 0;
    s.rechtsVoll_ = false;
}

void SammleBytes(TPruefZustand& s, const char* p, std::size_t n) {
    if (!s.kopiert_ && !s.blockStart_) s.blockStart_ = p;
    if (s.leer_)
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) > 0x20) {
                s.leer_ = false;
                break;
            }
    if (s.kopiert_) {
        const auto k = static_cast<std::size_t>(std::min<std::uint64_t>(
            n, s.grenze_ - std::min<std::uint64_t>(s.grenze_, s.kopie_.size())));
        s.kopie_.append(p, k);
        // Past what is kept only whether there is more than blanks counts.
        if (k < n && !s.rechtsVoll_) s.rechtsVoll_ = !NurLeer(std::string_view(p + k, n - k));
    }
    s.laenge_ += n;
}

void BesonderesByte(TPruefZustand& s, const char* p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b == '\n') {
        if (s.lf_++ == 0) s.lfSpalte_ = s.laenge_ + 1;
    } else if (b == 0) {
        if (s.nul_++ == 0) s.nulSpalte_ = s.laenge_ + 1;
    } else if (s.undefiniert_[b]) {
        if (s.undef_++ == 0) {
            s.undefSpalte_ = s.laenge_ + 1;
            s.undefByte_ = static_cast<char>(b);
        }
    } else if (b == '|') {
        if (s.pipeSpalte_ == 0) s.pipeSpalte_ = s.laenge_ + 1;
    }
    SammleBytes(s, p, 1);
}

void ZaehleZeilenende(TPruefZustand& s, char art) {
    s.letzteArt_ = art;
    ++s.enden_[static_cast<int>(art)];
    if (s.ersteArt_ == 0) {
        s.ersteArt_ = static_cast<char>(art + 1);
    } else if (art + 1 != s.ersteArt_ && s.abweichendZeile_ == 0) {
        s.abweichendZeile_ = s.letzteZeile_;
        s.abweichendOffset_ = s.letzterOffset_;
        s.abweichendArt_ = art;
    }
}

void BeendeZeile(TPruefZustand& s) {
    const std::string_view zeile =
        s.kopiert_ ? std::string_view(s.kopie_)
                   : std::string_view(s.blockStart_, static_cast<std::size_t>(s.laenge_));
    s.wertzeile_ = false;
    s.spalten_.zeile = zeile;
    s.spalten_.zeileNr = s.zeilen_;
    s.spalten_.utf8 = s.BisherUtf8();
    // LF inside the file's first line, before any CR: its lines end in LF
    // alone, and read without --lf they are one line that the sender never
    // meant. Its rules are not judged; one finding of the file says it.
    const bool lfDatei =
        s.lf_ && !s.lfDatei_ && s.enden_[kCrLf] + s.enden_[kCr] + s.enden_[kCrCrLf] == 0;
    if (lfDatei) {
        s.lfDatei_ = true;
        s.lfZeile_ = s.zeilen_;
        s.stumm_ = true;
    }
    s.befundEntitaet_ = -1;
    if (!s.leer_) PruefeZeile(s, zeile);
    s.stumm_ = false;
    s.befundEntitaet_ = s.wertzeile_ ? s.entitaet_ : -1;
    PruefeZeichenDerZeile(s, lfDatei);
    s.spalten_.zeileNr = 0;
    s.letzteZeile_ = s.zeilen_;
    s.letzterOffset_ = s.zeileOffset_;
    s.kopiert_ = false;
    s.kopie_.clear();
    s.blockStart_ = nullptr;
}

}  // namespace

bool LiesWeiter(TPruefZustand& s, std::string_view bytes) {
    if (s.ende_) return false;
    if (s.anfang_) {
        // A byte order mark is no part of the first line, as for the reader.
        std::size_t i = 0;
        while (s.bom_.size() < 3 && i < bytes.size() && bytes[i] == kBom[s.bom_.size()])
            s.bom_ += bytes[i++];
        bytes.remove_prefix(i);
        if (s.bom_.size() == 3) {
            s.anfang_ = false;
            s.zeichensatz_.Weiter(s.bom_);
            s.offset_ = 3;
        } else if (!bytes.empty()) {
            s.anfang_ = false;
            const std::string schon = std::move(s.bom_);
            LiesWeiter(s, schon);
        } else {
            return true;
        }
    }
    std::size_t n = bytes.size();
    if (const void* z = std::memchr(bytes.data(), 0x1A, n)) {
        n = static_cast<std::size_t>(static_cast<const char*>(z) - bytes.data());
        s.ende_ = true;
        s.strgZ_ = s.offset_ + n;
    }
    TLexer lexer{s, bytes.data(), s.offset_, 0, n};
    s.scanner_.Weiter(bytes.data(), bytes.data() + n, s.offset_, lexer);
    s.offset_ += n;
    if (s.ende_) {
        s.strgZInZeile_ = s.scanner_.InZeile();
        s.scanner_.Ende(lexer);
        lexer.ZeigeBis(s.offset_);
        return false;
    }
    lexer.ZeigeBis(s.offset_);
    // A line that goes on in the next piece keeps what it needs.
    if (s.scanner_.InZeile() && !s.kopiert_) {
        s.kopiert_ = true;
        const char art = s.blockStart_[0];
        s.grenze_ =
            art == 'D' ? UINT64_MAX
            : art == 'V'
                // Room for a line counted in characters (up to four bytes each).
                ? 4 * static_cast<std::uint64_t>(std::max<std::int64_t>(s.next_ - 1, 8)) + 48
                : 64;
        s.kopie_.assign(s.blockStart_, std::min<std::uint64_t>(s.laenge_, s.grenze_));
        if (s.laenge_ > s.grenze_)
            s.rechtsVoll_ =
                !NurLeer(std::string_view(s.blockStart_ + s.grenze_, s.laenge_ - s.grenze_));
    }
    s.blockStart_ = nullptr;
    return true;
}

void LiesEnde(TPruefZustand& s) {
    if (s.anfang_ && !s.bom_.empty()) {
        s.anfang_ = false;
        const std::string schon = std::move(s.bom_);
        LiesWeiter(s, schon);
    }
    s.anfang_ = false;
    TLexer lexer{s};
    s.scanner_.Ende(lexer);
    // A single LF after the last CR LF, as Python's print adds, is no line end
    // of another kind.
    s.lfNachCrLf_ = false;
}
