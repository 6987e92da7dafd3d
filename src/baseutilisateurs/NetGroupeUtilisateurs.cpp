#include "baseutilisateurs/NetGroupeUtilisateurs.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/MotifPcre.h"
#include "database/base/NetBase.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

VW_RESOURCESTRING(SNomAssistantsEducation, "Assistants d'éducation");
VW_RESOURCESTRING(SNomPsychologuesEN, "Psychologues E.N.");
VW_RESOURCESTRING(SNomAssistantEducation, "Assistant d'éducation");
VW_RESOURCESTRING(SNomPsychologueEN, "Psychologue E.N.");
VW_RESOURCESTRING(SComptesCreesConversion, "Comptes créés par la conversion des groupes (connexion interdite, sans mot de passe)");
VW_RESOURCESTRING(SCompteCreeConversion, "%s (identifiant %s)");

const char16_t* const MotifAssistantsEducation = u"[Aa]ssistant([es]|es|\\(([es]|es)\\))?( )+(d')?[Eée]ducation";
const char16_t* const MotifPsychologuesEN =
    u"[Pp]sychologue([s]|s|\\(([s]|s)\\))?( )+(de( )* l( )*(')*( )*)?(([Eée]ducation|([Eée](.)?))( )*([Nn]ationale|[Nn](.)?))";

namespace {

using G = TypeOrigineCreationGroupeUtilisateur;
using P = TypeProduitVelloriaWorks;
constexpr size_t OKT = size_t(TypeGenreClientMetier::GCM_OKT);
constexpr size_t VIESCO = size_t(TypeGenreClientMetier::GCM_VIESCOLAIRE);

// Names of old groups by origin, in the order they are tried: France, then Italy.
struct TypeNomOrigine
{
    G Origine;
    const char16_t* France;
    const char16_t* Italie;
};
constexpr TypeNomOrigine NomsOrigines[] = {
    {G::OCGU_CPE, u"CPE", u"Segreteria"},
    {G::OCGU_Surveillant, u"Surveillants", u"Personale ATA"},
    {G::OCGU_Conseiller, u"Conseillers d'orientation", u"Orientatori"},
    {G::OCGU_Encadrement, u"Encadrement social", u"Sostegno"},
    {G::OCGU_Infirmerie, u"Infirmier(e)", u"Infermiere"},
    {G::OCGU_ConseildeClasse, u"Conseil de classe", u"Consiglio di classe"},
    {G::OCGU_Medecin, u"Médecins", u"Medici"},
};

TypeGenreAutorisation AutorisationLue(uint32_t AValeur)
{
    const uint8_t o = uint8_t(AValeur & 0xFF);
    // a damaged file's unknown level gets the lowest one
    return o <= uint8_t(TypeGenreAutorisation::GA_Consult) ? TypeGenreAutorisation(o) : TypeGenreAutorisation::GA_Consult;
}

} // namespace

bool NomCorrespond(const char16_t* AMotif, const QString& ANom)
{
    // a name that is not valid UTF-16 matches nothing
    constexpr uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS | PCRE2_DOTALL;
    static const TMotifPcre assistants(MotifAssistantsEducation, options);
    static const TMotifPcre psychologues(MotifPsychologuesEN, options);
    if (AMotif == MotifAssistantsEducation) return assistants.Correspond(ANom);
    if (AMotif == MotifPsychologuesEN) return psychologues.Correspond(ANom);
    return TMotifPcre(AMotif, options).Correspond(ANom);
}

bool MemeNomSansCasseAscii(const QString& A, const QString& B)
{
    if (A.size() != B.size()) return false;
    for (qsizetype i = 0; i < A.size(); ++i) {
        char16_t a = A[i].unicode(), b = B[i].unicode();
        if (a >= u'a' && a <= u'z') a = char16_t(a - 32);
        if (b >= u'a' && b <= u'z') b = char16_t(b - 32);
        if (a != b) return false;
    }
    return true;
}

// ---- readers

TypeProduitVelloriaWorks TNetGroupeUtilisateursLecteur::ProduitFichier() const
{
    auto* base = dynamic_cast<TNetBase*>(NetBase());
    return base ? base->GetProduitEntete() : P::PVW_NONASSIGNE;
}

void TNetGroupeUtilisateursLecteur::LireCommun(uint32_t AIdent, const QString& ANom, uint32_t AAutorisations,
                                               bool ADeconnexionAuto, uint32_t ADelaiDeconnexion,
                                               TypeGroupeUtilisateurs& AMemoire)
{
    AMemoire.Ident = AIdent;
    AMemoire.Nom = ANom;
    AMemoire.Autorisations = AutorisationLue(AAutorisations);
    AMemoire.DeconnexionAuto = ADeconnexionAuto;
    AMemoire.DelaiDeconnexion = ADelaiDeconnexion;
    AMemoire.Synchronise = true;
    if (ActionOrigineAdministration) ActionOrigineAdministration->Activer();
}

TypeOrigineCreationGroupeUtilisateur TNetGroupeUtilisateursLecteur::OrigineDeduite(const TypeGroupeUtilisateurs& AGroupe) const
{
    if (AGroupe.Autorisations == TypeGenreAutorisation::GA_Admin) return G::OCGU_Admin;
    auto* base = dynamic_cast<TNetBase*>(NetBase());
    const RefPtr<IInformationApplication> info = base ? base->GetInformationApplication() : RefPtr<IInformationApplication>();
    if (!info || info->GetProduit() != P::PVW_SCRIVO || AGroupe.Autorisations != TypeGenreAutorisation::GA_Modif)
        return G::OCGU_Utilisateur;
    const TypePaysDistribution pays = info->GetPaysDistribution();
    if (pays != TypePaysDistribution::FRANCE && pays != TypePaysDistribution::ITALIE) return G::OCGU_Utilisateur;
    for (const TypeNomOrigine& n : NomsOrigines) {
        const QString nom = QString::fromUtf16(pays == TypePaysDistribution::FRANCE ? n.France : n.Italie);
        if (MemeNomSansCasseAscii(AGroupe.Nom, nom)) return n.Origine;
    }
    return G::OCGU_Utilisateur;
}

namespace {

// Layouts below 3.0.2: one rights block, given to the client kind of the file's product.
template <typename F>
void DroitsAvant_3_0_2(const F& AFichier, TypeProduitVelloriaWorks AProduit, TypeGroupeUtilisateurs& AMemoire)
{
    if (AMemoire.Autorisations == TypeGenreAutorisation::GA_Admin) {
        AMemoire.ConnexionAutorisee.fill(true);
        return;
    }
    const size_t genre = AProduit == P::PVW_OKT || AProduit == P::PVW_MD ? OKT : VIESCO;
    AMemoire.Droits[genre] = AFichier.Droits;
    AMemoire.ConnexionAutorisee[genre] = true;
}

} // namespace

void TNetGroupeUtilisateursAvant_3_0_1::LireArticleFichier(RefPtr<IErreur>&, const TypeNetGroupeUtilisateursAvant_3_0_1& F,
                                                           TypeGroupeUtilisateurs& M)
{
    LireCommun(F.Ident, F.Nom, F.Autorisations, F.DeconnexionAuto, F.DelaiDeconnexion, M);
    DroitsAvant_3_0_2(F, ProduitFichier(), M);
    M.OrigineCreation = OrigineDeduite(M);
}

void TNetGroupeUtilisateursAvant_3_0_2::LireArticleFichier(RefPtr<IErreur>&, const TypeNetGroupeUtilisateursAvant_3_0_2& F,
                                                           TypeGroupeUtilisateurs& M)
{
    LireCommun(F.Ident, F.Nom, F.Autorisations, F.DeconnexionAuto, F.DelaiDeconnexion, M);
    DroitsAvant_3_0_2(F, ProduitFichier(), M);
    M.OrigineCreation = OrigineDeduite(M);
}

void TNetGroupeUtilisateursAvant_4_0_0::LireArticleFichier(RefPtr<IErreur>&, const TypeNetGroupeUtilisateursAvant_4_0_0& F,
                                                           TypeGroupeUtilisateurs& M)
{
    LireCommun(F.Ident, F.Nom, F.Autorisations, F.DeconnexionAuto, F.DelaiDeconnexion, M);
    const TypeProduitVelloriaWorks p = ProduitFichier();
    if (p == P::PVW_MD) {
        M.Droits[OKT] = F.Droits;
    } else {
        M.Droits[VIESCO] = F.Droits;
        M.Droits[OKT] = F.DroitsOKT;
    }
    if (M.Autorisations == TypeGenreAutorisation::GA_Admin) M.ConnexionAutorisee.fill(true);
    else M.ConnexionAutorisee[p == P::PVW_OKT || p == P::PVW_MD ? OKT : VIESCO] = true;
    M.OrigineCreation = OrigineDeduite(M);
}

void TNetGroupeUtilisateursAvant_4_0_2::LireArticleFichier(RefPtr<IErreur>&, const TypeNetGroupeUtilisateursAvant_4_0_2& F,
                                                           TypeGroupeUtilisateurs& M)
{
    LireCommun(F.Ident, F.Nom, F.Autorisations, F.DeconnexionAuto, F.DelaiDeconnexion, M);
    M.ConnexionAutorisee = F.ConnexionAutorisee;
    M.Droits = F.Droits;
    M.OrigineCreation = OrigineDeduite(M);
}

void TNetGroupeUtilisateursAvant_8_0_4::LireArticleFichier(RefPtr<IErreur>&, const TypeNetGroupeUtilisateursAvant_8_0_4& F,
                                                           TypeGroupeUtilisateurs& M)
{
    LireCommun(F.Ident, F.Nom, F.Autorisations, F.DeconnexionAuto, F.DelaiDeconnexion, M);
    M.ConnexionAutorisee = F.ConnexionAutorisee;
    M.Droits = F.Droits;
    M.OrigineCreation = F.OrigineCreation;
}

void TNetGroupeUtilisateurs::LireArticleFichier(RefPtr<IErreur>&, const TypeNetGroupeUtilisateurs& F, TypeGroupeUtilisateurs& M)
{
    LireCommun(F.Ident, F.Nom, F.Autorisations, F.DeconnexionAuto, F.DelaiDeconnexion, M);
    M.ConnexionAutorisee = F.ConnexionAutorisee;
    M.Droits = F.Droits;
    M.OrigineCreation = F.OrigineCreation;
}

void TNetGroupeUtilisateurs::EcrireArticleFichier(RefPtr<IErreur>&, const TypeGroupeUtilisateurs& M, TypeNetGroupeUtilisateurs& F)
{
    F.Ident = M.Ident;
    F.Nom = M.Nom;
    F.Autorisations = uint32_t(M.Autorisations);
    F.ConnexionAutorisee = M.ConnexionAutorisee;
    F.Droits = M.Droits;
    F.DeconnexionAuto = M.DeconnexionAuto;
    F.DelaiDeconnexion = M.DelaiDeconnexion;
    F.OrigineCreation = M.OrigineCreation;
}

// ---- post-read action and converter

RefPtr<IErreur> TActionModificationOrigineCreationGroupeAdministration::Executer(uint32_t ANumeroArticle)
{
    auto* base = dynamic_cast<TBaseXiUTI*>(FBaseXi);
    if (!base) return {};
    TXiGroupeUtilisateurs* groupes = base->XiGroupeUtilisateurs();
    TypeGroupeUtilisateurs g = groupes->GetArticle(ANumeroArticle);
    if (g.OrigineCreation == G::OCGU_Admin) {
        g.OrigineCreation = G::OCGU_Utilisateur;
        groupes->ModifierAvecControle(ANumeroArticle, g);
    }
    return {};
}

uint32_t TConvertisseurGroupeUtilisateurAvant6_0_0_0::CreerCompte(const QString& ALogin, const QString& ANom, uint32_t AGroupe,
                                                                 QStringList& ARapport)
{
    TXiUtilisateur* utilisateurs = FBaseXi->XiUtilisateur();
    if (utilisateurs->TrouverParLoginEnClair(ALogin) || utilisateurs->TrouverParNomPrenom(ANom, QString())) return 0;
    // a fixed login must not open a session: the account is barred and has no secret but its login
    TypeUtilisateur u{};
    utilisateurs->ValeursParDefaut(u);
    u.Nom = ANom;
    u.SecretAuthentification = TypeSecretAuthentification{};
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
    u.FonctionsUtilisateur = TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase,
                                                      TypeFonctionUtilisateur::FU_AdminBasePotentiel};
    u.CaracteristiquesUtilisateur = TypeCaracteristiquesUtilisateur{TypeCaracteristiqueUtilisateur::CU_ConnexionInterdite};
    const uint32_t n = utilisateurs->CreerAvecControle(u);
    if (!n) return 0;
    ARapport << Format(LoadResString(SCompteCreeConversion), {ANom, ALogin});
    const uint32_t serveur = FBaseXi->XiServeurDonnees()->GetNumeroMonoServeur();
    if (serveur && AGroupe) {
        TypeAffectationUtilisateur a{};
        a.NumeroServeurDonnees = serveur;
        a.NumeroUtilisateur = n;
        a.NumeroGroupeUtilisateurs = AGroupe;
        FBaseXi->XiAffectationUtilisateur()->CreerAvecControle(a);
    }
    return n;
}

RefPtr<IErreur> TConvertisseurGroupeUtilisateurAvant6_0_0_0::TraiterPostLecture()
{
    TXiGroupeUtilisateurs* groupes = FBaseXi->XiGroupeUtilisateurs();
    int32_t assistants = 0, psychologues = 0;
    std::vector<uint32_t> numeros;
    for (const uint32_t n : groupes->Numeros()) numeros.push_back(n);
    const auto renommer = [&](uint32_t ANumero, const QString& ANom) {
        TypeGroupeUtilisateurs g = groupes->GetArticle(ANumero);
        g.Nom = ANom;
        groupes->ModifierAvecControle(ANumero, g);
    };
    for (const uint32_t n : numeros) {
        TypeGroupeUtilisateurs g;
        if (!groupes->TryGetArticle(n, g) || g.OrigineCreation != G::OCGU_Utilisateur) continue;
        if (NomCorrespond(MotifAssistantsEducation, g.Nom))
            renommer(n, Format(QStringLiteral("%s_%d"), {LoadResString(SNomAssistantsEducation), assistants++}));
        if (groupes->TryGetArticle(n, g) && NomCorrespond(MotifPsychologuesEN, g.Nom))
            renommer(n, Format(QStringLiteral("%s_%d"), {LoadResString(SNomPsychologuesEN), psychologues++}));
    }
    const uint32_t surveillants = groupes->TrouverParOrigineCreation(G::OCGU_Surveillant);
    const uint32_t conseillers = groupes->TrouverParOrigineCreation(G::OCGU_Conseiller);
    if (surveillants) renommer(surveillants, LoadResString(SNomAssistantsEducation));
    if (conseillers) renommer(conseillers, LoadResString(SNomPsychologuesEN));

    QStringList rapport;
    CreerCompte(QStringLiteral("AE"), LoadResString(SNomAssistantEducation), surveillants, rapport);
    CreerCompte(QStringLiteral("PE"), LoadResString(SNomPsychologueEN), conseillers, rapport);
    if (rapport.isEmpty()) return {};
    RefPtr<IErreur> r(NewObject<TErreur>(LoadResString(SComptesCreesConversion)));
    for (const QString& ligne : rapport) r->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(ligne)).Get());
    return r;
}

// ---- instantiator

TNetXi* TInstanciateurGroupeUtilisateurs::Instancier(TNetBase* ANetBase, int32_t ATailleMoyenne, bool ACacheServeurOptimise)
{
    const TypeVersion v = ANetBase->GetVersionBase();
    const TClasseNetXi classe = ChoisirLecteur<TClasseNetXi>(v,
                                                             {
                                                                 {{3, 0, 1}, &CreerNetXiDe<TNetGroupeUtilisateursAvant_3_0_1>},
                                                                 {{3, 0, 2}, &CreerNetXiDe<TNetGroupeUtilisateursAvant_3_0_2>},
                                                                 {{4, 0, 0}, &CreerNetXiDe<TNetGroupeUtilisateursAvant_4_0_0>},
                                                                 {{4, 0, 2}, &CreerNetXiDe<TNetGroupeUtilisateursAvant_4_0_2>},
                                                                 {{8, 0, 4}, &CreerNetXiDe<TNetGroupeUtilisateursAvant_8_0_4>},
                                                             },
                                                             &CreerNetXiDe<TNetGroupeUtilisateurs>);
    TNetXi* item = ANetBase->CreerNetXi(classe, TXiGroupeUtilisateurs::StaticClass(), QStringLiteral("GroupeUtilisateurs"), {},
                                        ATailleMoyenne, ACacheServeurOptimise, !(v < TypeVersion{8, 0, 10}),
                                        TypeSensibiliteDonnees::SD_Sensible);
    TDictionnaireConvertisseurs* d = ANetBase->Convertisseurs();
    auto* base = dynamic_cast<TBaseXiUTI*>(ANetBase->BaseXi());
    if (!item || !d || !base) return item;
    if (!base->XiGroupeUtilisateurs()->ModeGroupeAdministrateurUnique() && v < TypeVersion{5, 0, 1}) {
        auto* action = new TActionModificationOrigineCreationGroupeAdministration(base);
        item->AjouterActionPostLecture(action);
        if (auto* lecteur = dynamic_cast<TNetGroupeUtilisateursLecteur*>(item)) lecteur->ActionOrigineAdministration = action;
    }
    const RefPtr<IInformationApplication> info = ANetBase->GetInformationApplication();
    if (info && info->GetPaysDistribution() == TypePaysDistribution::FRANCE && info->GetProduit() == P::PVW_SCRIVO
        && v < TypeVersion{6, 0, 0, 0})
        d->AjouterConvertisseur(QStringLiteral("TConvertisseurGroupeUtilisateurAvant6_0_0_0"),
                                NewObject<TConvertisseurGroupeUtilisateurAvant6_0_0_0>(base));
    return item;
}
