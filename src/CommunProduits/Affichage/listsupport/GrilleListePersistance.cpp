// The grid's side of a saved column layout: what it writes, and how far a width read back may
// go.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"

#include <QGuiApplication>
#include <QScreen>
#include <limits>

void TVelloriaListe::SauverColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions)
{
    using namespace OptionsPersistanceColonnes;
    if (!APersistance) return;
    APersistance->SetDPIMemorise(PPI());
    const bool tailles = (AOptions & Largeurs) && FOptions.Contient(TListOption::goColSizing);
    const int32_t nombreTris = std::clamp(FOwner->NombreTris(), 0, 2);
    const QList<TAbstractInfoColonne*> colonnes = FToutesColonnes.Liste();
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        TAbstractInfoColonne* c = colonnes[i];
        if (tailles) {
            APersistance->SetTailleEnPX(c->Nom, c->Largeur);
            APersistance->SetTailleEnMM(c->Nom, c->LargeurMM);
        }
        if (AOptions & Rang) APersistance->SetRang(c->Nom, int32_t(i) + 1);
        if (AOptions & Visibilite) APersistance->SetVisible(c->Nom, EstColonneAffichee(c->Nom));
        if (AOptions & Disponible) APersistance->SetDisponible(c->Nom, c->Autorisee);
        if (AOptions & Editable) APersistance->SetEditable(c->Nom, c->GetEditable());
        if (AOptions & Tris) {
            bool triee = false;
            int32_t niveau = -1;
            bool sensConnu = false;
            int8_t sens = 1;
            for (int32_t l = 1; l <= nombreTris; ++l) {
                if (FOwner->NomColonneTri(l) != c->Nom) continue;
                triee = true;
                niveau = l;
                if (FInterfaceurListe) {
                    sensConnu = true;
                    sens = FInterfaceurListe->GetSensTri()[size_t(l - 1)];
                }
                break;
            }
            APersistance->SetTriColonne(c->Nom, triee, niveau, sensConnu, sens);
        }
    }
    if (AOptions & Cumul) APersistance->SetCumul(FOwner->CumulProprietaire());
    if (AOptions & Niveaux) APersistance->SetNiveaux(FNombreNiveaux, FOwner->NiveauCourantProprietaire());
}

bool TVelloriaListe::LargeurLueAcceptable(TAbstractInfoColonne* AColonne, int64_t ALargeur, int32_t& AResultat)
{
    if (ALargeur < 0 || ALargeur > std::numeric_limits<int32_t>::max()) return false;
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int32_t largeurEcran = ecran ? ecran->geometry().width() : 0;
    // A few screen widths at most: beyond, the column's off-screen picture alone would take
    // hundreds of megabytes.
    const int32_t plafond = 4 * std::max(largeurEcran, 1920);
    AResultat = std::min(BornerLargeurColonne(AColonne, int32_t(ALargeur)), plafond);
    return true;
}
