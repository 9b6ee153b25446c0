// Finding and going to in a viewer window: the find bar's search from the
// current cell on, in the shown entity, the whole file or the file's lines,
// and going to a value line or a line of the file. A search runs as the
// window's entity-bound work. A part of the viewer window (TTalvoBetrachter),
// which forwards its commands here.
#pragma once

#include <QString>
#include <cstdint>

class TTalvoBetrachter;

class TFensterSuche {
  public:
    explicit TFensterSuche(TTalvoBetrachter& fenster) : f_(fenster) {}

    // See TTalvoBetrachter::ZeigeSuche, SucheWeiter, GeheZuDialog and GeheZu.
    void ZeigeSuche();
    bool SucheWeiter(bool vorwaerts);
    void GeheZuDialog();
    QString GeheZu(std::uint64_t nr, bool dateiZeile);

  private:
    // Find and go to in the view of the file's lines.
    bool ZeilenSucheWeiter(bool vorwaerts);
    void ZeilenGeheZuDialog();

    TTalvoBetrachter& f_;
};
