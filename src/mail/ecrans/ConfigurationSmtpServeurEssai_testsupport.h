/*
 * Plays the data server's mail settings in tests. Setters store their value in public fields that
 * the getters read back, and add their name to Appels, so a test can check both the resulting
 * state and the order of calls. Tests may also fill the fields directly to choose what the server
 * answers. Tester is the one asynchronous call: it returns at once and, when Rappeler is true and
 * Gestionnaire is set, sends a mail built from the held settings and reports through the callback.
 */
#pragma once
// A data server's sending settings as an in-process stand-in: what the server holds, every call
// noted; its test mail goes through the real sending chain (given a manager) before it calls back.
#include "application/identite/InformationApplication.h"
#include "core/Exception.h"
#include "mail/TestParametresSMTP.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QStringList>
#include <QTimer>

// What the server holds, every call noted; its test mail goes through the real sending chain.
class TServiceConfigSmtpEssai : public TAvecInterfaces<TObjetInterfacable, IServiceConfigurationSMTPServeur>
{
    VW_CLASS(TServiceConfigSmtpEssai, TObjetInterfacable)
public:
    TServiceConfigSmtpEssai() : inherited(true) {}
    // Duplicated on the way in and again in GetConfiguration, so the held settings are not the
    // object that the caller goes on using.
    void SetConfiguration(const TypeConfigSmtp& A) override { Noter("SetConfiguration"); Config = A.Dupliquer(); }
    // Reading leaves no trace in Appels; among the getters only GetAdressesIncorrectes is noted.
    TypeConfigSmtp GetConfiguration() override { return Config.Dupliquer(); }
    void SetEnvoiServeurPossible(bool A) override { Noter("SetEnvoiServeurPossible"); Possible = A; }
    bool GetEnvoiServeurPossible() override { return Possible; }
    // There is no getter of its own: the flag comes back inside GetInfosEnvoiMailServeur.
    void SetEnvoiServeurParApi(bool A) override { Noter("SetEnvoiServeurParApi"); Infos.EnvoiMailParApi = A; }
    bool GetActivationEnvoiNotifications() override { return Notifications; }
    void SetActivationEnvoiNotifications(bool A) override { Noter("SetActivationEnvoiNotifications"); Notifications = A; }
    TypeInfosEnvoiMailServeur GetInfosEnvoiMailServeur() override { return Infos; }
    void SetNomExpediteurEnvoiMailServeur(const QString& A) override { Noter("SetNomExpediteurEnvoiMailServeur"); Infos.NomExpediteurServeur = A; }
    // The address is dropped: only the call can be checked, and Infos stays as it was.
    void SetAdresseExpediteurApiEnvoiMailServeur(const QString&) override { Noter("SetAdresseExpediteurApiEnvoiMailServeur"); }
    void SetAdresseExpediteurSmtpEnvoiMailServeur(const QString& A) override
    {
        Noter("SetAdresseExpediteurSmtpEnvoiMailServeur");
        Infos.AdresseExpediteurServeurSmtp = A;
    }
    void SetListeDomainesAutorises(const QString& A) override { Noter("SetListeDomainesAutorises"); Infos.ListeDomainesAutorises = A; }
    void SetDesactivationProtectionDomainesNonAutorises(bool A) override
    {
        Noter("SetDesactivationProtectionDomainesNonAutorises");
        Infos.DesactivationProtectionDomaineNonAutorise = A;
    }
    void Tester(const QString& AAdresse, RefPtr<ICallbackEMail> ACallback) override
    {
        Noter("Tester " + AAdresse);
        // Without an answer the caller is left waiting, which is how a silent server is played.
        if (!Rappeler || !Gestionnaire) return;
        // the server answers later, from its own mail to the scripted SMTP server
        QTimer::singleShot(20, [this, AAdresse, ACallback] {
            // Runs 20 ms after the call and reads Config and Infos at that moment, so a setting
            // changed in between is the one used. The lambda holds a plain this: the object must
            // still exist when the timer fires.
            TTestParametresSMTP test(Info.Get());
            TypeParametresSmtp p = ParametresSmtpParDefaut();
            p.ConfigSmtp = Config.Dupliquer();
            TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
            // The sender's name comes from the held settings but the address is the one given to
            // Tester, not AdresseExpediteurServeurSmtp.
            compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(Infos.NomExpediteurServeur, AAdresse);
            p.ComptesExpediteur.AjouterInfoExpediteur(compte);
            test.SetParametresSmtp(p);
            test.SetGestionnaireMethodeEnvoiEMail(Gestionnaire.Get());
            // The outcome is that of the real test; the trace is a fixed text, the same on success
            // and on failure.
            ACallback->SurFinEnvoi(test.Tester(nullptr), QStringLiteral("MAIL FROM trace du serveur"));
        });
    }
    QByteArray GetAdressesIncorrectes() override
    {
        Noter("GetAdressesIncorrectes");
        // The error wins over the bytes when both are set, and the call has been noted by then.
        if (!ErreurAdressesIncorrectes.isEmpty()) throw Exception(ErreurAdressesIncorrectes);
        return AdressesIncorrectes;
    }
    // The argument goes into the note too, unlike the plain setters, which note their name alone.
    void SetEmplacementArchivesBEE(const QString& A) override { Noter("SetEmplacementArchivesBEE " + A); Archives = A; }
    QString GetEmplacementArchivesBEE() override { return Archives; }
    void SetEmplacementMonofichierPrecedent(const QString& A) override { Noter("SetEmplacementMonofichierPrecedent " + A); Precedent = A; }
    QString GetEmplacementMonofichierPrecedent() override { return Precedent; }
    bool LaBEEEstVide() override { return BeeVide; }
    void InitialiserBEE(const QString& A) override { Noter("InitialiserBEE " + A); }

    void Noter(const QString& A) { Appels << A; }
    QStringList Appels;
    TypeConfigSmtp Config;
    TypeInfosEnvoiMailServeur Infos;
    bool Possible = true;
    bool Notifications = false;
    bool BeeVide = false;
    bool Rappeler = true;
    QString Archives, Precedent;
    // what GetAdressesIncorrectes gives, or raises when not empty
    QByteArray AdressesIncorrectes;
    QString ErreurAdressesIncorrectes;
    RefPtr<IInformationApplication> Info{NewObject<TInformationApplication>(
        QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune)};
    RefPtr<TAttenteEssai> AttenteEnvoi{NewObject<TAttenteEssai>()};
    // Null until a test supplies it, and until then Tester never calls back, even with Rappeler
    // true.
    RefPtr<IGestionnaireMethodeEnvoiEMail> Gestionnaire;
};

