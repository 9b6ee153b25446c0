#include "TArbeit.h"

#include <utility>

int TArbeit::Prozent() const noexcept {
    const TStand s = Stand();
    if (s.gesamt == 0) return 0;
    const std::uint64_t fertig = s.fertig < s.gesamt ? s.fertig : s.gesamt;
    // In floating point, so that totals of terabytes do not overflow.
    return static_cast<int>(static_cast<long double>(fertig) * 100 /
                            static_cast<long double>(s.gesamt));
}

void TArbeit::Beende(TEnde ende, std::exception_ptr fehler) noexcept {
    fehler_ = std::move(fehler);
    ende_.store(ende, std::memory_order_release);
}
