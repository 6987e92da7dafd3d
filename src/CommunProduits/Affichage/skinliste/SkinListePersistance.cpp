// The panel reads a saved column layout back and applies it: widths, flags, sort cursors,
// order and visibility, then the cumul value and the group levels.
#include "CommunProduits/Affichage/listsupport/PersistanceColonnes.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <algorithm>

// Saves the panel's columns by handing the work to FListe, and loads them in two phases.
// LireDispositionColonnes copies the settings out of the persistence into a plain value, and
// AppliquerDispositionColonnes puts that value on the grid, so one reading can be applied again
// after other layouts. AOptions selects which settings take effect. Applying runs in a fixed order
// inside one update: column settings first, then sort cursors, then order and visibility. Cumul
// and levels follow once the update is closed.
void TVWCustomSkinListe::SauverColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions)
{
    FListe->SauverColonnes(APersistance, AOptions);
}

void TVWCustomSkinListe::MemoriserSelectionParCles() { FListe->MemoriserSelectionParCles(); }

void TVWCustomSkinListe::ChargerColonnes(IPersistanceColonnes* APersistance, uint8_t AOptions)
{
    // Without this return an empty layout would still be applied, which rebuilds the sort cursors
    // and resets the top-left position.
    if (!APersistance) return;
    AppliquerDispositionColonnes(LireDispositionColonnes(APersistance), AOptions);
}

// Entries follow the grid's current column order, one per column, found or not. Pixel widths are
// asked for at the grid's PPI of this moment, so the value holds widths already scaled. A null
// persistence gives an empty layout.
TDispositionColonnesLue TVWCustomSkinListe::LireDispositionColonnes(IPersistanceColonnes* APersistance)
{
    TDispositionColonnesLue d;
    if (!APersistance) return d;
    const QList<TAbstractInfoColonne*> colonnes = FListe->ToutesColonnes().Liste();
    d.Colonnes.reserve(size_t(colonnes.size()));
    const int32_t ppi = FListe->PPI();
    for (TAbstractInfoColonne* c : colonnes) {
        if (!c) break;
        d.Colonnes.emplace_back(c->Nom, APersistance->GetReglagesColonne(c->Nom, ppi));
    }
    int32_t cumul = 0;
    if (APersistance->GetCumul(cumul)) d.Cumul = cumul;
    d.AvecNiveaux = APersistance->GetNiveaux(d.NombreNiveaux, d.NiveauCourant);
    return d;
}

void TVWCustomSkinListe::AppliquerDispositionColonnes(const TDispositionColonnesLue& ADisposition, uint8_t AOptions)
{
    using namespace OptionsPersistanceColonnes;
    // a column the layout was not read for reads as absent from it
    static const TReglagesColonneLus absente;
    // Tries the same index first, which hits while the column order is as it was at reading, then
    // searches by name for columns moved since. The reference points into ADisposition or to the
    // static empty entry, so the pointers gathered in lus stay valid during the whole call.
    const auto lue = [&](const TAbstractInfoColonne* AColonne, size_t AIndice) -> const TReglagesColonneLus& {
        const auto& lues = ADisposition.Colonnes;
        if (AIndice < lues.size() && lues[AIndice].first == AColonne->Nom) return lues[AIndice].second;
        for (const auto& [nom, reglages] : lues)
            if (nom == AColonne->Nom) return reglages;
        return absente;
    };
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
        std::vector<const TReglagesColonneLus*> lus;
        lus.reserve(size_t(colonnes.size()));
        for (qsizetype i = 0; i < colonnes.size(); ++i) {
            TAbstractInfoColonne* c = colonnes[i];
            if (!c) break;
            const TReglagesColonneLus& lu = *lus.emplace_back(&lue(c, size_t(i)));
            if (tailles) {
                int32_t largeur = 0;
                // A refused width, such as -5, leaves the column at its present width and without
                // the mark of a width read from a layout.
                if (lu.TailleEnPX && FListe->LargeurLueAcceptable(c, *lu.TailleEnPX, largeur)) {
                    c->Largeur = largeur;
                    c->SetLargeurLuePersistance();
                }
                if (lu.TailleEnMM) c->LargeurMM = *lu.TailleEnMM;
            }
            if ((AOptions & Disponible) && lu.Disponible) c->Autorisee = *lu.Disponible;
            if ((AOptions & Editable) && lu.Editable) c->SetEditable(*lu.Editable);
            // A column with no saved rank keeps its present place: in ABCDEF, an unknown F at
            // index 5 ranks 6, after five columns saved with ranks 1 to 5.
            int32_t rang = int32_t(i) + 1;
            if ((AOptions & Rang) && lu.Rang) rang = *lu.Rang;
            bool visible = FListe->EstColonneAffichee(c->Nom);
            if ((AOptions & Visibilite) && lu.Visible) visible = *lu.Visible;
            places.push_back({c->Numero, rang, visible});
            if (lu.Existe) trouve = true;
        }

        if (AOptions & Tris) {
            std::array<QString, 2> noms;
            std::array<int8_t, 2> sens{1, 1};
            // The present column and sense of each placed cursor become the defaults for its level
            // before the cursor is released; saved sorts overwrite them below.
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
            for (size_t i = 0; i < lus.size(); ++i) {
                TAbstractInfoColonne* c = colonnes[qsizetype(i)];
                const TReglagesColonneLus& lu = *lus[i];
                if (c->Nom.isEmpty() || !lu.Triee) continue;
                const int32_t niveau = lu.NiveauTri;
                const bool connu = lu.SensConnu;
                const int8_t s = lu.Sens;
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
            // Loading never asks for fewer cursors than there were: with two before and no saved
            // sort, both are recreated from the defaults.
            SetNombreTris(std::max(triees, gardes));
            if (FNombreTris > 0) {
                // Both handlers are taken out while the cursors are placed, so that restoring a
                // sort doesn't trigger one, and are put back on either way out.
                const auto surTrier = std::exchange(SurTrierColonnes, nullptr);
                const auto surAutoriser = std::exchange(SurAutoriserTri, nullptr);
                try {
                    for (int32_t l = 1; l <= FNombreTris; ++l) {
                        TCurseurTri* curseur = CurseurTri(l);
                        // A level with neither a saved nor a former column takes the displayed
                        // column at its own position: level 2 of ABCD gets B.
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
            // Equal ranks, for instance a saved 3 and a default 3, are settled by the column
            // numbers from before the move.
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
        // Needed even when no order was applied, because widths and flags were written straight to
        // the columns.
        FListe->AppliquerColonnes();
        FListe->ReinitialiserTopLeft();
    } catch (...) {
        if (crochet) EndUpdate();
        throw;
    }
    if (crochet) EndUpdate();

    // A layout that names none of the grid's columns leaves the cumul and the levels.
    if (!trouve) return;
    if ((AOptions & Cumul) && ADisposition.Cumul) SetCumul(*ADisposition.Cumul);
    if ((AOptions & Niveaux) && ADisposition.AvecNiveaux) {
        SetNombreNiveaux(ADisposition.NombreNiveaux);
        SetNiveauCourant(ADisposition.NiveauCourant);
    } else {
        // Reached when the layout holds no levels and also when AOptions leaves them out: a list
        // with three levels goes back to none.
        SetNombreNiveaux(0);
        FNiveauCourant = 0;
    }
}
