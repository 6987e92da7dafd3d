/*
 * Lets the user tick the source fields to import, in a modal dialog with two columns: tick and
 * name. Preparer must run before the dialog is shown: it turns the source's fields into FLignes,
 * the one list that drawing, clicking and the OK button share. Showing the dialog calls FormShow,
 * which builds the columns, sets the row count and places the window. The column objects hold no
 * data and hand their drawing back to the form. Clicks change FLignes alone, so the source stays
 * as it was until ButtonOKClick writes the ticked names into it.
 */
#include "console/users/import/FicheImportSelectionChamps.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/ResourceString.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

VW_RESOURCESTRING(SSelectionChamps, "Sélection des champs à importer");
VW_RESOURCESTRING(SChampsAImporter, "Champs à importer");
VW_RESOURCESTRING(SAnnulerSelection, "Annuler");
VW_RESOURCESTRING(SValiderSelection, "Valider");

// The column is registered under its number as text, "0" or "1". FColonne keeps the same number,
// and the form uses it to choose between drawing a tick and drawing a name.
TInfoColonneListeSelection::TInfoColonneListeSelection(TFicheImportSelectionChamps* AFiche, TVWSkinListe* AListe, int32_t AColonne,
                                                       int32_t ALargeur)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {}, QString::number(AColonne), ALargeur, QString()), FFiche(AFiche),
      FColonne(AColonne)
{
    Autorisee = true;
}

// The column number passed by the grid is ignored in favour of FColonne, so the content drawn
// depends on the column object and not on where the grid places it.
void TInfoColonneListeSelection::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    FFiche->DessinerCellule(FColonne, ARow, ARect, AState);
}

void TInfoColonneListeSelection::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    FFiche->DessinerCelluleTitre(FColonne, ARect);
}

TFicheImportSelectionChamps::TFicheImportSelectionChamps(QObject* AOwner) : inherited(AOwner)
{
    setObjectName(QStringLiteral("FicheImportSelectionChamps"));
    SetResizeable(false);
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(4, 4, 4, 4);
    ListeSelection = new TVWSkinListe(Contenu());
    ListeSelection->setObjectName(QStringLiteral("ListeSelection"));
    ListeSelection->ViderColonnes();
    ListeSelection->SetFixedCols(0);
    ListeSelection->SetFixedRows(1);
    // The grid stays empty until FormShow gives it the size of FLignes.
    ListeSelection->AffecterNombreLignes(0, 0, 0);
    ListeSelection->OnMouseDown = [this](QObject*, Qt::MouseButton ABouton, Qt::KeyboardModifiers, int32_t AX, int32_t AY) {
        ListeSelectionMouseDown(ABouton, AX, AY);
    };
    disposition->addWidget(ListeSelection, 1);
    PanelAnnulerOK = new TVWSkinPanel(Contenu());
    auto* bas = new QHBoxLayout(PanelAnnulerOK);
    bas->setContentsMargins(0, 4, 0, 0);
    bas->addStretch(1);
    ButtonAnnuler = new TVWButton(PanelAnnulerOK);
    ButtonAnnuler->setObjectName(QStringLiteral("ButtonAnnuler"));
    ButtonAnnuler->setText(LoadResString(SAnnulerSelection));
    // The lambda captures nothing; the form reaches it as the untyped first argument and is cast
    // back. Closing with mrCancel skips ButtonOKClick, so the source keeps its former selection.
    ButtonAnnuler->OnClick = TNotifyEvent([](void* AFiche, QObject*) { static_cast<TFicheImportSelectionChamps*>(AFiche)->done(mrCancel); }, this);
    ButtonOK = new TVWButton(PanelAnnulerOK);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setText(LoadResString(SValiderSelection));
    ButtonOK->OnClick = TNotifyEvent::De<&TFicheImportSelectionChamps::ButtonOKClick>(this);
    bas->addWidget(ButtonAnnuler);
    bas->addWidget(ButtonOK);
    disposition->addWidget(PanelAnnulerOK);
    setMinimumSize(190, 120);
}

TFicheImportSelectionChamps::~TFicheImportSelectionChamps()
{
    // The columns point back to this form through FFiche, so they are removed while the form's
    // members still exist.
    ListeSelection->ViderColonnes();
}

// Widens the name column if the text needs it and never narrows it; Preparer sets the width back
// to 0 first. A text 120 pixels wide asks for 128, the 8 being a margin.
void TFicheImportSelectionChamps::Elargir(const QString& ATexte)
{
    FLargeurNom = std::max(FLargeurNom, int32_t(QFontMetrics(ListeSelection->font()).horizontalAdvance(ATexte)) + 8);
}

// Rebuilds FLignes from the source, with a tick on the fields it already reads. Example for a
// directory: table A holds x, chosen, and y, not chosen. The rows become heading A unticked, x
// ticked, y unticked, and both summary flags end false, which gives a grey tick in the title. A
// null source, or a type other than tsiLDAP and tsiSQL, leaves the list empty.
void TFicheImportSelectionChamps::Preparer(TypeSourceImport AType, TSourceImportAvecSelection* ASource,
                                           TCorrespondanceImport* ACorrespondance)
{
    FType = AType;
    FSource = ASource;
    FLargeurNom = 0;
    // Both flags start true and are disproved by the fields: an unticked one clears FToutCoche, a
    // ticked one clears FAucunCoche. With no field at all both stay true.
    FToutCoche = true;
    FAucunCoche = true;
    FLignes.clear();
    const bool groupe = AType == TypeSourceImport::tsiLDAP;
    if (ASource && (groupe || AType == TypeSourceImport::tsiSQL)) {
        const QStringList& choisis = ASource->GetListeChamps();
        int32_t entete = -1;
        QString table;
        bool premier = true;
        for (const TypeChampSelection& c : ASource->TousLesChampsSource()) {
            // A heading is added where the table changes from one field to the next, so it relies
            // on the fields of a table following each other. The premier flag is needed when the
            // first table name is empty, since it would equal the initial value of table.
            if (groupe && (premier || c.Table != table)) {
                FLignes.push_back({true, true, true, c.Table, c.Table});
                // An index is kept and not a pointer, because the next push_back may move the rows
                // in memory.
                entete = int32_t(FLignes.size()) - 1;
                Elargir(c.Table);
            }
            premier = false;
            table = c.Table;
            TypeChampAffiche l;
            l.Selectionne = choisis.contains(c.Champs);
            if (!l.Selectionne) {
                FToutCoche = false;
                // The heading was pushed as ticked; one unticked field is enough to untick it.
                // Without groups entete stays -1 and nothing is touched.
                if (entete >= 0) FLignes[size_t(entete)].Selectionne = false;
            } else {
                FAucunCoche = false;
            }
            l.EstImporte = !ACorrespondance || ACorrespondance->GetAssocie(c.Champs) != nullptr;
            l.Nom = c.Champs;
            l.Groupe = groupe ? c.Table : QString();
            FLignes.push_back(l);
            Elargir(c.Champs);
        }
    }
    Elargir(LoadResString(SChampsAImporter));
}

// FToutCoche is tested first, so an empty list, where Preparer leaves both flags true, shows the
// green tick.
TypeCocheSelec TFicheImportSelectionChamps::CocheTitre() const
{
    if (FToutCoche) return TypeCocheSelec::csCocheVerteAvecCadre;
    if (FAucunCoche) return TypeCocheSelec::csCocheVideAvecCadre;
    return TypeCocheSelec::csCocheGriseAvecCadre;
}

// A heading's own flag means that its whole group is ticked. When it is off, the rows below are
// searched for one ticked field of the same group: finding one gives grey, finding none gives the
// empty box.
TypeCocheSelec TFicheImportSelectionChamps::CocheGroupe(int32_t ALigne) const
{
    if (ALigne < 0 || ALigne >= int32_t(FLignes.size())) return TypeCocheSelec::csPasDeCoche;
    const TypeChampAffiche& g = FLignes[size_t(ALigne)];
    if (g.Selectionne) return TypeCocheSelec::csCocheVerteAvecCadre;
    for (size_t i = size_t(ALigne) + 1; i < FLignes.size(); ++i)
        if (!FLignes[i].EstGroupe && FLignes[i].Groupe == g.Nom && FLignes[i].Selectionne) return TypeCocheSelec::csCocheGriseAvecCadre;
    return TypeCocheSelec::csCocheVideAvecCadre;
}

void TFicheImportSelectionChamps::BasculerTout()
{
    // Headings and fields take the same value, computed from the old FToutCoche, so the flags may
    // change only after this loop. A partly ticked list becomes fully ticked; a fully ticked one
    // is cleared.
    for (TypeChampAffiche& l : FLignes) l.Selectionne = !FToutCoche;
    FAucunCoche = FToutCoche;
    FToutCoche = !FToutCoche;
}

// Toggles one row, ALigne being an index into FLignes and not a grid row; an index out of range is
// ignored. A heading passes its new state to the fields of its group, and a field may change the
// state of its heading.
void TFicheImportSelectionChamps::BasculerLigne(int32_t ALigne)
{
    if (ALigne < 0 || ALigne >= int32_t(FLignes.size())) return;
    TypeChampAffiche& l = FLignes[size_t(ALigne)];
    l.Selectionne = !l.Selectionne;
    if (l.EstGroupe)
        for (size_t i = size_t(ALigne) + 1; i < FLignes.size(); ++i)
            if (FLignes[i].Groupe == l.Nom) FLignes[i].Selectionne = l.Selectionne;
    if (l.Selectionne) {
        FAucunCoche = false;
        FToutCoche = true;
        // After a tick, the headings are worked out again in one pass: each is assumed ticked,
        // then unticked by the first unticked field that follows it before the next heading. The
        // pointer stays valid because the loop adds no row.
        TypeChampAffiche* entete = nullptr;
        for (TypeChampAffiche& x : FLignes) {
            if (x.EstGroupe) {
                x.Selectionne = true;
                entete = &x;
            } else if (!x.Selectionne) {
                FToutCoche = false;
                if (entete) entete->Selectionne = false;
            }
        }
    } else {
        FToutCoche = false;
        FAucunCoche = std::none_of(FLignes.begin(), FLignes.end(), [](const TypeChampAffiche& x) { return x.Selectionne; });
        if (!l.EstGroupe && !l.Groupe.isEmpty())
            for (int32_t i = ALigne - 1; i >= 0; --i)
                if (FLignes[size_t(i)].EstGroupe && FLignes[size_t(i)].Nom == l.Groupe) {
                    FLignes[size_t(i)].Selectionne = false;
                    break;
                }
    }
}

void TFicheImportSelectionChamps::ButtonOKClick(QObject*)
{
    if (FSource && (FType == TypeSourceImport::tsiLDAP || FType == TypeSourceImport::tsiSQL)) {
        QStringList champs;
        // Headings are left out because their Nom is a table and not a field. With heading A, x
        // ticked and y unticked, the list written is just x; with nothing ticked, an empty list is
        // written.
        for (const TypeChampAffiche& l : FLignes)
            if (l.Selectionne && !l.EstGroupe) champs << l.Nom;
        FSource->SetListeChamps(champs);
    }
    done(mrOk);
}

void TFicheImportSelectionChamps::showEvent(QShowEvent* AEvent)
{
    FormShow();
    inherited::showEvent(AEvent);
}

void TFicheImportSelectionChamps::FormShow()
{
    setWindowTitle(LoadResString(SSelectionChamps));
    ListeSelection->ViderSelection();
    // FormShow runs at each show event, so the old columns go first; otherwise a second showing
    // would add the two columns again.
    ListeSelection->ViderColonnes();
    new TInfoColonneListeSelection(this, ListeSelection, 0, LargeurColonneCoches);
    new TInfoColonneListeSelection(this, ListeSelection, 1, std::max(FLargeurNom, 50));
    ListeSelection->AppliquerColonnes();
    ListeSelection->Liste()->SetColWidths(0, LargeurColonneCoches);
    ListeSelection->Liste()->SetColWidths(1, std::max(FLargeurNom, 50));
    ListeSelection->AffecterNombreLignes(int32_t(FLignes.size()), 0, 0);
    Placer();
}

// Sizes the dialog to its content, then moves it to the wanted position. With 10 rows of 20 pixels
// the list asks for 11 * 21 + 24 = 255, the extra row being the title, and it is capped at 600. A
// name width of 200 gives 17 + 200 + 40 = 257, with 190 as the minimum.
void TFicheImportSelectionChamps::Placer()
{
    const int32_t hauteurLigne = std::max(ListeSelection->Liste()->DefaultRowHeight(), 16);
    const int32_t hauteurListe = std::min(int32_t(FLignes.size() + 1) * (hauteurLigne + 1) + 24, 600);
    const int32_t largeur = std::max(LargeurColonneCoches + std::max(FLargeurNom, 50) + 40, 190);
    resize(largeur, std::max(hauteurListe + PanelAnnulerOK->sizeHint().height() + 16, 120));
    QScreen* ecran = QGuiApplication::screenAt(FPositionSouhaitee.topLeft());
    // screenAt returns null for a point outside all screens; the primary screen then serves as the
    // limit.
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QRect zone = ecran->availableGeometry();
    QPoint p = pos();
    // A top of 0 or less, or a left of exactly 0, counts as not given and keeps the present
    // coordinate. A negative left is accepted, as on a screen placed left of the primary one. If
    // the bottom would pass the zone, the dialog is moved up: top 900, height 300 and a zone
    // bottom of 1039 give 739.
    if (FPositionSouhaitee.top() > 0)
        p.setY(FPositionSouhaitee.top() + height() > zone.bottom() ? zone.bottom() - height() : FPositionSouhaitee.top());
    if (FPositionSouhaitee.left() != 0)
        p.setX(FPositionSouhaitee.left() + width() < zone.right() ? FPositionSouhaitee.left() : zone.right() - width());
    move(p);
}

void TFicheImportSelectionChamps::ListeSelectionMouseDown(Qt::MouseButton ABouton, int32_t AX, int32_t AY)
{
    if (ABouton != Qt::LeftButton) return;
    ListeSelection->ViderSelection();
    const TListCoord c = ListeSelection->MouseCoord(AX, AY);
    if (c.X == 0) {
        // Grid row 0 is the title, so row 3 is FLignes[2]. Clicks in the name column change no
        // tick.
        if (c.Y == 0) BasculerTout();
        else if (c.Y > 0) BasculerLigne(c.Y - 1);
    }
    ListeSelection->Invalidate();
}

void TFicheImportSelectionChamps::DessinerCelluleTitre(int32_t AColonne, TRect& ARect)
{
    TRect r;
    TDessinCellules& dessin = ListeSelection->Liste()->Dessin();
    if (AColonne == 0) dessin.DrawStdCocheTitle(r, ARect, CocheTitre());
    else dessin.DrawTitle(r, ARect, LoadResString(SChampsAImporter), QString());
}

void TFicheImportSelectionChamps::DessinerCellule(int32_t AColonne, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    const int32_t i = ARow - ListeSelection->Liste()->FixedRows();
    if (i < 0 || i >= int32_t(FLignes.size())) return;
    const TypeChampAffiche& l = FLignes[size_t(i)];
    TDessinCellules& dessin = ListeSelection->Liste()->Dessin();
    TRect r;
    // A field with no association is drawn in the not-editable state, but its tick can still be
    // toggled, as BasculerLigne does not look at EstImporte.
    if (!l.EstGroupe && !l.EstImporte) AState.Inclure(TOkTDrawState::gdNotEditable);
    if (AColonne == 0) {
        if (l.EstGroupe) return;   // the heading's cell runs over the tick column
        dessin.FillStdCell(ARect, AState);
        if (l.Selectionne) dessin.DrawStdCoche(r, ARect, TypeCocheSelec::csCocheVerteAvecCadre, true);
        return;
    }
    if (l.EstGroupe) {
        // The heading is drawn from the name column but covers both. With ARect.Left at 17 and a
        // first column 17 wide, the cell starts at 0, the tick takes 0 to 17 and the text starts
        // at 19. The text uses a clear brush because the background has just been filled.
        TRect cellule = ARect;
        cellule.Left -= ListeSelection->Liste()->ColWidth(0);
        dessin.FillStdCell(cellule, AState);
        TRect coche{cellule.Left, cellule.Top, cellule.Left + LargeurColonneCoches, cellule.Bottom};
        dessin.DrawStdCoche(r, coche, CocheGroupe(i), true);
        TRect texte{coche.Right + 2, cellule.Top, cellule.Right, cellule.Bottom};
        dessin.DrawStdCell(r, texte, l.Nom, AState, TAlignment::taLeftJustify, {TFontStyle::fsBold}, clNone, TBrushStyle::bsClear,
                           TVerticalAlignment::taVerticalCenter, -1);
        return;
    }
    dessin.DrawStdCell(r, ARect, l.Nom, AState, TAlignment::taLeftJustify, {}, l.EstImporte ? clNone : clGrayText, TBrushStyle::bsSolid,
                       TVerticalAlignment::taVerticalCenter, -1);
}
