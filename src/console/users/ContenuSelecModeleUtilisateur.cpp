/*
 * Shows the assignment models of the user base as a three-level tree (model, profile, user) and
 * gives back the model the operator picks. ChoisirModeleAffectation builds the content and a modal
 * dialogue, runs them, then has ModeleChoisi turn the chosen lines into a model number.
 * RemplirLignes gives each line a kind and a number but no text; GetTexteChampLigne reads the name
 * from the base when a cell needs it. Deletion goes through the server's model service after one
 * confirmation. The base is held by a bare pointer and must outlive the content.
 */
#include "console/users/ContenuSelecModeleUtilisateur.h"

#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <algorithm>
#include <memory>

VW_RESOURCESTRING(SMAModeles, "Modèles");
VW_RESOURCESTRING(SMASelectionnerModele, "Sélectionnez le modèle à appliquer");
VW_RESOURCESTRING(SMAConfirmerSuppression, "Confirmez vous la suppression de ce modèle ?");
VW_RESOURCESTRING(SMAErreurSuppression, "Une erreur est survenue lors de la suppression de ce modèle");
VW_RESOURCESTRING(SMASuppressionImpossible, "Suppression impossible !");

namespace {

constexpr uint8_t MAFormatIdentite = 5;
using CMA = TypeCliquabilite;

// The numbers in the order of their keys (ties: number order).
template <typename F>
std::vector<uint32_t> MATriesPar(std::vector<uint32_t> ANumeros, F ACles)
{
    // The keys are read once per number before the sort, so the comparison, which runs many times
    // per number, never goes back to the base.
    QHash<uint32_t, QStringList> cles;
    for (const uint32_t n : ANumeros) cles.insert(n, ACles(n));
    // The first key that differs decides: {Martin, Anne} and {Martin, Paul} tie on the name, then
    // the first name puts Anne ahead. The sort is stable, so numbers with equal keys stay in the
    // order they came in.
    std::stable_sort(ANumeros.begin(), ANumeros.end(), [&cles](uint32_t A, uint32_t B) {
        const QStringList& a = cles[A];
        const QStringList& b = cles[B];
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (const int32_t r = ComparerChainesUtilisateur(a[i], b[i])) return r < 0;
        // Reached when all the shared keys tie. Each caller here gives lists of one length, so
        // this is false both ways, as a sort needs for equal elements.
        return a.size() < b.size();
    });
    return ANumeros;
}

} // namespace

TContenuSelecModeleUtilisateur::TContenuSelecModeleUtilisateur(TBaseXiUTI* ABase) : FBase(ABase)
{
    // its cells are their texts alone: the copy and the quick search read them without drawing
    FTexteSeul = true;
}

QString TContenuSelecModeleUtilisateur::GetTexteTitre(TListeSelec*, int32_t, int32_t)
{
    return LoadResString(SMAModeles);
}

// Adds the lines depth first: a model, then each of its profiles followed at once by that
// profile's users. The fourth argument of AjouterLigne, 0, 1 or 2, is the depth, so a line belongs
// to the nearest line above it of lesser depth and the loops can't be reordered.
void TContenuSelecModeleUtilisateur::RemplirLignes()
{
    TTableAffBalaise* t = GetTableAff();
    t->SetGenreLignePrincipale(GenreModele);
    // Without a base the tree stays empty, but the main line kind has already been set.
    if (!FBase) return;
    TXiModeleServeurDonnees* modeles = FBase->XiModeleServeurDonnees();
    TXiModeleAffectationUtilisateur* rangees = FBase->XiModeleAffectationUtilisateur();
    TXiGroupeUtilisateurs* groupes = FBase->XiGroupeUtilisateurs();
    TXiUtilisateur* utilisateurs = FBase->XiUtilisateur();
    const auto tab = modeles->GetNumerosArticles();
    const std::vector<uint32_t> ordre = MATriesPar(std::vector<uint32_t>(tab.begin(), tab.end()), [modeles](uint32_t n) {
        TypeModeleServeurDonnees m;
        // A model that can't be read gets an empty key instead of being dropped, so it still has
        // its line.
        return QStringList{modeles->TryGetArticle(n, m) ? m.NomModeleServeurDonnees : QString()};
    });
    for (const uint32_t m : ordre) {
        t->AjouterLigne(GenreModele, m, 0, 0, {CMA::cCategorie}, TypeEtatCoche::cEtatDecoche, TypeSelectionLigne::cSelectionInitiale);
        const std::vector<uint32_t> profils = MATriesPar(rangees->GetGroupesDuModele(m), [groupes](uint32_t g) {
            TypeGroupeUtilisateurs v;
            return QStringList{groupes->TryGetArticle(g, v) ? v.Nom : QString()};
        });
        for (const uint32_t g : profils) {
            t->AjouterLigne(GenreProfil, g, 0, 1, {CMA::cNonSelectionnable, CMA::cCategorie, CMA::cDeployee}, TypeEtatCoche::cEtatDecoche,
                            TypeSelectionLigne::cSelectionInitiale);
            // Users are asked for by model and profile together, so a profile found under two
            // models shows under each the users of that model.
            const std::vector<uint32_t> membres = MATriesPar(rangees->GetUtilisateursDuModeleDansGroupe(m, g), [utilisateurs](uint32_t u) {
                TypeUtilisateur v;
                return utilisateurs->TryGetArticle(u, v) ? QStringList{v.Nom, v.Prenom} : QStringList{QString(), QString()};
            });
            for (const uint32_t u : membres)
                t->AjouterLigne(GenreUtilisateur, u, 0, 2, {CMA::cNonSelectionnable}, TypeEtatCoche::cEtatDecoche,
                                TypeSelectionLigne::cSelectionInitiale);
        }
    }
}

QString TContenuSelecModeleUtilisateur::GetTexteChampLigne(uint32_t, const TypeContenuLigne& AContenu, int32_t)
{
    if (!FBase) return {};
    switch (AContenu.GenreLigne) {
    case GenreModele: {
        TypeModeleServeurDonnees m;
        return FBase->XiModeleServeurDonnees()->TryGetArticle(AContenu.NumeroRef, m) ? m.NomModeleServeurDonnees : QString();
    }
    case GenreProfil: {
        TypeGroupeUtilisateurs g;
        return FBase->XiGroupeUtilisateurs()->TryGetArticle(AContenu.NumeroRef, g) ? g.Nom : QString();
    }
    // User lines end here. The existence test comes before GetIdentite, so a user gone from the
    // base since the fill shows an empty cell.
    default:
        return FBase->XiUtilisateur()->ArticleExiste(AContenu.NumeroRef)
                   ? FBase->XiUtilisateur()->GetIdentite(AContenu.NumeroRef, MAFormatIdentite)
                   : QString();
    }
}

bool TContenuSelecModeleUtilisateur::GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero,
                                                                       const TypeContenuLigne& AContenu, int32_t AColonne, int32_t ALigne,
                                                                       TypeOptionsAffichageCellule& AOptions)
{
    // The inherited settings come first because the branches below override some of them; in the
    // other order the inherited call could undo the indentation and the colours set here.
    inherited::GetOptionsAffichageCelluleArticle(AListe, ANumero, AContenu, AColonne, ALigne, AOptions);
    if (AContenu.GenreLigne == GenreModele) {
        // the group band's colours are the light ones: in the dark a model takes the list's cells
        if (EstModeSombre()) AOptions.InfosCumul.AvecCouleurs = false;
    } else if (AContenu.GenreLigne == GenreProfil) {
        AOptions.Indentation = 1;
        AOptions.InfosCumul.AvecCouleurs = false;
    } else if (AContenu.GenreLigne == GenreUtilisateur) {
        AOptions.Indentation = 2;
    }
    return true;
}

bool TContenuSelecModeleUtilisateur::EstSelectionnableArticle(TListeSelec*, uint32_t, const TypeContenuLigne& AContenu, const TRect&,
                                                              TypeEtatCoche, TCanvas*)
{
    return AContenu.GenreLigne == GenreModele;
}

bool TContenuSelecModeleUtilisateur::AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu,
                                                               int32_t AColonne)
{
    // The kind is tested first: the inherited rule can refuse a model line but can't open a
    // profile or user line to selection.
    return AContenu.GenreLigne == GenreModele && inherited::AutoriserSelectionArticle(AListe, ANumero, AContenu, AColonne);
}

// Lines are tried in the order the list gives them, and those that can't be read or aren't models
// are passed over. The chosen lines belong to the list, so it must still exist when this is
// called.
uint32_t TContenuSelecModeleUtilisateur::ModeleChoisi(TListeSelec* AListe)
{
    if (!AListe) return 0;
    for (const int32_t l : AListe->GetLignesChoisies()) {
        TypeContenuLigne c;
        if (TryGetContenuLigne(l, c) && c.GenreLigne == GenreModele) return c.NumeroRef;
    }
    return 0;
}

bool TContenuSelecModeleUtilisateur::Supprimer(TListeSelec*, const TypeLignesSelec& ALignes)
{
    QList<uint32_t> modeles;
    for (const int32_t l : ALignes) {
        TypeContenuLigne c;
        // A model is kept once even if several lines lead to it, so the service isn't asked to
        // delete the same number twice.
        if (TryGetContenuLigne(l, c) && c.GenreLigne == GenreModele && !modeles.contains(c.NumeroRef)) modeles << c.NumeroRef;
    }
    // Nothing to delete or no base: the operator isn't asked to confirm an operation that can't
    // take place.
    if (modeles.isEmpty() || !FBase) return false;
    if (MessageConfirmation(LoadResString(SMAConfirmerSuppression), QString()) != mrYes) return false;
    // Fetching the service is inside the try as well, so a failure there gives the same message as
    // a refused deletion. The first exception ends the loop, and the models after it are not
    // attempted.
    try {
        const RefPtr<IServiceModeleServeurDonnees> service = FBase->Service<IServiceModeleServeurDonnees>();
        for (const uint32_t m : modeles) service->Supprimer(m);
    } catch (const std::exception&) {
        MessageInformation(LoadResString(SMAErreurSuppression), LoadResString(SMASuppressionImpossible));
        return false;
    }
    return true;
}

bool ChoisirModeleAffectation(uint32_t& AModele, TBaseXiUTI* ABase)
{
    // Cleared before anything else, so a cancelled dialogue leaves 0 and not the caller's earlier
    // value.
    AModele = 0;
    // Declared before the dialogue and so destroyed after it: the dialogue and its list never
    // outlive the content they were run with.
    std::unique_ptr<TContenuSelecModeleUtilisateur, FreeObjectDeleter> contenu(NewObject<TContenuSelecModeleUtilisateur>(ABase));
    std::unique_ptr<TVWSelec> dialogue(TVWSelec::CreateSurControle(LoadResString(SMASelectionnerModele), nullptr));
    TListeSelec* liste = dialogue->Liste();
    liste->DefinirColonnes({0}, {300}, {}, {});
    liste->DefinirLignesTitre({1.0});
    liste->SetNbLignesAfficheesMax(30);
    using OS = TypeOptionSelec;
    const int32_t r = dialogue->Executer(contenu.get(), {OS::cSelecModale, OS::cSelecResizeable}, {TypeOptionListeSelec::cSelecSupprPoubelle});
    if (r != TVWSelec::cResultatValide) return false;
    // Read while the dialogue is still alive, since the list belongs to it.
    AModele = contenu->ModeleChoisi(liste);
    return true;
}
