/*
 * Builds the rows of a grouped list of plannings from the network user base, and orders and words
 * them for display. Configurer empties the table, then calls AjouterOuModifierLigneServeurDonnees
 * for each data server the operator may see; that method works out where the planning ran, its
 * service, state and administrators, and asks AjouterCumulSelonEtatLocalisation for the parent
 * group row. During such a rebuild FServices and FAdministrateurs hold data gathered once for the
 * rows. Outside it they are empty, and a single row update queries the service manager and the
 * base directly.
 */
#include "console/controleur/TableAffServeurDonnees.h"

#include "application/ServiceControlManager.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "core/text/Comparaisons.h"
#include "database/base/InterfacesSessionsBase.h"
#include "platform/ServiceManager.h"
#include "servers/GestionServeursAdministres.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/EnvoiHost.h"

#include <QFileInfo>
#include <algorithm>

VW_RESOURCESTRING(SPlanningsSurCePoste, "Plannings associés à ce poste");
VW_RESOURCESTRING(SPlanningsSurAucunPoste, "Plannings associés à aucun poste");
VW_RESOURCESTRING(SPlanningsSurAutresPostes, "Plannings associés à d'autres postes");

using L = TypeEtatLocalisationServeurDonnes;
using N = TypeLigneServeurDonnees;
using E = TypeEtatServeurAdministre;

namespace {

RefPtr<IGestionServeursAdministres> RegistreConsole()
{
    // Stays empty when no registry is registered; row states then come from the records alone.
    RefPtr<IGestionServeursAdministres> r;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(r);
    return r;
}

} // namespace

// The strings name fields of TypeAffServeurDonnees, so renaming a field there means changing them
// here too. The machine name kept here is what each planning's localisation is compared with, so
// it has to be in the same fully qualified form.
TTableAffServeurDonnees::TTableAffServeurDonnees(IGestionBaseUtilisateurs* AGestionBaseUtilisateurs,
                                                 IInstanciateurParametresServiceNT* AInstanciateurParametresServiceNT,
                                                 IGestionServeursAdministres* ARegistre, const QString& ANomMachineLocale)
    : TTableAff<TypeAffServeurDonnees>(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FParente"),
                                       QString(), QString(), QStringList{QStringLiteral("NumeroServeurDonnees")}),
      FGestionBaseUtilisateurs(AGestionBaseUtilisateurs),
      FGestionServeursAdministres(ARegistre ? RefPtr<IGestionServeursAdministres>(ARegistre) : RegistreConsole()),
      FInstanciateurParametresServiceNT(AInstanciateurParametresServiceNT),
      FNomMachineLocale(ANomMachineLocale.isEmpty() ? NomHoteComplet() : ANomMachineLocale)
{
}

TTableAffServeurDonnees::~TTableAffServeurDonnees() = default;

// Null means that nobody usable is connected, and Configurer then leaves the table empty. An
// exception while reading the session ends in the same null.
TQuiUTI* TTableAffServeurDonnees::Operateur() const
{
    // Once a provider is set its answer is final: a null from it is not replaced by the session's
    // user.
    if (FournisseurOperateur) return FournisseurOperateur();
    TBaseXiUTI* base = FGestionBaseUtilisateurs ? FGestionBaseUtilisateurs->GetBaseXi() : nullptr;
    if (!base) return nullptr;
    try {
        // Each link of the session chain may be missing. The dynamic_cast also gives null when the
        // connected user is not a TQuiUTI.
        if (const auto sessions = Interroger<IGestionSessionsUtilisateurs>(base->FournisseurSession()))
            if (const auto accesseur = sessions->GetAccesseurSessionCourante())
                if (const auto session = accesseur->GetSessionCourante()) return dynamic_cast<TQuiUTI*>(session->GetQui());
    } catch (const std::exception&) {
    }
    return nullptr;
}

TypeEtatLocalisationServeurDonnes TTableAffServeurDonnees::Localiser(const QString& ALocalisation,
                                                                    const QString& ANomMachineLocale)
{
    // Tested first, because an empty name would otherwise differ from the machine's name and count
    // as another machine.
    if (ALocalisation.isEmpty()) return L::SurAucunPoste;
    // The whole name is compared, with no completion of the domain: "console" is not
    // "console.lycee.fr".
    return ALocalisation.compare(ANomMachineLocale, Qt::CaseInsensitive) == 0 ? L::SurCePoste : L::SurAutresPostes;
}

QString TTableAffServeurDonnees::LibelleCumul(TypeEtatLocalisationServeurDonnes ALocalisation)
{
    switch (ALocalisation) {
    case L::SurCePoste: return LoadResString(SPlanningsSurCePoste);
    case L::SurAucunPoste: return LoadResString(SPlanningsSurAucunPoste);
    case L::SurAutresPostes: return LoadResString(SPlanningsSurAutresPostes);
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QString TTableAffServeurDonnees::IdentifiantService(const QString& AGUID) const
{
    // The empty identifier has two effects on a row: the service counts as not installed, and the
    // registry is not asked for a state.
    if (!FInstanciateurParametresServiceNT) return {};
    return FInstanciateurParametresServiceNT->Instancier(AGUID).NomService();
}

bool TTableAffServeurDonnees::ServiceInstalle(const QString& AIdentifiant)
{
    if (AIdentifiant.isEmpty()) return false;
    // During a rebuild the set answers alone. Otherwise the service manager is asked about this
    // one service, and the request is counted.
    if (FServices) return FServices->contains(AIdentifiant);
    ++FNombreRequetesServices;
    return TServiceControlManager::ServiceNTEstInstalle(AIdentifiant);
}

// Lists the logins of the members of administrator groups on one data server, separated by commas.
// The numbers come from FAdministrateurs during a rebuild, else from a walk over the groups. Both
// ways keep only GA_Admin groups and sort by user number, so a row reads the same whichever way
// built it; a change to one has to be made in the other.
QString TTableAffServeurDonnees::Administrateurs(uint32_t ANumeroServeurDonnees)
{
    TBaseXiUTI* base = FGestionBaseUtilisateurs ? FGestionBaseUtilisateurs->GetBaseXi() : nullptr;
    if (!base) return {};
    TXiUtilisateur* utilisateurs = base->XiUtilisateur();
    QList<uint32_t> numeros;
    // A data server without administrators is absent from the hash, and value() then gives an
    // empty list.
    if (FAdministrateurs) numeros = FAdministrateurs->value(ANumeroServeurDonnees);
    else {
        TXiAffectationUtilisateur* affectations = base->XiAffectationUtilisateur();
        TXiGroupeUtilisateurs* groupes = base->XiGroupeUtilisateurs();
        for (uint32_t g : groupes->GetNumerosArticles()) {
            if (groupes->Valeurs(g).Autorisations != TypeGenreAutorisation::GA_Admin) continue;
            for (uint32_t u : affectations->GetUtilisateursDuGroupeSurServeur(g, ANumeroServeurDonnees)) numeros.append(u);
        }
        std::sort(numeros.begin(), numeros.end());
    }
    QStringList logins;
    for (uint32_t u : numeros) {
        // The supervisor is left out, as is a number that no longer has a user behind it.
        if (utilisateurs->EstSPR(u) || !utilisateurs->ArticleExiste(u)) continue;
        logins.append(utilisateurs->GetLogin(u).EnClair());
    }
    return logins.join(QStringLiteral(", "));
}

void TTableAffServeurDonnees::Configurer()
{
    Xi()->Vider();
    // The group rows went with the table. A number kept from before could name some other row once
    // numbers are given out again, and plannings would get a wrong parent.
    FNumerosArticlesCumul.fill(0);
    TBaseXiUTI* base = FGestionBaseUtilisateurs ? FGestionBaseUtilisateurs->GetBaseXi() : nullptr;
    TQuiUTI* qui = Operateur();
    // Leaves after the table was emptied, so that rows of a former operator do not stay on view.
    if (!base || !qui) return;
    const bool super = qui->EstSuperAdministrateur();
    // one listing of the services and one pass over the assignments for the whole rebuild
    QList<ServiceEntry> services;
    ++FNombreRequetesServices;
    // The set exists even when the listing fails. Services then all read as not installed, and no
    // row falls back to a request of its own.
    FServices.emplace();
    if (CurrentServiceManager().List(services) == 0)
        for (const ServiceEntry& s : services) FServices->insert(s.Name);
    FAdministrateurs.emplace();
    {
        TXiAffectationUtilisateur* affectations = base->XiAffectationUtilisateur();
        TXiGroupeUtilisateurs* groupes = base->XiGroupeUtilisateurs();
        for (uint32_t g : groupes->GetNumerosArticles()) {
            if (groupes->Valeurs(g).Autorisations != TypeGenreAutorisation::GA_Admin) continue;
            // Walks assignments, not users, because each one tells both the data server and the
            // user; one pass thus fills the lists of all data servers.
            for (uint32_t a : affectations->GetAffectationsDuGroupe(g)) {
                const TypeAffectationUtilisateur& v = affectations->Valeurs(a);
                (*FAdministrateurs)[v.NumeroServeurDonnees].append(v.NumeroUtilisateur);
            }
        }
        // Sorted by user number, as the direct path of Administrateurs does.
        for (auto& liste : *FAdministrateurs) std::sort(liste.begin(), liste.end());
    }
    for (uint32_t s : base->XiServeurDonnees()->GetNumerosArticles()) {
        if (!super && !qui->EstAdministrateurServeurDonnees(s)) continue;
        // Zero asks for a new row; the table was just emptied, so there is none to update.
        uint32_t article = 0;
        AjouterOuModifierLigneServeurDonnees(s, article);
    }
    // Both caches are dropped at the end of the rebuild. If they stayed, a later update of a
    // single row would show the services and assignments of that moment.
    FServices.reset();
    FAdministrateurs.reset();
}

uint32_t TTableAffServeurDonnees::AjouterCumulSelonEtatLocalisation(TypeEtatLocalisationServeurDonnes ALocalisation)
{
    // A reference, so that storing the new number below also remembers it for the next call. The
    // ordinals 0 to 2 index the three slots.
    uint32_t& numero = FNumerosArticlesCumul[Ordinal(ALocalisation)];
    // The number alone is not enough: the row it names may have been removed since.
    if (numero != 0 && Xi()->ArticleExiste(numero)) return numero;
    TypeAffServeurDonnees c = Xi()->GetValeursParDefaut();
    c.FNiveau = N::LigneCumul;
    c.FVisible = true;
    c.FParente = 0;
    c.EtatLocalisation = ALocalisation;
    c.Nom = LibelleCumul(ALocalisation);
    numero = Xi()->CreerArticle(c);
    return numero;
}

uint32_t TTableAffServeurDonnees::ArticleDeServeurDonnees(uint32_t ANumeroServeurDonnees)
{
    // Zero is no data server: group rows carry that number, as they have none of their own.
    if (ANumeroServeurDonnees == 0) return 0;
    TypeAffServeurDonnees cle{};
    cle.NumeroServeurDonnees = ANumeroServeurDonnees;
    const auto numeros = IndexRef()->GetNumeros(cle, 0);
    for (uint32_t n : numeros.Vue())
        if (static_cast<const TypeAffServeurDonnees*>(Xi()->ValeursDe(n))->FNiveau == N::LigneServeur) return n;
    return 0;
}

bool TTableAffServeurDonnees::LireLigneServeur(uint32_t AArticle, TypeAffServeurDonnees& AContenu) const
{
    // AContenu may have been filled with a group row when the result is false; use it only on
    // true.
    return AArticle != 0 && Xi()->LireArticle(AArticle, AContenu) && AContenu.FNiveau == N::LigneServeur;
}

void TTableAffServeurDonnees::AjouterOuModifierLigneServeurDonnees(uint32_t ANumeroServeurDonnees, uint32_t& AArticle)
{
    TBaseXiUTI* base = FGestionBaseUtilisateurs ? FGestionBaseUtilisateurs->GetBaseXi() : nullptr;
    if (!base) return;
    TypeServeurDonnees s{};
    // AArticle keeps the caller's value when the data server is unknown.
    if (ANumeroServeurDonnees == 0 || !base->XiServeurDonnees()->TryGetArticle(ANumeroServeurDonnees, s)) return;
    TypeAffServeurDonnees c{};
    // An existing row is read first, so that fields not set below keep their values. A number that
    // names no row is put back to 0, which selects the creation at the end.
    if (AArticle == 0 || !Xi()->LireArticle(AArticle, c)) {
        AArticle = 0;
        c = Xi()->GetValeursParDefaut();
    }
    c.Nom = s.NomSysteme;
    c.NumeroServeurDonnees = ANumeroServeurDonnees;
    c.GUID = s.GUID;
    c.NomPublie = s.NomPublie;
    c.FNiveau = N::LigneServeur;
    c.FVisible = true;
    c.Localisation = s.ParametresPublication.NomMachineLocal;
    // The identifier comes before the two steps that use it: the installed test, then the state.
    c.IdentifiantServiceWindows = IdentifiantService(s.GUID);
    c.ServiceNTInstalle = ServiceInstalle(c.IdentifiantServiceWindows);
    // A server known to the registry takes its state from there, whatever the record says.
    if (FGestionServeursAdministres && !c.IdentifiantServiceWindows.isEmpty() &&
        FGestionServeursAdministres->ContientServeur(c.IdentifiantServiceWindows))
        c.Etat = FGestionServeursAdministres->GetEtatServeur(c.IdentifiantServiceWindows);
    else
        switch (s.Etat) {
        // Only a stopped record looks at the service. A launched one becomes ESA_Arrete, so
        // ES_Lance without a registry entry shows as stopped, not as in service.
        case TypeEtatServeur::ES_Arrete: c.Etat = c.ServiceNTInstalle ? E::ESA_EteintAvecService : E::ESA_EteintSansService; break;
        case TypeEtatServeur::ES_Lance: c.Etat = E::ESA_Arrete; break;
        case TypeEtatServeur::ES_EnService: c.Etat = E::ESA_EnService; break;
        }
    c.EtatLocalisation = Localiser(c.Localisation, FNomMachineLocale);
    // The group row is made before the planning row that names it as parent. On an update this
    // also moves a planning that has since run elsewhere to its new group.
    c.FParente = AjouterCumulSelonEtatLocalisation(c.EtatLocalisation);
    c.FichierBaseComplet = s.FichierBase;
    c.FichierBase = s.FichierBase.isEmpty() ? QString() : QFileInfo(s.FichierBase).fileName();
    c.Administrateur = Administrateurs(ANumeroServeurDonnees);
    if (AArticle == 0) AArticle = Xi()->CreerArticle(c);
    else Xi()->ModifierArticle(AArticle, c);
}

int32_t TTableAffServeurDonnees::ComparerArticles(const TypeAffServeurDonnees& A, const TypeAffServeurDonnees& B, int32_t ACol)
{
    // the rows are sorted as one sequence: the group first (this machine, none, other machines),
    // its group row at its head, then its plannings. A sort column (whatever its direction) only
    // orders plannings of one group: the final comparison (-1) keeps the groups in place.
    const auto signe = [](int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    // The difference is taken in 64 bits and reduced to its sign, since unsigned values would
    // wrap.
    const int32_t groupe = signe(int64_t(Ordinal(A.EtatLocalisation)) - int64_t(Ordinal(B.EtatLocalisation)));
    const int32_t niveau = A.FNiveau == B.FNiveau ? 0 : (A.FNiveau == N::LigneCumul ? -1 : 1);
    // For a sort column, rows of different groups or levels are equal; only column -1 separates
    // them. "zz" on this machine and "aa" on another give 0 on the name column and -1 on column
    // -1.
    if (groupe != 0 || niveau != 0) return ACol == -1 ? (groupe != 0 ? groupe : niveau) : 0;
    if (A.FNiveau == N::LigneCumul) return 0;
    int32_t r = 0;
    // Compares the displayed text, so the sort follows what the user reads in the column.
    if (ACol >= ColonnesPlannings::Nom && ACol < ColonnesPlannings::Nombre)
        ComparerChainesSansCasse(GetTexteChampStd(0, A, ACol), GetTexteChampStd(0, B, ACol), r);
    else if (ACol == -1) {
        ComparerChainesSansCasse(A.Nom, B.Nom, r);
        // The number settles equal names and keeps the order stable. With numbers 5 and 7 the
        // 64-bit difference is -2; in 32 unsigned bits it would be a large positive value.
        if (r == 0) r = signe(int64_t(A.NumeroServeurDonnees) - int64_t(B.NumeroServeurDonnees));
    }
    return signe(r);
}

QString TTableAffServeurDonnees::GetTexteChampStd(uint32_t, const TypeAffServeurDonnees& AContenu, int32_t ACol)
{
    // A group row gives its caption for any column, before the column is even looked at.
    if (AContenu.FNiveau == N::LigneCumul) return AContenu.Nom;
    switch (ACol) {
    case ColonnesPlannings::Nom: return AContenu.Nom;
    case ColonnesPlannings::NomPublie: return AContenu.NomPublie;
    case ColonnesPlannings::Base: return AContenu.FichierBase;
    case ColonnesPlannings::Localisation: return AContenu.Localisation;
    case ColonnesPlannings::Administrateur: return AContenu.Administrateur;
    default: return {};
    }
}

void TTableAffServeurDonnees::FormatCumulStd(uint32_t, const TypeAffServeurDonnees& AContenu, TypeOptionsAffichageCumul& AOptions)
{
    if (AContenu.FNiveau == N::LigneCumul) AOptions.InitCumulLigne(true, false, 1, 1);
}
