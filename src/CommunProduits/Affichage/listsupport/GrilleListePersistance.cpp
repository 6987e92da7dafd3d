// The grid's side of a saved column layout: what it writes, and how far a width read back may
// go.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"

#include <QGuiApplication>
#include <QScreen>
#include <limits>

// Columns go out in their current order with their settings, then the grid-wide values. The store
// receives the PPI first, so pixel widths can be related to the density they were measured at. A
// null store is accepted and nothing is written.
void TVelloriaListe::SauverColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions)
{
    using namespace OptionsPersistanceColonnes;
    if (!APersistance) return;
    APersistance->SetDPIMemorise(PPI());
    // When the user may not size columns, the Largeurs bit is also removed from the options passed
    // on, so no size is announced for a record whose size fields were never filled.
    const bool tailles = (AOptions & Largeurs) && FOptions.Contient(TListOption::goColSizing);
    const uint8_t options = tailles ? AOptions : uint8_t(AOptions & ~Largeurs);
    // At most two sort levels are saved; the level minus one indexes GetSensTri(), so only entries
    // 0 and 1 are ever read.
    const int32_t nombreTris = std::clamp(FOwner->NombreTris(), 0, 2);
    const QList<TAbstractInfoColonne*> colonnes = FToutesColonnes.Liste();
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        TAbstractInfoColonne* c = colonnes[i];
        TReglagesColonne r;
        if (tailles) {
            r.TailleEnPX = c->Largeur;
            r.TailleEnMM = c->LargeurMM;
        }
        // The rank counts from 1 over the whole list, columns not displayed included.
        r.Rang = int32_t(i) + 1;
        if (options & Visibilite) r.Visible = EstColonneAffichee(c->Nom);
        r.Disponible = c->Autorisee;
        if (options & Editable) r.Editable = c->GetEditable();
        if (options & Tris) {
            for (int32_t l = 1; l <= nombreTris; ++l) {
                if (FOwner->NomColonneTri(l) != c->Nom) continue;
                r.Triee = true;
                r.NiveauTri = l;
                if (FInterfaceurListe) {
                    r.SensConnu = true;
                    r.Sens = FInterfaceurListe->GetSensTri()[size_t(l - 1)];
                }
                break;
            }
        }
        APersistance->SetReglagesColonne(c->Nom, r, options);
    }
    if (AOptions & Cumul) APersistance->SetCumul(FOwner->CumulProprietaire());
    if (AOptions & Niveaux) APersistance->SetNiveaux(FNombreNiveaux, FOwner->NiveauCourantProprietaire());
}

bool TVelloriaListe::LargeurLueAcceptable(TAbstractInfoColonne* AColonne, int64_t ALargeur, int32_t& AResultat)
{
    // The check is made in 64 bits, before narrowing: 4294967396 would otherwise wrap to a
    // plausible 100. On refusal AResultat is left untouched.
    if (ALargeur < 0 || ALargeur > std::numeric_limits<int32_t>::max()) return false;
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int32_t largeurEcran = ecran ? ecran->geometry().width() : 0;
    // A few screen widths at most: beyond, the column's off-screen picture alone would take
    // hundreds of megabytes.
    const int32_t plafond = 4 * std::max(largeurEcran, 1920);
    // The cap comes after the column's own limits, so they cannot lift the width above it: 7680 on
    // a 1920 screen or with no screen, 10240 on a 2560 one.
    AResultat = std::min(BornerLargeurColonne(AColonne, int32_t(ALargeur)), plafond);
    return true;
}
