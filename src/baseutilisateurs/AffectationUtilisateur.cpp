/*
 * Answers which group a user has on a data server, and the reverse questions, through index
 * searches on rows that refer to groups, servers and users by number. The constructors build the
 * indexes the queries rely on; a query fills a blank record with key fields, searches, then reads
 * the rows found through Valeurs. Number 0 stands for no row. The supervisor needs no row of its
 * own: the queries about a user's group, administration or assignment ask EstSPR before they
 * search. Template assignments follow the same pattern with a template in the place of the server.
 */
#include "baseutilisateurs/AffectationUtilisateur.h"
#include <algorithm>
#include <set>

namespace {
// Copies the numbers, so a caller can keep using the result after the index has changed.
std::vector<uint32_t> EnVecteur(const TArray<uint32_t>& ANumeros)
{
    return {ANumeros.begin(), ANumeros.end()};
}
} // namespace

// --- Assignments

TXiAffectationUtilisateur_Base::TXiAffectationUtilisateur_Base(TXiGroupeUtilisateurs* AGroupes,
                                                               TXiServeurDonnees* AServeursDonnees, TXiUtilisateur* AUtilisateurs)
    : FGroupes(AGroupes), FServeursDonnees(AServeursDonnees), FUtilisateurs(AUtilisateurs)
{
    // The key is the pair, so a search on it has to fill both fields. The strings spell field
    // names of the record, which the compiler cannot check: a renamed field must be changed here
    // and in DeclarerReferences too.
    FIndexServeurUtilisateur = CreerIndex(true, {QStringLiteral("NumeroServeurDonnees"), QStringLiteral("NumeroUtilisateur")});
    FIndexGroupe = CreerIndex(false, {QStringLiteral("NumeroGroupeUtilisateurs")});
    FIndexUtilisateur = CreerIndex(false, {QStringLiteral("NumeroUtilisateur")});
}

void TXiAffectationUtilisateur_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroGroupeUtilisateurs")}, FGroupes, false);
    DeclarerReferencesSimples({QStringLiteral("NumeroServeurDonnees")}, FServeursDonnees, false);
    DeclarerReferencesSimples({QStringLiteral("NumeroUtilisateur")}, FUtilisateurs, false);
}

void TXiAffectationUtilisateur::ValeursParDefaut(TypeAffectationUtilisateur& AValeurs)
{
    inherited::ValeursParDefaut(AValeurs);
    // Set after the inherited defaults so that they cannot overwrite it. A record built without
    // this call keeps the false of its initialiser.
    AValeurs.Synchronise = true;
}

// Takes the server before the user, while TryGetAffectation and GetNumeroGroupe take the user
// first. Both are plain numbers, so swapped arguments compile and search for the wrong pair.
uint32_t TXiAffectationUtilisateur::TrouverAffectation(uint32_t ANumeroServeurDonnees, uint32_t ANumeroUtilisateur)
{
    TypeAffectationUtilisateur cle{};
    cle.NumeroServeurDonnees = ANumeroServeurDonnees;
    cle.NumeroUtilisateur = ANumeroUtilisateur;
    return FIndexServeurUtilisateur->Chercher(cle, 0);
}

bool TXiAffectationUtilisateur::TryGetAffectation(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees,
                                                  TypeAffectationUtilisateur& AAffectation)
{
    const uint32_t n = TrouverAffectation(ANumeroServeurDonnees, ANumeroUtilisateur);
    // When nothing is found, the output record stays as the caller passed it.
    return n != 0 && TryGetArticle(n, AAffectation);
}

uint32_t TXiAffectationUtilisateur::GetNumeroGroupe(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees)
{
    // The supervisor gets the recorded administrator group whatever server is asked about.
    if (FUtilisateurs->EstSPR(ANumeroUtilisateur)) return FGroupes->GetNumeroGroupeAdministrateur();
    const uint32_t n = TrouverAffectation(ANumeroServeurDonnees, ANumeroUtilisateur);
    return n ? Valeurs(n).NumeroGroupeUtilisateurs : 0;
}

bool TXiAffectationUtilisateur::EstAdministrateurServeurDonnees(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees)
{
    if (FUtilisateurs->EstSPR(ANumeroUtilisateur)) return true;
    TypeAffectationUtilisateur a;
    if (!TryGetAffectation(ANumeroUtilisateur, ANumeroServeurDonnees, a)) return false;
    TypeGroupeUtilisateurs g;
    // An assignment whose group cannot be read gives no administrator right.
    return FGroupes->TryGetArticle(a.NumeroGroupeUtilisateurs, g) && g.Autorisations == TypeGenreAutorisation::GA_Admin;
}

bool TXiAffectationUtilisateur::EstAffecte(uint32_t ANumeroUtilisateur)
{
    // Unknown numbers are turned away before the supervisor test, so a true answer concerns an
    // existing user.
    if (!FUtilisateurs->ArticleExiste(ANumeroUtilisateur)) return false;
    if (FUtilisateurs->EstSPR(ANumeroUtilisateur)) return true;
    TypeAffectationUtilisateur cle{};
    cle.NumeroUtilisateur = ANumeroUtilisateur;
    return FIndexUtilisateur->Chercher(cle, 0) != 0;
}

bool TXiAffectationUtilisateur::EstGroupeNonAffecte(uint32_t ANumeroGroupe)
{
    TypeAffectationUtilisateur cle{};
    cle.NumeroGroupeUtilisateurs = ANumeroGroupe;
    // Template assignments are not consulted, and a number that belongs to no group also gives
    // true.
    return FIndexGroupe->Chercher(cle, 0) == 0;
}

std::vector<uint32_t> TXiAffectationUtilisateur::GetAffectationsDuGroupe(uint32_t ANumeroGroupe)
{
    TypeAffectationUtilisateur cle{};
    cle.NumeroGroupeUtilisateurs = ANumeroGroupe;
    return EnVecteur(FIndexGroupe->GetNumeros(cle, 0));
}

std::vector<uint32_t> TXiAffectationUtilisateur::GetUtilisateursDuGroupeSurServeur(uint32_t ANumeroGroupe,
                                                                                   uint32_t ANumeroServeurDonnees)
{
    std::vector<uint32_t> r;
    for (uint32_t n : GetAffectationsDuGroupe(ANumeroGroupe)) {
        const TypeAffectationUtilisateur& a = Valeurs(n);
        // The index covers the group on all servers, so the server is filtered here. With rows
        // (server 1, user 7), (server 2, user 7) and (server 1, user 9), server 1 gives users 7
        // and 9.
        if (a.NumeroServeurDonnees == ANumeroServeurDonnees) r.push_back(a.NumeroUtilisateur);
    }
    return r;
}

// --- Data-server templates

TXiModeleServeurDonnees_Base::TXiModeleServeurDonnees_Base()
{
    FIndexNom = CreerIndex(true, {QStringLiteral("NomModeleServeurDonnees")});
}

// --- Template assignments

TXiModeleAffectationUtilisateur_Base::TXiModeleAffectationUtilisateur_Base(TXiGroupeUtilisateurs* AGroupes,
                                                                           TXiModeleServeurDonnees* AModeles,
                                                                           TXiUtilisateur* AUtilisateurs)
    : FGroupes(AGroupes), FModeles(AModeles), FUtilisateurs(AUtilisateurs)
{
    // The template leads the pair because GetAffectationsDuModele searches on that field alone.
    FIndexModeleUtilisateur =
        CreerIndex(true, {QStringLiteral("NumeroModeleServeurDonnees"), QStringLiteral("NumeroUtilisateur")});
    FIndexGroupe = CreerIndex(false, {QStringLiteral("NumeroGroupeUtilisateurs")});
    FIndexUtilisateur = CreerIndex(false, {QStringLiteral("NumeroUtilisateur")});
}

void TXiModeleAffectationUtilisateur_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroGroupeUtilisateurs")}, FGroupes, false);
    DeclarerReferencesSimples({QStringLiteral("NumeroModeleServeurDonnees")}, FModeles, false);
    DeclarerReferencesSimples({QStringLiteral("NumeroUtilisateur")}, FUtilisateurs, false);
}

std::vector<uint32_t> TXiModeleAffectationUtilisateur::GetAffectationsDuModele(uint32_t ANumeroModele)
{
    TypeModeleAffectationUtilisateur cle{};
    cle.NumeroModeleServeurDonnees = ANumeroModele;
    // The user is left at 0 in the search record; the 1 goes with the single leading field that is
    // filled, as rows are wanted whatever their user.
    return EnVecteur(FIndexModeleUtilisateur->GetNumeros(cle, 1));
}

std::vector<uint32_t> TXiModeleAffectationUtilisateur::GetGroupesDuModele(uint32_t ANumeroModele)
{
    std::set<uint32_t> groupes;
    // Several users of a template can share a group: rows with groups 5, 2 and 5 give 2, 5.
    for (uint32_t n : GetAffectationsDuModele(ANumeroModele)) groupes.insert(Valeurs(n).NumeroGroupeUtilisateurs);
    return {groupes.begin(), groupes.end()};
}

std::vector<uint32_t> TXiModeleAffectationUtilisateur::GetUtilisateursDuModeleDansGroupe(uint32_t ANumeroModele,
                                                                                         uint32_t ANumeroGroupe)
{
    // The set puts the users in ascending order, whereas GetUtilisateursDuGroupeSurServeur keeps
    // the order of its index.
    std::set<uint32_t> utilisateurs;
    for (uint32_t n : GetAffectationsDuModele(ANumeroModele)) {
        const TypeModeleAffectationUtilisateur& a = Valeurs(n);
        if (a.NumeroGroupeUtilisateurs == ANumeroGroupe) utilisateurs.insert(a.NumeroUtilisateur);
    }
    return {utilisateurs.begin(), utilisateurs.end()};
}
