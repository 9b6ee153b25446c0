// Counts the allocations (operator new) that the calling thread makes while a
// counter is alive: the widget tests' binary replaces operator new for it.
#pragma once

#include <cstddef>

class TZuweisungsZaehler {
  public:
    TZuweisungsZaehler();
    ~TZuweisungsZaehler();
    TZuweisungsZaehler(const TZuweisungsZaehler&) = delete;
    TZuweisungsZaehler& operator=(const TZuweisungsZaehler&) = delete;
    [[nodiscard]] std::size_t Anzahl() const { return anzahl_; }

  private:
    std::size_t anzahl_ = 0;
    std::size_t* vorher_;  // an outer counter, counting on after this one
};
