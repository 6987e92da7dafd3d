// The test controller's side of the users list's changes: the identity-source identifiers'
// service on TCP, and the users whose changes are refused ("refus=" logins), over the base
// handed on TCP; each call goes to the controller's journal ("IServiceIdSourceIdentifiant.<op>
// <login>", a new identifier with its source and text, a deleted one with its source).
// The users of "motdepasse-personnel=" hold a personal password ("Perso-<login>"), as after their
// own change, so that a forced change has someone to act on.
#pragma once
#include "baseutilisateurs/ServicesUtilisateursEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "utilisateurs_tcp_essai.h"

#include <QScopeGuard>
#include <QStringList>

class TServiceIdSourceIdentifiantTcpEssai : public TServiceIdSourceIdentifiantEssai
{
    VW_CLASS(TServiceIdSourceIdentifiantTcpEssai, TServiceIdSourceIdentifiantEssai)
public:
    TServiceIdSourceIdentifiantTcpEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase,
                                        TRefusUtilisateursEssai* ARefus)
        : inherited(AListe, AJournal, ABase, ARefus), FBase(ABase)
    {
        SurAppel = [this](const QString& AOperation, uint32_t AUtilisateur) {
            QStringList arguments{Login(AUtilisateur ? AUtilisateur : FUtilisateur)};
            arguments << FDetails;
            ScriptServeurEssai().Recevoir(QStringLiteral("IServiceIdSourceIdentifiant"), AOperation, arguments);
        };
    }

    void Modifier(uint32_t AUtilisateur, TypeSrcIdentifiant ASource, const TypeLoginChiffre& AIdentifiant) override
    {
        Details(0, {NomValeur(ASource), AIdentifiant.EnClair()}, [&] { inherited::Modifier(AUtilisateur, ASource, AIdentifiant); });
    }
    void Supprimer(uint32_t ANumero) override
    {
        // the identifier's number alone travels: its user and source told from the base
        TypeIdSourceIdentifiant i{};
        const bool existe = FBase->XiIdSourceIdentifiant()->TryGetArticle(ANumero, i);
        Details(existe ? i.NumeroUtilisateur : 0, {existe ? NomValeur(i.SourceIdentifiant) : QString()},
                [&] { inherited::Supprimer(ANumero); });
    }

private:
    QString Login(uint32_t AUtilisateur) const
    {
        const TXiUtilisateur* t = FBase->XiUtilisateur();
        return AUtilisateur && t->ArticleExiste(AUtilisateur) ? t->GetLogin(AUtilisateur).EnClair() : QString();
    }
    template <typename F>
    void Details(uint32_t AUtilisateur, const QStringList& ADetails, F&& AAppel)
    {
        FUtilisateur = AUtilisateur;
        FDetails = ADetails;
        const auto fin = qScopeGuard([this] {
            FUtilisateur = 0;
            FDetails.clear();
        });
        AAppel();
    }

    TBaseXiUTI* FBase;
    uint32_t FUtilisateur = 0;
    QStringList FDetails;
};

class TModificationUtilisateursEssai
{
public:
    TModificationUtilisateursEssai(TListeProxiesServicesInvocables* AListe, TServiceUtilisateurTcpEssai* AUtilisateurs, TBaseXiUTI* ABase,
                                   const QStringList& ARefus, const QStringList& AMotsDePassePersonnels = {})
    {
        TRefusUtilisateursEssai& refus = AUtilisateurs->Refus;
        for (const QString& l : ARefus) refus.LoginsRefuses.insert(l);
        // a plain error travels without the table's context
        refus.ResultatsTableau = false;
        FIdentifiants = NewObject<TServiceIdSourceIdentifiantTcpEssai>(AListe, &FJournal, ABase, &refus);
        TXiUtilisateur* t = ABase->XiUtilisateur();
        for (const QString& l : AMotsDePassePersonnels) {
            const uint32_t n = t->TrouverParLoginEnClair(l);
            if (n == 0) continue;
            TypeUtilisateur u = t->GetArticle(n);
            u.SecretAuthentification.AffecterMotDePassePersonnalise(TypeMotDePasseChiffre::Create(QStringLiteral("Perso-") + l));
            t->ModifierAvecControle(n, u);
        }
    }

private:
    TJournalServicesFactices FJournal;
    RefPtr<TServiceIdSourceIdentifiantTcpEssai> FIdentifiants;
};
