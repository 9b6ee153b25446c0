// The archive writers on any bytes: every JSON Lines object of every entity
// (with the source's path in it) is JSON, the schema reads back as it was
// written, and no two entity numbers share a folder. The first byte chooses
// LF line ends, the second prepared values.
#include <QJsonDocument>
#include <QJsonParseError>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "EInOutError.h"
#include "TSpeicherDateien.h"
#include "Talvo_AusgabePuffer.h"
#include "Talvo_DatensatzOrdner.h"
#include "Talvo_JsonLines.h"
#include "Talvo_Leser.h"
#include "Talvo_Modell.h"
#include "Talvo_Schema.h"
#include "Talvo_Sicht.h"

namespace {

// Aborts unless the text is made of complete lines with one JSON object each. An empty text
// passes; an empty line does not, nor does a last line without its line feed, because von then
// stops short of the end.
void JedeZeileJson(const std::string& text) {
    std::size_t von = 0;
    for (std::size_t bis; (bis = text.find('\n', von)) != std::string::npos; von = bis + 1) {
        QJsonParseError fehler;
        const QJsonDocument doc = QJsonDocument::fromJson(
            QByteArray(text.data() + von, static_cast<qsizetype>(bis - von)), &fehler);
        if (fehler.error != QJsonParseError::NoError || !doc.isObject()) std::abort();
    }
    if (von != text.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view inhalt(reinterpret_cast<const char*>(data), size);
    TSpeicherDateien dateien(inhalt);
    TLeseOptionen optionen;
    // The size is tested before the byte is read, since the input may be empty. Bytes that choose
    // an option remain part of the content.
    optionen.lfEndetZeile = size > 0 && (data[0] & 1) != 0;
    TAdisModell modell;
    try {
        (void)modell.Lies(TSpeicherDateien::kPfad, dateien, optionen);
    } catch (const EInOutError&) {
        // Refusing the input is a valid outcome; other exceptions escape and end the run.
        return 0;
    }
    TEntitaetsSicht sicht(modell, modell.Leser());
    sicht.SetAufbereitet(size > 1 && (data[1] & 1) != 0);
    sicht.SetZeichensatz(modell.Stand().zeichensatz);
    TJsonLinesForm form;
    form.mitEntitaet = false;
    // The quotes and the line feed must come out escaped, or the object would break or spread over
    // two lines.
    form.quelle = "/archiv/2024/\"herd\"\n.ads";
    std::map<std::string, std::string> ordner;  // folder to entity number
    for (std::size_t e = 0; e < modell.Anzahl(); ++e) {
        sicht.Zeige(e);
        std::ostringstream out;
        {
            // The block ends the life of p before out is read below.
            TAusgabePuffer p(out);
            (void)SchreibeJsonLinesEntitaet(p, sicht, form, nullptr, 0, 0);
        }
        JedeZeileJson(out.str());
        std::string nummer;
        AlsUtf8Anhaengen(nummer, modell.Entitaet(e).Nummer, sicht.Regel().zeichensatz);
        // emplace leaves an existing entry in place and returns it, so a folder already taken must
        // belong to the same number. A number that occurs twice may share its folder.
        const auto [platz, neu] = ordner.emplace(EntitaetsOrdner(nummer), nummer);
        if (!neu && platz->second != nummer) std::abort();
    }
    TSchema schema;
    schema.Nimm(sicht);
    // substr stops at the end of a shorter input, so up to 16 raw bytes go into the schema.
    schema.NimmQuelle("eingabe.ads.1f0c9a2e", std::string(inhalt.substr(0, 16)));
    std::ostringstream erst, dann;
    schema.SchreibeJson(erst, "jsonl");
    TSchema wieder;
    std::vector<std::pair<std::string, std::string>> unlesbar;
    if (!wieder.LiesJson(erst.str(), &unlesbar) || !unlesbar.empty()) std::abort();
    wieder.SchreibeJson(dann, "jsonl");
    // Compares texts, not objects: writing, reading and writing again must give the same bytes.
    if (erst.str() != dann.str()) std::abort();
    return 0;
}
