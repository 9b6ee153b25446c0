// The find bar under the viewer's grid: the text, the column to look in and
// how to compare. It only asks; the viewer window searches.
#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// What the bar and the status bar say after a search for text: where it went
// on from, that it was stopped or found nothing; empty after a plain hit and
// after a read error, which is said elsewhere.
[[nodiscard]] QString SuchHinweis(bool gefunden, bool umgelaufen, bool abgebrochen, bool lesefehler,
                                  bool vorwaerts, const QString& text);

class TSuchLeiste : public QWidget {
    Q_OBJECT
  public:
    explicit TSuchLeiste(QWidget* parent = nullptr);

    // The columns to offer after "alle Spalten", one per field; keeps the
    // choice where it still exists.
    void SetSpalten(const QStringList& spalten);
    // Shows the bar with the focus in its text, all of it selected.
    void Oeffne();

    [[nodiscard]] QString Text() const;
    void SetText(const QString& text);
    // The field to look in, or -1 for all.
    [[nodiscard]] int Feld() const;
    void SetFeld(int feld);
    [[nodiscard]] bool GrossKlein() const;
    void SetGrossKlein(bool value);
    [[nodiscard]] bool GanzeZelle() const;
    void SetGanzeZelle(bool value);
    // Only the shown entity, else the whole file (where no column is chosen).
    [[nodiscard]] bool NurEntitaet() const;
    void SetNurEntitaet(bool value);
    // Values are shown as meant: the bar offers to search the file's raw text.
    void SetAufbereitet(bool value);
    [[nodiscard]] bool Roh() const;
    void SetRoh(bool value);
    // What the last search said ("nicht gefunden"), and whether it found
    // something; empty clears it.
    void SetHinweis(const QString& text);
    void SetGefunden(bool value) { gefunden_ = value; }
    [[nodiscard]] bool Gefunden() const { return gefunden_; }
    [[nodiscard]] QString Hinweis() const;

    [[nodiscard]] QLineEdit* Eingabe() const { return text_; }
    [[nodiscard]] QComboBox* Spalten() const { return spalte_; }

  signals:
    // Enter or "Weiter": forwards; Shift+Enter or "Zurück": backwards.
    void Suchen(bool vorwaerts);
    // Esc or the close button hid the bar.
    void Geschlossen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Schliesse();

    QLineEdit* text_;
    QComboBox* spalte_;
    QCheckBox* grossKlein_;
    QCheckBox* ganzeZelle_;
    QCheckBox* nurEntitaet_;
    QCheckBox* roh_;
    QString hinweis_;
    bool gefunden_ = true;
};
