/*
 * Stands in for the profiles service in memory, so tests can script its failures and read back
 * what it was sent. Reading hands out duplicates of the stored profiles, while creations,
 * modifications and deletions are recorded without changing them. Every call is logged before it
 * can raise, so a failed call still shows in the log. The free function builds a profile with
 * filled-in SMTP settings to feed it.
 */
#pragma once
// An in-process profiles service that records each call and can be told which calls fail.
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "core/Exception.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QSet>
#include <QStringList>

class TServiceProfilsEssai : public TAvecInterfaces<TObjetInterfacable, IServiceProfilsMessagerie>
{
    VW_CLASS(TServiceProfilsEssai, TObjetInterfacable)
public:
    TServiceProfilsEssai() : inherited(true) {}

    TArrayProfilMessagerie Profils;
    QStringList Appels;            // "Operation identifier-or-name"
    QSet<QString> Echecs;          // calls (as recorded) that raise
    // The listing does not go through Noter, so an entry in Echecs has no effect on it; this flag
    // makes it raise instead.
    bool ListeEchoue = false;

    TArrayProfilMessagerie RecupererListe() override
    {
        Appels << QStringLiteral("RecupererListe");
        if (ListeEchoue) throw Exception(QStringLiteral("service indisponible"));
        TArrayProfilMessagerie copie;
        for (const auto& p : Profils) copie.push_back(p.Dupliquer());
        return copie;
    }
    // Creation is keyed by name, the other writes by identifier: "AjouterProfil Bureau" in Echecs
    // makes creating Bureau raise. Noter comes first, so a refused profile never reaches Derniers.
    void AjouterProfil(const TypeProfilMessagerie& AProfil) override { Noter(QStringLiteral("AjouterProfil ") + AProfil.Nom); Derniers << AProfil.Dupliquer(); }
    void ModifierProfil(const QString& AIdentifiant, const TypeProfilMessagerie& AProfil) override
    {
        Noter(QStringLiteral("ModifierProfil ") + AIdentifiant);
        Derniers << AProfil.Dupliquer();
    }
    void SupprimerProfil(const QString& AIdentifiant) override { Noter(QStringLiteral("SupprimerProfil ") + AIdentifiant); }

    QList<TypeProfilMessagerie> Derniers;   // what the creations and modifications sent

private:
    void Noter(const QString& AAppel)
    {
        Appels << AAppel;
        if (Echecs.contains(AAppel)) throw Exception(QStringLiteral("refusé : ") + AAppel);
    }
};

inline TypeProfilMessagerie ProfilEssai(const QString& AIdentifiant, const QString& ANom, const QString& AServeur)
{
    TypeProfilMessagerie p;
    p.Identifiant = AIdentifiant;
    p.Nom = ANom;
    TypeParametresSmtp d = ParametresSmtpParDefaut();
    d.InitialiserValeursChiffrees();
    p.ConfigSmtp = d.ConfigSmtp;
    p.ConfigSmtp.NomServeur = AServeur;
    p.ConfigSmtp.PortTcpServeur = 587;
    p.ConfigSmtp.TimeOut = 30000;
    p.ConfigSmtp.AvecAuthentification = true;
    p.ConfigSmtp.Identifiant = TypeLoginChiffre::Create(QStringLiteral("envoi@") + AServeur);
    p.ConfigSmtp.Identifiant.FModeComparaison = 0;
    p.ConfigSmtp.Confirmes = true;
    return p;
}
