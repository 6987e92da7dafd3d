// The panel reads a saved column layout back and applies it: widths, flags, sort cursors,
// order and visibility, then the cumul value and the group levels.
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <algorithm>

void TVWCustomSkinListe::SauverColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions)
{
    FListe->SauverColonnes(APersistance, AOptions);
}

void TVWCustomSkinListe::MemoriserSelectionParCles() { FListe->MemoriserSelectionParCles(); }

void TVWCustomSkinListe::ChargerColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions)
{
    using namespace OptionsPersistanceColonnes;
    if (!APersistance) return;
    struct TPlace
    {
        int32_t Numero;
        int32_t Rang;
        bool Visible;
    };
    bool trouve = false;
    const bool crochet = BeginUpdate();
    try {
        const bool tailles = (AOptions & Largeurs) && FListe->Options().Contient(TListOption::goColSizing);
        const QList<TAbstractInfoColonne*> colonnes = FListe->ToutesColonnes().Liste();
        std::vector<TPlace> places;
        for (qsizetype i = 0; i < colonnes.size(); ++i) {
            TAbstractInfoColonne* c = colonnes[i];
            if (!c) break;
            if (tailles) {
                int64_t lue = 0;
                int32_t largeur = 0;
                if (APersistance->GetTailleEnPX(c->Nom, lue, FListe->PPI()) && FListe->LargeurLueAcceptable(c, lue, largeur)) {
                    c->Largeur = largeur;
                    c->SetLargeurLuePersistance();
                }
                int32_t mm = 0;
                if (APersistance->GetTailleEnMM(c->Nom, mm)) c->LargeurMM = mm;
            }
            bool drapeau = false;
            if ((AOptions & Disponible) && APersistance->GetDisponible(c->Nom, drapeau)) c->Autorisee = drapeau;
            if ((AOptions & Editable) && APersistance->GetEditableColonne(c->Nom, drapeau)) c->SetEditable(drapeau);
            int32_t rang = int32_t(i) + 1;
            if (AOptions & Rang) APersistance->GetRang(c->Nom, rang);
            bool visible = FListe->EstColonneAffichee(c->Nom);
            if (AOptions & Visibilite) APersistance->GetVisible(c->Nom, visible);
            places.push_back({c->Numero, rang, visible});
            if (APersistance->ColonneExiste(c->Nom)) trouve = true;
        }

        if (AOptions & Tris) {
            std::array<QString, 2> noms;
            std::array<int8_t, 2> sens{1, 1};
            for (size_t l = 0; l < 2; ++l) {
                if (FCurseursTri[l] && FCurseursTri[l]->NumeroColonne() > 0) {
                    noms[l] = FCurseursTri[l]->GetNomColonne();
                    sens[l] = FCurseursTri[l]->SensTri();
                }
                FCurseursTri[l].reset();
            }
            const int32_t gardes = FNombreTris;
            FNombreTris = 0;
            int32_t triees = 0;
            bool sensChanges = false;
            for (TAbstractInfoColonne* c : colonnes) {
                int32_t niveau = 0;
                bool connu = false;
                int8_t s = 1;
                if (c->Nom.isEmpty() || !APersistance->GetTri(c->Nom, niveau, connu, s)) continue;
                // Only the two levels a list has.
                if (niveau < 1 || niveau > 2) continue;
                FListe->SetColonneAffichee(c->Nom, true);
                noms[size_t(niveau - 1)] = c->Nom;
                ++triees;
                if (connu) {
                    sens[size_t(niveau - 1)] = s;
                    sensChanges = true;
                }
            }
            SetNombreTris(std::max(triees, gardes));
            if (FNombreTris > 0) {
                const auto surTrier = std::exchange(SurTrierColonnes, nullptr);
                const auto surAutoriser = std::exchange(SurAutoriserTri, nullptr);
                try {
                    for (int32_t l = 1; l <= FNombreTris; ++l) {
                        TCurseurTri* curseur = CurseurTri(l);
                        if (!noms[size_t(l - 1)].isEmpty()) curseur->SetNomColonne(noms[size_t(l - 1)]);
                        else if (FListe->GetNumeroColonneAffichee(l) > 0)
                            curseur->SetNumeroColonne(FListe->GetNumeroColonneAffichee(l));
                        curseur->FSensTri = sens[size_t(l - 1)];
                    }
                } catch (...) {
                    SurTrierColonnes = surTrier;
                    SurAutoriserTri = surAutoriser;
                    throw;
                }
                SurTrierColonnes = surTrier;
                SurAutoriserTri = surAutoriser;
                if (sensChanges && FListe->InterfaceurListe()) FListe->InterfaceurListe()->SetSensTri({sens[0], sens[1]});
            }
        }

        if ((AOptions & Rang) && trouve) {
            std::stable_sort(places.begin(), places.end(), [](const TPlace& A, const TPlace& B) {
                return A.Rang != B.Rang ? A.Rang < B.Rang : A.Numero < B.Numero;
            });
            QList<int32_t> numeros;
            QList<bool> visibles;
            for (const TPlace& p : places) {
                numeros << p.Numero;
                visibles << p.Visible;
            }
            FListe->AppliquerOrdreColonnes(numeros, visibles);
        }
        FListe->AppliquerColonnes();
        FListe->ReinitialiserTopLeft();
    } catch (...) {
        if (crochet) EndUpdate();
        throw;
    }
    if (crochet) EndUpdate();

    // A layout that names none of the grid's columns leaves the cumul and the levels.
    if (!trouve) return;
    int32_t cumul = 0;
    if ((AOptions & Cumul) && APersistance->GetCumul(cumul)) SetCumul(cumul);
    int32_t nombre = 0, courant = 0;
    if ((AOptions & Niveaux) && APersistance->GetNiveaux(nombre, courant)) {
        SetNombreNiveaux(nombre);
        SetNiveauCourant(courant);
    } else {
        SetNombreNiveaux(0);
        FNiveauCourant = 0;
    }
}
