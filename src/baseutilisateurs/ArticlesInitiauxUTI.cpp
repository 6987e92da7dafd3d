/*
 * Finds or creates the first rows of a user base. EnregistrerGestionnairesArticlesInitiauxUTI ties
 * one manager to each of three tables, and the base later calls its CreerArticlesInitiaux with a
 * flag that says whether it may only look. A manager searches its table first, by a name, a
 * marking function or an origin, and asks a modification service for the row if the search fails;
 * the number found or created, or 0, is what it hands back or records. The search coming first is
 * what makes repeated runs harmless to rows already there.
 */
#include "baseutilisateurs/ArticlesInitiauxUTI.h"
#include "core/ResourceString.h"
#include "core/Diagnostic.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"

VW_RESOURCESTRING(SNomSuperviseur, "Superviseur");
// The three group names are search keys as well as labels: TrouverOuCreerGroupe looks for the
// loaded text, so after a change of text a group under the former name is no longer found by it.
VW_RESOURCESTRING(SNomGroupeAdministration, "Administration");
VW_RESOURCESTRING(SNomGroupeModification, "Modification");
VW_RESOURCESTRING(SNomGroupeConsultation, "Consultation");
VW_RESOURCESTRING(SBaseNonUtilisateurs, "La base %s n'est pas une base d'utilisateurs");

namespace {

// Used both to find the server and to create it, and kept out of the resource strings so that the
// key stays fixed.
const QString NomSystemeMonoServeur = QStringLiteral("MonoServeur");
// Used at creation only; an existing supervisor is recognised by its function, so its login can
// change.
const QString LoginSuperviseur = QStringLiteral("SPR");

// A creation that fails leaves the article missing.
template <typename F>
uint32_t CreerSansErreur(F&& ACreation)
{
    uint32_t numero = 0;
    try {
        ACreation(numero);
    } catch (const std::exception&) {
        // The creation may have written a number before it threw, and that number must not pass
        // for a row. Exceptions not derived from std::exception still go through.
        numero = 0;
    }
    return numero;
}

} // namespace

// The cast gives null for a null base as well as for one of another kind, so both end in the
// exception below. Past the constructor, Base() is never null and the managers use it without a
// test.
TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI(TBaseXi* ABase)
    : FBase(dynamic_cast<TBaseXiUTI*>(ABase))
{
    // A null base has no class name to ask for, hence the literal text.
    if (!FBase) throw Exception(Format(LoadResString(SBaseNonUtilisateurs), {ABase ? ABase->ClassName() : QStringLiteral("nil")}));
}

// --- Data servers

uint32_t TGestionnaireServeursDonneesInitiaux::TrouverOuCreerServeurDonnees(bool AVerificationSeule, const QString& ANomSysteme)
{
    const uint32_t n = Base()->XiServeurDonnees()->TrouverParNomSysteme(ANomSysteme);
    // A row already there is returned in both modes; when it is missing, verification stops here
    // with 0.
    if (n || AVerificationSeule) return n;
    return CreerSansErreur([&](uint32_t& ANumero) {
        Base()->ServiceServeurDonnees()->Creer(ANomSysteme, false, ANumero);
    });
}

void TGestionnaireServeursDonneesInitiauxMonoServeur::CreerArticlesInitiaux(bool AVerificationSeule)
{
    // Recorded even when it is 0, so the table then holds no one-server number rather than a
    // former one.
    Base()->XiServeurDonnees()->SetNumeroMonoServeur(TrouverOuCreerServeurDonnees(AVerificationSeule, NomSystemeMonoServeur));
}

// --- Users

TypeFonctionsUtilisateur TGestionnaireUtilisateursInitiaux::FonctionsSPR() const
{
    using F = TypeFonctionUtilisateur;
    // FU_SPRHistorique must stay in this set: CreerArticlesInitiaux searches for that mark, and a
    // supervisor created without it would be missed on the next run and created again.
    return TypeFonctionsUtilisateur{F::FU_UtilisateurBase, F::FU_AdministrateurReseau, F::FU_AdminBasePotentiel,
                                    F::FU_SuperAdministrateur, F::FU_SPRHistorique};
}

uint32_t TGestionnaireUtilisateursInitiaux::TrouverOuCreerUtilisateur(bool AVerificationSeule, const QString& ACivilite,
                                                                      const QString& ANom, const QString& APrenom,
                                                                      const TypeLoginChiffre& ALogin,
                                                                      TypeFonctionUtilisateur AFonctionMarque,
                                                                      TypeFonctionsUtilisateur AFonctions)
{
    // Neither login nor name takes part in the search, so a supervisor renamed by its users is
    // found again.
    const uint32_t n = Base()->XiUtilisateur()->TrouverPremierAvecFonction(AFonctionMarque);
    if (n || AVerificationSeule) return n;
    return CreerSansErreur([&](uint32_t& ANumero) {
        Base()->ServiceUtilisateur()->Creer(ACivilite, ANom, APrenom, ALogin, AFonctions, ANumero);
    });
}

void TGestionnaireUtilisateursInitiaux::CreerArticlesInitiaux(bool AVerificationSeule)
{
    if (!FAvecSuperviseur) return;
    // The title and first name are left empty; no password is passed to the creation either.
    const uint32_t n = TrouverOuCreerUtilisateur(AVerificationSeule, QString(), LoadResString(SNomSuperviseur), QString(),
                                                 TypeLoginChiffre::Create(LoginSuperviseur),
                                                 TypeFonctionUtilisateur::FU_SPRHistorique, FonctionsSPR());
    TXiUtilisateur* utilisateurs = Base()->XiUtilisateur();
    // A missing supervisor is recorded as 0, and EstSPR then answers false for 0 too, as the tests
    // check.
    utilisateurs->SetNumeroSPR(n);
    utilisateurs->ProtegerArticle(n);
}

// --- User groups

uint32_t TGestionnaireGroupesUtilisateursInitiaux::TrouverOuCreerGroupe(bool AVerificationSeule,
                                                                        TypeGenreAutorisation AAutorisation,
                                                                        const QString& ANom,
                                                                        const TypeConnexionAutoriseeGenreClientMetier& AConnexions,
                                                                        const TypeDroitsGenreClientMetier& ADroits)
{
    TXiGroupeUtilisateurs* groupes = Base()->XiGroupeUtilisateurs();
    // For administrators the authorisation counts before the name: if "Direction" is the one
    // administrator group, it is returned and no "Administration" is created beside it.
    if (AAutorisation == TypeGenreAutorisation::GA_Admin) {
        const std::vector<uint32_t> admin = groupes->GetGroupesParAutorisation(TypeGenreAutorisation::GA_Admin);
        if (!admin.empty()) return admin.front();
    }
    // A group of that name is accepted whatever its authorisation, which is left as it is.
    if (const uint32_t n = groupes->TrouverParNom(ANom)) return n;
    if (AVerificationSeule) return 0;
    return CreerSansErreur([&](uint32_t& ANumero) {
        Base()->ServiceGroupeUtilisateurs()->Creer(AAutorisation, ANom, AConnexions, ADroits, ANumero);
    });
}

uint32_t TGestionnaireGroupesUtilisateursInitiaux::TrouverOuCreerGroupeAvecOrigine(
    bool AVerificationSeule, TypeGenreAutorisation AAutorisation, TypeOrigineCreationGroupeUtilisateur AOrigine,
    const QString& ANom, const TypeConnexionAutoriseeGenreClientMetier& AConnexions, const TypeDroitsGenreClientMetier& ADroits,
    bool AMettreAJourDroits)
{
    const uint8_t origine = uint8_t(AOrigine);
    // Origins 1 to 9 can serve as a search key. With any other value, such as 0, the group is
    // looked for by authorisation and name instead.
    if (origine < 1 || origine > 9) return TrouverOuCreerGroupe(AVerificationSeule, AAutorisation, ANom, AConnexions, ADroits);
    TXiGroupeUtilisateurs* groupes = Base()->XiGroupeUtilisateurs();
    if (const uint32_t n = groupes->TrouverParOrigineCreation(AOrigine)) {
        // Rights are rewritten on request and never during verification; a refused change does not
        // prevent the group from being returned.
        if (!AVerificationSeule && AMettreAJourDroits) {
            try {
                Base()->ServiceGroupeUtilisateurs()->ModifierDroitsTousGenresClientMetier(n, ADroits);
            } catch (const std::exception&) {
                // the group keeps its rights
            }
        }
        return n;
    }
    // Must come before the search by name, because a group found that way is modified. During
    // verification a group that has the name but not the origin therefore gives 0.
    if (AVerificationSeule) return 0;
    if (const uint32_t n = groupes->TrouverParNom(ANom)) {
        // Changes a copy of the row and writes it back, so name, rights and authorisation are kept
        // and the origin alone differs. The next run finds the group by origin even if it has been
        // renamed.
        TypeGroupeUtilisateurs g = groupes->GetArticle(n);
        g.OrigineCreation = AOrigine;
        groupes->ModifierAvecControle(n, g);
        return n;
    }
    return CreerSansErreur([&](uint32_t& ANumero) {
        Base()->ServiceGroupeUtilisateurs()->CreerAvecOrigineCreation(AAutorisation, AOrigine, ANom, AConnexions, ADroits, ANumero);
    });
}

void TGestionnaireGroupesUtilisateursInitiaux::CreerArticlesInitiaux(bool AVerificationSeule)
{
    const TypeDroitsGenreClientMetier droits = DroitsParDefaut(TypeGenreAutorisation::GA_Admin);
    TypeConnexionAutoriseeGenreClientMetier connexions;
    // An administrator group may connect from all kinds of client, unlike the groups of
    // PostLectureNombre.
    connexions.fill(true);
    TXiGroupeUtilisateurs* groupes = Base()->XiGroupeUtilisateurs();
    const QString nom = LoadResString(SNomGroupeAdministration);
    if (groupes->ModeGroupeAdministrateurUnique()) {
        // The last argument is false, so an existing administrator group keeps its rights.
        groupes->SetNumeroGroupeAdministrateur(TrouverOuCreerGroupeAvecOrigine(
            AVerificationSeule, TypeGenreAutorisation::GA_Admin, TypeOrigineCreationGroupeUtilisateur::OCGU_Admin, nom,
            connexions, droits, false));
    } else if (!AVerificationSeule && groupes->GetGroupesParAutorisation(TypeGenreAutorisation::GA_Admin).empty()) {
        // Without the single-administrator mode one administrator group of any name is enough, and
        // its number is not recorded here.
        TrouverOuCreerGroupe(false, TypeGenreAutorisation::GA_Admin, nom, connexions, droits);
    }
}

TypeDroitsGenreClientMetier TGestionnaireGroupesUtilisateursInitiauxMD::DroitsGroupeInitial(TypeGenreAutorisation AAutorisation)
{
    TypeDroitsGenreClientMetier droits;
    // The enumeration value is the index into the array of rights; the slots of other clients keep
    // their initial content.
    droits[size_t(TypeGenreClientMetier::GCM_OKT)] = DroitsEnOctets(DroitsFonctionnelsAdminParDefaut(uint8_t(AAutorisation)));
    return droits;
}

void TGestionnaireGroupesUtilisateursInitiauxMD::PostLectureNombre(int32_t ANombre)
{
    inherited::PostLectureNombre(ANombre);
    // Any row in the table means that its groups have been set up already, so groups deleted since
    // do not come back.
    if (ANombre != 0) return;
    // The braces clear all the flags before the one for GCM_OKT is set.
    TypeConnexionAutoriseeGenreClientMetier connexions{};
    connexions[size_t(TypeGenreClientMetier::GCM_OKT)] = true;
    // The order of the list is the order of creation. The creation searches by name first, so a
    // group already so named is not doubled.
    for (const auto& [autorisation, nom] : {std::pair{TypeGenreAutorisation::GA_Modif, LoadResString(SNomGroupeModification)},
                                            std::pair{TypeGenreAutorisation::GA_Consult, LoadResString(SNomGroupeConsultation)}})
        TrouverOuCreerGroupe(false, autorisation, nom, connexions, DroitsGroupeInitial(autorisation));
}

void EnregistrerGestionnairesArticlesInitiauxUTI(TBaseXiUTI* ABase)
{
    // The temporary RefPtr holds the new manager until the end of the statement; afterwards the
    // manager lives on by the reference the base keeps.
    ABase->AjouterGestionnaireArticlesInitiaux(
        TXiServeurDonnees::StaticClass(), RefPtr<IGestionnaireArticlesInitiaux>(NewObject<TGestionnaireServeursDonneesInitiauxMonoServeur>(ABase)).Get());
    // The true asks for the supervisor; with false this manager would do nothing.
    ABase->AjouterGestionnaireArticlesInitiaux(
        TXiUtilisateur::StaticClass(), RefPtr<IGestionnaireArticlesInitiaux>(NewObject<TGestionnaireUtilisateursInitiaux>(ABase, true)).Get());
    ABase->AjouterGestionnaireArticlesInitiaux(
        TXiGroupeUtilisateurs::StaticClass(),
        RefPtr<IGestionnaireArticlesInitiaux>(NewObject<TGestionnaireGroupesUtilisateursInitiauxMD>(ABase)).Get());
}
