/*
 * Shows one ADIS file in an MDI child window, with a tree of entities and their fields on the left
 * and a display area on the right. SetTitel stores the path that LadeDatei opens, so it has to be
 * called first. LadeDatei fills the tree through TBaumZiel, and the tree's Change and Deletion
 * signals keep FAktKnoten, the entity now chosen, in step with it. A new entity or underscore
 * setting only asks the display area to repaint.
 */
#include "Talvo_Fenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>

#include "Cp1252.h"
#include "TAnimate.h"
#include "TFileLayer.h"
#include "TTreeView.h"
#include "Talvo_Bilder.h"
#include "Talvo_Leser.h"
#include "Talvo_Werte.h"

namespace {

QFont Schrift(int pixel) {
    QFont font("MS Sans Serif");
    // Pixels, not points: the text then does not grow with the screen's DPI against the fixed
    // pixel widths used below.
    font.setPixelSize(pixel);
    return font;
}

// Puts what the reader finds into the tree, one node at a time.
class TBaumZiel final : public TLeserZiel {
public:
    explicit TBaumZiel(TTreeView& baum) : baum_(baum) {}

    void Datei(const std::shared_ptr<const TFileSource>& datei) override { datei_ = datei; }
    void Entitaet(std::string_view nummer) override {
        auto werte = std::make_unique<TWerteListe>(datei_);
        // Taken before the list moves into the node: FelderEnde and Wertzeile go on filling it
        // there through this pointer.
        werte_ = werte.get();
        knoten_ = baum_.AddRoot(DecodeCp1252(nummer), std::move(werte));
    }
    void Feld(const TAnzeigeObj& feld) override {
        auto obj = std::make_unique<TAnzeigeObj>();
        obj->Nummer = feld.Nummer;
        obj->Laenge = feld.Laenge;
        obj->Nachkomma = feld.Nachkomma;
        obj->Position = feld.Position;
        baum_.AddChild(knoten_, DecodeCp1252(FeldTitel(feld)), std::move(obj));
    }
    void FelderEnde(std::int64_t next) override { werte_->SetNext(next); }
    void Wertzeile(std::string_view, std::uint64_t offset) override { werte_->Add(offset); }

private:
    TTreeView& baum_;
    std::shared_ptr<const TFileSource> datei_;
    TTreeNode* knoten_ = nullptr;
    TWerteListe* werte_ = nullptr;
};

}  // namespace

TTalvoBetrachter::TTalvoBetrachter(TFileLayer& dateien, QWidget* parent)
    : QMdiSubWindow(parent), dateien_(dateien) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Schrift(13));
    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tvFelder = new TTreeView(client);
    tvFelder->setFixedWidth(129);
    tvFelder->setIndentation(19);
    tvFelder->setFont(Schrift(11));
    layout->addWidget(tvFelder);

    Anzeige = new QWidget(client);
    Anzeige->setAutoFillBackground(true);
    layout->addWidget(Anzeige, 1);

    // Not part of the layout, so it keeps its own place over the other widgets.
    anLesen = new TAnimate(client);
    anLesen->setGeometry(240, 240, 80, 50);
    anLesen->SetFrames(TalvoBilder::OrdnerSuche());

    setWidget(client);
    tvFelder->setFocus();
    connect(tvFelder, &TTreeView::Change, this, &TTalvoBetrachter::tvFelderChange);
    connect(tvFelder, &TTreeView::Deletion, this, &TTalvoBetrachter::tvFelderDeletion);
}

TTalvoBetrachter::~TTalvoBetrachter() {
    // The nodes go while this window can still answer their deletion events.
    tvFelder->Clear();
}

void TTalvoBetrachter::SetTitel(const std::string& pfad) {
    titel_ = pfad;
    setWindowTitle(DecodeFileName(pfad));
}

void TTalvoBetrachter::LadeDatei() {
    anLesen->Start();
    QElapsedTimer pause;
    pause.start();
    // The load blocks the window; let paint and timer events through now and
    // then so the animation moves. User input waits until the load is done.
    auto fortschritt = [&pause] {
        // Handles events at most once per 30 ms, so they hardly slow the load; the restart comes
        // after them, so their own time does not count.
        if (pause.elapsed() < 30) return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        pause.restart();
    };
    TBaumZiel ziel(*tvFelder);
    std::exception_ptr fehler;
    try {
        LiesAdis(titel_, ziel, dateien_, fortschritt);
    } catch (...) {
        // Kept until the animation has stopped and the first entity is selected, so entities read
        // before the error can still be viewed.
        fehler = std::current_exception();
    }
    anLesen->Stop();
    if (tvFelder->topLevelItemCount() > 0) tvFelder->setCurrentItem(tvFelder->topLevelItem(0));
    if (fehler) std::rethrow_exception(fehler);
}

void TTalvoBetrachter::SetUnterstrich(bool value) {
    if (value == FUnterstrich) return;
    FUnterstrich = value;
    Anzeige->update();
}

void TTalvoBetrachter::tvFelderChange(TTreeNode* node) {
    if (!node) return;
    while (node->Level() > 0) node = tvFelder->Previous(node);
    // node is now the entity that the chosen field belongs to; moving between fields of one entity
    // needs no repaint.
    if (node == FAktKnoten) return;
    FAktKnoten = node;
    Anzeige->update();
}

void TTalvoBetrachter::tvFelderDeletion(TTreeNode* node) {
    // FAktKnoten must not go on pointing to a node that is being deleted.
    if (node == FAktKnoten) FAktKnoten = nullptr;
    node->SetData(nullptr);
}

void TTalvoBetrachter::closeEvent(QCloseEvent* event) {
    // Closing releases the window instead of minimizing it.
    setProperty("closing", true);
    QMdiSubWindow::closeEvent(event);
    // A refused close leaves the window open, so the mark set above is taken back.
    if (!event->isAccepted()) setProperty("closing", false);
}
