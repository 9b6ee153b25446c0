// The viewer window's reading of its file: reading it, reading it again with
// the shown entity, field and cell kept, and following a reading as the model
// grows (the tree, the first entity, the rows that came, the character set
// found, cells that cannot be read any more). A part of the viewer window
// (TTalvoBetrachter), which forwards here.
#pragma once

class TTalvoBetrachter;

class TFensterLesen {
  public:
    // Follows the window's loader from now on; its widgets must exist.
    explicit TFensterLesen(TTalvoBetrachter& fenster);
    ~TFensterLesen();
    TFensterLesen(const TFensterLesen&) = delete;
    TFensterLesen& operator=(const TFensterLesen&) = delete;

    // See TTalvoBetrachter::LadeDatei and NeuLaden.
    void LadeDatei();
    void NeuLaden();

  private:
    // A new model to show, empty: a reading starts.
    void NeuesModell();
    // Follows a reading: the tree, the first entity, the rows that came.
    void Nachziehen();
    // The reading ended.
    void Gelesen();
    // Cells that cannot be read any more must not look like empty values.
    void LesbarZeigen();

    TTalvoBetrachter& f_;
};
