#include "TRestzeit.h"

#include "Uebersetzt.h"

namespace {
// Less than this measured says nothing about the speed.
constexpr std::int64_t kMindestens = 1000;
}  // namespace

void TRestzeit::Messe(std::int64_t ms, std::uint64_t fertig, std::uint64_t gesamt) {
    // Work that starts again (a new total, or less done) starts a new measure.
    if (gesamt != gesamt_ || (!messungen_.empty() && fertig < messungen_.back().fertig))
        messungen_.clear();
    gesamt_ = gesamt;
    messungen_.push_back({ms, fertig});
    // One measure older than the window stays, so that the window is full.
    while (messungen_.size() > 2 && ms - messungen_[1].ms >= fenster_) messungen_.pop_front();
}

std::optional<std::int64_t> TRestzeit::Sekunden() const {
    if (messungen_.size() < 2) return std::nullopt;
    const TMessung& alt = messungen_.front();
    const TMessung& neu = messungen_.back();
    const std::int64_t dauer = neu.ms - alt.ms;
    if (dauer < kMindestens || neu.fertig <= alt.fertig || gesamt_ < neu.fertig)
        return std::nullopt;
    const double proMs = static_cast<double>(neu.fertig - alt.fertig) / static_cast<double>(dauer);
    return static_cast<std::int64_t>(static_cast<double>(gesamt_ - neu.fertig) / proMs / 1000.0 +
                                     0.5);
}

std::string TRestzeit::Text(std::optional<std::int64_t> sekunden) {
    if (!sekunden) return {};
    const std::int64_t s = *sekunden;
    return Einsetzen(
        Uebersetzt("TRestzeit", "noch %1"),
        {std::to_string(s / 60) + ':' + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60)});
}
