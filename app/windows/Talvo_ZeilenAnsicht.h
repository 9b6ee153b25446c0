// The file's lines as they are, for the viewer window in place of the entity
// grid: each line's number, its kind and its bytes, with the check's marks.
// The lines stay in the file: an index of line starts is built once on a
// thread of its own, and a paint reads only the rows in view.
#pragma once

#include <cstdint>
#include <memory>

#include "Orv_grid.h"
#include "Talvo_ZeilenIndex.h"

class QTimer;
class TAdisModell;
class TArbeiter;
class TPruefMarken;
class TZeilenLeser;

class TZeilenAnsicht : public TTextGrid {
    Q_OBJECT
  public:
    explicit TZeilenAnsicht(QWidget* parent = nullptr);
    ~TZeilenAnsicht() override;
    TZeilenAnsicht(const TZeilenAnsicht&) = delete;
    TZeilenAnsicht& operator=(const TZeilenAnsicht&) = delete;

    // The file of this model (once it is opened), or none; what was indexed
    // of another goes.
    void SetModell(std::shared_ptr<const TAdisModell> modell);
    [[nodiscard]] const TAdisModell* Modell() const { return modell_.get(); }
    // Starts indexing the file where that has not begun: the view is shown.
    void Aktiviere();
    void SetUnterstrich(bool value);
    // The marks of a check (which must outlive the view, or be taken away
    // first), or none.
    void SetMarken(const TPruefMarken* marken);

    // Lines known so far, and whether that is all of them.
    [[nodiscard]] std::uint64_t Zeilen() const;
    [[nodiscard]] bool Gezaehlt() const;
    [[nodiscard]] const std::shared_ptr<TZeilenIndex>& Index() const { return index_; }
    // The current line of the file, from 1; 0 for none.
    [[nodiscard]] std::uint64_t AktZeile() const;
    // Makes line nr (from 1) of the file current; one not counted yet becomes
    // current once it is. Empty, or why it cannot.
    QString GeheZuZeile(std::uint64_t nr);
    // The text of line nr (from 1) as the view shows it; for tests.
    [[nodiscard]] std::string ZeilenText(std::uint64_t nr);

    // Shown text is cut here; find looks further (kSuchLaenge).
    static constexpr std::size_t kZeigen = 4096;

  signals:
    // Counting the lines ended, done or not.
    void ZaehlenBeendet();

  private:
    void Text(int col, int row, std::string& value);
    [[nodiscard]] QString Hinweis(int col, int row);
    void Nachziehen();
    // The rows follow the lines counted so far; their number.
    std::uint64_t Reihen();
    void Verbreitere();

    std::shared_ptr<const TAdisModell> modell_;
    std::shared_ptr<TZeilenIndex> index_;
    std::unique_ptr<TZeilenLeser> leser_;
    std::unique_ptr<TDateiZeilen> zeilen_;
    std::unique_ptr<TArbeiter> bau_;
    QTimer* uhr_;
    const TPruefMarken* marken_ = nullptr;
    bool unterstrich_ = false;
    std::uint64_t sprungZeile_ = 0;  // a line to go to once it is counted
    std::size_t breiteste_ = 0;      // bytes of the widest line painted
    int einheit_ = 0;
    bool verbreitern_ = false;
};
