#pragma once
// The server's side of the assignments over a user base's own tables, for the tests and the test
// controller: the assignment service (assign, withdraw, delete), the assignment models' service
// and the application of a model to a data server. It enforces the server's rules on its own, so
// that a console that skipped its checks is still refused: a super-administrator only in an
// administrators' profile, an administrators' profile only for potential administrators, the
// supervisor never assigned. Every call is written to the journal as "Affectation.<Method>",
// "Modele.<Method>" or "ServeurDonnees.<Method>"; ApresAppel runs after each call that acted.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "core/Exception.h"
#include "database/base/ResultatsBase.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QSet>
#include <functional>

VW_BU_SERVICE_BOUCHONNE(IServiceAffectationUtilisateur, VW_SERVICE_IServiceAffectationUtilisateur)
VW_BU_SERVICE_BOUCHONNE(IServiceModeleServeurDonnees, VW_SERVICE_IServiceModeleServeurDonnees)

// The rules the server applies to one assignment; raises with the server's text.
inline void VerifierAffectationServeurEssai(TBaseXiUTI* ATables, uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe)
{
    TXiUtilisateur* u = ATables->XiUtilisateur();
    TXiGroupeUtilisateurs* g = ATables->XiGroupeUtilisateurs();
    if (!ATables->XiServeurDonnees()->ArticleExiste(AServeur)) throw Exception(QStringLiteral("Planning %1 inexistant").arg(AServeur));
    if (!u->ArticleExiste(AUtilisateur)) throw Exception(QStringLiteral("Utilisateur %1 inexistant").arg(AUtilisateur));
    if (!g->ArticleExiste(AGroupe)) throw Exception(QStringLiteral("Profil %1 inexistant").arg(AGroupe));
    if (u->EstSPR(AUtilisateur)) throw ESANonAutorise(QStringLiteral("Le superviseur ne peut pas être affecté."));
    if (g->EstGroupeAdministrateur(AGroupe)) {
        if (!u->EstAdminBasePotentiel(AUtilisateur))
            throw ESANonAutorise(QStringLiteral("Seul un administrateur peut appartenir à un profil d'administration."));
    } else if (u->EstSuperAdministrateurDeNumero(AUtilisateur)) {
        throw ESANonAutorise(QStringLiteral("Un superadministrateur ne peut être affecté qu'à un profil d'administration."));
    }
}

class TServiceAffectationUtilisateurTables : public IServiceAffectationUtilisateurBouchonne
{
    VW_CLASS(TServiceAffectationUtilisateurTables, IServiceAffectationUtilisateurBouchonne)
public:
    TServiceAffectationUtilisateurTables(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ATables)
        : inherited(AListe, AJournal), FTables(ATables)
    {
    }

    // Methods that raise instead of acting; users whose assignment a deletion refuses.
    QStringList Echecs;
    QSet<uint32_t> RetraitsRefuses;
    std::function<void(const QString& AMethode, const QStringList& AArguments)> AvantAppel;
    std::function<void()> ApresAppel;
    // Told of each assignment the server's rules refused, with the refusal's text.
    std::function<void(const QString&)> SurRefus;

    void Supprimer(uint32_t AAffectation) override
    {
        Appel(QStringLiteral("Supprimer"), {QString::number(AAffectation)});
        SupprimerUne(AAffectation);
        Fin();
    }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& AAffectations, TypeOptionOperationTableau) override
    {
        QStringList args;
        for (const uint32_t a : AAffectations) args << QString::number(a);
        Appel(QStringLiteral("SupprimerTableau"), args);
        RefPtr<TResultatOperationTableau> r(NewObject<TResultatOperationTableau>());
        bool erreur = false;
        for (const uint32_t a : AAffectations) {
            try {
                SupprimerUne(a);
                r->AjouterSucces(a, 0);
            } catch (const std::exception&) {
                r->AjouterNumeroEnErreur(a);
                erreur = true;
            }
        }
        Fin();
        // nothing to tell when every one went
        return erreur ? RefPtr<IResultat>(r.Get()) : RefPtr<IResultat>();
    }
    void AffecterUtilisateurAuGroupe(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe, TSortie<uint32_t> ACree) override
    {
        Appel(QStringLiteral("AffecterUtilisateurAuGroupe"), {QString::number(AServeur), QString::number(AUtilisateur), QString::number(AGroupe)});
        Verifier(AServeur, AUtilisateur, AGroupe);
        ACree = Affecter(AServeur, AUtilisateur, AGroupe);
        Fin();
    }
    void AffecterTableauUtilisateursAuGroupe(uint32_t AServeur, const TTableauNumeros& AUtilisateurs, uint32_t AGroupe) override
    {
        Appel(QStringLiteral("AffecterTableauUtilisateursAuGroupe"), Nombres(AUtilisateurs));
        // every user checked before any is written: a refused one changes nothing
        for (const uint32_t u : AUtilisateurs) Verifier(AServeur, u, AGroupe);
        for (const uint32_t u : AUtilisateurs) Affecter(AServeur, u, AGroupe);
        Fin();
    }
    void RetirerUtilisateurDuGroupe(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe) override
    {
        Appel(QStringLiteral("RetirerUtilisateurDuGroupe"), {QString::number(AUtilisateur)});
        Retirer(AServeur, AUtilisateur, AGroupe);
        Fin();
    }
    void RetirerTableauUtilisateursDuGroupe(uint32_t AServeur, const TTableauNumeros& AUtilisateurs, uint32_t AGroupe) override
    {
        Appel(QStringLiteral("RetirerTableauUtilisateursDuGroupe"), Nombres(AUtilisateurs));
        for (const uint32_t u : AUtilisateurs) Retirer(AServeur, u, AGroupe);
        Fin();
    }

private:
    TXiAffectationUtilisateur* Affectations() const { return FTables->XiAffectationUtilisateur(); }
    void Appel(const QString& AMethode, const QStringList& AArguments)
    {
        Journal->Appel(QStringLiteral("Affectation.") + AMethode);
        if (AvantAppel) AvantAppel(AMethode, AArguments);
        if (Echecs.contains(AMethode)) throw Exception(QStringLiteral("Le serveur a refusé %1.").arg(AMethode));
    }
    void Fin()
    {
        if (ApresAppel) ApresAppel();
    }
    static QStringList Nombres(const TTableauNumeros& ANumeros)
    {
        QStringList r;
        for (const uint32_t n : ANumeros) r << QString::number(n);
        return r;
    }
    void Verifier(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe)
    {
        try {
            VerifierAffectationServeurEssai(FTables, AServeur, AUtilisateur, AGroupe);
        } catch (const std::exception& E) {
            if (SurRefus) SurRefus(TexteException(E));
            throw;
        }
    }
    uint32_t Affecter(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe)
    {
        VerifierAffectationServeurEssai(FTables, AServeur, AUtilisateur, AGroupe);
        TypeAffectationUtilisateur a{};
        if (const uint32_t n = Affectations()->TrouverAffectation(AServeur, AUtilisateur)) {
            a = Affectations()->GetArticle(n);
            a.NumeroGroupeUtilisateurs = AGroupe;
            Affectations()->ModifierAvecControle(n, a);
            return n;
        }
        Affectations()->ValeursParDefaut(a);
        a.NumeroServeurDonnees = AServeur;
        a.NumeroUtilisateur = AUtilisateur;
        a.NumeroGroupeUtilisateurs = AGroupe;
        return Affectations()->CreerAvecControle(a);
    }
    void Retirer(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe)
    {
        const uint32_t n = Affectations()->TrouverAffectation(AServeur, AUtilisateur);
        if (n != 0 && Affectations()->GetArticle(n).NumeroGroupeUtilisateurs == AGroupe) SupprimerUne(n);
    }
    void SupprimerUne(uint32_t AAffectation)
    {
        if (!Affectations()->ArticleExiste(AAffectation)) throw Exception(QStringLiteral("Affectation %1 inexistante").arg(AAffectation));
        if (RetraitsRefuses.contains(Affectations()->GetArticle(AAffectation).NumeroUtilisateur))
            throw Exception(QStringLiteral("Retrait refusé par le serveur"));
        Affectations()->SupprimerAvecControle(std::span<const uint32_t>(&AAffectation, 1));
    }

    TBaseXiUTI* FTables;
};

class TServiceModeleServeurDonneesTables : public IServiceModeleServeurDonneesBouchonne
{
    VW_CLASS(TServiceModeleServeurDonneesTables, IServiceModeleServeurDonneesBouchonne)
public:
    TServiceModeleServeurDonneesTables(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ATables)
        : inherited(AListe, AJournal), FTables(ATables)
    {
    }

    QStringList Echecs;
    std::function<void()> ApresAppel;

    void CreerDepuisServeurDonneesEtNom(uint32_t AServeur, const QString& ANom, TSortie<uint32_t> ACree) override
    {
        Appel(QStringLiteral("CreerDepuisServeurDonneesEtNom"));
        TXiModeleServeurDonnees* modeles = FTables->XiModeleServeurDonnees();
        for (const uint32_t m : modeles->GetNumerosArticles())
            if (modeles->GetArticle(m).NomModeleServeurDonnees.compare(ANom, Qt::CaseInsensitive) == 0)
                throw Exception(QStringLiteral("Un modèle de ce nom existe déjà"));
        TypeModeleServeurDonnees m{};
        m.NomModeleServeurDonnees = ANom;
        const uint32_t n = modeles->CreerAvecControle(m);
        TXiAffectationUtilisateur* affectations = FTables->XiAffectationUtilisateur();
        for (const uint32_t a : affectations->GetNumerosArticles()) {
            const TypeAffectationUtilisateur v = affectations->GetArticle(a);
            if (v.NumeroServeurDonnees != AServeur) continue;
            TypeModeleAffectationUtilisateur r{};
            r.NumeroModeleServeurDonnees = n;
            r.NumeroGroupeUtilisateurs = v.NumeroGroupeUtilisateurs;
            r.NumeroUtilisateur = v.NumeroUtilisateur;
            FTables->XiModeleAffectationUtilisateur()->CreerAvecControle(r);
        }
        ACree = n;
        Fin();
    }
    void Supprimer(uint32_t AModele) override
    {
        Appel(QStringLiteral("Supprimer"));
        if (!FTables->XiModeleServeurDonnees()->ArticleExiste(AModele)) throw Exception(QStringLiteral("Modèle %1 inexistant").arg(AModele));
        const std::vector<uint32_t> rangees = FTables->XiModeleAffectationUtilisateur()->GetAffectationsDuModele(AModele);
        FTables->XiModeleAffectationUtilisateur()->SupprimerAvecControle(rangees);
        FTables->XiModeleServeurDonnees()->SupprimerAvecControle(std::span<const uint32_t>(&AModele, 1));
        Fin();
    }

private:
    void Appel(const QString& AMethode)
    {
        Journal->Appel(QStringLiteral("Modele.") + AMethode);
        if (Echecs.contains(AMethode)) throw Exception(QStringLiteral("Le serveur a refusé %1.").arg(AMethode));
    }
    void Fin()
    {
        if (ApresAppel) ApresAppel();
    }
    TBaseXiUTI* FTables;
};

// A model applied to a data server: the planning's assignments replaced with the model's rows (a
// row whose user or profile is gone, or that the server's rules refuse, is skipped).
inline void AppliquerModeleServeurEssai(TBaseXiUTI* ATables, uint32_t AServeur, uint32_t AModele)
{
    if (!ATables->XiServeurDonnees()->ArticleExiste(AServeur) || !ATables->XiModeleServeurDonnees()->ArticleExiste(AModele))
        throw Exception(QStringLiteral("Planning ou modèle inexistant"));
    TXiAffectationUtilisateur* affectations = ATables->XiAffectationUtilisateur();
    std::vector<uint32_t> anciennes;
    for (const uint32_t a : affectations->GetNumerosArticles())
        if (affectations->GetArticle(a).NumeroServeurDonnees == AServeur) anciennes.push_back(a);
    affectations->SupprimerAvecControle(anciennes);
    TXiModeleAffectationUtilisateur* rangees = ATables->XiModeleAffectationUtilisateur();
    for (const uint32_t r : rangees->GetAffectationsDuModele(AModele)) {
        const TypeModeleAffectationUtilisateur v = rangees->GetArticle(r);
        try {
            VerifierAffectationServeurEssai(ATables, AServeur, v.NumeroUtilisateur, v.NumeroGroupeUtilisateurs);
        } catch (const std::exception&) {
            continue;
        }
        TypeAffectationUtilisateur a{};
        affectations->ValeursParDefaut(a);
        a.NumeroServeurDonnees = AServeur;
        a.NumeroUtilisateur = v.NumeroUtilisateur;
        a.NumeroGroupeUtilisateurs = v.NumeroGroupeUtilisateurs;
        affectations->CreerAvecControle(a);
    }
}

// The data servers' service as far as the models go: a model applied replaces the planning's
// assignments with the model's rows (a row whose user or profile is gone is skipped).
class TServiceServeurDonneesModelesTables : public IServiceServeurDonneesBouchonne
{
    VW_CLASS(TServiceServeurDonneesModelesTables, IServiceServeurDonneesBouchonne)
public:
    TServiceServeurDonneesModelesTables(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ATables)
        : inherited(AListe, AJournal), FTables(ATables)
    {
    }

    bool Echec = false;
    std::function<void()> ApresAppel;

    void AppliquerUnModele(uint32_t AServeur, uint32_t AModele) override
    {
        Journal->Appel(QStringLiteral("ServeurDonnees.AppliquerUnModele"));
        if (Echec) throw Exception(QStringLiteral("Le serveur a refusé AppliquerUnModele."));
        AppliquerModeleServeurEssai(FTables, AServeur, AModele);
        if (ApresAppel) ApresAppel();
    }

private:
    TBaseXiUTI* FTables;
};
