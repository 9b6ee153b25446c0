#include "Talvo_Pruefung.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "TArbeit.h"
#include "TFileSource.h"
#include "TZeilenScanner.h"
#include "TextRoutines.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int kCrLf = TZeilenScanner::kCrLf, kCr = TZeilenScanner::kCr, kLf = TZeilenScanner::kLf,
              kCrCrLf = TZeilenScanner::kCrCrLf;
constexpr std::string_view kEndenNamen[] = {"CR LF", "CR", "LF", "CR CR LF"};

bool Ziffern(std::string_view text, std::size_t n) {
    if (text.size() != n) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IstStatus(char c) { return c == 'H' || c == 'N' || c == 'S' || c == 'F' || c == 'D'; }

bool IstZeilenart(char c) {
    switch (c) {
        case 'D':
        case 'V':
        case 'Z':
        case 'C':
        case 'E':
        case 'S':
        case 'R':
        case 'F':
        case 'I':
        case 'O':
        case 'T':
            return true;
        default:
            return false;
    }
}

// Bytes up to 0x20 only, as TrimText drops them from a line's end.
bool NurLeer(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x20) return false;
    return true;
}

bool Ziffer(char c) { return c >= '0' && c <= '9'; }

// A length written with a blank for its leading zero (" 8"), the rest of the
// group digits: the reader reads it as meant.
bool LeerStattNull(std::string_view gruppe) {
    return Ziffern(gruppe.substr(0, 8), 8) && gruppe[8] == ' ' && Ziffer(gruppe[9]) &&
           Ziffer(gruppe[10]);
}

// A length of digits and capital letters with a letter among them, the rest of
// the group digits, as writers put lengths above 99 in base 36 ("AA" is 370);
// -1 for anything else.
int Basis36(std::string_view gruppe) {
    if (!Ziffern(gruppe.substr(0, 8), 8) || !Ziffer(gruppe[10])) return -1;
    int wert = 0;
    bool buchstabe = false;
    for (const char c : gruppe.substr(8, 2)) {
        if (Ziffer(c)) {
            wert = wert * 36 + (c - '0');
        } else if (c >= 'A' && c <= 'Z') {
            wert = wert * 36 + (c - 'A' + 10);
            buchstabe = true;
        } else {
            return -1;
        }
    }
    return buchstabe ? wert : -1;
}

// A definition whose every group is 8 digits with a length in its last two: a
// writer's own form of groups, not one of 11 with a character too many or few.
bool AchterGruppen(std::string_view z) {
    if (z.size() <= 8 || (z.size() - 8) % 8 != 0) return false;
    for (std::size_t q = 8; q < z.size(); q += 8) {
        const std::string_view g = z.substr(q, 8);
        if (!Ziffern(g, 8) || (g[6] == '0' && g[7] == '0')) return false;
    }
    return true;
}

// How much an 11-character group looks like one: digits, an item "00" and six
// digits of which the first is not 0, a length, fewer decimals; 0 for not digits.
int Glaubhaft(std::string_view g) {
    if (!Ziffern(g, 11)) return 0;
    const int laenge = (g[8] - '0') * 10 + (g[9] - '0');
    return 1 + (g[0] == '0' && g[1] == '0') + (g[2] != '0') + (laenge > 0 && g[10] - '0' < laenge);
}

// Of a definition one character short of 8 + 11·k, the group that most likely
// lost a digit: the one that, read with 10 characters, leaves the groups before
// and the shifted ones after it most like groups; the first of equals (the
// next one would only lack its leading zero). -1 where none leaves all digits.
std::int64_t FehlendeZiffer(std::string_view z) {
    const std::size_t n = (z.size() - 7) / 11;
    // Sums of the groups before k as cut, and of those after k shifted by one.
    std::vector<int> vorher(n + 1, 0), nachher(n + 1, 0);
    for (std::size_t j = 0; j < n; ++j) {
        const int p = j + 1 < n ? Glaubhaft(z.substr(8 + 11 * j, 11)) : 0;
        vorher[j + 1] = vorher[j] < 0 || p == 0 ? -1 : vorher[j] + p;
    }
    for (std::size_t j = n; j-- > 1;) {
        const int p = Glaubhaft(z.substr(8 + 11 * j - 1, 11));
        nachher[j - 1] = nachher[j] < 0 || p == 0 ? -1 : nachher[j] + p;
    }
    std::int64_t beste = -1;
    int punkte = -1;
    for (std::size_t k = 0; k < n; ++k) {
        if (vorher[k] < 0 || nachher[k] < 0 || !Ziffern(z.substr(8 + 11 * k, 10), 10)) continue;
        if (vorher[k] + nachher[k] > punkte) {
            punkte = vorher[k] + nachher[k];
            beste = static_cast<std::int64_t>(k);
        }
    }
    return beste;
}

// Past a value line's definition, after blanks: the start of another line
// whose line end was lost ("ZN", or "RN" and an entity number); empty for none.
std::string_view Angehaengt(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && static_cast<unsigned char>(rest[i]) <= 0x20) ++i;
    rest.remove_prefix(i);
    if (rest.size() < 2 || !IstZeilenart(rest[0]) || !IstStatus(rest[1])) return {};
    if (rest[0] == 'Z' || rest[0] == 'E') return NurLeer(rest.substr(2)) ? rest.substr(0, 2) : "";
    return Ziffern(rest.substr(2, 6), 6) ? rest.substr(0, 8) : "";
}

std::uint64_t Gepackt(std::string_view acht) {
    std::uint64_t n = 0;
    std::memcpy(&n, acht.data(), std::min<std::size_t>(acht.size(), 8));
    return n;
}

}  // namespace

void TPruefung::TSpaltenZiel::Befund(const TBefund& befund) {
    if (!utf8 || befund.ZeichenSpalte || !befund.Spalte || befund.Zeile != zeileNr || !zeileNr) {
        ziel_.Befund(befund);
        return;
    }
    TBefund b = befund;
    SetzeZeichenSpalten(b, zeile, false);
    ziel_.Befund(b);
}

TPruefung::TPruefung(TBefundZiel& ziel, const TPruefOptionen& optionen)
    : spalten_(ziel),
      ziel_(spalten_),
      optionen_(optionen),
      scanner_(optionen.lfEndetZeile),
      block_(optionen.ohneKopf) {
    kopie_.reserve(256);
    // The sets leave bytes undefined only among 0x80-0x9F, where the scan
    // stops anyway.
    const TZeichensatz satz = optionen_.zeichensatz.value_or(TZeichensatz::Cp1252);
    if (EinByte(satz))
        for (int b = 0x80; b < 0xA0; ++b)
            undefiniert_[b] = !Belegt(static_cast<unsigned char>(b), satz);
}

TPruefung::~TPruefung() {
    if (!beendet_ && optionen_.erweiterung) optionen_.erweiterung->Abgebrochen(ziel_);
}

bool TPruefung::Will(TRegel regel) {
    if (stumm_) return false;
    if (ziel_.Nimmt(regel)) return true;
    ZaehleEinen(ziel_, regel, befundEntitaet_);
    return false;
}

TBefund TPruefung::Neu(TRegel regel, std::uint64_t spalte) const {
    TBefund b;
    b.Regel = regel;
    b.Zeile = zeilen_;
    b.Spalte = spalte;
    b.Offset = zeileOffset_;
    return b;
}

// The scanner's handler: the check sees every line start, every byte it
// must look at one by one, every line and how it ended.
struct TPruefung::TLexer {
    TPruefung& p;
    void Anfang(std::uint64_t offset) { p.Beginne(offset); }
    const char* Suche(const char* a, const char* ende) const {
        return NaechstesBesonderes(a, ende);
    }
    void Inhalt(const char* a, const char* q) { p.Sammle(a, static_cast<std::size_t>(q - a)); }
    void Besonders(const char* a) { p.Besonders(a); }
    bool Zeile() {
        p.Beende();
        return true;
    }
    void Art(TZeilenScanner::TArt art) { p.Zeilenende(static_cast<char>(art)); }
    void LeerLf() {
        // An empty line ended by LF after CR LF has no line end kind of its
        // own where the file ends there (Python's print).
        if (p.letzteArt_ == kCrLf || p.letzteArt_ == kCrCrLf) {
            p.lfNachCrLf_ = true;
        } else {
            p.Zeilenende(kLf);
        }
    }
};

bool TPruefung::Weiter(std::string_view bytes) {
    if (ende_) return false;
    if (anfang_) {
        // A byte order mark is no part of the first line, as for the reader.
        std::size_t i = 0;
        while (bom_.size() < 3 && i < bytes.size() && bytes[i] == kBom[bom_.size()])
            bom_ += bytes[i++];
        bytes.remove_prefix(i);
        if (bom_.size() == 3) {
            anfang_ = false;
            zeichensatz_.Weiter(bom_);
            offset_ = 3;
        } else if (!bytes.empty()) {
            anfang_ = false;
            const std::string schon = std::move(bom_);
            Weiter(schon);
        } else {
            return true;
        }
    }
    std::size_t n = bytes.size();
    if (const void* z = std::memchr(bytes.data(), 0x1A, n)) {
        n = static_cast<std::size_t>(static_cast<const char*>(z) - bytes.data());
        ende_ = true;
        strgZ_ = offset_ + n;
    }
    zeichensatz_.Weiter(bytes.substr(0, n));
    Bytes(bytes.data(), bytes.data() + n);
    offset_ += n;
    if (ende_) {
        strgZInZeile_ = scanner_.InZeile();
        TLexer lexer{*this};
        scanner_.Ende(lexer);
        return false;
    }
    // A line that goes on in the next piece keeps what it needs.
    if (scanner_.InZeile() && !kopiert_) {
        kopiert_ = true;
        const char art = blockStart_[0];
        grenze_ = art == 'D' ? UINT64_MAX
                  : art == 'V'
                      // Room for a line counted in characters (up to four bytes each).
                      ? 4 * static_cast<std::uint64_t>(std::max<std::int64_t>(next_ - 1, 8)) + 48
                      : 64;
        kopie_.assign(blockStart_, std::min<std::uint64_t>(laenge_, grenze_));
        if (laenge_ > grenze_)
            rechtsVoll_ = !NurLeer(std::string_view(blockStart_ + grenze_, laenge_ - grenze_));
    }
    blockStart_ = nullptr;
    return true;
}

void TPruefung::Beginne(std::uint64_t offset) {
    if (lfNachCrLf_) {
        lfNachCrLf_ = false;
        Zeilenende(kLf);
    }
    ++zeilen_;
    zeileOffset_ = offset;
    if (zeilen_ == 1) ersteZeileOffset_ = offset;
    laenge_ = 0;
    kopiert_ = false;
    leer_ = true;
    nul_ = nulSpalte_ = lf_ = lfSpalte_ = undef_ = undefSpalte_ = pipeSpalte_ = 0;
    rechtsVoll_ = false;
}

void TPruefung::Sammle(const char* p, std::size_t n) {
    if (!kopiert_ && !blockStart_) blockStart_ = p;
    if (leer_)
        for (std::size_t i = 0; i < n; ++i)
            if (static_cast<unsigned char>(p[i]) > 0x20) {
                leer_ = false;
                break;
            }
    if (kopiert_) {
        const auto k = static_cast<std::size_t>(
            std::min<std::uint64_t>(n, grenze_ - std::min<std::uint64_t>(grenze_, kopie_.size())));
        kopie_.append(p, k);
        // Past what is kept only whether there is more than blanks counts.
        if (k < n && !rechtsVoll_) rechtsVoll_ = !NurLeer(std::string_view(p + k, n - k));
    }
    laenge_ += n;
}

void TPruefung::Bytes(const char* p, const char* const ende) {
    TLexer lexer{*this};
    scanner_.Weiter(p, ende, offset_, lexer);
}

void TPruefung::Besonders(const char* p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b == '\n') {
        if (lf_++ == 0) lfSpalte_ = laenge_ + 1;
    } else if (b == 0) {
        if (nul_++ == 0) nulSpalte_ = laenge_ + 1;
    } else if (undefiniert_[b]) {
        if (undef_++ == 0) {
            undefSpalte_ = laenge_ + 1;
            undefByte_ = static_cast<char>(b);
        }
    } else if (b == '|') {
        if (pipeSpalte_ == 0) pipeSpalte_ = laenge_ + 1;
    }
    Sammle(p, 1);
}

void TPruefung::Zeilenende(char art) {
    letzteArt_ = art;
    ++enden_[static_cast<int>(art)];
    if (ersteArt_ == 0) {
        ersteArt_ = static_cast<char>(art + 1);
    } else if (art + 1 != ersteArt_ && abweichendZeile_ == 0) {
        abweichendZeile_ = letzteZeile_;
        abweichendOffset_ = letzterOffset_;
        abweichendArt_ = art;
    }
}

void TPruefung::Beende() {
    const std::string_view zeile =
        kopiert_ ? std::string_view(kopie_)
                 : std::string_view(blockStart_, static_cast<std::size_t>(laenge_));
    wertzeile_ = false;
    spalten_.zeile = zeile;
    spalten_.zeileNr = zeilen_;
    spalten_.utf8 = BisherUtf8();
    // LF inside the file's first line, before any CR: its lines end in LF
    // alone, and read without --lf they are one line that the sender never
    // meant. Its rules are not judged; one finding of the file says it.
    const bool lfDatei = lf_ && !lfDatei_ && enden_[kCrLf] + enden_[kCr] + enden_[kCrCrLf] == 0;
    if (lfDatei) {
        lfDatei_ = true;
        lfZeile_ = zeilen_;
        stumm_ = true;
    }
    befundEntitaet_ = -1;
    if (!leer_) Zeile(zeile);
    stumm_ = false;
    befundEntitaet_ = wertzeile_ ? entitaet_ : -1;
    // Of a shown value line they name the entity too.
    auto neu = [&](TRegel regel, std::uint64_t spalte) {
        TBefund b = Neu(regel, spalte);
        if (wertzeile_) {
            b.Entitaet = entitaet_;
            b.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
            b.Nummer.Setze(nummer_);
        }
        return b;
    };
    if (lfDatei) {
        if (Will(TRegel::S21)) {
            TBefund b;
            b.Regel = TRegel::S21;
            b.Zeichen = 'D';
            b.Ist = lf_;
            ziel_.Befund(b);
        }
    } else if (lf_ && Will(TRegel::S21)) {
        TBefund b = neu(TRegel::S21, lfSpalte_);
        b.Ist = lf_;
        ziel_.Befund(b);
    }
    if (nul_ && Will(TRegel::S22)) {
        TBefund b = neu(TRegel::S22, nulSpalte_);
        b.Ist = nul_;
        ziel_.Befund(b);
    }
    if (undef_) {
        TBefund b = neu(TRegel::S23, undefSpalte_);
        b.Ist = undef_;
        b.Zeichen = undefByte_;
        if (optionen_.zeichensatz && *optionen_.zeichensatz != TZeichensatz::Cp1252)
            b.Erwartet.Setze(ZeichensatzName(*optionen_.zeichensatz));
        if (optionen_.zeichensatz || zeichensatz_.KeinUtf8()) {
            Melde(b);
        } else if (wartend_.size() < optionen_.maxWartend) {
            wartend_.push_back(b);
        } else {
            ++wartendMehr_;
        }
    }
    spalten_.zeileNr = 0;
    letzteZeile_ = zeilen_;
    letzterOffset_ = zeileOffset_;
    kopiert_ = false;
    kopie_.clear();
    blockStart_ = nullptr;
}

void TPruefung::Zeile(std::string_view zeile) {
    const char art = zeile[0];
    if (!IstZeilenart(art)) {
        if (Will(TRegel::S01)) {
            TBefund b = Neu(TRegel::S01, 1);
            b.Zeichen = art;
            b.Wert.Setze(zeile.substr(0, 8));
            ziel_.Befund(b);
        }
        return;  // the reader passes over it; a line starting with "Z" it is not
    }
    const char status = laenge_ >= 2 ? zeile[1] : 0;
    if (art == 'V' && block_.InBlock()) befundEntitaet_ = entitaet_;
    if (!IstStatus(status)) {
        if (Will(TRegel::S02)) {
            TBefund b = Neu(TRegel::S02, 2);
            b.Zeichen = status;
            if (art == 'V' && block_.InBlock()) {  // the viewer shows it: its row is known
                b.Entitaet = entitaet_;
                b.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
                b.Nummer.Setze(nummer_);
            }
            ziel_.Befund(b);
        }
    } else if ((art == 'Z' || art == 'E') && status != 'N' && Will(TRegel::S03)) {
        TBefund b = Neu(TRegel::S03, 2);
        b.Zeichen = art;
        b.Wert.Setze(zeile.substr(1, 1));
        ziel_.Befund(b);
    }

    // Outside a block every line but "DH" is passed over; a line is told
    // where it stands.
    auto draussen = [&](TRegel regel) {
        if (!Will(regel)) return;
        TBefund b = Neu(regel);
        b.Ist = static_cast<std::uint64_t>(draussen_);
        b.Soll = draussenZeile_;
        b.Zeichen = art;
        b.Wert.Setze(zeile.substr(0, 8));
        if (zeile.size() >= 8) b.Nummer.Setze(zeile.substr(2, 6));
        if (art == 'V') b.DefinitionOffset = draussenDefinition_;
        ziel_.Befund(b);
    };

    const bool dn = art == 'D' && status == 'N';
    const bool imBlock = block_.InBlock();  // before this line
    const TBlockStand::TRolle rolle = block_.Zeile(art, status);
    if (rolle == TBlockStand::TRolle::Schluss) {
        if (imBlock) {
            draussenDefinition_ = static_cast<std::int64_t>(defOffset_);
        } else {
            draussen(TRegel::S18);
        }
        draussen_ = TDraussen::NachZ;
        draussenZeile_ = zeilen_;
    } else if (rolle == TBlockStand::TRolle::Definition) {
        Definition(zeile);
    } else if (art == 'D') {
        if (imBlock) {
            if (Will(TRegel::S29)) {
                TBefund b = Neu(TRegel::S29, 2);
                b.Zeichen = status;
                ziel_.Befund(b);
            }
        } else {
            draussen(TRegel::S18);
            if (dn) {
                draussen_ = TDraussen::NachDn;
                draussenZeile_ = zeilen_;
                draussenDefinition_ = static_cast<std::int64_t>(zeileOffset_);
            }
        }
    } else if (art == 'V') {
        if (rolle == TBlockStand::TRolle::Wertzeile) {
            wertzeile_ = true;
            Wertzeile(zeile);
        } else {
            draussen(draussen_ == TDraussen::VorDefinition ? TRegel::S10
                     : draussen_ == TDraussen::NachZ       ? TRegel::S11
                                                           : TRegel::S12);
        }
    } else if (art == 'C') {
        // Said once for the file at its end: a comment is the writer's note, no fault.
        if (++kommentare_ == 1) {
            kommentarZeile_ = zeilen_;
            kommentarOffset_ = zeileOffset_;
        }
        // The first few numbers, while they fit the finding whole.
        if (kommentare_ == kommentarGenannt_ + 1 && kommentarGenannt_ < kKommentarZeilen) {
            const std::string nummer = (kommentare_ > 1 ? ", " : "") + std::to_string(zeilen_);
            if (kommentarZeilen_.size() + nummer.size() <= sizeof(TKurzText<24>::Daten)) {
                kommentarZeilen_ += nummer;
                ++kommentarGenannt_;
            }
        }
    } else if (art == 'E') {
        // "EN" ends a logical file: the next may define its entities anew.
        definiert_.clear();
    } else {
        if (Will(TRegel::S28)) {
            TBefund b = Neu(TRegel::S28);
            b.Zeichen = art;
            ziel_.Befund(b);
        }
    }
}

void TPruefung::Definition(std::string_view zeile) {
    const std::string_view z = TrimText(zeile);
    ++entitaet_;
    befundEntitaet_ = entitaet_;
    nummer_.assign(CopyText(z, 3, 6));
    nummerZiffern_ = Ziffern(nummer_, 6);
    defZeile_ = zeilen_;
    defOffset_ = zeileOffset_;
    auto neu = [&](TRegel regel, std::uint64_t spalte) {
        TBefund b = Neu(regel, spalte);
        b.Entitaet = entitaet_;
        b.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
        b.Nummer.Setze(nummer_);
        return b;
    };
    if (!Ziffern(nummer_, 6) && Will(TRegel::S04)) {
        TBefund b = neu(TRegel::S04, 3);
        b.Wert.Setze(nummer_);
        ziel_.Befund(b);
    }
    const std::size_t laenge = z.size();
    // Where the line is not 8 + 11·k long, its likely cause is named once here
    // and the groups it shifts give no findings of their own.
    const bool krumm = laenge > 8 && (laenge - 8) % 11 != 0;
    const bool achter = krumm && AchterGruppen(z);
    const std::int64_t luecke =
        krumm && !achter && (laenge - 8) % 11 == 10 ? FehlendeZiffer(z) : -1;
    ursache_ = achter || luecke >= 0;
    if ((laenge < 8 || krumm) && Will(TRegel::S05)) {
        const std::size_t rest = laenge < 8 ? 0 : (laenge - 8) % 11;
        TBefund b = neu(TRegel::S05, laenge < 8 ? 1 : laenge - rest + 1);
        b.Ist = laenge;
        b.Soll = rest;
        b.Wert.Setze(z.substr(laenge - rest));
        if (achter) {
            b.Zeichen = '8';
            b.Spalte = 9;
            b.Soll = (laenge - 8) / 8;
            b.Wert.Setze(z.substr(8, 8));
        } else if (luecke >= 0) {
            const auto q = 8 + 11 * static_cast<std::size_t>(luecke);
            b.Zeichen = 'Z';
            b.Spalte = q + 1;
            b.Breite = 10;
            b.Feld = luecke;
            b.Item.Setze(z.substr(q + 2, 6));
            b.Wert.Setze(z.substr(q, 10));
        }
        ziel_.Befund(b);
    }

    felder_.clear();
    items_.clear();
    felderSteigend_ = true;
    // As the reader takes it apart.
    TDefinitionsGruppen gruppen(z);
    for (TAnzeigeObj neuesFeld; gruppen.Naechste(neuesFeld);) {
        const std::size_t q = gruppen.Anfang();
        TAnzeigeObj& feld = felder_.emplace_back(std::move(neuesFeld));
        if (feld.Laenge < 0) felderSteigend_ = false;
        const std::string_view gruppe = gruppen.Gruppe();
        if (gruppe.size() < 11) continue;  // S05 says so
        // A symptom of the cause S05 named.
        const bool folge =
            achter || (luecke >= 0 && felder_.size() > static_cast<std::size_t>(luecke));
        const auto index = static_cast<std::int64_t>(felder_.size() - 1);
        auto feldBefund = [&](TRegel regel, std::uint64_t spalte) {
            TBefund b = neu(regel, spalte);
            b.Feld = index;
            b.Item.Setze(feld.Nummer);
            return b;
        };
        const auto falsch =
            std::find_if(gruppe.begin(), gruppe.end(), [](char c) { return c < '0' || c > '9'; });
        const bool leerStattNull = falsch != gruppe.end() && LeerStattNull(gruppe);
        if (leerStattNull && Will(TRegel::S33)) {
            TBefund b = feldBefund(TRegel::S33, q + 9);
            b.Breite = 2;
            b.Wert.Setze(gruppe);
            b.Ist = static_cast<std::uint64_t>(std::max(feld.Laenge, 0));
            ziel_.Befund(b);
        }
        if (falsch != gruppe.end() && !leerStattNull) {
            const int basis36 = Basis36(gruppe);
            // The reader takes such a length for 0: the lines after show it.
            if (basis36 >= 0) ursache_ = true;
            if (!folge && Will(TRegel::S06)) {
                TBefund b = feldBefund(TRegel::S06, q + 1 + (falsch - gruppe.begin()));
                b.Wert.Setze(gruppe);
                if (basis36 >= 0) {
                    b.Zeichen = 'B';
                    b.Spalte = q + 9;
                    b.Breite = 2;
                    b.Ist = static_cast<std::uint64_t>(basis36);
                }
                ziel_.Befund(b);
            }
        } else if (folge) {
            // S05 named the cause.
        } else if (feld.Laenge == 0) {
            if (Will(TRegel::S07)) ziel_.Befund(feldBefund(TRegel::S07, q + 9));
        } else if (feld.Nachkomma >= feld.Laenge && Will(TRegel::S08)) {
            TBefund b = feldBefund(TRegel::S08, q + 11);
            b.Ist = static_cast<std::uint64_t>(feld.Nachkomma);
            b.Soll = static_cast<std::uint64_t>(feld.Laenge);
            ziel_.Befund(b);
        }
        // Shown by its digits 3 to 8, an item not starting "00" looks like one that does.
        if (!folge && (gruppe[0] != '0' || gruppe[1] != '0') && Ziffern(gruppe.substr(0, 8), 8) &&
            Will(TRegel::S34)) {
            TBefund b = feldBefund(TRegel::S34, q + 1);
            b.Breite = 2;
            b.Wert.Setze(gruppe.substr(0, 8));
            ziel_.Befund(b);
        }
        items_.emplace_back(Gepackt(gruppe.substr(0, 8)), felder_.size() - 1);
    }
    next_ = gruppen.Next();

    // Sorted, an item's repetitions follow its first place; groups of another
    // width have items of their own.
    if (achter) items_.clear();
    std::sort(items_.begin(), items_.end());
    for (std::size_t i = 0, j = 1; i < items_.size(); i = j++) {
        for (; j < items_.size() && items_[j].first == items_[i].first; ++j) {
            if (!Will(TRegel::S09)) continue;
            const std::size_t f = items_[j].second;
            TBefund b = neu(TRegel::S09, 8 + 11 * f + 1);
            b.Feld = static_cast<std::int64_t>(f);
            b.Item.Setze(felder_[f].Nummer);
            b.Wert.Setze(z.substr(8 + 11 * f, 8));
            b.Soll = items_[i].second + 1;
            ziel_.Befund(b);
        }
    }

    if (Ziffern(nummer_, 6)) {
        std::uint32_t nummer = 0;
        for (const char c : nummer_) nummer = nummer * 10 + static_cast<std::uint32_t>(c - '0');
        const std::uint64_t hash =
            std::hash<std::string_view>{}(z.substr(std::min<std::size_t>(8, laenge)));
        const auto [it, neuDefiniert] = definiert_.try_emplace(nummer, hash, zeilen_);
        if (!neuDefiniert && it->second.first != hash && Will(TRegel::S16)) {
            TBefund b = neu(TRegel::S16, 0);
            b.Soll = it->second.second;
            ziel_.Befund(b);
        }
    }
    // The place of its value lines; line and offset are set per line.
    zeilenOrt_ = TBefund{};
    zeilenOrt_.Entitaet = entitaet_;
    zeilenOrt_.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
    zeilenOrt_.Nummer.Setze(nummer_);
    itemTexte_.resize(felder_.size());
    for (std::size_t i = 0; i < felder_.size(); ++i) itemTexte_[i].Setze(felder_[i].Nummer);
    if (optionen_.erweiterung)
        optionen_.erweiterung->Definition({z, nummer_, felder_, entitaet_, zeilen_, zeileOffset_},
                                          ziel_);
}

std::int64_t TPruefung::FeldBei(std::uint64_t spalte) const {
    const auto s = static_cast<std::int64_t>(spalte);
    if (felderSteigend_) {
        const auto it =
            std::upper_bound(felder_.begin(), felder_.end(), s,
                             [](std::int64_t x, const TAnzeigeObj& f) { return x < f.Position; });
        if (it == felder_.begin()) return -1;
        const auto i = it - felder_.begin() - 1;
        return s < felder_[i].Position + felder_[i].Laenge ? i : -1;
    }
    for (std::size_t i = 0; i < felder_.size(); ++i)
        if (s >= felder_[i].Position && s < felder_[i].Position + felder_[i].Laenge)
            return static_cast<std::int64_t>(i);
    return -1;
}

void TPruefung::Wertzeile(std::string_view zeile) {
    auto neu = [&](TRegel regel, std::uint64_t spalte) {
        TBefund b = Neu(regel, spalte);
        b.Entitaet = entitaet_;
        b.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
        b.Nummer.Setze(nummer_);
        return b;
    };
    auto mitFeld = [&](TBefund& b, std::int64_t feld) {
        if (feld < 0) return;
        b.Feld = feld;
        b.Item = itemTexte_[static_cast<std::size_t>(feld)];
    };
    const std::string_view nummer = zeile.substr(std::min<std::size_t>(zeile.size(), 2), 6);
    // Most lines name the definition's own number, which was looked at.
    const bool eigene =
        nummerZiffern_ && nummer.size() == 6 && std::memcmp(nummer.data(), nummer_.data(), 6) == 0;
    if (!eigene && !Ziffern(nummer, 6)) {
        if (Will(TRegel::S04)) {
            TBefund b = neu(TRegel::S04, 3);
            b.Wert.Setze(nummer);
            b.Breite = 6;
            ziel_.Befund(b);
        }
    } else if (!eigene && nummerZiffern_ && Will(TRegel::S13)) {
        TBefund b = neu(TRegel::S13, 3);
        b.Wert.Setze(nummer);
        b.Breite = 6;
        b.Soll = defZeile_;
        ziel_.Befund(b);
    }
    const char status = zeile.size() > 1 ? zeile[1] : 0;
    if (status == 'D' && Will(TRegel::S25)) ziel_.Befund(neu(TRegel::S25, 2));
    if (status == 'F' && Will(TRegel::S26)) ziel_.Befund(neu(TRegel::S26, 2));

    const auto soll = static_cast<std::uint64_t>(std::max<std::int64_t>(next_ - 1, 8));
    // The line's cut, by the one rule (TWertzeile): in a file that is UTF-8
    // so far, a line longer in bytes than its definition but exactly as long
    // in characters is counted in characters. It is kept whole for that
    // (see grenze_), and is neither too long nor broken by its characters.
    const bool inZeichen =
        laenge_ == zeile.size() &&
        InZeichenGezaehlt(zeile, next_, BisherUtf8() ? TZeichensatz::Utf8 : TZeichensatz::Cp1252);
    const TWertzeile schnitt(zeile, inZeichen);
    if (inZeichen && zeichenZeilen_++ == 0) ersteZeichenZeile_ = zeilen_;
    if (inZeichen) {
        // Fits its definition.
    } else if (laenge_ < soll) {
        if (Will(TRegel::S14)) {
            TBefund b = neu(TRegel::S14, laenge_ + 1);
            const std::int64_t feld = FeldBei(laenge_ + 1);
            mitFeld(b, feld);
            if (feld >= 0) {
                const auto von = felder_[static_cast<std::size_t>(feld)].Position;
                b.Wert.Setze(CopyText(zeile, von, static_cast<std::int64_t>(laenge_) - von + 1));
            }
            b.Ist = laenge_;
            b.Soll = soll;
            b.Breite = soll - laenge_;
            if (ursache_) b.Zeichen = 'U';
            ziel_.Befund(b);
        }
    } else if (laenge_ > soll) {
        // Blanks past the definition hold nothing, as on a definition line.
        const std::string_view rest = zeile.substr(std::min<std::size_t>(soll, zeile.size()));
        if ((rechtsVoll_ || !NurLeer(rest)) && Will(TRegel::S15)) {
            TBefund b = neu(TRegel::S15, soll + 1);
            b.Wert.Setze(CopyText(zeile, static_cast<std::int64_t>(soll) + 1, 40));
            b.Breite = laenge_ - soll;
            b.Ist = laenge_;
            b.Soll = soll;
            // The kept bytes reach 48 past the definition wherever the line is cut.
            const std::string_view zweite = Angehaengt(rest.substr(0, 40));
            if (ursache_) {
                b.Zeichen = 'U';
            } else if (!zweite.empty()) {
                b.Zeichen = 'G';
                b.Wert.Setze(zweite);
                b.Spalte = soll + 1 + static_cast<std::uint64_t>(zweite.data() - rest.data());
                b.Breite = laenge_ - b.Spalte + 1;
            }
            ziel_.Befund(b);
        }
    }

    zeilenOrt_.Zeile = zeilen_;
    zeilenOrt_.Offset = zeileOffset_;
    if (optionen_.erweiterung && optionen_.erweiterung->BrauchtWerte())
        optionen_.erweiterung->Wertzeile(
            {zeile, felder_, itemTexte_, status, zeilenOrt_, Satz(), schnitt}, ziel_);

    // The first "|" as the fields count: in characters, if so.
    const std::uint64_t pipe =
        inZeichen && pipeSpalte_ ? Utf8Zeichen(zeile.substr(0, pipeSpalte_ - 1)) + 1 : pipeSpalte_;
    const std::uint64_t spalten = inZeichen ? soll : laenge_;
    if (pipe < 9 || pipe > soll) return;
    for (auto i = static_cast<std::size_t>(std::max<std::int64_t>(FeldBei(pipe), 0));
         i < felder_.size(); ++i) {
        const TAnzeigeObj& feld = felder_[i];
        if (feld.Position > static_cast<std::int64_t>(spalten)) break;
        const std::string_view wert = schnitt.Teil(feld.Position, feld.Laenge);
        if (wert.find('|') == std::string_view::npos) continue;
        const bool leer = wert.find_first_not_of('|') == std::string_view::npos &&
                          static_cast<std::int64_t>(wert.size()) == feld.Laenge;
        const TRegel regel = leer ? TRegel::S30 : TRegel::S31;
        if (Will(regel)) {
            TBefund b = neu(regel, static_cast<std::uint64_t>(feld.Position));
            mitFeld(b, static_cast<std::int64_t>(i));
            b.Wert.Setze(wert);
            b.Breite = inZeichen ? Utf8Zeichen(wert) : wert.size();
            if (inZeichen) SetzeZeichenSpalten(b, zeile, true);
            ziel_.Befund(b);
        }
    }
}

void TPruefErweiterung::Wertzeile(const TPruefZeile& zeile, TBefundZiel& ziel) {
    for (std::size_t i = 0; i < zeile.Felder.size() && zeile.Hat(i); ++i)
        Wert(zeile.WertVon(i), ziel);
}

TPruefErgebnis TPruefung::Ende(std::uint64_t groesse) {
    if (anfang_ && !bom_.empty()) {
        anfang_ = false;
        const std::string schon = std::move(bom_);
        Weiter(schon);
    }
    anfang_ = false;
    TLexer lexer{*this};
    scanner_.Ende(lexer);
    // A single LF after the last CR LF, as Python's print adds, is no line end
    // of another kind.
    lfNachCrLf_ = false;
    befundEntitaet_ = entitaet_;
    // The block a line of LF-ended lines opened is none the sender meant.
    if (block_.InBlock() && !(lfDatei_ && defZeile_ == lfZeile_) && Will(TRegel::S17)) {
        TBefund b;
        b.Regel = TRegel::S17;
        b.Zeile = letzteZeile_;
        b.Offset = letzterOffset_;
        b.Entitaet = entitaet_;
        b.DefinitionOffset = static_cast<std::int64_t>(defOffset_);
        b.Nummer.Setze(nummer_);
        b.Soll = defZeile_;
        ziel_.Befund(b);
    }
    befundEntitaet_ = -1;
    if (ende_ && groesse > strgZ_ + 1 && Will(TRegel::S19)) {
        TBefund b;
        b.Regel = TRegel::S19;
        b.Ist = groesse - strgZ_ - 1;
        if (strgZInZeile_) {
            b.Zeile = letzteZeile_;
            b.Offset = letzterOffset_;
            b.Spalte = strgZ_ - letzterOffset_ + 1;
        } else {
            b.Zeile = zeilen_ + 1;
            b.Offset = strgZ_;
            b.Spalte = 1;
        }
        ziel_.Befund(b);
    }
    const std::uint64_t enden = enden_[0] + enden_[1] + enden_[2] + enden_[3];
    const int erste = ersteArt_ - 1;
    if (erste >= 0 && enden_[erste] < enden) {
        if (Will(TRegel::S20)) {
            TBefund b;
            b.Regel = TRegel::S20;
            b.Zeile = abweichendZeile_;
            b.Offset = abweichendOffset_;
            b.Zeichen = static_cast<char>('1' + erste);
            b.Wert.Setze(kEndenNamen[static_cast<int>(abweichendArt_)]);
            b.Ist = enden - enden_[erste];
            ziel_.Befund(b);
        }
    } else if (erste > 0 && Will(TRegel::S20)) {
        TBefund b;
        b.Regel = TRegel::S20;
        b.Zeile = 1;
        b.Offset = ersteZeileOffset_;
        b.Zeichen = erste == kCr ? 'C' : erste == kLf ? 'L' : 'W';
        b.Ist = enden;
        ziel_.Befund(b);
    }
    if (Satz() == TZeichensatz::Cp1252) {
        for (const TBefund& b : wartend_) Melde(b);
        if (wartendMehr_) ziel_.Zaehle(TRegel::S23, wartendMehr_);
    }
    wartend_.clear();
    // Said once: which lines were cut by characters, not where each is.
    if (zeichenZeilen_ && Satz() == TZeichensatz::Utf8 && Will(TRegel::S32)) {
        TBefund b;
        b.Regel = TRegel::S32;
        b.Ist = zeichenZeilen_;
        b.Soll = ersteZeichenZeile_;
        ziel_.Befund(b);
    }
    if (kommentare_ && Will(TRegel::S27)) {
        TBefund b;
        b.Regel = TRegel::S27;
        b.Zeile = kommentarZeile_;
        b.Offset = kommentarOffset_;
        b.Ist = kommentare_;
        b.Erwartet.Setze(kommentarZeilen_);
        ziel_.Befund(b);
    }
    if (block_.BeginntOhneDh() && Will(TRegel::S24)) {
        // Written without the header line "DH": how much --ohne-kopf would read.
        TBefund b;
        b.Regel = TRegel::S24;
        b.Zeichen = 'N';
        b.Ist = block_.ZeilenOhneKopf();
        ziel_.Befund(b);
    } else if (entitaet_ < 0 && !lfDatei_ && Will(TRegel::S24)) {
        TBefund b;
        b.Regel = TRegel::S24;
        ziel_.Befund(b);
    }
    beendet_ = true;
    if (optionen_.erweiterung) optionen_.erweiterung->Ende(ziel_);
    return {false, Satz(), zeilen_, static_cast<std::uint64_t>(entitaet_ + 1), offset_};
}

TPruefErgebnis PruefeAdis(TFileSource& quelle, TBefundZiel& ziel, const TPruefOptionen& optionen) {
    constexpr std::size_t kBlock = 1 << 18;
    const auto puffer = std::make_unique_for_overwrite<char[]>(kBlock);
    TPruefung pruefung(ziel, optionen);
    const std::uint64_t groesse = quelle.Identity().size;
    std::uint64_t gelesen = 0;
    for (;;) {
        const std::size_t n = quelle.Read(puffer.get(), kBlock);
        if (n == 0) break;
        gelesen += n;
        const bool weiter = pruefung.Weiter(std::string_view(puffer.get(), n));
        if (optionen.arbeit && !optionen.arbeit->Weiter(gelesen, groesse)) {
            TPruefErgebnis ergebnis;
            ergebnis.abgebrochen = true;
            ergebnis.bytes = gelesen;
            return ergebnis;
        }
        if (!weiter) break;
    }
    return pruefung.Ende(std::max(groesse, gelesen));
}

TPruefErgebnis PruefeAdis(const std::string& pfad, TFileLayer& dateien, TBefundZiel& ziel,
                          const TPruefOptionen& optionen) {
    TFileSource quelle(pfad, dateien);
    return PruefeAdis(quelle, ziel, optionen);
}
