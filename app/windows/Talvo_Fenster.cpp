#include "Talvo_Fenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <climits>

#include "Cp1252.h"
#include "Orv_Str.h"
#include "Orv_grid.h"
#include "TextRoutines.h"
#include "TAnimate.h"
#include "TFileLayer.h"
#include "TMdiArea.h"
#include "PixelFont.h"
#include "TTreeView.h"
#include "Talvo_Bilder.h"
#include "Talvo_Leser.h"
#include "Talvo_Werte.h"
#include "Talvo_FeldText.h"

namespace {

const QString kFormSchrift = QStringLiteral("MS Sans Serif");

// Puts what the reader finds into the tree, one node at a time.
class TBaumZiel final : public TLeserZiel {
  public:
    explicit TBaumZiel(TTreeView& baum) : baum_(baum) {}

    void Datei(const std::shared_ptr<const TFileSource>& datei) override { datei_ = datei; }
    void Entitaet(std::string_view nummer) override {
        auto werte = std::make_unique<TWerteListe>(datei_);
        werte_ = werte.get();
        knoten_ = baum_.AddRoot(DecodeCp1252(nummer), std::move(werte));
    }
    void Feld(const TAnzeigeObj& feld) override {
        baum_.AddChild(knoten_, DecodeCp1252(FeldTitel(feld)), std::make_unique<TAnzeigeObj>(feld));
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
    setFont(PixelFont(kFormSchrift, 13));
    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tvFelder = new TTreeView(client);
    tvFelder->setFixedWidth(129);
    tvFelder->setIndentation(19);
    tvFelder->setFont(PixelFont(kFormSchrift, 11));
    layout->addWidget(tvFelder);

    Anzeige = new TTextGrid(client);
    Anzeige->setFont(PixelFont(kFormSchrift, 11));
    Anzeige->SetColCount(2);
    Anzeige->SetRowCount(2);
    Anzeige->SetFixedCols(1);
    Anzeige->SetFixedRows(1);
    Anzeige->SetDefaultColWidth(40);
    Anzeige->SetDefaultRowHeight(18);
    Anzeige->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                        goRangeSelect | goColSizing);
    Anzeige->SetAusrichtung(hLeft);
    Anzeige->SetDeltaX(5);
    Anzeige->SetOnGetText([this](int col, int row, std::string& value, THAusrichtung& a, int& d) {
        AnzeigeGetText(col, row, value, a, d);
    });
    layout->addWidget(Anzeige, 1);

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
        if (pause.elapsed() < 30) return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        pause.restart();
    };
    TBaumZiel ziel(*tvFelder);
    std::exception_ptr fehler;
    try {
        LiesAdis(titel_, ziel, dateien_, fortschritt);
    } catch (...) {
        fehler = std::current_exception();
    }
    anLesen->Stop();
    if (tvFelder->topLevelItemCount() > 0) tvFelder->setCurrentItem(tvFelder->topLevelItem(0));
    if (fehler) std::rethrow_exception(fehler);
}

void TTalvoBetrachter::NeuLaden() {
    tvFelder->Clear();
    LadeDatei();
}

void TTalvoBetrachter::SetUnterstrich(bool value) {
    if (value == FUnterstrich) return;
    FUnterstrich = value;
    Anzeige->Invalidate();
}

void TTalvoBetrachter::tvFelderChange(TTreeNode* node) {
    if (!node) return;
    while (node->Level() > 0) node = tvFelder->Previous(node);
    if (node == FAktKnoten) return;

    const int fields = node->childCount();
    Anzeige->SetColCount(fields + 1);
    // An entity without fields leaves only column 0, which then cannot stay
    // fixed; fix it again as soon as there are fields, so the row numbers do
    // not scroll away or get selected like data.
    if (fields > 0 && Anzeige->FixedCols() == 0) Anzeige->SetFixedCols(1);
    const auto* werte = static_cast<const TWerteListe*>(node->Data());
    const std::size_t lines = werte ? werte->Count() : 0;
    Anzeige->SetRowCount(
        lines == 0 ? 2 : static_cast<int>(std::min<std::size_t>(lines, INT_MAX - 1)) + 1);
    FAktKnoten = node;
    werte_ = werte;
    felder_.clear();

    const int underscore = Anzeige->TextWidth("_");
    for (int i = 0; i < fields; ++i) {
        const auto* feld = static_cast<const TAnzeigeObj*>(tvFelder->Node(node->child(i))->Data());
        felder_.push_back(feld);
        int w = TextToIntDef(TeilString(',', FeldTitel(*feld), 1), 0);
        if (w < 6) w = 6;
        Anzeige->SetColWidths(i + 1, underscore * (w + 1) + 10);
    }
    if (Anzeige->Row() != 1) Anzeige->SetRow(1);
    Anzeige->Invalidate();
}

void TTalvoBetrachter::AnzeigeGetText(int col, int row, std::string& value,
                                      THAusrichtung& ausrichtung, int&) const {
    if (!FAktKnoten) return;
    if (col == 0) {
        if (row > 0) value = IntToText(row);
        ausrichtung = hRight;
    } else if (row == 0) {
        value = felder_[static_cast<std::size_t>(col - 1)]->Nummer;
        ausrichtung = hCenter;
    } else if (werte_ && werte_->Count() >= static_cast<std::size_t>(row)) {
        FeldText((*werte_)[static_cast<std::size_t>(row - 1)],
                 *felder_[static_cast<std::size_t>(col - 1)], FUnterstrich, value);
    }
}

void TTalvoBetrachter::tvFelderDeletion(TTreeNode* node) {
    if (node == FAktKnoten) {
        FAktKnoten = nullptr;
        felder_.clear();
        werte_ = nullptr;
    }
    node->SetData(nullptr);
}

void TTalvoBetrachter::closeEvent(QCloseEvent* event) {
    // Closing releases the window instead of minimizing it.
    TMdiArea::SetClosing(this, true);
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) TMdiArea::SetClosing(this, false);
}
