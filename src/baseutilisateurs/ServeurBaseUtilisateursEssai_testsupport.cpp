#include "baseutilisateurs/ServeurBaseUtilisateursEssai_testsupport.h"
#include "database/base/BaseTransDistanteEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

namespace {

// Deletes the users of ANumeros; a refused one cancels the whole operation or is skipped. The
// article of rank AEchecArticle (from 1, 0 for none) is refused as the tests ask.
RefPtr<IResultat> SupprimerTableau(TXiClientServeur_* ATable, const TTableauNumeros& ANumeros, bool AContinuer,
                                   int32_t AEchecArticle = 0)
{
    std::vector<uint32_t> supprimables;
    RefPtr<IResultat> erreur;
    int32_t rang = 0;
    for (uint32_t n : ANumeros) {
        try {
            if (++rang == AEchecArticle) throw Exception(QStringLiteral("Article %1 refusé").arg(n));
            if (!ATable->ArticleExiste(n)) throw Exception(QStringLiteral("Article %1 inexistant").arg(n));
            ATable->ControleSuppression(std::span<const uint32_t>(&n, 1));
            supprimables.push_back(n);
        } catch (const std::exception& E) {
            if (!erreur) erreur = RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("Suppression impossible")));
            erreur->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(TexteException(E))).Get());
        }
    }
    if (erreur && !AContinuer) return erreur;
    for (uint32_t n : supprimables) ATable->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
    return erreur;   // nil: every element went
}

class TServiceUtilisateurServeur : public IServiceUtilisateurBouchonne
{
    VW_CLASS(TServiceUtilisateurServeur, IServiceUtilisateurBouchonne)
public:
    TServiceUtilisateurServeur(TListeProxiesServicesInvocables* AListe, TServeurBaseUtilisateursEssai* AServeur)
        : inherited(AListe, &AServeur->Journal), FServeur(AServeur)
    {
    }
    void Creer(const QString&, const QString& ANom, const QString&, const TypeLoginChiffre& ALogin, TypeFonctionsUtilisateur,
               TSortie<uint32_t> ANumeroCree) override
    {
        // the script may fail the call or drop the connection
        ScriptServeurEssai().Recevoir(QStringLiteral("IServiceUtilisateur"), QStringLiteral("Creer"), {TexteValeurEssai(ANom)});
        ANumeroCree = FServeur->Utilisateur(ALogin.EnClair(), ANom);
    }
    void ModifierNumeroTelephonePortable(uint32_t, const QString& ATelPortable) override
    {
        FServeur->ValeursRecues << ATelPortable;
    }
    void ModifierNom(uint32_t, const QString& ANom) override { FServeur->ValeursRecues << ANom; }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableauUtilisateurs) override
    {
        ScriptServeurEssai().Recevoir(QStringLiteral("IServiceUtilisateur"), QStringLiteral("SupprimerTableau"),
                                      {TexteValeurEssai(ATableauUtilisateurs)});
        // the users' array operation has no option: it cancels on the first refusal
        return ::SupprimerTableau(FServeur->Base.T()->XiUtilisateur(), ATableauUtilisateurs, false, FServeur->EchecArticle);
    }

private:
    TServeurBaseUtilisateursEssai* FServeur;
};

class TServiceGroupeUtilisateursServeur : public IServiceGroupeUtilisateursBouchonne
{
    VW_CLASS(TServiceGroupeUtilisateursServeur, IServiceGroupeUtilisateursBouchonne)
public:
    TServiceGroupeUtilisateursServeur(TListeProxiesServicesInvocables* AListe, TServeurBaseUtilisateursEssai* AServeur)
        : inherited(AListe, &AServeur->Journal), FServeur(AServeur)
    {
    }
    void Creer(TypeGenreAutorisation AAutorisation, const QString& ANom, TypeConnexionAutoriseeGenreClientMetier,
               const TypeDroitsGenreClientMetier&, TSortie<uint32_t> ANumeroCree) override
    {
        ANumeroCree = FServeur->Groupe(ANom, AAutorisation);
    }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableau, TypeOptionOperationTableau AOption) override
    {
        return ::SupprimerTableau(FServeur->Base.T()->XiGroupeUtilisateurs(), ATableau,
                                  AOption != TypeOptionOperationTableau::OOT_AnnulerSiErreur, FServeur->EchecArticle);
    }

private:
    TServeurBaseUtilisateursEssai* FServeur;
};

// Hands the whole base, as a console reads it first.
class TServiceBaseServeur : public TAvecInterfaces<TServiceInvocable, IServiceBaseUtilisateursEssai>
{
    VW_CLASS(TServiceBaseServeur, TServiceInvocable)
public:
    TServiceBaseServeur(TListeProxiesServicesInvocables* AListe, TServeurBaseUtilisateursEssai* AServeur)
        : inherited(AListe), FServeur(AServeur)
    {
    }
    QByteArray Base() override { return FServeur->Base.Flux(); }

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceBaseUtilisateursEssai>().Get()); }

private:
    TServeurBaseUtilisateursEssai* FServeur;
};

} // namespace

TServeurBaseUtilisateursEssai::TServeurBaseUtilisateursEssai(IInterlocuteur* AInterlocuteur, const QString& AChemin)
    : FInterlocuteur(AInterlocuteur)
{
    Base->CreerEtOuvrir(AChemin, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
    const RefPtr<TControleurFichierEssai> controleur(NewObject<TControleurFichierEssai>(Base.Base.get()));
    controleur->PreparerEnvoi = PreparationEnvoiCommandesAuxConsoles(AInterlocuteur);
    // every batch as a large one goes (the file on a worker, the flow held meanwhile), so that the
    // scenarios run that path whatever their size
    controleur->SeuilEcritureParallele = 0;
    FControleur = controleur;
    Base->SetControleur(controleur.Get(), nullptr);
    Base->SetVerrouillee(true);
    Utilisateur(QString::fromLatin1(LoginInitialEssai), QStringLiteral("Martin"));
    TListeProxiesServicesInvocables* liste = AInterlocuteur->GetListeProxies();
    FUtilisateurs = RefPtr<IInterface>(static_cast<IServiceUtilisateur*>(NewObject<TServiceUtilisateurServeur>(liste, this)));
    FGroupes = RefPtr<IInterface>(static_cast<IServiceGroupeUtilisateurs*>(NewObject<TServiceGroupeUtilisateursServeur>(liste, this)));
    FBase = RefPtr<IInterface>(static_cast<IServiceBaseUtilisateursEssai*>(NewObject<TServiceBaseServeur>(liste, this)));
}

TServeurBaseUtilisateursEssai::~TServeurBaseUtilisateursEssai()
{
    Base->SetControleur(nullptr, nullptr);
    FInterlocuteur->GetGestionnaireInvocateursMultiplesCS()->ViderListeProxies();
}

uint32_t TServeurBaseUtilisateursEssai::Utilisateur(const QString& ALogin, const QString& ANom)
{
    TXiUtilisateur* t = Base.T()->XiUtilisateur();
    TypeUtilisateur u{};
    t->ValeursParDefaut(u);
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
    u.Nom = ANom.isEmpty() ? ALogin : ANom;
    return t->CreerAvecControle(u);
}

uint32_t TServeurBaseUtilisateursEssai::Groupe(const QString& ANom, TypeGenreAutorisation AAutorisation)
{
    TXiGroupeUtilisateurs* t = Base.T()->XiGroupeUtilisateurs();
    TypeGroupeUtilisateurs g{};
    t->ValeursParDefaut(g);
    g.Nom = ANom;
    g.Autorisations = AAutorisation;
    return t->CreerAvecControle(g);
}
