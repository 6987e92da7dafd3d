// HTML cells: the grid's own document for HTML given as text, the documents the row source
// keeps ready, the selection and quick-search display inside them, and row heights.
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QPainter>
#include <QSet>
#include <algorithm>

namespace {

using E = TOkTDrawState;
using Opt = THtmlDocument::TypeDrawOption;
// Subtracted from a cell's state wherever the colours of the unselected cell are wanted.
const TListOkTDrawState Selection{E::gdSelected};

const THtmlDocument::TypeDrawOptions OptionsNormales{Opt::doForceFontSize, Opt::doCompactMode};
// The same settings as the normal drawing, except that the document leaves the ground its caller
// painted.
const THtmlDocument::TypeDrawOptions OptionsTransparentes{Opt::doForceFontSize, Opt::doCompactMode,
                                                          Opt::doDoNotEraseBkg};
// Measuring keeps the font and compact settings of the drawing, so that the height found matches
// what is later painted.
const THtmlDocument::TypeDrawOptions OptionsMesure{Opt::doCalcSize, Opt::doForceFontSize, Opt::doCompactMode};

// Looks the node up by address alone. The pointer is compared and not followed, so it may come
// from a tree that has since been replaced.
bool NoeudDuDocument(const THtmlDocument* ADocument, const THtmlContent* ANoeud)
{
    const auto& noeuds = ADocument->FlatChildNodes();
    return std::find(noeuds.begin(), noeuds.end(), ANoeud) != noeuds.end();
}

// Collects the node first, then its descendants depth first. The list borrows the pointers: the
// tree still owns the nodes, and a new parse makes the list stale.
void AjouterSousArbre(THtmlContent* ANoeud, std::vector<THtmlContent*>& AListe)
{
    AListe.push_back(ANoeud);
    for (const auto& e : ANoeud->ChildNodes()) AjouterSousArbre(e.get(), AListe);
}

// Each setter of the engine lays the document out again: only a change is written.
void PoliceParDefaut(THtmlDocument* ADocument, const TFont& AFont)
{
    if (ADocument->FontName() != AFont.Name || ADocument->FontSize() != AFont.Size() ||
        ADocument->FontStyles() != AFont.Style)
        ADocument->SetDefaultFont(AFont.Name, AFont.Size(), AFont.Style);
}

void FondDocument(THtmlContent* ANoeud, TColor ACouleur)
{
    if (ANoeud->ColorBack() != ACouleur) ANoeud->SetColorBack(ACouleur);
}

// A kept document is drawn from its cell's corner on a canvas of its own over the picture's
// painter: the same surface whatever the cell, and wide enough never to cut what the picture
// would show.
const TRect SurfaceDepuisCoin = Rect(-0x7FFF, -0x7FFF, 0x7FFF, 0x7FFF);

// Moves the painter to the cell's corner and back, also when the drawing raises.
class TDeplacementPeintre
{
public:
    // The move adds to whatever transform the painter already has, and the destructor applies the
    // opposite move. Nothing else of the painter is saved, and the painter must outlive this
    // object.
    TDeplacementPeintre(QPainter& APeintre, TPoint ACoin) : FPeintre(APeintre), FCoin(ACoin)
    {
        FPeintre.translate(FCoin.X, FCoin.Y);
    }
    ~TDeplacementPeintre() { FPeintre.translate(-FCoin.X, -FCoin.Y); }
    TDeplacementPeintre(const TDeplacementPeintre&) = delete;
    TDeplacementPeintre& operator=(const TDeplacementPeintre&) = delete;

private:
    QPainter& FPeintre;
    TPoint    FCoin;
};

TRect Decaler(const TRect& ARect, int32_t ADx, int32_t ADy)
{
    return Rect(ARect.Left + ADx, ARect.Top + ADy, ARect.Right + ADx, ARect.Bottom + ADy);
}


} // namespace

// Finds the state of a document or creates it at first sight, which is also when the document's
// OnDestroy is hooked. An entry therefore means "already hooked". The reference points into a
// hash: it must not be kept across a call that may add or remove another document.
TDessinCellules::TEtatSelectionHtml& TDessinCellules::EtatHtml(THtmlDocument* ADocument)
{
    auto it = FEtatsHtml.find(ADocument);
    if (it != FEtatsHtml.end()) return *it;
    // A document of the row source may die first: the grid then forgets it. The handler it had is
    // still called (another list may show the same document), and a grid that dies first leaves a
    // handler that does nothing.
    if (ADocument != FDocumentHTML.get()) {
        // The handler holds the token weakly. Once the grid's drawing object is gone the lock
        // fails and only the previous handler runs.
        std::weak_ptr<TDessinCellules*> jeton = FJeton;
        TNotifyEventDocument precedent = std::move(ADocument->OnDestroy);
        ADocument->OnDestroy = [jeton, precedent](THtmlDocument* d) {
            if (const auto j = jeton.lock()) (*j)->SurDestructionDocument(d);
            if (precedent) precedent(d);
        };
    }
    return *FEtatsHtml.insert(ADocument, TEtatSelectionHtml{});
}

// The entry is reset in place and not removed. Removing it would make the next EtatHtml hook the
// same document a second time.
void TDessinCellules::OublierDocument(THtmlDocument* ADocument)
{
    auto it = FEtatsHtml.find(ADocument);
    if (it != FEtatsHtml.end()) *it = TEtatSelectionHtml{};
}

// Runs while the document is being destroyed, so the pointer serves only as a key. The state entry
// has to go too: a later document allocated at the same address would otherwise inherit it and
// never be hooked.
void TDessinCellules::SurDestructionDocument(THtmlDocument* ADocument)
{
    if (FDocumentsHTMLConnus.remove(ADocument)) FDocumentsHTML.removeOne(ADocument);
    FEtatsHtml.remove(ADocument);
}

// Gives the node its saved background back, but only if it still belongs to the document, since a
// new parse may have destroyed it. The saved values are dropped in either case, so a second call
// does nothing.
void TDessinCellules::RendreFondNoeud(THtmlDocument* ADocument, TEtatSelectionHtml& AEtat)
{
    if (AEtat.FAvecFondSauve && AEtat.FNoeudFond && NoeudDuDocument(ADocument, AEtat.FNoeudFond))
        FondDocument(AEtat.FNoeudFond, AEtat.FFondSauve);
    AEtat.FAvecFondSauve = false;
    AEtat.FNoeudFond = nullptr;
    AEtat.FFondSauve = clNone;
}

// Puts back the font colours saved by SelectionnerNoeud. Saved nodes may have died in a new parse,
// so each is checked against the current tree before it is written to. The set is built once,
// because the flat list would otherwise be searched again for every saved node.
void TDessinCellules::DeselectionnerNoeuds(THtmlDocument* ADocument, TEtatSelectionHtml& AEtat)
{
    if (!AEtat.FPolicesSauvees.isEmpty()) {
        const auto& noeuds = ADocument->FlatChildNodes();
        const QSet<const THtmlContent*> vivants(noeuds.begin(), noeuds.end());
        for (auto it = AEtat.FPolicesSauvees.cbegin(); it != AEtat.FPolicesSauvees.cend(); ++it)
            if (vivants.contains(it.key())) it.key()->SetColorFont(it.value());
        AEtat.FPolicesSauvees.clear();
    }
    AEtat.FNoeud = nullptr;
}

void TDessinCellules::SelectionnerNoeud(THtmlDocument* ADocument, TEtatSelectionHtml& AEtat, THtmlContent* ANoeud)
{
    (void)ADocument;
    AEtat.FNoeud = ANoeud;
    std::vector<THtmlContent*> sousArbre;
    AjouterSousArbre(ANoeud, sousArbre);
    // The node and its descendants show the selection text colour; their own colours come back
    // when the selection leaves them.
    for (THtmlContent* n : sousArbre) {
        // Only the first colour seen is kept. If the node is already in the table, its present
        // colour is the selection's, and saving that would lose its own.
        if (!AEtat.FPolicesSauvees.contains(n)) AEtat.FPolicesSauvees.insert(n, n->ColorFont());
        n->SetColorFont(CouleurTexteSelection());
    }
}

// The three queries below only look up and never create an entry, so asking about a document that
// was never drawn neither hooks it nor changes anything. Such a document counts as not selected.
bool TDessinCellules::DocumentSelectionne(const THtmlDocument* ADocument) const
{
    const auto it = FEtatsHtml.constFind(const_cast<THtmlDocument*>(ADocument));
    return it != FEtatsHtml.cend() && it->FSelectionne;
}

THtmlContent* TDessinCellules::NoeudSelectionne(const THtmlDocument* ADocument) const
{
    const auto it = FEtatsHtml.constFind(const_cast<THtmlDocument*>(ADocument));
    return it != FEtatsHtml.cend() ? it->FNoeud : nullptr;
}

// Also true for the descendants of the selected node, because the table of saved colours holds the
// whole subtree.
bool TDessinCellules::NoeudMontreSelectionne(const THtmlDocument* ADocument, const THtmlContent* ANoeud) const
{
    const auto it = FEtatsHtml.constFind(const_cast<THtmlDocument*>(ADocument));
    return it != FEtatsHtml.cend() && it->FPolicesSauvees.contains(const_cast<THtmlContent*>(ANoeud));
}


// Takes the font from the current canvas, so the cell font must have been set on it beforehand, as
// SetHTMLCellule does.
void TDessinCellules::PreparerDocumentHTML(THtmlDocument* ADocument)
{
    ADocument->SetDocMargin(0);
    PoliceParDefaut(ADocument, GetCanvas().Font);
    ADocument->SetLineSpacing(THtmlDocument::TypeLineSpacing::lsTiny);
}

void TDessinCellules::SetHTMLCellule(const QString& AHTML)
{
    if (!FDocumentHTML) FDocumentHTML = std::make_unique<THtmlDocument>();
    // Consecutive cells with the same text share one parsed tree. An empty text is set again each
    // time.
    if (FDocumentHTML->HTMLString() != AHTML || AHTML.isEmpty()) {
        // A new text is a new tree: what the selection kept of the old one is gone with it.
        FDocumentHTML->SetHTMLString(AHTML);
        ++FAnalysesHTML;
        OublierDocument(FDocumentHTML.get());
    }
    PreparerFonteCellule();
    PreparerDocumentHTML(FDocumentHTML.get());
}

void TDessinCellules::DrawStdHTML(TRect& AResultat, const TRect& ARect, const QString& AHTML,
                                  TListOkTDrawState AEtat, bool ATransparent)
{
    TProcPeinture proc(*this, QStringLiteral("DrawStdHTML"));
    // An empty text still paints the cell's ground and reports the whole cell as covered.
    if (AHTML.isEmpty()) {
        FillStdCell(ARect, AEtat);
        AResultat = ARect;
        return;
    }
    // A kept document is preferred and drawn in mode 3. When DocumentGarde declines, the grid's
    // single document is loaded with the text and drawn in mode 0.
    if (THtmlDocument* garde = DocumentGarde(AHTML, ARect, AEtat, ATransparent)) {
        DessinerDocumentHTML(AResultat, ARect, garde, AEtat, nullptr, 3, ATransparent);
        return;
    }
    SetHTMLCellule(AHTML);
    DessinerDocumentHTML(AResultat, ARect, FDocumentHTML.get(), AEtat, nullptr, 0, ATransparent);
}

void TDessinCellules::SetCapaciteDocumentsGardes(int32_t ACapacite)
{
    // A negative capacity counts as 0, which empties the store at once and makes DocumentGarde
    // decline from then on.
    FCapaciteDocumentsGardes = std::max(0, ACapacite);
    while (int32_t(FDocumentsGardes.size()) > FCapaciteDocumentsGardes) {
        // The index entry goes first: its key is read from the list element that the next line
        // destroys.
        FIndexDocumentsGardes.remove(FDocumentsGardes.back().Cle);
        FDocumentsGardes.pop_back();
    }
}

void TDessinCellules::OublierDocumentsGardes()
{
    // The index holds iterators into the list, so it is emptied before the list.
    FIndexDocumentsGardes.clear();
    // Each document leaves FEtatsHtml through its OnDestroy.
    FDocumentsGardes.clear();
}

// Sums over the documents kept at this moment. When a document is dropped its layouts leave the
// total, so the figure can go down.
int64_t TDessinCellules::NombreMisesEnPageGardees() const
{
    int64_t n = 0;
    for (const TDocumentGarde& d : FDocumentsGardes) n += d.Document->NombreMisesEnPage();
    return n;
}

THtmlDocument* TDessinCellules::DocumentGarde(const QString& AHTML, const TRect& ARect, TListOkTDrawState AEtat,
                                              bool ATransparent)
{
    // Returning nil sends the caller to the grid's own document. Captures are excluded because
    // they must go through the capture canvas and not replay a picture.
    if (FCapaciteDocumentsGardes <= 0 || AHTML.size() > LongueurMaxDocumentGarde || EstEnCapture()) return nullptr;
    auto* peintre = dynamic_cast<TPainterCanvas*>(&GetCanvas());
    if (!peintre) return nullptr;
    // Must come before the key is filled: the font and the character height are read from the
    // result.
    PreparerFonteCellule();
    // Every setting DessinerDocumentHTML gives the document comes from this key, so a kept
    // document is always drawn with the same ones: one cell's selection or colours never reach
    // another's, and its last drawing can be replayed.
    TCleDocumentGarde cle;
    cle.Texte = AHTML;
    // Only the size of the cell enters the key, not its position, so a row that has merely
    // scrolled finds its document again.
    cle.Largeur = ARect.Width();
    cle.Hauteur = ARect.Height();
    cle.Marge = GetCellPadding();
    // The top margin computed in DessinerDocumentHTML depends on this height.
    cle.HauteurCar = TailleCar().cy;
    cle.Police = peintre->Font;
    cle.Etat = AEtat;
    cle.Fond = ATransparent ? clNone : CouleurFondCellule(AEtat);
    // Computed with the same expression as in DessinerDocumentHTML. A new setting given to the
    // document there needs a matching field here, or two cells that differ only by it would share
    // one document.
    cle.PoliceCellule = CouleurPoliceCellule(AEtat - Selection, clBlack);
    cle.TexteSelection = CouleurTexteSelection();
    cle.Transparent = ATransparent;
    cle.Sombre = EstModeSombre();
    // A painter without a device counts as scale 1.
    cle.Echelle = peintre->Painter().device() ? peintre->Painter().device()->devicePixelRatioF() : 1.0;
    cle.Mots = FMotsRecherche;
    if (const auto it = FIndexDocumentsGardes.constFind(cle); it != FIndexDocumentsGardes.cend()) {
        // The splice relinks the element to the front without copying it, so the iterators stored
        // in the index stay valid.
        FDocumentsGardes.splice(FDocumentsGardes.begin(), FDocumentsGardes, *it);
        return FDocumentsGardes.front().Document.get();
    }
    auto document = std::make_unique<THtmlDocument>();
    document->SetHTMLString(AHTML);
    ++FAnalysesHTML;
    PreparerDocumentHTML(document.get());
    FDocumentsGardes.push_front(TDocumentGarde{cle, std::move(document)});
    // The index gets its own copy of the key, and the iterator of the element just put in front.
    FIndexDocumentsGardes.insert(cle, FDocumentsGardes.begin());
    // The oldest is at the back. The capacity is at least 1 here, so the document just added is
    // never the one dropped and the pointer returned below is good. It holds until a later call
    // evicts it, so callers use it at once.
    while (int32_t(FDocumentsGardes.size()) > FCapaciteDocumentsGardes) {
        FIndexDocumentsGardes.remove(FDocumentsGardes.back().Cle);
        FDocumentsGardes.pop_back();
    }
    return FDocumentsGardes.front().Document.get();
}

void TDessinCellules::DessinerDocumentDepuisCoin(THtmlDocument* ADocument, const TRect& ARect, TPoint ACoin,
                                                 bool ATransparent, TRect& AUtilise)
{
    auto* peintre = dynamic_cast<TPainterCanvas*>(&GetCanvas());
    // Any other kind of canvas has no painter to move, so the document is drawn at its real place.
    if (!peintre) {
        DessinerDocument(ADocument, ARect, false, ATransparent, AUtilise);
        return;
    }
    // The picture's clip reaches the painter before it moves: the canvas below starts from it.
    peintre->TextOut(0, 0, QString());
    // Declared before the local canvas, so it is destroyed after it: the painter moves back only
    // once that canvas is finished.
    TDeplacementPeintre deplacement(peintre->Painter(), ACoin);
    TPainterCanvas local(peintre->Painter(), SurfaceDepuisCoin);
    local.Pen = peintre->Pen;
    local.Brush = peintre->Brush;
    local.Font = peintre->Font;
    // The pen position is given in the moved coordinates. With the corner at (100, 40), a pen at
    // (110, 45) becomes (10, 5).
    local.PenPos = {peintre->PenPos.X - ACoin.X, peintre->PenPos.Y - ACoin.Y};
    local.SetBkMode(peintre->GetBkMode());
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect utilise = ADocument->Draw(local, Decaler(ARect, -ACoin.X, -ACoin.Y),
                                          ATransparent ? OptionsTransparentes : OptionsNormales, erreurs);
    // The covered rectangle returns to the picture's coordinates, which is what callers expect.
    // With the corner at (100, 40), a result starting at (4, 4) is reported at (104, 44).
    AUtilise = Decaler(utilise, ACoin.X, ACoin.Y);
}

void TDessinCellules::DrawStdHTMLCache(TRect& AResultat, const TRect& ARect, THtmlDocument* ADocument,
                                       TListOkTDrawState AEtat, THtmlContent* ANoeudSelectionne, bool ATransparent)
{
    TProcPeinture proc(*this, QStringLiteral("DrawStdHTMLCache"));
    if (!ADocument || ADocument->HTMLString().isEmpty()) {
        FillStdCell(ARect, AEtat);
        AResultat = ARect;
        return;
    }
    DessinerDocumentHTML(AResultat, ARect, ADocument, AEtat, ANoeudSelectionne, 1, ATransparent);
    // Only a document that covered some height is listed, and once per paint however many cells
    // show it. During a capture the result is empty, so nothing is listed.
    if (AResultat.Height() > 0 && !FDocumentsHTMLConnus.contains(ADocument)) {
        FDocumentsHTML.append(ADocument);
        FDocumentsHTMLConnus.insert(ADocument);   // its OnDestroy was hooked when it was first drawn
    }
}

void TDessinCellules::DessinerDocument(THtmlDocument* ADocument, const TRect& ARect, bool AMesure, bool ATransparent,
                                       TRect& AUtilise, bool* ANonFini)
{
    THtmlDocument::TypeDrawErrors erreurs;
    // A measure made during a capture goes to the outside paint canvas or, without one, to the
    // picture's canvas, because the capture canvas has no handle. In that case one of the two must
    // have been set.
    TCanvas& c = AMesure && FCanvasCapture ? (FCanvasPeinture ? *FCanvasPeinture : *FCanvasImage) : GetCanvas();
    AUtilise = ADocument->Draw(c, ARect, AMesure ? OptionsMesure : ATransparent ? OptionsTransparentes : OptionsNormales,
                               erreurs);
    if (ANonFini) *ANonFini = erreurs.Contient(THtmlDocument::TypeDrawError::deNotFinished);
}

// Works in a fixed order: bring the document's marks and selection up to date, set its colours,
// paint the ground, place the text, then capture or draw. Parsing comes first because it discards
// nodes and colours set earlier. AResultat must be a different object from ARect, since it is
// emptied before ARect is read.
void TDessinCellules::DessinerDocumentHTML(TRect& AResultat, const TRect& ARect, THtmlDocument* ADocument,
                                           TListOkTDrawState AEtat, THtmlContent* ANoeudSelectionne, int32_t AMode,
                                           bool ATransparent)
{
    AResultat = TRect{};
    if (!ADocument || ADocument->HTMLString().isEmpty()) {
        FillStdCell(ARect, AEtat);
        return;
    }
    if (ADocument != FDocumentHTML.get()) PreparerDocumentHTML(ADocument);
    bool selection = AEtat.Contient(E::gdSelected);
    // a transparent document lies on the ground its caller painted: a selected row's colour stays under it
    const bool surSelection = selection && ATransparent;
    // No other document's state is created below, so this reference holds to the end.
    TEtatSelectionHtml& etat = EtatHtml(ADocument);

    if (!FMotsRecherche.isEmpty()) {
        // Search marks replace the selection display.
        const std::vector<QString> mots(FMotsRecherche.cbegin(), FMotsRecherche.cend());
        // The document carries the marks of other words. Setting its own text again gives a tree
        // without marks, and the state is reset because its node pointers belong to the old tree.
        if (ADocument->WordsSelected() && etat.FMotsMarques != FMotsRecherche) {
            ADocument->SetHTMLString(QString(ADocument->HTMLString()));
            etat = TEtatSelectionHtml{};
        }
        if (!ADocument->DocumentReady()) {
            ADocument->PrepareDocument();
            etat = TEtatSelectionHtml{};
        }
        if (!ADocument->WordsSelected()) {
            ADocument->SearchWords(mots, {});
            etat.FMotsMarques = FMotsRecherche;
        }
        DeselectionnerNoeuds(ADocument, etat);
        RendreFondNoeud(ADocument, etat);
        // on a selected row's ground the letters around the marks take the selection's text colour
        // (a node keeps the colour it had when the text was read)
        ADocument->SetOverrideFontColor(surSelection ? CouleurTexteSelection() : 0);
        // From here on the cell is treated as unselected, so the ground below takes the unselected
        // colour. surSelection was computed earlier and still remembers the selected row under a
        // transparent document.
        etat.FSelectionne = false;
        AEtat = AEtat - Selection;
        selection = false;
    } else {
        if (ADocument->WordsSelected()) {
            // Parsed again to clear the marks.
            ADocument->SetHTMLString(QString(ADocument->HTMLString()));
            ADocument->PrepareDocument();
            etat = TEtatSelectionHtml{};
        }
        THtmlContent* noeud = selection ? ANoeudSelectionne : nullptr;
        // The document itself, or a node of another tree, counts as no node: the whole document is
        // then shown selected.
        if (noeud && (noeud == ADocument || !NoeudDuDocument(ADocument, noeud))) noeud = nullptr;
        const bool drapeau = selection && !noeud;
        // Only a cached document can skip the selection writes. If it is ready and already shows
        // the same flag and the same node, as when an unchanged row is redrawn, nothing is touched
        // and no new layout is caused.
        const bool meme = AMode == 1 && ADocument->DocumentReady() && etat.FSelectionne == drapeau &&
                          etat.FNoeud == noeud;
        if (!meme) {
            if (!ADocument->DocumentReady()) {
                ADocument->PrepareDocument();
                etat = TEtatSelectionHtml{};
            }
            if (!selection) {
                DeselectionnerNoeuds(ADocument, etat);
                etat.FSelectionne = false;
                ADocument->SetOverrideFontColor(0);
            } else if (!noeud) {
                DeselectionnerNoeuds(ADocument, etat);
                etat.FSelectionne = true;
                // The whole document takes the selection's text colour through the override, so no
                // node's own colour has to be saved.
                ADocument->SetOverrideFontColor(CouleurTexteSelection());
            } else if (noeud != etat.FNoeud) {
                etat.FSelectionne = false;
                ADocument->SetOverrideFontColor(0);
                // The old node is restored before the new one is marked. Going from a parent to
                // its child, the other way round would restore the child's colour just after it
                // was marked.
                DeselectionnerNoeuds(ADocument, etat);
                SelectionnerNoeud(ADocument, etat, noeud);
            }
        }
    }

    // a transparent document's coloured texts read on the cell's ground under it
    ADocument->SetFondSousDocument(ATransparent ? CouleurFondCellule(AEtat) : clNone);
    // Set after any new parse, which starts the document again.
    const TColor police = surSelection ? CouleurTexteSelection() : CouleurPoliceCellule(AEtat - Selection, clBlack);
    // Resetting the state after a parse empties the optional, so the colour is written again to
    // the new tree. Otherwise it is written only when it changes.
    if (!etat.FPoliceDocument || *etat.FPoliceDocument != police) {
        ADocument->SetColorFont(police);
        etat.FPoliceDocument = police;
    }

    // A node that no longer shows the selection gets its own background back.
    const bool noeudMontre = selection && etat.FNoeud != nullptr;
    // When the selection moves from one node to another, the first gets its background back here.
    // That also clears the flag, which lets the code below save the second one's.
    if (etat.FAvecFondSauve && (!noeudMontre || etat.FNoeudFond != etat.FNoeud)) RendreFondNoeud(ADocument, etat);

    TCanvas& c = GetCanvas();
    const TFont& f = c.Font;
    // Called by the text routine: the font and brush already on the canvas are used, and the
    // ground is not filled here.
    if (AMode == 2) {
        PoliceParDefaut(ADocument, f);
        if (!ATransparent) FondDocument(ADocument, c.Brush.Color);
    } else if (noeudMontre) {
        // With a single node selected, the cell and the document keep the unselected ground and
        // only the node's background takes the selection colour.
        const TColor fond = CouleurFondCellule(AEtat - Selection);
        FondDocument(ADocument, fond);
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = fond;
        c.FillRect(ARect);
        // Saved once per selected node. On a redraw its background is already the selection
        // colour, and saving that would lose the real one.
        if (!etat.FAvecFondSauve) {
            etat.FFondSauve = etat.FNoeud->ColorBack();
            etat.FAvecFondSauve = true;
            etat.FNoeudFond = etat.FNoeud;
            etat.FNoeud->SetColorBack(FCouleurSelectionPeinture);
        }
    } else {
        PoliceParDefaut(ADocument, f);
        // Nothing is filled, so that what the caller painted shows through.
        if (ATransparent) {
            FondDocument(ADocument, clNone);
        } else {
            const TColor fond = CouleurFondCellule(AEtat);
            FondDocument(ADocument, fond);
            c.Brush.Style = TBrushStyle::bsSolid;
            c.Brush.Color = fond;
            c.FillRect(ARect);
        }
    }

    TRect r = ARect;
    if (AMode != 2) {
        const int32_t p = GetCellPadding();
        const int32_t ht = TailleCar().cy;
        // A full padding is left above if the line of text fits between two, else the line is
        // centred. With a padding of 4 and characters 13 high, a cell 30 high starts the text 4
        // below its top, and one 17 high starts it (17 - 13) / 2 = 2 below. The right and bottom
        // edges do not move.
        r.Top += ARect.Height() >= ht + 2 * p ? p : (ARect.Height() - ht) / 2;
        r.Left += p;
    }

    if (EstEnCapture()) {
        TRect utilise;
        // A canvas without a handle but with no capture running is handled like a CSV export.
        switch (FCanvasCapture ? FCanvasCapture->ModeExport() : TModeExport::meCSV) {
        case TModeExport::meCalcSize:
            DessinerDocument(ADocument, r, true, ATransparent, utilise);
            // A size capture keeps only the rectangle measured; nothing is drawn for it.
            AjouterRectCapture(utilise);
            break;
        case TModeExport::meCalcInfoCell:
            // The HTML itself is handed over, without layout or drawing.
            if (FCanvasCapture) FCanvasCapture->AjouterHtml(ADocument->HTMLString());
            break;
        case TModeExport::meCSV:
        case TModeExport::meInfosCell:
            // The whole document, whatever the cell's height.
            DessinerDocument(ADocument, Rect(0, 0, 65535, 65535), false, ATransparent, utilise);
            break;
        }
        // What a capture learns is in the capture canvas; the caller gets an empty rectangle.
        AResultat = TRect{};
        return;
    }
    if (AMode == 3) DessinerDocumentDepuisCoin(ADocument, r, ARect.TopLeft(), ATransparent, AResultat);
    else DessinerDocument(ADocument, r, false, ATransparent, AResultat);
}

// Lays the text out in the width left between the paddings, on a height that is practically free.
// AHauteur is set in both cases; false means that the engine did not finish or that a node is not
// fully visible. The text becomes the content of the grid's own document.
bool TDessinCellules::MesurerHauteurHTML(int32_t ALargeur, const QString& AHTML, int32_t& AHauteur)
{
    SetHTMLCellule(AHTML);
    const int32_t p = GetCellPadding();
    TRect utilise;
    bool nonFini = false;
    // For a column 200 wide and a padding of 4 the text gets 192. A column narrower than its two
    // paddings gives 0 and not a negative width.
    DessinerDocument(FDocumentHTML.get(), Rect(0, 0, std::max(0, ALargeur - 2 * p), 65535), true, false, utilise,
                     &nonFini);
    // A row is never lower than the grid's default height, even for an empty text.
    AHauteur = std::max(AjouterMargesHauteur(utilise.Height()), FGrille.DefaultRowHeight());
    if (nonFini) return false;
    for (const THtmlContent* n : FDocumentHTML->FlatChildNodes())
        if (!n->FullyVisible()) return false;
    return true;
}

int32_t TDessinCellules::HauteurLigneHTML(int32_t ALargeur, const QString& AHTML)
{
    int32_t h = 0;
    // Whether everything was visible is ignored here; callers that need to know use
    // MesurerHauteurHTML.
    MesurerHauteurHTML(ALargeur, AHTML, h);
    return h;
}

int32_t TDessinCellules::HauteurLigneTexte(int32_t ALargeur, const QString& ATexte)
{
    // The zoom is reset before the font is prepared, because the font and the paddings measured
    // next depend on it. It is not put back on return.
    FGrille.ReinitialiserZoom();
    PreparerFonteCellule();
    TCanvas& c = GetCanvas();
    // The width is at least 1, even for a column narrower than its paddings.
    const TRect r = TracerTexteEnPosition(c, 0, 0, std::max(1, ALargeur - 2 * GetCellPadding()), ATexte, 0,
                                          c.Font.Style, {});
    return std::max(AjouterMargesHauteur(r.Height()), FGrille.DefaultRowHeight());
}

// A text lower than two lines gets one padding in all, a higher one gets a padding above and
// another below. With a padding of 4 and characters 13 high, 13 becomes 17 and 26 becomes 34. At
// 17, DessinerDocumentHTML centres the line. The font is prepared first because the character
// height comes from it.
int32_t TDessinCellules::AjouterMargesHauteur(int32_t AHauteur)
{
    PreparerFonteCellule();
    const int32_t p = GetCellPadding();
    return AHauteur < 2 * TailleCar().cy ? AHauteur + p : AHauteur + 2 * p;
}

bool TDessinCellules::TientAvecMarges(const TRect& ARect, int32_t AMarge, int32_t AHauteurTexte) const
{
    // An exact fit counts: a text 13 high with margins of 4 fits from a height of 21.
    return ARect.Height() >= AHauteurTexte + 2 * AMarge;
}
