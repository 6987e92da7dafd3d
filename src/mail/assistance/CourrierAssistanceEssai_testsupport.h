/*
 * Runs a support request through its real code and stops it at the two sending overrides, where
 * what would leave is copied into public fields. The fixture first points the registry and the
 * runtime folder into a temporary folder, then Courrier() builds and initialises a request, and
 * Completer() fills what the completeness check asks for. The answer of a sending comes from
 * ResultatErreur, and the answer of an Internet test from the lists the case puts in the sessions.
 * Requests made in one case share one registry, so a value stored by the first is read back by the
 * next.
 */
#pragma once
// What the support request's tests share: attachments set by the case, a request whose sending
// is recorded instead of sent, message boxes read instead of shown, a registry of the test's own.
#include "mail/assistance/CourrierAssistanceUtile.h"
#include "application/identite/InformationApplication.h"
#include "configuration/MailAssistance.h"
#include "configuration/ecrans/SessionsClientsHttpAppGraphique.h"
#include "core/DictionnaireExtensions.h"
#include "core/Stream.h"
#include "core/system/Registre.h"
#include "mail/CourrierHtml.h"
#include "mail/EnvoiCourriersHtml.h"
#include "testing/BoitesRelevees.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace EssaiCourrierAssistance {

// The request holds its attachments by reference, so a case that keeps its own pointer can change
// Jointe or Echec between two sendings and see the next one follow.
class TPieceJointeEssai : public TAvecInterfaces<TObjetInterfacable, IPieceJointeCourrierAssistance>
{
    VW_CLASS(TPieceJointeEssai, TObjetInterfacable)
public:
    TPieceJointeEssai(const QString& ANom, bool AJointe, bool ADisponible, const QByteArray& AOctets = "contenu")
        : inherited(true), Nom(ANom), Jointe(AJointe), Disponible(ADisponible), Octets(AOctets)
    {
    }
    bool GetAJoindre() override { return Jointe; }
    void SetAJoindre(bool AValeur) override { Jointe = AValeur; }
    bool EstDisponible() override { return Disponible; }
    bool AvecCaseACocher() override { return true; }
    QString GetLibelle() override { return QStringLiteral("la pièce ") + Nom; }
    QString GetNomFichier() override { return Nom; }
    bool EcrireDansFlux(TStream* AFlux) override
    {
        // Fails before a byte is written, which gives an attachment that is selected and available
        // yet cannot be produced.
        if (Echec) return false;
        AFlux->WriteBuffer(Octets.constData(), Octets.size());
        return true;
    }
    QString Nom;
    bool Jointe;
    bool Disponible;
    QByteArray Octets;
    bool Echec = false;
};

// Records what would go out: the HTTP request's texts and attachments, the SMTP mail's MIME text.
class TCourrierEssai : public TCourrierAssistanceUtile
{
public:
    using TCourrierAssistanceUtile::TCourrierAssistanceUtile;
    using TCourrierAssistance::FStrategieMethodeEnvoi;

    int32_t EnvoisHttp = 0;
    int32_t EnvoisSmtp = 0;
    QString SujetHttp, DescriptionHttp, DestinataireHttp, ExpediteurHttp;
    QStringList PiecesHttp;
    QString MimeSmtp;
    TypeNomsEtAdressesEMail DestinatairesSmtp;
    QStringList ResultatsAffiches;
    bool ResultatErreur = false;

protected:
    RefPtr<IResultat> EnvoyerParHttp(TMailAssistance& AMail) override
    {
        ++EnvoisHttp;
        SujetHttp = AMail.FSujet;
        DescriptionHttp = AMail.FDescription;
        DestinataireHttp = AMail.FDestinataire;
        ExpediteurHttp = AMail.FExpediteur;
        // The names are added to those of earlier sendings, while the texts above are overwritten.
        // A case that sends twice with one request must clear PiecesHttp in between.
        for (const auto& [nom, piece] : AMail.ListePJ()) PiecesHttp.append(nom);
        return Resultat();
    }
    RefPtr<IResultat> EnvoyerParSmtp(TEnvoiCourriersHtml&, TCourrierHtml* c) override
    {
        ++EnvoisSmtp;
        if (c) {
            // The mail is finalised before its MIME text is read. The sender used for the headers
            // is the request's own address, not one from stored SMTP settings.
            c->Finaliser(TCourrierHtml::GetDateRfc822());
            TypeInfoExpediteurSmtp expediteur;
            expediteur.NomEtAdresse.Adresse = AdresseExpediteur();
            MimeSmtp = c->EntetesEtContenu(expediteur);
            // Keeps the direct recipients alone; the other recipient kinds of the mail are not
            // recorded.
            DestinatairesSmtp = c->Destinataires()[size_t(TypeGenreDestinataireEMail::gdeDirect)];
        }
        return Resultat();
    }
    void AfficherResultatEnvoi(IResultat* AResultat) override { ResultatsAffiches.append(AResultat->GetMessage()); }

private:
    // Shared by both channels, so one flag makes HTTP and SMTP fail alike: an error result is what
    // turns the answer of EnvoyerMailAssistance into False.
    RefPtr<IResultat> Resultat()
    {
        if (ResultatErreur) return RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("refusé")));
        return RefPtr<IResultat>(NewObject<TResultat>());
    }
};

// Sessions whose Internet test answers what the case sets; the HTTP configuration is counted.
class TSessionsAssistanceEssai : public TSessionsClientsHttpAppGraphique
{
public:
    using TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique;
    TypeTabResultatsTestsConfigClientsHttp TesterConfig(IAttente*) override
    {
        ++Tests;
        // Once the configuration has been opened, the second list answers in place of the first.
        // This lets one call of the Internet check see a failure, then another outcome. Configure
        // stays set until the case resets it.
        if (Configure) return ApresConfiguration;
        return Resultats;
    }
    void AfficherConfiguration(QWidget*, IAttente*, int32_t) override
    {
        ++Configurations;
        Configure = true;
    }
    TypeTabResultatsTestsConfigClientsHttp Resultats;
    TypeTabResultatsTestsConfigClientsHttp ApresConfiguration;
    int32_t Tests = 0;
    int32_t Configurations = 0;
    bool Configure = false;
};

inline TypeResultatTestConfigClientsHttp ResultatTest(const char* AUrl, TypeEtatTestConfigClientsHttp AEtat)
{
    TypeResultatTestConfigClientsHttp r;
    r.UrlTest = QString::fromLatin1(AUrl);
    r.Etat = AEtat;
    return r;
}

class CourrierAssistanceBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dossier.isValid());
        AncienRuntime = qgetenv("XDG_RUNTIME_DIR");
        QDir(Dossier.path()).mkpath(QStringLiteral("runtime"));
        // The XDG rules want the runtime folder to be open to its owner alone, so the permissions
        // are narrowed before the variable points to it.
        QFile::setPermissions(Dossier.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Dossier.path() + QStringLiteral("/runtime")));
        // The request's setters store contact details, so the registry files must be moved before
        // the first request is made; otherwise the case would read and change the user's own
        // values.
        DefinirCheminsRegistre(Dossier.path() + QStringLiteral("/registre-utilisateur.kv"),
                               Dossier.path() + QStringLiteral("/registre-machine.kv"));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        Boites->Texte = &TBoitesRelevees::TitreSiPresentEtMessage;
    }
    void TearDown() override
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        // The calculator belongs to the process and not to the fixture. Left in place, it would
        // choose the channel of the cases that follow.
        SetCalculateurStrategieApplicative(nullptr);
        DefinirCheminsRegistre(QString(), QString());
        qputenv("XDG_RUNTIME_DIR", AncienRuntime);
    }
    std::unique_ptr<TCourrierEssai> Courrier(const TypePiecesJointesCourrierAssistance& APieces = {},
                                             IInfoBasePourEnvoiAssistance* ABase = nullptr)
    {
        auto c = std::make_unique<TCourrierEssai>(Info.Get(), nullptr, nullptr, ABase, APieces);
        // Init is virtual and fills the request from the registry and the base, so it runs once
        // the object is fully built.
        c->Init();
        return c;
    }
    // A request the completeness check passes.
    static void Completer(TCourrierAssistance& ACourrier)
    {
        // The support address is not set here: it comes from the defaults loaded by Init. A case
        // that clears it gets an incomplete request.
        ACourrier.SetNomExpediteur(QStringLiteral("Mme Durand"));
        ACourrier.SetAdresseExpediteur(QStringLiteral("durand@lycee.fr"));
        ACourrier.SetTelephone(TypeTelephone::Create(QString(), QStringLiteral("0102030405")));
        ACourrier.Description() = QStringList{QStringLiteral("Le planning ne s'ouvre plus.")};
    }

    QTemporaryDir Dossier;
    QByteArray AncienRuntime;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    // Built from Boites, which must therefore stay declared above it, as members are initialised
    // in the order of their declaration.
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    // The expected texts depend on these values: the name opens the subject, win64 appears as
    // "64bit" and FRANCE as "FR" in the body's metas.
    RefPtr<IInformationApplication> Info{NewObject<TInformationApplication>(
        QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune)};
};

} // namespace EssaiCourrierAssistance
