#include "baseutilisateurs/ServeurBaseUtilisateursEssai_testsupport.h"

namespace {

// Deletes the users of ANumeros; a refused one cancels the whole operation or is skipped.
RefPtr<IResultat> SupprimerTableau(TXiClientServeur_* ATable, const TTableauNumeros& ANumeros, bool AContinuer,
                                   const std::function<void(uint32_t)>& ASupprime)
{
    std::vector<uint32_t> supprimables;
    RefPtr<IResultat> erreur;
    for (uint32_t n : ANumeros) {
        try {
            if (!ATable->ArticleExiste(n)) throw Exception(QStringLiteral("Article %1 inexistant").arg(n));
            ATable->ControleSuppression(std::span<const uint32_t>(&n, 1));
            supprimables.push_back(n);
        } catch (const std::exception& E) {
            if (!erreur) erreur = RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("Suppression impossible")));
            erreur->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(TexteException(E))).Get());
        }
    }
    if (erreur && !AContinuer) return erreur;
    for (uint32_t n : supprimables) {
        ATable->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
        ASupprime(n);
    }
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
        const QString login = ALogin.EnClair();
        ANumeroCree = FServeur->Base.Utilisateur(login.isEmpty() ? ANom : login);
        FServeur->FluxEnCours << QStringLiteral("C ") + (login.isEmpty() ? ANom : login);
    }
    void ModifierNumeroTelephonePortable(uint32_t, const QString& ATelPortable) override
    {
        FServeur->ValeursRecues << ATelPortable;
    }
    void ModifierNom(uint32_t, const QString& ANom) override { FServeur->ValeursRecues << ANom; }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableauUtilisateurs) override
    {
        // the users' array operation has no option: it cancels on the first refusal
        return ::SupprimerTableau(FServeur->Base->XiUtilisateur(), ATableauUtilisateurs, false,
                                  [this](uint32_t N) { FServeur->FluxEnCours << QStringLiteral("S %1").arg(N); });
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
        ANumeroCree = FServeur->Base.Groupe(ANom, AAutorisation);
    }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& ATableau, TypeOptionOperationTableau AOption) override
    {
        return ::SupprimerTableau(FServeur->Base->XiGroupeUtilisateurs(), ATableau,
                                  AOption != TypeOptionOperationTableau::OOT_AnnulerSiErreur, [](uint32_t) {});
    }

private:
    TServeurBaseUtilisateursEssai* FServeur;
};

class TServiceFluxServeur : public TAvecInterfaces<TServiceInvocable, IServiceFluxBaseUtilisateursEssai>
{
    VW_CLASS(TServiceFluxServeur, TServiceInvocable)
public:
    TServiceFluxServeur(TListeProxiesServicesInvocables* AListe, TServeurBaseUtilisateursEssai* AServeur)
        : inherited(AListe), FServeur(AServeur)
    {
    }
    QStringList Flux() override
    {
        QStringList f;
        f.swap(FServeur->FluxEnCours);
        return f;
    }

protected:
    void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceFluxBaseUtilisateursEssai>().Get()); }

private:
    TServeurBaseUtilisateursEssai* FServeur;
};

} // namespace

TServeurBaseUtilisateursEssai::TServeurBaseUtilisateursEssai(TListeProxiesServicesInvocables* AListe)
{
    FUtilisateurs = RefPtr<IInterface>(static_cast<IServiceUtilisateur*>(NewObject<TServiceUtilisateurServeur>(AListe, this)));
    FGroupes = RefPtr<IInterface>(static_cast<IServiceGroupeUtilisateurs*>(NewObject<TServiceGroupeUtilisateursServeur>(AListe, this)));
    FFlux = RefPtr<IInterface>(static_cast<IServiceFluxBaseUtilisateursEssai*>(NewObject<TServiceFluxServeur>(AListe, this)));
}
